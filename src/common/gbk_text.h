#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnelle {

// The coarse rule of the older scans (INI lines, full-width digits, spaces among sealed digits):
// a byte of 0x80 or above is taken as the first of a two-byte character. Texts of the book are
// stepped through with CharacterStep below, which never lets a lead byte swallow a byte that
// cannot follow it.
inline bool IsLeadByte(char c) {
  return static_cast<unsigned char>(c) >= 0x80;
}

// Whether `c` starts a character of two (or four) bytes in GBK and GB18030: 0x81 to 0xFE. The
// byte 0x80 starts none.
constexpr bool StartsTwoByteCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x81 && byte <= 0xFE;
}

// Whether `c` can follow a lead byte in GB18030: 0x30-0x39 (the second byte of a four-byte
// character), 0x40-0x7E and 0x80-0xFE.
constexpr bool CanFollowLeadByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 0x30 && byte <= 0x39) || (byte >= 0x40 && byte <= 0x7E) ||
         (byte >= 0x80 && byte <= 0xFE);
}

// The one rule by which a text of the book is stepped through, a character (or half of a
// four-byte character) at a time: the number of bytes, 1 or 2, of the step that starts at `at`
// (which must be inside `text`). A lead byte followed by a byte that can follow it is a step of
// two; every other byte is a step of its own. So a "-" or any other ASCII byte is never taken
// for a second byte, and a four-byte character is two steps of two.
constexpr std::size_t CharacterStep(std::string_view text, std::size_t at) {
  return StartsTwoByteCharacter(text[at]) && at + 1 < text.size() && CanFollowLeadByte(text[at + 1])
             ? 2
             : 1;
}

// The euro sign as GB18030 writes it. Code page 936, and older versions of this program, wrote
// it as the single byte 0x80, which starts no GBK or GB18030 character; texts may still hold it.
inline constexpr std::string_view kEuroSign = "\xA2\xE3";
inline constexpr char kOldEuroByte = '\x80';

// `text` with every 0x80 that is a step of its own (an older euro sign) written as A2 E3.
std::string WithGb18030Euro(std::string_view text);

// Whether a typed login password is the one stored: byte for byte, case and spaces included,
// except that the euro sign matches in either form. A password set with a "€" in an older
// version is stored with 0x80, and the same key now types A2 E3; the stored bytes are kept as
// they are, so the comparison has to accept both.
bool SameLoginPassword(std::string_view typed, std::string_view stored);

}  // namespace varnelle
