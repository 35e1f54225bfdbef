// Opening and saving a book as both front ends do: the lock each use takes, a missing book, a
// book another copy holds, a file that cannot be used, and the leftovers of a stopped save.
#include "store/book.h"

#include <gtest/gtest.h>

#include "save_fixture.h"
#include "seal/seal_text.h"
#include "store/file_replace.h"
#include "support/temp_folder.h"

namespace varnelle {
namespace {

using test::kNew;
using test::kOld;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Each test gets a fresh temporary folder, and the book always sits at the data file's usual name
// in it.
class BookTest : public ::testing::Test {
 protected:
  std::filesystem::path Path() const { return folder / DataFileName(); }
  TempFolder folder;
};

TEST_F(BookTest, EachUseTakesTheLockItNeedsAndAMissingBookIsSaidSo) {
  // A missing book is reported as kAbsent, yet the path is set and writing or showing still takes
  // the lock, so a later save can create the book.
  for (const BookUse use : {BookUse::kRead, BookUse::kWrite, BookUse::kShow}) {
    SCOPED_TRACE(static_cast<int>(use));
    Book book;
    const OpenResult opened = OpenBook(Path(), use, book);
    EXPECT_EQ(opened.problem, OpenProblem::kAbsent);
    EXPECT_EQ(book.path, Path());
    EXPECT_EQ(book.lock != nullptr, use != BookUse::kRead) << "a new book is held all the same";
  }

  WriteBytes(Path(), kOld.Bytes());
  Book holder;
  ASSERT_TRUE(OpenBook(Path(), BookUse::kShow, holder).ok());
  EXPECT_EQ(holder.records, kOld.table);
  EXPECT_EQ(holder.settings.login_password, kOld.settings.login_password);

  Book reader;
  // Reading succeeds while the show holder keeps the lock, but writing and showing are refused
  // with kOpenElsewhere and get no lock.
  EXPECT_TRUE(OpenBook(Path(), BookUse::kRead, reader).ok()) << "reading needs no lock";
  for (const BookUse use : {BookUse::kWrite, BookUse::kShow}) {
    Book other;
    EXPECT_EQ(OpenBook(Path(), use, other).problem, OpenProblem::kOpenElsewhere);
    EXPECT_EQ(other.lock, nullptr);
  }
  // A reader's save needs the lock, and the holder still has it, so the save fails and the file
  // keeps kOld's bytes.
  EXPECT_EQ(SaveBook(reader).failure, SaveFailure::kNotLocked) << "nothing written without it";
  EXPECT_EQ(ReadBytes(Path()), kOld.Bytes());

  // Freeing the holder's lock lets the reader's save take it, and the reader keeps it afterwards.
  holder.lock.reset();
  reader.records = kNew.table;
  EXPECT_TRUE(SaveBook(reader).ok()) << "the save takes the lock once it is free";
  EXPECT_NE(reader.lock, nullptr);
}

TEST_F(BookTest, ACorruptFileIsTheOpeningsProblem) {
  // [配置] 项目数=-1
  WriteBytes(Path(), "[\xC5\xE4\xD6\xC3]\r\n\xCF\xEE\xC4\xBF\xCA\xFD=" + SealText("-1") + "\r\n");
  // The count problem is found on opening, whichever use asked.
  for (const BookUse use : {BookUse::kRead, BookUse::kWrite, BookUse::kShow}) {
    Book book;
    EXPECT_EQ(OpenBook(Path(), use, book).problem, OpenProblem::kNegativeCount);
  }
}

TEST_F(BookTest, LeftoversAreKeptByWhoeverHoldsTheBookOrCanForAMoment) {
  WriteBytes(Path(), kOld.Bytes());
  // Writes a staging file beside the book, as a stopped save would leave one.
  const auto leave_one = [&] { WriteBytes(FreshStagingPath(Path()), kNew.Bytes()); };

  leave_one();
  Book holder;
  OpenResult opened = OpenBook(Path(), BookUse::kShow, holder);
  // The lock holder keeps the leftover and reports where its bytes now are.
  ASSERT_EQ(opened.leftovers_kept.size(), 1u);
  EXPECT_EQ(ReadBytes(opened.leftovers_kept[0]), kNew.Bytes());

  leave_one();
  Book reader;
  // The reader gets no lock here, so it leaves the leftover alone.
  EXPECT_TRUE(OpenBook(Path(), BookUse::kRead, reader).leftovers_kept.empty())
      << "another copy holds the book: its save may be under way";
  holder.lock.reset();
  // With the lock free, the reader takes it for a moment, keeps the leftover, and then gives the
  // lock back.
  opened = OpenBook(Path(), BookUse::kRead, reader);
  EXPECT_EQ(opened.leftovers_kept.size(), 1u);
  EXPECT_EQ(reader.lock, nullptr) << "the moment's lock is given back";
}

}  // namespace
}  // namespace varnelle
