// The save where only POSIX systems can show it: pipes, permission bits seen by an ordinary user,
// resource limits, and processes racing one another.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "save_fixture.h"
#include "store/book_history.h"
#include "store/data_file.h"
#include "support/temp_folder.h"

namespace varnelle {
namespace {

using namespace test;

TEST(DataFileSavePosixTest, SomethingNotAFileInItsPlaceIsReportedAndLeftAlone) {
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

TEST(DataFileSavePosixTest, ReadOnlyFolderLeavesTheOldFile) {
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

TEST(DataFileSavePosixTest, FullDiskLeavesTheOldFile) {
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
  // The new book is written first; it met the limit before anything else was touched.
  EXPECT_EQ(folder.Entries(), OnlyDataFile());
}

TEST(DataFileSavePosixTest, AFileThatCannotBeReadIsNotReplaced) {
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
TEST(DataFileSavePosixTest, KeepsTheFileToItsOwner) {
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

// Two programs saving one file as fast as they can: the file is always one whole book, never
// empty, never a mixture, and no staging file is left.
TEST(DataFileSavePosixTest, SavesAtTheSameMomentNeverLeaveAPartialFile) {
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

TEST(DataFileSavePosixTest, APipeInTheFilesPlaceIsReportedAtOnce) {
  TempFolder folder;
  const std::filesystem::path path = folder / DataFileName();
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  AppSettings settings;
  RecordTable table;
  EXPECT_EQ(LoadDataFile(path, settings, table).problem, LoadProblem::kNotAFile);
}

}  // namespace
}  // namespace varnelle
