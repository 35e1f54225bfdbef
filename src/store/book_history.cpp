#include "store/book_history.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>

#include "store/book_history_platform.h"
#include "store/file_replace.h"
#include "store/platform_file.h"

namespace varnelle {
namespace {

// Names tried for one version before giving up: each is taken only by a version saved in the
// same second.
constexpr int kMaxAttempts = 1000;

void AppendPadded(std::string& out, int value, std::size_t width) {
  const std::string digits = std::to_string(value);
  if (digits.size() < width) out.append(width - digits.size(), '0');
  out += digits;
}

// The decimal number `text` spells, digits only; -1 for anything else.
int Digits(std::string_view text) {
  int value = 0;
  if (text.empty()) return -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return -1;
  for (const char c : text) {
    if (c < '0' || c > '9') return -1;
  }
  return value;
}

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to that date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t year_of_era = year - era * 400;
  const std::int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

// The attempt a version's name gives; 1 for a name that is no version's.
int AttemptOf(std::string_view name) {
  std::tm unused{};
  int attempt = 1;
  return ParseVersionName(name, unused, attempt) ? attempt : 1;
}

// The data file's extension, as the bytes of a version's name are: UTF-8.
std::string ExtensionOf(const std::filesystem::path& book) {
  const std::u8string extension = book.extension().u8string();
  return std::string(extension.begin(), extension.end());
}

// The file of the version `name` in the history of `book`.
std::filesystem::path VersionFile(const std::filesystem::path& book, const std::string& name) {
  const std::string file_name = name + ExtensionOf(book);
  return HistoryFolder(book) /
         std::filesystem::path(std::u8string(file_name.begin(), file_name.end()));
}

// Whether `a` is newer than `b`: a later time, or the same time and a later attempt.
bool Newer(const HistoryVersion& a, const HistoryVersion& b) {
  if (a.time != b.time) return a.time > b.time;
  const int attempt_a = AttemptOf(a.name);
  const int attempt_b = AttemptOf(b.name);
  if (attempt_a != attempt_b) return attempt_a > attempt_b;
  return a.name > b.name;
}

// Whether the file at `path`, of `size` bytes, holds exactly `bytes`. Read a piece at a time, so
// that a large book is never held twice.
bool HoldsBytes(const std::filesystem::path& path, std::uintmax_t size, std::string_view bytes) {
  if (size != bytes.size()) return false;
  std::ifstream in(path, std::ios::binary);
  std::string piece(std::size_t{1} << 16, '\0');
  while (in && !bytes.empty()) {
    in.read(piece.data(), static_cast<std::streamsize>(std::min(piece.size(), bytes.size())));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0 || bytes.substr(0, got) != std::string_view(piece.data(), got)) return false;
    bytes.remove_prefix(got);
  }
  // The file must end where the bytes do.
  return bytes.empty() && in.peek() == std::ifstream::traits_type::eof();
}

// Drops what the keep rules do not keep. A version that cannot be removed now is tried again
// after the next save; it costs room, never a version.
void Thin(const std::vector<HistoryVersion>& versions, std::time_t now, const KeepRules& rules,
          std::string_view just_kept) {
  const std::vector<bool> keep = VersionsToKeep(versions, now, rules, just_kept);
  for (std::size_t i = 0; i < versions.size(); ++i) {
    if (!keep[i]) RemoveFile(versions[i].path);
  }
}

// Gives the file `from` a version name for `saved` in the history of `book`, whose versions are
// `versions`: the first free one after every version of the same second there, so that a later
// version never takes a lower attempt than an earlier one freed by the keep rules.
std::error_code MoveIn(const std::filesystem::path& from, const std::filesystem::path& book,
                       const std::vector<HistoryVersion>& versions, std::time_t saved,
                       HistoryVersion& added) {
  const std::tm local = LocalTimeOf(saved);
  const std::string second = VersionName(local, 1);
  int first = 1;
  for (const HistoryVersion& version : versions) {
    if (version.name.starts_with(second)) first = std::max(first, AttemptOf(version.name) + 1);
  }
  for (int attempt = first; attempt < first + kMaxAttempts; ++attempt) {
    added.name = VersionName(local, attempt);
    added.path = VersionFile(book, added.name);
    const std::error_code error = MoveToFreeName(from, added.path);
    if (error == std::errc::file_exists) continue;
    if (error) return error;
    added.time = saved;
    return std::error_code();
  }
  return std::make_error_code(std::errc::file_exists);
}

// Writes `bytes` whole under a staging name in the history, flushed, then moves it in.
std::error_code StageAndMoveIn(const std::filesystem::path& book,
                               const std::vector<HistoryVersion>& versions, std::string_view bytes,
                               std::time_t saved, HistoryVersion& added) {
  std::filesystem::path staged;
  std::error_code error = WriteStagingFile(HistoryFolder(book) / book.filename(), bytes, staged);
  if (error) return error;
  SetModificationTime(staged, saved);
  error = MoveIn(staged, book, versions, saved, added);
  if (error) {
    RemoveFile(staged);
    return error;
  }
  added.size = bytes.size();
  return std::error_code();
}

}  // namespace

std::filesystem::path HistoryFolder(const std::filesystem::path& data_file) {
  const std::filesystem::path book = FollowLinks(data_file);
  std::u8string name = book.stem().u8string();
  name += u8".历史";
  return book.parent_path() / std::filesystem::path(name);
}

std::string VersionName(const std::tm& local_time, int attempt) {
  std::string name;
  AppendPadded(name, local_time.tm_year + 1900, 4);
  AppendPadded(name, local_time.tm_mon + 1, 2);
  AppendPadded(name, local_time.tm_mday, 2);
  name += '-';
  AppendPadded(name, local_time.tm_hour, 2);
  AppendPadded(name, local_time.tm_min, 2);
  AppendPadded(name, local_time.tm_sec, 2);
  if (attempt > 1) {
    name += '-';
    name += std::to_string(attempt);
  }
  return name;
}

bool ParseVersionName(std::string_view name, std::tm& local_time, int& attempt) {
  if (const std::size_t dot = name.find('.'); dot != std::string_view::npos) {
    name = name.substr(0, dot);
  }
  // "YYYYMMDD-HHMMSS", then "-N" from the second attempt on, spelt as VersionName spells it.
  if (name.size() < 15 || name[8] != '-') return false;
  const int year = Digits(name.substr(0, 4));
  const int month = Digits(name.substr(4, 2));
  const int day = Digits(name.substr(6, 2));
  const int hour = Digits(name.substr(9, 2));
  const int minute = Digits(name.substr(11, 2));
  const int second = Digits(name.substr(13, 2));
  if (year < 1970 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    return false;
  }
  attempt = 1;
  if (name.size() > 15) {
    const std::string_view suffix = name.substr(15);
    if (suffix.size() < 2 || suffix.size() > 5 || suffix[0] != '-' || suffix[1] == '0') {
      return false;
    }
    attempt = Digits(suffix.substr(1));
    if (attempt < 2) return false;
  }
  local_time = std::tm{};
  local_time.tm_year = year - 1900;
  local_time.tm_mon = month - 1;
  local_time.tm_mday = day;
  local_time.tm_hour = hour;
  local_time.tm_min = minute;
  local_time.tm_sec = second;
  local_time.tm_isdst = -1;
  return true;
}

std::int64_t LocalDay(std::time_t time) {
  const std::tm local = LocalTimeOf(time);
  return DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::vector<bool> VersionsToKeep(const std::vector<HistoryVersion>& versions, std::time_t now,
                                 const KeepRules& rules, std::string_view just_kept, DayOf day_of) {
  std::vector<std::size_t> newest_first(versions.size());
  for (std::size_t i = 0; i < versions.size(); ++i) newest_first[i] = i;
  std::stable_sort(newest_first.begin(), newest_first.end(),
                   [&](std::size_t a, std::size_t b) { return Newer(versions[a], versions[b]); });

  std::vector<bool> keep(versions.size(), false);
  const std::int64_t today = day_of(now);
  std::set<std::int64_t> days_seen;
  for (std::size_t rank = 0; rank < newest_first.size(); ++rank) {
    const HistoryVersion& version = versions[newest_first[rank]];
    const std::int64_t day = day_of(version.time);
    // Going from the newest, the first version met on a day is that day's newest.
    const bool newest_of_its_day = days_seen.insert(day).second;
    keep[newest_first[rank]] = rank < rules.last ||
                               (newest_of_its_day && today - day < rules.days) ||
                               (!just_kept.empty() && version.name == just_kept);
  }

  std::uintmax_t total = 0;
  for (std::size_t i = 0; i < versions.size(); ++i) {
    if (keep[i]) total += versions[i].size;
  }
  for (std::size_t rank = newest_first.size(); rank > 1 && total > rules.max_bytes; --rank) {
    const std::size_t index = newest_first[rank - 1];
    if (!keep[index] || (!just_kept.empty() && versions[index].name == just_kept)) continue;
    keep[index] = false;
    total -= versions[index].size;
  }
  return keep;
}

std::error_code ListVersions(const std::filesystem::path& data_file,
                             std::vector<HistoryVersion>& versions) {
  versions.clear();
  const std::filesystem::path book = FollowLinks(data_file);
  const std::filesystem::path folder = HistoryFolder(book);
  const std::string extension = ExtensionOf(book);
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(folder, error);
  if (status.type() == std::filesystem::file_type::not_found) return std::error_code();
  if (error) return error;
  if (status.type() != std::filesystem::file_type::directory) {
    return std::make_error_code(std::errc::not_a_directory);
  }
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return error;
  for (; entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    const std::filesystem::directory_entry& entry = *entries;
    std::error_code entry_error;
    if (!entry.is_regular_file(entry_error)) continue;
    const std::filesystem::path file_name = entry.path().filename();
    const std::u8string stem = file_name.stem().u8string();
    const std::string name(stem.begin(), stem.end());
    if (ExtensionOf(file_name) != extension) continue;
    std::tm local{};
    int attempt = 1;
    if (!ParseVersionName(name, local, attempt) || VersionName(local, attempt) != name) continue;
    HistoryVersion version;
    version.name = name;
    version.time = std::mktime(&local);
    version.size = entry.file_size(entry_error);
    version.path = entry.path();
    if (entry_error) continue;
    versions.push_back(std::move(version));
  }
  if (error) return error;
  std::stable_sort(versions.begin(), versions.end(), Newer);
  return std::error_code();
}

std::optional<HistoryVersion> FindVersion(const std::filesystem::path& data_file,
                                          std::string_view name) {
  std::vector<HistoryVersion> versions;
  if (ListVersions(data_file, versions)) return std::nullopt;
  const std::string extension = ExtensionOf(FollowLinks(data_file));
  for (HistoryVersion& version : versions) {
    if (name == version.name || name == version.name + extension) return std::move(version);
  }
  return std::nullopt;
}

namespace {

// When the newest version already holds `bytes`: names it in `kept`, thins the history and
// gives true; nothing is kept twice.
bool NewestHolds(const std::vector<HistoryVersion>& versions, std::string_view bytes,
                 std::filesystem::path* kept, std::time_t now, const KeepRules& rules) {
  if (versions.empty() || !HoldsBytes(versions.front().path, versions.front().size, bytes)) {
    return false;
  }
  if (kept != nullptr) *kept = versions.front().path;
  Thin(versions, now, rules, versions.front().name);
  return true;
}

// After `added` went in: names it in `kept` and thins the history around it.
void Added(std::vector<HistoryVersion>& versions, const HistoryVersion& added,
           std::filesystem::path* kept, std::time_t now, const KeepRules& rules) {
  if (kept != nullptr) *kept = added.path;
  versions.push_back(added);
  Thin(versions, now, rules, added.name);
}

}  // namespace

std::error_code KeepVersionBytes(const std::filesystem::path& data_file, std::string_view bytes,
                                 std::filesystem::path* kept, std::time_t now,
                                 const KeepRules& rules) {
  const std::filesystem::path book = FollowLinks(data_file);
  std::vector<HistoryVersion> versions;
  if (const std::error_code error = ListVersions(book, versions)) return error;
  if (NewestHolds(versions, bytes, kept, now, rules)) return std::error_code();
  if (const std::error_code error = MakeHistoryFolder(HistoryFolder(book))) return error;

  HistoryVersion added;
  const std::time_t saved = ModificationTime(book).value_or(now);
  if (const std::error_code error = StageAndMoveIn(book, versions, bytes, saved, added)) {
    return error;
  }
  Added(versions, added, kept, now, rules);
  return std::error_code();
}

std::error_code KeepVersionFile(const std::filesystem::path& data_file,
                                const std::filesystem::path& replaced_file, std::string_view bytes,
                                std::filesystem::path* kept, std::time_t now,
                                const KeepRules& rules) {
  const std::filesystem::path book = FollowLinks(data_file);
  std::vector<HistoryVersion> versions;
  if (const std::error_code error = ListVersions(book, versions)) return error;
  if (NewestHolds(versions, bytes, kept, now, rules)) {
    // That version holds these bytes already: the file is not needed twice.
    return RemoveFile(replaced_file);
  }
  if (const std::error_code error = MakeHistoryFolder(HistoryFolder(book))) return error;

  HistoryVersion added;
  const std::time_t saved = ModificationTime(replaced_file).value_or(now);
  if (const std::error_code move_error = MoveIn(replaced_file, book, versions, saved, added)) {
    // No rename between the two places (the history linked to another volume): a copy, made
    // as the bytes' versions are, and only then the file removed.
    if (StageAndMoveIn(book, versions, bytes, saved, added)) return move_error;
    RemoveFile(replaced_file);
  }
  added.size = bytes.size();
  KeepToOwner(added.path);
  Added(versions, added, kept, now, rules);
  return std::error_code();
}

}  // namespace varnelle
