// A data file the user marked read-only. Windows refuses to replace it, and the save says so;
// other systems replace it and keep the marking. Either way nothing is left behind that would
// make the next save fail (it used to be a staging file that took the read-only flag).
#include <gtest/gtest.h>

#include <filesystem>

#include "store/book_history.h"
#include "store/data_file.h"
#include "support/temp_folder.h"

namespace varnelle {
namespace {

using test::ReadBytes;
using test::TempFolder;

TEST(ReadOnlyDataFileTest, LeavesNoStagingFileBehind) {
  using std::filesystem::perms;
  TempFolder folder;
  const std::filesystem::path path = folder / DataFileName();
  AppSettings settings;
  settings.login_password = "old";
  DiskState disk;
  ASSERT_TRUE(SaveDataFile(path, settings, {}, disk).ok());
  const std::string old_bytes = ReadBytes(path);
  // The book and its history, where each save keeps the book as it was.
  const std::vector<std::filesystem::path> beside_book = {DataFileName(),
                                                          HistoryFolder(path).filename()};
  std::filesystem::permissions(path, perms::owner_read);

  settings.login_password = "new";
  const SaveResult first = SaveDataFile(path, settings, {}, disk);
#ifdef _WIN32
  // Windows refuses to replace a read-only file, and the save says that the file is read-only
  // (not that the folder may not be written).
  // Either way the file is whole and nothing is left behind.
  if (first.ok()) {
    EXPECT_EQ(ReadBytes(path), RenderDataFile(settings, {}));
  } else {
    EXPECT_EQ(first.failure, SaveFailure::kReadOnlyFile);
    EXPECT_EQ(ReadBytes(path), old_bytes);
  }
#else
  ASSERT_TRUE(first.ok());
  EXPECT_EQ(ReadBytes(path), RenderDataFile(settings, {}));
  EXPECT_EQ(std::filesystem::status(path).permissions() & perms::all, perms::owner_read);
#endif
  // A refused save touched nothing: no version was kept either.
  EXPECT_EQ(folder.Entries(),
            first.ok() ? beside_book : std::vector<std::filesystem::path>{DataFileName()});

  // Once the user lifts the marking, the next save goes through.
  std::filesystem::permissions(path, perms::owner_read | perms::owner_write);
  settings.login_password = "newer";
  ASSERT_TRUE(SaveDataFile(path, settings, {}, disk).ok());
  EXPECT_EQ(ReadBytes(path), RenderDataFile(settings, {}));
  EXPECT_EQ(folder.Entries(), beside_book);
}

}  // namespace
}  // namespace varnelle
