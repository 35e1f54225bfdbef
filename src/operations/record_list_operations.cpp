#include "operations/record_list_operations.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QShortcut>

#include "shell/main_window.h"
#include "shell/system_texts.h"
#include "texts/text_codec.h"

namespace varnelle {

std::optional<std::int32_t> SelectedRecordNumber(const QAbstractItemView& list) {
  const QItemSelectionModel* selection = list.selectionModel();
  if (selection == nullptr) return std::nullopt;
  const QModelIndexList selected = selection->selectedIndexes();
  if (selected.isEmpty()) return std::nullopt;
  return selected.front().data(Qt::UserRole).toInt();
}

RecordListOperations::RecordListOperations(MainWindow& window)
    : QObject(&window), window_(window), clipboard_(new SecretClipboard(this)) {
  connect(window.列表框_数据->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &RecordListOperations::ShowSelectedNote);
  window.列表框_数据->viewport()->installEventFilter(this);
  window.列表框_数据->installEventFilter(this);
  auto* find = new QShortcut(QKeySequence::Find, window.分组框_数据);
  find->setContext(Qt::WidgetWithChildrenShortcut);
  connect(find, &QShortcut::activated, this, [this] { window_.Find().Open(QString()); });
  connect(&window.Find(), &FindBox::textChanged, this, &RecordListOperations::Filter);
  connect(&window.Find(), &FindBox::closed, this, &RecordListOperations::EndFilter);
  connect(&window.Find(), &FindBox::intoList, this, [this] {
    QListView& list = *window_.列表框_数据;
    list.setFocus();
    if (!list.selectionModel()->hasSelection() && list.model()->rowCount() > 0) {
      list.setCurrentIndex(list.model()->index(0, 0));
    }
  });
  connect(window.菜单_复制_账号, &QAction::triggered, this, [this] { Copy(CopyWhat::kAccount); });
  connect(window.菜单_复制_密码, &QAction::triggered, this, [this] { Copy(CopyWhat::kPassword); });
  connect(window.菜单_复制_账号密码, &QAction::triggered, this,
          [this] { Copy(CopyWhat::kAccountAndPassword); });
  connect(window.菜单_复制_所选所有, &QAction::triggered, this,
          [this] { Copy(CopyWhat::kEverything); });
}

Text RecordListOperations::CopyText(CopyWhat what, const AccountRecord& record) {
  switch (what) {
    case CopyWhat::kAccount:
      return record.account;
    case CopyWhat::kPassword:
      return record.password;
    case CopyWhat::kAccountAndPassword:
      return ToGbk(texts::kClipAccountLabel) + record.account + ToGbk(texts::kClipPasswordLabel) +
             record.password;
    case CopyWhat::kEverything:
      break;
  }
  return ToGbk(texts::kClipPlatformLabel) + record.platform + ToGbk(texts::kClipAccountAfterLabel) +
         record.account + ToGbk(texts::kClipPasswordLabel) + record.password +
         ToGbk(texts::kClipNoteLabel) + record.note;
}

Text RecordListOperations::CopyNotice(CopyWhat what) {
  switch (what) {
    case CopyWhat::kAccount:
      return ToGbk(texts::kCopiedAccount);
    case CopyWhat::kPassword:
      return ToGbk(texts::kCopiedPassword);
    case CopyWhat::kAccountAndPassword:
      return ToGbk(texts::kCopiedAccountAndPassword);
    case CopyWhat::kEverything:
      break;
  }
  return ToGbk(texts::kCopiedEverything);
}

void RecordListOperations::ShowSelectedNote() {
  const std::optional<std::int32_t> number = SelectedRecordNumber(*window_.列表框_数据);
  if (!number) return;
  window_.编辑框_备注详情->setPlainText(
      ForScreen(window_.State().records.at(static_cast<std::size_t>(*number - 1)).note));
}

void RecordListOperations::EnableMenuForSelection() {
  const bool selected = SelectedRecordNumber(*window_.列表框_数据).has_value();
  for (QAction* item : {window_.菜单_修改, window_.菜单_删除, window_.菜单_复制->menuAction()}) {
    item->setEnabled(selected);
  }
}

void RecordListOperations::OpenContextMenu() {
  OpenContextMenuAt(QCursor::pos());
}

void RecordListOperations::OpenContextMenuAt(QPoint at) {
  EnableMenuForSelection();
  // Modal: returns when the menu closes; a chosen item's handler has run by then.
  window_.编辑菜单->exec(at);
}

QPoint RecordListOperations::KeyboardMenuPoint() const {
  // Below the selected line, or at the list's top-left corner when none is selected.
  const QListView& list = *window_.列表框_数据;
  const QModelIndexList selected = list.selectionModel()->selectedIndexes();
  if (selected.isEmpty()) return list.viewport()->mapToGlobal(QPoint(0, 0));
  return list.viewport()->mapToGlobal(list.visualRect(selected.front()).bottomLeft());
}

void RecordListOperations::Copy(CopyWhat what) {
  const std::optional<std::int32_t> number = SelectedRecordNumber(*window_.列表框_数据);
  if (!number) return;
  const AccountRecord& record = window_.State().records.at(static_cast<std::size_t>(*number - 1));
  // The notice is shown only once the clipboard really holds the text.
  const bool held = clipboard_->Put(FromGbk(CopyText(what, record)), HoldsPassword(what));
  window_.ShowNotice(held ? CopyNotice(what) : ToGbk(texts::kCopyFailed));
}

void RecordListOperations::Filter(const QString& text) {
  RecordListModel& lines = window_.RecordLines();
  lines.SetFilter(FromScreen(text));
  window_.Find().ShowCount(lines.ShownCount(), lines.RecordCount());
  window_.编辑框_备注详情->setPlainText(QString());
}

void RecordListOperations::EndFilter() {
  // Every line again; the entry selected in the narrowed list stays selected, and in view.
  const std::optional<std::int32_t> selected = SelectedRecordNumber(*window_.列表框_数据);
  window_.RecordLines().SetFilter(Text());
  QListView& list = *window_.列表框_数据;
  list.setFocus();
  if (!selected) return;
  const QModelIndex line = list.model()->index(*selected - 1, 0);
  list.setCurrentIndex(line);
  list.scrollTo(line);
}

bool RecordListOperations::HoldsPassword(CopyWhat what) {
  return what != CopyWhat::kAccount;
}

bool RecordListOperations::eventFilter(QObject* watched, QEvent* event) {
  QListView& list = *window_.列表框_数据;
  if (watched == &list) return FilterListKeys(event);
  if (watched != list.viewport()) return false;
  if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) {
    return false;
  }
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() == Qt::RightButton) {
    // The menu acts on the line under the pointer, so that line is selected first; on the empty
    // part of the list the selection stays where it was.
    const QModelIndex under = list.indexAt(mouse->position().toPoint());
    if (under.isValid()) list.setCurrentIndex(under);
    OpenContextMenu();
    return true;
  }
  // As in the system's single-selection list box, a line once selected stays selected: a click
  // on the empty part of the list or a Ctrl+click on the selected line changes nothing.
  const QModelIndex at = list.indexAt(mouse->position().toPoint());
  if (!at.isValid()) return true;
  return (mouse->modifiers() & Qt::ControlModifier) != 0 && list.selectionModel()->isSelected(at);
}

bool RecordListOperations::FilterListKeys(QEvent* event) {
  QListView& list = *window_.列表框_数据;
  // The menu opens on the key itself; the context-menu request some systems send after it would
  // open it a second time.
  if (event->type() == QEvent::ContextMenu) {
    return static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
  }
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Menu ||
      (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
    OpenContextMenuAt(KeyboardMenuPoint());
    return true;
  }
  // Ctrl+C copies the selected entry's password as 复制 → 密码 does: marked secret, cleared
  // later, with its notice. The list's own copy would put the whole line, password included, on
  // the clipboard unmarked.
  if (key->matches(QKeySequence::Copy)) {
    Copy(CopyWhat::kPassword);
    return true;
  }
  // A printable character starts a search with it.
  const QString typed = key->text();
  if (!typed.isEmpty() && typed.front().isPrint() &&
      (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
    window_.Find().Open(typed);
    return true;
  }
  const bool nothing_selected = !list.selectionModel()->hasSelection();
  if (nothing_selected && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) &&
      list.model()->rowCount() > 0) {
    // With nothing selected, the first arrow press selects the first line.
    list.setCurrentIndex(list.model()->index(0, 0));
    return true;
  }
  // Ctrl+Space would take the selection away.
  return key->key() == Qt::Key_Space && (key->modifiers() & Qt::ControlModifier) != 0;
}
}  // namespace varnelle
