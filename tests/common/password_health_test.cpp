#include "common/password_health.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/password_strength.h"

namespace varnelle {
namespace {

// The program built without the estimator (the Windows build) rates nothing.
bool Estimates() {
  return RatePasswords({}).has_value();
}

// Well-known weak passwords fall in seconds; a long random one does not fall at all.
TEST(PasswordStrength, RatesWellKnownPasswords) {
  if (!Estimates()) GTEST_SKIP() << "built without zxcvbn";
  const struct {
    const char* password;
    CrackTime time;
  } cases[] = {
      {"123456", CrackTime::kSeconds},          {"password", CrackTime::kSeconds},
      {"qwerty", CrackTime::kSeconds},          {"woaini1314", CrackTime::kDays},
      {"a8Kx!2mQz9Lp4RtW", CrackTime::kLonger},
  };
  std::vector<PasswordToRate> rate;
  for (const auto& c : cases) rate.push_back({c.password, {}});
  const std::vector<double> rated = RatePasswords(rate).value();
  for (std::size_t i = 0; i < rate.size(); ++i) {
    EXPECT_EQ(CrackTimeOf(rated[i]), cases[i].time) << cases[i].password << " " << rated[i];
  }
  // The entry's own words make its password weaker.
  const std::vector<double> own =
      RatePasswords({{"zhangsan1990", {}}, {"zhangsan1990", {"GitHub", "zhangsan"}}}).value();
  EXPECT_LT(own[1], own[0]);
}

// Rated on several threads, each password gets the rating it gets alone.
TEST(PasswordStrength, RatingAManyIsRatingEachAlone) {
  if (!Estimates()) GTEST_SKIP() << "built without zxcvbn";
  std::vector<PasswordToRate> many;
  for (int i = 0; i < 200; ++i) many.push_back({"pass" + std::to_string(i * 7919), {"site"}});
  const std::vector<double> rated = RatePasswords(many).value();
  for (std::size_t i = 0; i < many.size(); i += 37) {
    EXPECT_EQ(rated[i], RatePasswords({many[i]}).value().front());
  }
}

TEST(PasswordHealth, FindsEmptyReusedAndWeakPasswords) {
  const RecordTable records = {
      {"GitHub", "zhangsan", "a8Kx!2mQz9Lp4RtW", ""},  // 1: shared with 4
      {"邮箱", "me", "", ""},                          // 2: empty
      {"QQ", "12345", "123456", ""},                   // 3: weak, the weakest
      {"微信", "wx", "a8Kx!2mQz9Lp4RtW", ""},          // 4
      {"银行", "me", "woaini1314", ""},                // 5: weak
      {"旧", "old", "p\x80x-7Qz!k2Lm9Rw", ""},         // 6: the euro sign as kept before
      {"新", "new", "p\xA2\xE3x-7Qz!k2Lm9Rw", ""},     // 7: and as typed now
      {"Steam", "sz", "Xq7!vR2#pL9@mK4$", ""},         // 8: fine
  };
  // Ratings as the estimate gives them (log10 of the guesses); the empty one is not weak.
  const std::vector<double> rated = {25.9, 20, 0.3, 25.9, 9.5, 20, 20, 20};
  const PasswordHealth health = CheckPasswords(records, rated);
  EXPECT_EQ(health.empty, (std::vector<std::int32_t>{2}));
  EXPECT_EQ(health.reused, (std::vector<std::vector<std::int32_t>>{{1, 4}, {6, 7}}));
  ASSERT_EQ(health.weak.size(), 2U);
  EXPECT_EQ(health.weak[0].number, 3);
  EXPECT_EQ(health.weak[1].number, 5);
  EXPECT_FALSE(health.Clean());

  // Without an estimate, nothing is weak; the rest is found all the same.
  const PasswordHealth unrated = CheckPasswords(records, {});
  EXPECT_TRUE(unrated.weak.empty());
  EXPECT_EQ(unrated.reused.size(), 2U);

  const RecordTable clean = {records[0], records[7]};
  EXPECT_TRUE(CheckPasswords(clean, std::vector<double>{25.9, 20}).Clean());
}

}  // namespace
}  // namespace varnelle
