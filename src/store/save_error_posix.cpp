#include <cerrno>

#include "store/data_file.h"

namespace varnelle {

SaveFailure ClassifySaveError(const std::error_code& error) {
  if (!error) return SaveFailure::kNone;
  if (error == std::errc::is_a_directory) return SaveFailure::kTargetIsFolder;
  if (error == std::errc::not_supported) return SaveFailure::kNotAFile;
  if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
      error == std::errc::read_only_file_system) {
    return SaveFailure::kNoPermission;
  }
  if (error == std::errc::no_space_on_device || error == std::errc::file_too_large) {
    return SaveFailure::kDiskFull;
  }
  if (error == std::errc::text_file_busy || error == std::errc::device_or_resource_busy) {
    return SaveFailure::kInUse;
  }
  // The standard library has no portable name for an exceeded quota; compare the number itself.
  if (error.value() == EDQUOT &&
      (error.category() == std::system_category() || error.category() == std::generic_category())) {
    return SaveFailure::kDiskFull;
  }
  return SaveFailure::kOther;
}

// The rename that replaces a file needs no right on the file itself: its errors name their cause.
SaveFailure ClassifyReplaceError(const std::filesystem::path&, const std::error_code& error) {
  return ClassifySaveError(error);
}

}  // namespace varnelle
