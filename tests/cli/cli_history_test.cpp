// The book's earlier versions with the real varnelle-cli: every save keeps the book as it was,
// history lists what changed, merge brings a deleted entry back, restore goes back and can be
// undone.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "cli_fixture.h"
#include "store/book_history.h"

namespace varnelle::test {
namespace {

class CliHistoryTest : public CliTest {
 protected:
  // The lines of `text`, each split at its tabs.
  static std::vector<std::vector<std::string>> Rows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      std::vector<std::string> fields;
      const std::string line = text.substr(start, end - start);
      std::size_t from = 0;
      for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1) {
        fields.push_back(line.substr(from, tab - from));
      }
      fields.push_back(line.substr(from));
      rows.push_back(fields);
    }
    return rows;
  }

  // The version name a restore says will undo it.
  static std::string UndoName(const std::string& out) {
    const std::string marker = "varnelle-cli restore ";
    const std::size_t at = out.rfind(marker);
    if (at == std::string::npos) return {};
    const std::size_t from = at + marker.size();
    return out.substr(from, out.find('\n', from) - from);
  }
};

TEST_F(CliHistoryTest, ADeletedEntryIsListedBroughtBackAndARestoreIsUndone) {
  MakeBook("pw", {});
  const std::vector<AccountRecord> three = {
      {"邮箱", "me", "secret1", ""}, {"银行", "me", "secret2", ""}, {"论坛", "me", "secret3", ""}};
  for (const AccountRecord& entry : three) {
    const CliRun added = Cli({"add", "--platform", QString::fromStdString(entry.platform),
                              "--account", QString::fromStdString(entry.account)},
                             "pw\n" + entry.password + "\n");
    ASSERT_EQ(added.status, 0) << added.err;
  }
  ASSERT_EQ(Cli({"rm", "2"}, "pw\n").status, 0);

  // The book now, then the versions newest first: name, time, entries, change.
  const CliRun listed = Cli({"history"}, "pw\n");
  ASSERT_EQ(listed.status, 0) << listed.err;
  const std::vector<std::vector<std::string>> rows = Rows(listed.out);
  ASSERT_EQ(rows.size(), 5U) << listed.out;
  const std::vector<std::vector<std::string>> expected = {
      {"当前", "2 条", "+0 -1 ~0"}, {"3 条", "+1 -0 ~0"},       {"2 条", "+1 -0 ~0"},
      {"1 条", "+1 -0 ~0"},         {"0 条", "（最早的版本）"},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 4U) << listed.out;
    const std::vector<std::string> shown = {rows[i][2], rows[i][3]};
    if (i == 0) {
      EXPECT_EQ(rows[i][0], "当前");
      EXPECT_EQ(shown, (std::vector<std::string>{expected[0][1], expected[0][2]}));
    } else {
      EXPECT_EQ(shown, expected[i]) << listed.out;
    }
  }
  const QString before_rm = QString::fromStdString(rows[1][0]);
  const QString one_entry = QString::fromStdString(rows[3][0]);

  // The entry deleted comes back from the version before the delete, and nothing else does.
  const CliRun merged = Cli({"merge", before_rm}, "pw\n");
  ASSERT_EQ(merged.status, 0) << merged.err;
  EXPECT_NE(merged.out.find("新增的是第 3 条，可用 show 3 查看"), std::string::npos) << merged.out;
  EXPECT_EQ(Entries(), (std::vector<AccountRecord>{three[0], three[2], three[1]}));

  // Back to the version of one entry, then back again from the version that restore made.
  const std::string book_before = ReadBytes(Book());
  const CliRun restored = Cli({"restore", one_entry}, "pw\n");
  ASSERT_EQ(restored.status, 0) << restored.err;
  EXPECT_NE(
      restored.out.find("已恢复历史版本 " + one_entry.toStdString() + "：现有 1 条（恢复前 3 条）"),
      std::string::npos)
      << restored.out;
  EXPECT_EQ(Entries(), std::vector<AccountRecord>{three[0]});
  const std::string undo = UndoName(restored.out);
  ASSERT_FALSE(undo.empty()) << restored.out;
  const CliRun undone = Cli({"restore", QString::fromStdString(undo)}, "pw\n");
  ASSERT_EQ(undone.status, 0) << undone.err;
  EXPECT_EQ(ReadBytes(Book()), book_before);

  // A name that is no version changes nothing.
  const CliRun unknown = Cli({"restore", "20000101-000000"}, "pw\n");
  EXPECT_EQ(unknown.status, 1);
  EXPECT_NE(unknown.err.find("没有名为“20000101-000000”的历史版本"), std::string::npos)
      << unknown.err;
  EXPECT_EQ(ReadBytes(Book()), book_before);
}

// A version comes back whole, login password too: restoring one with another login password
// asks for that one first, so that nobody restores a book they cannot open.
TEST_F(CliHistoryTest, RestoringAVersionWithAnotherLoginPasswordAsksForIt) {
  MakeBook("old", {{"A", "a", "1", ""}});
  ASSERT_EQ(Cli({"passwd"}, "old\nnew\nnew\n").status, 0);
  std::vector<HistoryVersion> versions;
  ASSERT_FALSE(ListVersions(Book(), versions));
  ASSERT_EQ(versions.size(), 1U);
  const QString name = QString::fromStdString(versions.front().name);
  const std::string book_before = ReadBytes(Book());

  const CliRun refused = Cli({"restore", name}, "new\nguess\n");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("这个版本的登录密码错误"), std::string::npos) << refused.err;
  EXPECT_EQ(ReadBytes(Book()), book_before);

  const CliRun restored = Cli({"restore", name}, "new\nold\n");
  ASSERT_EQ(restored.status, 0) << restored.err;
  EXPECT_NE(restored.out.find("登录密码也恢复为这个版本的了"), std::string::npos) << restored.out;
  std::string login;
  EXPECT_EQ(Entries(&login), (std::vector<AccountRecord>{{"A", "a", "1", ""}}));
  EXPECT_EQ(login, "old");
}

// A version that cannot be read is listed as such, between the others; one that the history
// cannot take makes restore refuse rather than lose the book as it is.
TEST_F(CliHistoryTest, WhatCannotBeReadOrKeptIsSaid) {
  MakeBook("pw", {{"A", "a", "1", ""}});
  ASSERT_EQ(Cli({"rm", "1"}, "pw\n").status, 0);
  AppSettings broken;
  broken.count = -1;
  WriteBytes(HistoryFolder(Book()) / "20000101-000000.ini", RenderDataFile(broken, {}));

  const CliRun listed = Cli({"history"}, "pw\n");
  ASSERT_EQ(listed.status, 0) << listed.err;
  const std::vector<std::vector<std::string>> rows = Rows(listed.out);
  ASSERT_EQ(rows.size(), 3U) << listed.out;
  EXPECT_EQ(rows[1][3], "（无法比较）") << listed.out;
  EXPECT_EQ(rows[2][0], "20000101-000000");
  EXPECT_EQ(rows[2][2], "无法读取：记录数为负数，文件已损坏。") << listed.out;

  // A file in the history folder's place: the change is saved and the lost version is said.
  std::filesystem::remove_all(HistoryFolder(Book()));
  WriteBytes(HistoryFolder(Book()), "not a folder");
  const CliRun added = Cli({"add", "--platform", "B"}, "pw\n\n");
  EXPECT_EQ(added.status, 0) << added.err;
  EXPECT_NE(added.out.find("保存数据完成"), std::string::npos) << added.out;
  EXPECT_NE(added.err.find("未能保存历史版本：历史文件夹的位置上是一个文件"), std::string::npos)
      << added.err;
  EXPECT_EQ(Entries().size(), 1U);

  // A book the history cannot take (the file size limit stands in for a full disk): restore
  // refuses rather than replace it unkept.
  std::filesystem::remove(HistoryFolder(Book()));
  ASSERT_EQ(
      Cli({"add", "--platform", "C", "--note", QString(20000, QLatin1Char('n'))}, "pw\n\n").status,
      0);
  std::vector<HistoryVersion> versions;
  ASSERT_FALSE(ListVersions(Book(), versions));
  ASSERT_EQ(versions.size(), 1U);
  const std::string book_before = ReadBytes(Book());
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
  const rlimit small{8192, limit.rlim_max};
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const CliRun refused = Cli({"restore", QString::fromStdString(versions.front().name)}, "pw\n");
  ::setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("现在的密码本无法留作历史版本（磁盘空间不足。），"), std::string::npos)
      << refused.err;
  EXPECT_EQ(ReadBytes(Book()), book_before);
}

}  // namespace
}  // namespace varnelle::test
