/*
 * Builds the shared table of unusual data files. Each entry pairs a file's bytes with the verdict,
 * the record count and the ordered findings expected from the check, and optionally with the
 * count, login, records and keep-copy flag expected from the load. The files are made with
 * DataFileText, with UTF-16 conversion, or with text replacement on one sound book, so each case
 * differs from a sound book in the way its name says. The load test reads only the entries whose
 * load field is set.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/account_record.h"
#include "data_file_text.h"
#include "seal/seal_text.h"
#include "store/data_file_check.h"
#include "support/utf16_book.h"

// Every odd data file worth telling apart (written by another editor, cut off, damaged, from an
// older version), with what the check finds in it and, for those the load's own test reads, what
// the load makes of it. One table for both, so that the two never drift apart.
namespace varnelle::test {

// Replaces every occurrence of from with to, left to right; for example, Replaced("a\r\nb\r\n",
// "\r\n", "\n") replaces at offset 1 and then at offset 3 of the already shortened text, giving
// "a\nb\n".
inline std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  // The next search starts at at + to.size(), because the text at that position has already been
  // rewritten; inserted text is never searched again.
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// A finding as kind and line.
struct Seen {
  CheckFindingKind kind;
  // A 1-based line, numbered as DataFileText lays the file out; the table uses 0 for findings
  // about the file as a whole, such as a missing settings section, a missing key or records closed
  // up.
  std::size_t line;
  friend bool operator==(const Seen&, const Seen&) = default;
  // The hook GoogleTest uses to print a Seen in failure messages; the kind is shown as its
  // underlying integer.
  friend void PrintTo(const Seen& seen, std::ostream* out) {
    *out << "{kind " << static_cast<int>(seen.kind) << ", line " << seen.line << "}";
  }
};

// What the load makes of a file: the settings and entries it reads, and whether the next save
// keeps the file as it was first.
struct LoadedAs {
  // The count the load leaves in the settings: 0 when the count does not unseal or is no number.
  // When the count exceeds the record keys it is cut to the highest key, or to the number of
  // records present when they are closed up.
  std::int32_t count;
  // The login expected after unsealing: empty when the login value does not unseal, and byte for
  // byte as stored even where a record's bytes would be rewritten.
  Text login;
  // The records in order; a key missing inside the range loads as an empty record in its place.
  RecordTable table;
  // Whether the load asks the next save to keep the file as it was; in this table it is false
  // exactly where the verdict is kSound.
  bool keep_copy;
};

struct OddDataFile {
  // Shown by SCOPED_TRACE in the load test.
  const char* name;
  std::string file;
  // The check's overall judgement; this table uses kSound, kDamaged, kNotABook and kCannotOpen.
  CheckVerdict verdict;
  // The number of records expected alongside the verdict, for example 1 for the book cut before
  // its second record line.
  std::int32_t records;
  // Listed in line order, with line-0 findings first.
  std::vector<Seen> findings;
  // Set only for the cases the load test reads.
  std::optional<LoadedAs> load = std::nullopt;
};

// Returns a new table on each call, so a test may change its copy freely.
inline std::vector<OddDataFile> OddDataFiles() {
  // Record values sealed from four fields joined by '-'; record1 and record2 below are what the
  // load makes of them.
  const std::string r1 = SealText("a-b-c-d");
  const std::string r2 = SealText("e-f-g-h");
  const std::string pw = SealText("pw");
  // The sound two-record book most cases start from; its lines run from 1 to 11, with the records
  // on 10 and 11.
  const std::string good = DataFileText(SealText("2"), pw, {{"1", r1}, {"2", r2}});
  const AccountRecord record1{"a", "b", "c", "d"};  // r1 and r2, as the load reads them
  const AccountRecord record2{"e", "f", "g", "h"};
  const RecordTable both = {record1, record2};
  // The same settings with count 0 and no records section line.
  const std::string settings_only = DataFileText(SealText("0"), pw, {});
  // Wherever this value stands, the table expects it not to unseal.
  const std::string not_sealed = "ABC";
  // Replacements for the two section names in the UTF-8 case; after the swap the check finds
  // neither of the program's sections.
  const std::string utf8_settings = "\xE9\x85\x8D\xE7\xBD\xAE";
  const std::string utf8_records = "\xE8\xAE\xB0\xE5\xBD\x95";
  // Ten bytes with a NUL among them, built with an explicit length so the NUL is kept; they
  // contain '[', '=' and one CR LF, yet the check finds no settings section.
  const std::string random_bytes("\x13\x8F\xFF[\x00\r\n\x9A=\x01", 10);
  // pw with a space inserted after its fourth character, which the check reports as sealed
  // differently.
  const std::string pw_spaced = pw.substr(0, 4) + " " + pw.substr(4);
  // The count line and the login line as written; they are swapped in settings_only to put the
  // settings keys out of order.
  const std::string count_line = kCountKey + "=" + SealText("0") + "\r\n";
  const std::string login_line = "login=" + pw + "\r\n";
  // Grouped by what is odd: encoding and line ends, sections, key lines, settings values, records,
  // files that are no book or cannot be opened, and finally cases only the load test adds. The
  // load expectations show how damage is read: a count past the keys is cut, sparse keys are
  // closed up, a second records section and records past the count are ignored, and the
  // single-byte euro in a record is rewritten, while the login password keeps its bytes.
  return {
      {"exactly as the program writes it",
       good,
       CheckVerdict::kSound,
       2,
       {},
       LoadedAs{2, "pw", both, false}},
      {"an empty book as the program writes it", settings_only, CheckVerdict::kSound, 0, {}},

      // Encoding and line ends.
      {"UTF-16 with a byte-order mark",
       Utf16DataFile(SealText("2"), pw, {{"1", r1}, {"2", r2}}),
       CheckVerdict::kDamaged,
       2,
       {{CheckFindingKind::kUtf16, 0}},
       LoadedAs{2, "pw", both, true}},
      {"lines ending in LF alone",
       Replaced(good, "\r\n", "\n"),
       CheckVerdict::kDamaged,
       2,
       {{CheckFindingKind::kLineEnds, 1}},
       LoadedAs{2, "pw", both, true}},
      {"lines ending in CR alone",
       Replaced(good, "\r\n", "\r"),
       CheckVerdict::kDamaged,
       2,
       {{CheckFindingKind::kLineEnds, 1}},
       LoadedAs{2, "pw", both, true}},
      {"one line ending in CR alone",
       Replaced(good, pw + "\r\n", pw + "\r"),
       CheckVerdict::kDamaged,
       2,
       {{CheckFindingKind::kLineEnds, 4}}},
      {"no line end after the last line",
       good.substr(0, good.size() - 2),
       CheckVerdict::kDamaged,
       2,
       {{CheckFindingKind::kNoLineEndAtEnd, 11}}},
      {"cut short inside the last value",
       good.substr(0, good.size() - 9),
       CheckVerdict::kDamaged,
       2,
       {{CheckFindingKind::kNoLineEndAtEnd, 11}, {CheckFindingKind::kRecordDoesNotUnseal, 11}}},
      {"cut at a line boundary",
       good.substr(0, good.find("2=")),
       CheckVerdict::kDamaged,
       1,
       {{CheckFindingKind::kRecordsMissing, 3}},
       LoadedAs{1, "pw", {record1}, true}},
      {"a comment and a blank line before the first section",
       "; by hand\r\n \t\r\n" + good,
       CheckVerdict::kDamaged,
       2,
       {{CheckFindingKind::kLinesBeforeFirstSection, 1}, {CheckFindingKind::kBlankLines, 2}}},
      {"UTF-8, which names other sections",
       Replaced(Replaced(good, kSettingsSection, utf8_settings), kRecordSection, utf8_records),
       CheckVerdict::kNotABook,
       0,
       {{CheckFindingKind::kNoSettingsSection, 0},
        {CheckFindingKind::kSavedAsUtf8, 0},
        {CheckFindingKind::kUnknownSection, 1},
        {CheckFindingKind::kUnknownSection, 9}},
       LoadedAs{0, "", {}, true}},
      {"UTF-8 byte-order mark hides the first section line",
       "\xEF\xBB\xBF" + good,
       CheckVerdict::kDamaged,
       0,
       {{CheckFindingKind::kNoSettingsSection, 0},
        {CheckFindingKind::kSavedAsUtf8, 0},
        {CheckFindingKind::kLinesBeforeFirstSection, 1},
        {CheckFindingKind::kRecordBeyondCount, 10},
        {CheckFindingKind::kRecordBeyondCount, 11}}},

      // Sections.
      {"records without [配置]",
       "[" + kRecordSection + "]\r\n1=" + r1 + "\r\n",
       CheckVerdict::kDamaged,
       0,
       {{CheckFindingKind::kNoSettingsSection, 0}, {CheckFindingKind::kRecordBeyondCount, 2}}},
      {"a '[' line without ']' is a key, not a section",
       Replaced(good, "[" + kRecordSection + "]", "[" + kRecordSection),
       CheckVerdict::kDamaged,
       0,
       {{CheckFindingKind::kRecordsMissing, 3},
        {CheckFindingKind::kUnknownKey, 9},
        {CheckFindingKind::kUnknownKey, 10},
        {CheckFindingKind::kUnknownKey, 11}},
       LoadedAs{0, "pw", {}, true}},
      {"records without their section line",
       Replaced(good, "[" + kRecordSection + "]\r\n", ""),
       CheckVerdict::kDamaged,
       0,
       {{CheckFindingKind::kRecordsMissing, 3},
        {CheckFindingKind::kUnknownKey, 9},
        {CheckFindingKind::kUnknownKey, 10}},
       LoadedAs{0, "pw", {}, true}},
      {"a second records section is not read",
       good + "[" + kRecordSection + "]\r\n3=" + r1 + "\r\n",
       CheckVerdict::kDamaged,
       2,
       {{CheckFindingKind::kDuplicateSection, 12}},
       LoadedAs{2, "pw", both, true}},
      {"a section the program does not write",
       good + "[ftp]\r\nhost=x\r\n",
       CheckVerdict::kDamaged,
       2,
       {{CheckFindingKind::kUnknownSection, 12}}},
      {"an empty records section",
       settings_only + "[" + kRecordSection + "]\r\n",
       CheckVerdict::kDamaged,
       0,
       {{CheckFindingKind::kEmptyRecordSection, 9}}},
      {"[记录] before [配置]",
       "[" + kRecordSection + "]\r\n1=" + r1 + "\r\n" + DataFileText(SealText("1"), pw, {}),
       CheckVerdict::kDamaged,
       1,
       {{CheckFindingKind::kOutOfOrder, 3}}},

      // Key lines.
      {"a key of [配置] missing and the version not 0.9",
       Replaced(Replaced(good, kFtpPortKey + "=\r\n", ""), "=0.9", "=1.0"),
       CheckVerdict::kDamaged,
       2,
       {{CheckFindingKind::kMissingKey, 0}, {CheckFindingKind::kWrongVersion, 2}}},
      {"a key the program does not write",
       Replaced(good, "[" + kRecordSection, "theme=dark\r\n[" + kRecordSection),
       CheckVerdict::kDamaged,
       2,
       {{CheckFindingKind::kUnknownKey, 9}}},
      {"a key line without '='",
       Replaced(good, "login=" + pw, "login"),
       CheckVerdict::kDamaged,
       2,
       {{CheckFindingKind::kNoEqualsSign, 4}}},
      {"keys that are not record numbers",
       good + "01=" + r1 + "\r\n+3=" + r1 + "\r\n",
       CheckVerdict::kDamaged,
       2,
       {{CheckFindingKind::kNotARecordNumber, 12}, {CheckFindingKind::kNotARecordNumber, 13}}},
      {"a duplicate key, the first counts",
       good + "2=" + r1 + "\r\n",
       CheckVerdict::kDamaged,
       2,
       {{CheckFindingKind::kDuplicateKey, 12}}},
      {"values in quotes",
       Replaced(good, "=" + r1, "=\"" + r1 + "\""),
       CheckVerdict::kDamaged,
       2,
       {{CheckFindingKind::kQuotedValue, 10}},
       LoadedAs{2, "pw", both, true}},
      {"blanks around names and values",
       Replaced(good, "1=", " 1 =\t"),
       CheckVerdict::kDamaged,
       2,
       {{CheckFindingKind::kSpelledDifferently, 10}},
       LoadedAs{2, "pw", both, true}},
      {"letter case, and quotes with blanks around them",
       Replaced(good, "login=" + pw, "LOGIN= '" + pw + "'"),
       CheckVerdict::kDamaged,
       2,
       {{CheckFindingKind::kQuotedValue, 4}, {CheckFindingKind::kSpelledDifferently, 4}}},
      {"a section line with text after ']'",
       Replaced(good, "]\r\n1=", "] ;\r\n1="),
       CheckVerdict::kDamaged,
       2,
       {{CheckFindingKind::kSpelledDifferently, 9}}},
      {"keys of [配置] out of order",
       Replaced(settings_only, count_line + login_line, login_line + count_line),
       CheckVerdict::kDamaged,
       0,
       {{CheckFindingKind::kOutOfOrder, 4}}},
      {"records out of order",
       DataFileText(SealText("2"), pw, {{"2", r2}, {"1", r1}}),
       CheckVerdict::kDamaged,
       2,
       {{CheckFindingKind::kOutOfOrder, 11}}},

      // The values of [配置].
      {"count and login do not unseal",
       DataFileText(not_sealed, not_sealed, {{"1", r1}}),
       CheckVerdict::kDamaged,
       0,
       {{CheckFindingKind::kValueDoesNotUnseal, 3},
        {CheckFindingKind::kValueDoesNotUnseal, 4},
        {CheckFindingKind::kRecordBeyondCount, 10}}},
      {"login does not unseal",
       DataFileText(SealText("1"), not_sealed, {{"1", r1}}),
       CheckVerdict::kDamaged,
       1,
       {{CheckFindingKind::kValueDoesNotUnseal, 4}},
       LoadedAs{1, "", {record1}, true}},
      {"count that is no number",
       Replaced(good, SealText("2"), SealText("abc")),
       CheckVerdict::kDamaged,
       0,
       {{CheckFindingKind::kCountNotPlain, 3},
        {CheckFindingKind::kRecordBeyondCount, 10},
        {CheckFindingKind::kRecordBeyondCount, 11}},
       LoadedAs{0, "pw", {}, true}},
      {"count with a sign",
       Replaced(good, SealText("2"), SealText("+2")),
       CheckVerdict::kDamaged,
       2,
       {{CheckFindingKind::kCountNotPlain, 3}}},
      {"count left empty",
       DataFileText("", pw, {}),
       CheckVerdict::kDamaged,
       0,
       {{CheckFindingKind::kCountNotPlain, 3}}},
      {"a value with a space among its digits",
       Replaced(good, "login=" + pw, "login=" + pw_spaced),
       CheckVerdict::kDamaged,
       2,
       {{CheckFindingKind::kSealedDifferently, 4}}},
      {"an FTP key holding a value",
       Replaced(good, kFtpAddressKey + "=", kFtpAddressKey + "=host"),
       CheckVerdict::kDamaged,
       2,
       {{CheckFindingKind::kFtpValue, 5}}},

      // Records.
      {"record does not unseal, another is empty",
       DataFileText(SealText("3"), pw, {{"1", r1}, {"2", not_sealed}, {"3", ""}}),
       CheckVerdict::kDamaged,
       3,
       {{CheckFindingKind::kRecordDoesNotUnseal, 11}, {CheckFindingKind::kRecordEmpty, 12}}},
      {"five pieces, and one separator",
       DataFileText(SealText("2"), pw, {{"1", SealText("a-b-c-d-e")}, {"2", SealText("a-b")}}),
       CheckVerdict::kDamaged,
       2,
       {{CheckFindingKind::kRecordExtraPieces, 10}, {CheckFindingKind::kRecordFewSeparators, 11}}},
      // The euro sign as older versions wrote it (80), a lead byte that starts no character
      // (C5 before a separator), and one with a separator missing as well.
      {"bytes the program writes differently",
       DataFileText(SealText("3"), pw,
                    {{"1", SealText("\x80\xCE\xA2\xD0\xC5-acct-SECRET-note")},
                     {"2", SealText("a\xC5-b-c-d")},
                     {"3", SealText("\x80!-b-c")}}),
       CheckVerdict::kDamaged,
       3,
       {{CheckFindingKind::kRecordCharactersRewritten, 10},
        {CheckFindingKind::kRecordCharactersRewritten, 11},
        {CheckFindingKind::kRecordFewSeparators, 12},
        {CheckFindingKind::kRecordCharactersRewritten, 12}}},
      {"records past the count",
       good + "3=" + r1 + "\r\n",
       CheckVerdict::kDamaged,
       2,
       {{CheckFindingKind::kRecordBeyondCount, 12}},
       LoadedAs{2, "pw", both, true}},
      {"count 0 with records",
       Replaced(good, SealText("2"), SealText("0")),
       CheckVerdict::kDamaged,
       0,
       {{CheckFindingKind::kRecordBeyondCount, 10}, {CheckFindingKind::kRecordBeyondCount, 11}},
       LoadedAs{0, "pw", {}, true}},
      {"a missing record key gives an empty record",
       DataFileText(SealText("3"), pw, {{"1", r1}, {"3", r2}}),
       CheckVerdict::kDamaged,
       3,
       {{CheckFindingKind::kRecordGap, 11}},
       LoadedAs{3, "pw", {record1, {}, record2}, true}},
      {"a count beyond the keys is cut to the highest key",
       DataFileText(SealText("1000000"), pw,
                    {{"1", r1}, {"3", r2}, {"07", r1}, {"+5", r1}, {"0", r1}}),
       CheckVerdict::kDamaged,
       3,
       {{CheckFindingKind::kRecordsMissing, 3},
        {CheckFindingKind::kRecordGap, 11},
        {CheckFindingKind::kNotARecordNumber, 12},
        {CheckFindingKind::kNotARecordNumber, 13},
        {CheckFindingKind::kNotARecordNumber, 14}},
       LoadedAs{3, "pw", {record1, {}, record2}, true}},
      {"a huge count with one huge key: the records present, closed up",
       DataFileText(SealText("2147483647"), pw, {{"2000000000", r1}}),
       CheckVerdict::kDamaged,
       1,
       {{CheckFindingKind::kRecordsClosedUp, 0},
        {CheckFindingKind::kRecordsMissing, 3},
        {CheckFindingKind::kRecordGap, 10}},
       LoadedAs{1, "pw", {record1}, true}},
      {"mostly gaps: the records present, closed up",
       DataFileText(SealText("5000000"), pw, {{"1", r1}, {"3000000", r2}}),
       CheckVerdict::kDamaged,
       2,
       {{CheckFindingKind::kRecordsClosedUp, 0},
        {CheckFindingKind::kRecordsMissing, 3},
        {CheckFindingKind::kRecordGap, 11}},
       LoadedAs{2, "pw", both, true}},

      // Nothing of a book, or nothing the window may open.
      {"an empty file", "", CheckVerdict::kNotABook, 0, {{CheckFindingKind::kEmptyFile, 0}}},
      {"random bytes",
       random_bytes,
       CheckVerdict::kNotABook,
       0,
       {{CheckFindingKind::kNoSettingsSection, 0},
        {CheckFindingKind::kLinesBeforeFirstSection, 1},
        {CheckFindingKind::kNoLineEndAtEnd, 2}},
       LoadedAs{0, "", {}, true}},
      {"a negative count",
       DataFileText(SealText("-1"), pw, {{"1", r1}}),
       CheckVerdict::kCannotOpen,
       0,
       {{CheckFindingKind::kNegativeCount, 3}}},
      {"a count that wraps to negative",
       DataFileText(SealText("3000000000"), pw, {}),
       CheckVerdict::kCannotOpen,
       0,
       {{CheckFindingKind::kNegativeCount, 3}}},
      // Read by the load's own test too.
      {"count does not unseal",
       DataFileText(not_sealed, pw, {{"1", r1}}),
       CheckVerdict::kDamaged,
       0,
       {{CheckFindingKind::kValueDoesNotUnseal, 3}, {CheckFindingKind::kRecordBeyondCount, 10}},
       LoadedAs{0, "pw", {}, true}},
      {"record does not unseal",
       DataFileText(SealText("3"), pw, {{"1", r1}, {"2", not_sealed}, {"3", r2}}),
       CheckVerdict::kDamaged,
       3,
       {{CheckFindingKind::kRecordDoesNotUnseal, 11}},
       LoadedAs{3, "pw", {record1, {}, record2}, true}},
      // €微信-acct-SECRET-note with the euro sign as older versions wrote it (80): read as
      // GB18030's (A2 E3), which the next save writes.
      {"an entry holding the single-byte euro sign",
       DataFileText(SealText("1"), pw, {{"1", SealText("\x80\xCE\xA2\xD0\xC5-acct-SECRET-note")}}),
       CheckVerdict::kDamaged,
       1,
       {{CheckFindingKind::kRecordCharactersRewritten, 10}},
       LoadedAs{1, "pw", {{"\xA2\xE3\xCE\xA2\xD0\xC5", "acct", "SECRET", "note"}}, true}},
      {"a lead byte that starts no character, before a separator",
       DataFileText(SealText("1"), pw, {{"1", SealText("a\xC5-b-c-d")}}),
       CheckVerdict::kDamaged,
       1,
       {{CheckFindingKind::kRecordCharactersRewritten, 10}},
       LoadedAs{1, "pw", {{"a\x84\x31\xA4\x37", "b", "c", "d"}}, true}},
      // The login password is never cut, so its bytes stay as they are.
      {"a login password holding the single-byte euro sign",
       DataFileText(SealText("2"), SealText("p\x80w"), {{"1", r1}, {"2", r2}}),
       CheckVerdict::kSound,
       2,
       {},
       LoadedAs{2, "p\x80w", both, false}},
  };
}

}  // namespace varnelle::test
