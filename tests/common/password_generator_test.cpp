#include "common/password_generator.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "store/secure_random.h"

namespace varnelle {
namespace {

bool HasAny(const std::string& text, const char* characters) {
  return text.find_first_of(characters) != std::string::npos;
}

constexpr const char* kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr const char* kLower = "abcdefghijklmnopqrstuvwxyz";
constexpr const char* kDigits = "0123456789";
constexpr const char* kSymbols = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";

// Each password has the length asked for, a character of every chosen class and nothing else.
TEST(PasswordGenerator, MakesWhatTheRulesAsk) {
  const struct {
    const char* name;
    PasswordRules rules;
  } cases[] = {
      {"default", {}},
      {"shortest, all four", {.length = 8, .symbols = true}},
      {"longest", {.length = 128}},
      {"digits only", {.length = 12, .upper = false, .lower = false}},
      {"symbols, no look-alikes", {.length = 20, .symbols = true, .no_look_alikes = true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string allowed = AllowedCharacters(c.rules);
    for (int draw = 0; draw < 200; ++draw) {
      const std::optional<std::string> password = GeneratePassword(c.rules, FillSecureRandom);
      ASSERT_TRUE(password.has_value());
      ASSERT_EQ(password->size(), static_cast<std::size_t>(c.rules.length));
      EXPECT_EQ(password->find_first_not_of(allowed), std::string::npos) << *password;
      EXPECT_EQ(HasAny(*password, kUpper), c.rules.upper) << *password;
      EXPECT_EQ(HasAny(*password, kLower), c.rules.lower) << *password;
      EXPECT_EQ(HasAny(*password, kDigits), c.rules.digits) << *password;
      EXPECT_EQ(HasAny(*password, kSymbols), c.rules.symbols) << *password;
      if (c.rules.no_look_alikes) {
        EXPECT_FALSE(HasAny(*password, "0Oo1lI|")) << *password;
      }
    }
  }
  EXPECT_EQ(AllowedCharacters({.symbols = true}).size(), 94U);
  EXPECT_EQ(AllowedCharacters({.symbols = true, .no_look_alikes = true}).size(), 87U);
}

TEST(PasswordGenerator, RefusesRulesThatMakeNoPasswordAndASourceWithoutBytes) {
  EXPECT_EQ(CheckRules({.length = 7}), RulesProblem::kLength);
  EXPECT_EQ(CheckRules({.length = 129}), RulesProblem::kLength);
  EXPECT_EQ(CheckRules({.upper = false, .lower = false, .digits = false}), RulesProblem::kNoClass);
  EXPECT_EQ(CheckRules({.length = 128, .symbols = true}), RulesProblem::kNone);
  EXPECT_FALSE(GeneratePassword({.length = 0}, FillSecureRandom).has_value());
  EXPECT_FALSE(GeneratePassword({}, [](std::span<std::uint8_t>) { return false; }).has_value());
}

// Every character equally likely, by Pearson's chi-square test over 2,000 passwords of 128
// characters from all 94 (256,000 characters, some 2,723 of each). With 93 degrees of freedom a
// sound generator exceeds 200 once in about 1.2 billion runs (p = 8.3e-10), so the test does not
// fail by chance; a byte taken modulo 94 (the first 68 characters half as likely again) scores
// some 6,900, and a generator seeded alike each time repeats its passwords.
TEST(PasswordGenerator, EveryCharacterIsEquallyLikelyAndNoPasswordRepeats) {
  const PasswordRules rules{.length = 128, .symbols = true};
  const std::string allowed = AllowedCharacters(rules);
  std::array<double, 256> counts{};
  std::set<std::string> seen;
  constexpr int kPasswords = 2000;
  for (int i = 0; i < kPasswords; ++i) {
    const std::optional<std::string> password = GeneratePassword(rules, FillSecureRandom);
    ASSERT_TRUE(password.has_value());
    for (const char c : *password) ++counts[static_cast<unsigned char>(c)];
    seen.insert(*password);
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kPasswords));
  const double expected = double{kPasswords} * rules.length / static_cast<double>(allowed.size());
  double chi_square = 0;
  for (const char c : allowed) {
    const double observed = counts[static_cast<unsigned char>(c)];
    chi_square += (observed - expected) * (observed - expected) / expected;
  }
  EXPECT_LT(chi_square, 200.0);
}

}  // namespace
}  // namespace varnelle
