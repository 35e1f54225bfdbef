#pragma once

#include <optional>
#include <string>
#include <vector>

namespace varnelle {

// A password and the words a guesser who knows its entry would try first (the platform, the
// account), all in UTF-8.
struct PasswordToRate {
  std::string password;
  std::vector<std::string> entry_words;
};

// The estimated number of guesses, as its base-10 logarithm, that finding the password takes: the
// zxcvbn estimate (dictionaries of common passwords, names and words, keyboard patterns, dates,
// repeats, sequences, leet spellings and the entry's own words). The passwords are rated on every
// core; each rating is the same as one on its own. Nothing where the program was built without
// the estimator (the Windows build: no zxcvbn is built for it).
std::optional<std::vector<double>> RatePasswords(const std::vector<PasswordToRate>& passwords);

// How long finding a password takes a guesser who tries ten thousand a second: the offline attack
// on a leaked list of passwords stored with a slow hash, as a site should store them.
enum class CrackTime {
  kSeconds,  // under a minute
  kMinutes,  // under an hour
  kHours,    // under a day
  kDays,     // under a month
  kMonths,   // under a year
  kYears,    // under 10^12 guesses, some three years
  kLonger,
};
CrackTime CrackTimeOf(double guesses_log10);

// A password is weak when it falls in under 10^12 guesses.
inline bool IsWeak(double guesses_log10) {
  return CrackTimeOf(guesses_log10) != CrackTime::kLonger;
}

}  // namespace varnelle
