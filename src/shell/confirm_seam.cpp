/*
 * Implements the prompter with the program's own MessageDialog boxes, a file dialog and a thread
 * sleep. Each box method builds a dialog from the caption and message converted for the screen,
 * adds its buttons, names the default and escape buttons, and turns the button Ask returns into an
 * answer by comparing pointers.
 */
#include "shell/confirm_seam.h"

#include <QFileDialog>
#include <QPushButton>
#include <chrono>
#include <thread>

#include "shell/message_dialog.h"
#include "shell/system_texts.h"
#include "texts/text_codec.h"

namespace varnelle {

bool MessageBoxPrompter::Confirm(const Text& message, const Text& caption) {
  MessageDialog box(ForScreen(caption), ForScreen(message), QStringLiteral("确认框"));
  QPushButton* ok = box.AddButton(QDialogButtonBox::Ok);
  // Cancel is both a button and the escape button, so Esc picks Cancel.
  box.SetEscapeButton(box.AddButton(QDialogButtonBox::Cancel));
  box.SetDefaultButton(ok);
  return box.Ask() == ok;
}

void MessageBoxPrompter::Inform(const Text& message, const Text& caption) {
  MessageDialog box(ForScreen(caption), ForScreen(message), QStringLiteral("消息框"));
  QPushButton* ok = box.AddButton(QDialogButtonBox::Ok);
  // OK doubles as the escape button, so Esc dismisses the box as OK would.
  box.SetEscapeButton(ok);
  box.SetDefaultButton(ok);
  box.Ask();
}

FailedSaveChoice MessageBoxPrompter::AskAfterFailedSave(const Text& message, const Text& caption) {
  MessageDialog box(ForScreen(caption), ForScreen(message), QStringLiteral("保存失败框"));
  QPushButton* retry = box.AddButton(ScreenText(texts::kRetryButton));
  QPushButton* save_as = box.AddButton(ScreenText(texts::kSaveAsButton));
  QPushButton* discard = box.AddButton(ScreenText(texts::kDiscardButton));
  box.SetDefaultButton(retry);
  // No escape button: Esc and the close button choose nothing, and the window stays open.
  const QPushButton* chosen = box.Ask();
  if (chosen == retry) return FailedSaveChoice::kRetry;
  if (chosen == save_as) return FailedSaveChoice::kSaveAs;
  if (chosen == discard) return FailedSaveChoice::kDiscard;
  // Any other answer, including no button at all, keeps the window open.
  return FailedSaveChoice::kStay;
}

std::optional<std::filesystem::path> MessageBoxPrompter::AskSaveAsPath(
    const std::filesystem::path& suggested) {
  const QString chosen =
      QFileDialog::getSaveFileName(nullptr, ScreenText(texts::kSaveAsCaption),
                                   FromFsPath(suggested), ScreenText(texts::kSaveAsFilter));
  // An empty name means the dialog was cancelled; only a real choice is converted to a path.
  if (chosen.isEmpty()) return std::nullopt;
  return ToFsPath(chosen);
}

void MessageBoxPrompter::Pause(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace varnelle
