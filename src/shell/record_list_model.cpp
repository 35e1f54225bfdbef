#include "shell/record_list_model.h"

#include <QSize>
#include <algorithm>

#include "common/record_search.h"
#include "shell/system_texts.h"
#include "texts/text_codec.h"

namespace varnelle {

namespace {

// The list line of a record: the password is shown in clear, the note is not part of it.
Text ListLine(const AccountRecord& record) {
  // The labels are turned into GBK once for the run.
  static const Text platform = ToGbk(texts::kListPlatformLabel);
  static const Text account = ToGbk(texts::kListAccountLabel);
  static const Text password = ToGbk(texts::kListPasswordLabel);
  return platform + record.platform + account + record.account + password + record.password;
}

}  // namespace

RecordListModel::RecordListModel(const Book& state, QObject* parent)
    : QAbstractListModel(parent), state_(state) {}

void RecordListModel::Refill() {
  beginResetModel();
  // The count says how many lines there are; the table is as long (it is kept so), and a line
  // never names a record that is not there.
  rows_ =
      std::clamp<int>(state_.settings.count, 0,
                      static_cast<int>(std::min<std::size_t>(state_.records.size(), INT32_MAX)));
  shown_.clear();
  if (filtered_) {
    for (int i = 0; i < rows_; ++i) {
      if (RecordMatches(state_.records[static_cast<std::size_t>(i)], needle_)) shown_.push_back(i);
    }
  }
  endResetModel();
}

void RecordListModel::SetFilter(const Text& needle) {
  needle_ = needle;
  filtered_ = !needle.empty();
  Refill();
}

int RecordListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return filtered_ ? static_cast<int>(shown_.size()) : rows_;
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return QVariant();
  const int record = RecordAt(index.row());
  switch (role) {
    case Qt::DisplayRole:
      return ForScreen(ListLine(state_.records[static_cast<std::size_t>(record)]));
    case Qt::UserRole:
      return record + 1;
    case Qt::SizeHintRole:
      return line_height_ > 0 ? QVariant(QSize(0, line_height_)) : QVariant();
    default:
      return QVariant();
  }
}

}  // namespace varnelle
