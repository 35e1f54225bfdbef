#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

// What the store takes from the operating system: whole-file reads, writes that reach the disk
// before they return, a replacement of one file by another in a single step, and the local time.
// Failures come back as the system's error codes. Each system has its own implementation file.
namespace varnelle {

// Reads the whole file at `path` into `bytes`. A folder at `path` fails with
// std::errc::is_a_directory, a missing file with std::errc::no_such_file_or_directory, and
// anything else that is not a regular file (a pipe, a device, a socket) with
// std::errc::not_supported, at once: such a thing could block or never end.
std::error_code ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

// Creates the file at `path`, which must not exist yet (std::errc::file_exists otherwise; a
// symbolic link at `path` is never followed), writes `bytes` and flushes it to the disk before
// closing it. On any failure after the file was created, the file is removed again.
std::error_code WriteNewFile(const std::filesystem::path& path, std::string_view bytes);

// Gives `file` the access rights of `model`, where the system keeps such rights on the file
// itself; a missing `model` changes nothing.
void CopyAccessRights(const std::filesystem::path& model, const std::filesystem::path& file);

// Puts the file `from` in the place of `to` in one step: at every moment `to` names either the
// old file or the whole new one. The change is flushed to the disk before the call returns.
std::error_code MoveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to);

// Puts the file `replacement` in the place of `target` in one step and keeps what stood there, so
// that the caller sees exactly what it replaced, even a version another program put there a moment
// before. On success `replaced` names the file that stood at `target` (a name beside it that this
// program chose), or is empty when nothing stood there. Fails with std::errc::not_supported, having
// changed nothing, where the system or the file system cannot do this in one step.
std::error_code ExchangeIntoPlace(const std::filesystem::path& replacement,
                                  const std::filesystem::path& target,
                                  std::filesystem::path& replaced);

// Gives the file `from` the name `to` only if no entry of that name exists (then
// std::errc::file_exists and nothing changes); `to` never names a partial file.
std::error_code MoveToFreeName(const std::filesystem::path& from, const std::filesystem::path& to);

// Flushes the entries of `folder` (a file just created or renamed in it) to the disk.
std::error_code SyncFolder(const std::filesystem::path& folder);

// Removes the file at `path`, whatever its read-only flag; a missing file is not an error.
std::error_code RemoveFile(const std::filesystem::path& path);

// The calendar time in the local time zone.
std::tm LocalTimeNow();

}  // namespace varnelle
