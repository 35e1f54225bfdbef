#pragma once

#include <QClipboard>
#include <QObject>
#include <QPoint>
#include <cstdint>
#include <optional>

#include "common/account_record.h"
#include "shell/secret_clipboard.h"

class QAbstractItemView;

namespace varnelle {

class MainWindow;

// The number of the record behind the selected line of the entry list (the line's value, never
// its position), or nothing when no line is selected.
std::optional<std::int32_t> SelectedRecordNumber(const QAbstractItemView& list);

// The entry list on the data panel: the note of the selected entry, the context menu opened by
// the right mouse button, and the four copy commands.
class RecordListOperations : public QObject {
  Q_OBJECT

 public:
  enum class CopyWhat { kAccount, kPassword, kAccountAndPassword, kEverything };

  explicit RecordListOperations(MainWindow& window);

  // The text a copy command puts on the clipboard, and the notice that confirms it.
  static Text CopyText(CopyWhat what, const AccountRecord& record);
  static Text CopyNotice(CopyWhat what);

  void ShowSelectedNote();
  // Greys "修改", "删除" and "复制" unless a line is selected.
  void EnableMenuForSelection();
  // At the pointer (the right mouse button) or at the selected line (the keyboard).
  void OpenContextMenu();
  void OpenContextMenuAt(QPoint at);
  void Copy(CopyWhat what);
  // Whether a copy of this kind holds a password, and so is taken off the clipboard later.
  static bool HoldsPassword(CopyWhat what);
  SecretClipboard& Clipboard() { return *clipboard_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool FilterListKeys(QEvent* event);
  // The find box's text narrows the list; closing it shows every line again.
  void Filter(const QString& text);
  void EndFilter();
  QPoint KeyboardMenuPoint() const;

  MainWindow& window_;
  SecretClipboard* clipboard_;  // owned by this object
};

}  // namespace varnelle
