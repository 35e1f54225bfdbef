// The system's GB18030 converters, which read UTF-16 data files and stand in for the toolkit's
// own converter where it has none (Qt without ICU on Windows).
#include "store/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace varnelle {
namespace {

TEST(TextEncodingTest, GbkAndUtf16RoundTrip) {
  const struct {
    std::string gbk;
    std::u16string utf16;
    bool beyond_gbk;
  } cases[] = {
      {"", u"", false},
      {"abc=1\r\n", u"abc=1\r\n", false},
      {"\xCA\xFD\xBE\xDD.ini", u"数据.ini", false},
      {"\xC5\xE4\xD6\xC3", u"配置", false},
      {"\x94\x39\xFC\x36", u"😀", true},  // outside GBK: four GB18030 bytes
  };
  for (const auto& c : cases) {
    // Wine has code page 936 (GBK) but not 54936 (GB18030); Windows has both.
    if (c.beyond_gbk && !SystemHasGb18030()) continue;
    EXPECT_TRUE(GbkToUtf16(c.gbk) == c.utf16) << c.gbk;
    EXPECT_EQ(Utf16ToGbk(c.utf16), c.gbk);
  }
}

TEST(TextEncodingTest, WhatStandsForNoCharacterIsMarked) {
  EXPECT_EQ(Utf16ToGbk(std::u16string(1, u'\xD800') + u"a"), "?a");  // a lone surrogate
  EXPECT_EQ(Utf16LeToGbk(std::string("a\0b", 3)), "a?");             // a lone last byte
  EXPECT_EQ(Utf16LeToGbk(std::string("\x70\x65\x6E\x63", 4)), "\xCA\xFD\xBE\xDD");  // 数据
}

}  // namespace
}  // namespace varnelle
