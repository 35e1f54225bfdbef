// varnelle-cli.exe under Wine with code page 936, from a folder whose path holds Chinese and a
// space: Chinese arguments, output and file names come through, and the book it writes is the
// Linux build's, byte for byte.
#include "wine_fixture.h"

namespace varnelle::test {
namespace {

using CliUnderWineTest = WineFolderTest;

TEST_F(CliUnderWineTest, PasswdAddListShowExportAndImportInChinese) {
  CliRun run = Cli({"--password-stdin", "passwd"}, "口令 pw\n口令 pw\n");
  ASSERT_EQ(run.status, 0) << run.err;
  run = Cli({"--password-stdin", "add", "--platform", "微信", "--account", "张三", "--note",
             "备注：第一行"},
            "口令 pw\n密码€pw\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(DataFile()),
            LinuxBytes({"口令 pw", {{"微信", "张三", "密码€pw", "备注：第一行"}}}))
      << "the book beside the program, as the Linux build writes it";

  run = Cli({"--password-stdin", "ls"}, "口令 pw\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("微信"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("张三"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("密码€pw"), std::string::npos) << "ls never shows a password";

  run = Cli({"--password-stdin", "show", "1", "--show-password"}, "口令 pw\n");
  EXPECT_EQ(run.status, 0) << run.err;
  for (const char* text : {"微信", "张三", "密码€pw", "备注：第一行"}) {
    EXPECT_NE(run.out.find(text), std::string::npos) << text << " not in\n" << run.out;
  }

  run = Cli({"--password-stdin", "export", "--format", "xml", "-o", "导出 文件.xml"}, "口令 pw\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(std::filesystem::exists(folder / u8"导出 文件.xml"));

  const QStringList second{"-f", "第二本.ini", "--password-stdin"};
  run = Cli(second + QStringList{"passwd"}, "另一个\n另一个\n");
  ASSERT_EQ(run.status, 0) << run.err;
  run = Cli(second + QStringList{"import", "导出 文件.xml"}, "另一个\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(folder / u8"第二本.ini"),
            LinuxBytes({"另一个", {{"微信", "张三", "密码€pw", "备注：第一行"}}}));
}

// A CSV in another encoding is read through Windows' own code pages when --encoding names it:
// "微博" in GBK, "Müller" in Windows-1252.
TEST_F(CliUnderWineTest, AnEncodingNamedIsReadThroughTheCodePages) {
  ASSERT_EQ(Cli({"--password-stdin", "passwd"}, "pw\npw\n").status, 0);
  WriteBytes(folder / "gbk.csv", "name,url,username,password\r\n\xCE\xA2\xB2\xA9,,u,p\r\n");
  WriteBytes(folder / "latin.csv", "name,url,username,password\r\nM\xFCller,,m,p\r\n");
  CliRun run = Cli({"--password-stdin", "import", "gbk.csv"}, "pw\n");
  EXPECT_EQ(run.status, 1) << "never guessed";
  EXPECT_NE(run.err.find("--encoding GB18030"), std::string::npos) << run.err;
  run = Cli({"--password-stdin", "import", "--encoding", "GB18030", "gbk.csv"}, "pw\n");
  EXPECT_EQ(run.status, 0) << run.err;
  run = Cli({"--password-stdin", "import", "--encoding", "Windows-1252", "latin.csv"}, "pw\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Cli({"import", "--encoding", "no-such", "gbk.csv"}, "").status, 2);
  EXPECT_EQ(ReadBytes(DataFile()),
            LinuxBytes({"pw", {{"微博", "u", "p", ""}, {"Müller", "m", "p", ""}}}));
}

TEST_F(CliUnderWineTest, AWrongPasswordEndsWithStatusOneAndSaysSoInChinese) {
  ASSERT_EQ(Cli({"--password-stdin", "passwd"}, "pw\npw\n").status, 0);
  const std::string before = ReadBytes(DataFile());
  for (const char* command : {"ls", "add"}) {
    SCOPED_TRACE(command);
    const CliRun run = Cli({"--password-stdin", command}, "not it\nx\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("密码错误"), std::string::npos) << run.err;
  }
  EXPECT_EQ(ReadBytes(DataFile()), before);
}

// generate through BCryptGenRandom; the audit of a book with a shared password, which says that
// this build estimates no strength.
TEST_F(CliUnderWineTest, GenerateAndAuditWithoutAStrengthEstimate) {
  const CliRun made = Cli({"generate", "--length", "24"});
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out.find_first_of("\r\n"), 24U) << made.out;
  EXPECT_NE(Cli({"generate", "--length", "24"}).out, made.out);

  ASSERT_EQ(Cli({"--password-stdin", "passwd"}, "pw\npw\n").status, 0);
  for (const char* platform : {"微信", "QQ"}) {
    ASSERT_EQ(Cli({"--password-stdin", "add", "--platform", platform}, "pw\nsame\n").status, 0);
  }
  const CliRun audit = Cli({"--password-stdin", "audit"}, "pw\n");
  EXPECT_EQ(audit.status, 1) << audit.err;
  EXPECT_NE(audit.out.find("第 1、2 条共用一个密码"), std::string::npos) << audit.out;
  EXPECT_NE(audit.err.find("没有密码强度估计"), std::string::npos) << audit.err;
}

}  // namespace
}  // namespace varnelle::test
