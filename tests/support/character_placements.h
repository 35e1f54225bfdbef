#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/account_record.h"
#include "store/text_encoding.h"

// Entries that put one character in every place of a record line where a writer or reader could
// go wrong with it: alone in a field, at a field's start and end, before and after a "-" inside a
// field, and next to an ASCII letter; each place in each of the four fields.
namespace varnelle::test {

// The places, as fields around the character `c`.
inline std::array<std::string, 5> Placements(std::string_view c) {
  const std::string s(c);
  return {s, s + "-", "-" + s, s + "a" + s, "a-" + s + "-a"};
}

// As many entries as there are places: entry k holds place (k + j) mod 5 in field j, so every
// place stands in every field once, and next to the separators of the line.
inline std::vector<AccountRecord> EntriesPlacing(std::string_view c) {
  const std::array<std::string, 5> places = Placements(c);
  std::vector<AccountRecord> entries;
  for (std::size_t k = 0; k < places.size(); ++k) {
    const auto at = [&](std::size_t j) { return places[(k + j) % places.size()]; };
    entries.push_back({at(0), at(1), at(2), at(3)});
  }
  return entries;
}

// Every two-byte GBK character by its bytes: lead 81-FE, second byte 40-7E or 80-FE (the user
// areas and unassigned codes included, since a file may hold them).
inline std::vector<std::string> EveryGbkPair() {
  std::vector<std::string> pairs;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      pairs.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    }
  }
  return pairs;
}

// Every BMP character but NUL and the surrogates, as the core's conversion writes it (GB18030;
// "?" for the few the system cannot map). One conversion for all, cut at the line breaks put
// between them; a line break is never part of a GB18030 character.
inline std::vector<std::string> EveryBmpCharacter() {
  std::u16string joined;
  for (char32_t unit = 1; unit <= 0xFFFF; ++unit) {
    if ((unit >= 0xD800 && unit <= 0xDFFF) || unit == u'\n') continue;
    joined += static_cast<char16_t>(unit);
    joined += u'\n';
  }
  const std::string bytes = Utf16ToGbk(joined);
  std::vector<std::string> characters = {"\n"};
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = bytes.find('\n', start);
    characters.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return characters;
}

}  // namespace varnelle::test
