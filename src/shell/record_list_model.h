#pragma once

#include <QAbstractListModel>

#include "store/book.h"

namespace varnelle {

// The lines of the entry list, straight from the records: line i shows record i and carries the
// value i (Qt::UserRole). Nothing is built per line ahead of time; the view asks only for the
// lines it shows, so filling the list takes the same time for ten entries as for a hundred
// thousand.
class RecordListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  RecordListModel(const Book& state, QObject* parent);

  // The records changed: every line is read again.
  void Refill();
  // The height every line gets.
  void SetLineHeight(int height) { line_height_ = height; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  const Book& state_;
  int rows_ = 0;
  int line_height_ = 0;
};

}  // namespace varnelle
