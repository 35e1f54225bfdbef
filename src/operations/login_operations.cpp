#include "operations/login_operations.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "common/gbk_text.h"
#include "shell/main_window.h"
#include "shell/system_texts.h"
#include "texts/book_texts.h"
#include "texts/text_codec.h"

namespace varnelle {

LoginOperations::LoginOperations(MainWindow& window) : QObject(&window), window_(window) {
  connect(window.按钮_确认登录密码, &QPushButton::clicked, this,
          &LoginOperations::ConfirmNewPassword);
  connect(window.按钮_登录, &QPushButton::clicked, this, &LoginOperations::LogIn);
  connect(window.按钮_注销, &QPushButton::clicked, this, &LoginOperations::LogOut);
  window.标签_提醒->installEventFilter(this);
}

Text LoginOperations::SetPasswordMessage(const Text& password) {
  return ToGbk(texts::kSetPasswordIntro) + ToGbk(texts::kMakerContact) +
         ToGbk(texts::kSetPasswordTail) + password;
}

Text LoginOperations::ForgotPasswordHint() {
  return ToGbk(texts::kForgotPasswordHint) + ToGbk(texts::kMakerContact);
}

void LoginOperations::ConfirmNewPassword() {
  const QString shown = window_.编辑框_设置登录密码->text();
  const Text typed = ToGbk(shown);
  const Text warning = KeepsEveryCharacter(shown) ? Text() : ToGbk(texts::kCharactersNotKept);
  if (!window_.Prompts().Confirm(warning + SetPasswordMessage(typed),
                                 ToGbk(texts::kSetPasswordCaption))) {
    return;  // the panel stays, with what was typed
  }
  // No file exists on a first run, so this leaves everything empty; the password reaches the
  // file at the next save.
  static_cast<void>(window_.LoadData());
  if (window_.LoadWasFatal()) {
    window_.StopForCorruptFile();
    return;
  }
  window_.State().settings.login_password = ToGbk(window_.编辑框_设置登录密码->text());
  window_.ShowPanel(ToGbk(texts::kPanelLogin));
}

void LoginOperations::LogIn() {
  // Case and spaces count, and the empty password matches the empty box.
  if (!SameLoginPassword(ToGbk(window_.编辑框_登录_密码->text()),
                         window_.State().settings.login_password)) {
    window_.编辑框_登录_密码->clear();
    window_.编辑框_登录_密码->setFocus();  // for the next try, not on 登录
    window_.ShowNotice(ToGbk(book_texts::kWrongPassword));
    return;
  }
  window_.ShowPanel(ToGbk(texts::kPanelData));
}

void LoginOperations::LogOut() {
  window_.编辑框_登录_密码->clear();
  window_.ShowPanel(ToGbk(texts::kPanelLogin));
  window_.编辑框_登录_密码->setFocus();
}

void LoginOperations::ShowHint() {
  window_.ShowNotice(ForgotPasswordHint());
}

bool LoginOperations::eventFilter(QObject* watched, QEvent* event) {
  // The hint answers a double-click of the left button only.
  if (watched == window_.标签_提醒 && event->type() == QEvent::MouseButtonDblClick &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    ShowHint();
    return true;
  }
  return false;
}

}  // namespace varnelle
