#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

#include "interchange/interchange.h"

namespace varnelle {

struct CsvRow {
  qint64 line = 0;  // the 1-based line of the file where the row starts
  std::vector<QString> fields;
};

// The rows of CSV text in UTF-8 (valid, without a byte-order mark) as RFC 4180 has them: fields
// separated by `separator` (a comma, or a tab in a tab-separated file), rows ended by CR LF, LF or
// a lone CR (the last row may have no ending), a field in double quotes may hold separators, line
// breaks and doubled quotes. Empty lines between rows are skipped. Rows may have any number of
// fields; the layout decides what a short or long row means. The text is scanned as bytes (a
// separator, quote, CR or LF byte is never part of another character in UTF-8) and only each field
// becomes a QString, so that a large file is held once, as its bytes.
//
// Each row is handed to `take` as it is read, so that a large file is never held as rows; `take`
// may move from the row, and stops the reading by returning false (then the error it set
// stands). On a fault of the text, false, with `error` naming the line (for an unterminated
// quote, the line where it opens); the rows taken before it are the caller's to drop.
bool ReadCsvRows(QByteArrayView text, char separator, const std::function<bool(CsvRow&)>& take,
                 ImportError& error);

}  // namespace varnelle
