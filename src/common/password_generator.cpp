#include "common/password_generator.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace varnelle {

namespace {

constexpr std::string_view kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kLower = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kSymbols = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
constexpr std::string_view kLookAlikes = "0Oo1lI|";

// The classes the rules choose, each without the look-alikes when those are left out.
std::vector<std::string> ChosenClasses(const PasswordRules& rules) {
  const std::array<std::pair<bool, std::string_view>, 4> classes = {{{rules.upper, kUpper},
                                                                     {rules.lower, kLower},
                                                                     {rules.digits, kDigits},
                                                                     {rules.symbols, kSymbols}}};
  std::vector<std::string> chosen;
  for (const auto& [on, characters] : classes) {
    if (!on) continue;
    std::string kept;
    for (const char c : characters) {
      if (!rules.no_look_alikes || kLookAlikes.find(c) == std::string_view::npos) kept += c;
    }
    chosen.push_back(kept);
  }
  return chosen;
}

// Random bytes, taken from the source a block at a time.
class RandomBytes {
 public:
  explicit RandomBytes(const RandomSource& source) : source_(source) {}

  std::optional<std::uint8_t> Next() {
    if (used_ == block_.size()) {
      if (!source_(block_)) return std::nullopt;
      used_ = 0;
    }
    return block_[used_++];
  }

 private:
  const RandomSource& source_;
  std::array<std::uint8_t, 256> block_{};
  std::size_t used_ = block_.size();
};

// A number uniform in [0, count) for count <= 256, without modulo bias: a byte is taken only when
// it falls below the largest multiple of `count` that fits in 256, so every remainder is equally
// likely; the rest are drawn again (fewer than half of them at worst).
std::optional<std::size_t> UniformBelow(std::size_t count, RandomBytes& random) {
  const std::size_t limit = 256 - 256 % count;
  for (;;) {
    const std::optional<std::uint8_t> byte = random.Next();
    if (!byte) return std::nullopt;
    if (*byte < limit) return *byte % count;
  }
}

}  // namespace

RulesProblem CheckRules(const PasswordRules& rules) {
  if (rules.length < PasswordRules::kShortest || rules.length > PasswordRules::kLongest) {
    return RulesProblem::kLength;
  }
  if (!rules.upper && !rules.lower && !rules.digits && !rules.symbols)
    return RulesProblem::kNoClass;
  return RulesProblem::kNone;
}

std::string AllowedCharacters(const PasswordRules& rules) {
  std::string all;
  for (const std::string& characters : ChosenClasses(rules)) all += characters;
  return all;
}

std::optional<std::string> GeneratePassword(const PasswordRules& rules,
                                            const RandomSource& source) {
  if (CheckRules(rules) != RulesProblem::kNone) return std::nullopt;
  const std::vector<std::string> classes = ChosenClasses(rules);
  const std::string allowed = AllowedCharacters(rules);
  RandomBytes random(source);
  // A password missing a chosen class is drawn again whole, rather than patched, so that every
  // password that has each class is equally likely. With 8 or more characters and at most four
  // classes, most draws are kept.
  for (;;) {
    std::string password;
    for (int i = 0; i < rules.length; ++i) {
      const std::optional<std::size_t> at = UniformBelow(allowed.size(), random);
      if (!at) return std::nullopt;
      password += allowed[*at];
    }
    bool every_class = true;
    for (const std::string& characters : classes) {
      every_class = every_class && password.find_first_of(characters) != std::string::npos;
    }
    if (every_class) return password;
  }
}

}  // namespace varnelle
