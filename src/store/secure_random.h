#pragma once

#include <cstdint>
#include <span>

namespace varnelle {

// Fills `bytes` from the system's secure random source: getrandom on Linux, BCryptGenRandom on
// Windows; never a seeded generator. False when the system gave none; then nothing random may be
// made of `bytes`.
bool FillSecureRandom(std::span<std::uint8_t> bytes);

}  // namespace varnelle
