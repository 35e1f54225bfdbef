#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "store/data_file.h"
#include "store/file_replace.h"
#include "store/kept_copy.h"
#include "support/temp_folder.h"

namespace varnelle {
namespace {

using testing::ReadBytes;
using testing::RunInChild;
using testing::TempFolder;
using testing::WriteBytes;

struct State {
  AppSettings settings;
  RecordTable table;
  std::string Bytes() const { return RenderDataFile(settings, table); }
};

State MakeState(Text login, RecordTable table) {
  State state;
  state.settings.count = static_cast<std::int32_t>(table.size());
  state.settings.login_password = std::move(login);
  state.table = std::move(table);
  return state;
}

const State kOld = MakeState("old", {{"old site", "old user", "old-pass", "old note"}});
const State kNew = MakeState(
    "new", {{"new site", "new user", "new-pass", std::string(20000, 'n')}, {"second", "", "", ""}});

std::vector<std::filesystem::path> OnlyDataFile() {
  return {DataFileName()};
}

// What a program that loaded (or saved) `state` to that file knows of the disk.
DiskState SeenAs(const State& state) {
  DiskState disk;
  disk.last_seen = FileFingerprint::Of(state.Bytes());
  return disk;
}

// The one file in `folder` whose name starts with `prefix`, or an empty path.
std::filesystem::path CopyStartingWith(const TempFolder& folder, std::u8string_view prefix) {
  std::filesystem::path found;
  for (const std::filesystem::path& name : folder.Entries()) {
    if (!name.u8string().starts_with(prefix)) continue;
    if (!found.empty()) return {};
    found = folder / name;
  }
  return found;
}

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
    EXPECT_EQ(folder.Entries().size(), 2u);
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
  EXPECT_EQ(folder.Entries().size(), 2u);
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

TEST(SaveDataFileTest, SomethingNotAFileInItsPlaceIsReportedAndLeftAlone) {
  const struct {
    const char* name;
    SaveFailure failure;
  } cases[] = {{"folder", SaveFailure::kTargetIsFolder}, {"pipe", SaveFailure::kNotAFile}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::filesystem::path path = folder / DataFileName();
    if (c.failure == SaveFailure::kTargetIsFolder) {
      std::filesystem::create_directory(path);
    } else {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    }
    DiskState disk;
    const SaveResult result = SaveDataFile(path, kNew.settings, kNew.table, disk);
    EXPECT_EQ(result.failure, c.failure);
    EXPECT_TRUE(result.error);
    EXPECT_EQ(std::filesystem::status(path).type(), c.failure == SaveFailure::kTargetIsFolder
                                                        ? std::filesystem::file_type::directory
                                                        : std::filesystem::file_type::fifo);
    EXPECT_EQ(folder.Entries(), OnlyDataFile());
  }
}

TEST(SaveDataFileTest, ReadOnlyFolderLeavesTheOldFile) {
  TempFolder folder;
  const std::filesystem::path path = folder / DataFileName();
  ASSERT_TRUE(SaveDataFileAs(path, kOld.settings, kOld.table).ok());
  ::chmod(path.c_str(), 0644);
  ::chmod(folder.path().c_str(), 0555);

  const int failure = RunInChild(
      [&] {
        DiskState disk = SeenAs(kOld);
        return static_cast<int>(SaveDataFile(path, kNew.settings, kNew.table, disk).failure);
      },
      /*unprivileged=*/true);

  ::chmod(folder.path().c_str(), 0700);
  EXPECT_EQ(failure, static_cast<int>(SaveFailure::kNoPermission));
  EXPECT_EQ(ReadBytes(path), kOld.Bytes());
  EXPECT_EQ(folder.Entries(), OnlyDataFile());
}

TEST(SaveDataFileTest, FullDiskLeavesTheOldFile) {
  TempFolder folder;
  const std::filesystem::path path = folder / DataFileName();
  ASSERT_TRUE(SaveDataFileAs(path, kOld.settings, kOld.table).ok());

  // The file size limit stands in for a full disk: writes past it fail with EFBIG.
  const int failure = RunInChild(
      [&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 100;
        DiskState disk = SeenAs(kOld);
        return static_cast<int>(SaveDataFile(path, kNew.settings, kNew.table, disk).failure);
      },
      /*unprivileged=*/false);

  EXPECT_EQ(failure, static_cast<int>(SaveFailure::kDiskFull));
  EXPECT_EQ(ReadBytes(path), kOld.Bytes());
  EXPECT_EQ(folder.Entries(), OnlyDataFile());
}

TEST(SaveDataFileTest, AFileThatCannotBeReadIsNotReplaced) {
  TempFolder folder;
  const std::filesystem::path path = folder / DataFileName();
  ASSERT_TRUE(SaveDataFileAs(path, kOld.settings, kOld.table).ok());
  ::chmod(path.c_str(), 0);
  ::chmod(folder.path().c_str(), 0777);

  // Exit status: bit 0 set when the load found the file unreadable, the save's failure in the
  // bits above.
  const int status = RunInChild(
      [&] {
        AppSettings settings;
        RecordTable table;
        const LoadResult loaded = LoadDataFile(path, settings, table);
        DiskState disk = SeenAs(kOld);
        const SaveResult saved = SaveDataFile(path, kNew.settings, kNew.table, disk);
        return (loaded.problem == LoadProblem::kUnreadable ? 1 : 0) |
               static_cast<int>(saved.failure) << 1;
      },
      /*unprivileged=*/true);

  ::chmod(path.c_str(), 0600);
  EXPECT_EQ(status, 1 | static_cast<int>(SaveFailure::kCannotCheck) << 1);
  EXPECT_EQ(ReadBytes(path), kOld.Bytes());
  EXPECT_EQ(folder.Entries(), OnlyDataFile());
}

// A new data file is for its owner's eyes only; a save keeps whatever rights the user set.
TEST(SaveDataFileTest, KeepsTheFileToItsOwner) {
  using std::filesystem::perms;
  TempFolder folder;
  const std::filesystem::path path = folder / DataFileName();
  DiskState disk;
  ASSERT_TRUE(SaveDataFile(path, kOld.settings, kOld.table, disk).ok());
  EXPECT_EQ(std::filesystem::status(path).permissions() & perms::all,
            perms::owner_read | perms::owner_write);

  const perms chosen = perms::owner_read | perms::owner_write | perms::group_read;
  std::filesystem::permissions(path, chosen);
  ASSERT_TRUE(SaveDataFile(path, kNew.settings, kNew.table, disk).ok());
  EXPECT_EQ(std::filesystem::status(path).permissions() & perms::all, chosen);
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
  EXPECT_EQ(folder.Entries().size(), 3u);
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
    std::filesystem::create_symlink(c.relative ? std::filesystem::path("synced/book.ini") : target,
                                    link);

    ASSERT_TRUE(SaveDataFile(link, kNew.settings, kNew.table, disk).ok());
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(link)));
    EXPECT_EQ(ReadBytes(target), kNew.Bytes());
    EXPECT_EQ(std::filesystem::directory_iterator(folder / "synced")->path(), target);
  }
}

// Two programs saving one file as fast as they can: the file is always one whole book, never
// empty, never a mixture, and no staging file is left.
TEST(SaveDataFileTest, SavesAtTheSameMomentNeverLeaveAPartialFile) {
  TempFolder folder;
  const std::filesystem::path path = folder / DataFileName();
  ASSERT_TRUE(SaveDataFileAs(path, kOld.settings, kOld.table).ok());
  std::vector<pid_t> writers;
  for (const State* state : {&kOld, &kNew}) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (int i = 0; i < 150; ++i) {
        if (!SaveDataFileAs(path, state->settings, state->table).ok()) ::_exit(1);
      }
      ::_exit(0);
    }
    writers.push_back(pid);
  }
  int reads = 0;
  bool writing = true;
  while (writing) {
    const std::string bytes = ReadBytes(path);
    ASSERT_TRUE(bytes == kOld.Bytes() || bytes == kNew.Bytes()) << bytes.size() << " bytes";
    ++reads;
    writing = false;
    for (const pid_t pid : writers) writing |= ::waitpid(pid, nullptr, WNOHANG) == 0;
  }
  EXPECT_GT(reads, 1);
  EXPECT_EQ(folder.Entries(), OnlyDataFile());
}

}  // namespace
}  // namespace varnelle
