#include <string>

#include "store/book_history.h"
#include "store/data_file.h"
#include "store/file_replace.h"
#include "store/kept_copy.h"
#include "store/platform_file.h"

namespace varnelle {
namespace {

SaveResult Failed(SaveFailure failure, std::error_code error) {
  SaveResult result;
  result.failure = failure;
  result.error = error;
  return result;
}

SaveResult Replace(const std::filesystem::path& target, const std::string& bytes,
                   SaveResult result) {
  if (const std::error_code error = ReplaceFileContents(target, bytes)) {
    result.failure = ClassifySaveError(error);
    result.error = error;
  }
  return result;
}

}  // namespace

bool DataFileIsAbsent(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type() ==
         std::filesystem::file_type::not_found;
}

SaveResult SaveDataFile(const std::filesystem::path& path, const AppSettings& settings,
                        const RecordTable& table, DiskState& disk) {
  const std::filesystem::path target = FollowLinks(path);

  // What is there now decides whether anything must be kept first.
  std::string current;
  bool present = true;
  if (const std::error_code error = ReadWholeFile(target, current)) {
    if (error == std::errc::is_a_directory) {
      return Failed(SaveFailure::kTargetIsFolder, error);
    }
    if (error == std::errc::not_supported) return Failed(SaveFailure::kNotAFile, error);
    if (error != std::errc::no_such_file_or_directory) {
      return Failed(SaveFailure::kCannotCheck, error);
    }
    present = false;
  }

  SaveResult result;
  if (present) {
    const FileFingerprint now = FileFingerprint::Of(current);
    const bool changed = now != disk.last_seen;
    if (changed || disk.keep_copy_before_next_save) {
      const CopyKind kind = changed ? CopyKind::kChangedElsewhere : CopyKind::kAsItWas;
      std::filesystem::path& copy = changed ? result.other_version : result.backup;
      if (const std::error_code error = KeepCopy(target, current, kind, copy)) {
        return Failed(SaveFailure::kBackupFailed, error);
      }
      // Those bytes are safe now: a retry after a failure below keeps no second copy.
      disk.last_seen = now;
      disk.keep_copy_before_next_save = false;
    }
    // History: the book as it is now becomes an earlier version before it is replaced. A
    // version that cannot be kept is reported, not a reason to refuse the save.
    result.history_error = KeepVersionBytes(target, current, &result.history_version);
  }
  current.clear();
  current.shrink_to_fit();

  const std::string bytes = RenderDataFile(settings, table);
  result = Replace(target, bytes, std::move(result));
  if (result.ok()) {
    disk.last_seen = FileFingerprint::Of(bytes);
    disk.keep_copy_before_next_save = false;
  }
  return result;
}

SaveResult SaveDataFileAs(const std::filesystem::path& path, const AppSettings& settings,
                          const RecordTable& table) {
  const std::filesystem::path target = FollowLinks(path);
  std::error_code status_error;
  if (std::filesystem::is_directory(target, status_error)) {
    return Failed(SaveFailure::kTargetIsFolder, std::make_error_code(std::errc::is_a_directory));
  }
  return Replace(target, RenderDataFile(settings, table), SaveResult());
}

}  // namespace varnelle
