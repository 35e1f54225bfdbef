// Migration through a real client that nobody here wrote: KeePassXC's command-line program reads
// what varnelle-cli exports, and varnelle-cli reads what KeePassXC exports.
#include <gtest/gtest.h>

#include "cli_fixture.h"

namespace varnelle::test {
namespace {

const QString kKeePassXc = QStringLiteral("keepassxc-cli");

class KeePassXcRoundTripTest : public CliTest {
 protected:
  void SetUp() override {
    if (RunCommand(kKeePassXc, {"--version"}).status != 0) GTEST_SKIP() << "no keepassxc-cli";
  }

  // keepassxc-cli with the database password (and any further answers) on standard input.
  CliRun KeePassXc(const QStringList& arguments, const std::string& answers = "kp\n") const {
    const CliRun run = RunCommand(kKeePassXc, arguments, answers);
    EXPECT_EQ(run.status, 0) << arguments.join(' ').toStdString() << ": " << run.err;
    return run;
  }

  // Imports `file` with varnelle-cli into a new, empty book beside it; that book's entries.
  std::vector<AccountRecord> ImportIntoNewBook(const std::filesystem::path& file,
                                               const char* expected_summary) const {
    const std::filesystem::path book = dir / "imported.ini";
    std::filesystem::remove(book);
    const QStringList on_book = {"-f", FromFsPath(book), "--password-stdin"};
    EXPECT_EQ(RunProgram(on_book + QStringList{"passwd"}, "x\nx\n").status, 0);
    const CliRun imported = RunProgram(on_book + QStringList{"import", FromFsPath(file)}, "x\n");
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(imported.out.find(expected_summary), std::string::npos) << imported.out;
    return EntriesAt(book);
  }
};

// 1,000 entries with what a book holds: Chinese, "-" and "=", line breaks (CR LF, as the window
// keeps them), quotes, commas and markup, characters beyond GBK and the euro sign, empty fields,
// and one entry with all four empty (the first), which no import brings in.
std::vector<AccountRecord> VariedEntries() {
  const std::string platforms[] = {"",       "微信",   "GitHub", "a-b-c",
                                   "x=y==z", "€ 欧元", "😀 表情", "平台\r\n两行"};
  std::vector<AccountRecord> entries;
  for (int i = 0; i < 1000; ++i) {
    const std::string n = std::to_string(i);
    AccountRecord e;
    e.platform = platforms[i % 8];
    e.account = i % 5 == 0 ? "" : "用户-" + n + "=名";
    e.password = i % 11 == 0 ? "" : i % 13 == 0 ? "行1\r\n行2-" + n : "p@ss-" + n + "\"q\",<&>";
    e.note = i % 3 == 0 ? "" : i % 3 == 1 ? "第一行 " + n + "\r\n第二行 -=-\r\n" : "\t备注 " + n;
    entries.push_back(e);
  }
  return entries;
}

TEST_F(KeePassXcRoundTripTest, AnExportedBookOpensInKeePassXcAndComesBackWhole) {
  const std::vector<AccountRecord> entries = VariedEntries();
  MakeBook("pw", entries);
  const std::filesystem::path xml = dir / "book.xml";
  const CliRun exported = Cli({"export", "--format", "xml", "-o", FromFsPath(xml)}, "pw\n");
  ASSERT_EQ(exported.status, 0) << exported.err;

  const std::filesystem::path kdbx = dir / "book.kdbx";
  KeePassXc({"import", "-q", "-p", FromFsPath(xml), FromFsPath(kdbx)}, "kp\nkp\n");
  const CliRun csv = KeePassXc({"export", "-q", "-f", "csv", FromFsPath(kdbx)});
  EXPECT_TRUE(csv.out.starts_with(
      R"("Group","Title","Username","Password","URL","Notes","TOTP","Icon","Last Modified","Created")"))
      << csv.out.substr(0, 200);
  // What KeePassXC itself holds for the first entry of that title (number 6, with an empty
  // note), asked of it directly.
  const CliRun shown = KeePassXc({"show", "-q", "-s", "-a", "UserName", "-a", "Password", "-a",
                                  "Notes", FromFsPath(kdbx), "😀 表情"});
  EXPECT_EQ(shown.out, "用户-6=名\np@ss-6\"q\",<&>\n\n");

  const std::filesystem::path csv_file = dir / "from-keepassxc.csv";
  WriteBytes(csv_file, csv.out);
  EXPECT_EQ(ImportIntoNewBook(csv_file, "新增 999 条，跳过 0 条"),
            std::vector<AccountRecord>(entries.begin() + 1, entries.end()));
}

TEST_F(KeePassXcRoundTripTest, ADatabaseMadeInKeePassXcMovesIntoTheBook) {
  const QString kdbx = FromFsPath(dir / "made.kdbx");
  KeePassXc({"db-create", "-q", "-p", "-t", "100", kdbx}, "kp\nkp\n");
  KeePassXc({"mkdir", "-q", kdbx, "社交"});
  KeePassXc({"add", "-q", "-u", "张三", "--url", "https://weibo.com", "--notes", "第一行\n第二行",
             "-p", kdbx, "社交/微博"},
            "kp\nsecret-1\n");
  KeePassXc({"add", "-q", "-u", "a-b=c", "-p", kdbx, "GitHub"}, "kp\npass,\"q\"\n");
  KeePassXc({"add", "-q", "-p", kdbx, "只有标题"}, "kp\n\n");
  // Deleted: it goes to KeePassXC's recycle bin, which is not moved.
  KeePassXc({"add", "-q", "-p", kdbx, "已删除"}, "kp\nx\n");
  KeePassXc({"rm", "-q", kdbx, "已删除"});

  // In KeePassXC's order: the entries of a group before those of its subgroups.
  const std::vector<AccountRecord> expected = {
      {"GitHub", "a-b=c", "pass,\"q\"", ""},
      {"只有标题", "", "", ""},
      {"微博", "张三", "secret-1", "第一行\r\n第二行\r\n网址：https://weibo.com"},
  };
  for (const char* format : {"csv", "xml"}) {
    const CliRun exported = KeePassXc({"export", "-q", "-f", format, kdbx});
    const std::filesystem::path file = dir / (std::string("made.") + format);
    WriteBytes(file, exported.out);
    EXPECT_EQ(ImportIntoNewBook(file, "新增 3 条，跳过 0 条"), expected) << format;
  }
}

}  // namespace
}  // namespace varnelle::test
