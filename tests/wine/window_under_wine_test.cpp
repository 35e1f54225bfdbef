// The Windows window program, unzipped into a folder whose path holds Chinese and a space, run
// under Wine with code page 936 and used through mouse and keyboard as a person would: what a
// Windows user sees and keeps must be what the Linux build gives.
#include <sys/stat.h>

#include "window_actions.h"
#include "wine_fixture.h"

namespace varnelle::test {
namespace {

const Utf8Book kEmptyBook{"pw1", {}};
const AccountRecord kChineseEntry{"微信", "张三 zhang", "密码€pw", "第一行\r\nline 2"};

class WindowUnderWineTest : public WineWindowTest {
 protected:
  // Waits for the program's window; empty when it did not appear.
  std::string WaitForWindow() {
    window = display().WaitForWindow(kTitle, 60s);
    EXPECT_FALSE(window.empty()) << "the window did not appear";
    return window;
  }
  void LogIn(const std::string& password) {
    actions.TypeInto(kPasswordBox, password);
    actions.Click(kLoginButton);
  }

  std::string window;
  WindowActions actions{display(), window};
};

TEST_F(WindowUnderWineTest, FirstRunSetsThePasswordAndWritesTheBookBesideTheProgram) {
  auto run = StartWindow();
  ASSERT_FALSE(WaitForWindow().empty());
  actions.TypeInto(kNewPasswordBox, "pw1");
  actions.Click(kConfirmNewPassword);
  actions.ConfirmBox("警告！");
  EXPECT_TRUE(actions.WaitForWidth(kLoginWidth)) << "the login panel follows the confirmation";
  display().Key(window, "Escape");
  ASSERT_EQ(run->WaitForExit(30s), 0);
  EXPECT_EQ(ReadBytes(DataFile()), LinuxBytes(kEmptyBook));
}

TEST_F(WindowUnderWineTest, LoginAddAndCopyAChineseEntryKeepTheLinuxBytes) {
  WriteBytes(DataFile(), LinuxBytes(kEmptyBook));
  auto run = StartWindow();
  ASSERT_FALSE(WaitForWindow().empty());

  LogIn("wrong");
  EXPECT_FALSE(display().WaitForWindow("提示", 10s).empty()) << "no notice for a wrong password";
  EXPECT_FALSE(actions.WaitForWidth(kDataWidth, 1s)) << "a wrong password is refused";
  LogIn("pw1");
  ASSERT_TRUE(actions.WaitForWidth(kDataWidth)) << "the right password shows the list";

  actions.ChooseFromMenu(kListBelowLines, "Down Return");  // 新增
  ASSERT_TRUE(actions.WaitForWidth(kEditorWidth)) << "the editor did not open";
  ASSERT_TRUE(actions.PasteInto(kPlatformBox, kChineseEntry.platform));
  ASSERT_TRUE(actions.PasteInto(kAccountBox, kChineseEntry.account));
  ASSERT_TRUE(actions.PasteInto(kEntryPasswordBox, kChineseEntry.password));
  ASSERT_TRUE(actions.PasteInto(kNoteBox, "第一行"));
  display().Key(window, "Return");
  display().Type(window, "line 2");
  actions.Click(kConfirmButton);
  actions.ConfirmBox("警告");
  ASSERT_TRUE(actions.WaitForWidth(kDataWidth)) << "the data panel did not return";
  actions.Click(kFirstLine);
  display().Screenshot(window, "windows-data");

  actions.ChooseFromMenu(kFirstLine, "Down Down Down Down Right");  // 复制 ▸
  display().Run("xdotool key --delay 80 Down Return");              // 账号, 密码
  EXPECT_TRUE(actions.WaitForClipboard(kChineseEntry.password))
      << "Wine hands the copied password to the X clipboard, not "
      << display().Run("xclip -o -selection clipboard");
  // Wine offers each Windows clipboard format under its registered name: these are the names
  // Windows' clipboard history and cloud clipboard look for.
  const std::string formats = display().Run("xclip -o -selection clipboard -t TARGETS");
  for (const char* mark : {"ExcludeClipboardContentFromMonitorProcessing",
                           "CanIncludeInClipboardHistory", "CanUploadToCloudClipboard"}) {
    EXPECT_NE(formats.find(std::string("\n") + mark + "\n"), std::string::npos)
        << mark << " is not among the clipboard's formats:\n"
        << formats;
  }

  display().Key(window, "Escape");
  ASSERT_EQ(run->WaitForExit(30s), 0) << "the program ends with its window";
  EXPECT_EQ(ReadBytes(DataFile()), LinuxBytes({"pw1", {kChineseEntry}}));

  const CliRun listed = Cli({"--password-stdin", "ls"}, "pw1\n");
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_NE(listed.out.find("微信"), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("张三 zhang"), std::string::npos) << listed.out;
}

TEST_F(WindowUnderWineTest, ASecondCopyBringsTheWindowForwardSaysTheBookIsOpenAndStops) {
  const std::string book = LinuxBytes({"pw1", {kChineseEntry}});
  WriteBytes(DataFile(), book);
  auto first = StartWindow();
  ASSERT_FALSE(WaitForWindow().empty());

  ASSERT_TRUE(actions.Minimise()) << "the window did not minimise";

  auto second = StartWindow();
  const std::string box = display().WaitForWindow("密码本已打开", 60s);
  ASSERT_FALSE(box.empty()) << "the second copy did not say the book is open";
  EXPECT_TRUE(actions.ProgramWindowShown()) << "the open window was not brought forward";
  display().Key(box, "Return");
  EXPECT_EQ(second->WaitForExit(30s), 2);
  EXPECT_TRUE(actions.ProgramWindowShown()) << "the first copy goes on";

  display().Key(window, "Escape");
  EXPECT_EQ(first->WaitForExit(30s), 0);
  EXPECT_EQ(ReadBytes(DataFile()), book);
}

// A read-only book in a read-only folder (a stick with its lock switched on): the save at close
// fails with its box, and the window stays until the user gives up the changes.
TEST_F(WindowUnderWineTest, AFailedSaveAtCloseShowsItsBoxAndKeepsTheWindow) {
  const std::string book = LinuxBytes({"pw1", {kChineseEntry}});
  WriteBytes(DataFile(), book);
  ::chmod(DataFile().c_str(), 0444);
  ::chmod(folder.c_str(), 0555);
  auto run = StartWindow();
  ASSERT_FALSE(WaitForWindow().empty());

  display().Key(window, "Escape");
  std::string box = display().WaitForWindow("保存失败", 30s);
  ASSERT_FALSE(box.empty()) << "no box says the save failed";
  display().Key(box, "Escape");
  std::this_thread::sleep_for(1s);
  EXPECT_TRUE(actions.ProgramWindowShown()) << "Esc on the box keeps the window";
  EXPECT_FALSE(run->WaitForExit(1s).has_value());

  display().Key(window, "Escape");
  box = display().WaitForWindow("保存失败", 30s);
  ASSERT_FALSE(box.empty());
  display().Key(box, "Tab Tab space");  // 放弃更改并退出
  const std::string confirm = display().WaitForWindow("放弃更改", 30s);
  ASSERT_FALSE(confirm.empty()) << "discarding is asked once more";
  display().Key(confirm, "Return");
  EXPECT_EQ(run->WaitForExit(30s), 1);
  ::chmod(folder.c_str(), 0755);
  EXPECT_EQ(ReadBytes(DataFile()), book);
}

}  // namespace
}  // namespace varnelle::test
