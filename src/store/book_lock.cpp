/*
 * Platform-neutral parts of BookLock: the lock file's name, and locking the file a save really
 * writes.
 */
#include "store/book_lock.h"

#include "store/file_replace.h"

namespace varnelle {

std::filesystem::path BookLock::LockPath(const std::filesystem::path& data_file) {
  std::filesystem::path lock = data_file;
  // += appends to the whole name, so "数据.ini" gives "数据.ini.lock".
  lock += ".lock";
  return lock;
}

std::unique_ptr<BookLock> BookLock::TakeForBook(const std::filesystem::path& data_file,
                                                LockOutcome& outcome, std::error_code& error) {
  // Resolving links first gives every path to one book one lock file.
  return Take(FollowLinks(data_file), outcome, error);
}

}  // namespace varnelle
