#pragma once

#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "common/account_record.h"
#include "store/book_lock.h"
#include "store/data_file.h"

// A book as the window and the command-line companion hold it: the one way to open it (its lock,
// whether it is there, the leftovers of a stopped save, the load) and to save it. Each front end
// turns the outcomes into its own boxes or lines.
namespace varnelle {

struct Book {
  std::filesystem::path path;
  AppSettings settings;
  RecordTable records;
  // What the data file held when last read or written, and whether a copy is owed.
  DiskState disk;
  // Keeps other copies of the program from writing the same book while this one has it.
  std::unique_ptr<BookLock> lock;
};

// What the book is opened for, which decides what becomes of its lock.
enum class BookUse {
  // Read once: no lock is kept. Leftovers of a stopped save are looked after under the lock for
  // that moment, unless another program has it (its save may be under way).
  kRead,
  // To be changed: nothing goes on without the lock.
  kWrite,
  // Shown for as long as a window is open: the lock when it can be had. Where none can be made
  // (a read-only folder) the book opens all the same, and each save tries again.
  kShow,
};

enum class OpenProblem {
  kNone,
  // No data file: a new book for whoever creates one, an error for whoever wanted to read it.
  // The lock, where the use takes one, is held all the same.
  kAbsent,
  kOpenElsewhere,  // another copy of the program holds the lock
  kNotLocked,      // the lock could not be made (BookUse::kWrite); the reason is in lock_error
  kNegativeCount,  // the load's problems, as LoadProblem names them
  kUnreadable,
  kNotAFile,
};

struct OpenResult {
  OpenProblem problem = OpenProblem::kNone;
  std::error_code error;  // behind kNotLocked and kUnreadable
  // Leftovers of a stopped save that were whole books, now kept under a copy's name.
  std::vector<std::filesystem::path> leftovers_kept;
  bool ok() const { return problem == OpenProblem::kNone; }
};

// A load's problem as an outcome of opening a book.
OpenProblem ProblemOf(const LoadResult& load);

// Opens the book at `path` into `book` for `use`. A lock `book` already holds is kept.
OpenResult OpenBook(const std::filesystem::path& path, BookUse use, Book& book);

// The safe save of `book` (SaveDataFile), under its lock: taken first when not held, and nothing
// written without it (SaveFailure::kNotLocked).
SaveResult SaveBook(Book& book);

}  // namespace varnelle
