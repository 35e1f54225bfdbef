// What the real program does when its book is open twice, changed behind its back, not quite
// what it writes itself, or cannot be saved: nothing anyone wrote is lost.
#include <sys/stat.h>

#include "program_fixture.h"
#include "seal/seal_text.h"
#include "store/book_history.h"
#include "support/utf16_book.h"

namespace varnelle::test {
namespace {

class BookSafetyTest : public ProgramFixture {
 protected:
  static std::string Book(const Text& login, const RecordTable& records) {
    AppSettings settings;
    settings.count = static_cast<std::int32_t>(records.size());
    settings.login_password = login;
    return RenderDataFile(settings, records);
  }

  // The files beside the data file whose names start with `prefix`.
  std::vector<std::filesystem::path> FilesStartingWith(std::u8string_view prefix) const {
    std::vector<std::filesystem::path> found;
    for (const std::filesystem::path& name : dir.Entries()) {
      if (name.u8string().starts_with(prefix)) found.push_back(dir / name);
    }
    return found;
  }
};

TEST_F(BookSafetyTest, ASecondCopyOnTheSameBookSaysSoAndTouchesNothing) {
  const std::string book = Book("pw", {{"QQ", "alice", "secret", "note"}});
  WriteBytes(DataFile(), book);
  ProgramRun first(program, display);
  ASSERT_FALSE(WaitForWindow().empty());

  ProgramRun second(program, display);
  const std::string box = display.WaitForWindow("密码本已打开", 20s);
  ASSERT_FALSE(box.empty()) << "the second copy did not say the book is open";
  display.Key(box, "Return");
  EXPECT_EQ(second.WaitForExit(20s), 2);
  EXPECT_EQ(ReadBytes(DataFile()), book);
  EXPECT_TRUE(actions.ProgramWindowShown()) << "the first copy goes on";

  display.Key(window, "Escape");
  EXPECT_EQ(first.WaitForExit(20s), 0);
  EXPECT_EQ(ReadBytes(DataFile()), book);
  // The save at close kept the book as it was in its history.
  EXPECT_EQ(dir.Entries(), (std::vector<std::filesystem::path>{
                               "varnelle", DataFileName(), HistoryFolder(DataFile()).filename()}))
      << "the lock file goes with the program";
}

TEST_F(BookSafetyTest, AFileReplacedWhileTheWindowIsOpenIsKeptBesideIt) {
  const std::string ours = Book("pw", {{"ours", "", "", ""}});
  const std::string theirs = Book("pw", {{"theirs", "added", "on another machine", ""}});
  WriteBytes(DataFile(), ours);
  ProgramRun run(program, display);
  ASSERT_FALSE(WaitForWindow().empty());
  WriteBytes(DataFile(), theirs);  // a sync client or a second machine

  display.Key(window, "Escape");
  const std::string box = display.WaitForWindow("已保留原文件", 20s);
  ASSERT_FALSE(box.empty()) << "no box names the other version";
  display.Screenshot(box, "other-version-kept");
  display.Key(box, "Return");
  EXPECT_EQ(run.WaitForExit(20s), 0);

  EXPECT_EQ(ReadBytes(DataFile()), ours);
  const auto kept = FilesStartingWith(u8"数据.另一版本-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(ReadBytes(kept[0]), theirs);
}

// Files an editor or another tool wrote: read as Windows reads them, and kept as they were
// before the first save replaces them.
TEST_F(BookSafetyTest, FilesWrittenByOthersOpenAndAreKeptAsTheyWere) {
  const std::string good = Book("pw", {{"QQ", "alice", "secret", ""}});
  const std::string utf16 =
      Utf16DataFile(SealText("1"), SealText("pw"), {{"1", SealText("QQ-alice-secret-")}});
  std::string cr_only = good;
  for (std::size_t at = cr_only.find("\r\n"); at != std::string::npos; at = cr_only.find("\r\n"))
    cr_only.erase(at + 1, 1);
  std::string no_bracket = good;
  no_bracket.erase(no_bracket.find("]\r\n1="), 1);  // "[记录" without its "]"
  const struct {
    const char* name;
    std::string file;
  } cases[] = {{"UTF-16", utf16}, {"CR alone", cr_only}, {"'[' without ']'", no_bracket}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::filesystem::path& old : FilesStartingWith(u8"数据")) {
      std::filesystem::remove_all(old);  // the history folder too
    }
    WriteBytes(DataFile(), c.file);
    ProgramRun run(program, display);
    ASSERT_FALSE(WaitForWindow().empty());
    TypeInto(kPasswordBox, "pw");
    Click(kLoginButton);
    EXPECT_TRUE(WaitForWidth(kDataWidth)) << "the login password was read";
    display.Key(window, "Escape");
    const std::string box = display.WaitForWindow("已保留原文件", 20s);
    ASSERT_FALSE(box.empty()) << "no box names the copy";
    display.Key(box, "Return");
    EXPECT_EQ(run.WaitForExit(20s), 0);
    const auto kept = FilesStartingWith(u8"数据.原样备份-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadBytes(kept[0]), c.file);
  }
}

// In a folder the user may not write (a program folder, a read-only stick) the save at close
// fails: the window stays, and only the user's second yes lets the changes go.
TEST_F(BookSafetyTest, AFailedSaveAtCloseKeepsTheWindowOpen) {
  const std::string book = Book("", {{"QQ", "alice", "secret", ""}});
  WriteBytes(DataFile(), book);
  ::chmod(DataFile().c_str(), 0644);
  ::chmod(dir.path().c_str(), 0755);  // owned by root: the user below may read, not write
  ProgramRun run(program, display, /*unprivileged=*/true);
  ASSERT_FALSE(WaitForWindow().empty());

  display.Key(window, "Escape");
  std::string box = display.WaitForWindow("保存失败", 20s);
  ASSERT_FALSE(box.empty()) << "no box says the save failed";
  display.Screenshot(box, "save-failed-at-close");
  display.Key(box, "Escape");
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(actions.ProgramWindowShown()) << "Esc on the box keeps the window";
  EXPECT_FALSE(run.WaitForExit(1s).has_value());

  display.Key(window, "Escape");
  box = display.WaitForWindow("保存失败", 20s);
  ASSERT_FALSE(box.empty());
  // 放弃更改并退出 is the third choice: Tab to it, press it, then confirm.
  display.Key(box, "Tab Tab space");
  const std::string confirm = display.WaitForWindow("放弃更改", 20s);
  ASSERT_FALSE(confirm.empty()) << "discarding is asked once more";
  display.Key(confirm, "Return");
  EXPECT_EQ(run.WaitForExit(20s), 1);
  EXPECT_EQ(ReadBytes(DataFile()), book);
  ::chmod(dir.path().c_str(), 0700);
}

}  // namespace
}  // namespace varnelle::test
