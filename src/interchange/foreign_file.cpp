#include <QByteArrayView>
#include <utility>
#include <vector>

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
char Separator(QByteArrayView text) {
  qsizetype at = 0;
  while (at < text.size() && (text[at] == '\r' || text[at] == '\n')) ++at;
  bool tab = false;
  for (; at < text.size() && text[at] != '\r' && text[at] != '\n'; ++at) {
    if (text[at] == ',') return ',';
    tab = tab || text[at] == '\t';
  }
  return tab ? '\t' : ',';
}

bool ReadCsvFile(QByteArray bytes, const QString& encoding, const EntrySink& take,
                 ForeignFile& file, ImportError& error) {
  if (!ToUtf8Text(bytes, encoding, error)) return false;
  return ReadCsvEntries(bytes, Separator(bytes), take, file, error);
}

// Hands the entries a reader has gathered to `take`, letting each go once it is handed on.
void HandOn(std::vector<PortableEntry>& entries, const EntrySink& take) {
  for (PortableEntry& entry : entries) take(std::move(entry));
  entries = std::vector<PortableEntry>();
}

}  // namespace

bool ReadForeignEntries(QByteArray bytes, const QString& encoding, const EntrySink& take,
                        ForeignFile& file, ImportError& error) {
  ForeignFile read;
  error = ImportError{};
  // An entry whose four texts are all empty is left out, in every format alike.
  const EntrySink take_filled = [&take, &read](PortableEntry&& entry) {
    if (entry == PortableEntry{}) {
      ++read.empty_entries;
    } else {
      take(std::move(entry));
    }
  };
  bool ok = false;
  const char first = FirstCharacter(bytes);
  if (first == '<') {
    read.format = ForeignFormat::kKeePassXml;
    ok = ReadKeePassXml(bytes, read.entries, read.recycled, error);
    bytes = QByteArray();  // the entries hold what is needed of it now
    if (ok) HandOn(read.entries, take_filled);
  } else if (first == '{') {
    ok = ReadBitwardenJson(bytes, read, error);
    bytes = QByteArray();
    if (ok) HandOn(read.entries, take_filled);
  } else {
    ok = ReadCsvFile(std::move(bytes), encoding, take_filled, read, error);
  }
  file = ok ? std::move(read) : ForeignFile{};
  return ok;
}

bool ReadForeignFile(QByteArray bytes, const QString& encoding, ForeignFile& file,
                     ImportError& error) {
  std::vector<PortableEntry> entries;
  const EntrySink keep = [&entries](PortableEntry&& entry) { entries.push_back(std::move(entry)); };
  if (!ReadForeignEntries(std::move(bytes), encoding, keep, file, error)) return false;
  file.entries = std::move(entries);
  return true;
}

}  // namespace varnelle
