#pragma once

#include <array>
#include <optional>
#include <string>

#include "cli/invocation.h"
#include "common/password_generator.h"

// What generate, add --generate and edit --generate share: the generator's options.
namespace varnelle {

// The generator's on-off options; with --length, what generate, add --generate and edit
// --generate take to choose the characters.
inline constexpr std::array<const char*, 5> kGeneratorFlags = {"symbols", "no-upper", "no-lower",
                                                               "no-digits", "no-look-alikes"};

// The rules the generator options give (--length, --symbols, --no-upper, --no-lower, --no-digits,
// --no-look-alikes); nothing, after saying why, when they make no password.
std::optional<PasswordRules> RulesFromOptions(const Invocation& run);

// A password by the rules; nothing, after saying why, when the system gave no random bytes.
std::optional<std::string> GenerateOrSay(const PasswordRules& rules);

}  // namespace varnelle
