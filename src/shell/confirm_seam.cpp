#include "shell/confirm_seam.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <chrono>
#include <thread>

#include "shell/system_texts.h"
#include "shell/text_codec.h"

namespace varnelle {

namespace {

// Plain buttons, as on the system's own message boxes.
void DropButtonIcons(QMessageBox& box) {
  for (QAbstractButton* button : box.buttons()) button->setIcon(QIcon());
}

}  // namespace

bool MessageBoxPrompter::Confirm(const Text& message, const Text& caption) {
  QMessageBox box(QMessageBox::NoIcon, ForScreen(caption), ForScreen(message),
                  QMessageBox::Ok | QMessageBox::Cancel);
  box.setObjectName(QStringLiteral("确认框"));
  box.setWindowModality(Qt::ApplicationModal);
  box.setEscapeButton(QMessageBox::Cancel);
  box.setDefaultButton(QMessageBox::Ok);
  DropButtonIcons(box);
  return box.exec() == QMessageBox::Ok;
}

void MessageBoxPrompter::Inform(const Text& message, const Text& caption) {
  QMessageBox box(QMessageBox::NoIcon, ForScreen(caption), ForScreen(message), QMessageBox::Ok);
  box.setObjectName(QStringLiteral("消息框"));
  box.setWindowModality(Qt::ApplicationModal);
  box.setTextInteractionFlags(Qt::TextSelectableByMouse);  // a path can be copied from it
  DropButtonIcons(box);
  box.exec();
}

FailedSaveChoice MessageBoxPrompter::AskAfterFailedSave(const Text& message, const Text& caption) {
  QMessageBox box(QMessageBox::NoIcon, ForScreen(caption), ForScreen(message));
  box.setObjectName(QStringLiteral("保存失败框"));
  box.setWindowModality(Qt::ApplicationModal);
  // One role for the three, so that they stand, and take the focus with Tab, in this order.
  QPushButton* retry = box.addButton(ScreenText(texts::kRetryButton), QMessageBox::ActionRole);
  QPushButton* save_as = box.addButton(ScreenText(texts::kSaveAsButton), QMessageBox::ActionRole);
  QPushButton* discard = box.addButton(ScreenText(texts::kDiscardButton), QMessageBox::ActionRole);
  // Esc and the close button answer with a button that is never shown: stay open.
  QPushButton* stay = box.addButton(QMessageBox::Cancel);
  stay->hide();
  box.setEscapeButton(stay);
  box.setDefaultButton(retry);
  DropButtonIcons(box);
  box.exec();
  const QAbstractButton* chosen = box.clickedButton();
  if (chosen == retry) return FailedSaveChoice::kRetry;
  if (chosen == save_as) return FailedSaveChoice::kSaveAs;
  if (chosen == discard) return FailedSaveChoice::kDiscard;
  return FailedSaveChoice::kStay;
}

std::optional<std::filesystem::path> MessageBoxPrompter::AskSaveAsPath(
    const std::filesystem::path& suggested) {
  const QString chosen =
      QFileDialog::getSaveFileName(nullptr, ScreenText(texts::kSaveAsCaption),
                                   FromFsPath(suggested), ScreenText(texts::kSaveAsFilter));
  if (chosen.isEmpty()) return std::nullopt;
  return ToFsPath(chosen);
}

void MessageBoxPrompter::Pause(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace varnelle
