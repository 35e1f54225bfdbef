// The password book: one window, its data file beside the program.
#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include "operations/editor_operations.h"
#include "operations/login_operations.h"
#include "operations/record_list_operations.h"
#include "shell/confirm_seam.h"
#include "shell/fatal_report.h"
#include "shell/main_window.h"
#include "shell/system_texts.h"
#include "store/book.h"
#include "texts/book_texts.h"
#include "texts/qt_translations.h"
#include "texts/text_codec.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // The program's icon, for the window, the taskbar and every box. Its images are built into the
  // shell's library, whose resources must be named to be linked in.
  Q_INIT_RESOURCE(icons);
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/icon/%1.png").arg(size), QSize(size, size));
  }
  QApplication::setWindowIcon(icon);
  // The size the window's fixed layout was drawn for.
  QFont font = QApplication::font();
  font.setPointSize(9);
  QApplication::setFont(font);

  varnelle::InstallQtChineseTexts();

  if (!varnelle::TextCodecAvailable()) {
    // Without GB18030 no text could be shown or saved correctly; stop before touching the file.
    QMessageBox::critical(nullptr, varnelle::ScreenText(varnelle::texts::kWindowCaption),
                          varnelle::ScreenText(varnelle::book_texts::kNoTextConversion));
    return 3;
  }

  varnelle::Book state;
  varnelle::MessageBoxPrompter prompter;
  int status = 0;
  {
    varnelle::MainWindow window(state, prompter,
                                varnelle::ToFsPath(QCoreApplication::applicationDirPath()));
    if (window.LoadWasFatal()) {
      varnelle::ReportFatalLoad(window.FatalLoadReason());
      return 2;
    }
    varnelle::LoginOperations login(window);
    varnelle::RecordListOperations list(window);
    varnelle::EditorOperations editor(window);
    window.show();
    status = QApplication::exec();
    if (status == 0) status = window.ExitStatus();
  }
  // The window is gone; the shared state is released as `state` goes out of scope.
  return status;
}
