#include "store/book.h"

#include "store/leftovers.h"

namespace varnelle {
namespace {

// Takes the lock when `book` does not hold it; the outcome of the attempt.
LockOutcome TakeLock(Book& book, std::error_code& error) {
  if (book.lock != nullptr) return LockOutcome::kHeld;
  LockOutcome outcome = LockOutcome::kUnavailable;
  book.lock = BookLock::TakeForBook(book.path, outcome, error);
  return outcome;
}

}  // namespace

OpenProblem ProblemOf(const LoadResult& load) {
  switch (load.problem) {
    case LoadProblem::kNone:
      return OpenProblem::kNone;
    case LoadProblem::kNegativeCount:
      return OpenProblem::kNegativeCount;
    case LoadProblem::kUnreadable:
      return OpenProblem::kUnreadable;
    case LoadProblem::kNotAFile:
      return OpenProblem::kNotAFile;
  }
  return OpenProblem::kUnreadable;
}

OpenResult OpenBook(const std::filesystem::path& path, BookUse use, Book& book) {
  OpenResult result;
  book.path = path;
  if (use != BookUse::kRead) {
    const LockOutcome outcome = TakeLock(book, result.error);
    if (outcome == LockOutcome::kTakenByOther) {
      result.problem = OpenProblem::kOpenElsewhere;
      return result;
    }
    if (outcome != LockOutcome::kHeld && use == BookUse::kWrite) {
      result.problem = OpenProblem::kNotLocked;
      return result;
    }
    result.error.clear();
  }

  // Whoever holds the book looks after what a stopped save left; the usual case, no leftover,
  // takes no lock for nothing.
  if (book.lock != nullptr) {
    result.leftovers_kept = RecoverLeftovers(path).kept;
  } else if (use == BookUse::kRead && !FindLeftovers(path).empty()) {
    LockOutcome outcome = LockOutcome::kUnavailable;
    std::error_code error;
    if (const auto moment = BookLock::TakeForBook(path, outcome, error)) {
      result.leftovers_kept = RecoverLeftovers(path).kept;
    }
  }

  // When it cannot be told whether the file is there, it is loaded, so that a new book never
  // replaces a file that could not be looked at.
  if (DataFileIsAbsent(path)) {
    result.problem = OpenProblem::kAbsent;
    return result;
  }
  const LoadResult load = LoadDataFile(path, book.settings, book.records);
  result.problem = ProblemOf(load);
  result.error = load.error;
  if (load.ok()) book.disk = load.disk;
  return result;
}

SaveResult SaveBook(Book& book) {
  std::error_code error;
  const LockOutcome outcome = TakeLock(book, error);
  if (outcome != LockOutcome::kHeld) {
    SaveResult refused;
    refused.failure = SaveFailure::kNotLocked;
    refused.error = outcome == LockOutcome::kTakenByOther
                        ? std::make_error_code(std::errc::device_or_resource_busy)
                        : error;
    return refused;
  }
  return SaveDataFile(book.path, book.settings, book.records, book.disk);
}

}  // namespace varnelle
