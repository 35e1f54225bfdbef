// The everyday commands of the real varnelle-cli: showing, searching and changing entries, the
// login password, the one-writer lock, and what it says when used wrongly.
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "seal/seal_text.h"
#include "store/book_lock.h"
#include "store/data_file_text.h"
#include "support/character_placements.h"

namespace varnelle::test {
namespace {

const std::vector<AccountRecord> kEntries = {
    {"微信", "张三", "p-1=2", "第一行\r\n第二行"},
    {"GitHub", "zhang-san", "", ""},
    {"邮箱", "zs@example.com", "秘密", "工作用"},
};

class CliCommandsTest : public CliTest {
 protected:
  void SetUp() override { MakeBook("登录", kEntries); }
};

TEST_F(CliCommandsTest, ShowsEntriesOnlyAfterTheLoginPassword) {
  const CliRun list = Cli({"ls"}, "登录\n");
  EXPECT_EQ(list.status, 0) << list.err;
  EXPECT_EQ(list.out, "1\t微信\t张三\n2\tGitHub\tzhang-san\n3\t邮箱\tzs@example.com\n");

  const CliRun hidden = Cli({"show", "1"}, "登录\n");
  EXPECT_EQ(hidden.status, 0) << hidden.err;
  EXPECT_EQ(hidden.out.find("p-1=2"), std::string::npos) << "the password shows unasked";
  EXPECT_NE(hidden.out.find("备注：第一行\n第二行"), std::string::npos) << hidden.out;

  const CliRun shown = Cli({"show", "1", "--show-password"}, "登录\n");
  EXPECT_NE(shown.out.find("密码：p-1=2\n"), std::string::npos) << shown.out;

  // A wrong password, a different case or a trailing space: refused, nothing shown.
  for (const char* wrong : {"登录 \n", "dengLU\n", "\n"}) {
    const CliRun refused = Cli({"ls"}, wrong);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("密码错误!"), std::string::npos) << refused.err;
  }
}

TEST_F(CliCommandsTest, SearchesPlatformAccountAndNoteNotPasswords) {
  const struct {
    const char* text;
    std::string expected;
  } cases[] = {
      {"github", "2\tGitHub\tzhang-san\n"},  // ASCII without regard to case
      {"ZHANG", "2\tGitHub\tzhang-san\n"},
      {"工作", "3\t邮箱\tzs@example.com\n"},  // the note
      {"秘密", ""},                           // a password is never searched
      {"第二行", "1\t微信\t张三\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = Cli({"search", c.text}, "登录\n");
    EXPECT_EQ(run.status, 0) << c.text;
    EXPECT_EQ(run.out, c.expected) << c.text;
  }
}

TEST_F(CliCommandsTest, ChangesAreSavedAtOnceAndKeepWhatWasNotGiven) {
  const CliRun added =
      Cli({"add", "--platform", "银行", "--account", "6222-01", "--note", "柜台\n密码=六位"},
          "登录\n新-密码\n");
  ASSERT_EQ(added.status, 0) << added.err;
  EXPECT_NE(added.out.find("已新增第 4 条"), std::string::npos) << added.out;
  std::vector<AccountRecord> expected = kEntries;
  // Line breaks are kept as the window keeps them: CR LF.
  expected.push_back({"银行", "6222-01", "新-密码", "柜台\r\n密码=六位"});
  EXPECT_EQ(Entries(), expected);

  // Only the account changes; the note keeps its bytes.
  ASSERT_EQ(Cli({"edit", "1", "--account", "李四"}, "登录\n").status, 0);
  expected[0].account = "李四";
  EXPECT_EQ(Entries(), expected);

  ASSERT_EQ(Cli({"edit", "2", "-p"}, "登录\nnew secret\n").status, 0);
  expected[1].password = "new secret";
  EXPECT_EQ(Entries(), expected);

  const CliRun removed = Cli({"rm", "3"}, "登录\n");
  ASSERT_EQ(removed.status, 0) << removed.err;
  EXPECT_NE(removed.out.find("已删除第 3 条：邮箱  zs@example.com"), std::string::npos);
  expected.erase(expected.begin() + 2);
  EXPECT_EQ(Entries(), expected);

  // Numbers that name no entry change nothing.
  const std::string before = ReadBytes(Book());
  for (const char* number : {"0", "4", "x"}) {
    const CliRun refused = Cli({"rm", number}, "登录\n");
    EXPECT_EQ(refused.status, 1) << number;
    EXPECT_NE(refused.err.find("错误："), std::string::npos) << refused.err;
  }
  EXPECT_EQ(Cli({"edit", "1"}, "登录\n").status, 2);  // nothing to change
  EXPECT_EQ(ReadBytes(Book()), before);
}

// Characters a record line could cut wrongly, in every place of every field: the euro sign, a
// "-", a four-byte GB18030 character, GBK characters whose second byte is 80, "\\" or "|", and
// U+FFFD. Added, they are saved, shown and exported as typed.
TEST_F(CliCommandsTest, TextsNextToSeparatorsComeBackThroughAddShowAndExport) {
  const char* const characters[] = {"€", "-", "𠀀", "亐", "乗", "亅", "\uFFFD"};
  std::vector<AccountRecord> expected = kEntries;
  for (const char* c : characters) {
    for (const AccountRecord& entry : EntriesPlacing(c)) {
      const CliRun added =
          Cli({QStringLiteral("add"),
               QStringLiteral("--platform=") + QString::fromStdString(entry.platform),
               QStringLiteral("--account=") + QString::fromStdString(entry.account),
               QStringLiteral("--note=") + QString::fromStdString(entry.note)},
              "登录\n" + entry.password + "\n");
      ASSERT_EQ(added.status, 0) << c << added.err;
      expected.push_back(entry);
    }
  }
  EXPECT_EQ(Entries(), expected);

  for (std::size_t number = kEntries.size() + 1; number <= expected.size(); number += 4) {
    const AccountRecord& entry = expected[number - 1];
    const CliRun shown = Cli({"show", QString::number(number), "--show-password"}, "登录\n");
    EXPECT_EQ(shown.out, "平台：" + entry.platform + "\n账号：" + entry.account + "\n密码：" +
                             entry.password + "\n备注：" + entry.note + "\n");
  }

  const std::filesystem::path exported = dir / "out.xml";
  ASSERT_EQ(Cli({"export", "--format", "xml", "-o", FromFsPath(exported)}, "登录\n").status, 0);
  const std::filesystem::path other = dir / "other.ini";
  MakeBookAt(other, "x", {});
  const CliRun imported = RunProgram(
      {"-f", FromFsPath(other), "--password-stdin", "import", FromFsPath(exported)}, "x\n");
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(EntriesAt(other), expected);
}

// A login password set with a "€" by an older version holds the single byte 80; the "€" typed
// now opens the book, here and as the other copy of a merge.
TEST_F(CliCommandsTest, AnOlderVersionsEuroSignInTheLoginPasswordMatchesTheOneTyped) {
  const auto save_with_login = [](const std::filesystem::path& path, const Text& login) {
    AppSettings settings;
    settings.login_password = login;
    settings.count = 1;
    ASSERT_TRUE(SaveDataFileAs(path, settings, {{"p", "a", "b", ""}}).ok());
  };
  save_with_login(Book(), "\x80pw");
  EXPECT_EQ(Cli({"ls"}, "pw\n").status, 1);
  EXPECT_EQ(Cli({"ls"}, "€pw\n").status, 0);

  // The other copy's password is this one's in the other form: it is not asked for.
  const std::filesystem::path copy = dir / "copy.ini";
  save_with_login(copy, Gbk("€pw"));
  const CliRun merged = Cli({"merge", FromFsPath(copy)}, "€pw\n");
  EXPECT_EQ(merged.status, 0) << merged.err;
}

TEST_F(CliCommandsTest, LoginPasswordChangesOnlyWhenTypedTwiceAlike) {
  const std::string before = ReadBytes(Book());
  const CliRun differ = Cli({"passwd"}, "登录\n新密码\n新秘码\n");
  EXPECT_EQ(differ.status, 1);
  EXPECT_NE(differ.err.find("不一致"), std::string::npos) << differ.err;
  EXPECT_EQ(ReadBytes(Book()), before);

  EXPECT_EQ(Cli({"passwd"}, "错的\n新密码\n新密码\n").status, 1);
  EXPECT_EQ(ReadBytes(Book()), before);

  ASSERT_EQ(Cli({"passwd"}, "登录\n新密码\n新密码\n").status, 0);
  std::string login;
  EXPECT_EQ(Entries(&login), kEntries);
  EXPECT_EQ(login, "新密码");
  EXPECT_EQ(Cli({"ls"}, "登录\n").status, 1);
  EXPECT_EQ(Cli({"ls"}, "新密码\n").status, 0);
}

TEST_F(CliCommandsTest, PasswdStartsANewBookWhereThereIsNone) {
  std::filesystem::remove(Book());
  const CliRun created = Cli({"passwd"}, "首次\n首次\n");
  ASSERT_EQ(created.status, 0) << created.err;
  std::string login;
  EXPECT_TRUE(Entries(&login).empty());
  EXPECT_EQ(login, "首次");

  // Without -f, the book beside the program, as the window's.
  std::filesystem::remove(Book());
  const std::filesystem::path copy = dir / "varnelle-cli";
  std::filesystem::copy_file(VARNELLE_CLI, copy);
  const CliRun beside =
      RunCommand(FromFsPath(copy), {"--password-stdin", "passwd"}, "旁边\n旁边\n");
  ASSERT_EQ(beside.status, 0) << beside.err;
  Entries(&login);
  EXPECT_EQ(login, "旁边");

  // Other commands do not start a book.
  std::filesystem::remove(Book());
  const CliRun missing = Cli({"add"}, "\n\n");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("找不到密码本"), std::string::npos) << missing.err;
  EXPECT_FALSE(std::filesystem::exists(Book()));
}

TEST_F(CliCommandsTest, RefusesToWriteWhileAWindowHasTheBook) {
  LockOutcome outcome = LockOutcome::kUnavailable;
  std::error_code error;
  const auto window_lock = BookLock::TakeForBook(Book(), outcome, error);
  ASSERT_EQ(outcome, LockOutcome::kHeld);
  const std::string before = ReadBytes(Book());

  for (const QStringList& change :
       {QStringList{"add"}, QStringList{"rm", "1"}, QStringList{"passwd"}}) {
    const CliRun refused = Cli(change, "登录\nx\nx\n");
    EXPECT_EQ(refused.status, 1) << change.join(' ').toStdString();
    EXPECT_NE(refused.err.find("正在窗口程序"), std::string::npos) << refused.err;
  }
  EXPECT_EQ(ReadBytes(Book()), before);
  // Reading does not disturb the window.
  EXPECT_EQ(Cli({"ls"}, "登录\n").status, 0);
}

TEST_F(CliCommandsTest, KeepsAFileItDidNotFullyUnderstandBeforeReplacingIt) {
  // Saved by an editor with LF line ends: read all the same, kept as it was before the save.
  std::string bytes = ReadBytes(Book());
  std::string lf;
  for (char c : bytes) {
    if (c != '\r') lf += c;
  }
  WriteBytes(Book(), lf);
  const CliRun added = Cli({"add", "--platform", "新"}, "登录\n\n");
  ASSERT_EQ(added.status, 0) << added.err;
  EXPECT_NE(added.err.find("已把原文件原样保留为"), std::string::npos) << added.err;
  bool kept = false;
  for (const auto& name : dir.Entries()) {
    if (name.u8string().starts_with(u8"数据.原样备份-")) {
      kept = ReadBytes(dir / name) == lf;
    }
  }
  EXPECT_TRUE(kept);
  EXPECT_EQ(Entries().size(), kEntries.size() + 1);
}

// An entry €微信, acct, SECRET, note as older versions wrote it, the euro sign as the single byte
// 80: shown whole, named by check, and kept as it was before the first save writes A2 E3.
TEST_F(CliCommandsTest, AnEntryWithAnOlderVersionsEuroSignReadsWholeAndIsKeptBeforeASave) {
  const std::string old_line = "\x80" + Gbk("微信") + "-acct-SECRET-note";
  const std::string old_file =
      DataFileText(SealText("1"), SealText(Gbk("登录")), {{"1", SealText(old_line)}});
  WriteBytes(Book(), old_file);

  const CliRun shown = Cli({"show", "1", "--show-password"}, "登录\n");
  EXPECT_EQ(shown.out, "平台：€微信\n账号：acct\n密码：SECRET\n备注：note\n");
  const CliRun checked = RunProgram({"-f", FromFsPath(Book()), "check"});
  EXPECT_EQ(checked.status, 1);
  EXPECT_NE(checked.out.find("第 10 行：第 1 条记录含有旧版本写法的欧元符号"), std::string::npos)
      << checked.out;

  ASSERT_EQ(Cli({"edit", "1", "--note=n"}, "登录\n").status, 0);
  std::vector<std::filesystem::path> kept;
  for (const auto& name : dir.Entries()) {
    if (name.u8string().starts_with(u8"数据.原样备份-")) kept.push_back(dir / name);
  }
  ASSERT_EQ(kept.size(), 1U);
  EXPECT_EQ(ReadBytes(kept[0]), old_file);
  EXPECT_EQ(Entries(), (std::vector<AccountRecord>{{"€微信", "acct", "SECRET", "n"}}));
  EXPECT_EQ(RunProgram({"-f", FromFsPath(Book()), "check"}).status, 0);
}

TEST_F(CliCommandsTest, AVersionWrittenWhileThePasswordIsAskedIsKept) {
  // The book is read before the password is asked; a sync client replaces it meanwhile.
  QProcess cli;
  cli.start(QStringLiteral(VARNELLE_CLI),
            {"-f", FromFsPath(Book()), "--password-stdin", "add", "--platform", "新"});
  ASSERT_TRUE(cli.waitForStarted());
  ASSERT_FALSE(cli.waitForFinished(500)) << "it should be waiting for the password";
  MakeBookAt(dir / "synced.ini", "登录", {{"别处", "改的", "x", ""}});
  const std::string synced = ReadBytes(dir / "synced.ini");
  std::filesystem::rename(dir / "synced.ini", Book());
  cli.write("登录\n\n");
  cli.closeWriteChannel();
  ASSERT_TRUE(cli.waitForFinished(60000));
  const std::string err = cli.readAllStandardError().toStdString();
  EXPECT_EQ(cli.exitCode(), 0) << err;
  EXPECT_NE(err.find("那个版本已保留为"), std::string::npos) << err;
  bool kept = false;
  for (const auto& name : dir.Entries()) {
    if (name.u8string().starts_with(u8"数据.另一版本-")) kept = ReadBytes(dir / name) == synced;
  }
  EXPECT_TRUE(kept) << "the other version must be kept whole";
}

TEST_F(CliCommandsTest, AStoppedSavesLeftoverIsKeptToldAndMerged) {
  // What a save killed before it finished leaves: its staging file, holding the newest change.
  const std::filesystem::path leftover = dir / "数据.ini.new-0123abcd";
  MakeBookAt(leftover, "登录",
             {{"微信", "张三", "p-1=2", "第一行\r\n第二行"}, {"最新", "改动", "x", ""}});
  WriteBytes(dir / "数据.ini.new-89abcdef", "[配置]\r\n");  // cut off: removed

  // check only names them.
  const CliRun check = Cli({"check"});
  EXPECT_EQ(check.status, 0) << check.err;
  EXPECT_NE(check.out.find("数据.ini.new-0123abcd\n  是一份完整的密码本"), std::string::npos)
      << check.out;
  EXPECT_NE(check.out.find("数据.ini.new-89abcdef\n  不完整"), std::string::npos) << check.out;
  EXPECT_TRUE(std::filesystem::exists(leftover));

  const CliRun list = Cli({"ls"}, "登录\n");
  EXPECT_EQ(list.status, 0) << list.err;
  std::filesystem::path kept;
  for (const auto& name : dir.Entries()) {
    if (name.u8string().starts_with(u8"数据.未完成的保存-")) kept = dir / name;
  }
  ASSERT_FALSE(kept.empty()) << "the whole leftover was not kept";
  EXPECT_FALSE(std::filesystem::exists(leftover));
  EXPECT_FALSE(std::filesystem::exists(dir / "数据.ini.new-89abcdef"));
  EXPECT_NE(list.err.find("上次保存没有完成"), std::string::npos) << list.err;
  EXPECT_NE(list.err.find("varnelle-cli merge \"" + FromFsPath(kept).toStdString() + "\""),
            std::string::npos)
      << list.err;

  // Nothing more to tell at the next open; the merge the message names brings the change in.
  EXPECT_EQ(Cli({"ls"}, "登录\n").err, "");
  const CliRun merged = Cli({"merge", FromFsPath(kept)}, "登录\n");
  EXPECT_EQ(merged.status, 0) << merged.err;
  EXPECT_EQ(Entries().back(), (AccountRecord{"最新", "改动", "x", ""}));
}

TEST_F(CliCommandsTest, AFailedSaveIsSaidAndLeavesAFailingStatus) {
  // A folder where the book belongs: it reads as an empty book, and no save can replace it.
  std::filesystem::remove(Book());
  std::filesystem::create_directory(Book());
  const CliRun failed = Cli({"add", "--platform", "x"}, "\n\n");
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.err.find("保存数据失败！\n数据文件的位置被同名文件夹占用。"), std::string::npos)
      << failed.err;
  EXPECT_NE(failed.err.find("这次的改动没有写入数据文件"), std::string::npos) << failed.err;
  EXPECT_EQ(failed.out.find("保存数据完成"), std::string::npos) << failed.out;
  EXPECT_TRUE(std::filesystem::is_directory(Book()));
}

TEST_F(CliCommandsTest, SaysInChineseWhatWasUsedWrongly) {
  const struct {
    QStringList arguments;
    int status;
    const char* says;
  } cases[] = {
      {{}, 2, "没有给出命令"},
      {{"frobnicate"}, 2, "没有“frobnicate”这个命令"},
      {{"show"}, 2, "参数个数不对"},
      {{"ls", "--bogus"}, 2, "bogus"},
      {{"export", "--format", "pdf"}, 2, "不认识的导出格式"},
  };
  for (const auto& c : cases) {
    const CliRun run = Cli(c.arguments, "登录\n");
    EXPECT_EQ(run.status, c.status) << c.says;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Unknown"), std::string::npos) << run.err;
  }

  // Arguments are checked before any password is asked: no password line is given here.
  MakeBook("登录", {{"QQ", "a", "p", ""}});
  const std::filesystem::path taken = dir / "已有.xml";
  WriteBytes(taken, "mine");
  const struct {
    QStringList arguments;
    int status;
    const char* says;
  } unasked[] = {
      {{"edit", "1"}, 2, "没有要修改的内容"},
      {{"export", "-o", FromFsPath(taken)}, 1, "文件已存在"},
  };
  for (const auto& c : unasked) {
    const CliRun run = Cli(c.arguments, "");
    EXPECT_EQ(run.status, c.status) << c.says;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("密码"), std::string::npos) << "a password was asked for:\n" << run.err;
  }
  EXPECT_EQ(ReadBytes(taken), "mine");

  // Without a terminal, a password is never taken from a pipe unasked.
  const CliRun no_terminal = RunProgram({"-f", FromFsPath(Book()), "ls"}, "登录\n");
  EXPECT_EQ(no_terminal.status, 1);
  EXPECT_NE(no_terminal.err.find("--password-stdin"), std::string::npos) << no_terminal.err;

  const CliRun help = RunProgram({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* command : {"ls", "show", "search", "add", "edit", "rm", "passwd", "export",
                              "import", "merge", "check", "不是加密"}) {
    EXPECT_NE(help.out.find(command), std::string::npos) << command;
  }
  EXPECT_NE(RunProgram({"import", "--help"}).out.find("Bitwarden"), std::string::npos);
}

}  // namespace
}  // namespace varnelle::test
