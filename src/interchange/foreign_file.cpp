#include "interchange/csv_layouts.h"
#include "interchange/csv_table.h"
#include "interchange/foreign_text.h"
#include "interchange/interchange.h"
#include "interchange/keepass_xml_reader.h"

namespace varnelle {

namespace {

// An XML file starts with "<" after an optional UTF-8 byte-order mark and white space; no CSV
// header we read does.
bool LooksLikeXml(const QByteArray& bytes) {
  QByteArrayView rest(bytes);
  if (rest.startsWith("\xEF\xBB\xBF")) rest = rest.sliced(3);
  for (const char c : rest) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    return c == '<';
  }
  return false;
}

bool ReadCsvFile(const QByteArray& bytes, ForeignFile& file, ImportError& error) {
  QString text;
  std::vector<CsvRow> rows;
  return DecodeForeignText(bytes, text, file.decoded_as_gb18030, error) &&
         ReadCsvTable(text, rows, error) && ReadCsvEntries(rows, file, error);
}

}  // namespace

bool ReadForeignFile(const QByteArray& bytes, ForeignFile& file, ImportError& error) {
  ForeignFile read;
  error = ImportError{};
  bool ok = false;
  if (LooksLikeXml(bytes)) {
    read.format = ForeignFormat::kKeePassXml;
    ok = ReadKeePassXml(bytes, read.entries, read.recycled, error);
  } else {
    ok = ReadCsvFile(bytes, read, error);
  }
  file = ok ? std::move(read) : ForeignFile{};
  return ok;
}

}  // namespace varnelle
