#include "common/record_changes.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace varnelle {
namespace {

// No text of the book holds a NUL, so it cannot make two entries' keys alike.
std::string Key(const Text& first, const Text& second) {
  std::string key = first;
  key += '\0';
  key += second;
  return key;
}

// The entries of one platform and account in each version, as their password and note.
struct Group {
  std::vector<std::string> before;
  std::vector<std::string> after;
};

}  // namespace

RecordChanges CompareRecords(const RecordTable& before, const RecordTable& after) {
  std::map<std::string, Group> groups;
  for (const AccountRecord& record : before) {
    groups[Key(record.platform, record.account)].before.push_back(
        Key(record.password, record.note));
  }
  for (const AccountRecord& record : after) {
    groups[Key(record.platform, record.account)].after.push_back(Key(record.password, record.note));
  }
  RecordChanges changes;
  for (auto& [key, group] : groups) {
    // Alike in all four fields: matched one for one, whatever their places.
    std::vector<std::string> old_ones = group.before;
    std::vector<std::string> new_ones = group.after;
    std::sort(old_ones.begin(), old_ones.end());
    std::sort(new_ones.begin(), new_ones.end());
    std::vector<std::string> alike;
    std::set_intersection(old_ones.begin(), old_ones.end(), new_ones.begin(), new_ones.end(),
                          std::back_inserter(alike));
    const std::size_t left_before = group.before.size() - alike.size();
    const std::size_t left_after = group.after.size() - alike.size();
    const std::size_t paired = std::min(left_before, left_after);
    changes.changed += paired;
    changes.removed += left_before - paired;
    changes.added += left_after - paired;
  }
  return changes;
}

}  // namespace varnelle
