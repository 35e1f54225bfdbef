/*
 * Tests how ProfileFile::Parse turns INI-style bytes into sections and keys, and how lookups match
 * them. FindSection and ProfileSection::Find return a pointer, or null on a miss. Read returns a
 * string that is empty on a miss, keys() lists a section's names, and an optional vector passed to
 * Parse receives one ProfileLine per input line. The expectations show that names match without
 * regard to case or surrounding whitespace, that the first of duplicate keys or sections wins, and
 * that keys before any section are dropped.
 */
#include "store/profile_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace varnelle {
namespace {

// Folds both misses, no section or no key, into nullopt so one case table can check found values
// and absences alike.
std::optional<std::string> Lookup(const ProfileFile& file, std::string_view section,
                                  std::string_view key) {
  const ProfileSection* const found = file.FindSection(section);
  if (found == nullptr) return std::nullopt;
  const std::string* const value = found->Find(key);
  if (value == nullptr) return std::nullopt;
  return *value;
}

TEST(ProfileFileTest, FindsSectionsAndKeysTheWayTheyAreMatched) {
  const std::string long_value(30000, 'A');
  // Mixes CR LF, lone LF and lone CR line ends with a key line lacking '=', names repeated in
  // another case, quotes, control bytes and GBK names whose second byte is 'A' or ']'; those two
  // must neither be case-folded nor end the bracket.
  const std::string bytes =
      "orphan=before any section\r\n"
      "[Config]\r\n"
      "Key=value\r\n"
      "  spaced key  =\t spaced value  \r\n"
      "dup=first\r\n"
      "DUP=second\r\n"
      "lf=only\n"
      "\r\n"
      "no equals sign\r\n"
      "empty=\r\n"
      "eq=a=b\r\n"
      "long=" +
      long_value +
      "\r\n"
      "cr=only\r"
      "after cr=next\r\r\n"
      "quoted= \"q v\" \r\n"
      "single='s'\r\n"
      "mixed=\"m'\r\n"
      "lone=\"\r\n"
      "[no closing bracket=is a key\r\n"
      "controls=\x1A\v\fv\x1A\r\n"
      "[config]\r\n"
      "late=from a second section of the same name\r\n"
      "[\x81\x41]\r\n"
      "k=GBK name whose second byte is 'A'\r\n"
      "[\x81]x]\r\n"
      "k=GBK name whose second byte is ']'\r\n"
      "  [ \xC5\xE4\xD6\xC3 ]  \n"
      "\xCF\xEE\xC4\xBF\xCA\xFD=gbk key";
  const ProfileFile file = ProfileFile::Parse(bytes);

  // A nullopt value means the lookup must miss; "late" misses because the repeated [config]
  // section is not read.
  const struct {
    std::string_view section;
    std::string_view key;
    std::optional<std::string> value;
  } cases[] = {
      {"Config", "Key", "value"},
      {"CONFIG", "key", "value"},
      {" config\t", " KEY ", "value"},
      {"config", "spaced key", "spaced value"},
      {"config", "dup", "first"},
      {"config", "lf", "only"},
      {"config", "no equals sign", ""},
      {"config", "empty", ""},
      {"config", "eq", "a=b"},
      {"config", "long", long_value},
      {"config", "cr", "only"},
      {"config", "after cr", "next"},
      {"config", "quoted", "q v"},
      {"config", "single", "s"},
      {"config", "mixed", "\"m'"},
      {"config", "lone", "\""},
      {"config", "[no closing bracket", "is a key"},
      {"no closing bracket", "", std::nullopt},
      {"config", "controls", "v"},
      {"config", "late", std::nullopt},
      {"config", "orphan", std::nullopt},
      {"config", "missing", std::nullopt},
      {"missing", "key", std::nullopt},
      {"\x81\x41", "k", "GBK name whose second byte is 'A'"},
      {"\x81\x61", "k", std::nullopt},
      {"\x81]x", "k", "GBK name whose second byte is ']'"},
      {"\xC5\xE4\xD6\xC3", "\xCF\xEE\xC4\xBF\xCA\xFD", "gbk key"},
  };
  for (const auto& c : cases) {
    // The streamed section and key name the failing case.
    EXPECT_EQ(Lookup(file, c.section, c.key), c.value) << c.section << " / " << c.key;
  }
  EXPECT_EQ(file.Read("config", "key"), "value");
  // Unlike Lookup, Read cannot tell a missing key from an empty value.
  EXPECT_EQ(file.Read("missing", "key"), "");
}

TEST(ProfileFileTest, EmptyInputHasNothing) {
  const ProfileFile file = ProfileFile::Parse("");
  // Empty input yields no section at all, not even one with an empty name.
  EXPECT_EQ(file.FindSection(""), nullptr);
}

TEST(ProfileFileTest, KeysListsFirstOccurrencesFoldedInOrder) {
  // "B" and "b" fold to one key kept at its first place, and " 7 " is trimmed, so the order is b,
  // a, 7.
  const ProfileFile file = ProfileFile::Parse("[s]\r\nB=1\r\na=2\r\nb=3\r\n 7 =4\r\n");
  const ProfileSection* const section = file.FindSection("S");
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->keys(), (std::vector<std::string>{"b", "a", "7"}));
}

// Every line is noted with its number (CR LF, CR and LF each end one), its line end and what the
// reading made of it; the sections and keys come out as without the notes.
TEST(ProfileFileTest, NotesEveryLineAndWhatBecameOfIt) {
  using Kind = ProfileLine::Kind;
  // "\r\r\n" makes two blank lines, one ending in "\r" and one in "\r\n", and "last" has no line
  // end.
  const std::string bytes =
      "top=1\r\n"
      "[S]\r\n"
      " a = 'v' \r\n"
      "\r\r\n"
      "A=again\n"
      "flag\n"
      "[s]\r\n"
      "k=skipped\r"
      "last";
  std::vector<ProfileLine> lines;
  // The line notes come back through the out pointer alongside the parsed file.
  const ProfileFile file = ProfileFile::Parse(bytes, &lines);

  // name is folded, value is trimmed and unquoted, and quoted records whether quotes were
  // stripped.
  const struct {
    Kind kind;
    std::string_view text;
    std::string_view line_end;
    std::string_view name;
    std::string_view value;
    bool has_equals;
    bool quoted;
  } expected[] = {
      {Kind::kSkipped, "top=1", "\r\n", "", "", false, false},
      {Kind::kSection, "[S]", "\r\n", "s", "", false, false},
      {Kind::kKey, " a = 'v' ", "\r\n", "a", "v", true, true},
      {Kind::kBlank, "", "\r", "", "", false, false},
      {Kind::kBlank, "", "\r\n", "", "", false, false},
      {Kind::kRepeatedKey, "A=again", "\n", "a", "again", true, false},
      {Kind::kKey, "flag", "\n", "flag", "", false, false},
      {Kind::kRepeatedSection, "[s]", "\r\n", "s", "", false, false},
      {Kind::kSkipped, "k=skipped", "\r", "", "", false, false},
      {Kind::kSkipped, "last", "", "", "", false, false},
  };
  // Ten lines are expected, one note per line ending plus the final unterminated line.
  ASSERT_EQ(lines.size(), std::size(expected));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    // Line numbers start at 1.
    EXPECT_EQ(lines[i].number, i + 1);
    EXPECT_EQ(lines[i].kind, expected[i].kind);
    EXPECT_EQ(lines[i].text, expected[i].text);
    EXPECT_EQ(lines[i].line_end, expected[i].line_end);
    EXPECT_EQ(lines[i].name, expected[i].name);
    EXPECT_EQ(lines[i].value, expected[i].value);
    EXPECT_EQ(lines[i].has_equals, expected[i].has_equals);
    EXPECT_EQ(lines[i].quoted, expected[i].quoted);
  }
  // The notes leave the result unchanged, and "k" under the repeated [s] is absent.
  EXPECT_EQ(Lookup(file, "s", "a"), "v");
  EXPECT_EQ(Lookup(file, "s", "flag"), "");
  EXPECT_EQ(Lookup(file, "s", "k"), std::nullopt);
  EXPECT_EQ(file.FindSection("s")->keys(), (std::vector<std::string>{"a", "flag"}));
}

}  // namespace
}  // namespace varnelle
