#include "store/windows_api.h"

#include <cstddef>

#include "store/file_replace.h"
#include "store/platform_file.h"

namespace varnelle {
namespace {

std::error_code LastError() {
  return std::error_code(static_cast<int>(::GetLastError()), std::system_category());
}

// Closes the handle when it goes out of scope.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (valid()) ::CloseHandle(handle_);
  }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  // Closes now, reporting the failure of the close.
  std::error_code Close() {
    const BOOL closed = ::CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return closed ? std::error_code() : LastError();
  }

 private:
  HANDLE handle_;
};

}  // namespace

std::error_code ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
  bytes.clear();
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return std::make_error_code(std::errc::is_a_directory);
  }
  // Shared for writing and deleting too: a sync client or a virus scanner holding the file open
  // must not make it unreadable.
  Handle file(::CreateFileW(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      return std::make_error_code(std::errc::no_such_file_or_directory);
    }
    return std::error_code(static_cast<int>(error), std::system_category());
  }
  if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
    return std::make_error_code(std::errc::not_supported);
  }
  char buffer[64 * 1024];
  for (;;) {
    DWORD read = 0;
    if (!::ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr)) {
      const std::error_code error = LastError();
      bytes.clear();
      return error;
    }
    if (read == 0) break;
    bytes.append(buffer, read);
  }
  return file.Close();
}

// New files take the access rules of their folder. An owner-only rule is deliberately not set:
// a book on an NTFS stick or in a synced folder is opened on other machines, where the account
// that wrote it does not exist and such a rule would lock its owner out.
std::error_code WriteNewFile(const std::filesystem::path& path, std::string_view bytes) {
  Handle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
      return std::make_error_code(std::errc::file_exists);
    }
    return std::error_code(static_cast<int>(error), std::system_category());
  }
  std::error_code error;
  while (!bytes.empty() && !error) {
    const DWORD chunk = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!::WriteFile(file.get(), bytes.data(), chunk, &written, nullptr)) {
      error = LastError();
    } else {
      bytes.remove_prefix(written);
    }
  }
  if (!error && !::FlushFileBuffers(file.get())) error = LastError();
  const std::error_code close_error = file.Close();
  if (!error) error = close_error;
  if (error) ::DeleteFileW(path.c_str());
  return error;
}

// The rights live in the folder's rules, which the new file already took; the read-only flag is
// not copied, since it would keep the staged file from taking the old one's place or from being
// removed after a failure.
void CopyAccessRights(const std::filesystem::path&, const std::filesystem::path&) {}

std::error_code MoveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (!::MoveFileExW(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return LastError();
  }
  return std::error_code();
}

std::error_code ExchangeIntoPlace(const std::filesystem::path& replacement,
                                  const std::filesystem::path& target,
                                  std::filesystem::path& replaced) {
  replaced.clear();
  for (int attempt = 0; attempt < 10; ++attempt) {
    // ReplaceFileW gives the old file the backup name in the same step as the new file takes
    // its place.
    const std::filesystem::path backup = FreshStagingPath(target);
    if (::ReplaceFileW(target.c_str(), replacement.c_str(), backup.c_str(),
                       REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
      replaced = backup;
      return std::error_code();
    }
    const DWORD error = ::GetLastError();
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
      // The old file already carries the backup name, but the new one could not take its
      // place: the old one goes back.
      ::MoveFileExW(backup.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
    }
    if (error != ERROR_FILE_NOT_FOUND) {
      return std::error_code(static_cast<int>(error), std::system_category());
    }
    // Nothing at the target (a new book): a move that never overwrites what may have appeared.
    if (::MoveFileExW(replacement.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
      return std::error_code();
    }
    const DWORD move_error = ::GetLastError();
    if (move_error != ERROR_FILE_EXISTS && move_error != ERROR_ALREADY_EXISTS) {
      return std::error_code(static_cast<int>(move_error), std::system_category());
    }
  }
  return std::make_error_code(std::errc::resource_unavailable_try_again);
}

std::error_code MoveToFreeName(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Without MOVEFILE_REPLACE_EXISTING the move fails when the name is taken.
  if (!::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
      return std::make_error_code(std::errc::file_exists);
    }
    return std::error_code(static_cast<int>(error), std::system_category());
  }
  return std::error_code();
}

// The file system's own journal keeps folder entries; there is nothing to flush separately.
std::error_code SyncFolder(const std::filesystem::path&) {
  return std::error_code();
}

std::error_code RemoveFile(const std::filesystem::path& path) {
  if (::DeleteFileW(path.c_str())) return std::error_code();
  DWORD error = ::GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::error_code();
  // A read-only file cannot be deleted until the flag is cleared.
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
      ::SetFileAttributesW(path.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY})) {
    if (::DeleteFileW(path.c_str())) return std::error_code();
    error = ::GetLastError();
  }
  return std::error_code(static_cast<int>(error), std::system_category());
}

std::tm LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_s(&local, &now);
  return local;
}

}  // namespace varnelle
