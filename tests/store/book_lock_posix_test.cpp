// The book lock where only POSIX systems can show it: a holder killed outright, a folder an
// ordinary user may not write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "store/book_lock.h"
#include "store/data_file.h"
#include "support/temp_folder.h"

namespace varnelle {
namespace {

using test::RunInChild;
using test::TempFolder;

// A holder that is killed never lets go by itself; the system drops its lock all the same.
TEST(BookLockPosixTest, AKilledHolderLeavesNoLockBehind) {
  TempFolder folder;
  const std::filesystem::path book = folder / DataFileName();
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    LockOutcome outcome = LockOutcome::kUnavailable;
    std::error_code error;
    const std::unique_ptr<BookLock> lock = BookLock::Take(book, outcome, error);
    const char held = lock != nullptr ? 'y' : 'n';
    if (::write(ready[1], &held, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ASSERT_EQ(held, 'y');

  LockOutcome outcome = LockOutcome::kUnavailable;
  std::error_code error;
  EXPECT_EQ(BookLock::Take(book, outcome, error), nullptr);
  EXPECT_EQ(outcome, LockOutcome::kTakenByOther);

  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_NE(BookLock::Take(book, outcome, error), nullptr);
  EXPECT_EQ(outcome, LockOutcome::kHeld);
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(BookLockPosixTest, NoLockInAFolderNobodyMayWrite) {
  TempFolder folder;
  ::chmod(folder.path().c_str(), 0755);
  const std::filesystem::path book = folder / DataFileName();
  const int outcome = RunInChild(
      [&] {
        LockOutcome taken = LockOutcome::kHeld;
        std::error_code error;
        return BookLock::Take(book, taken, error) == nullptr ? static_cast<int>(taken) : 100;
      },
      /*unprivileged=*/true);
  EXPECT_EQ(outcome, static_cast<int>(LockOutcome::kUnavailable));
}

}  // namespace
}  // namespace varnelle
