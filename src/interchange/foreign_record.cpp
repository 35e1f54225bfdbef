#include "interchange/foreign_record.h"

#include "interchange/web_address.h"

namespace varnelle {

QString NoteLine(const QString& label, const QString& value) {
  return label + QChar(0xFF1A) + value;
}

PortableEntry ToPortableEntry(ForeignRecord record) {
  PortableEntry entry{record.title, record.account, record.password, record.note};
  if (!record.url.isEmpty()) {
    const QString line = WebAddressLine(record.url);
    if (entry.platform.isEmpty()) {
      entry.platform = record.url;
    } else if (record.url != entry.platform && !entry.note.split(u'\n').contains(line)) {
      // Not when the platform or a line of the note says it already (this program's exports).
      record.extra_lines.prepend(line);
    }
  }
  for (const QString& line : record.extra_lines) {
    if (!entry.note.isEmpty() && !entry.note.endsWith(u'\n')) entry.note += u'\n';
    entry.note += line;
  }
  return entry;
}

}  // namespace varnelle
