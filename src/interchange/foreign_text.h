#pragma once

#include <QByteArray>
#include <QString>

#include "interchange/interchange.h"

namespace varnelle {

// The text of a CSV file. UTF-16 with a byte-order mark (what Excel's "Unicode text" writes) and
// UTF-8, with or without one, are read as they are; any other file only in the encoding the user
// named (`encoding`, e.g. "GB18030"), never by a guess. Bytes that are not text in the encoding
// are kBadEncoding, with the first line that has such bytes; an encoding the system does not have
// is kUnknownEncoding.
bool DecodeForeignText(const QByteArray& bytes, const QString& encoding, QString& text,
                       ImportError& error);

}  // namespace varnelle
