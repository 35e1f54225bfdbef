#include "shell/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <optional>
#include <system_error>

#include "shell/system_texts.h"
#include "shell/window_mover.h"
#include "store/data_file.h"
#include "store/leftovers.h"
#include "texts/book_messages.h"
#include "texts/book_texts.h"
#include "texts/text_codec.h"

namespace varnelle {
namespace {

// What a failed save at close says before the user chooses: the reason, then the three choices.
Text CloseSaveFailedMessage(const SaveResult& result) {
  return ToGbk(texts::kCloseSaveFailedIntro) + SaveFailureReason(result) +
         ToGbk(texts::kCloseSaveFailedChoices);
}

}  // namespace

MainWindow::MainWindow(Book& state, Prompter& prompter, std::filesystem::path program_dir)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      state_(state),
      prompter_(prompter),
      program_dir_(std::move(program_dir)),
      notice_(std::make_unique<BalloonNotice>()) {
  setObjectName(QStringLiteral("窗口_启动窗口"));

  // Centred on the primary screen for the design size; later sizes keep the top-left corner.
  SetOuterSize(QSize(kDesignWidth, kDesignHeight));
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    move(area.x() + (area.width() - kDesignWidth) / 2,
         area.y() + (area.height() - kDesignHeight) / 2);
  }

  BuildControls();

  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  connect(按钮_退出, &QPushButton::clicked, this, &QWidget::close);

  auto* mover = new WindowMover(this);  // owned by the window
  mover->Watch(this);
  for (QGroupBox* box : findChildren<QGroupBox*>()) mover->Watch(box);
  for (QLabel* label : findChildren<QLabel*>()) mover->Watch(label);

  PrepareMainWindow();
}

MainWindow::~MainWindow() = default;

void MainWindow::PrepareMainWindow() {
  setWindowTitle(ScreenText(texts::kWindowCaption));
  const bool loaded = LoadData();
  if (LoadWasFatal()) return;
  ShowPanel(ToGbk(loaded ? texts::kPanelLogin : texts::kPanelSetPassword));
}

bool MainWindow::LoadData() {
  const OpenResult result = OpenBook(program_dir_ / DataFileName(), BookUse::kShow, state_);
  TellOfLeftovers(result.leftovers_kept);
  fatal_load_ = result.problem == OpenProblem::kAbsent ? OpenProblem::kNone : result.problem;
  return result.ok();
}

void MainWindow::StopForCorruptFile() {
  ReportFatalLoad(fatal_load_);
  exit_status_ = 2;
  hide();  // not close(): closing would save
  QCoreApplication::exit(exit_status_);
}

SaveResult MainWindow::SaveData() {
  return SaveAndReport(/*at_close=*/false);
}

void MainWindow::TellOfLeftovers(const std::vector<std::filesystem::path>& kept) {
  if (kept.empty()) return;
  // Told once the window is on the screen, so that the boxes stand in front of it.
  QTimer::singleShot(0, this, [this, messages = LeftoverMessages(kept)] {
    for (const Text& message : messages) {
      prompter_.Inform(message, ToGbk(texts::kLeftoverKeptCaption));
    }
  });
}

SaveResult MainWindow::SaveAndReport(bool at_close) {
  SaveResult result = SaveBook(state_);
  for (const Text& message : KeptCopyMessages(result)) {
    prompter_.Inform(message, ToGbk(texts::kCopyKeptCaption));
  }
  if (result.ok()) {
    ShowNotice(ToGbk(book_texts::kSaveDone));
    const Text history = HistoryNotKeptMessage(result, state_.path);
    if (!history.empty()) prompter_.Inform(history, ToGbk(texts::kHistoryNotKeptCaption));
  } else if (!at_close) {
    prompter_.Inform(SaveFailedMessage(result), ToGbk(texts::kSaveFailedCaption));
  }
  return result;
}

void MainWindow::ShowPanel(const Text& key) {
  // A search ends with the list it narrowed; the selected entry stays selected.
  find_box_->Close();
  for (QGroupBox* panel : {分组框_登录, 分组框_数据, 分组框_增修界面, 分组框_设置登录密码}) {
    panel->setVisible(false);
  }
  if (key == ToGbk(texts::kPanelLogin)) {
    FitWindowToPanel(分组框_登录);
  } else if (key == ToGbk(texts::kPanelData)) {
    FitWindowToPanel(分组框_数据);
    FillRecordList();
  } else if (key == ToGbk(texts::kPanelEditor)) {
    // Sized and placed by the editor's fill, which follows.
    分组框_增修界面->setVisible(true);
  } else if (key == ToGbk(texts::kPanelSetPassword)) {
    FitWindowToPanel(分组框_设置登录密码);
  }
}

void MainWindow::FitWindowToPanel(QGroupBox* panel) {
  panel->setVisible(true);
  SetOuterSize(QSize(panel->width() + kExtraWidth, panel->height() + kExtraHeight));
  panel->move(5, 0);
}

void MainWindow::FillRecordList() {
  record_lines_->Refill();
  编辑框_备注详情->setPlainText(QString());
  列表框_数据->setCurrentIndex(QModelIndex());
  列表框_数据->clearSelection();
}

void MainWindow::ShowNotice(const Text& text) {
  const QString shown = FromGbk(text);
  emit noticeRequested(shown);
  notice_->Request(shown, QCursor::pos());
}

QSize MainWindow::FrameExtra() const {
  // Known only once the platform has framed the shown window; zero where there is no frame.
  return frameGeometry().size() - geometry().size();
}

void MainWindow::SetOuterSize(QSize outer) {
  outer_size_ = outer;
  applied_frame_ = FrameExtra();
  setFixedSize(outer - applied_frame_);
}

bool MainWindow::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // The frame becomes known (or changes) after the window is shown: keep the outer size.
  if ((event->type() == QEvent::Show || event->type() == QEvent::Move) && outer_size_.isValid() &&
      FrameExtra() != applied_frame_) {
    SetOuterSize(outer_size_);
  }
  return handled;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (may_close_ || LoadWasFatal()) {
    event->accept();
    return;
  }
  // A close request while the boxes of the last one are open changes nothing.
  if (closing_) {
    event->ignore();
    return;
  }
  closing_ = true;
  // Typed in the editor and never confirmed: dropped only when the user says so; otherwise the
  // window and the editor stay as they were.
  if (unconfirmed_edit_ && unconfirmed_edit_() &&
      !prompter_.Confirm(ToGbk(texts::kDiscardEditConfirm), ToGbk(texts::kDiscardCaption))) {
    closing_ = false;
    event->ignore();
    return;
  }
  may_close_ = SaveOnClose();
  closing_ = false;
  if (may_close_) {
    event->accept();
    // Ends the program now rather than when Qt next counts its shown windows: under Wine a
    // window still counted as shown at this moment left the program running with no window,
    // holding the book so that the next start found it open.
    QCoreApplication::quit();
  } else {
    event->ignore();
  }
}

bool MainWindow::SaveOnClose() {
  // A first run closed before a login password was set writes nothing, so the next start asks
  // for one again; saving here would leave a book whose empty password the user never chose.
  if (分组框_设置登录密码->isVisibleTo(this)) {
    exit_status_ = 0;
    return true;
  }
  SaveResult result = SaveAndReport(/*at_close=*/true);
  while (!result.ok()) {
    switch (prompter_.AskAfterFailedSave(CloseSaveFailedMessage(result),
                                         ToGbk(texts::kSaveFailedCaption))) {
      case FailedSaveChoice::kRetry:
        result = SaveAndReport(/*at_close=*/true);
        break;
      case FailedSaveChoice::kSaveAs:
        if (SaveElsewhere()) {
          exit_status_ = 0;
          return true;
        }
        break;
      case FailedSaveChoice::kDiscard:
        if (prompter_.Confirm(ToGbk(texts::kDiscardConfirm), ToGbk(texts::kDiscardCaption))) {
          exit_status_ = 1;
          return true;
        }
        break;
      case FailedSaveChoice::kStay:
        return false;
    }
  }
  exit_status_ = 0;
  return true;
}

bool MainWindow::SaveElsewhere() {
  const std::optional<std::filesystem::path> chosen =
      prompter_.AskSaveAsPath(ToFsPath(QDir::homePath()) / DataFileName());
  if (!chosen) return false;
  const SaveResult result = SaveDataFileAs(*chosen, state_.settings, state_.records);
  if (!result.ok()) {
    prompter_.Inform(SaveFailedMessage(result), ToGbk(texts::kSaveFailedCaption));
    return false;
  }
  prompter_.Inform(ToGbk(texts::kSavedAs) + PathForMessage(*chosen) + ToGbk(texts::kSavedAsTail),
                   ToGbk(texts::kSavedAsCaption));
  return true;
}

}  // namespace varnelle
