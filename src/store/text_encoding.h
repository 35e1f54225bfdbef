#pragma once

#include <string>
#include <string_view>

// Turning a profile file that an editor saved as UTF-16 back into the GBK bytes the program
// keeps, as the Windows profile functions do for their ANSI callers.
namespace varnelle {

// The GBK (GB18030 beyond GBK) text of `utf16le`, little-endian UTF-16 code units without a
// byte-order mark. A unit that stands for no character (a lone surrogate) and a lone last byte
// become "?".
std::string Utf16LeToGbk(std::string_view utf16le);

}  // namespace varnelle
