/*
 * Finds an entry identical in all four texts to a given one, without copying any text. It maps a
 * combined hash of the four texts to the entry's place in a table the index only refers to. Find
 * looks only at places with the same hash and compares those entries in full. Entries appended to
 * the table later must be passed to Add, or Find will not see them.
 */
#include "common/entry_index.h"

#include <functional>
#include <string_view>

namespace varnelle {

namespace {

std::size_t HashOf(const AccountRecord& record) {
  std::size_t hash = 0;
  for (const Text* field : {&record.platform, &record.account, &record.password, &record.note}) {
    // Combined as Boost's hash_combine does, so that the order of the fields counts.
    hash ^= std::hash<std::string_view>{}(*field) + 0x9e3779b97f4a7c15 + (hash << 6) + (hash >> 2);
  }
  return hash;
}

}  // namespace

EntryIndex::EntryIndex(const RecordTable& records) : records_(records) {
  places_.reserve(records.size());
  for (std::size_t place = 0; place < records.size(); ++place) Add(place);
}

std::optional<std::size_t> EntryIndex::Find(const AccountRecord& record) const {
  const auto [first, last] = places_.equal_range(HashOf(record));
  for (auto it = first; it != last; ++it) {
    // Equal hashes do not prove equal entries, so each candidate is compared in full; if the table
    // holds duplicates, whichever comes first in the range is returned.
    if (records_[it->second] == record) return it->second;
  }
  return std::nullopt;
}

void EntryIndex::Add(std::size_t place) {
  places_.emplace(HashOf(records_[place]), place);
}

}  // namespace varnelle
