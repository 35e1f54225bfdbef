/*
 * Turns the outcomes of saving, locking, keeping history and opening a book into GBK message text.
 * Reason and HistoryReasonText pick a sentence from book_texts for a SaveFailure or an error code,
 * ToGbk encodes it, and PathForMessage adds paths with the system's own separators. The public
 * functions join these pieces into the full messages that the front ends show.
 */
#include "texts/book_messages.h"

#include <QDir>

#include "store/book_history.h"
#include "texts/book_texts.h"
#include "texts/text_codec.h"

namespace varnelle {

namespace {

// kNotLocked, kNone and kOther all get the generic kReasonOther here; SaveFailureReason gives
// kNotLocked its own wording before this is reached.
std::u16string_view Reason(SaveFailure failure) {
  switch (failure) {
    case SaveFailure::kTargetIsFolder:
      return book_texts::kReasonTargetIsFolder;
    case SaveFailure::kNotAFile:
      return book_texts::kReasonNotAFile;
    case SaveFailure::kNoPermission:
      return book_texts::kReasonNoPermission;
    case SaveFailure::kDiskFull:
      return book_texts::kReasonDiskFull;
    case SaveFailure::kInUse:
      return book_texts::kReasonInUse;
    case SaveFailure::kCannotCheck:
      return book_texts::kReasonCannotCheck;
    case SaveFailure::kBackupFailed:
      return book_texts::kReasonBackupFailed;
    case SaveFailure::kReadOnlyFile:
      return book_texts::kReasonReadOnlyFile;
    case SaveFailure::kNotLocked:
    case SaveFailure::kNone:
    case SaveFailure::kOther:
      break;
  }
  return book_texts::kReasonOther;
}

std::u16string_view HistoryReasonText(const std::error_code& error) {
  // A file standing where the history folder should be is checked first. Any other error goes
  // through ClassifySaveError, and only permission, full disk and in-use get their own wording; a
  // full disk reuses the save's sentence.
  if (error == std::errc::not_a_directory) return book_texts::kHistoryReasonNotAFolder;
  switch (ClassifySaveError(error)) {
    case SaveFailure::kNoPermission:
      return book_texts::kHistoryReasonNoPermission;
    case SaveFailure::kDiskFull:
      return book_texts::kReasonDiskFull;
    case SaveFailure::kInUse:
      return book_texts::kHistoryReasonInUse;
    default:
      break;
  }
  return book_texts::kReasonOther;
}

}  // namespace

Text PathForMessage(const std::filesystem::path& path) {
  return ToGbk(QDir::toNativeSeparators(FromFsPath(path)));
}

namespace {

// Why a lock could not be taken: a read-only folder or a full disk in a save's words.
std::u16string_view LockReason(const std::error_code& error) {
  // A lock the file system cannot take is named before any classification, so it never ends up as
  // a refusal.
  if (error == std::errc::no_lock_available || error == std::errc::not_supported ||
      error == std::errc::function_not_supported) {
    return book_texts::kLockNotSupported;
  }
  const SaveFailure failure = ClassifySaveError(error);
  // Only these two causes reuse the save wording; every other error reads as kLockRefused.
  if (failure == SaveFailure::kNoPermission || failure == SaveFailure::kDiskFull) {
    return Reason(failure);
  }
  return book_texts::kLockRefused;
}

}  // namespace

// Only these three problems give text; every other outcome gives an empty Text.
Text LoadProblemMessage(OpenProblem problem) {
  switch (problem) {
    case OpenProblem::kNegativeCount:
      return ToGbk(book_texts::kFatalNegativeCount);
    case OpenProblem::kUnreadable:
      return ToGbk(book_texts::kFatalUnreadable);
    case OpenProblem::kNotAFile:
      return ToGbk(book_texts::kFatalNotAFile);
    case OpenProblem::kNone:
    case OpenProblem::kAbsent:
    case OpenProblem::kOpenElsewhere:
    case OpenProblem::kNotLocked:
      break;
  }
  return Text();
}

Text LockFailedMessage(const std::error_code& error) {
  return ToGbk(book_texts::kCannotLock) + ToGbk(LockReason(error));
}

// Gives one message per kept copy, in the order of `kept`. The path appears twice: once plain
// after the notice, and once in double quotes at the end of the merge hint, so that the hint ends
// in a command line to run.
std::vector<Text> LeftoverMessages(const std::vector<std::filesystem::path>& kept) {
  std::vector<Text> messages;
  for (const std::filesystem::path& copy : kept) {
    const Text where = PathForMessage(copy);
    Text message = ToGbk(book_texts::kLeftoverKept);
    message += where;
    message += ToGbk(book_texts::kLeftoverMergeHint);
    message += "\"" + where + "\"";
    messages.push_back(std::move(message));
  }
  return messages;
}

Text SaveFailureReason(const SaveResult& result) {
  // For kNotLocked the lock's own error sits in result.error, so the reason is worded as a lock
  // failure.
  if (result.failure == SaveFailure::kNotLocked) return LockFailedMessage(result.error);
  return ToGbk(Reason(result.failure));
}

Text SaveFailedMessage(const SaveResult& result) {
  return ToGbk(book_texts::kSaveFailed) + "\r\n" + SaveFailureReason(result);
}

Text HistoryNotKeptMessage(const SaveResult& result, const std::filesystem::path& data_file) {
  // An empty history_error means nothing went wrong with the history, and the result is empty
  // text. Otherwise the message is the head, the reason, the tail and the history folder of
  // `data_file`.
  if (!result.history_error) return Text();
  return ToGbk(book_texts::kHistoryNotKept) + HistoryFailureReason(result.history_error) +
         ToGbk(book_texts::kHistoryNotKeptTail) + PathForMessage(HistoryFolder(data_file));
}

Text HistoryFailureReason(const std::error_code& error) {
  return ToGbk(HistoryReasonText(error));
}

// Each copy is added only when its path is set, so the list holds zero to two messages, the backup
// first.
std::vector<Text> KeptCopyMessages(const SaveResult& result) {
  std::vector<Text> messages;
  if (!result.backup.empty()) {
    messages.push_back(ToGbk(book_texts::kNotUnderstoodKept) + PathForMessage(result.backup));
  }
  if (!result.other_version.empty()) {
    messages.push_back(ToGbk(book_texts::kOtherVersionKept) + PathForMessage(result.other_version));
  }
  return messages;
}

}  // namespace varnelle
