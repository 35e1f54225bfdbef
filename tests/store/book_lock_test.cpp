/*
 * Checks that BookLock::Take gives a book's lock to one holder at a time, with kTakenByOther for a
 * second taker, and that the lock file at LockPath exists only while the returned object lives.
 */
#include "store/book_lock.h"

#include <gtest/gtest.h>

#include "store/data_file.h"
#include "support/temp_folder.h"

namespace varnelle {
namespace {

using test::TempFolder;

TEST(BookLockTest, OneHolderAtATimeAndTheLockFileGoesWithIt) {
  TempFolder folder;
  const std::filesystem::path book = folder / DataFileName();
  LockOutcome outcome = LockOutcome::kUnavailable;
  std::error_code error;
  {
    const std::unique_ptr<BookLock> first = BookLock::Take(book, outcome, error);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(outcome, LockOutcome::kHeld);
    EXPECT_TRUE(std::filesystem::exists(BookLock::LockPath(book)));

    EXPECT_EQ(BookLock::Take(book, outcome, error), nullptr);
    EXPECT_EQ(outcome, LockOutcome::kTakenByOther);
  }
  // The first holder was destroyed at the closing brace, which removed its lock file and freed the
  // lock for the next Take.
  EXPECT_FALSE(std::filesystem::exists(BookLock::LockPath(book)));
  EXPECT_NE(BookLock::Take(book, outcome, error), nullptr);
  EXPECT_EQ(outcome, LockOutcome::kHeld);
}

}  // namespace
}  // namespace varnelle
