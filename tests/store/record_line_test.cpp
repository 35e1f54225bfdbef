#include "store/record_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/character_placements.h"

namespace varnelle {
namespace {

using test::EntriesPlacing;

const std::string kEuro = "\xA2\xE3";                 // € in GB18030
const std::string kReplacement = "\x84\x31\xA4\x37";  // U+FFFD in GB18030

TEST(RecordLineTest, EscapesADashOfItsOwnAndNormalisesWhatStartsNoCharacter) {
  const struct {
    std::string field;
    std::string escaped;
  } cases[] = {
      {"", ""},
      {"plain text", "plain text"},
      {"-", "\x80-"},
      {"a-b--c", "a\x80-b\x80-\x80-c"},
      {"\xC5\xE4-\xD6\xC3", "\xC5\xE4\x80-\xD6\xC3"},
      // 80 as a second byte belongs to its character; the "-" after it is escaped.
      {"\x81\x80-", "\x81\x80\x80-"},
      // A four-byte GB18030 character followed by a dash.
      {"\x90\x30\x81\x30-", "\x90\x30\x81\x30\x80-"},
      // A byte no character starts with: 0x80 is the euro sign older versions wrote.
      {"\x80", kEuro},
      {"Pass\x80", "Pass" + kEuro},
      {"\x80-", kEuro + "\x80-"},
      // A lead byte without a byte that may follow it: never the first half of what follows.
      {"\x81-", kReplacement + "\x80-"},
      {"-\xC5", "\x80-" + kReplacement},
      {"\xC5\x80\x80", "\xC5\x80" + kEuro},
      {"\x81\x7F", kReplacement + "\x7F"},
      {"\xC5\xC5\xC5", "\xC5\xC5" + kReplacement},
      // FF is no lead byte and stands for itself.
      {"\xFF-\xFF", "\xFF\x80-\xFF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.field));
    EXPECT_EQ(EscapeField(c.field), c.escaped);
    const Text normalised = NormalizeField(c.field);
    EXPECT_EQ(UnescapeField(c.escaped), normalised);
    EXPECT_EQ(NormalizeField(normalised), normalised);
    EXPECT_EQ(EscapeField(normalised), c.escaped);
  }
}

TEST(RecordLineTest, LinesWithoutDashesKeepThePlainLayout) {
  const struct {
    AccountRecord record;
    std::string_view line;
  } cases[] = {
      {{"site", "user", "secret", "note"}, "site-user-secret-note"},
      {{"site", "user", "secret", ""}, "site-user-secret-"},
      {{"", "", "", ""}, "---"},
      {{"site", "", "secret", "n"}, "site--secret-n"},
      {{"\xC5\xE4\xD6\xC3", "\x90\x30\x81\x30", "=\r\n", "\xBC\xC7"},
       "\xC5\xE4\xD6\xC3-\x90\x30\x81\x30-=\r\n-\xBC\xC7"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MakeRecordLine(c.record), c.line) << c.line;
    bool exact = false;
    EXPECT_EQ(ParseRecordLine(c.line, &exact), c.record) << c.line;
    EXPECT_TRUE(exact) << c.line;
  }
}

// What older versions wrote, and lines no version wrote, read as the entry they meant where that
// can be told; `exact` is false for each, so the load keeps the file's bytes.
TEST(RecordLineTest, ReadsOddBytesAsTheWriterWouldWriteThemAndSaysSo) {
  const struct {
    std::string line;
    AccountRecord record;
    RecordLineShape shape;
  } cases[] = {
      // €微信-acct-SECRET-note as older versions wrote it: the 80 no longer takes CE.
      {"\x80\xCE\xA2\xD0\xC5-acct-SECRET-note",
       {kEuro + "\xCE\xA2\xD0\xC5", "acct", "SECRET", "note"},
       {3, true}},
      // A lone lead byte before a separator leaves the separator alone.
      {"a\xC5-b-c-d", {"a" + kReplacement, "b", "c", "d"}, {3, true}},
      {"a-b-c-d\xC5", {"a", "b", "c", "d" + kReplacement}, {3, true}},
      // Pass€ before a note, as older versions wrote it: 80 2D is the escaped "-" and stays so.
      {"s-a-Pass\x80-\xB1\xB8\xD7\xA2", {"s", "a", "Pass-\xB1\xB8\xD7\xA2", ""}, {2, false}},
      {"", {"", "", "", ""}, {0, false}},
      {"only", {"only", "", "", ""}, {0, false}},
      {"a-b", {"a", "b", "", ""}, {1, false}},
      {"a-b-c-d-e-f", {"a", "b", "c", "d"}, {4, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.line));
    bool exact = true;
    RecordLineShape shape;
    EXPECT_EQ(ParseRecordLine(c.line, &exact, &shape), c.record);
    EXPECT_FALSE(exact);
    EXPECT_EQ(shape.separators, c.shape.separators);
    EXPECT_EQ(shape.normalised, c.shape.normalised);
  }
  // Written again, the euro sign is GB18030's and the entry reads back exactly.
  const AccountRecord euro = {"\x80\xCE\xA2\xD0\xC5", "acct", "SECRET", "note"};
  EXPECT_EQ(MakeRecordLine(euro), kEuro + "\xCE\xA2\xD0\xC5-acct-SECRET-note");
}

// Every line of up to six bytes from an alphabet of the bytes that matter: "exact" just when
// writing the entry again gives the same line, and what the reader gives is read back exactly.
TEST(RecordLineTest, EveryShortLineReadsAsAnEntryThatWritesAndReadsBackExactly) {
  const std::string alphabet = std::string("a-\x80\xC5\x30\xFF", 6);
  std::vector<std::string> lines = {""};
  for (std::size_t start = 0; start < lines.size(); ++start) {
    if (lines[start].size() == 6) continue;
    for (const char c : alphabet) lines.push_back(lines[start] + c);
  }
  for (const std::string& line : lines) {
    bool exact = false;
    const AccountRecord read = ParseRecordLine(line, &exact);
    EXPECT_EQ(exact, MakeRecordLine(read) == line) << ::testing::PrintToString(line);
    bool again = false;
    EXPECT_EQ(ParseRecordLine(MakeRecordLine(read), &again), read)
        << ::testing::PrintToString(line);
    EXPECT_TRUE(again) << ::testing::PrintToString(line);
  }
}

// Every GBK two-byte character and every BMP character, in every place of every field, comes
// back byte for byte and is read as exact.
TEST(RecordLineTest, EveryCharacterComesBackInEveryPlace) {
  std::vector<std::string> characters = test::EveryGbkPair();
  const std::vector<std::string> bmp = test::EveryBmpCharacter();
  characters.insert(characters.end(), bmp.begin(), bmp.end());
  ASSERT_GT(bmp.size(), 60000u);
  int failures = 0;
  for (const std::string& c : characters) {
    for (const AccountRecord& record : EntriesPlacing(c)) {
      bool exact = false;
      const AccountRecord read = ParseRecordLine(MakeRecordLine(record), &exact);
      if (read == record && exact) continue;
      ADD_FAILURE() << ::testing::PrintToString(c) << " reads back from "
                    << ::testing::PrintToString(MakeRecordLine(record)) << " as "
                    << ::testing::PrintToString(MakeRecordLine(read));
      if (++failures == 10) return;
    }
  }
}

// A lone 0x80 is the euro sign in every place, and comes back as GB18030's.
TEST(RecordLineTest, AnOldEuroSignComesBackAsGb18030sInEveryPlace) {
  const std::vector<AccountRecord> old = EntriesPlacing("\x80");
  const std::vector<AccountRecord> now = EntriesPlacing(kEuro);
  for (std::size_t i = 0; i < old.size(); ++i) {
    EXPECT_EQ(ParseRecordLine(MakeRecordLine(old[i])), now[i]);
    EXPECT_EQ(MakeRecordLine(old[i]), MakeRecordLine(now[i]));
  }
}

}  // namespace
}  // namespace varnelle
