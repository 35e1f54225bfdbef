/*
 * Puts secret text on the system clipboard with the secret marks, reads it back to confirm it
 * took, and for copies that ask for it arms a single-shot timer. Put records the text and mode
 * that ClearIfStillOurs later compares against, and each Put stops any clear still pending.
 */
#include "shell/secret_clipboard.h"

#include <QGuiApplication>
#include <QMimeData>

namespace varnelle {

SecretClipboard::SecretClipboard(QObject* parent) : QObject(parent) {
  timer_.setSingleShot(true);
  timer_.setInterval(kClearAfterMs);
  connect(&timer_, &QTimer::timeout, this, &SecretClipboard::ClearIfStillOurs);
}

bool SecretClipboard::Put(const QString& text, bool clear_later, QClipboard::Mode mode) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  auto* data = new QMimeData;  // the clipboard takes it
  data->setText(text);
  AddSecretMarks(*data);
  clipboard->setMimeData(data, mode);
  // Another program may hold the clipboard open, or the platform may refuse the text.
  const bool held = clipboard->text(mode) == text && clipboard->mimeData(mode) != nullptr;
  // A copy without clear_later still cancels the earlier copy's pending clear.
  timer_.stop();
  if (held && clear_later) {
    copied_ = text;
    mode_ = mode;
    timer_.start();
  }
  return held;
}

void SecretClipboard::ClearIfStillOurs() {
  timer_.stop();
  QClipboard* clipboard = QGuiApplication::clipboard();
  // An empty copied_ means no clear is armed, so nothing is cleared.
  if (!copied_.isEmpty() && clipboard->text(mode_) == copied_) clipboard->clear(mode_);
  copied_.clear();
}

}  // namespace varnelle
