#pragma once

#include <filesystem>
#include <memory>
#include <system_error>

// One writer per book: while a program holds a book's lock, no other program (or a second copy
// of this one) can take it. The system drops the lock with the process, so a crash, a kill or a
// power cut never leaves a lock behind that keeps the next start out.
namespace varnelle {

enum class LockOutcome {
  kHeld,          // this program now holds the book
  kTakenByOther,  // another program holds it
  kUnavailable,   // no lock can be made here (a read-only folder): nobody can write here either
};

class BookLock {
 public:
  // Tries once, without waiting, to take the lock of the data file at `data_file` (a lock file
  // beside it, removed again on release).
  static std::unique_ptr<BookLock> Take(const std::filesystem::path& data_file,
                                        LockOutcome& outcome, std::error_code& error);

  // Take for the book at `data_file` as a save will write it: a symbolic link is followed, so
  // that every path to one book takes the same lock.
  static std::unique_ptr<BookLock> TakeForBook(const std::filesystem::path& data_file,
                                               LockOutcome& outcome, std::error_code& error);

  // The lock file beside `data_file`: its name with ".lock" appended.
  static std::filesystem::path LockPath(const std::filesystem::path& data_file);

  ~BookLock();
  BookLock(const BookLock&) = delete;
  BookLock& operator=(const BookLock&) = delete;

 private:
  struct Native;
  explicit BookLock(std::unique_ptr<Native> native);
  std::unique_ptr<Native> native_;
};

}  // namespace varnelle
