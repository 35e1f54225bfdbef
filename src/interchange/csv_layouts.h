#pragma once

#include <vector>

#include "interchange/csv_table.h"
#include "interchange/interchange.h"

namespace varnelle {

// The entries of a CSV table whose first row is the header of a layout we know (KeePassXC,
// Bitwarden, Chrome or Edge, Firefox), the header's names compared case-insensitively and
// trimmed. Rows whose fields are all empty are skipped, and so are KeePassXC's rows in its recycle
// bin, counted in `recycled`. All or nothing.
bool ReadCsvEntries(const std::vector<CsvRow>& rows, ForeignFormat& format,
                    std::vector<PortableEntry>& entries, std::size_t& recycled, ImportError& error);

}  // namespace varnelle
