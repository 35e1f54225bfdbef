#include "store/windows_api.h"

#include "common/gbk_text.h"
#include "store/text_encoding.h"

namespace varnelle {
namespace {

// GB18030 (code page 54936) where the system has it, GBK (936) otherwise.
UINT Gb18030CodePage() {
  static const UINT code_page = ::IsValidCodePage(54936) ? 54936 : 936;
  return code_page;
}

// Code page 936 knows the euro sign only as its own single byte 80; the program writes it as
// GB18030 does, A2 E3, which 936 leaves unassigned. Where only 936 is to be had, the euro sign is
// converted here, so that a text comes out the same on every system.
bool EuroByHand() {
  return Gb18030CodePage() == 936;
}

std::u16string ConvertToUtf16(std::string_view gbk) {
  if (gbk.empty()) return {};
  const int size = static_cast<int>(gbk.size());
  const int length = ::MultiByteToWideChar(Gb18030CodePage(), 0, gbk.data(), size, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(Gb18030CodePage(), 0, gbk.data(), size, wide.data(), length);
  return std::u16string(wide.begin(), wide.end());
}

std::string ConvertFromUtf16(std::u16string_view utf16) {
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

}  // namespace

bool SystemHasGb18030() {
  return ::IsValidCodePage(54936) != 0;
}

bool SystemCanConvertGbk() {
  return ::IsValidCodePage(54936) != 0 || ::IsValidCodePage(936) != 0;
}

std::u16string GbkToUtf16(std::string_view gbk) {
  if (!EuroByHand()) return ConvertToUtf16(gbk);
  std::u16string out;
  std::size_t piece = 0;
  for (std::size_t at = 0; at < gbk.size(); at += CharacterStep(gbk, at)) {
    if (gbk.substr(at, kEuroSign.size()) != kEuroSign) continue;
    out += ConvertToUtf16(gbk.substr(piece, at - piece));
    out += u'\u20AC';
    piece = at + kEuroSign.size();
  }
  return out + ConvertToUtf16(gbk.substr(piece));
}

std::string Utf16ToGbk(std::u16string_view utf16) {
  if (!EuroByHand()) return ConvertFromUtf16(utf16);
  std::string out;
  std::size_t piece = 0;
  for (std::size_t at = utf16.find(u'\u20AC'); at != std::u16string_view::npos;
       at = utf16.find(u'\u20AC', piece)) {
    out += ConvertFromUtf16(utf16.substr(piece, at - piece));
    out += kEuroSign;
    piece = at + 1;
  }
  return out + ConvertFromUtf16(utf16.substr(piece));
}

}  // namespace varnelle
