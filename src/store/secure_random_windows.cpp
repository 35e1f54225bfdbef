/*
 * Fills a byte span from the system's preferred generator through BCryptGenRandom, asking for it
 * in pieces and giving false at the first call that fails; an empty span gives true at once.
 */
#include <windows.h>
// windows.h first: bcrypt.h needs its types.
#include <bcrypt.h>

#include <algorithm>

#include "store/secure_random.h"

namespace varnelle {

bool FillSecureRandom(std::span<std::uint8_t> bytes) {
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    // Each piece is at most 1 << 20 bytes, so its count fits a ULONG; a 3 MiB span takes three
    // calls.
    const auto piece = static_cast<ULONG>(std::min<std::size_t>(bytes.size() - filled, 1 << 20));
    if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, bytes.data() + filled, piece,
                                        BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
      return false;
    }
    filled += piece;
  }
  return true;
}

}  // namespace varnelle
