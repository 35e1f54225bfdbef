#include "common/password_strength.h"

namespace varnelle {

// Built where the zxcvbn library is not (the Windows cross build): no estimate at all, rather
// than a rough one that would call a weak password strong.
std::optional<std::vector<double>> RatePasswords(const std::vector<PasswordToRate>& /*passwords*/) {
  return std::nullopt;
}

}  // namespace varnelle
