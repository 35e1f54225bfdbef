#include "store/windows_api.h"

#include "store/text_encoding.h"

namespace varnelle {

std::string Utf16LeToGbk(std::string_view utf16le) {
  // Windows is little-endian, so the bytes are wchar_t units as they stand.
  std::wstring wide(utf16le.size() / 2, L'\0');
  for (std::size_t i = 0; i < wide.size(); ++i) {
    wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(utf16le[2 * i]) |
                                   (static_cast<unsigned char>(utf16le[2 * i + 1]) << 8));
  }
  // A lone surrogate becomes "?" here: code page 54936 would turn it into the GB18030 bytes of
  // U+FFFD instead.
  for (std::size_t i = 0; i < wide.size(); ++i) {
    const wchar_t unit = wide[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
        wide[i + 1] <= 0xDFFF) {
      ++i;  // a whole pair
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      wide[i] = L'?';
    }
  }
  std::string out;
  if (!wide.empty()) {
    // GB18030 (code page 54936) where the system has it, GBK (936) otherwise.
    UINT code_page = ::IsValidCodePage(54936) ? 54936 : 936;
    const int size = static_cast<int>(wide.size());
    const int length =
        ::WideCharToMultiByte(code_page, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    out.assign(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) {
      ::WideCharToMultiByte(code_page, 0, wide.data(), size, out.data(), length, nullptr, nullptr);
    }
  }
  if (utf16le.size() % 2 != 0) out += '?';
  return out;
}

}  // namespace varnelle
