#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "common/integer_text.h"
#include "seal/seal_text.h"
#include "store/data_file.h"
#include "store/data_file_layout.h"
#include "store/platform_file.h"
#include "store/profile_file.h"
#include "store/record_line.h"
#include "store/settled_read.h"

namespace varnelle {
namespace {

using namespace data_file_layout;

// The unsealed value of `key`; empty when the section or key is missing or the value is empty,
// and when the value does not unseal.
Text ReadSealed(const ProfileSection* section, std::string_view key) {
  if (section == nullptr) return Text();
  const std::string* const value = section->Find(key);
  if (value == nullptr || value->empty()) return Text();
  return UnsealText(*value);
}

// The record numbers from 1 to `count` that have a key in `records`, each once, in order.
std::vector<std::int32_t> RecordNumbersPresent(const ProfileSection* records, std::int32_t count) {
  std::vector<std::int32_t> numbers;
  if (records == nullptr) return numbers;
  for (const std::string& key : records->keys()) {
    const std::int32_t number = RecordNumber(key);
    if (number >= 1 && number <= count) numbers.push_back(number);
  }
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

bool ReadsAsEmptyFile(const std::error_code& error) {
  return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory ||
         error == std::errc::is_a_directory;
}

// Reads one "key=value" line that must stand at the start of `rest`, with exactly this key;
// `value` views what follows "=" up to the line's CR LF.
bool TakeKeyLine(std::string_view& rest, std::string_view key, std::string_view& value) {
  if (!rest.starts_with(key) || rest.size() <= key.size() || rest[key.size()] != '=') return false;
  rest.remove_prefix(key.size() + 1);
  const std::size_t end = rest.find_first_of("\r\n");
  if (end == std::string_view::npos || rest.substr(end, 2) != "\r\n") return false;
  value = rest.substr(0, end);
  rest.remove_prefix(end + 2);
  return true;
}

// A section line, "[name]" and CR LF, compared piece by piece rather than built as a string first
// (GCC 12 at -O3 also reports a false overlap in the concatenation).
bool TakeSectionLine(std::string_view& rest, std::string_view name) {
  const std::size_t size = name.size() + 4;
  if (rest.size() < size || rest.front() != '[' || rest.substr(1, name.size()) != name ||
      rest.substr(1 + name.size(), 3) != "]\r\n") {
    return false;
  }
  rest.remove_prefix(size);
  return true;
}

// The one-pass reading of a file that stands exactly as RenderDataFile writes it: fixed lines in
// fixed order, record keys 1 to the count in order, every value sealed exactly as the save seals
// it. False at the first byte that differs; then nothing it read may be used.
bool LoadExactFile(std::string_view bytes, AppSettings& settings, RecordTable& table) {
  std::string_view rest = bytes;
  std::string_view value;
  bool exact = false;
  if (!TakeSectionLine(rest, kSettingsSection) || !TakeKeyLine(rest, kVersionKey, value) ||
      value != kVersionText || !TakeKeyLine(rest, kCountKey, value)) {
    return false;
  }
  const std::string count_text = UnsealTextExactly(value, exact);
  const std::int32_t count = TextToInteger(count_text);
  if (!exact || count < 0 || count_text != IntegerToText(count)) return false;
  if (!TakeKeyLine(rest, kLoginKey, value)) return false;
  std::string login = UnsealTextExactly(value, exact);
  if (!exact) return false;
  for (const std::string_view key : kFtpKeys) {
    if (!TakeKeyLine(rest, key, value) || !value.empty()) return false;
  }

  table.clear();
  if (count > 0) {
    if (!TakeSectionLine(rest, kRecordSection)) return false;
    // Every record takes at least 20 bytes ("1=", 16 digits, CR LF): a count the file cannot
    // hold reserves no more than the file could.
    table.reserve(std::min(static_cast<std::size_t>(count), rest.size() / 20));
    char key[12];
    for (std::int32_t number = 1; number <= count; ++number) {
      const auto [end, error] = std::to_chars(key, key + sizeof key, number);
      if (!TakeKeyLine(rest, std::string_view(key, static_cast<std::size_t>(end - key)), value)) {
        return false;
      }
      const std::string line = UnsealTextExactly(value, exact);
      if (!exact || line.empty()) return false;
      table.push_back(ParseRecordLine(line, &exact));
      if (!exact) return false;
    }
  }
  if (!rest.empty()) return false;
  settings.count = count;
  settings.login_password = std::move(login);
  return true;
}

// A file that is not exactly as this program writes it is read again every kSettleStep until it
// has stood unchanged for kSettleTime: another program may have paused in the middle of
// rewriting it. A file that keeps changing for kSettleRounds steps is given up on.
constexpr std::chrono::milliseconds kSettleStep(50);
constexpr int kSettleSteps = 3;  // kSettleTime: 150 ms
constexpr int kSettleRounds = 40;

bool HoldsWholeProfile(std::string_view bytes);

// Reads the file until two reads agree. A file this program wrote is then taken at once (a half
// of one never reads as exact), and so is any other that holds a whole book; one that looks cut
// off must stand still a while longer, or turn into a whole one. `exact` tells whether `bytes`
// were taken by the one-pass reading into `settings` and `table`.
std::error_code ReadBook(const std::filesystem::path& path, std::string& bytes,
                         AppSettings& settings, RecordTable& table, bool& exact) {
  exact = false;
  if (const std::error_code error = ReadSettledFile(path, bytes)) return error;
  if (LoadExactFile(bytes, settings, table)) {
    exact = true;
    return std::error_code();
  }
  if (HoldsWholeProfile(bytes)) return std::error_code();
  std::string again;
  int unchanged = 0;
  for (int round = 0; round < kSettleRounds; ++round) {
    std::this_thread::sleep_for(kSettleStep);
    if (const std::error_code error = ReadSettledFile(path, again)) return error;
    if (again == bytes) {
      if (++unchanged == kSettleSteps) return std::error_code();
      continue;
    }
    unchanged = 0;
    bytes.swap(again);
    if (LoadExactFile(bytes, settings, table)) {
      exact = true;
      return std::error_code();
    }
  }
  return std::make_error_code(std::errc::device_or_resource_busy);
}

// HoldsWholeBook for a file that is not exactly as this program writes it.
bool HoldsWholeProfile(std::string_view bytes) {
  const ProfileFile profile = ProfileFile::Parse(ProfileFileText(bytes));
  const ProfileSection* const settings_section = profile.FindSection(kSettingsSection);
  const Text count_text = ReadSealed(settings_section, kCountKey);
  const std::int32_t count = TextToInteger(count_text);
  if (count_text.empty() || count < 0) return false;
  const ProfileSection* const records = profile.FindSection(kRecordSection);
  // A count beyond the keys the file holds cannot be whole, and is not looked through.
  const std::size_t keys = records == nullptr ? 0 : records->keys().size();
  if (static_cast<std::size_t>(count) > keys) return false;
  for (std::int32_t number = 1; number <= count; ++number) {
    if (ReadSealed(records, IntegerToText(number)).empty()) return false;
  }
  return true;
}

}  // namespace

bool HoldsWholeBook(std::string_view bytes) {
  AppSettings settings;
  RecordTable table;
  return LoadExactFile(bytes, settings, table) || HoldsWholeProfile(bytes);
}

LoadResult LoadDataFile(const std::filesystem::path& path, AppSettings& settings,
                        RecordTable& table) {
  LoadResult result;
  std::string bytes;
  bool present = true;
  bool exact = false;
  if (const std::error_code error = ReadBook(path, bytes, settings, table, exact)) {
    if (error == std::errc::not_supported) {
      result.problem = LoadProblem::kNotAFile;
      result.error = error;
      return result;
    }
    if (!ReadsAsEmptyFile(error)) {
      result.problem = LoadProblem::kUnreadable;
      result.error = error;
      return result;
    }
    bytes.clear();
    present = false;
  }
  // Nearly every file is one this program wrote: one pass, no copy kept.
  if (present && exact) {
    result.disk.last_seen = FileFingerprint::Of(bytes);
    return result;
  }

  const ProfileFile profile = ProfileFile::Parse(ProfileFileText(bytes));

  const ProfileSection* const settings_section = profile.FindSection(kSettingsSection);
  settings.count = TextToInteger(ReadSealed(settings_section, kCountKey));
  settings.login_password = ReadSealed(settings_section, kLoginKey);
  if (settings.count < 0) {
    result.problem = LoadProblem::kNegativeCount;
    return result;
  }

  // As many records as the count says, unless the file does not hold them: the table never
  // grows beyond the highest record key present, nor to more than twice the keys present (then
  // the records present are kept in order, their numbers closed up).
  const ProfileSection* const records = profile.FindSection(kRecordSection);
  const std::vector<std::int32_t> present_numbers = RecordNumbersPresent(records, settings.count);
  const std::size_t highest =
      present_numbers.empty() ? 0 : static_cast<std::size_t>(present_numbers.back());
  const std::size_t size = std::min(static_cast<std::size_t>(settings.count), highest);
  table.clear();
  if (size <= 2 * present_numbers.size()) {
    table.resize(size);
    for (const std::int32_t number : present_numbers) {
      table[static_cast<std::size_t>(number - 1)] =
          ParseRecordLine(ReadSealed(records, IntegerToText(number)));
    }
  } else {
    table.reserve(present_numbers.size());
    for (const std::int32_t number : present_numbers) {
      table.push_back(ParseRecordLine(ReadSealed(records, IntegerToText(number))));
    }
  }
  settings.count = static_cast<std::int32_t>(table.size());

  // One rule for everything not understood: unless the file is exactly what this program would
  // write for what it loaded, its bytes are kept before the first save replaces them.
  if (present) {
    result.disk.last_seen = FileFingerprint::Of(bytes);
    result.disk.keep_copy_before_next_save = bytes != RenderDataFile(settings, table);
  }
  return result;
}

}  // namespace varnelle
