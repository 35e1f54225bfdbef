/*
 * Turns a guess count into a time band, at ten thousand guesses a second.
 */
#include "common/password_strength.h"

#include <cmath>

namespace varnelle {

CrackTime CrackTimeOf(double guesses_log10) {
  constexpr double kGuessesPerSecond = 1e4;
  const double seconds = std::pow(10.0, guesses_log10) / kGuessesPerSecond;
  if (seconds < 60) return CrackTime::kSeconds;
  if (seconds < 3600) return CrackTime::kMinutes;
  if (seconds < 86400) return CrackTime::kHours;
  if (seconds < 30 * 86400.0) return CrackTime::kDays;
  if (seconds < 365 * 86400.0) return CrackTime::kMonths;
  // Past a year (about 10^11.5 guesses) the last band ends at 10^12 guesses, which is 10^8
  // seconds, or some three years.
  if (guesses_log10 < 12) return CrackTime::kYears;
  return CrackTime::kLonger;
}

}  // namespace varnelle
