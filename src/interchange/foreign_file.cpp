#include <algorithm>

#include "interchange/bitwarden_json_reader.h"
#include "interchange/csv_layouts.h"
#include "interchange/csv_table.h"
#include "interchange/foreign_text.h"
#include "interchange/interchange.h"
#include "interchange/keepass_xml_reader.h"

namespace varnelle {

namespace {

// The first character after an optional UTF-8 byte-order mark and white space: "<" starts an XML
// file, "{" a JSON one; no CSV header we read starts with either.
char FirstCharacter(const QByteArray& bytes) {
  QByteArrayView rest(bytes);
  if (rest.startsWith("\xEF\xBB\xBF")) rest = rest.sliced(3);
  for (const char c : rest) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    return c;
  }
  return '\0';
}

// Tab-separated when the first line has tabs and no comma, as Excel's "Unicode text" saves a sheet.
QChar Separator(QStringView text) {
  qsizetype at = 0;
  while (at < text.size() && (text[at] == u'\r' || text[at] == u'\n')) ++at;
  bool tab = false;
  for (; at < text.size() && text[at] != u'\r' && text[at] != u'\n'; ++at) {
    if (text[at] == u',') return u',';
    tab = tab || text[at] == u'\t';
  }
  return tab ? u'\t' : u',';
}

bool ReadCsvFile(QByteArray bytes, const QString& encoding, ForeignFile& file, ImportError& error) {
  QString text;
  if (!DecodeForeignText(bytes, encoding, text, error)) return false;
  bytes = QByteArray();  // the text holds it all now
  return ReadCsvEntries(text, Separator(text), file, error);
}

}  // namespace

bool ReadForeignFile(QByteArray bytes, const QString& encoding, ForeignFile& file,
                     ImportError& error) {
  ForeignFile read;
  error = ImportError{};
  bool ok = false;
  const char first = FirstCharacter(bytes);
  if (first == '<') {
    read.format = ForeignFormat::kKeePassXml;
    ok = ReadKeePassXml(bytes, read.entries, read.recycled, error);
  } else if (first == '{') {
    ok = ReadBitwardenJson(bytes, read, error);
  } else {
    ok = ReadCsvFile(std::move(bytes), encoding, read, error);
  }
  if (ok) {
    const auto empty =
        std::remove_if(read.entries.begin(), read.entries.end(),
                       [](const PortableEntry& entry) { return entry == PortableEntry{}; });
    read.empty_entries = static_cast<std::size_t>(read.entries.end() - empty);
    read.entries.erase(empty, read.entries.end());
  }
  file = ok ? std::move(read) : ForeignFile{};
  return ok;
}

}  // namespace varnelle
