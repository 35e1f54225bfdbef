#include "common/record_search.h"

#include "common/gbk_text.h"

namespace varnelle {
namespace {

char FoldAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares at `at` byte for byte, folding only ASCII letters that are characters of their own:
// the second byte of a two-byte character may look like a letter and must match exactly.
bool MatchesAt(std::string_view text, std::size_t at, std::string_view needle) {
  if (text.size() - at < needle.size()) return false;
  bool second_byte = false;
  for (std::size_t i = 0; i < needle.size(); ++i) {
    const char a = text[at + i];
    const char b = needle[i];
    if (second_byte) {
      if (a != b) return false;
      second_byte = false;
    } else {
      if (FoldAscii(a) != FoldAscii(b) || IsLeadByte(a) != IsLeadByte(b)) return false;
      second_byte = IsLeadByte(a);
    }
  }
  return true;
}

bool Contains(std::string_view text, std::string_view needle) {
  for (std::size_t at = 0; at < text.size(); at += IsLeadByte(text[at]) ? 2U : 1U) {
    if (MatchesAt(text, at, needle)) return true;
  }
  return false;
}

}  // namespace

bool RecordMatches(const AccountRecord& record, std::string_view needle) {
  if (needle.empty()) return true;
  return Contains(record.platform, needle) || Contains(record.account, needle) ||
         Contains(record.note, needle);
}

}  // namespace varnelle
