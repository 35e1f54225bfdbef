#pragma once

#include <cstddef>
#include <optional>
#include <unordered_map>

#include "common/account_record.h"

namespace varnelle {

// The places of a table's entries by their four texts, so that an entry identical to one in the
// table in all four fields is found. It keeps places, never a copy of the texts: a large import
// holds the book once.
class EntryIndex {
 public:
  // Indexes every entry of `records`, which must outlive the index; entries appended to it later
  // are indexed through Add.
  explicit EntryIndex(const RecordTable& records);

  // The place in the table of an entry identical to `record`; nothing when there is none.
  std::optional<std::size_t> Find(const AccountRecord& record) const;

  // Indexes the entry at `place`, appended to the table since.
  void Add(std::size_t place);

 private:
  const RecordTable& records_;
  std::unordered_multimap<std::size_t, std::size_t> places_;  // the texts' hash → place
};

}  // namespace varnelle
