#include "store/windows_api.h"

#include "store/book_lock.h"

namespace varnelle {

struct BookLock::Native {
  std::filesystem::path path;
  HANDLE file = INVALID_HANDLE_VALUE;
};

std::unique_ptr<BookLock> BookLock::Take(const std::filesystem::path& data_file,
                                         LockOutcome& outcome, std::error_code& error) {
  const std::filesystem::path path = LockPath(data_file);
  // Shared for reading and writing, so a sync client or a virus scanner reading the file does
  // not count as a holder; the byte-range lock is what excludes a second program. Deleting is
  // not shared: while any program has the file open, a holder letting go cannot remove it, so
  // no newcomer ends up locking a file that has lost its name.
  const HANDLE file =
      ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = std::error_code(static_cast<int>(::GetLastError()), std::system_category());
    outcome = LockOutcome::kUnavailable;
    return nullptr;
  }
  OVERLAPPED at{};
  if (!::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
    const DWORD why = ::GetLastError();
    ::CloseHandle(file);
    error = std::error_code(static_cast<int>(why), std::system_category());
    outcome = why == ERROR_LOCK_VIOLATION ? LockOutcome::kTakenByOther : LockOutcome::kUnavailable;
    return nullptr;
  }
  auto native = std::make_unique<Native>();
  native->path = path;
  native->file = file;
  outcome = LockOutcome::kHeld;
  error.clear();
  return std::unique_ptr<BookLock>(new BookLock(std::move(native)));
}

BookLock::BookLock(std::unique_ptr<Native> native) : native_(std::move(native)) {}

BookLock::~BookLock() {
  OVERLAPPED at{};
  ::UnlockFileEx(native_->file, 0, 1, 0, &at);
  ::CloseHandle(native_->file);
  // Fails harmlessly (a sharing violation) when a newcomer has the file open already.
  ::DeleteFileW(native_->path.c_str());
}

}  // namespace varnelle
