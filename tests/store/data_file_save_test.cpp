#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "save_fixture.h"
#include "store/data_file.h"
#include "store/file_replace.h"
#include "store/kept_copy.h"
#include "store/platform_file.h"
#include "support/temp_folder.h"

namespace varnelle {
namespace {

using namespace test;

TEST(SaveDataFileTest, NamesKeptCopiesByKindLocalTimeAndAttempt) {
  std::tm time{};
  time.tm_year = 2026 - 1900;
  time.tm_mon = 0;
  time.tm_mday = 2;
  time.tm_hour = 3;
  time.tm_min = 4;
  time.tm_sec = 5;
  const std::filesystem::path data_file = std::filesystem::path("/some/folder") / DataFileName();
  const struct {
    CopyKind kind;
    int attempt;
    std::u8string name;
  } cases[] = {
      {CopyKind::kAsItWas, 1, u8"数据.原样备份-20260102-030405.ini"},
      {CopyKind::kAsItWas, 2, u8"数据.原样备份-20260102-030405-2.ini"},
      {CopyKind::kChangedElsewhere, 13, u8"数据.另一版本-20260102-030405-13.ini"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeptCopyPath(data_file, c.kind, time, c.attempt),
              std::filesystem::path("/some/folder") / std::filesystem::path(c.name));
  }
}

// The file a program read, changed by someone else before the program saves: another copy of
// the program, a sync client, an editor. Whatever they wrote is kept beside the new file.
TEST(SaveDataFileTest, AFileChangedBehindItsBackIsKeptBesideTheNewOne) {
  const struct {
    const char* name;
    bool existed_at_load;
  } cases[] = {{"replaced", true}, {"created where there was none", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::filesystem::path path = folder / DataFileName();
    DiskState disk;
    if (c.existed_at_load) {
      ASSERT_TRUE(SaveDataFile(path, kOld.settings, kOld.table, disk).ok());
    }
    const State theirs = MakeState("theirs", {{"their entry", "", "", ""}});
    WriteBytes(path, theirs.Bytes());

    const SaveResult saved = SaveDataFile(path, kNew.settings, kNew.table, disk);
    ASSERT_TRUE(saved.ok());
    EXPECT_TRUE(saved.backup.empty());
    EXPECT_EQ(saved.other_version, CopyStartingWith(folder, u8"数据.另一版本-"));
    EXPECT_EQ(ReadBytes(saved.other_version), theirs.Bytes());
    EXPECT_EQ(ReadBytes(path), kNew.Bytes());

    // What it wrote itself is no change: the next save keeps nothing.
    const SaveResult again = SaveDataFile(path, kOld.settings, kOld.table, disk);
    ASSERT_TRUE(again.ok());
    EXPECT_TRUE(again.other_version.empty());
    EXPECT_EQ(folder.Entries().size(), 3u);  // the book, their version, the history
  }
}

TEST(SaveDataFileTest, AFileNotUnderstoodIsKeptOnceAsItWas) {
  TempFolder folder;
  const std::filesystem::path path = folder / DataFileName();
  WriteBytes(path, "not a data file");
  DiskState disk;
  disk.last_seen = FileFingerprint::Of("not a data file");
  disk.keep_copy_before_next_save = true;

  const SaveResult first = SaveDataFile(path, kNew.settings, kNew.table, disk);
  ASSERT_TRUE(first.ok());
  EXPECT_EQ(first.backup, CopyStartingWith(folder, u8"数据.原样备份-"));
  EXPECT_EQ(ReadBytes(first.backup), "not a data file");
  EXPECT_TRUE(first.other_version.empty());
  EXPECT_EQ(ReadBytes(path), kNew.Bytes());

  const SaveResult second = SaveDataFile(path, kOld.settings, kOld.table, disk);
  ASSERT_TRUE(second.ok());
  EXPECT_TRUE(second.backup.empty());
  EXPECT_EQ(folder.Entries().size(), 3u);  // the book, the copy, the history
}

TEST(SaveDataFileTest, NoFileNoCopy) {
  TempFolder folder;
  const std::filesystem::path path = folder / DataFileName();
  DiskState disk;
  disk.keep_copy_before_next_save = true;
  const SaveResult result = SaveDataFile(path, kNew.settings, kNew.table, disk);
  ASSERT_TRUE(result.ok());
  EXPECT_TRUE(result.backup.empty());
  EXPECT_TRUE(result.other_version.empty());
  EXPECT_EQ(folder.Entries(), OnlyDataFile());
}

TEST(SaveDataFileTest, LeftoversOfEarlierSavesNeitherBlockNorGetReplaced) {
  TempFolder folder;
  const std::filesystem::path path = folder / DataFileName();
  DiskState disk;
  ASSERT_TRUE(SaveDataFile(path, kOld.settings, kOld.table, disk).ok());

  // A save stopped after staging, and a folder at the name older versions staged under.
  std::filesystem::path staged;
  ASSERT_FALSE(StageReplacement(path, kNew.Bytes(), staged));
  std::filesystem::path old_staging = path;
  old_staging += ".new";
  std::filesystem::create_directory(old_staging);
  EXPECT_EQ(ReadBytes(path), kOld.Bytes());

  ASSERT_TRUE(SaveDataFile(path, kNew.settings, kNew.table, disk).ok());
  EXPECT_EQ(ReadBytes(path), kNew.Bytes());
  EXPECT_EQ(ReadBytes(staged), kNew.Bytes());
  EXPECT_TRUE(std::filesystem::is_directory(old_staging));
  EXPECT_EQ(folder.Entries().size(), 4u);  // with the history
}

// A book linked into another folder (a sync folder) is saved there; the link stays a link.
TEST(SaveDataFileTest, SavesThroughASymbolicLink) {
  const struct {
    const char* name;
    bool relative;
    bool target_exists;
  } cases[] = {{"absolute", false, true}, {"relative", true, true}, {"dangling", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    std::filesystem::create_directory(folder / "synced");
    const std::filesystem::path target = folder / "synced" / "book.ini";
    const std::filesystem::path link = folder / DataFileName();
    DiskState disk;
    if (c.target_exists) {
      ASSERT_TRUE(SaveDataFile(target, kOld.settings, kOld.table, disk).ok());
    }
    std::error_code link_error;
    std::filesystem::create_symlink(c.relative ? std::filesystem::path("synced/book.ini") : target,
                                    link, link_error);
    // Windows lets only privileged accounts (or developer mode) make symbolic links.
    if (link_error) GTEST_SKIP() << "no symbolic link could be made here: " << link_error.message();

    ASSERT_TRUE(SaveDataFile(link, kNew.settings, kNew.table, disk).ok());
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(link)));
    EXPECT_EQ(ReadBytes(target), kNew.Bytes());
    EXPECT_EQ(std::filesystem::directory_iterator(folder / "synced")->path(), target);
  }
}

}  // namespace
}  // namespace varnelle

namespace varnelle {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// The one-step swap the save relies on: the new file takes the target's place, and the caller is
// told where the file it replaced now is. Linux exchanges the two names; Windows gives the old
// file a backup name in the same step.
TEST(ExchangeIntoPlaceTest, SwapsInTheNewFileAndNamesTheOldOne) {
  TempFolder folder;
  const std::filesystem::path target = folder / DataFileName();
  WriteBytes(target, "old");
  const std::filesystem::path replacement = FreshStagingPath(target);
  WriteBytes(replacement, "new");
  std::filesystem::path replaced;
  const std::error_code error = ExchangeIntoPlace(replacement, target, replaced);
  if (error == std::errc::not_supported) {
    GTEST_SKIP() << "this file system cannot exchange two files; saves rename after a last look";
  }
  ASSERT_FALSE(error) << error.message();
  EXPECT_EQ(ReadBytes(target), "new");
  ASSERT_FALSE(replaced.empty());
  EXPECT_EQ(ReadBytes(replaced), "old");
  EXPECT_EQ(folder.Entries().size(), 2u);

  // Nothing at the target: a plain move, nothing replaced.
  std::filesystem::remove(target);
  std::filesystem::remove(replaced);
  WriteBytes(replacement, "first");
  ASSERT_FALSE(ExchangeIntoPlace(replacement, target, replaced));
  EXPECT_TRUE(replaced.empty());
  EXPECT_EQ(ReadBytes(target), "first");
  EXPECT_EQ(folder.Entries(), std::vector<std::filesystem::path>{DataFileName()});
}

}  // namespace
}  // namespace varnelle
