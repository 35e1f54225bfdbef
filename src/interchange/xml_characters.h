#pragma once

#include <QString>
#include <QStringView>

namespace varnelle {

// `text` without the characters XML 1.0 cannot carry in any form, not even as a character
// reference: control characters other than tab, LF and CR, U+FFFE, U+FFFF and lone surrogates.
// `removed` is set to how many UTF-16 units were left out.
QString KeepXmlCharacters(QStringView text, qsizetype& removed);

}  // namespace varnelle
