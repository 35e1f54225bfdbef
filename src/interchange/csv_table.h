#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <functional>
#include <vector>

#include "interchange/interchange.h"

namespace varnelle {

struct CsvRow {
  qint64 line = 0;  // the 1-based line of the file where the row starts
  std::vector<QString> fields;
};

// The rows of CSV text as RFC 4180 has them: fields separated by `separator` (a comma, or a tab
// in a tab-separated file), rows ended by CR LF, LF or a lone CR (the last row may have no
// ending), a field in double quotes may hold separators, line breaks and doubled quotes. Empty
// lines between rows are skipped. Rows may have any number of fields; the layout decides what a
// short or long row means.
//
// Each row is handed to `take` as it is read, so that a large file is never held as rows; `take`
// may move from the row, and stops the reading by returning false (then the error it set
// stands). On a fault of the text, false, with `error` naming the line (for an unterminated
// quote, the line where it opens); the rows taken before it are the caller's to drop.
bool ReadCsvRows(QStringView text, QChar separator, const std::function<bool(CsvRow&)>& take,
                 ImportError& error);

}  // namespace varnelle
