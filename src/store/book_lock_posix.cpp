#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "store/book_lock.h"

namespace varnelle {

struct BookLock::Native {
  std::filesystem::path path;
  int fd = -1;
};

std::unique_ptr<BookLock> BookLock::Take(const std::filesystem::path& data_file,
                                         LockOutcome& outcome, std::error_code& error) {
  const std::filesystem::path path = LockPath(data_file);
  // A holder that is just letting go removes the file it locked; the loop makes sure the lock
  // taken is on the file that still carries the name.
  for (int attempt = 0; attempt < 10; ++attempt) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
      error = std::error_code(errno, std::system_category());
      outcome = LockOutcome::kUnavailable;
      return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int why = errno;
      ::close(fd);
      error = std::error_code(why, std::system_category());
      outcome = why == EWOULDBLOCK ? LockOutcome::kTakenByOther : LockOutcome::kUnavailable;
      return nullptr;
    }
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
      auto native = std::make_unique<Native>();
      native->path = path;
      native->fd = fd;
      outcome = LockOutcome::kHeld;
      error.clear();
      return std::unique_ptr<BookLock>(new BookLock(std::move(native)));
    }
    ::close(fd);
  }
  error = std::make_error_code(std::errc::resource_unavailable_try_again);
  outcome = LockOutcome::kUnavailable;
  return nullptr;
}

BookLock::BookLock(std::unique_ptr<Native> native) : native_(std::move(native)) {}

BookLock::~BookLock() {
  // Removed while still locked, so that no newcomer locks a file that is about to lose its name.
  ::unlink(native_->path.c_str());
  ::close(native_->fd);
}

}  // namespace varnelle
