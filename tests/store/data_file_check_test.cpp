#include "store/data_file_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data_file_text.h"
#include "seal/seal_text.h"
#include "store/data_file.h"
#include "support/temp_folder.h"
#include "support/utf16_book.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace varnelle {

// Findings read as kind and line in failure messages.
void PrintTo(CheckFindingKind kind, std::ostream* out) {
  *out << "kind " << static_cast<int>(kind);
}

namespace {

using Kind = CheckFindingKind;
using Verdict = CheckVerdict;
using namespace test;  // temporary folders, file bytes, the data file's names

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

CheckReport CheckBytes(std::string_view bytes) {
  TempFolder folder;
  const std::filesystem::path path = folder / DataFileName();
  WriteBytes(path, bytes);
  return CheckDataFile(path);
}

struct Seen {
  Kind kind;
  std::size_t line;
  friend bool operator==(const Seen&, const Seen&) = default;
  friend void PrintTo(const Seen& seen, std::ostream* out) {
    *out << "{kind " << static_cast<int>(seen.kind) << ", line " << seen.line << "}";
  }
};

std::vector<Seen> KindsAndLines(const CheckReport& report) {
  std::vector<Seen> seen;
  for (const CheckFinding& finding : report.findings) seen.push_back({finding.kind, finding.line});
  return seen;
}

struct Fixture {
  const char* name;
  std::string file;
  Verdict verdict;
  std::int32_t records;
  std::vector<Seen> findings;
};

// Every odd file worth telling apart, with what the check must find in it. They include every
// file the load's own tests read.
std::vector<Fixture> Fixtures() {
  const std::string r1 = SealText("a-b-c-d");
  const std::string r2 = SealText("e-f-g-h");
  const std::string pw = SealText("pw");
  const std::string good = DataFileText(SealText("2"), pw, {{"1", r1}, {"2", r2}});
  const std::string settings_only = DataFileText(SealText("0"), pw, {});
  const std::string not_sealed = "ABC";
  const std::string utf8_settings = "\xE9\x85\x8D\xE7\xBD\xAE";
  const std::string utf8_records = "\xE8\xAE\xB0\xE5\xBD\x95";
  const std::string random_bytes("\x13\x8F\xFF[\x00\r\n\x9A=\x01", 10);
  const std::string pw_spaced = pw.substr(0, 4) + " " + pw.substr(4);
  const std::string count_line = kCountKey + "=" + SealText("0") + "\r\n";
  const std::string login_line = "login=" + pw + "\r\n";
  return {
      {"exactly as the program writes it", good, Verdict::kSound, 2, {}},
      {"an empty book as the program writes it", settings_only, Verdict::kSound, 0, {}},

      // Encoding and line ends.
      {"UTF-16 with a byte-order mark",
       Utf16DataFile(SealText("2"), pw, {{"1", r1}, {"2", r2}}),
       Verdict::kDamaged,
       2,
       {{Kind::kUtf16, 0}}},
      {"lines ending in LF alone",
       Replaced(good, "\r\n", "\n"),
       Verdict::kDamaged,
       2,
       {{Kind::kLineEnds, 1}}},
      {"lines ending in CR alone",
       Replaced(good, "\r\n", "\r"),
       Verdict::kDamaged,
       2,
       {{Kind::kLineEnds, 1}}},
      {"one line ending in CR alone",
       Replaced(good, pw + "\r\n", pw + "\r"),
       Verdict::kDamaged,
       2,
       {{Kind::kLineEnds, 4}}},
      {"no line end after the last line",
       good.substr(0, good.size() - 2),
       Verdict::kDamaged,
       2,
       {{Kind::kNoLineEndAtEnd, 11}}},
      {"cut short inside the last value",
       good.substr(0, good.size() - 9),
       Verdict::kDamaged,
       2,
       {{Kind::kNoLineEndAtEnd, 11}, {Kind::kRecordDoesNotUnseal, 11}}},
      {"cut at a line boundary",
       good.substr(0, good.find("2=")),
       Verdict::kDamaged,
       1,
       {{Kind::kRecordsMissing, 3}}},
      {"a comment and a blank line before the first section",
       "; by hand\r\n \t\r\n" + good,
       Verdict::kDamaged,
       2,
       {{Kind::kLinesBeforeFirstSection, 1}, {Kind::kBlankLines, 2}}},
      {"UTF-8, which names other sections",
       Replaced(Replaced(good, kSettingsSection, utf8_settings), kRecordSection, utf8_records),
       Verdict::kNotABook,
       0,
       {{Kind::kNoSettingsSection, 0},
        {Kind::kSavedAsUtf8, 0},
        {Kind::kUnknownSection, 1},
        {Kind::kUnknownSection, 9}}},
      {"UTF-8 byte-order mark hides the first section line",
       "\xEF\xBB\xBF" + good,
       Verdict::kDamaged,
       0,
       {{Kind::kNoSettingsSection, 0},
        {Kind::kSavedAsUtf8, 0},
        {Kind::kLinesBeforeFirstSection, 1},
        {Kind::kRecordBeyondCount, 10},
        {Kind::kRecordBeyondCount, 11}}},

      // Sections.
      {"records without [配置]",
       "[" + kRecordSection + "]\r\n1=" + r1 + "\r\n",
       Verdict::kDamaged,
       0,
       {{Kind::kNoSettingsSection, 0}, {Kind::kRecordBeyondCount, 2}}},
      {"a '[' line without ']' is a key, not a section",
       Replaced(good, "[" + kRecordSection + "]", "[" + kRecordSection),
       Verdict::kDamaged,
       0,
       {{Kind::kRecordsMissing, 3},
        {Kind::kUnknownKey, 9},
        {Kind::kUnknownKey, 10},
        {Kind::kUnknownKey, 11}}},
      {"records without their section line",
       Replaced(good, "[" + kRecordSection + "]\r\n", ""),
       Verdict::kDamaged,
       0,
       {{Kind::kRecordsMissing, 3}, {Kind::kUnknownKey, 9}, {Kind::kUnknownKey, 10}}},
      {"a second records section is not read",
       good + "[" + kRecordSection + "]\r\n3=" + r1 + "\r\n",
       Verdict::kDamaged,
       2,
       {{Kind::kDuplicateSection, 12}}},
      {"a section the program does not write",
       good + "[ftp]\r\nhost=x\r\n",
       Verdict::kDamaged,
       2,
       {{Kind::kUnknownSection, 12}}},
      {"an empty records section",
       settings_only + "[" + kRecordSection + "]\r\n",
       Verdict::kDamaged,
       0,
       {{Kind::kEmptyRecordSection, 9}}},
      {"[记录] before [配置]",
       "[" + kRecordSection + "]\r\n1=" + r1 + "\r\n" + DataFileText(SealText("1"), pw, {}),
       Verdict::kDamaged,
       1,
       {{Kind::kOutOfOrder, 3}}},

      // Key lines.
      {"a key of [配置] missing and the version not 0.9",
       Replaced(Replaced(good, kFtpPortKey + "=\r\n", ""), "=0.9", "=1.0"),
       Verdict::kDamaged,
       2,
       {{Kind::kMissingKey, 0}, {Kind::kWrongVersion, 2}}},
      {"a key the program does not write",
       Replaced(good, "[" + kRecordSection, "theme=dark\r\n[" + kRecordSection),
       Verdict::kDamaged,
       2,
       {{Kind::kUnknownKey, 9}}},
      {"a key line without '='",
       Replaced(good, "login=" + pw, "login"),
       Verdict::kDamaged,
       2,
       {{Kind::kNoEqualsSign, 4}}},
      {"keys that are not record numbers",
       good + "01=" + r1 + "\r\n+3=" + r1 + "\r\n",
       Verdict::kDamaged,
       2,
       {{Kind::kNotARecordNumber, 12}, {Kind::kNotARecordNumber, 13}}},
      {"a duplicate key, the first counts",
       good + "2=" + r1 + "\r\n",
       Verdict::kDamaged,
       2,
       {{Kind::kDuplicateKey, 12}}},
      {"values in quotes",
       Replaced(good, "=" + r1, "=\"" + r1 + "\""),
       Verdict::kDamaged,
       2,
       {{Kind::kQuotedValue, 10}}},
      {"blanks around names and values",
       Replaced(good, "1=", " 1 =\t"),
       Verdict::kDamaged,
       2,
       {{Kind::kSpelledDifferently, 10}}},
      {"letter case, and quotes with blanks around them",
       Replaced(good, "login=" + pw, "LOGIN= '" + pw + "'"),
       Verdict::kDamaged,
       2,
       {{Kind::kQuotedValue, 4}, {Kind::kSpelledDifferently, 4}}},
      {"a section line with text after ']'",
       Replaced(good, "]\r\n1=", "] ;\r\n1="),
       Verdict::kDamaged,
       2,
       {{Kind::kSpelledDifferently, 9}}},
      {"keys of [配置] out of order",
       Replaced(settings_only, count_line + login_line, login_line + count_line),
       Verdict::kDamaged,
       0,
       {{Kind::kOutOfOrder, 4}}},
      {"records out of order",
       DataFileText(SealText("2"), pw, {{"2", r2}, {"1", r1}}),
       Verdict::kDamaged,
       2,
       {{Kind::kOutOfOrder, 11}}},

      // The values of [配置].
      {"count and login do not unseal",
       DataFileText(not_sealed, not_sealed, {{"1", r1}}),
       Verdict::kDamaged,
       0,
       {{Kind::kValueDoesNotUnseal, 3},
        {Kind::kValueDoesNotUnseal, 4},
        {Kind::kRecordBeyondCount, 10}}},
      {"login does not unseal",
       DataFileText(SealText("1"), not_sealed, {{"1", r1}}),
       Verdict::kDamaged,
       1,
       {{Kind::kValueDoesNotUnseal, 4}}},
      {"count that is no number",
       Replaced(good, SealText("2"), SealText("abc")),
       Verdict::kDamaged,
       0,
       {{Kind::kCountNotPlain, 3}, {Kind::kRecordBeyondCount, 10}, {Kind::kRecordBeyondCount, 11}}},
      {"count with a sign",
       Replaced(good, SealText("2"), SealText("+2")),
       Verdict::kDamaged,
       2,
       {{Kind::kCountNotPlain, 3}}},
      {"count left empty",
       DataFileText("", pw, {}),
       Verdict::kDamaged,
       0,
       {{Kind::kCountNotPlain, 3}}},
      {"a value with a space among its digits",
       Replaced(good, "login=" + pw, "login=" + pw_spaced),
       Verdict::kDamaged,
       2,
       {{Kind::kSealedDifferently, 4}}},
      {"an FTP key holding a value",
       Replaced(good, kFtpAddressKey + "=", kFtpAddressKey + "=host"),
       Verdict::kDamaged,
       2,
       {{Kind::kFtpValue, 5}}},

      // Records.
      {"record does not unseal, another is empty",
       DataFileText(SealText("3"), pw, {{"1", r1}, {"2", not_sealed}, {"3", ""}}),
       Verdict::kDamaged,
       3,
       {{Kind::kRecordDoesNotUnseal, 11}, {Kind::kRecordEmpty, 12}}},
      {"five pieces, and one separator",
       DataFileText(SealText("2"), pw, {{"1", SealText("a-b-c-d-e")}, {"2", SealText("a-b")}}),
       Verdict::kDamaged,
       2,
       {{Kind::kRecordExtraPieces, 10}, {Kind::kRecordFewSeparators, 11}}},
      // The euro sign as older versions wrote it (80), a lead byte that starts no character
      // (C5 before a separator), and one with a separator missing as well.
      {"bytes the program writes differently",
       DataFileText(SealText("3"), pw,
                    {{"1", SealText("\x80\xCE\xA2\xD0\xC5-acct-SECRET-note")},
                     {"2", SealText("a\xC5-b-c-d")},
                     {"3", SealText("\x80!-b-c")}}),
       Verdict::kDamaged,
       3,
       {{Kind::kRecordCharactersRewritten, 10},
        {Kind::kRecordCharactersRewritten, 11},
        {Kind::kRecordFewSeparators, 12},
        {Kind::kRecordCharactersRewritten, 12}}},
      {"records past the count",
       good + "3=" + r1 + "\r\n",
       Verdict::kDamaged,
       2,
       {{Kind::kRecordBeyondCount, 12}}},
      {"count 0 with records",
       Replaced(good, SealText("2"), SealText("0")),
       Verdict::kDamaged,
       0,
       {{Kind::kRecordBeyondCount, 10}, {Kind::kRecordBeyondCount, 11}}},
      {"a missing record key gives an empty record",
       DataFileText(SealText("3"), pw, {{"1", r1}, {"3", r2}}),
       Verdict::kDamaged,
       3,
       {{Kind::kRecordGap, 11}}},
      {"a count beyond the keys is cut to the highest key",
       DataFileText(SealText("1000000"), pw,
                    {{"1", r1}, {"3", r2}, {"07", r1}, {"+5", r1}, {"0", r1}}),
       Verdict::kDamaged,
       3,
       {{Kind::kRecordsMissing, 3},
        {Kind::kRecordGap, 11},
        {Kind::kNotARecordNumber, 12},
        {Kind::kNotARecordNumber, 13},
        {Kind::kNotARecordNumber, 14}}},
      {"a huge count with one huge key: the records present, closed up",
       DataFileText(SealText("2147483647"), pw, {{"2000000000", r1}}),
       Verdict::kDamaged,
       1,
       {{Kind::kRecordsClosedUp, 0}, {Kind::kRecordsMissing, 3}, {Kind::kRecordGap, 10}}},
      {"mostly gaps: the records present, closed up",
       DataFileText(SealText("5000000"), pw, {{"1", r1}, {"3000000", r2}}),
       Verdict::kDamaged,
       2,
       {{Kind::kRecordsClosedUp, 0}, {Kind::kRecordsMissing, 3}, {Kind::kRecordGap, 11}}},

      // Nothing of a book, or nothing the window may open.
      {"an empty file", "", Verdict::kNotABook, 0, {{Kind::kEmptyFile, 0}}},
      {"random bytes",
       random_bytes,
       Verdict::kNotABook,
       0,
       {{Kind::kNoSettingsSection, 0},
        {Kind::kLinesBeforeFirstSection, 1},
        {Kind::kNoLineEndAtEnd, 2}}},
      {"a negative count",
       DataFileText(SealText("-1"), pw, {{"1", r1}}),
       Verdict::kCannotOpen,
       0,
       {{Kind::kNegativeCount, 3}}},
      {"a count that wraps to negative",
       DataFileText(SealText("3000000000"), pw, {}),
       Verdict::kCannotOpen,
       0,
       {{Kind::kNegativeCount, 3}}},
  };
}

TEST(CheckDataFileTest, FindsWhatDiffersAndWhere) {
  for (const Fixture& c : Fixtures()) {
    SCOPED_TRACE(c.name);
    const CheckReport report = CheckBytes(c.file);
    EXPECT_EQ(report.verdict, c.verdict);
    EXPECT_EQ(report.records, c.records);
    EXPECT_FALSE(report.error);
    EXPECT_EQ(KindsAndLines(report), c.findings);
  }
}

// The check never makes a second rule of what counts as damage: whatever the file, its verdict
// is the load's own, and every file the load would keep a copy of says why.
TEST(CheckDataFileTest, TheVerdictIsTheLoadsOwn) {
  for (const Fixture& c : Fixtures()) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::filesystem::path path = folder / DataFileName();
    WriteBytes(path, c.file);
    AppSettings settings;
    RecordTable table;
    const LoadResult loaded = LoadDataFile(path, settings, table);
    const CheckReport report = CheckDataFile(path);

    EXPECT_EQ(report.verdict == Verdict::kSound,
              loaded.ok() && !loaded.disk.keep_copy_before_next_save);
    EXPECT_EQ(report.verdict == Verdict::kCannotOpen, !loaded.ok());
    if (loaded.ok()) {
      EXPECT_EQ(report.records, static_cast<std::int32_t>(table.size()));
    }
    EXPECT_EQ(report.findings.empty(), report.verdict == Verdict::kSound);
    EXPECT_TRUE(std::is_sorted(
        report.findings.begin(), report.findings.end(),
        [](const CheckFinding& a, const CheckFinding& b) { return a.line < b.line; }));
    // Each of these files has a reason of its own.
    for (const CheckFinding& finding : report.findings) {
      EXPECT_NE(finding.kind, Kind::kOtherDifference) << finding.line;
    }
  }
}

TEST(CheckDataFileTest, ABookAsSavedIsSound) {
  const RecordTable table = {
      {"\xC5\xE4\xD6\xC3", "a-b", "-x-", "line one\r\nline two\r\n"},
      {"", "", "", ""},
      {"site", "[s]", "a=b", std::string(5000, 'N')},
  };
  AppSettings settings;
  settings.count = static_cast<std::int32_t>(table.size());
  settings.login_password = "pass-word";
  TempFolder folder;
  const std::filesystem::path path = folder / DataFileName();
  ASSERT_TRUE(SaveDataFileAs(path, settings, table).ok());

  const CheckReport report = CheckDataFile(path);
  EXPECT_EQ(report.verdict, Verdict::kSound);
  EXPECT_EQ(report.records, 3);
  EXPECT_TRUE(report.findings.empty());
}

// The fields beyond kind and line: the key, the record number, the count, how many, and where the
// line that counts stands.
TEST(CheckDataFileTest, FindingsSayWhichKeyRecordAndCount) {
  const std::string r1 = SealText("a-b-c-d");
  std::string file = DataFileText(SealText("4"), SealText("pw"),
                                  {{"1", r1}, {"3", SealText("a-b")}, {"1", r1}, {"9", r1}});
  file = Replaced(file, "=0.9", "=1.0");
  file = Replaced(file, kFtpPasswordKey + "=", kFtpPasswordKey + "=x");
  file += "[" + kRecordSection + "]\r\n2=" + r1 + "\r\n";
  const CheckReport report = CheckBytes(file);

  const auto finding = [](Kind kind, std::size_t line, std::string name) {
    CheckFinding made;
    made.kind = kind;
    made.line = line;
    made.name = std::move(name);
    return made;
  };
  std::vector<CheckFinding> expected;
  expected.push_back(finding(Kind::kWrongVersion, 2, kVersionKey));
  expected.back().text = "1.0";
  expected.push_back(finding(Kind::kRecordsMissing, 3, kCountKey));
  expected.back().count = 4;
  expected.back().record = 3;
  expected.push_back(finding(Kind::kFtpValue, 8, kFtpPasswordKey));
  expected.push_back(finding(Kind::kRecordFewSeparators, 11, "3"));
  expected.back().record = 3;
  expected.back().how_many = 1;
  expected.push_back(finding(Kind::kRecordGap, 11, "3"));
  expected.back().record = 2;
  expected.back().how_many = 1;
  expected.push_back(finding(Kind::kDuplicateKey, 12, "1"));
  expected.back().record = 1;
  expected.back().other_line = 10;
  expected.push_back(finding(Kind::kRecordBeyondCount, 13, "9"));
  expected.back().record = 9;
  expected.back().count = 4;
  expected.push_back(finding(Kind::kDuplicateSection, 14, kRecordSection));
  expected.back().other_line = 9;
  expected.back().how_many = 1;

  EXPECT_EQ(report.verdict, Verdict::kDamaged);
  EXPECT_EQ(report.records, 3);
  ASSERT_EQ(report.findings.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(report.findings[i], expected[i]);
  }
}

// Runs of lines and of record numbers make one finding each, however long they are.
TEST(CheckDataFileTest, RunsAreOneFindingWithTheirLength) {
  const std::string r1 = SealText("a-b-c-d");
  const std::string file =
      Replaced(DataFileText(SealText("5000000"), SealText("pw"), {{"1", r1}, {"3000000", r1}}),
               "\r\n", "\n") +
      "\n\n";
  const CheckReport report = CheckBytes(file);
  ASSERT_EQ(KindsAndLines(report), (std::vector<Seen>{{Kind::kRecordsClosedUp, 0},
                                                      {Kind::kLineEnds, 1},
                                                      {Kind::kRecordsMissing, 3},
                                                      {Kind::kRecordGap, 11},
                                                      {Kind::kBlankLines, 12}}));
  EXPECT_EQ(report.findings[0].how_many, 2u);
  EXPECT_EQ(report.findings[1].how_many, 13u);
  EXPECT_EQ(report.findings[2].count, 5000000);
  EXPECT_EQ(report.findings[2].record, 3000000);
  EXPECT_EQ(report.findings[3].record, 2);
  EXPECT_EQ(report.findings[3].how_many, 2999998u);
  EXPECT_EQ(report.findings[4].how_many, 2u);
}

TEST(CheckDataFileTest, WhatIsNoFileCannotBeOpened) {
  TempFolder folder;
  const std::filesystem::path missing = folder / DataFileName();
  const std::filesystem::path folder_in_place = folder / "book";
  std::filesystem::create_directory(folder_in_place);
  const std::filesystem::path file = folder / "file";
  WriteBytes(file, "x");
  const struct {
    const char* name;
    std::filesystem::path path;
    Kind kind;
    std::optional<std::errc> error;  // where every system gives the same error
  } cases[] = {
      {"missing", missing, Kind::kMissing, std::errc::no_such_file_or_directory},
      // POSIX says "not a directory", Windows "path not found".
      {"a file where a folder should be", file / DataFileName(), Kind::kMissing, std::nullopt},
      {"a folder", folder_in_place, Kind::kFolder, std::errc::is_a_directory},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CheckReport report = CheckDataFile(c.path);
    EXPECT_EQ(report.verdict, Verdict::kCannotOpen);
    EXPECT_TRUE(report.error);
    if (c.error) {
      EXPECT_EQ(report.error, *c.error);
    }
    EXPECT_EQ(KindsAndLines(report), (std::vector<Seen>{{c.kind, 0}}));
  }
}

#ifndef _WIN32
TEST(CheckDataFileTest, APipeOrAnUnreadableFileCannotBeOpened) {
  TempFolder folder;
  const std::filesystem::path pipe = folder / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const CheckReport report = CheckDataFile(pipe);
  EXPECT_EQ(report.verdict, Verdict::kCannotOpen);
  EXPECT_TRUE(report.error);
  EXPECT_EQ(KindsAndLines(report), (std::vector<Seen>{{Kind::kNotAFile, 0}}));

  const std::filesystem::path path = folder / DataFileName();
  WriteBytes(path, DataFileText(SealText("0"), SealText("pw"), {}));
  ::chmod(path.c_str(), 0);
  ::chmod(folder.path().c_str(), 0777);
  const int status = test::RunInChild(
      [&] {
        const CheckReport unreadable = CheckDataFile(path);
        const bool as_expected =
            unreadable.verdict == Verdict::kCannotOpen &&
            unreadable.error == std::errc::permission_denied &&
            KindsAndLines(unreadable) == std::vector<Seen>{{Kind::kUnreadable, 0}};
        return as_expected ? 0 : 1;
      },
      /*unprivileged=*/true);
  ::chmod(path.c_str(), 0600);
  EXPECT_EQ(status, 0);
}
#endif

}  // namespace
}  // namespace varnelle
