// Moving entries with the real varnelle-cli: import from other password books' files, export,
// and merging a second copy of the book.
#include <gtest/gtest.h>

#include <regex>

#include "cli_fixture.h"

namespace varnelle::test {
namespace {

class CliTransferTest : public CliTest {
 protected:
  void SetUp() override { MakeBook("pw", {{"已有", "me", "old", ""}}); }

  std::filesystem::path WriteFile(const char* name, const std::string& bytes) const {
    const std::filesystem::path path = dir / name;
    WriteBytes(path, bytes);
    return path;
  }
};

// Bitwarden's CSV export, by its published header; a BOM, CR LF rows, quotes, a comma and a line
// break inside fields, a secure note and a custom field.
const std::string kBitwardenCsv =
    "\xEF\xBB\xBF"
    "folder,favorite,type,name,notes,fields,reprompt,login_uri,login_username,login_password,"
    "login_totp\r\n"
    "社交,1,login,微博,\"第一行\r\n第二行\",,0,https://weibo.com,\"wang,wu\",\"p\"\"q\",\r\n"
    ",,note,保险箱密码,\"左 3 右 7\",,0,,,,\r\n"
    ",,login,,,PIN: 1234,0,https://bank.example,me,s3,JBSWY3DP\r\n";

// Chrome's (and Edge's) export: name,url,username,password,note; LF rows, no BOM.
const std::string kChromeCsv =
    "name,url,username,password,note\n"
    "accounts.google.com,https://accounts.google.com/,zs@gmail.com,\"a,b\",\n"
    "已有,,me,old,\n"
    "短行,,me2\n"
    "短行,,me2,,\n";

TEST_F(CliTransferTest, ImportsEachFormatByItsHeaderAndSkipsWhatIsThere) {
  const auto bitwarden = WriteFile("bitwarden.csv", kBitwardenCsv);
  const CliRun first = Cli({"import", FromFsPath(bitwarden)}, "pw\n");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_NE(first.out.find("已从 Bitwarden CSV 导入：新增 3 条，跳过 0 条"), std::string::npos)
      << first.out;
  const std::vector<AccountRecord> after_bitwarden = {
      {"已有", "me", "old", ""},
      {"微博", "wang,wu", "p\"q", "第一行\r\n第二行\r\n网址：https://weibo.com\r\nfolder：社交"},
      {"保险箱密码", "", "", "左 3 右 7"},
      // No name: the URL becomes the platform; the custom field and the TOTP go into the note.
      {"https://bank.example", "me", "s3", "TOTP：JBSWY3DP\r\nPIN: 1234"},
  };
  EXPECT_EQ(Entries(), after_bitwarden);

  // The same file again adds nothing and leaves the file as it was.
  const std::string before = ReadBytes(Book());
  const CliRun again = Cli({"import", FromFsPath(bitwarden)}, "pw\n");
  EXPECT_EQ(again.status, 0);
  EXPECT_NE(again.out.find("新增 0 条，跳过 3 条"), std::string::npos) << again.out;
  EXPECT_EQ(ReadBytes(Book()), before);

  const auto chrome = WriteFile("chrome.csv", kChromeCsv);
  const CliRun browser = Cli({"import", FromFsPath(chrome)}, "pw\n");
  ASSERT_EQ(browser.status, 0) << browser.err;
  EXPECT_NE(browser.out.find("新增 2 条，跳过 1 条"), std::string::npos) << browser.out;
  EXPECT_NE(browser.err.find("第 4 行的字段比标题行少"), std::string::npos) << browser.err;
  // The book had one; the file had one twice: the two are told apart.
  EXPECT_NE(browser.out.find("文件中另有 1 条与文件里前面的条目完全相同"), std::string::npos)
      << browser.out;
  std::vector<AccountRecord> expected = after_bitwarden;
  expected.push_back(
      {"accounts.google.com", "zs@gmail.com", "a,b", "网址：https://accounts.google.com/"});
  expected.push_back({"短行", "me2", "", ""});
  EXPECT_EQ(Entries(), expected);
}

TEST_F(CliTransferTest, AFileThatCannotBeReadWholeChangesNothing) {
  const std::string before = ReadBytes(Book());
  const struct {
    const char* name;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"cut.csv", "name,url,username,password\nA,,u,\"never closed\n", "引号"},
      {"empty.csv", "", "文件是空的"},
      {"unknown.csv", "a,b,c\n1,2,3\n", "认不出文件格式"},
      {"broken.xml", "<KeePassFile><Root><Group><Entry>", "XML"},
  };
  for (const auto& c : cases) {
    const CliRun run = Cli({"import", FromFsPath(WriteFile(c.name, c.bytes))}, "pw\n");
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.name << ": " << run.err;
    EXPECT_NE(run.err.find("密码本未作任何改动"), std::string::npos) << run.err;
  }
  EXPECT_EQ(Cli({"import", FromFsPath(dir / "missing.csv")}, "pw\n").status, 1);
  EXPECT_EQ(ReadBytes(Book()), before);
}

// A CSV that is neither UTF-8 nor UTF-16 is read only in the encoding named: "微博" in GBK.
TEST_F(CliTransferTest, AnEncodingIsNamedNeverGuessed) {
  const auto gbk = WriteFile("gbk.csv", "name,url,username,password\r\n\xCE\xA2\xB2\xA9,,u,p\r\n");
  const CliRun guessed = Cli({"import", FromFsPath(gbk)}, "pw\n");
  EXPECT_EQ(guessed.status, 1);
  EXPECT_NE(guessed.err.find("--encoding GB18030"), std::string::npos) << guessed.err;

  const CliRun unknown = Cli({"import", "--encoding", "no-such", FromFsPath(gbk)}, "");
  EXPECT_EQ(unknown.status, 2) << "wrong use, said before the password is asked";
  EXPECT_NE(unknown.err.find("不认识 --encoding"), std::string::npos) << unknown.err;

  const CliRun named = Cli({"import", "--encoding", "GB18030", FromFsPath(gbk)}, "pw\n");
  ASSERT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(Entries().back(), (AccountRecord{"微博", "u", "p", ""}));
}

// A NUL cannot be kept in the book: it is left out, and the import says where.
TEST_F(CliTransferTest, ACharacterTheBookCannotKeepIsSaid) {
  const auto file =
      WriteFile("nul.csv", std::string("name,url,username,password\nsite,,u,p\0q\n", 39));
  const CliRun run = Cli({"import", FromFsPath(file)}, "pw\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("第 1 个条目的密码中有密码本存不下的字符"), std::string::npos) << run.err;
  EXPECT_EQ(Entries().back(), (AccountRecord{"site", "u", "pq", ""}));
}

// A file past what an import can hold is refused before it is read (a sparse file: no disk used).
TEST_F(CliTransferTest, AFileTooLargeToHoldIsRefusedUpFront) {
  const std::filesystem::path huge = dir / "huge.csv";
  WriteBytes(huge, "name,url,username,password\n");
  std::filesystem::resize_file(huge, std::uintmax_t{1} << 31);
  const std::string before = ReadBytes(Book());
  const CliRun run = Cli({"import", FromFsPath(huge)}, "pw\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("文件有 2048 MB，超过能导入的 1024 MB"), std::string::npos) << run.err;
  EXPECT_EQ(ReadBytes(Book()), before);
}

TEST_F(CliTransferTest, ExportsToANewFileOnlyAndReadsItsOwnExportBack) {
  const std::vector<AccountRecord> entries = {
      {"平台-一", "账=号", "密\"码<&>", "行一\r\n行二"},
      {"", "", "", ""},
      // A CR before the line break is a character of the text.
      {"cr", "", "", "a\r\r\nb\rc"},
      // Web addresses, for the formats that have a field for one: a line of the note, or the
      // platform itself.
      {"微博", "wang", "pw", "第一行\r\n网址：https://weibo.com\r\n末行"},
      {"https://mail.example", "me", "pw", ""},
  };
  MakeBook("pw", entries);
  for (const char* format : {"xml", "csv", "chrome", "bitwarden-json"}) {
    const std::filesystem::path out = dir / (std::string("out.") + format);
    const CliRun exported = Cli({"export", "--format", format, "-o", FromFsPath(out)}, "pw\n");
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_NE(exported.out.find("明文"), std::string::npos);
    // An existing file is never overwritten.
    const CliRun again = Cli({"export", "--format", format, "-o", FromFsPath(out)}, "pw\n");
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("文件已存在"), std::string::npos) << again.err;

    // Into an empty book of another password, the same four texts come back.
    const std::filesystem::path other = dir / (std::string("other-") + format + ".ini");
    MakeBookAt(other, "x", {});
    const CliRun imported =
        RunProgram({"-f", FromFsPath(other), "--password-stdin", "import", FromFsPath(out)}, "x\n");
    ASSERT_EQ(imported.status, 0) << imported.err;
    // All but the entry with nothing in it, which no format brings in.
    std::vector<AccountRecord> kept = entries;
    kept.erase(kept.begin() + 1);
    EXPECT_EQ(EntriesAt(other), kept) << format;
  }
  // To standard output, the bytes of the export and nothing else (apart from the time of the
  // export, which the two runs may see a second apart).
  const CliRun to_stdout = Cli({"export", "--format", "csv"}, "pw\n");
  EXPECT_EQ(to_stdout.status, 0);
  const std::regex time_of_export(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)");
  EXPECT_EQ(std::regex_replace(to_stdout.out, time_of_export, "T"),
            std::regex_replace(ReadBytes(dir / "out.csv"), time_of_export, "T"));
}

TEST_F(CliTransferTest, MergeAddsWhatTheOtherCopyHasAndThisOneLacks) {
  // A conflict copy left by a sync client: one entry changed there, one added.
  const std::vector<AccountRecord> here = {{"A", "a", "1", ""}, {"B", "b", "2", ""}};
  MakeBook("pw", here);
  const std::filesystem::path copy = dir / "数据.另一版本-20261212-101010.ini";
  MakeBookAt(copy, "pw", {{"A", "a", "1", ""}, {"B", "b", "2-new", ""}, {"C", "c", "3", "新"}});
  const std::string copy_bytes = ReadBytes(copy);

  const CliRun merged = Cli({"merge", FromFsPath(copy)}, "pw\n");
  ASSERT_EQ(merged.status, 0) << merged.err;
  EXPECT_NE(merged.out.find("新增 2 条，1 条本密码本中已有"), std::string::npos) << merged.out;
  // Where they are, and no text of theirs.
  EXPECT_NE(merged.out.find("新增的是第 3 至 4 条"), std::string::npos) << merged.out;
  EXPECT_EQ(merged.out.find("C  c"), std::string::npos) << merged.out;
  std::string login;
  EXPECT_EQ(Entries(&login), (std::vector<AccountRecord>{{"A", "a", "1", ""},
                                                         {"B", "b", "2", ""},
                                                         {"B", "b", "2-new", ""},
                                                         {"C", "c", "3", "新"}}));
  EXPECT_EQ(login, "pw");
  EXPECT_EQ(ReadBytes(copy), copy_bytes) << "the other copy is only read";

  // Merging again adds nothing. A copy with another password asks for that one.
  EXPECT_NE(Cli({"merge", FromFsPath(copy)}, "pw\n").out.find("没有新条目"), std::string::npos);
  const std::filesystem::path foreign = dir / "foreign.ini";
  MakeBookAt(foreign, "theirs", {{"D", "d", "4", ""}});
  const CliRun refused = Cli({"merge", FromFsPath(foreign)}, "pw\nguess\n");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("另一个密码本的密码错误!"), std::string::npos) << refused.err;
  EXPECT_EQ(Entries().size(), 4U);
  EXPECT_EQ(Cli({"merge", FromFsPath(foreign)}, "pw\ntheirs\n").status, 0);
  std::string login_after;
  EXPECT_EQ(Entries(&login_after).size(), 5U);
  EXPECT_EQ(login_after, "pw");
}

}  // namespace
}  // namespace varnelle::test
