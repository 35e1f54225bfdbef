#include <QUuid>
#include <QXmlStreamWriter>

#include "interchange/exported_book_name.h"
#include "interchange/interchange.h"
#include "interchange/xml_characters.h"

namespace varnelle {

namespace {

// A KeePass UUID: the base64 of 16 random bytes.
QString NewUuid() {
  return QString::fromLatin1(QUuid::createUuid().toRfc4122().toBase64());
}

// Element content. XML parsers turn a literal CR, alone or before LF, into LF, so a CR goes out
// as a character reference and comes back as itself.
void WriteText(QXmlStreamWriter& xml, const QString& text) {
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r') continue;
    if (i > start) xml.writeCharacters(text.mid(start, i - start));
    xml.writeEntityReference(QStringLiteral("#13"));
    start = i + 1;
  }
  if (start < text.size()) xml.writeCharacters(text.mid(start));
}

void WriteString(QXmlStreamWriter& xml, const QString& key, const QString& value,
                 bool protect_in_memory) {
  xml.writeStartElement(QStringLiteral("String"));
  xml.writeTextElement(QStringLiteral("Key"), key);
  xml.writeStartElement(QStringLiteral("Value"));
  if (protect_in_memory) {
    xml.writeAttribute(QStringLiteral("ProtectInMemory"), QStringLiteral("True"));
  }
  WriteText(xml, value);
  xml.writeEndElement();
  xml.writeEndElement();
}

// The field's text as XML can carry it; a loss is recorded in `report`.
QString Carried(const QString& text, std::size_t entry, EntryField field, ExportReport& report) {
  qsizetype removed = 0;
  QString kept = KeepXmlCharacters(text, removed);
  if (removed > 0) report.losses.push_back({entry, field, removed});
  return kept;
}

void WriteEntry(QXmlStreamWriter& xml, const PortableEntry& entry, std::size_t index,
                ExportReport& report) {
  const QString platform = Carried(entry.platform, index, EntryField::kPlatform, report);
  const QString account = Carried(entry.account, index, EntryField::kAccount, report);
  const QString password = Carried(entry.password, index, EntryField::kPassword, report);
  const QString note = Carried(entry.note, index, EntryField::kNote, report);

  xml.writeStartElement(QStringLiteral("Entry"));
  xml.writeTextElement(QStringLiteral("UUID"), NewUuid());
  // In the order KeePass itself writes them: sorted by key.
  WriteString(xml, QStringLiteral("Notes"), note, false);
  WriteString(xml, QStringLiteral("Password"), password, true);
  WriteString(xml, QStringLiteral("Title"), platform, false);
  WriteString(xml, QStringLiteral("URL"), QString(), false);
  WriteString(xml, QStringLiteral("UserName"), account, false);
  xml.writeEndElement();
}

}  // namespace

QByteArray WriteKeePassXml(const std::vector<PortableEntry>& entries, ExportReport& report) {
  report = ExportReport{};
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(-1);  // one tab per level, as KeePass indents
  xml.writeStartDocument(QStringLiteral("1.0"), true);
  xml.writeStartElement(QStringLiteral("KeePassFile"));

  xml.writeStartElement(QStringLiteral("Meta"));
  xml.writeTextElement(QStringLiteral("Generator"), ExportedBookName());
  xml.writeTextElement(QStringLiteral("DatabaseName"), ExportedBookName());
  xml.writeEndElement();

  xml.writeStartElement(QStringLiteral("Root"));
  xml.writeStartElement(QStringLiteral("Group"));
  xml.writeTextElement(QStringLiteral("UUID"), NewUuid());
  xml.writeTextElement(QStringLiteral("Name"), ExportedBookName());
  for (std::size_t i = 0; i < entries.size(); ++i) WriteEntry(xml, entries[i], i, report);
  xml.writeEndElement();  // Group
  xml.writeEndElement();  // Root

  xml.writeEndElement();  // KeePassFile
  xml.writeEndDocument();
  return bytes;
}

}  // namespace varnelle
