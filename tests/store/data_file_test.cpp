/*
 * Tests the data file's save and load against each other: the exact bytes a save writes, a load of
 * them giving the same book back, every character surviving in every field, a missing file or a
 * folder at the book's name reading as empty, odd files from the shared table being read and then
 * kept once before the first save replaces them, and negative counts stopping the load. Loads
 * start from stale settings and tables, so any value a load fails to overwrite shows up as a
 * failure.
 */
#include "store/data_file.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data_file_text.h"
#include "odd_data_files.h"
#include "seal/seal_text.h"
#include "store/book_history.h"
#include "store/record_line.h"
#include "support/character_placements.h"
#include "support/temp_folder.h"
#include "support/utf16_book.h"

namespace varnelle {
namespace {

using namespace test;  // temporary folders, file bytes, the data file's names

// State a load must overwrite.
AppSettings StaleSettings() {
  // Every field is set to something no test file loads as; ftp_address is the one value the load
  // is expected to leave untouched.
  AppSettings settings;
  settings.count = 7;
  settings.login_password = "stale";
  settings.ftp_address = "kept";
  return settings;
}
// One record with all four fields filled, so a load that appended to the table instead of
// replacing it would leave this record behind.
RecordTable StaleTable() {
  return {{"stale", "stale", "stale", "stale"}};
}

TEST(DataFileTest, NameIsDataIni) {
  // Compared as UTF-8 bytes, so the test does not depend on how the platform's path type stores
  // the name.
  EXPECT_TRUE(DataFileName().u8string() == u8"数据.ini");
}

TEST(DataFileTest, WritesTheExactLayout) {
  // The prefix both cases share: the section line, the version fixed at 0.9, and the count key,
  // whose sealed value differs per case; every line ends in CR LF.
  const std::string settings_lines =
      "[" + kSettingsSection + "]\r\n" + kVersionKey + "=0.9\r\n" + kCountKey + "=";
  // The four FTP keys always get empty values, whatever the settings hold; the settings below are
  // given non-empty FTP text to prove it.
  const std::string ftp_lines =
      kFtpKeys[0] + "=\r\n" + kFtpKeys[1] + "=\r\n" + kFtpKeys[2] + "=\r\n" + kFtpKeys[3] + "=\r\n";
  const struct {
    const char* name;
    RecordTable table;
    std::string expected;
  } cases[] = {
      {"no records",
       {},
       settings_lines + SealText("0") + "\r\nlogin=" + SealText("pw") + "\r\n" + ftp_lines},
      {"two records",
       {{"a", "b", "c", "d"}, {"\xC5\xE4", "", "y", ""}},
       settings_lines + SealText("2") + "\r\nlogin=" + SealText("pw") + "\r\n" + ftp_lines + "[" +
           kRecordSection + "]\r\n1=" + SealText("a-b-c-d") + "\r\n2=" + SealText("\xC5\xE4--y-") +
           "\r\n"},
  };
  // Each case checks RenderDataFile and the file SaveDataFileAs writes against the same bytes, and
  // checks that the save leaves nothing but the book in the folder. With no records the records
  // section line is not written at all. With records, each one is numbered from 1 and its four
  // fields are joined by '-' before sealing, so empty fields still leave their separators, as the
  // second record's adjacent dashes show.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppSettings settings;
    // The count is kept equal to the number of records, as it is in a real book.
    settings.count = static_cast<std::int32_t>(c.table.size());
    settings.login_password = "pw";
    settings.ftp_address = "the FTP texts are always written empty";
    settings.ftp_password = "x";
    TempFolder folder;
    const std::filesystem::path path = folder / DataFileName();
    EXPECT_EQ(RenderDataFile(settings, c.table), c.expected);
    ASSERT_TRUE(SaveDataFileAs(path, settings, c.table).ok());
    EXPECT_EQ(ReadBytes(path), c.expected);
    EXPECT_EQ(folder.Entries(), std::vector<std::filesystem::path>{DataFileName()});
  }
}

TEST(DataFileTest, LoadGivesBackWhatWasSavedAndSavingAgainChangesNoByte) {
  // 20000 'N' bytes, a '-' and 500 high bytes make a note of 20501 bytes, with a separator
  // character inside the last field.
  const std::string long_note = std::string(20000, 'N') + "-" + std::string(500, '\xB0');
  // The rows cover multi-byte text, the characters the format itself uses ('-', '=', '[', ']', CR
  // LF) inside fields, an all-empty record and the long note; each must load back unchanged.
  const RecordTable table = {
      {"\xC5\xE4\xD6\xC3", "\xB5\xD8\xD6\xB7", "\xC3\xDC\xC2\xEB", "\xBC\xC7\xC2\xBC"},
      {"\x90\x30\x81\x30", "a\x95\x32\x82\x36-", "p", "n"},
      {"a=b", "[s]", "=", "line one\r\nline two\r\n"},
      {"-", "a-b", "-x-", "--"},
      {"site", "", "", long_note},
      {"", "", "", ""},
      {"p", "", "secret", ""},
  };
  AppSettings saved;
  saved.count = static_cast<std::int32_t>(table.size());
  saved.login_password = "pass-word " + std::string(20000, 'L');

  TempFolder folder;
  const std::filesystem::path path = folder / DataFileName();
  ASSERT_TRUE(SaveDataFileAs(path, saved, table).ok());
  const std::string first_bytes = ReadBytes(path);

  // Loading into stale state shows that the load overwrites the count, the login and the table,
  // but leaves ftp_address alone, since the file never carries an FTP value.
  AppSettings loaded = StaleSettings();
  RecordTable loaded_table = StaleTable();
  const LoadResult result = LoadDataFile(path, loaded, loaded_table);
  EXPECT_TRUE(result.ok());
  EXPECT_FALSE(result.disk.keep_copy_before_next_save);
  // The fingerprint of the exact bytes read goes into the DiskState, so a later save through it
  // can tell whether the file changed since.
  EXPECT_EQ(result.disk.last_seen, FileFingerprint::Of(first_bytes));
  EXPECT_EQ(loaded.count, saved.count);
  EXPECT_EQ(loaded.login_password, saved.login_password);
  EXPECT_EQ(loaded.ftp_address, "kept");
  EXPECT_EQ(loaded_table, table);

  // Saving what was loaded must give the same bytes again, so the load loses nothing that the
  // render needs.
  ASSERT_TRUE(SaveDataFileAs(path, loaded, loaded_table).ok());
  EXPECT_EQ(ReadBytes(path), first_bytes);
}

// Every GBK two-byte character and every BMP character, in every place of every field (and all
// of them in the login password): the file written loads as exactly the book that was written,
// and the load takes it for one of its own.
TEST(DataFileTest, EveryCharacterComesBackInEveryPlace) {
  // GBK two-byte characters and BMP characters go into one list; EntriesPlacing puts each into
  // records of its own, and each is also appended to the login password.
  std::vector<std::string> characters = EveryGbkPair();
  const std::vector<std::string> bmp = EveryBmpCharacter();
  characters.insert(characters.end(), bmp.begin(), bmp.end());
  AppSettings saved;
  RecordTable table;
  for (const std::string& c : characters) {
    saved.login_password += c;
    for (AccountRecord& entry : EntriesPlacing(c)) table.push_back(std::move(entry));
  }
  saved.count = static_cast<std::int32_t>(table.size());

  TempFolder folder;
  const std::filesystem::path path = folder / DataFileName();
  // The file is written straight from RenderDataFile rather than through a save, so only the
  // render and the load are under test.
  WriteBytes(path, RenderDataFile(saved, table));
  AppSettings loaded;
  RecordTable loaded_table;
  const LoadResult result = LoadDataFile(path, loaded, loaded_table);
  ASSERT_TRUE(result.ok());
  EXPECT_FALSE(result.disk.keep_copy_before_next_save);
  EXPECT_EQ(loaded.login_password, saved.login_password);
  ASSERT_EQ(loaded_table.size(), table.size());
  int failures = 0;
  // At most 10 differing entries are reported, so a systematic fault does not flood the output;
  // the sizes were asserted equal above, so indexing both tables stays in range.
  for (std::size_t i = 0; i < table.size() && failures < 10; ++i) {
    if (loaded_table[i] == table[i]) continue;
    ++failures;
    ADD_FAILURE() << "entry " << i + 1 << " " << ::testing::PrintToString(MakeRecordLine(table[i]))
                  << " loads as " << ::testing::PrintToString(MakeRecordLine(loaded_table[i]));
  }
}

TEST(DataFileTest, NoFileAndAFolderInItsPlaceReadAsEmpty) {
  // false runs with no file at all, true with a directory at the book's name; both must clear the
  // stale count, login and table, and mark the file as absent.
  for (const bool folder_in_place : {false, true}) {
    SCOPED_TRACE(folder_in_place ? "folder" : "no file");
    TempFolder folder;
    const std::filesystem::path path = folder / DataFileName();
    if (folder_in_place) std::filesystem::create_directory(path);
    AppSettings settings = StaleSettings();
    RecordTable table = StaleTable();
    const LoadResult result = LoadDataFile(path, settings, table);
    EXPECT_TRUE(result.ok());
    EXPECT_FALSE(result.disk.keep_copy_before_next_save);
    EXPECT_EQ(result.disk.last_seen, FileFingerprint::Absent());
    EXPECT_EQ(settings.count, 0);
    EXPECT_EQ(settings.login_password, "");
    EXPECT_TRUE(table.empty());
  }
}

// Every file the program would not write exactly as it stands is kept before the first save
// replaces it, whatever made it so; what can be read is read the way the Windows profile
// functions read it, and no file makes the load build more records than it has record keys.
TEST(DataFileTest, AFileNotWrittenByTheProgramIsReadAsWindowsReadsItAndKeptOnce) {
  for (const OddDataFile& odd : OddDataFiles()) {
    // Only table entries with a load expectation are read here; the others serve the check alone.
    if (!odd.load) continue;
    const LoadedAs& c = *odd.load;
    SCOPED_TRACE(odd.name);
    TempFolder folder;
    const std::filesystem::path path = folder / DataFileName();
    WriteBytes(path, odd.file);

    AppSettings settings = StaleSettings();
    RecordTable table = StaleTable();
    const LoadResult result = LoadDataFile(path, settings, table);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.disk.keep_copy_before_next_save, c.keep_copy);
    EXPECT_EQ(settings.count, c.count);
    EXPECT_EQ(settings.login_password, c.login);
    EXPECT_EQ(table, c.table);
    // The cases with counts of 1000000 and 2147483647 would fail here if the table were sized from
    // the count instead of grown from the record keys present.
    EXPECT_LT(table.capacity(), 64u);

    // The save starts from the DiskState this load returned; the file has not changed since, so no
    // other version is kept.
    DiskState disk = result.disk;
    const SaveResult saved = SaveDataFile(path, settings, table, disk);
    ASSERT_TRUE(saved.ok());
    EXPECT_TRUE(saved.other_version.empty());
    EXPECT_EQ(ReadBytes(path), RenderDataFile(settings, table));
    // Whatever it was, the file as it was is an earlier version now.
    EXPECT_FALSE(saved.history_error);
    EXPECT_EQ(ReadBytes(saved.history_version), odd.file);
    // A file the program would write as it stands gets no backup, and the folder holds only the
    // book and its history folder. Otherwise the file is copied once beside the book, under a name
    // starting 数据.原样备份- and ending .ini, which makes three entries.
    if (!c.keep_copy) {
      EXPECT_EQ(folder.Entries(), (std::vector<std::filesystem::path>{
                                      DataFileName(), HistoryFolder(path).filename()}));
      continue;
    }
    EXPECT_EQ(saved.backup.parent_path(), folder.path());
    const std::u8string backup_name = saved.backup.filename().u8string();
    EXPECT_TRUE(backup_name.starts_with(u8"数据.原样备份-")) << saved.backup;
    EXPECT_TRUE(backup_name.ends_with(u8".ini")) << saved.backup;
    EXPECT_EQ(ReadBytes(saved.backup), odd.file);
    EXPECT_EQ(folder.Entries().size(), 3u);
  }
}

TEST(DataFileTest, NegativeCountLeavesTheTableAndTheFileAlone) {
  // -1 is negative as written; 3000000000 lies past 2147483647 and is taken as negative as well.
  for (const std::string_view count : {"-1", "3000000000"}) {
    SCOPED_TRACE(count);
    TempFolder folder;
    const std::filesystem::path path = folder / DataFileName();
    const std::string file =
        DataFileText(SealText(count), SealText("pw"), {{"1", SealText("a-b-c-d")}});
    WriteBytes(path, file);

    AppSettings settings = StaleSettings();
    RecordTable table = StaleTable();
    // The load stops with kNegativeCount after reading the settings: the count and the login are
    // set, but the table keeps its stale record, and the file and the folder stay exactly as they
    // were.
    const LoadResult result = LoadDataFile(path, settings, table);
    EXPECT_EQ(result.problem, LoadProblem::kNegativeCount);
    EXPECT_LT(settings.count, 0);
    EXPECT_EQ(settings.login_password, "pw");
    EXPECT_EQ(table, StaleTable());
    EXPECT_EQ(ReadBytes(path), file);
    EXPECT_EQ(folder.Entries(), std::vector<std::filesystem::path>{DataFileName()});
  }
}

}  // namespace
}  // namespace varnelle
