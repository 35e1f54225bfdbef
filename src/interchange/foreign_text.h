#pragma once

#include <QByteArray>
#include <QString>

#include "interchange/interchange.h"

namespace varnelle {

// Turns the bytes of a CSV file into UTF-8 text without a byte-order mark, in place. UTF-8, with
// or without a byte-order mark, is taken as it is (checked, not copied); UTF-16 with a byte-order
// mark (what Excel's "Unicode text" writes) is converted; any other file only from the encoding
// the user named (`encoding`, e.g. "GB18030"), never by a guess. Bytes that are not text in the
// encoding are kBadEncoding, with the first line that has such bytes; an encoding the system does
// not have is kUnknownEncoding. On false `bytes` is as it was.
bool ToUtf8Text(QByteArray& bytes, const QString& encoding, ImportError& error);

}  // namespace varnelle
