#pragma once

#include <QClipboard>
#include <QObject>
#include <QString>
#include <QTimer>

class QMimeData;

namespace varnelle {

// The clipboard for texts that hold secrets: each copy is marked so that clipboard managers and
// the system's clipboard history leave it alone, and a copy that holds a password is taken off
// the clipboard a while later, unless something else has been copied meanwhile.
class SecretClipboard : public QObject {
  Q_OBJECT

 public:
  static constexpr int kClearAfterMs = 30000;

  explicit SecretClipboard(QObject* parent);

  // Puts `text` on the clipboard, marked secret, and reads it back; true only when the clipboard
  // now holds exactly that text. With `clear_later`, the text is cleared kClearAfterMs later if
  // the clipboard still holds exactly it.
  bool Put(const QString& text, bool clear_later, QClipboard::Mode mode = QClipboard::Clipboard);

  // What the timer does: clears the clipboard if it still holds the copied text.
  void ClearIfStillOurs();
  bool ClearPending() const { return timer_.isActive(); }

 private:
  QTimer timer_;
  QString copied_;
  QClipboard::Mode mode_ = QClipboard::Clipboard;
};

// Adds the marks of this system that keep a copy out of clipboard managers and histories.
void AddSecretMarks(QMimeData& data);

}  // namespace varnelle
