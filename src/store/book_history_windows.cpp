#include "store/windows_api.h"

#include "store/book_history.h"
#include "store/book_history_platform.h"

namespace varnelle {
namespace {

// FILETIME counts 100-nanosecond steps from 1601; time_t counts seconds from 1970.
constexpr unsigned long long kTicksPerSecond = 10000000ull;
constexpr unsigned long long kTicksTo1970 = 116444736000000000ull;

}  // namespace

// No owner-only rule, as for the book: on a stick or in a synced folder it would lock the owner
// out on the next machine. The folder takes the rules of the one it is in.
std::error_code MakeHistoryFolder(const std::filesystem::path& folder) {
  if (::CreateDirectoryW(folder.c_str(), nullptr)) return std::error_code();
  const DWORD error = ::GetLastError();
  if (error != ERROR_ALREADY_EXISTS) {
    return std::error_code(static_cast<int>(error), std::system_category());
  }
  const DWORD attributes = ::GetFileAttributesW(folder.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return std::error_code();
  }
  return std::make_error_code(std::errc::not_a_directory);
}

void KeepToOwner(const std::filesystem::path&) {}

void SetModificationTime(const std::filesystem::path& file, std::time_t time) {
  const HANDLE handle =
      ::CreateFileW(file.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return;
  const unsigned long long ticks =
      static_cast<unsigned long long>(time) * kTicksPerSecond + kTicksTo1970;
  FILETIME written{};
  written.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFull);
  written.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  ::SetFileTime(handle, nullptr, nullptr, &written);
  ::CloseHandle(handle);
}

std::optional<std::time_t> ModificationTime(const std::filesystem::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  const unsigned long long ticks =
      (static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << 32) |
      data.ftLastWriteTime.dwLowDateTime;
  if (ticks < kTicksTo1970) return std::time_t{0};
  return static_cast<std::time_t>((ticks - kTicksTo1970) / kTicksPerSecond);
}

std::tm LocalTimeOf(std::time_t time) {
  std::tm local{};
  ::localtime_s(&local, &time);
  return local;
}

}  // namespace varnelle
