#pragma once

#include <ctime>
#include <filesystem>
#include <system_error>

// What the history takes from the operating system beyond platform_file.h. Each system has its
// own implementation file.
namespace varnelle {

// Creates the history folder, readable only by its owner where the system keeps such rights on
// the folder itself (POSIX); on Windows it takes the rules of the folder it is in, as the book
// does. A folder already there (or a link to one) is fine and keeps its rights; anything else in
// its place fails with std::errc::not_a_directory.
std::error_code MakeHistoryFolder(const std::filesystem::path& folder);

// Makes a version readable and writable by its owner only, where the system keeps such rights on
// the file itself; elsewhere nothing.
void KeepToOwner(const std::filesystem::path& file);

// Sets the file's modification time, so that the version shows the time its name gives. Only
// for the eyes of whoever looks at the folder: a failure is not reported.
void SetModificationTime(const std::filesystem::path& file, std::time_t time);

// The calendar time in the local time zone at `time`.
std::tm LocalTimeOf(std::time_t time);

}  // namespace varnelle
