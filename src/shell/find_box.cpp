/*
 * A find line over the list's bottom edge: text changes go out as textChanged, emptying the line
 * closes the box, and its key filter sends Esc to Close and Enter or Down to intoList. Close
 * clears the line with its signals blocked, so clearing neither emits textChanged nor closes
 * again.
 */
#include "shell/find_box.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

#include "shell/system_texts.h"
#include "texts/text_codec.h"

namespace varnelle {

FindBox::FindBox(QWidget* list)
    : QWidget(list), edit_(new QLineEdit(this)), count_(new QLabel(this)) {
  setObjectName(QStringLiteral("查找框"));
  setAutoFillBackground(true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 1, 2, 1);
  layout->setSpacing(4);
  layout->addWidget(edit_, 1);
  layout->addWidget(count_);
  edit_->installEventFilter(this);
  connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
    // Changes made while the box is hidden emit nothing.
    if (!isVisible()) return;
    if (text.isEmpty()) {
      Close();
    } else {
      emit textChanged(text);
    }
  });
  hide();
}

void FindBox::Open(const QString& text) {
  const QWidget* list = parentWidget();
  const int height = edit_->sizeHint().height() + 2;
  // One pixel inside the list's left, right and bottom edges, two pixels taller than the line
  // edit's preferred height.
  setGeometry(1, list->height() - height - 1, list->width() - 2, height);
  show();
  raise();
  edit_->setFocus();
  // Appends rather than replaces, so opening the box again adds to what is already typed.
  edit_->setText(edit_->text() + text);
}

void FindBox::Close() {
  if (!isVisible()) return;
  hide();
  const QSignalBlocker quiet(edit_);
  edit_->clear();
  emit closed();
}

QString FindBox::Text() const {
  return edit_->text();
}

void FindBox::ShowCount(int shown, int total) {
  count_->setText(ScreenText(texts::kFindCount).arg(shown).arg(total));
}

bool FindBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_) return false;
  // Esc belongs to the box while it is open, before the window's own shortcut takes it.
  if (event->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    // Accepting the override makes Esc arrive as a key press at the line edit instead of firing a
    // shortcut.
    event->accept();
    return true;
  }
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key == Qt::Key_Escape) {
    Close();
    return true;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
    emit intoList();
    return true;
  }
  // Other keys reach the line edit as usual.
  return false;
}

}  // namespace varnelle
