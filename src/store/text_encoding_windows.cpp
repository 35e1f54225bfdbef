#include "store/windows_api.h"

#include "store/text_encoding.h"

namespace varnelle {
namespace {

// GB18030 (code page 54936) where the system has it, GBK (936) otherwise.
UINT Gb18030CodePage() {
  static const UINT code_page = ::IsValidCodePage(54936) ? 54936 : 936;
  return code_page;
}

}  // namespace

bool SystemHasGb18030() {
  return ::IsValidCodePage(54936) != 0;
}

std::u16string GbkToUtf16(std::string_view gbk) {
  if (gbk.empty()) return {};
  const int size = static_cast<int>(gbk.size());
  const int length = ::MultiByteToWideChar(Gb18030CodePage(), 0, gbk.data(), size, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(Gb18030CodePage(), 0, gbk.data(), size, wide.data(), length);
  return std::u16string(wide.begin(), wide.end());
}

std::string Utf16ToGbk(std::u16string_view utf16) {
  // A lone surrogate becomes "?" here: code page 54936 would turn it into the GB18030 bytes of
  // U+FFFD instead.
  std::wstring wide(utf16.begin(), utf16.end());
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
  if (wide.empty()) return out;
  const int size = static_cast<int>(wide.size());
  const int length =
      ::WideCharToMultiByte(Gb18030CodePage(), 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return out;
  out.assign(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(Gb18030CodePage(), 0, wide.data(), size, out.data(), length, nullptr,
                        nullptr);
  return out;
}

}  // namespace varnelle
