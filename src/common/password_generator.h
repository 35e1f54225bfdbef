#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace varnelle {

// What a generated password is made of. By default 16 characters of upper- and lower-case letters
// and digits.
struct PasswordRules {
  static constexpr int kShortest = 8;
  static constexpr int kLongest = 128;

  int length = 16;
  bool upper = true;
  bool lower = true;
  bool digits = true;
  bool symbols = false;
  // Leaves out the characters that are easily taken for one another: 0 O o 1 l I |.
  bool no_look_alikes = false;
};

// Why rules can make no password; kNone when they can.
enum class RulesProblem { kNone, kLength, kNoClass };
RulesProblem CheckRules(const PasswordRules& rules);

// The characters the rules allow, in a fixed order.
std::string AllowedCharacters(const PasswordRules& rules);

// Fills its bytes with random ones; false when it has none. The program's is the system's secure
// source, FillSecureRandom (store/secure_random.h).
using RandomSource = std::function<bool(std::span<std::uint8_t>)>;

// A password drawn from `random`: each character uniform over the allowed ones, and at least one
// character of each chosen class. Nothing when the rules make no password or `random` gave no
// bytes. ASCII only, so it is the same text in every encoding the book uses.
std::optional<std::string> GeneratePassword(const PasswordRules& rules, const RandomSource& random);

}  // namespace varnelle
