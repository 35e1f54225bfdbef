#include "shell/fatal_report.h"

#include <QAbstractButton>
#include <QIcon>
#include <QMessageBox>
#include <string_view>

#include "shell/system_texts.h"
#include "shell/text_codec.h"

namespace varnelle {

void ReportFatalLoad(FatalLoad why) {
  std::u16string_view caption = texts::kFatalCaption;
  std::u16string_view message = texts::kFatalNegativeCount;
  QMessageBox::Icon icon = QMessageBox::Critical;
  switch (why) {
    case FatalLoad::kUnreadable:
      caption = texts::kFatalUnreadableCaption;
      message = texts::kFatalUnreadable;
      break;
    case FatalLoad::kNotAFile:
      caption = texts::kFatalUnreadableCaption;
      message = texts::kFatalNotAFile;
      break;
    case FatalLoad::kOpenElsewhere:
      caption = texts::kOpenElsewhereCaption;
      message = texts::kOpenElsewhere;
      icon = QMessageBox::Information;
      break;
    case FatalLoad::kNone:
    case FatalLoad::kNegativeCount:
      break;
  }
  QMessageBox box(icon, ScreenText(caption), ForScreen(ToGbk(message)), QMessageBox::Ok);
  box.setObjectName(ScreenText(caption));
  // Plain buttons, as on the system's own message boxes.
  for (QAbstractButton* button : box.buttons()) button->setIcon(QIcon());
  box.exec();
}

}  // namespace varnelle
