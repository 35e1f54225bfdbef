/*
 * Tests the login side of the window: the exact GBK bytes of the set-password confirmation and the
 * forgot-password hint, the first setting of a password, logging in, logout and the hint label.
 * Each test opens the window through OpenWithHandlers, which attaches a LoginOperations before
 * showing it. Every prompter answer is queued with AnswerNext before the click that asks its
 * question. Without a data file the window shows the set-password panel, so tests that log in
 * write a file with WriteDataFile first.
 */
#include "operations/login_operations.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "../shell/window_fixture.h"
#include "shell/system_texts.h"
#include "texts/text_codec.h"

namespace varnelle::test {
namespace {

class LoginOperationsTest : public WindowTest {
 protected:
  MainWindow& OpenWithHandlers() {
    MainWindow& w = Open();
    login = std::make_unique<LoginOperations>(w);
    w.show();
    return w;
  }

  // isVisibleTo asks whether the panel would show within the window, so the check does not depend
  // on the window being on screen.
  bool Showing(QGroupBox* panel) { return panel->isVisibleTo(window.get()); }

  std::unique_ptr<LoginOperations> login;
};

// "请核对您要设置的密码！\r\n请务必记住密码！\r\n如果忘记密码请联系作者解密！\r\nQQ:" in GBK.
const std::string kIntroBytes =
    "\xC7\xEB\xBA\xCB\xB6\xD4\xC4\xFA\xD2\xAA\xC9\xE8\xD6\xC3\xB5\xC4\xC3\xDC\xC2\xEB\xA3\xA1\r\n"
    "\xC7\xEB\xCE\xF1\xB1\xD8\xBC\xC7\xD7\xA1\xC3\xDC\xC2\xEB\xA3\xA1\r\n"
    "\xC8\xE7\xB9\xFB\xCD\xFC\xBC\xC7\xC3\xDC\xC2\xEB\xC7\xEB\xC1\xAA\xCF\xB5\xD7\xF7\xD5\xDF\xBD"
    "\xE2"
    "\xC3\xDC\xA3\xA1\r\nQQ:";
// "将设置密码为：" in GBK.
const std::string kTailBytes = "\xBD\xAB\xC9\xE8\xD6\xC3\xC3\xDC\xC2\xEB\xCE\xAA\xA3\xBA";
// Built from texts::kMakerContact. The first test requires it to be non-empty and made only of
// ASCII digits.
const std::string kContact = ToGbk(texts::kMakerContact);

TEST_F(LoginOperationsTest, SetPasswordAsksWithTheExactMessage) {
  // The password bytes are appended unchanged after the tail, whatever they hold. For "" the
  // message ends right after the tail bytes.
  for (const std::string password : {"", "Abc 1", "\xC3\xDC\xC2\xEB"}) {
    EXPECT_EQ(LoginOperations::SetPasswordMessage(password),
              kIntroBytes + kContact + "\r\n\r\n" + kTailBytes + password);
  }
  EXPECT_FALSE(kContact.empty());
  EXPECT_EQ(kContact.find_first_not_of("0123456789"), std::string::npos);
  // "如果忘记密码请联系作者解密！\r\n    QQ:" and the same number.
  EXPECT_EQ(
      LoginOperations::ForgotPasswordHint(),
      "\xC8\xE7\xB9\xFB\xCD\xFC\xBC\xC7\xC3\xDC\xC2\xEB\xC7\xEB\xC1\xAA\xCF\xB5\xD7\xF7\xD5\xDF"
      "\xBD\xE2\xC3\xDC\xA3\xA1\r\n    QQ:" +
          kContact);
}

TEST_F(LoginOperationsTest, CancellingTheNewPasswordChangesNothing) {
  MainWindow& w = OpenWithHandlers();
  TypeInto(w.编辑框_设置登录密码, QStringLiteral("新密码"));
  // A No is queued, so the confirmation that the click raises is refused.
  prompter.AnswerNext(false);
  QTest::mouseClick(w.按钮_确认登录密码, Qt::LeftButton);

  ASSERT_EQ(prompter.questions.size(), 1U);
  EXPECT_EQ(prompter.questions[0].caption, "\xBE\xAF\xB8\xE6\xA3\xA1");  // 警告！
  EXPECT_EQ(prompter.questions[0].message,
            LoginOperations::SetPasswordMessage(ToGbk(QStringLiteral("新密码"))));
  // Refusing changes nothing: the panel and the typed text stay, the settings keep no password,
  // and no file is written.
  EXPECT_TRUE(Showing(w.分组框_设置登录密码));
  EXPECT_EQ(w.编辑框_设置登录密码->text(), QStringLiteral("新密码"));
  EXPECT_TRUE(state.settings.login_password.empty());
  EXPECT_FALSE(std::filesystem::exists(DataFile()));
}

TEST_F(LoginOperationsTest, ConfirmedPasswordOpensLoginAndIsSavedOnlyAtClose) {
  MainWindow& w = OpenWithHandlers();
  TypeInto(w.编辑框_设置登录密码, QStringLiteral("Pw 密码"));
  prompter.AnswerNext(true);
  QTest::mouseClick(w.按钮_确认登录密码, Qt::LeftButton);

  EXPECT_TRUE(Showing(w.分组框_登录));
  // The new size shows that the window switched to the login panel and resized for it.
  EXPECT_EQ(w.frameGeometry().size(), QSize(247, 123));
  EXPECT_EQ(state.settings.login_password, ToGbk(QStringLiteral("Pw 密码")));
  // The confirmed password is held only in state until the window closes; closing is what writes
  // the file.
  EXPECT_FALSE(std::filesystem::exists(DataFile()));

  w.close();
  AppSettings loaded;
  RecordTable records;
  // An independent load of the file shows what close wrote.
  LoadDataFile(DataFile(), loaded, records);
  EXPECT_EQ(loaded.login_password, ToGbk(QStringLiteral("Pw 密码")));
}

TEST_F(LoginOperationsTest, LoginComparesByteForByte) {
  WriteDataFile({{"p", "a", "b", ""}}, "Secret");
  MainWindow& w = OpenWithHandlers();
  // Only the exact bytes admit; a case change, a leading or trailing space, or an empty box are
  // each refused.
  const struct {
    const char* typed;
    bool admitted;
  } cases[] = {
      {"secret", false}, {"Secret ", false}, {" Secret", false}, {"", false}, {"Secret", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each case starts again from the login panel, because an admitted case leaves the window on
    // the data panel.
    w.ShowPanel(ToGbk(texts::kPanelLogin));
    TypeInto(w.编辑框_登录_密码, QString::fromUtf8(c.typed));
    // Clearing the notices first leaves only this case's notice to check.
    notices->clear();
    QTest::mouseClick(w.按钮_登录, Qt::LeftButton);
    if (c.admitted) {
      EXPECT_TRUE(Showing(w.分组框_数据));
      EXPECT_EQ(w.frameGeometry().size(), QSize(455, 331));
      EXPECT_EQ(LineCount(w.列表框_数据), 1);
      // After success the box keeps what was typed, while a refusal empties it (see the else
      // branch).
      EXPECT_EQ(w.编辑框_登录_密码->text(), QStringLiteral("Secret"));  // kept
      EXPECT_TRUE(Notices().isEmpty());
    } else {
      EXPECT_TRUE(Showing(w.分组框_登录));
      EXPECT_TRUE(w.编辑框_登录_密码->text().isEmpty());
      EXPECT_EQ(Notices(), QStringList{QStringLiteral("密码错误!")});
    }
  }
}

// A password set with a "€" by an older version is kept with the single byte 80; the same key
// now types GB18030's A2 E3, and must still open the book.
TEST_F(LoginOperationsTest, AEuroSignStoredByAnOlderVersionMatchesTheOneTypedNow) {
  WriteDataFile({{"p", "a", "b", ""}}, "\x80pw\x80");
  MainWindow& w = OpenWithHandlers();
  // "pw" and "€pw" are refused, each adding a notice; "€pw€" admits. The loop ends there, which
  // leaves the data panel showing and two notices.
  for (const char16_t* typed : {u"pw", u"€pw", u"€pw€"}) {
    w.ShowPanel(ToGbk(texts::kPanelLogin));
    TypeInto(w.编辑框_登录_密码, QString::fromUtf16(typed));
    QTest::mouseClick(w.按钮_登录, Qt::LeftButton);
  }
  EXPECT_TRUE(Showing(w.分组框_数据));
  EXPECT_EQ(Notices(), (QStringList{QStringLiteral("密码错误!"), QStringLiteral("密码错误!")}));
  // The login does not rewrite the stored password to the bytes just typed.
  EXPECT_EQ(state.settings.login_password, "\x80pw\x80");  // kept as it was stored
}

TEST_F(LoginOperationsTest, EmptyPasswordAdmitsOnlyTheEmptyBox) {
  WriteDataFile({}, "");
  MainWindow& w = OpenWithHandlers();
  // A single space is not the empty password and is refused.
  TypeInto(w.编辑框_登录_密码, QStringLiteral(" "));
  QTest::mouseClick(w.按钮_登录, Qt::LeftButton);
  EXPECT_TRUE(Showing(w.分组框_登录));
  QTest::mouseClick(w.按钮_登录, Qt::LeftButton);  // the box was emptied by the refusal
  EXPECT_TRUE(Showing(w.分组框_数据));
}

TEST_F(LoginOperationsTest, EnterInThePasswordBoxDoesNotLogIn) {
  WriteDataFile({}, "pw");
  MainWindow& w = OpenWithHandlers();
  TypeInto(w.编辑框_登录_密码, QStringLiteral("pw"));
  // Neither Return nor the keypad Enter triggers the login button.
  QTest::keyClick(w.编辑框_登录_密码, Qt::Key_Return);
  QTest::keyClick(w.编辑框_登录_密码, Qt::Key_Enter);
  EXPECT_TRUE(Showing(w.分组框_登录));
}

TEST_F(LoginOperationsTest, LogoutEmptiesTheBoxAndReturnsToLogin) {
  WriteDataFile({}, "pw");
  MainWindow& w = OpenWithHandlers();
  TypeInto(w.编辑框_登录_密码, QStringLiteral("pw"));
  QTest::mouseClick(w.按钮_登录, Qt::LeftButton);
  ASSERT_TRUE(Showing(w.分组框_数据));
  // The corner is kept to show that logout resizes the window without moving it.
  const QPoint corner = w.pos();

  QTest::mouseClick(w.按钮_注销, Qt::LeftButton);
  EXPECT_TRUE(Showing(w.分组框_登录));
  EXPECT_TRUE(w.编辑框_登录_密码->text().isEmpty());
  EXPECT_EQ(w.frameGeometry().size(), QSize(247, 123));
  EXPECT_EQ(w.pos(), corner);
  EXPECT_FALSE(Notices().contains(QStringLiteral("保存数据完成！")));  // nothing saved
}

TEST_F(LoginOperationsTest, HintNeedsADoubleClickOfTheLeftButton) {
  WriteDataFile({}, "pw");
  MainWindow& w = OpenWithHandlers();
  // A single left click, or a right or middle double click, shows nothing. Only a left double
  // click shows the hint, decoded from GBK.
  QTest::mouseClick(w.标签_提醒, Qt::LeftButton);
  QTest::mouseDClick(w.标签_提醒, Qt::RightButton);
  QTest::mouseDClick(w.标签_提醒, Qt::MiddleButton);
  EXPECT_TRUE(Notices().isEmpty());
  QTest::mouseDClick(w.标签_提醒, Qt::LeftButton);
  EXPECT_EQ(Notices(), QStringList{FromGbk(LoginOperations::ForgotPasswordHint())});
}

}  // namespace
}  // namespace varnelle::test
