#include <optional>
#include <string>

#include "store/book_history.h"
#include "store/data_file.h"
#include "store/file_replace.h"
#include "store/kept_copy.h"
#include "store/platform_file.h"
#include "store/settled_read.h"

namespace varnelle {
namespace {

SaveResult Failed(SaveFailure failure, std::error_code error) {
  SaveResult result;
  result.failure = failure;
  result.error = error;
  return result;
}

SaveResult Failed(std::error_code error) {
  return Failed(ClassifySaveError(error), error);
}

// What stands at the data file's place, before anything is written: a folder or something that
// is not a file can never be replaced by a save.
SaveFailure PlaceProblem(const std::filesystem::path& target) {
  std::error_code error;
  const std::filesystem::file_type type = std::filesystem::status(target, error).type();
  if (type == std::filesystem::file_type::directory) return SaveFailure::kTargetIsFolder;
  if (type != std::filesystem::file_type::regular &&
      type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none) {
    return SaveFailure::kNotAFile;
  }
  return SaveFailure::kNone;
}

SaveFailure ReadProblem(const std::error_code& error) {
  if (error == std::errc::is_a_directory) return SaveFailure::kTargetIsFolder;
  if (error == std::errc::not_supported) return SaveFailure::kNotAFile;
  return SaveFailure::kCannotCheck;
}

// The copy that must be kept of `found`, the bytes that stood at the data file's place, if any:
// another program's version, or a file the load did not understand exactly.
std::optional<CopyKind> CopyOwed(const std::string& found, const DiskState& disk) {
  if (FileFingerprint::Of(found) != disk.last_seen) return CopyKind::kChangedElsewhere;
  if (disk.keep_copy_before_next_save) return CopyKind::kAsItWas;
  return std::nullopt;
}

std::filesystem::path& CopyField(SaveResult& result, CopyKind kind) {
  return kind == CopyKind::kChangedElsewhere ? result.other_version : result.backup;
}

// Moves `replaced`, whose bytes are `found`, into the history. Where it cannot go there, the save
// still stands, and says that no version was kept.
void KeepInHistory(const std::filesystem::path& target, const std::filesystem::path& replaced,
                   const std::string& found, SaveResult& result) {
  result.history_error = KeepVersionFile(target, replaced, found, &result.history_version);
  if (result.history_error) RemoveFile(replaced);
}

// After the exchange could not be followed through: puts the replaced file back in the data
// file's place. The file that comes out is removed when it is this save's own; anything else that
// stood there meanwhile stays under a staging name, where the next start finds it. False when
// the old file could not be put back.
bool PutBack(const std::filesystem::path& target, const std::filesystem::path& replaced,
             const std::string& bytes) {
  std::filesystem::path out;
  if (ExchangeIntoPlace(replaced, target, out)) return false;
  if (out.empty()) return true;
  // Normally this save's own file, which may carry rights that keep even its owner from reading
  // it (copied from the old file); then its size tells it.
  std::string found;
  std::error_code error;
  const bool ours = ReadSettledFile(out, found)
                        ? std::filesystem::file_size(out, error) == bytes.size() && !error
                        : found == bytes;
  if (ours) RemoveFile(out);
  return true;
}

// Where the system cannot exchange two files in one step: a last look at what stands there, as
// late as possible, right before the staged file is renamed into its place. A version renamed
// into place between the look and the rename is lost; the exchange leaves no such moment.
SaveResult SaveByRename(const std::filesystem::path& target, const std::filesystem::path& staged,
                        DiskState& disk) {
  std::string found;
  const std::error_code read_error = ReadSettledFile(target, found);
  if (read_error && read_error != std::errc::no_such_file_or_directory) {
    RemoveFile(staged);
    return Failed(ReadProblem(read_error), read_error);
  }
  SaveResult result;
  if (!read_error) {
    result.history_error = KeepVersionBytes(target, found, &result.history_version);
    if (const std::optional<CopyKind> kind = CopyOwed(found, disk)) {
      if (const std::error_code error = KeepCopy(target, found, *kind, CopyField(result, *kind))) {
        RemoveFile(staged);
        return Failed(SaveFailure::kBackupFailed, error);
      }
      // Those bytes are safe now: a retry after a failure below keeps no second copy.
      disk.last_seen = FileFingerprint::Of(found);
      disk.keep_copy_before_next_save = false;
    }
  }
  if (const std::error_code error = CommitReplacement(staged, target)) {
    SaveResult failed = Failed(ClassifyReplaceError(target, error), error);
    failed.backup = result.backup;
    failed.other_version = result.other_version;
    return failed;
  }
  return result;
}

// Puts the staged file in the data file's place and looks at exactly what it replaced: another
// program's version or a file not understood is kept under a copy's name beside the book; every
// version replaced goes into the history.
SaveResult SaveByExchange(const std::filesystem::path& target, const std::filesystem::path& staged,
                          const std::string& bytes, DiskState& disk, bool& unsupported) {
  std::filesystem::path replaced;
  const std::error_code exchange_error = ExchangeIntoPlace(staged, target, replaced);
  if (exchange_error == std::errc::not_supported) {
    unsupported = true;
    return SaveResult();
  }
  if (exchange_error) {
    RemoveFile(staged);
    return Failed(ClassifyReplaceError(target, exchange_error), exchange_error);
  }
  SaveResult result;
  if (replaced.empty()) return result;  // nothing stood there

  std::string found;
  const std::error_code read_error = ReadSettledFile(replaced, found);
  std::optional<CopyKind> kind;
  if (!read_error) kind = CopyOwed(found, disk);
  if (read_error || kind) {
    // Kept beside the book under a copy's name, where the user is told to look; the file itself
    // then goes into the history like any version replaced.
    std::error_code keep_error = read_error;
    if (!keep_error) keep_error = KeepCopy(target, found, *kind, CopyField(result, *kind));
    if (!keep_error) {
      KeepInHistory(target, replaced, found, result);
      return result;
    }
    // What was replaced cannot be looked at or kept: the save is undone rather than lose it.
    if (PutBack(target, replaced, bytes)) {
      return Failed(read_error ? ReadProblem(read_error) : SaveFailure::kBackupFailed, keep_error);
    }
    // Not even that: the new book stays, and the old file is kept under the name it has now.
    CopyField(result, kind.value_or(CopyKind::kChangedElsewhere)) = replaced;
    return result;
  }
  // The version this program last saw becomes the newest earlier version in the history.
  KeepInHistory(target, replaced, found, result);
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
  if (const SaveFailure problem = PlaceProblem(target); problem != SaveFailure::kNone) {
    return Failed(problem, problem == SaveFailure::kTargetIsFolder
                               ? std::make_error_code(std::errc::is_a_directory)
                               : std::make_error_code(std::errc::not_supported));
  }

  // The new book is written and flushed first; what stands in its place is looked at only as
  // it is replaced.
  const std::string bytes = RenderDataFile(settings, table);
  std::filesystem::path staged;
  if (const std::error_code error = StageReplacement(target, bytes, staged)) return Failed(error);

  bool unsupported = false;
  SaveResult result = SaveByExchange(target, staged, bytes, disk, unsupported);
  if (unsupported) result = SaveByRename(target, staged, disk);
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
  if (const std::error_code error = ReplaceFileContents(target, RenderDataFile(settings, table))) {
    return Failed(error);
  }
  return SaveResult();
}

}  // namespace varnelle
