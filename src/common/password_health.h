#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/account_record.h"

namespace varnelle {

struct WeakPassword {
  std::int32_t number = 0;   // the entry's number, from 1
  double guesses_log10 = 0;  // its rating (RatePasswords)
};

// What is wrong with the passwords of a book, by entry number.
struct PasswordHealth {
  std::vector<std::int32_t> empty;
  // Passwords used by more than one entry: each group in entry order, the groups by their first.
  std::vector<std::vector<std::int32_t>> reused;
  // Weak passwords (IsWeak), the weakest first; an empty password is told as empty only.
  std::vector<WeakPassword> weak;

  bool Clean() const { return empty.empty() && reused.empty() && weak.empty(); }
};

// Looks over the entries' passwords, `guesses_log10` holding each entry's rating, in order (none
// where there is no estimate: then no password is found weak). Two
// passwords are the same when they are the same text: the euro sign as older versions kept it
// and as it is typed now count alike.
PasswordHealth CheckPasswords(const RecordTable& records, std::span<const double> guesses_log10);

}  // namespace varnelle
