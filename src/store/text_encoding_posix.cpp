#include <iconv.h>

#include <cerrno>
#include <vector>

#include "store/text_encoding.h"
#include "store/utf16_le.h"

namespace varnelle {
namespace {

// iconv_open reports failure as the handle value -1.
bool OpenFailed(iconv_t converter) {
  return converter == reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)
}

// Converts `in` from one encoding to another; at each sequence the converter rejects,
// `replacement` is written and `unit` input bytes are skipped.
std::string Convert(const char* to_code, const char* from_code, std::string_view in,
                    std::string_view replacement, std::size_t unit) {
  std::string out;
  const iconv_t converter = ::iconv_open(to_code, from_code);
  if (OpenFailed(converter)) return out;
  out.reserve(in.size() * 2);
  std::vector<char> buffer(std::size_t{64} * 1024);
  // iconv takes a non-const input pointer but does not write through it.
  char* from = const_cast<char*>(in.data());
  std::size_t left = in.size();
  while (left > 0) {
    char* to = buffer.data();
    std::size_t room = buffer.size();
    const std::size_t done = ::iconv(converter, &from, &left, &to, &room);
    out.append(buffer.data(), buffer.size() - room);
    if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
      out.append(replacement);
      const std::size_t skip = left < unit ? left : unit;
      from += skip;
      left -= skip;
    }
  }
  ::iconv_close(converter);
  return out;
}

}  // namespace

bool SystemHasGb18030() {
  const iconv_t converter = ::iconv_open("UTF-16LE", "GB18030");
  if (OpenFailed(converter)) return false;
  ::iconv_close(converter);
  return true;
}

bool SystemCanConvertGbk() {
  return SystemHasGb18030();
}

std::u16string GbkToUtf16(std::string_view gbk) {
  return Utf16LeUnits(Convert("UTF-16LE", "GB18030", gbk, std::string("\xFD\xFF", 2), 1));
}

std::string Utf16ToGbk(std::u16string_view utf16) {
  return Convert("GB18030", "UTF-16LE", Utf16LeBytes(utf16), "?", 2);
}

}  // namespace varnelle
