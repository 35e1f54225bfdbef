#pragma once

#include <cstddef>
#include <string>

#include "common/account_record.h"

namespace varnelle {

// The book every benchmark measures: entries of some 230 bytes, each with a "-" in two fields
// and a two-line note, as people's entries are.
inline RecordTable MakeBook(std::size_t records) {
  RecordTable table;
  table.reserve(records);
  for (std::size_t i = 0; i < records; ++i) {
    const std::string n = std::to_string(i);
    table.push_back({"platform-" + n, "account" + n + "@example.org", "p4ss-" + n + "-word",
                     "a note of a few words\r\nand a second line " + n});
  }
  return table;
}

}  // namespace varnelle
