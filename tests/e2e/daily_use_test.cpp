// The window in daily use on the real program: finding an entry by typing, a right-click on
// another line, and Esc while the editor holds typed text.
#include "program_fixture.h"

namespace varnelle::test {
namespace {

// Lies within the second line for any line height from 14 to 28 pixels.
constexpr Point kSecondLine{kFirstLine.x, 24 + 28};

const RecordTable kEntries{
    {"QQ", "alice", "qq-pw", ""}, {"mail", "bob", "mail-pw", ""}, {"bank", "carol", "bank-pw", ""}};

class DailyUseTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    AppSettings settings;
    settings.login_password = "pw";
    settings.count = static_cast<std::int32_t>(kEntries.size());
    book_ = RenderDataFile(settings, kEntries);
    WriteBytes(DataFile(), book_);
  }

  // Starts the program and logs in; the data panel shows.
  void LogIn() {
    ASSERT_FALSE(WaitForWindow().empty());
    TypeInto(kPasswordBox, "pw");
    Click(kLoginButton);
    ASSERT_TRUE(WaitForWidth(kDataWidth)) << "login failed";
  }

  // Copies the password of the line at `line` through its context menu; the clipboard's text.
  std::string CopyPasswordAt(Point line) {
    display.Run("printf '-' | xclip -selection clipboard -i >/dev/null");
    ChooseFromMenu(line, "Down Down Down Down Right");  // 复制 ▸
    display.Run("xdotool key --delay 80 Down Return");  // 账号, 密码
    return actions.WaitForClipboardOtherThan("-");
  }

  std::string book_;
};

TEST_F(DailyUseTest, TypingFindsAnEntryAndItsCommandsActOnTheLineShown) {
  ProgramRun run(program, display);
  LogIn();
  Click(kFirstLine);
  display.Type(window, "BAN");  // a printable key opens the find box with it
  std::this_thread::sleep_for(300ms);
  display.Screenshot(window, "find");
  display.Key(window, "Return");  // into the narrowed list, on its first line
  EXPECT_EQ(CopyPasswordAt(kFirstLine), "bank-pw");

  display.Key(window, "ctrl+f");
  display.Type(window, "bob");
  display.Key(window, "Escape");  // closes the find box, not the window
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(run.WaitForExit(1s).has_value()) << "Esc belongs to the open find box";
  display.Key(window, "Escape");
  EXPECT_EQ(run.WaitForExit(20s), 0);
  EXPECT_EQ(ReadBytes(DataFile()), book_);
}

TEST_F(DailyUseTest, ARightClickActsOnTheLineUnderThePointer) {
  ProgramRun run(program, display);
  LogIn();
  Click(kFirstLine);
  EXPECT_EQ(CopyPasswordAt(kSecondLine), "mail-pw") << "not the line selected before";
  display.Key(window, "Escape");
  EXPECT_EQ(run.WaitForExit(20s), 0);
}

TEST_F(DailyUseTest, EscInTheEditorAsksOnlyWhenSomethingWasTyped) {
  ProgramRun run(program, display);
  LogIn();
  Click(kFirstLine);
  ChooseFromMenu(kFirstLine, "Down Down Return");  // 修改
  ASSERT_TRUE(WaitForWidth(kEditorWidth));
  TypeInto(kEntryPasswordBox, "typed");

  display.Key(window, "Escape");
  std::string box = display.WaitForWindow("放弃更改", 10s);
  ASSERT_FALSE(box.empty()) << "closing with typed text asks first";
  display.Key(box, "Escape");  // Cancel
  EXPECT_FALSE(run.WaitForExit(1s).has_value());
  EXPECT_EQ(Geometry().width, kEditorWidth) << "the editor stays, with what was typed";

  display.Key(window, "Escape");
  box = display.WaitForWindow("放弃更改", 10s);
  ASSERT_FALSE(box.empty());
  display.Key(box, "Return");  // OK: the typed text is given up, the book saved as it was
  EXPECT_EQ(run.WaitForExit(20s), 0);
  EXPECT_EQ(ReadBytes(DataFile()), book_);

  ProgramRun again(program, display);
  LogIn();
  Click(kFirstLine);
  ChooseFromMenu(kFirstLine, "Down Down Return");  // 修改, nothing typed
  ASSERT_TRUE(WaitForWidth(kEditorWidth));
  display.Key(window, "Escape");
  EXPECT_EQ(again.WaitForExit(20s), 0) << "nothing typed, nothing asked";
}

}  // namespace
}  // namespace varnelle::test
