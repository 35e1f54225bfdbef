/*
 * Checks CompareRecords, which counts how a table of entries changed between two versions as
 * added, removed and changed. Going by the cases, an entry is known by its platform and account:
 * the same pair with another password or note counts as changed, order does not matter, and twins
 * are paired one for one. Each case runs under its own name, so a failure names the case.
 */
#include "common/record_changes.h"

#include <gtest/gtest.h>

namespace varnelle {
namespace {

// The kMail variants share its platform and account and differ only in password or note, so
// against kMail they count as changed; kBankOtherAccount differs in account and so is another
// entry.
const AccountRecord kMail{"邮箱", "me", "pw1", ""};
const AccountRecord kMailNewPassword{"邮箱", "me", "pw2", ""};
const AccountRecord kMailNewNote{"邮箱", "me", "pw1", "备注"};
const AccountRecord kBank{"银行", "me", "1234", ""};
const AccountRecord kBankOtherAccount{"银行", "you", "1234", ""};

TEST(RecordChanges, CountsAddedRemovedAndChangedEntries) {
  const struct {
    const char* name;
    RecordTable before;
    RecordTable after;
    // Given as {added, removed, changed}, the order the loop below reads them back.
    RecordChanges expected;
  } cases[] = {
      {"nothing", {kMail, kBank}, {kMail, kBank}, {0, 0, 0}},
      {"moved about", {kMail, kBank}, {kBank, kMail}, {0, 0, 0}},
      {"one added, one removed", {kMail}, {kBank}, {1, 1, 0}},
      {"password or note changed", {kMail, kBank}, {kMailNewNote, kBank}, {0, 0, 1}},
      {"another account is another entry", {kBank}, {kBankOtherAccount}, {1, 1, 0}},
      {"twins count one for one", {kMail, kMail}, {kMail}, {0, 1, 0}},
      // The unchanged one of a platform and account is matched first, whatever its place: the
      // other is the one changed.
      {"the alike matched before the changed",
       {kMailNewPassword, kMail},
       {kMail, kMailNewNote},
       {0, 0, 1}},
      {"more of one platform and account than before",
       {kMail},
       {kMailNewPassword, kMailNewNote, kBank},
       {2, 0, 1}},
      {"from nothing", {}, {kMail, kBank}, {2, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RecordChanges changes = CompareRecords(c.before, c.after);
    EXPECT_EQ(changes.added, c.expected.added);
    EXPECT_EQ(changes.removed, c.expected.removed);
    EXPECT_EQ(changes.changed, c.expected.changed);
  }
}

}  // namespace
}  // namespace varnelle
