#include "interchange/web_address.h"

#include <QStringList>

#include "interchange/foreign_record.h"

namespace varnelle {

namespace {
const QString kLabel = QStringLiteral("网址");
}

QString WebAddressLine(const QString& url) {
  return NoteLine(kLabel, url);
}

QString WebAddressOf(const PortableEntry& entry) {
  if (entry.platform.isEmpty()) return QString();
  // The label with an empty value, so the prefix is exactly what NoteLine writes before any URL.
  const QString prefix = WebAddressLine(QString());
  for (const QString& line : entry.note.split(u'\n')) {
    if (line.startsWith(prefix) && line.size() > prefix.size()) return line.mid(prefix.size());
  }
  if (entry.platform.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive) ||
      entry.platform.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive)) {
    return entry.platform;
  }
  return QString();
}

}  // namespace varnelle
