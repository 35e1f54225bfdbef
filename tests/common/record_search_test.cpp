#include "common/record_search.h"

#include <gtest/gtest.h>

namespace varnelle {
namespace {

// GBK bytes: 中 is D6 D0, 丁 is B6 A1; 侫 is 81 41, whose second byte is "A".
const std::string kZhong = "\xD6\xD0";
const std::string kTwoByteEndingInA = "\x81\x41";

TEST(RecordSearchTest, FindsWholeCharactersAndFoldsOnlyAsciiLetters) {
  const struct {
    AccountRecord record;
    std::string needle;
    bool found;
  } cases[] = {
      {{"GitHub", "", "", ""}, "github", true},
      {{"", "Zhang", "", ""}, "ZHANG", true},
      {{"", "", "", "x" + kZhong + "y"}, kZhong, true},
      {{"", "", "secret", ""}, "secret", false},  // passwords are not searched
      // A second byte that looks like a letter is part of its character, never a letter.
      {{kTwoByteEndingInA, "", "", ""}, "a", false},
      {{kTwoByteEndingInA, "", "", ""}, "A", false},
      // A needle never starts inside a character: D6 | D0 B6 | A1 holds "D0 B6" across two.
      {{kZhong + "\xB6\xA1", "", "", ""}, "\xD0\xB6", false},
      {{"anything", "", "", ""}, "", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RecordMatches(c.record, c.needle), c.found)
        << "'" << c.needle << "' in " << c.record.platform << "/" << c.record.account;
  }
}

}  // namespace
}  // namespace varnelle
