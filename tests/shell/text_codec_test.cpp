#include "texts/text_codec.h"

#include <gtest/gtest.h>

#include "shell/system_texts.h"
#include "store/data_file.h"
#include "store/record_line.h"
#include "support/character_placements.h"
#include "support/temp_folder.h"

namespace varnelle::test {
namespace {

TEST(TextCodec, KeepsGbkBytesAndCharactersOutsideGbk) {
  const struct {
    const char16_t* screen;
    std::string gbk;
  } cases[] = {
      {u"", ""},
      {u"abc", "abc"},
      {u"数据.ini", "\xCA\xFD\xBE\xDD.ini"},
      {u"保存数据完成！", "\xB1\xA3\xB4\xE6\xCA\xFD\xBE\xDD\xCD\xEA\xB3\xC9\xA3\xA1"},
      {u"密码错误!", "\xC3\xDC\xC2\xEB\xB4\xED\xCE\xF3!"},
      {u"😀", "\x94\x39\xFC\x36"},  // outside GBK: four GB18030 bytes, not "?"
      {u"€", "\xA2\xE3"},          // GB18030's own form, a two-byte character like any other
      {u"€€x€", "\xA2\xE3\xA2\xE3x\xA2\xE3"},
      {u"丂€", "\x81\x40\xA2\xE3"},
  };
  for (const auto& c : cases) {
    const QString screen = QString::fromUtf16(c.screen);
    EXPECT_EQ(ToGbk(screen), c.gbk) << screen.toStdString();
    EXPECT_EQ(FromGbk(c.gbk), screen);
  }
}

TEST(TextCodec, ReadsEveryEuroFormAndDropsPastedNuls) {
  // The single byte 80, as code page 936 and older versions wrote the euro sign, reads too.
  const struct {
    std::string gbk;
    const char16_t* screen;
  } old_forms[] = {
      {"\x80", u"€"},
      {"\x80\x80x\x80", u"€€x€"},
      {"\x81\x40\x80", u"丂€"},
      {"\x80-\xCE\xA2", u"€-微"},
  };
  for (const auto& c : old_forms) {
    EXPECT_EQ(FromGbk(c.gbk), QString::fromUtf16(c.screen));
    EXPECT_EQ(ToGbk(FromGbk(c.gbk)), ToGbk(QString::fromUtf16(c.screen)));
  }
  EXPECT_EQ(ToGbk(FromGbk("\x81\x80")), "\x81\x80");  // 80 as a second byte is no euro
  EXPECT_EQ(ToGbk(QString::fromUtf16(u"a\0b\0", 4)), "ab");
  EXPECT_EQ(FromScreen(QString::fromUtf16(u"x\0\ny", 4)), "x\r\ny");
}

// Every BMP character but NUL and the surrogates, typed or pasted, in every place of every field
// of an entry: the bytes it is kept as come back through the record line and the data file, and
// show as the same character.
TEST(TextCodec, EveryCharacterTypedComesBackThroughTheBook) {
  AppSettings settings;
  RecordTable table;
  int failures = 0;
  for (char32_t unit = 1; unit <= 0xFFFF && failures < 10; ++unit) {
    if (unit >= 0xD800 && unit <= 0xDFFF) continue;
    const QString typed(QChar(static_cast<char16_t>(unit)));
    const Text gbk = ToGbk(typed);
    if (FromGbk(gbk) != typed) {
      ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(unit) << " shows differently";
      ++failures;
    }
    for (AccountRecord& entry : EntriesPlacing(gbk)) {
      bool exact = false;
      if (ParseRecordLine(MakeRecordLine(entry), &exact) != entry || !exact) {
        ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(unit) << " in "
                      << ::testing::PrintToString(MakeRecordLine(entry));
        ++failures;
      }
      table.push_back(std::move(entry));
    }
  }
  settings.count = static_cast<std::int32_t>(table.size());

  TempFolder folder;
  const std::filesystem::path path = folder / DataFileName();
  ASSERT_TRUE(SaveDataFileAs(path, settings, table).ok());
  AppSettings loaded_settings;
  RecordTable loaded;
  const LoadResult result = LoadDataFile(path, loaded_settings, loaded);
  ASSERT_TRUE(result.ok());
  EXPECT_FALSE(result.disk.keep_copy_before_next_save);
  EXPECT_TRUE(loaded == table) << "the book loads differently";
}

TEST(TextCodec, LineBreaksAreCrLfInMemoryAndLfOnScreen) {
  EXPECT_EQ(FromScreen(QStringLiteral("a\nb\r\nc")), "a\r\nb\r\nc");
  EXPECT_EQ(ForScreen("a\r\nb"), QStringLiteral("a\nb"));
}

TEST(TextCodec, PathsRoundTrip) {
  const QString path = QStringLiteral("/tmp/密码本/数据.ini");
  EXPECT_EQ(FromFsPath(ToFsPath(path)), path);
  EXPECT_EQ(ToFsPath(path).filename(), std::filesystem::path(u8"数据.ini"));
}

}  // namespace
}  // namespace varnelle::test
