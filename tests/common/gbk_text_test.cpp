#include "common/gbk_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace varnelle {
namespace {

// The steps a text is cut into.
std::vector<std::string> Steps(std::string_view text) {
  std::vector<std::string> steps;
  for (std::size_t at = 0; at < text.size(); at += CharacterStep(text, at)) {
    steps.emplace_back(text.substr(at, CharacterStep(text, at)));
  }
  return steps;
}

TEST(GbkTextTest, StepsNeverTakeAByteThatCannotFollowALeadByte) {
  const struct {
    std::string_view text;
    std::vector<std::string> steps;
  } cases[] = {
      {"a-b", {"a", "-", "b"}},
      {"\xC5\xE4\xD6\xC3", {"\xC5\xE4", "\xD6\xC3"}},
      {"\x90\x30\x81\x30", {"\x90\x30", "\x81\x30"}},  // a four-byte character is two steps
      {"\x81\x40\x81\x7E\x81\x80\xFE\xFE", {"\x81\x40", "\x81\x7E", "\x81\x80", "\xFE\xFE"}},
      // 80 and FF start nothing; a lead byte before "-", 7F, FF or a byte below 30 is alone.
      {"\x80-", {"\x80", "-"}},
      {"\x80\x80", {"\x80", "\x80"}},
      {"\xC5-", {"\xC5", "-"}},
      {"\xC5\x7F", {"\xC5", "\x7F"}},
      {"\xC5\xFF", {"\xC5", "\xFF"}},
      {"\xC5\x2F", {"\xC5", "/"}},
      {"\xFF\x40", {"\xFF", "@"}},
      {"x\xC5", {"x", "\xC5"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Steps(c.text), c.steps) << c.text;
}

TEST(GbkTextTest, TheOldEuroByteBecomesGb18030sOnlyWhereItIsACharacter) {
  const struct {
    std::string_view text;
    std::string_view with_gb18030_euro;
  } cases[] = {
      {"", ""},
      {"\x80", "\xA2\xE3"},
      {"1\x80\x80", "1\xA2\xE3\xA2\xE3"},
      {"\x81\x80\x80", "\x81\x80\xA2\xE3"},  // the first 80 is a second byte
      {"\xA2\xE3", "\xA2\xE3"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithGb18030Euro(c.text), c.with_gb18030_euro) << c.text;
}

TEST(GbkTextTest, LoginPasswordsMatchByteForByteButForTheEuroSign) {
  const struct {
    std::string_view typed;
    std::string_view stored;
    bool same;
  } cases[] = {
      {"", "", true},
      {"pw", "pw", true},
      {"pw", "PW", false},
      {"pw ", "pw", false},
      {"\xA2\xE3pw", "\x80pw", true},  // € typed now, stored by an older version
      {"pw\xA2\xE3", "pw\x80", true},
      {"\x80pw", "\xA2\xE3pw", true},
      {"\xA2\xE3\xA2\xE3", "\x80\xA2\xE3", true},
      {"\x81\x80", "\x81\xA2\xE3", false},  // an 80 that is a second byte is no euro sign
      {"\xA2\xE3", "", false},
      {"\xA2\xE3", "\xA2", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SameLoginPassword(c.typed, c.stored), c.same) << c.typed << " / " << c.stored;
    EXPECT_EQ(SameLoginPassword(c.stored, c.typed), c.same) << c.stored << " / " << c.typed;
  }
}

}  // namespace
}  // namespace varnelle
