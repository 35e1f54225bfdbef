#pragma once

#include <QObject>

class QLineEdit;
class QMenu;

namespace varnelle {

class MainWindow;

// The right-click menu of the editor's password box: Qt's own (undo, cut, copy, paste …) and
// 生成随机密码, which fills the box with a generated password of the default kind. Like typed
// text, nothing is saved until 确认.
class PasswordBoxMenu : public QObject {
  Q_OBJECT

 public:
  explicit PasswordBoxMenu(MainWindow& window);

  // The menu as it opens, for the caller to show and delete.
  QMenu* MakeMenu();

 private:
  void FillWithGenerated();

  MainWindow& window_;
  QLineEdit& box_;
};

}  // namespace varnelle
