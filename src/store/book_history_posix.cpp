/*
 * POSIX side of the history's system calls: makes the owner-only history folder, narrows a version
 * to its owner, sets and reads modification times, and turns a time into local calendar time.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "store/book_history.h"
#include "store/book_history_platform.h"

namespace varnelle {

std::error_code MakeHistoryFolder(const std::filesystem::path& folder) {
  // Owner only, like the book: the versions hold the same passwords.
  if (::mkdir(folder.c_str(), 0700) == 0) return std::error_code();
  // Saved at once, before stat can overwrite errno.
  const int error = errno;
  if (error != EEXIST) return std::error_code(error, std::system_category());
  struct stat info {};
  // stat follows a symbolic link, so a link to a folder passes; a file or a broken link gives
  // not_a_directory.
  if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return std::error_code();
  return std::make_error_code(std::errc::not_a_directory);
}

void KeepToOwner(const std::filesystem::path& file) {
  ::chmod(file.c_str(), 0600);
}

void SetModificationTime(const std::filesystem::path& file, std::time_t time) {
  // UTIME_OMIT leaves the access time alone; only the modification time is set, in whole seconds.
  const struct timespec times[2] = {{0, UTIME_OMIT}, {time, 0}};
  ::utimensat(AT_FDCWD, file.c_str(), times, 0);
}

std::optional<std::time_t> ModificationTime(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return info.st_mtime;
}

std::tm LocalTimeOf(std::time_t time) {
  std::tm local{};
  ::localtime_r(&time, &local);
  return local;
}

}  // namespace varnelle
