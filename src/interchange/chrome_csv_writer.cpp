#include "interchange/interchange.h"
#include "interchange/line_breaks.h"
#include "interchange/web_address.h"

namespace varnelle {

namespace {

// Quoted only where the field needs it, and line breaks as CR LF, as Chrome writes its export on
// Windows: a CR before a line break then comes back as itself, since the reader takes CR LF for a
// line break.
void AddField(QString& row, const QString& text) {
  const QString field = WithCrLfBreaks(text);
  if (!row.isEmpty()) row += u',';
  if (!field.contains(u'"') && !field.contains(u',') && !field.contains(u'\r') &&
      !field.contains(u'\n')) {
    row += field;
    return;
  }
  row += u'"';
  row += QString(field).replace(u'"', QStringLiteral("\"\""));
  row += u'"';
}

}  // namespace

QByteArray WriteChromeCsv(const std::vector<PortableEntry>& entries) {
  QString text = QStringLiteral("name,url,username,password,note\r\n");
  for (const PortableEntry& entry : entries) {
    QString row;
    AddField(row, entry.platform);
    AddField(row, WebAddressOf(entry));
    AddField(row, entry.account);
    AddField(row, entry.password);
    AddField(row, entry.note);
    text += row + QStringLiteral("\r\n");
  }
  return text.toUtf8();
}

}  // namespace varnelle
