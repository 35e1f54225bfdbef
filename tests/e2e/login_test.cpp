// Password setup, login and logout on the real program, with mouse and keyboard.
#include "program_fixture.h"

namespace varnelle::test {
namespace {

using LoginFlowTest = ProgramFixture;

// The first run starts on the set-password panel; confirming the warning moves it to the login
// panel.
TEST_F(LoginFlowTest, SetPasswordThenRefuseWrongAdmitRightAndLogOut) {
  {
    ProgramRun first(program, display);
    ASSERT_FALSE(WaitForWindow().empty());
    display.Screenshot(window, "set-password");
    TypeInto(kNewPasswordBox, "Open Sesame");
    Click(kConfirmNewPassword);
    ConfirmBox("警告！");
    EXPECT_TRUE(WaitForWidth(kLoginWidth)) << "the login panel follows the confirmation";
    display.Key(window, "Escape");
    ASSERT_EQ(first.WaitForExit(20s), 0);
  }
  // Read back only after the first run has exited, so the file holds what it wrote at close.
  AppSettings settings;
  RecordTable records;
  LoadDataFile(DataFile(), settings, records);
  EXPECT_EQ(settings.login_password, "Open Sesame");

  ProgramRun second(program, display);
  ASSERT_FALSE(WaitForWindow().empty());
  const auto login = Geometry();
  EXPECT_EQ(login.width, 247);
  EXPECT_EQ(login.height, 123);
  display.Screenshot(window, "login");

  // Differs from the set password only in case, so its refusal shows the comparison keeps case.
  TypeInto(kPasswordBox, "open sesame");
  Click(kLoginButton);
  EXPECT_FALSE(WaitForWidth(kDataWidth, 1s)) << "a wrong password is refused";

  TypeInto(kPasswordBox, "Open Sesame");
  // Enter alone must not log in; only the button does.
  display.Key(window, "Return");
  EXPECT_FALSE(WaitForWidth(kDataWidth, 1s)) << "Enter does not log in";
  Click(kLoginButton);
  ASSERT_TRUE(WaitForWidth(kDataWidth));
  const auto data = Geometry();
  EXPECT_EQ(data.height, 331);
  // The data panel is larger, but the window keeps its top-left corner, and logging out restores
  // the login panel's size at the same place.
  EXPECT_EQ(data.x, login.x) << "the top-left corner stays";
  EXPECT_EQ(data.y, login.y);

  Click(kLogoutButton);
  ASSERT_TRUE(WaitForWidth(kLoginWidth));
  const auto after = Geometry();
  EXPECT_EQ(after.height, 123);
  EXPECT_EQ(after.x, login.x);
  EXPECT_EQ(after.y, login.y);
  display.Key(window, "Escape");
  EXPECT_EQ(second.WaitForExit(20s), 0);
}

TEST_F(LoginFlowTest, ClosedWithoutPasswordTheNextRunAsksForOneAgain) {
  {
    ProgramRun first(program, display);
    ASSERT_FALSE(WaitForWindow().empty());
    // Text typed but never confirmed must not become the password, and no data file is written for
    // it.
    TypeInto(kNewPasswordBox, "typed but never confirmed");
    display.Key(window, "Escape");
    ASSERT_EQ(first.WaitForExit(20s), 0);
  }
  EXPECT_FALSE(std::filesystem::exists(DataFile()));

  ProgramRun second(program, display);
  ASSERT_FALSE(WaitForWindow().empty());
  EXPECT_EQ(Geometry().width, 223) << "the set-password panel, not a login to an empty password";
  display.Key(window, "Escape");
  EXPECT_EQ(second.WaitForExit(20s), 0);
}

}  // namespace
}  // namespace varnelle::test
