#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QString>

class QPushButton;

namespace varnelle {

// The program's message box: a caption, a text of any length and a row of buttons. The box never
// grows beyond the screen it opens on: a long text scrolls inside it, and the buttons stay in
// view. Enter presses the default button; Esc and the box's close button press the escape button,
// or close the box with no button chosen when there is none.
class MessageDialog : public QDialog {
  Q_OBJECT

 public:
  MessageDialog(const QString& caption, const QString& text, const QString& object_name);

  // A button with the system's own (translated) text, or with `text`.
  QPushButton* AddButton(QDialogButtonBox::StandardButton button);
  QPushButton* AddButton(const QString& text);
  void SetDefaultButton(QPushButton* button);
  void SetEscapeButton(QPushButton* button) { escape_ = button; }

  // Shows the box, modal for the whole program, until a button is chosen; the button, or nullptr
  // when the box was closed without one.
  QPushButton* Ask();

 protected:
  void reject() override;

 private:
  QDialogButtonBox* buttons_;
  QPushButton* escape_ = nullptr;
  QPushButton* chosen_ = nullptr;
};

}  // namespace varnelle
