#pragma once

#include <QByteArray>
#include <QString>

#include "interchange/interchange.h"

namespace varnelle {

// The text of a CSV file: UTF-8 (a byte-order mark dropped) when the bytes are valid UTF-8,
// otherwise GB18030, as Excel on a Chinese Windows saves a CSV; `gb18030` says which. Bytes that
// are neither are kBadEncoding, with the first line that has such bytes.
bool DecodeForeignText(const QByteArray& bytes, QString& text, bool& gb18030, ImportError& error);

}  // namespace varnelle
