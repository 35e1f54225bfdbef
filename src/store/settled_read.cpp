#include "store/settled_read.h"

#include "store/platform_file.h"

namespace varnelle {
namespace {

// Reads before a file that keeps changing is given up on.
constexpr int kMaxReads = 50;

}  // namespace

std::error_code ReadSettledFile(const std::filesystem::path& path, std::string& bytes) {
  if (const std::error_code error = ReadWholeFile(path, bytes)) return error;
  std::string again;
  for (int read = 1; read < kMaxReads; ++read) {
    if (const std::error_code error = ReadWholeFile(path, again)) {
      bytes.clear();
      return error;
    }
    if (again == bytes) return std::error_code();
    bytes.swap(again);
  }
  bytes.clear();
  return std::make_error_code(std::errc::device_or_resource_busy);
}

}  // namespace varnelle
