#pragma once

#include <vector>

#include "interchange/csv_table.h"
#include "interchange/interchange.h"

namespace varnelle {

// The entries of CSV text in UTF-8 (read row by row, never held whole as rows), handed to `take`
// one by one, whose first row is the
// header of a layout we know, the header's
// names compared case-insensitively and trimmed. A header is first matched against each layout's
// exact set of columns, most specific first, so that a file is read as the program that wrote it;
// only when none fits exactly is a header with columns of its own taken for the most specific
// layout whose columns it all has, its own columns going into the note under their names.
//
// Rows whose fields are all empty are skipped; so are KeePassXC's rows in its recycle bin
// (`recycled`) and rows that are not entries of their format (`not_entries`): NordPass's folder
// rows (a name and nothing else) and its cards and identities, Proton Pass's cards, identities
// and aliases, the keys of Firefox's own account. A row shorter than the header is read with the
// missing fields empty, a longer one keeps its extra fields in the note; both are listed by line.
// Sets `file.format` and its counts; on false, those and the entries taken so far are the
// caller's to drop.
bool ReadCsvEntries(QByteArrayView text, char separator, const EntrySink& take, ForeignFile& file,
                    ImportError& error);

}  // namespace varnelle
