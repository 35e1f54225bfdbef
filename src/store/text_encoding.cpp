/*
 * Converts little-endian UTF-16 bytes to GBK, adding "?" for an odd last byte.
 */
#include "store/text_encoding.h"

#include "store/utf16_le.h"

namespace varnelle {

std::string Utf16LeToGbk(std::string_view utf16le) {
  std::string out = Utf16ToGbk(Utf16LeUnits(utf16le));
  if (utf16le.size() % 2 != 0) out += '?';
  return out;
}

}  // namespace varnelle
