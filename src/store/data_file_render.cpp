/*
 * Builds the data file's text in memory: a settings section with the version, the sealed record
 * count and the sealed login password, then empty FTP keys and, when records are to be written, a
 * record section. Each record is rendered to a line, sealed, and written under a key numbered from
 * 1. The output is reserved once, from sizes worked out before anything is sealed.
 */
#include <algorithm>
#include <charconv>
#include <cstddef>

#include "common/integer_text.h"
#include "seal/seal_text.h"
#include "store/data_file.h"
#include "store/data_file_layout.h"
#include "store/profile_file.h"
#include "store/record_line.h"

namespace varnelle {

using namespace data_file_layout;

std::filesystem::path DataFileName() {
  return std::filesystem::path(u8"数据.ini");
}

namespace {

constexpr std::size_t kLineEndSize = 2;  // CR LF
constexpr std::size_t kMaxDigits = 10;   // of a positive 32-bit number

std::size_t RecordCount(const AppSettings& settings, const RecordTable& table) {
  // The settings count is capped by the table's size, and a count of zero or less writes no
  // records. For example, a count of 5 with 3 records gives 3, and a count of -1 gives 0.
  return settings.count > 0 ? std::min(static_cast<std::size_t>(settings.count), table.size()) : 0;
}

void AppendSealedKeyLine(std::string& out, std::string_view key, std::string_view text) {
  out += key;
  out += '=';
  AppendSealed(out, text);
  out += "\r\n";
}

}  // namespace

std::string RenderDataFile(const AppSettings& settings, const RecordTable& table) {
  const std::size_t written = RecordCount(settings, table);
  // The exact size of the record section is known before anything is sealed, so the output is
  // allocated once.
  std::size_t size =
      256 + SealedSize(IntegerToText(settings.count)) + SealedSize(settings.login_password);
  for (std::size_t i = 0; i < written; ++i) {
    // Per record this reserves room for its number, '=', a bound on the sealed line and CR LF. For
    // example, a 20-byte record line gives 10 + 1 + 2 * (8 + 24) + 2 = 77 bytes.
    size += kMaxDigits + 1 + 2 * (8 + (RecordLineSize(table[i]) + 4) / 8 * 8) + kLineEndSize;
  }
  std::string out;
  out.reserve(size);

  AppendSectionLine(out, kSettingsSection);
  AppendKeyLine(out, kVersionKey, kVersionText);
  AppendSealedKeyLine(out, kCountKey, IntegerToText(settings.count));
  AppendSealedKeyLine(out, kLoginKey, settings.login_password);
  for (const std::string_view key : kFtpKeys) AppendKeyLine(out, key, "");
  // With no records, even the record section's header is left out.
  if (written == 0) return out;

  AppendSectionLine(out, kRecordSection);
  std::string line;  // one buffer for every record line
  for (std::size_t i = 0; i < written; ++i) {
    char digits[kMaxDigits];
    // Keys count from 1, so the first record is written as "1=".
    const auto [end, error] = std::to_chars(digits, digits + kMaxDigits, i + 1);
    out.append(digits, end);
    out += '=';
    // The buffer is reused, so it must be emptied first, or the previous record's text would be
    // sealed along with this one.
    line.clear();
    AppendRecordLine(line, table[i]);
    AppendSealed(out, line);
    out += "\r\n";
  }
  return out;
}

}  // namespace varnelle
