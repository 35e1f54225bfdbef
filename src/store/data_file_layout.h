#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

// The section and key names of the data file, as GBK bytes on every system.
namespace varnelle::data_file_layout {

inline constexpr std::string_view kSettingsSection = "\xC5\xE4\xD6\xC3";             // 配置
inline constexpr std::string_view kVersionKey = "\xC8\xED\xBC\xFE\xB0\xE6\xB1\xBE";  // 软件版本
inline constexpr std::string_view kCountKey = "\xCF\xEE\xC4\xBF\xCA\xFD";            // 项目数
inline constexpr std::string_view kLoginKey = "login";
inline constexpr std::string_view kFtpAddressKey = "ftp\xB5\xD8\xD6\xB7";   // ftp地址
inline constexpr std::string_view kFtpPortKey = "ftp\xB6\xCB\xBF\xDA";      // ftp端口
inline constexpr std::string_view kFtpAccountKey = "ftp\xD5\xCB\xBA\xC5";   // ftp账号
inline constexpr std::string_view kFtpPasswordKey = "ftp\xC3\xDC\xC2\xEB";  // ftp密码
inline constexpr std::string_view kRecordSection = "\xBC\xC7\xC2\xBC";      // 记录

// The keys of [配置] in the order the program writes them: the version in clear, the sealed count
// and login password, then the four FTP keys, always empty.
inline constexpr std::array<std::string_view, 7> kSettingsKeys = {
    kVersionKey, kCountKey, kLoginKey, kFtpAddressKey, kFtpPortKey, kFtpAccountKey, kFtpPasswordKey,
};
inline constexpr std::size_t kFirstFtpIndex = 3;
inline constexpr std::span<const std::string_view> kFtpKeys{kSettingsKeys.begin() + kFirstFtpIndex,
                                                            kSettingsKeys.end()};

// The version text, the one value written in clear. It belongs to the file's layout, which every
// copy of the program writes alike, not to the program's own version.
inline constexpr std::string_view kVersionText = "0.9";

// The number a record key stands for, when it is written the way the save writes it (decimal
// digits, no sign, no leading zero, within the count's range); 0 otherwise.
inline std::int32_t RecordNumber(std::string_view key) {
  if (key.empty() || key.size() > 10 || key.front() == '0') return 0;
  std::int64_t number = 0;
  for (const char c : key) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number > std::numeric_limits<std::int32_t>::max() ? 0 : static_cast<std::int32_t>(number);
}

}  // namespace varnelle::data_file_layout
