#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/temp_folder.h"

// Data files put together line by line, for contents a save would never write. The names come
// from their GBK bytes, so a test does not lean on the constants of the code under test.
namespace varnelle::test {

inline const std::string kSettingsSection = HexBytes("C5 E4 D6 C3");          // 配置
inline const std::string kVersionKey = HexBytes("C8 ED BC FE B0 E6 B1 BE");   // 软件版本
inline const std::string kCountKey = HexBytes("CF EE C4 BF CA FD");           // 项目数
inline const std::string kFtpAddressKey = HexBytes("66 74 70 B5 D8 D6 B7");   // ftp地址
inline const std::string kFtpPortKey = HexBytes("66 74 70 B6 CB BF DA");      // ftp端口
inline const std::string kFtpAccountKey = HexBytes("66 74 70 D5 CB BA C5");   // ftp账号
inline const std::string kFtpPasswordKey = HexBytes("66 74 70 C3 DC C2 EB");  // ftp密码
inline const std::string kFtpKeys[] = {kFtpAddressKey, kFtpPortKey, kFtpAccountKey,
                                       kFtpPasswordKey};
inline const std::string kRecordSection = HexBytes("BC C7 C2 BC");  // 记录

using KeyValues = std::vector<std::pair<std::string, std::string>>;

// The settings with these two values, then the records (line numbers: 1 [配置], 2 version,
// 3 count, 4 login, 5-8 FTP keys, 9 [记录], 10 on the records).
inline std::string DataFileText(std::string_view count_value, std::string_view login_value,
                                const KeyValues& records) {
  std::string text = "[" + kSettingsSection + "]\r\n";
  text += kVersionKey + "=0.9\r\n";
  text += kCountKey + "=" + std::string(count_value) + "\r\n";
  text += "login=" + std::string(login_value) + "\r\n";
  for (const std::string& key : kFtpKeys) text += key + "=\r\n";
  if (!records.empty()) {
    text += "[" + kRecordSection + "]\r\n";
    for (const auto& [key, value] : records) text += key + "=" + value + "\r\n";
  }
  return text;
}

}  // namespace varnelle::test
