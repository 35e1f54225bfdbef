// Failures that only a system call can cause, made with strace's fault injection: a password
// source that breaks in the middle of a line, and a lock the file system cannot give. Each must
// end the command with a message and status 1, the book unchanged.
#include <gtest/gtest.h>

#include <QProcess>

#include "cli_fixture.h"

namespace varnelle::test {
namespace {

class CliFailuresTest : public CliTest {
 protected:
  void SetUp() override {
    if (RunCommand(QStringLiteral("strace"), {"-o", "/dev/null", "true"}).status != 0) {
      GTEST_SKIP() << "strace cannot trace here";
    }
    MakeBook("pw", {{"site", "user", "pass", ""}});
  }

  // varnelle-cli under strace with `faults`, its standard input the file `input` holds.
  CliRun RunTraced(const QStringList& faults, const QStringList& arguments,
                   const std::string& input) const {
    const std::filesystem::path input_file = dir / "input.txt";
    WriteBytes(input_file, input);
    QProcess process;
    process.setStandardInputFile(FromFsPath(input_file));
    QStringList all = {"-f", "-o", "/dev/null"};
    all << faults << QStringLiteral(VARNELLE_CLI) << "-f" << FromFsPath(Book())
        << "--password-stdin" << arguments;
    process.start(QStringLiteral("strace"), all);
    EXPECT_TRUE(process.waitForFinished(60000));
    CliRun run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    std::filesystem::remove(input_file);
    return run;
  }
};

TEST_F(CliFailuresTest, APasswordSourceFailingMidLineChangesNothing) {
  const std::string before = ReadBytes(Book());
  // Only the reads of the input file are traced: "p", "w", the line end, then "s", "e", "c";
  // the seventh fails.
  const std::string input_path = (dir / "input.txt").string();
  const CliRun run =
      RunTraced({"-P", QString::fromStdString(input_path), "-e", "inject=read:error=EIO:when=7"},
                {"add", "--platform", "new"}, "pw\nsecret\n");
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("读取密码时出错"), std::string::npos) << run.err;
  EXPECT_EQ(run.out.find("保存数据完成"), std::string::npos) << run.out;
  EXPECT_EQ(ReadBytes(Book()), before);
}

TEST_F(CliFailuresTest, ALockTheFileSystemCannotGiveStopsEveryWrite) {
  const std::string before = ReadBytes(Book());
  for (const char* error : {"ENOLCK", "EIO"}) {
    const CliRun run = RunTraced({"-e", QString("inject=flock:error=%1").arg(error)},
                                 {"add", "--platform", "new"}, "pw\nsecret\n");
    EXPECT_EQ(run.status, 1) << error << ": " << run.err;
    EXPECT_NE(run.err.find("无法锁定密码本："), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(Book()), before) << error;
  }
  // A command that only reads needs no lock.
  const CliRun list = RunTraced({"-e", "inject=flock:error=ENOLCK"}, {"ls"}, "pw\n");
  EXPECT_EQ(list.status, 0) << list.err;
  EXPECT_NE(list.out.find("site"), std::string::npos);
}

}  // namespace
}  // namespace varnelle::test
