#pragma once

#include <string>
#include <string_view>

// GBK text (GB18030 beyond GBK) to and from UTF-16, through the system's own converters (iconv,
// or Windows' code page 54936): for a profile file an editor saved as UTF-16, and for the screen
// where the toolkit has no GB18030 converter of its own.
namespace varnelle {

// Whether the system can convert GB18030 at all.
bool SystemHasGb18030();

// Whether the system can convert the program's texts at all: GB18030, or at least GBK (code page
// 936, where Windows lacks 54936, as Wine does). With GBK only, a character beyond it (an emoji,
// a rare ideograph) becomes "?" on its way in; the front ends tell the user before they keep it.
bool SystemCanConvertGbk();

// The UTF-16 text of GBK/GB18030 bytes; a byte sequence that stands for no character becomes
// U+FFFD.
std::u16string GbkToUtf16(std::string_view gbk);

// The GBK/GB18030 bytes of UTF-16 text; a unit that stands for no character (a lone surrogate)
// becomes "?".
std::string Utf16ToGbk(std::u16string_view utf16);

// Utf16ToGbk of little-endian UTF-16 bytes without a byte-order mark; a lone last byte becomes
// "?", as the Windows profile functions read such a file for their ANSI callers.
std::string Utf16LeToGbk(std::string_view utf16le);

}  // namespace varnelle
