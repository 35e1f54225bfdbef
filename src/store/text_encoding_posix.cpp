#include <iconv.h>

#include <cerrno>
#include <vector>

#include "store/text_encoding.h"

namespace varnelle {

std::string Utf16LeToGbk(std::string_view utf16le) {
  std::string out;
  const iconv_t converter = ::iconv_open("GB18030", "UTF-16LE");
  // iconv_open reports failure as the handle value -1.
  if (converter == reinterpret_cast<iconv_t>(-1)) return out;  // NOLINT(performance-no-int-to-ptr)
  out.reserve(utf16le.size());
  std::vector<char> buffer(std::size_t{64} * 1024);
  // iconv takes a non-const input pointer but does not write through it.
  char* in = const_cast<char*>(utf16le.data());
  std::size_t in_left = utf16le.size() & ~std::size_t{1};
  while (in_left > 0) {
    char* to = buffer.data();
    std::size_t to_left = buffer.size();
    const std::size_t done = ::iconv(converter, &in, &in_left, &to, &to_left);
    out.append(buffer.data(), buffer.size() - to_left);
    if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // An invalid or unfinished unit: one "?" for it, then on with the next unit.
      out += '?';
      in += 2;
      in_left = in_left >= 2 ? in_left - 2 : 0;
    }
  }
  ::iconv_close(converter);
  if (utf16le.size() % 2 != 0) out += '?';
  return out;
}

}  // namespace varnelle
