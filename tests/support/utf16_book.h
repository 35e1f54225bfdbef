#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnelle::test {

// A data file as an editor saves it in UTF-16 (little-endian, with its byte-order mark): the
// settings with this count and login value, then the record keys and values given (all ASCII,
// as sealed values are).
inline std::string Utf16DataFile(std::string_view count_value, std::string_view login_value,
                                 const std::vector<std::pair<std::string, std::string>>& records) {
  const auto ascii = [](std::string_view text) { return std::u16string(text.begin(), text.end()); };
  std::u16string text = u"[配置]\r\n软件版本=0.9\r\n项目数=" + ascii(count_value) + u"\r\nlogin=" +
                        ascii(login_value) +
                        u"\r\nftp地址=\r\nftp端口=\r\nftp账号=\r\nftp密码=\r\n";
  if (!records.empty()) {
    text += u"[记录]\r\n";
    for (const auto& [key, value] : records) text += ascii(key) + u"=" + ascii(value) + u"\r\n";
  }
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

}  // namespace varnelle::test
