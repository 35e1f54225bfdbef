#pragma once

#include <QAbstractListModel>
#include <vector>

#include "common/account_record.h"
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

  // The records changed: every line is read again (the filter, if any, too).
  void Refill();
  // Shows only the records whose platform, account or note hold `needle` (GBK), in their order,
  // as `varnelle-cli search` finds them; the empty needle shows every record again.
  void SetFilter(const Text& needle);
  // How many records are shown, and how many there are.
  int ShownCount() const { return rowCount(); }
  int RecordCount() const { return rows_; }
  // The height every line gets.
  void SetLineHeight(int height) { line_height_ = height; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  // The record index behind line `row`.
  int RecordAt(int row) const { return filtered_ ? shown_[static_cast<std::size_t>(row)] : row; }

  const Book& state_;
  int rows_ = 0;  // records that have a line when no filter is set
  Text needle_;
  bool filtered_ = false;
  std::vector<int> shown_;  // the records the filter lets through, when filtered_
  int line_height_ = 0;
};

}  // namespace varnelle
