#pragma once

#include <QLineEdit>
#include <QWidget>

class QLabel;

namespace varnelle {

// The find box laid over the bottom edge of the entry list: what the user types narrows the list,
// and "找到 M 条 / 共 N 条" says how many entries show. A control of the program's own, not one of
// the window's panels: while it is open it owns Esc (which closes it), and Enter or Down moves
// into the list.
class FindBox : public QWidget {
  Q_OBJECT

 public:
  explicit FindBox(QWidget* list);

  // Opens the box over the list's bottom edge with `text` typed into it, and gives it the focus.
  void Open(const QString& text);
  void Close();
  bool IsOpen() const { return isVisible(); }
  QString Text() const;
  void ShowCount(int shown, int total);

 signals:
  void textChanged(const QString& text);
  void closed();
  void intoList();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* edit_;
  QLabel* count_;
};

}  // namespace varnelle
