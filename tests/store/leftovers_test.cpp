// What a save that was stopped part-way leaves beside the book, and what the next start makes of
// it: a whole book other than the current one is kept under a name of its own; an empty, cut-off
// or identical one is removed; nothing else in the folder is touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "save_fixture.h"
#include "store/data_file.h"
#include "store/file_replace.h"
#include "store/leftovers.h"
#include "support/temp_folder.h"

namespace varnelle {
namespace {

using test::CopyStartingWith;
using test::kNew;
using test::kOld;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// The same book as another editor writes it: bare LF line ends.
std::string WithLfLineEnds(const std::string& bytes) {
  std::string lf;
  for (const char c : bytes) {
    if (c != '\r') lf += c;
  }
  return lf;
}

TEST(LeftoversTest, EachKindIsKeptOrRemovedAtOpen) {
  const std::string cut = kNew.Bytes().substr(0, kNew.Bytes().size() / 2);
  const struct {
    const char* what;
    std::string bytes;
    LeftoverKind kind;
  } cases[] = {
      {"empty", "", LeftoverKind::kEmpty},
      {"cut off", cut, LeftoverKind::kPartial},
      {"cut in the last record", kNew.Bytes().substr(0, kNew.Bytes().size() - 5),
       LeftoverKind::kPartial},
      {"not a book", "hello", LeftoverKind::kPartial},
      {"the book itself", kOld.Bytes(), LeftoverKind::kSameAsBook},
      {"a newer book", kNew.Bytes(), LeftoverKind::kWholeBook},
      {"a book another editor wrote", WithLfLineEnds(kNew.Bytes()), LeftoverKind::kWholeBook},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ClassifyLeftover(c.bytes, kOld.Bytes()), c.kind);

    TempFolder folder;
    const std::filesystem::path book = folder / DataFileName();
    WriteBytes(book, kOld.Bytes());
    const std::filesystem::path leftover = FreshStagingPath(book);
    WriteBytes(leftover, c.bytes);
    WriteBytes(folder / "数据.ini.new-notours", "left alone");  // not a staging name of ours
    ASSERT_EQ(FindLeftovers(book), std::vector<std::filesystem::path>{leftover});

    const LeftoverRecovery recovery = RecoverLeftovers(book);
    EXPECT_FALSE(recovery.error);
    EXPECT_FALSE(std::filesystem::exists(leftover));
    EXPECT_EQ(ReadBytes(book), kOld.Bytes());
    EXPECT_EQ(ReadBytes(folder / "数据.ini.new-notours"), "left alone");
    const std::filesystem::path kept = CopyStartingWith(folder, u8"数据.未完成的保存-");
    if (c.kind == LeftoverKind::kWholeBook) {
      ASSERT_EQ(recovery.kept, std::vector<std::filesystem::path>{kept});
      EXPECT_EQ(ReadBytes(kept), c.bytes);
      EXPECT_EQ(kept.extension(), ".ini");
    } else {
      EXPECT_TRUE(recovery.kept.empty());
      EXPECT_TRUE(kept.empty());
      EXPECT_EQ(recovery.removed, std::vector<std::filesystem::path>{leftover});
    }
    EXPECT_TRUE(FindLeftovers(book).empty());
  }
}

TEST(LeftoversTest, ABookNotThereYetKeepsEveryWholeLeftover) {
  TempFolder folder;
  const std::filesystem::path book = folder / DataFileName();
  WriteBytes(FreshStagingPath(book), kNew.Bytes());
  const LeftoverRecovery recovery = RecoverLeftovers(book);
  ASSERT_EQ(recovery.kept.size(), 1u);
  EXPECT_EQ(ReadBytes(recovery.kept.front()), kNew.Bytes());
}

}  // namespace
}  // namespace varnelle
