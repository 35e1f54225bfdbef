/*
 * Gives the editor's password box a context menu made of Qt's standard one plus an item that fills
 * the box with a generated password. Each right-click builds a new menu through MakeMenu, shows it
 * at the pointer and deletes it afterwards.
 */
#include "operations/password_box_menu.h"

#include <QLineEdit>
#include <QMenu>

#include "common/password_generator.h"
#include "shell/main_window.h"
#include "shell/system_texts.h"
#include "store/secure_random.h"
#include "texts/text_codec.h"

namespace varnelle {

PasswordBoxMenu::PasswordBoxMenu(MainWindow& window)
    : QObject(&window), window_(window), box_(*window.编辑框_密码) {
  box_.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&box_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu* menu = MakeMenu();
    // exec blocks until the menu closes, so a chosen item has run before the delete.
    menu->exec(box_.mapToGlobal(at));
    delete menu;
  });
}

QMenu* PasswordBoxMenu::MakeMenu() {
  QMenu* menu = box_.createStandardContextMenu();
  menu->addSeparator();
  QAction* generate = menu->addAction(ScreenText(texts::kGeneratePassword));
  generate->setObjectName(QStringLiteral("菜单_生成随机密码"));
  // A read-only box offers the item greyed.
  generate->setEnabled(!box_.isReadOnly());
  connect(generate, &QAction::triggered, this, &PasswordBoxMenu::FillWithGenerated);
  return menu;
}

void PasswordBoxMenu::FillWithGenerated() {
  const std::optional<std::string> password = GeneratePassword(PasswordRules{}, FillSecureRandom);
  if (!password) {
    window_.ShowNotice(ToGbk(texts::kNoRandomSource));
    return;
  }
  // As one edit, so that Ctrl+Z brings back what the box held.
  box_.selectAll();
  // insert replaces the whole selection as one undoable step.
  box_.insert(QString::fromStdString(*password));
  box_.setFocus();
}

}  // namespace varnelle
