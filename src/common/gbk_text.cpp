/*
 * Rewrites single-byte euro signs in the older 0x80 form as A2 E3, and compares passwords so that
 * either form matches.
 */
#include "common/gbk_text.h"

namespace varnelle {

std::string WithGb18030Euro(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t run = 0;  // start of the bytes not yet copied
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t step = CharacterStep(text, at);
    // 0x80 never leads a step but can end one, so a 0x80 that is a second byte is left alone.
    if (step == 1 && text[at] == kOldEuroByte) {
      out.append(text.substr(run, at - run));
      out.append(kEuroSign);
      run = at + 1;
    }
    at += step;
  }
  out.append(text.substr(run));
  return out;
}

bool SameLoginPassword(std::string_view typed, std::string_view stored) {
  // Equal bytes need no rewriting.
  if (typed == stored) return true;
  return WithGb18030Euro(typed) == WithGb18030Euro(stored);
}

}  // namespace varnelle
