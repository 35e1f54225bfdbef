// CSV files of other password books, laid out as those programs write them, through the whole
// import: encoding, header, mapping into the four texts.
#include <gtest/gtest.h>

#include <vector>

#include "interchange/interchange.h"
#include "print_entry.h"
#include "support/case_name.h"

namespace varnelle {

namespace {

using namespace Qt::StringLiterals;
using test::CaseName;

struct Imported {
  bool ok = false;
  ForeignFile file;
  ImportError error;
};

Imported Import(const QByteArray& bytes) {
  Imported result;
  result.ok = ReadForeignFile(bytes, result.file, result.error);
  return result;
}

QByteArray Bytes(const char* text) {
  return QByteArray(text);
}

TEST(CsvLayouts, Bitwarden) {
  // A personal vault's export: CR LF, quotes only where needed; custom fields as "name: value"
  // lines; a secure note has no login columns filled.
  const QByteArray file = Bytes(
      "folder,favorite,type,name,notes,fields,reprompt,login_uri,login_username,login_password,"
      "login_totp\r\n"
      "Social,1,login,Twitter,,,0,twitter.com,me@example.com,password123,\r\n"
      ",,login,My Bank,\"Bank PIN, keep it safe.\r\nSecond line\",\"Pet: Rex\nPIN: 4321\",0,"
      "https://bank.example.com/login,alice,\"p@ss,\"\"word\"\"\",JBSWY3DPEHPK3PXP\r\n"
      ",,note,My Note,secure note text,,0,,,,\r\n"
      ",,login,,,,0,https://nameless.example,bob,pw,\r\n");
  const Imported got = Import(file);
  ASSERT_TRUE(got.ok) << got.error.detail.toStdString();
  EXPECT_EQ(got.file.format, ForeignFormat::kBitwardenCsv);
  EXPECT_FALSE(got.file.decoded_as_gb18030);
  const std::vector<PortableEntry> expected{
      {"Twitter", "me@example.com", "password123", u"网址：twitter.com"_s},
      {"My Bank", "alice", "p@ss,\"word\"",
       u"Bank PIN, keep it safe.\nSecond line\n网址：https://bank.example.com/login\n"
       u"TOTP：JBSWY3DPEHPK3PXP\nPet: Rex\nPIN: 4321"_s},
      {"My Note", "", "", "secure note text"},
      {"https://nameless.example", "bob", "pw", ""},
  };
  EXPECT_EQ(got.file.entries, expected);
}

TEST(CsvLayouts, ChromeWithNoteColumn) {
  const QByteArray file = Bytes(
      "name,url,username,password,note\n"
      "example.com,https://example.com/login,user@example.com,\"pa,ss\",\n"
      "accounts.google.com,https://accounts.google.com/,\xE5\xBC\xA0\xE4\xB8\x89,"
      "\xE5\xAF\x86-=\xE7\xA0\x81,\"\xE7\xAC\xAC\xE4\xB8\x80\xE8\xA1\x8C\n"
      "\xE7\xAC\xAC\xE4\xBA\x8C\xE8\xA1\x8C\"\n");
  const Imported got = Import(file);
  ASSERT_TRUE(got.ok) << got.error.detail.toStdString();
  EXPECT_EQ(got.file.format, ForeignFormat::kBrowserCsv);
  const std::vector<PortableEntry> expected{
      {"example.com", "user@example.com", "pa,ss", u"网址：https://example.com/login"_s},
      {"accounts.google.com", u"张三"_s, u"密-=码"_s,
       u"第一行\n第二行\n网址：https://accounts.google.com/"_s},
  };
  EXPECT_EQ(got.file.entries, expected);
}

TEST(CsvLayouts, EdgeWithBomCrLfAndNoNoteColumn) {
  // Header names in another case and padded: they are compared case-insensitively, trimmed.
  const QByteArray file = Bytes(
      "\xEF\xBB\xBF"
      "Name, URL ,Username,Password\r\n"
      ",https://a.example/,u,p\r\n"
      "\r\n"
      ",,,\r\n"
      "b.example,https://b.example/,\"x\r\ny\",q");
  const Imported got = Import(file);
  ASSERT_TRUE(got.ok) << got.error.detail.toStdString();
  EXPECT_EQ(got.file.format, ForeignFormat::kBrowserCsv);
  // An empty name takes the URL; an empty line and a row of empty fields are no entries.
  const std::vector<PortableEntry> expected{
      {"https://a.example/", "u", "p", ""},
      {"b.example", "x\ny", "q", u"网址：https://b.example/"_s},
  };
  EXPECT_EQ(got.file.entries, expected);
}

TEST(CsvLayouts, Firefox) {
  const QByteArray file = Bytes(
      "\"url\",\"username\",\"password\",\"httpRealm\",\"formActionOrigin\",\"guid\","
      "\"timeCreated\",\"timeLastUsed\",\"timePasswordChanged\"\r\n"
      "\"https://www.example.com\",\"alice\",\"s3cr\"\"et,\",\"\",\"https://www.example.com\","
      "\"{5ec0d12f-1d6b-4a1b-9a1c-6f1c7f1a0001}\",\"1575000000000\",\"1575000000001\","
      "\"1575000000002\"\r\n"
      "\"https://intranet.example\",\"\",\"pw\",\"Intranet Realm\",\"\","
      "\"{5ec0d12f-1d6b-4a1b-9a1c-6f1c7f1a0002}\",\"1575000000000\",\"1575000000001\","
      "\"1575000000002\"\r\n");
  const Imported got = Import(file);
  ASSERT_TRUE(got.ok) << got.error.detail.toStdString();
  EXPECT_EQ(got.file.format, ForeignFormat::kFirefoxCsv);
  const std::vector<PortableEntry> expected{
      {"https://www.example.com", "alice", "s3cr\"et,", ""},
      {"https://intranet.example", "", "pw", ""},
  };
  EXPECT_EQ(got.file.entries, expected);
}

TEST(CsvLayouts, UnknownColumnsGoIntoTheNoteUnderTheirHeader) {
  const QByteArray file = Bytes(
      "name,url,username,password,note,Security Question\n"
      "site,,u,p,own note,\"first pet\nsecond line\"\n"
      "other,,u,p,,\n");
  const Imported got = Import(file);
  ASSERT_TRUE(got.ok) << got.error.detail.toStdString();
  const std::vector<PortableEntry> expected{
      {"site", "u", "p", u"own note\nSecurity Question：first pet\nsecond line"_s},
      {"other", "u", "p", ""},
  };
  EXPECT_EQ(got.file.entries, expected);
}

TEST(CsvLayouts, Gb18030WhenNotUtf8) {
  // Excel on a Chinese Windows saves a CSV in GBK: "中文" and "密码".
  const Imported got =
      Import(Bytes("name,url,username,password\r\n"
                   "\xD6\xD0\xCE\xC4,https://x.cn,user,\xC3\xDC\xC2\xEB\r\n"));
  ASSERT_TRUE(got.ok) << got.error.detail.toStdString();
  EXPECT_TRUE(got.file.decoded_as_gb18030);
  const std::vector<PortableEntry> expected{
      {u"中文"_s, "user", u"密码"_s, u"网址：https://x.cn"_s}};
  EXPECT_EQ(got.file.entries, expected);
}

struct RefusedCase {
  const char* name;
  const char* bytes;
  ImportError::Kind kind;
  qint64 line;
};

class CsvFilesRefused : public ::testing::TestWithParam<RefusedCase> {};

// Nothing is imported from a file with any fault, whatever was in `file` before.
TEST_P(CsvFilesRefused, WithNoEntries) {
  const RefusedCase& c = GetParam();
  ForeignFile file;
  file.entries.push_back({"left", "over", "", ""});
  ImportError error;
  ASSERT_FALSE(ReadForeignFile(QByteArray(c.bytes), file, error));
  EXPECT_EQ(error.kind, c.kind);
  EXPECT_EQ(error.line, c.line);
  EXPECT_TRUE(file.entries.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvFilesRefused,
    ::testing::Values(
        RefusedCase{"Empty", "", ImportError::kUnknownFormat, 0},
        RefusedCase{"UnknownHeader", "\n\ntitle,login,secret\nx,y,z\n", ImportError::kUnknownFormat,
                    3},
        // A required column missing: Firefox's header without httpRealm.
        RefusedCase{"FirefoxWithoutRealm", "url,username,password\nhttps://a,b,c\n",
                    ImportError::kUnknownFormat, 1},
        RefusedCase{"FaultAfterGoodRows", "name,url,username,password\na,b,c,d\ne,f,g\n",
                    ImportError::kFieldCount, 3},
        RefusedCase{"UnterminatedQuote", "name,url,username,password\na,b,c,\"d\n",
                    ImportError::kUnterminatedQuote, 2},
        // 0xFF starts no character in UTF-8 or in GB18030.
        RefusedCase{"NeitherUtf8NorGb18030",
                    "name,url,username,password\r\n\xD6\xD0,b,c,d\r\nbad\xFF,b,c,d\r\n",
                    ImportError::kBadEncoding, 3}),
    CaseName());

}  // namespace
}  // namespace varnelle
