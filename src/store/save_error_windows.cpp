#include "store/windows_api.h"

#include "store/data_file.h"

// Older MinGW-w64 headers lack this code; its value is fixed by the system.
#ifndef ERROR_DISK_QUOTA_EXCEEDED
#define ERROR_DISK_QUOTA_EXCEEDED 1295L
#endif

namespace varnelle {

// The system's own codes are looked at first: the standard library folds several of them (a
// sharing violation, a full quota) into conditions that would name the wrong cause.
SaveFailure ClassifySaveError(const std::error_code& error) {
  if (!error) return SaveFailure::kNone;
  if (error.category() == std::system_category()) {
    switch (static_cast<DWORD>(error.value())) {
      case ERROR_SHARING_VIOLATION:
      case ERROR_LOCK_VIOLATION:
      case ERROR_USER_MAPPED_FILE:
        return SaveFailure::kInUse;
      case ERROR_DISK_FULL:
      case ERROR_HANDLE_DISK_FULL:
      case ERROR_DISK_QUOTA_EXCEEDED:
      case ERROR_FILE_TOO_LARGE:
        return SaveFailure::kDiskFull;
      case ERROR_ACCESS_DENIED:
      case ERROR_WRITE_PROTECT:
      case ERROR_PRIVILEGE_NOT_HELD:
        return SaveFailure::kNoPermission;
      case ERROR_DIRECTORY:
        return SaveFailure::kTargetIsFolder;
      default:
        return SaveFailure::kOther;
    }
  }
  if (error == std::errc::is_a_directory) return SaveFailure::kTargetIsFolder;
  if (error == std::errc::not_supported) return SaveFailure::kNotAFile;
  if (error == std::errc::permission_denied) return SaveFailure::kNoPermission;
  if (error == std::errc::no_space_on_device || error == std::errc::file_too_large) {
    return SaveFailure::kDiskFull;
  }
  return SaveFailure::kOther;
}

}  // namespace varnelle
