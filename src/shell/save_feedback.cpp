#include "shell/save_feedback.h"

#include <QDir>

#include "shell/system_texts.h"
#include "shell/text_codec.h"
#include "store/book_history.h"

namespace varnelle {

namespace {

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
    case SaveFailure::kNone:
    case SaveFailure::kOther:
      break;
  }
  return texts::kReasonOther;
}

std::u16string_view HistoryReasonText(const std::error_code& error) {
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

Text SaveFailedMessage(const SaveResult& result) {
  return ToGbk(texts::kSaveFailed) + "\r\n" + ToGbk(Reason(result.failure));
}

Text CloseSaveFailedMessage(const SaveResult& result) {
  return ToGbk(texts::kCloseSaveFailedIntro) + ToGbk(Reason(result.failure)) +
         ToGbk(texts::kCloseSaveFailedChoices);
}

Text HistoryNotKeptMessage(const SaveResult& result, const std::filesystem::path& data_file) {
  if (!result.history_error) return Text();
  return ToGbk(texts::kHistoryNotKept) + HistoryFailureReason(result.history_error) +
         ToGbk(texts::kHistoryNotKeptTail) + PathForMessage(HistoryFolder(data_file));
}

Text HistoryFailureReason(const std::error_code& error) {
  return ToGbk(HistoryReasonText(error));
}

std::vector<Text> KeptCopyMessages(const SaveResult& result) {
  std::vector<Text> messages;
  if (!result.backup.empty()) {
    messages.push_back(ToGbk(texts::kNotUnderstoodKept) + PathForMessage(result.backup));
  }
  if (!result.other_version.empty()) {
    messages.push_back(ToGbk(texts::kOtherVersionKept) + PathForMessage(result.other_version));
  }
  return messages;
}

}  // namespace varnelle
