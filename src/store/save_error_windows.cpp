#include "store/windows_api.h"

#include <filesystem>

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

SaveFailure ClassifyReplaceError(const std::filesystem::path& target,
                                 const std::error_code& error) {
  if (error.category() != std::system_category()) return ClassifySaveError(error);
  switch (static_cast<DWORD>(error.value())) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2:
      break;
    default:
      return ClassifySaveError(error);
  }
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return SaveFailure::kReadOnlyFile;
  }
  // A file another program holds open cannot be opened for this program alone.
  const HANDLE alone = ::CreateFileW(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
  if (alone == INVALID_HANDLE_VALUE) {
    const DWORD why = ::GetLastError();
    if (why == ERROR_SHARING_VIOLATION || why == ERROR_LOCK_VIOLATION) return SaveFailure::kInUse;
  } else {
    ::CloseHandle(alone);
  }
  return ClassifySaveError(error);
}

}  // namespace varnelle
