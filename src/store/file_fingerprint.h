#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// What a file held when this program last read or wrote it, small enough to keep for the whole
// run: whether it was there, its size and a digest of its bytes.
namespace varnelle {

struct FileFingerprint {
  bool present = false;
  std::uint64_t size = 0;
  std::array<std::uint8_t, 32> digest{};

  // No file at all, which differs from an empty one.
  static FileFingerprint Absent() { return FileFingerprint(); }
  static FileFingerprint Of(std::string_view bytes);

  friend bool operator==(const FileFingerprint&, const FileFingerprint&) = default;
};

}  // namespace varnelle
