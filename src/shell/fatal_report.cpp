/*
 * Shows one blocking message box for a load problem, choosing its caption, message and icon by the
 * problem; for a book open elsewhere it first brings the running copy's window forward.
 */
#include "shell/fatal_report.h"

#include <QAbstractButton>
#include <QIcon>
#include <QMessageBox>
#include <string_view>

#include "shell/running_copy_window.h"
#include "shell/system_texts.h"
#include "texts/book_messages.h"
#include "texts/text_codec.h"

namespace varnelle {

void ReportFatalLoad(OpenProblem why) {
  std::u16string_view caption = texts::kFatalCaption;
  Text message = LoadProblemMessage(why);
  QMessageBox::Icon icon = QMessageBox::Critical;
  switch (why) {
    // Unreadable files keep the general message and only take their own caption.
    case OpenProblem::kUnreadable:
    case OpenProblem::kNotAFile:
      caption = texts::kFatalUnreadableCaption;
      break;
    case OpenProblem::kOpenElsewhere:
      caption = texts::kOpenElsewhereCaption;
      message = ToGbk(texts::kOpenElsewhere);
      icon = QMessageBox::Information;
      // Called before exec, so the other copy's window comes forward before this box blocks.
      BringRunningCopyForward(ScreenText(texts::kWindowCaption));
      break;
    case OpenProblem::kNegativeCount:
    case OpenProblem::kNone:  // not fatal, never reported
    case OpenProblem::kAbsent:
    case OpenProblem::kNotLocked:
      break;
  }
  QMessageBox box(icon, ScreenText(caption), ForScreen(message), QMessageBox::Ok);
  // The object name follows the caption, so each kind of box carries its own name.
  box.setObjectName(ScreenText(caption));
  // Plain buttons, as on the system's own message boxes.
  for (QAbstractButton* button : box.buttons()) button->setIcon(QIcon());
  box.exec();
}

}  // namespace varnelle
