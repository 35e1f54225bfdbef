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
      // The euro sign in either form, as an older version kept it or as it is typed now.
      {{"\x80"
        "5",
        "", "", ""},
       "\xA2\xE3",
       true},
      {{"",
        "\xA2\xE3"
        "5",
        "", ""},
       "\x80",
       true},
      {{"", "", "", "1\xA2\xE3"}, "1\xA2\xE3", true},
      // 81 80 is a character of its own, not 81 and a euro sign.
      {{"\x81\x80", "", "", ""}, "\xA2\xE3", false},
      // A lead byte alone never matches the first half of a character.
      {{kZhong, "", "", ""}, "\xD6", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RecordMatches(c.record, c.needle), c.found)
        << "'" << c.needle << "' in " << c.record.platform << "/" << c.record.account;
  }
}

}  // namespace
}  // namespace varnelle
