#include <QDateTime>

#include "interchange/exported_book_name.h"
#include "interchange/interchange.h"

namespace varnelle {

namespace {

// Every field quoted, a quote inside doubled; fields separated by commas.
void AddField(QString& row, const QString& field) {
  if (!row.isEmpty()) row += u',';
  row += u'"';
  row += QString(field).replace(u'"', QStringLiteral("\"\""));
  row += u'"';
}

}  // namespace

QByteArray WriteKeePassXcCsv(const std::vector<PortableEntry>& entries) {
  QString text;
  QString row;
  for (const char* column : {"Group", "Title", "Username", "Password", "URL", "Notes", "TOTP",
                             "Icon", "Last Modified", "Created"}) {
    AddField(row, QString::fromLatin1(column));
  }
  text += row + u'\n';

  // The times are the export's own: the book keeps none.
  const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
  for (const PortableEntry& entry : entries) {
    row.clear();
    AddField(row, ExportedBookName());
    AddField(row, entry.platform);
    AddField(row, entry.account);
    AddField(row, entry.password);
    AddField(row, QString());  // URL
    AddField(row, entry.note);
    AddField(row, QString());  // TOTP
    AddField(row, QStringLiteral("0"));
    AddField(row, now);
    AddField(row, now);
    text += row + u'\n';
  }
  return text.toUtf8();
}

}  // namespace varnelle
