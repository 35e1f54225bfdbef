/*
 * Copies a text without the UTF-16 units that XML 1.0 cannot carry, counting how many were
 * dropped.
 */
#include "interchange/xml_characters.h"

namespace varnelle {

namespace {

bool XmlCarries(char16_t unit) {
  if (unit < 0x20) return unit == u'\t' || unit == u'\n' || unit == u'\r';
  return unit != 0xFFFE && unit != 0xFFFF;
}

}  // namespace

QString KeepXmlCharacters(QStringView text, qsizetype& removed) {
  QString kept;
  kept.reserve(text.size());
  removed = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar unit = text[i];
    // A valid surrogate pair is kept whole; a high surrogate at the end, or before a unit that is
    // not a low surrogate, is dropped as one unit.
    if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      kept += unit;
      kept += text[++i];
    } else if (unit.isSurrogate() || !XmlCarries(unit.unicode())) {
      ++removed;
    } else {
      kept += unit;
    }
  }
  return kept;
}

}  // namespace varnelle
