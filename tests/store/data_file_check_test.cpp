/*
 * Tests CheckDataFile's report: its verdict, record count and findings, each with a kind, a line
 * and details. The files checked are the shared odd-file table, a freshly saved book, hand-built
 * files whose findings fall on known lines, and paths that are not a usable file. Most tests write
 * bytes into a temporary folder through CheckBytes and compare findings as kind and line pairs
 * from KindsAndLines. One test loads the same file with LoadDataFile, so the check's verdict is
 * held to the load's own judgement. PrintTo lets gtest show a kind as its number in failure
 * messages.
 */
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
#include "odd_data_files.h"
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

// The report is taken before the temporary folder is removed on return.
CheckReport CheckBytes(std::string_view bytes) {
  TempFolder folder;
  const std::filesystem::path path = folder / DataFileName();
  WriteBytes(path, bytes);
  return CheckDataFile(path);
}

// Keeps the findings in report order, so comparisons also check their order.
std::vector<Seen> KindsAndLines(const CheckReport& report) {
  std::vector<Seen> seen;
  for (const CheckFinding& finding : report.findings) seen.push_back({finding.kind, finding.line});
  return seen;
}

TEST(CheckDataFileTest, FindsWhatDiffersAndWhere) {
  for (const OddDataFile& c : OddDataFiles()) {
    SCOPED_TRACE(c.name);
    const CheckReport report = CheckBytes(c.file);
    EXPECT_EQ(report.verdict, c.verdict);
    EXPECT_EQ(report.records, c.records);
    // Every odd file is readable, so no error is set; damage shows only in the findings.
    EXPECT_FALSE(report.error);
    EXPECT_EQ(KindsAndLines(report), c.findings);
  }
}

// The check never makes a second rule of what counts as damage: whatever the file, its verdict
// is the load's own, and every file the load would keep a copy of says why.
TEST(CheckDataFileTest, TheVerdictIsTheLoadsOwn) {
  for (const OddDataFile& c : OddDataFiles()) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::filesystem::path path = folder / DataFileName();
    WriteBytes(path, c.file);
    AppSettings settings;
    RecordTable table;
    const LoadResult loaded = LoadDataFile(path, settings, table);
    const CheckReport report = CheckDataFile(path);

    // Sound holds exactly when the load succeeds and does not ask to keep a copy before the next
    // save; cannot-open holds exactly when the load fails.
    EXPECT_EQ(report.verdict == Verdict::kSound,
              loaded.ok() && !loaded.disk.keep_copy_before_next_save);
    EXPECT_EQ(report.verdict == Verdict::kCannotOpen, !loaded.ok());
    if (loaded.ok()) {
      EXPECT_EQ(report.records, static_cast<std::int32_t>(table.size()));
    }
    EXPECT_EQ(report.findings.empty(), report.verdict == Verdict::kSound);
    // Findings come sorted by line.
    EXPECT_TRUE(std::is_sorted(
        report.findings.begin(), report.findings.end(),
        [](const CheckFinding& a, const CheckFinding& b) { return a.line < b.line; }));
    // Each of these files has a reason of its own.
    for (const CheckFinding& finding : report.findings) {
      EXPECT_NE(finding.kind, Kind::kOtherDifference) << finding.line;
    }
  }
}

// Records with line breaks inside a field, an empty record, separator-like text and a
// 5000-character field must all come back sound after a save.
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
  // Three records are counted, not the four the count names.
  EXPECT_EQ(report.records, 3);
  // Asserting the size first keeps the index loop within both vectors.
  ASSERT_EQ(report.findings.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(report.findings[i], expected[i]);
  }
}

// Runs of lines and of record numbers make one finding each, however long they are.
TEST(CheckDataFileTest, RunsAreOneFindingWithTheirLength) {
  const std::string r1 = SealText("a-b-c-d");
  // LF-only endings plus two extra blank lines. Records 1 and 3000000 under a count of 5000000
  // leave a gap of 2999998 numbers, reported from record 2 as one finding.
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
    // nullopt marks the case where systems differ; only the kind and the presence of an error are
    // checked then.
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
  // A FIFO exists on the path but is not a regular file, so it is reported as kNotAFile.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const CheckReport report = CheckDataFile(pipe);
  EXPECT_EQ(report.verdict, Verdict::kCannotOpen);
  EXPECT_TRUE(report.error);
  EXPECT_EQ(KindsAndLines(report), (std::vector<Seen>{{Kind::kNotAFile, 0}}));

  const std::filesystem::path path = folder / DataFileName();
  WriteBytes(path, DataFileText(SealText("0"), SealText("pw"), {}));
  ::chmod(path.c_str(), 0);
  ::chmod(folder.path().c_str(), 0777);
  // Runs in a child with unprivileged set, and reports its result as exit status 0 or 1, checked
  // once the file's mode is restored.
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
