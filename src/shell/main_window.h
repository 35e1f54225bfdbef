#pragma once

#include <QGroupBox>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "common/account_record.h"
#include "shell/balloon_notice.h"
#include "shell/confirm_seam.h"
#include "shell/fatal_report.h"
#include "shell/find_box.h"
#include "shell/record_list_model.h"
#include "store/book.h"
#include "store/data_file.h"

class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;

namespace varnelle {

// The one window: four panels (set password, login, entry list, entry editor), of which one is
// shown at a time, the context menu of the entry list and the notice at the pointer. Creating it
// takes the book's lock and loads the data file if there is one; closing it, in any way, saves
// the data file. A save at close that fails keeps the window open until the user has chosen to
// retry, to save elsewhere or to discard the changes.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  // Outer size of the window before any panel is shown, used to centre it on the screen.
  static constexpr int kDesignWidth = 318;
  static constexpr int kDesignHeight = 243;
  // A panel's window is this much larger than the panel (frame, title bar, margins).
  static constexpr int kExtraWidth = 15;
  static constexpr int kExtraHeight = 35;

  MainWindow(Book& state, Prompter& prompter, std::filesystem::path program_dir);
  ~MainWindow() override;

  // Another copy has the book open, or the load met a negative record count or could not read
  // the file: the caller reports it and ends the program without showing the window; nothing is
  // saved.
  bool LoadWasFatal() const { return fatal_load_ != OpenProblem::kNone; }
  OpenProblem FatalLoadReason() const { return fatal_load_; }

  void ShowPanel(const Text& key);
  void FitWindowToPanel(QGroupBox* panel);
  void FillRecordList();
  void ShowNotice(const Text& text);

  // Opens the book beside the program (its lock, the leftovers of a stopped save, the load) and
  // rebuilds the records, count and login password from it; true when a book was read, false
  // when there is none yet or LoadWasFatal().
  bool LoadData();
  // After a fatal load while the window is open: reports it and ends the program with a failure
  // status, saving nothing.
  void StopForCorruptFile();
  // Replaces the data file with what is in memory and says how it went: a notice when it worked,
  // a box that stays until dismissed when it did not, and a box for each copy it kept.
  SaveResult SaveData();

  // Outer size the window was last given (frame included where the platform has one).
  QSize OuterSize() const { return outer_size_; }
  // The program's exit status once the window has closed: non-zero when the changes were
  // discarded after a failed save.
  int ExitStatus() const { return exit_status_; }

  // Asked when the window is about to close: whether the editor holds typed text that was never
  // confirmed. The editor's handler sets it; closing then asks before that text is dropped.
  void SetUnconfirmedEditCheck(std::function<bool()> check) {
    unconfirmed_edit_ = std::move(check);
  }

  Book& State() { return state_; }
  Prompter& Prompts() { return prompter_; }
  // The entry list's lines, and the find box over them.
  RecordListModel& RecordLines() { return *record_lines_; }
  FindBox& Find() { return *find_box_; }
  BalloonNotice& Notice() { return *notice_; }

  // The controls, named as the panels and their handlers know them.
  QGroupBox* 分组框_设置登录密码 = nullptr;
  QLineEdit* 编辑框_设置登录密码 = nullptr;
  QPushButton* 按钮_确认登录密码 = nullptr;

  QGroupBox* 分组框_登录 = nullptr;
  QLineEdit* 编辑框_登录_密码 = nullptr;
  QPushButton* 按钮_登录 = nullptr;
  QLabel* 标签_提醒 = nullptr;

  QGroupBox* 分组框_数据 = nullptr;
  QListView* 列表框_数据 = nullptr;
  QGroupBox* 分组框1 = nullptr;
  QPlainTextEdit* 编辑框_备注详情 = nullptr;
  QPushButton* 按钮_注销 = nullptr;
  QPushButton* 按钮_上传至FTP = nullptr;
  QPushButton* 按钮_退出 = nullptr;

  QGroupBox* 分组框_增修界面 = nullptr;
  QLabel* 标签1 = nullptr;
  QLineEdit* 编辑框_平台 = nullptr;
  QLineEdit* 编辑框_账号 = nullptr;
  QLineEdit* 编辑框_密码 = nullptr;
  QPlainTextEdit* 编辑框_备注 = nullptr;
  QLineEdit* 编辑框_增修索引 = nullptr;
  QPushButton* 按钮_返回 = nullptr;
  QPushButton* 按钮_确认 = nullptr;

  QGroupBox* 分组框2 = nullptr;
  QPushButton* 图形按钮_返回 = nullptr;
  QPushButton* 图形按钮_缩小 = nullptr;
  QPushButton* 图形按钮_退出 = nullptr;
  QLabel* 透明标签1 = nullptr;

  QMenu* 编辑菜单 = nullptr;
  QAction* 菜单_新增 = nullptr;
  QAction* 菜单_修改 = nullptr;
  QAction* 菜单_删除 = nullptr;
  QMenu* 菜单_复制 = nullptr;
  QAction* 菜单_复制_账号 = nullptr;
  QAction* 菜单_复制_密码 = nullptr;
  QAction* 菜单_复制_账号密码 = nullptr;
  QAction* 菜单_复制_所选所有 = nullptr;

 signals:
  // Every notice asked for, in order, whether or not it has been shown yet.
  void noticeRequested(const QString& text);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void BuildControls();
  void BuildContextMenu();
  void PrepareMainWindow();
  SaveResult SaveAndReport(bool at_close);
  // Boxes, once the window shows, naming the leftovers of a stopped save that were kept.
  void TellOfLeftovers(const std::vector<std::filesystem::path>& kept);
  // The save when the window closes; false when the window must stay open.
  bool SaveOnClose();
  // Writes the book to a file the user picks; true once it is there.
  bool SaveElsewhere();
  void SetOuterSize(QSize outer);
  QSize FrameExtra() const;

  Book& state_;
  Prompter& prompter_;
  std::filesystem::path program_dir_;
  std::unique_ptr<BalloonNotice> notice_;
  RecordListModel* record_lines_ = nullptr;  // owned by the list
  FindBox* find_box_ = nullptr;              // owned by the list
  QSize outer_size_;
  QSize applied_frame_;
  OpenProblem fatal_load_ = OpenProblem::kNone;
  std::function<bool()> unconfirmed_edit_;
  bool may_close_ = false;
  bool closing_ = false;
  int exit_status_ = 0;
};

}  // namespace varnelle
