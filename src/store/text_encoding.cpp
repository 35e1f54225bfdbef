#include "store/text_encoding.h"

namespace varnelle {

std::string Utf16LeToGbk(std::string_view utf16le) {
  std::u16string units(utf16le.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(utf16le[2 * i]) |
                                     static_cast<unsigned char>(utf16le[2 * i + 1]) << 8);
  }
  std::string out = Utf16ToGbk(units);
  if (utf16le.size() % 2 != 0) out += '?';
  return out;
}

}  // namespace varnelle
