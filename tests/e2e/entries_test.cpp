// Adding, modifying, deleting and copying entries on the real program, through the context menu
// and the editor, with mouse and keyboard; the clipboard is read back through the X server.
#include <regex>

#include "program_fixture.h"

namespace varnelle::test {
namespace {

class EntriesTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    AppSettings settings;
    settings.login_password = "pw";
    ASSERT_TRUE(SaveDataFileAs(DataFile(), settings, {}).ok());
  }

  // Waits for the window, then logs in with the book's password.
  void LogIn() {
    ASSERT_FALSE(WaitForWindow().empty());
    TypeInto(kPasswordBox, "pw");
    Click(kLoginButton);
    ASSERT_TRUE(WaitForWidth(kDataWidth)) << "login failed";
  }

  void AddEntry(Point menu_at, const std::string& platform, const std::string& account,
                const std::string& password, const std::string& note_keys) {
    ChooseFromMenu(menu_at, "Down Return");  // 新增
    ASSERT_TRUE(WaitForWidth(kEditorWidth)) << "the editor did not open";
    TypeInto(kPlatformBox, platform);
    TypeInto(kAccountBox, account);
    TypeInto(kEntryPasswordBox, password);
    Click(kNoteBox);
    if (!note_keys.empty()) display.Run("xdotool key --delay 30 " + note_keys);
    Click(kConfirmButton);
    ConfirmBox("警告");
    ASSERT_TRUE(WaitForWidth(kDataWidth)) << "the data panel did not return";
  }
};

TEST_F(EntriesTest, AddModifyDeleteCopyAndClose) {
  ProgramRun run(program, display);
  ASSERT_NO_FATAL_FAILURE(LogIn());

  AddEntry(kListBelowLines, "QQ", "alice", "s3cret-1", "f i r s t Return s e c o n d");
  AddEntry(kListBelowLines, "mail", "bob", "hunter2", "");
  display.Screenshot(window, "data");

  // Modify the first entry's password.
  Click(kFirstLine);
  ChooseFromMenu(kFirstLine, "Down Down Return");  // 修改
  ASSERT_TRUE(WaitForWidth(kEditorWidth));
  display.Screenshot(window, "editor");
  TypeInto(kEntryPasswordBox, "changed");
  Click(kConfirmButton);
  ConfirmBox("警告");
  ASSERT_TRUE(WaitForWidth(kDataWidth));

  // Delete the second: select it with the keyboard and open the menu with Shift+F10.
  Click(kFirstLine);
  display.Key(window, "Down shift+F10");
  std::this_thread::sleep_for(300ms);
  display.Run("xdotool key --delay 80 Down Down Down Return");  // 删除
  ConfirmBox("警告！");
  std::this_thread::sleep_for(500ms);

  // Copy the first entry's password and read it from the X clipboard.
  Click(kFirstLine);
  ChooseFromMenu(kFirstLine, "Down Down Down Down Right");  // 复制 ▸
  display.Screenshot(window, "context-menu");
  display.Run("xdotool key --delay 80 Down Return");  // 账号, 密码
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(display.Run("xclip -o -selection clipboard"), "changed");

  display.Key(window, "Escape");
  ASSERT_EQ(run.WaitForExit(20s), 0);

  AppSettings settings;
  RecordTable records;
  const LoadResult load = LoadDataFile(DataFile(), settings, records);
  EXPECT_FALSE(load.disk.keep_copy_before_next_save);
  EXPECT_EQ(settings.login_password, "pw");
  EXPECT_EQ(records, (RecordTable{{"QQ", "alice", "changed", "first\r\nsecond"}}));
}

// The password box's own menu, as a person uses it: right-click, the last item (生成随机密码),
// then 确认 saves a password of the default kind.
TEST_F(EntriesTest, ThePasswordBoxMenuGeneratesAPassword) {
  ProgramRun run(program, display);
  ASSERT_NO_FATAL_FAILURE(LogIn());
  ChooseFromMenu(kListBelowLines, "Down Return");  // 新增
  ASSERT_TRUE(WaitForWidth(kEditorWidth)) << "the editor did not open";
  TypeInto(kPlatformBox, "GitHub");
  Click(kEntryPasswordBox, 3);
  display.Screenshot(window, "password-menu", 190, 15);
  display.Run("xdotool key --delay 80 Up Return");  // the last item
  Click(kConfirmButton);
  ConfirmBox("警告");
  ASSERT_TRUE(WaitForWidth(kDataWidth)) << "the data panel did not return";
  display.Key(window, "Escape");
  ASSERT_EQ(run.WaitForExit(20s), 0);

  AppSettings settings;
  RecordTable records;
  ASSERT_TRUE(LoadDataFile(DataFile(), settings, records).ok());
  ASSERT_EQ(records.size(), 1U);
  EXPECT_EQ(records[0].platform, "GitHub");
  EXPECT_TRUE(std::regex_match(records[0].password, std::regex("[A-Za-z0-9]{16}")))
      << records[0].password;
}

}  // namespace
}  // namespace varnelle::test
