/*
 * Turns save, lock and history outcomes into GBK message texts for the window's boxes and notices.
 * Each function picks a fixed text by failure kind or error code, then appends paths in the
 * system's own separators through PathForMessage. A save that failed for want of its lock reuses
 * LockFailedMessage, so a refused lock reads the same at load and at save. The list functions give
 * one message per kept copy, and an empty result means there is nothing to report.
 */
#include "shell/save_feedback.h"

#include <QDir>

#include "shell/system_texts.h"
#include "shell/text_codec.h"
#include "store/book_history.h"

namespace varnelle {

namespace {

// Not locked, none and other have no text of their own and get the general reason; FailureReason
// words the not-locked case itself, before this is reached.
std::u16string_view Reason(SaveFailure failure) {
  switch (failure) {
    case SaveFailure::kTargetIsFolder:
      return texts::kReasonTargetIsFolder;
    case SaveFailure::kNotAFile:
      return texts::kReasonNotAFile;
    case SaveFailure::kNoPermission:
      return texts::kReasonNoPermission;
    case SaveFailure::kDiskFull:
      return texts::kReasonDiskFull;
    case SaveFailure::kInUse:
      return texts::kReasonInUse;
    case SaveFailure::kCannotCheck:
      return texts::kReasonCannotCheck;
    case SaveFailure::kBackupFailed:
      return texts::kReasonBackupFailed;
    case SaveFailure::kReadOnlyFile:
      return texts::kReasonReadOnlyFile;
    case SaveFailure::kNotLocked:
    case SaveFailure::kNone:
    case SaveFailure::kOther:
      break;
  }
  return texts::kReasonOther;
}

std::u16string_view HistoryReasonText(const std::error_code& error) {
  // Tested before classification, so that this error gets its own wording rather than whatever
  // ClassifySaveError makes of it; disk full then shares the save's wording.
  if (error == std::errc::not_a_directory) return texts::kHistoryReasonNotAFolder;
  switch (ClassifySaveError(error)) {
    case SaveFailure::kNoPermission:
      return texts::kHistoryReasonNoPermission;
    case SaveFailure::kDiskFull:
      return texts::kReasonDiskFull;
    case SaveFailure::kInUse:
      return texts::kHistoryReasonInUse;
    default:
      break;
  }
  return texts::kReasonOther;
}

}  // namespace

Text PathForMessage(const std::filesystem::path& path) {
  return ToGbk(QDir::toNativeSeparators(FromFsPath(path)));
}

namespace {

// Why a lock could not be taken: a read-only folder or a full disk in a save's words.
std::u16string_view LockReason(const std::error_code& error) {
  // Lock calls the file system cannot serve say the lock is unsupported; of the other errors only
  // permission and disk full borrow a save's reason, and the rest say refused.
  if (error == std::errc::no_lock_available || error == std::errc::not_supported ||
      error == std::errc::function_not_supported) {
    return texts::kLockNotSupported;
  }
  const SaveFailure failure = ClassifySaveError(error);
  if (failure == SaveFailure::kNoPermission || failure == SaveFailure::kDiskFull) {
    return Reason(failure);
  }
  return texts::kLockRefused;
}

}  // namespace

Text LockFailedMessage(const std::error_code& error) {
  return ToGbk(texts::kCannotLock) + ToGbk(LockReason(error));
}

std::vector<Text> LeftoverMessages(const std::vector<std::filesystem::path>& kept) {
  std::vector<Text> messages;
  for (const std::filesystem::path& copy : kept) {
    const Text where = PathForMessage(copy);
    // The path is given twice, the second time in quotes after the merge hint.
    messages.push_back(ToGbk(texts::kLeftoverKept) + where + ToGbk(texts::kLeftoverMergeHint) +
                       "\"" + where + "\"");
  }
  return messages;
}

namespace {

// The failure's reason; a lock that could not be taken says so, with its own reason.
Text FailureReason(const SaveResult& result) {
  if (result.failure == SaveFailure::kNotLocked) return LockFailedMessage(result.error);
  return ToGbk(Reason(result.failure));
}

}  // namespace

Text SaveFailedMessage(const SaveResult& result) {
  return ToGbk(texts::kSaveFailed) + "\r\n" + FailureReason(result);
}

Text CloseSaveFailedMessage(const SaveResult& result) {
  return ToGbk(texts::kCloseSaveFailedIntro) + FailureReason(result) +
         ToGbk(texts::kCloseSaveFailedChoices);
}

Text HistoryNotKeptMessage(const SaveResult& result, const std::filesystem::path& data_file) {
  // An error code holding no error means the history was kept, and the empty text tells the caller
  // there is nothing to show.
  if (!result.history_error) return Text();
  return ToGbk(texts::kHistoryNotKept) + HistoryFailureReason(result.history_error) +
         ToGbk(texts::kHistoryNotKeptTail) + PathForMessage(HistoryFolder(data_file));
}

Text HistoryFailureReason(const std::error_code& error) {
  return ToGbk(HistoryReasonText(error));
}

std::vector<Text> KeptCopyMessages(const SaveResult& result) {
  std::vector<Text> messages;
  // At most two messages: one for the backup of a file that was not understood, one for the other
  // version, each only when its path is set.
  if (!result.backup.empty()) {
    messages.push_back(ToGbk(texts::kNotUnderstoodKept) + PathForMessage(result.backup));
  }
  if (!result.other_version.empty()) {
    messages.push_back(ToGbk(texts::kOtherVersionKept) + PathForMessage(result.other_version));
  }
  return messages;
}

}  // namespace varnelle
