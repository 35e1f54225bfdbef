#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "common/account_record.h"
#include "store/file_fingerprint.h"

// The data file beside the program: an INI file whose values, all but the version text, are
// sealed. It is read once per load and always rewritten whole.
namespace varnelle {

// "数据.ini", as the file system spells it (UTF-8 on Linux, UTF-16 on Windows).
std::filesystem::path DataFileName();

// What this program knows of the data file on the disk between a load and the saves after it.
struct DiskState {
  // The file as this program last read or wrote it (or its absence). A save that finds anything
  // else there keeps that version beside it before replacing it.
  FileFingerprint last_seen = FileFingerprint::Absent();
  // The file's bytes were not exactly what this program would write for what it loaded: the
  // next save keeps a copy of them before replacing them.
  bool keep_copy_before_next_save = false;
};

// Whether nothing at all, file or folder, stands at `path`. When that cannot be told (the folder
// cannot be searched) the answer is no, so that a new book is never started over a file that
// could not be looked at.
bool DataFileIsAbsent(const std::filesystem::path& path);

enum class LoadProblem {
  kNone,
  // A negative record count: the file is corrupt and the program must stop without writing.
  kNegativeCount,
  // The file is there but could not be read (no permission, held by another program). Nothing
  // was loaded; the program must stop rather than show an empty book it would save.
  kUnreadable,
  // Something that is not a file stands in the data file's place (a pipe, a device).
  kNotAFile,
};

struct LoadResult {
  LoadProblem problem = LoadProblem::kNone;
  std::error_code error;  // the system's error behind kUnreadable
  DiskState disk;
  bool ok() const { return problem == LoadProblem::kNone; }
};

// Rebuilds the count, the login password and the records from the file at `path`, read as the
// Windows profile functions read it (UTF-16 with a byte-order mark, any line ends, quoted
// values). A missing file, section or key reads as empty; a folder in the file's place reads as
// an empty file. On a negative count the count and login password are set but the records are
// left untouched. The records built are bounded by the record keys in the file, never by its
// count: a count beyond the highest record key present is cut to it, and where most numbers
// up to it have no key, the records present are taken in the order of their numbers. The FTP
// texts are never read. Fields come back exactly as saved, "-" included, whatever their length;
// bytes that start no character are read as the record line normalises them (record_line.h).
LoadResult LoadDataFile(const std::filesystem::path& path, AppSettings& settings,
                        RecordTable& table);

// Whether `bytes` hold a whole book: the count and every record up to it, each sealed value whole,
// whatever the file's layout. A file cut off part-way does not.
bool HoldsWholeBook(std::string_view bytes);

// The exact bytes of the data file for this state: CR LF lines, GBK names, keys in fixed order,
// the FTP keys always written empty. Records are written up to the count; should the table be
// shorter, the missing ones are left out and load as empty records.
std::string RenderDataFile(const AppSettings& settings, const RecordTable& table);

enum class SaveFailure {
  kNone,
  kTargetIsFolder,  // a folder stands where the data file belongs
  kNotAFile,        // something that is not a file (a pipe, a device) stands there
  kNoPermission,    // the folder or the file may not be written
  kDiskFull,        // no space left (or a quota or the file size limit reached)
  kInUse,           // another program holds the file
  kCannotCheck,     // the file there could not be read, so it could not be kept if needed
  kBackupFailed,    // a copy that had to be kept could not be made, so nothing was replaced
  kNotLocked,       // the book's one-writer lock could not be taken, so nothing was written
  kReadOnlyFile,    // the data file is marked read-only, and the system will not replace it
  kOther,
};

struct SaveResult {
  SaveFailure failure = SaveFailure::kNone;
  std::error_code error;  // the system's error behind a failure, if any
  // Where the file this program did not understand was kept, when it was.
  std::filesystem::path backup;
  // Where the version someone else wrote while this program had the file open was kept.
  std::filesystem::path other_version;
  // The book as it was before this save, kept in its history (book_history.h): the version that
  // holds it, or why it could not be kept. A version that could not be kept does not stop the
  // save, which then reports ok() with this error set.
  std::filesystem::path history_version;
  std::error_code history_error;
  bool ok() const { return failure == SaveFailure::kNone; }
};

// How a system error met while writing or replacing the file is reported.
SaveFailure ClassifySaveError(const std::error_code& error);

// How a failure to put the new file in the place of `target` is reported. Windows answers
// "access denied" alike for a book another program holds open (a sync client, a virus scanner,
// an editor) and for one marked read-only; the file itself tells them apart.
SaveFailure ClassifyReplaceError(const std::filesystem::path& target, const std::error_code& error);

// Replaces the data file at `path` (the file it names, when it is a symbolic link) with this
// state, so that the folder always holds either the whole old file or the whole new one. First
// it reads what is there now: bytes that differ from `disk.last_seen` are kept beside it as
// another version (CopyKind::kChangedElsewhere); otherwise, with `disk.keep_copy_before_next_save`,
// they are kept as they were (CopyKind::kAsItWas). A copy that cannot be made stops the save
// with kBackupFailed, replacing nothing. `disk` is brought up to date with what was kept and
// written, so a retry makes no second copy.
SaveResult SaveDataFile(const std::filesystem::path& path, const AppSettings& settings,
                        const RecordTable& table, DiskState& disk);

// Writes the book to `path` with the same safe replacement, without looking at what is there:
// for a file the user chose to write to.
SaveResult SaveDataFileAs(const std::filesystem::path& path, const AppSettings& settings,
                          const RecordTable& table);

}  // namespace varnelle
