#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>

#include "store/platform_file.h"

namespace varnelle {
namespace {

std::error_code LastError() {
  return std::error_code(errno, std::system_category());
}

// Closes the descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (valid()) ::close(fd_);
  }
  bool valid() const { return fd_ >= 0; }
  int get() const { return fd_; }
  // Closes now, reporting the failure of the close.
  std::error_code Close() {
    const int closed = ::close(fd_);
    fd_ = -1;
    return closed == 0 ? std::error_code() : LastError();
  }

 private:
  int fd_;
};

}  // namespace

std::error_code ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
  bytes.clear();
  // Non-blocking, so that opening a pipe in the file's place returns at once.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!file.valid()) return LastError();
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return LastError();
  if (S_ISDIR(info.st_mode)) return std::make_error_code(std::errc::is_a_directory);
  if (!S_ISREG(info.st_mode)) return std::make_error_code(std::errc::not_supported);
  // Read straight into the result; a file that grows meanwhile is read on to its end.
  const std::size_t size = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
  bytes.resize(size + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t read = ::read(file.get(), bytes.data() + got, bytes.size() - got);
    if (read < 0) {
      if (errno == EINTR) continue;
      const std::error_code error = LastError();
      bytes.clear();
      return error;
    }
    if (read == 0) break;
    got += static_cast<std::size_t>(read);
  }
  bytes.resize(got);
  return std::error_code();
}

std::error_code WriteNewFile(const std::filesystem::path& path, std::string_view bytes) {
  // O_EXCL also refuses a symbolic link planted at the name. Readable by its owner only: the
  // file holds passwords.
  Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!file.valid()) return LastError();
  std::error_code error;
  while (!bytes.empty() && !error) {
    const ssize_t written = ::write(file.get(), bytes.data(), bytes.size());
    if (written < 0) {
      if (errno != EINTR) error = LastError();
    } else {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
  }
  if (!error && ::fsync(file.get()) != 0) error = LastError();
  const std::error_code close_error = file.Close();
  if (!error) error = close_error;
  if (error) ::unlink(path.c_str());
  return error;
}

void CopyAccessRights(const std::filesystem::path& model, const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(model.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  ::chmod(file.c_str(), info.st_mode & 07777);
}

std::error_code MoveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return LastError();
  // The rename has happened; a failed flush of the folder cannot undo it, and the caller must
  // not believe the old file is still in place, so it is not reported.
  SyncFolder(to.parent_path());
  return std::error_code();
}

std::error_code ExchangeIntoPlace(const std::filesystem::path& replacement,
                                  const std::filesystem::path& target,
                                  std::filesystem::path& replaced) {
  replaced.clear();
#if defined(RENAME_EXCHANGE) && defined(RENAME_NOREPLACE)
  // A few rounds at most: each is lost only to another program creating or removing the target
  // at the very moment between the two calls.
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (::renameat2(AT_FDCWD, replacement.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) ==
        0) {
      // The two names have swapped their files: the old one now carries the replacement's name.
      replaced = replacement;
      SyncFolder(target.parent_path());
      return std::error_code();
    }
    if (errno == EINVAL || errno == ENOSYS) return std::make_error_code(std::errc::not_supported);
    if (errno != ENOENT) return LastError();
    // Nothing at the target (a new book): a move that never overwrites what may have appeared.
    if (::renameat2(AT_FDCWD, replacement.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) ==
        0) {
      SyncFolder(target.parent_path());
      return std::error_code();
    }
    if (errno == EINVAL || errno == ENOSYS) return std::make_error_code(std::errc::not_supported);
    if (errno != EEXIST) return LastError();
  }
  return std::make_error_code(std::errc::resource_unavailable_try_again);
#else
  // No exchange on this system: the caller replaces by rename after a last look.
  (void)replacement;
  (void)target;
  return std::make_error_code(std::errc::not_supported);
#endif
}

std::error_code MoveToFreeName(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    SyncFolder(to.parent_path());
    return std::error_code();
  }
  if (errno != EINVAL && errno != ENOSYS) return LastError();
#endif
  // Where the file system has no such rename: a second name, then the first one dropped.
  if (::link(from.c_str(), to.c_str()) != 0) return LastError();
  ::unlink(from.c_str());
  SyncFolder(to.parent_path());
  return std::error_code();
}

std::error_code SyncFolder(const std::filesystem::path& folder) {
  const std::filesystem::path name = folder.empty() ? std::filesystem::path(".") : folder;
  Descriptor dir(::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) return LastError();
  if (::fsync(dir.get()) != 0) return LastError();
  return dir.Close();
}

std::error_code RemoveFile(const std::filesystem::path& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return LastError();
  return std::error_code();
}

std::tm LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return local;
}

}  // namespace varnelle
