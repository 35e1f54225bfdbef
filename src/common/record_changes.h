#pragma once

#include <cstddef>

#include "common/account_record.h"

// How one version of the book differs from another, in counts of entries.
namespace varnelle {

struct RecordChanges {
  std::size_t added = 0;
  std::size_t removed = 0;
  std::size_t changed = 0;

  friend bool operator==(const RecordChanges&, const RecordChanges&) = default;
};

// What became of the entries of `before` in `after`, whatever their order. An entry is known by
// its platform and account together: one with the same platform and account but another password
// or note is changed; one whose platform or account changed is one removed and one added.
// Entries alike in all four fields are matched first, so moving entries about changes nothing
// and identical twins count one for one; the rest of one platform and account are paired in
// their order, each pair one changed entry, and what is left over is added or removed.
RecordChanges CompareRecords(const RecordTable& before, const RecordTable& after);

}  // namespace varnelle
