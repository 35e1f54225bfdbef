/*
 * Sorts entries, numbered from 1, into empty, reused and weak passwords. Reuse is judged on the
 * text with the euro sign in one form; weakness comes from the caller's ratings, given in entry
 * order.
 */
#include "common/password_health.h"

#include <algorithm>
#include <map>
#include <string>

#include "common/gbk_text.h"
#include "common/password_strength.h"

namespace varnelle {

PasswordHealth CheckPasswords(const RecordTable& records, std::span<const double> guesses_log10) {
  PasswordHealth health;
  std::map<std::string, std::vector<std::int32_t>> users;  // a password → the entries using it
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto number = static_cast<std::int32_t>(i + 1);
    const Text& password = records[i].password;
    if (password.empty()) {
      health.empty.push_back(number);
      continue;
    }
    // Keying on the rewritten text makes the 0x80 and A2 E3 forms of one password count as reuse.
    users[WithGb18030Euro(password)].push_back(number);
    if (i < guesses_log10.size() && IsWeak(guesses_log10[i])) {
      health.weak.push_back({number, guesses_log10[i]});
    }
  }
  for (auto& [password, numbers] : users) {
    // Each group's numbers are already ascending because entries are visited in order. They can be
    // moved out because `users` is not read again.
    if (numbers.size() > 1) health.reused.push_back(std::move(numbers));
  }
  std::sort(health.reused.begin(), health.reused.end());
  // A stable sort keeps entry order among equal ratings.
  std::stable_sort(health.weak.begin(), health.weak.end(),
                   [](const WeakPassword& a, const WeakPassword& b) {
                     return a.guesses_log10 < b.guesses_log10;
                   });
  return health;
}

}  // namespace varnelle
