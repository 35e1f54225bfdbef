#include "interchange/foreign_record.h"

namespace varnelle {

QString NoteLine(const QString& label, const QString& value) {
  return label + QChar(0xFF1A) + value;
}

PortableEntry ToPortableEntry(ForeignRecord record) {
  PortableEntry entry{record.title, record.account, record.password, record.note};
  if (!record.url.isEmpty()) {
    if (entry.platform.isEmpty()) {
      entry.platform = record.url;
    } else {
      record.extra_lines.prepend(NoteLine(QStringLiteral("网址"), record.url));
    }
  }
  for (const QString& line : record.extra_lines) {
    if (!entry.note.isEmpty() && !entry.note.endsWith(u'\n')) entry.note += u'\n';
    entry.note += line;
  }
  return entry;
}

}  // namespace varnelle
