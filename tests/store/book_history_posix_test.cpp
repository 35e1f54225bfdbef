// The history where only POSIX systems show it: access rights and symbolic links.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "store/book_history.h"
#include "store/data_file.h"
#include "support/temp_folder.h"

namespace varnelle {
namespace {

using namespace test;
using std::filesystem::perms;

perms RightsOf(const std::filesystem::path& path) {
  return std::filesystem::status(path).permissions() & perms::all;
}

// The versions hold the book's passwords: the folder and every version are for the owner only,
// whatever rights the book or the put-aside file had.
TEST(BookHistoryPosixTest, TheHistoryIsItsOwnersOnly) {
  TempFolder folder;
  const std::filesystem::path book = folder / DataFileName();
  WriteBytes(book, "the book");
  ::chmod(book.c_str(), 0644);
  const std::filesystem::path replaced = folder / "put-aside";
  WriteBytes(replaced, "put aside");
  ::chmod(replaced.c_str(), 0644);

  std::filesystem::path from_bytes;
  std::filesystem::path from_file;
  ASSERT_FALSE(KeepVersionBytes(book, "the book", &from_bytes));
  ASSERT_FALSE(KeepVersionFile(book, replaced, "put aside", &from_file));
  EXPECT_EQ(RightsOf(HistoryFolder(book)), perms::owner_all);
  EXPECT_EQ(RightsOf(from_bytes), perms::owner_read | perms::owner_write);
  EXPECT_EQ(RightsOf(from_file), perms::owner_read | perms::owner_write);
  EXPECT_EQ(RightsOf(book), static_cast<perms>(0644));
}

// A book linked into another folder keeps its history beside the file it names, as the save
// keeps its other copies there.
TEST(BookHistoryPosixTest, ALinkedBookKeepsItsHistoryBesideTheFileItNames) {
  TempFolder here;
  TempFolder synced;
  const std::filesystem::path real = synced / "我的.ini";
  WriteBytes(real, "the book");
  const std::filesystem::path link = here / DataFileName();
  std::filesystem::create_symlink(real, link);

  std::filesystem::path kept;
  ASSERT_FALSE(KeepVersionBytes(link, "the book", &kept));
  EXPECT_EQ(HistoryFolder(link), synced / "我的.历史");
  EXPECT_EQ(kept.parent_path(), synced / "我的.历史");
  EXPECT_EQ(here.Entries(), std::vector<std::filesystem::path>{DataFileName()});
}

}  // namespace
}  // namespace varnelle
