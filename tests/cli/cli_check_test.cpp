// check with the real varnelle-cli: no password, one line for a good book, what is wrong where
// for any other, and an exit status a script can act on.
#include <gtest/gtest.h>

#include "cli_fixture.h"

namespace varnelle::test {
namespace {

class CliCheckTest : public CliTest {};

// Lines of `text` that are not empty.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

TEST_F(CliCheckTest, TellsAGoodBookADamagedOneAndOneThatIsNoBookApart) {
  MakeBook("pw", {{"A", "a", "1", ""}, {"B", "b", "2", "note"}});
  const std::string good = ReadBytes(Book());

  // No password is asked: nothing is on standard input.
  const CliRun sound = RunProgram({"-f", FromFsPath(Book()), "check"});
  EXPECT_EQ(sound.status, 0) << sound.err;
  ASSERT_EQ(Lines(sound.out).size(), 1U) << sound.out;
  EXPECT_NE(sound.out.find("数据文件完好"), std::string::npos);
  EXPECT_NE(sound.out.find("共 2 条记录"), std::string::npos);

  // Record 2's value cut short (line 11), and an FTP key with a value (line 5).
  std::string damaged = good;
  const std::size_t record2 = damaged.rfind("2=");
  damaged.erase(record2 + 2, 5);
  const std::string ftp = Gbk("ftp地址=");
  damaged.insert(damaged.find(ftp) + ftp.size(), "x");
  WriteBytes(Book(), damaged);
  const CliRun hurt = RunProgram({"-f", FromFsPath(Book()), "check"});
  EXPECT_EQ(hurt.status, 1) << hurt.out;
  EXPECT_NE(hurt.out.find("第 5 行：“ftp地址”有值"), std::string::npos) << hurt.out;
  EXPECT_NE(hurt.out.find("第 11 行：第 2 条记录的值无法解开"), std::string::npos) << hurt.out;
  EXPECT_EQ(ReadBytes(Book()), damaged) << "check never writes";

  const struct {
    std::string bytes;
    int status;
    const char* says;
  } unusable[] = {
      {"\x9b\x17 not an ini file at all \xff\xfe", 3, "这不是密码本的数据文件"},
      {"", 3, "文件是空的"},
  };
  for (const auto& c : unusable) {
    WriteBytes(Book(), c.bytes);
    const CliRun run = RunProgram({"-f", FromFsPath(Book()), "check"});
    EXPECT_EQ(run.status, c.status) << c.says;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
  }
  std::filesystem::remove(Book());
  const CliRun missing = RunProgram({"-f", FromFsPath(Book()), "check"});
  EXPECT_EQ(missing.status, 3);
  EXPECT_NE(missing.out.find("找不到这个文件"), std::string::npos) << missing.out;
}

}  // namespace
}  // namespace varnelle::test
