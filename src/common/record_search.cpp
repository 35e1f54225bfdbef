#include "common/record_search.h"

#include <string>

#include "common/gbk_text.h"

namespace varnelle {
namespace {

char FoldAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares at `at` character by character, both texts stepped by CharacterStep: the steps must
// be alike, and only ASCII letters that are characters of their own are folded. The second byte
// of a two-byte character may look like a letter and must match exactly.
bool MatchesAt(std::string_view text, std::size_t at, std::string_view needle) {
  if (text.size() - at < needle.size()) return false;
  for (std::size_t i = 0; i < needle.size();) {
    const std::size_t step = CharacterStep(needle, i);
    if (CharacterStep(text, at + i) != step) return false;
    if (step == 1) {
      if (FoldAscii(text[at + i]) != FoldAscii(needle[i])) return false;
    } else if (text.substr(at + i, step) != needle.substr(i, step)) {
      return false;
    }
    i += step;
  }
  return true;
}

bool Contains(std::string_view text, std::string_view needle) {
  for (std::size_t at = 0; at < text.size(); at += CharacterStep(text, at)) {
    if (MatchesAt(text, at, needle)) return true;
  }
  return false;
}

// The euro sign is looked for in either form: texts from older versions may hold it as 0x80.
bool ContainsAnyEuro(std::string_view text, std::string_view needle) {
  if (text.find(kOldEuroByte) == std::string_view::npos) return Contains(text, needle);
  return Contains(WithGb18030Euro(text), needle);
}

}  // namespace

bool RecordMatches(const AccountRecord& record, std::string_view needle) {
  if (needle.empty()) return true;
  const std::string wanted = WithGb18030Euro(needle);
  return ContainsAnyEuro(record.platform, wanted) || ContainsAnyEuro(record.account, wanted) ||
         ContainsAnyEuro(record.note, wanted);
}

}  // namespace varnelle
