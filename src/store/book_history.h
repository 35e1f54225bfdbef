#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// Earlier versions of the book, so that a delete, a wrong edit or a bad import can be undone.
// Before a save replaces the book, the book as it was is kept whole in a folder beside it,
// "数据.历史" for "数据.ini", under a name that gives the time that version was saved:
// "20261212-231544.ini", "20261212-231544-2.ini" when two versions share a second. Every version
// is an ordinary data file. After each version kept, the keep rules thin the folder out.
namespace varnelle {

// "数据.历史" beside "数据.ini": the book's file stem and ".历史". Beside the file the book finally
// names when it is a symbolic link, as the save's other copies are.
std::filesystem::path HistoryFolder(const std::filesystem::path& data_file);

// One version in the history.
struct HistoryVersion {
  std::string name;         // what the user types: "20261212-231544" or "20261212-231544-2"
  std::time_t time = 0;     // when that version was saved: the local time its name gives
  std::uintmax_t size = 0;  // its size in bytes
  std::filesystem::path path;
};

// The version's name for a save at `local_time` (the "-N" suffix from the second attempt on),
// without the data file's extension.
std::string VersionName(const std::tm& local_time, int attempt);

// Splits a version name (with or without an extension) into its local time and attempt; false
// for any other name.
bool ParseVersionName(std::string_view name, std::tm& local_time, int& attempt);

struct KeepRules {
  std::size_t last = 20;                           // the newest versions, all of them
  int days = 30;                                   // one per local day, today and the days before
  std::uintmax_t max_bytes = 50ull * 1024 * 1024;  // at most this much in all
};

// The local calendar day a time falls on, as a day number: equal for times on the same local
// day, one more for the next day.
using DayOf = std::int64_t (*)(std::time_t);
std::int64_t LocalDay(std::time_t time);

// Which of `versions` (any order) the keep rules keep, as flags in the same order. Kept are the
// `rules.last` newest; beyond them, the newest version of each local day of the last `rules.days`
// days (today included); and `just_kept`, the version the caller has just put there, whatever
// its time says (a book copied in from elsewhere can carry an old time). Then, while the kept
// ones together exceed `rules.max_bytes`, the oldest of them goes, except the newest version and
// `just_kept`: a version larger than the limit on its own is kept, alone. Newest means the
// latest time, and among equal times the higher attempt. `now` and `day_of` are the clock.
std::vector<bool> VersionsToKeep(const std::vector<HistoryVersion>& versions, std::time_t now,
                                 const KeepRules& rules = {}, std::string_view just_kept = {},
                                 DayOf day_of = LocalDay);

// The versions in the history of `data_file`, newest first. A history that does not exist yet is
// empty. Files in the folder that are not versions (other names, folders) are left out.
std::error_code ListVersions(const std::filesystem::path& data_file,
                             std::vector<HistoryVersion>& versions);

// The version of that name ("20261212-231544", with or without the extension); nothing when the
// history holds no such version.
std::optional<HistoryVersion> FindVersion(const std::filesystem::path& data_file,
                                          std::string_view name);

// When the file at `path` was last written, from the file system; nothing when it cannot be told.
std::optional<std::time_t> ModificationTime(const std::filesystem::path& path);

// Keeps `bytes`, the book at `data_file` as it is before a save replaces it, as a version named
// for the book's modification time: written whole under a staging name in the history, flushed,
// then renamed, so a version is never seen half-written. Bytes equal to the newest version's are
// not kept twice. Then applies the keep rules with `now`. On success `kept` (when given) names
// the version that holds the bytes. A failure leaves the history as it was and the book
// untouched; the save goes on and says that no version was kept. Versions the rules drop but that
// cannot be removed are left for the next save to try again.
std::error_code KeepVersionBytes(const std::filesystem::path& data_file, std::string_view bytes,
                                 std::filesystem::path* kept = nullptr,
                                 std::time_t now = std::time(nullptr), const KeepRules& rules = {});

// The same for a whole file, `replaced_file`: the book that a save has just put aside under a
// staging name beside it, whose bytes the save has read already (`bytes`). It is moved into the
// history by a rename (copied there from `bytes` and then removed where the history is on another
// volume), keeping its modification time in its name. A file equal to the newest version is
// removed instead. On failure `replaced_file` is left where it is, so nothing is lost.
std::error_code KeepVersionFile(const std::filesystem::path& data_file,
                                const std::filesystem::path& replaced_file, std::string_view bytes,
                                std::filesystem::path* kept = nullptr,
                                std::time_t now = std::time(nullptr), const KeepRules& rules = {});

}  // namespace varnelle
