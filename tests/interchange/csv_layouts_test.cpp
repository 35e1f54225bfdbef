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

// Each layout as its program writes it, read into the four texts; one row per file.
TEST(CsvLayouts, EachReadsIntoTheFourTexts) {
  const struct {
    const char* name;
    const char* bytes;
    ForeignFormat format;
    bool decoded_as_gb18030;
    std::vector<PortableEntry> entries;
  } cases[] = {
      // A personal vault's export: CR LF, quotes only where needed; custom fields as
      // "name: value" lines; a secure note has no login columns filled.
      {"Bitwarden",
       "folder,favorite,type,name,notes,fields,reprompt,login_uri,login_username,login_password,"
       "login_totp\r\n"
       "Social,1,login,Twitter,,,0,twitter.com,me@example.com,password123,\r\n"
       ",,login,My Bank,\"Bank PIN, keep it safe.\r\nSecond line\",\"Pet: Rex\nPIN: 4321\",0,"
       "https://bank.example.com/login,alice,\"p@ss,\"\"word\"\"\",JBSWY3DPEHPK3PXP\r\n"
       ",,note,My Note,secure note text,,0,,,,\r\n"
       ",,login,,,,0,https://nameless.example,bob,pw,\r\n",
       ForeignFormat::kBitwardenCsv,
       false,
       {{"Twitter", "me@example.com", "password123", u"网址：twitter.com"_s},
        {"My Bank", "alice", "p@ss,\"word\"",
         u"Bank PIN, keep it safe.\nSecond line\n网址：https://bank.example.com/login\n"
         u"TOTP：JBSWY3DPEHPK3PXP\nPet: Rex\nPIN: 4321"_s},
        {"My Note", "", "", "secure note text"},
        {"https://nameless.example", "bob", "pw", ""}}},
      {"Chrome, with a note column",
       "name,url,username,password,note\n"
       "example.com,https://example.com/login,user@example.com,\"pa,ss\",\n"
       "accounts.google.com,https://accounts.google.com/,\xE5\xBC\xA0\xE4\xB8\x89,"
       "\xE5\xAF\x86-=\xE7\xA0\x81,\"\xE7\xAC\xAC\xE4\xB8\x80\xE8\xA1\x8C\n"
       "\xE7\xAC\xAC\xE4\xBA\x8C\xE8\xA1\x8C\"\n",
       ForeignFormat::kBrowserCsv,
       false,
       {{"example.com", "user@example.com", "pa,ss", u"网址：https://example.com/login"_s},
        {"accounts.google.com", u"张三"_s, u"密-=码"_s,
         u"第一行\n第二行\n网址：https://accounts.google.com/"_s}}},
      // Header names in another case and padded: compared case-insensitively, trimmed. An
      // empty name takes the URL; an empty line and a row of empty fields are no entries.
      {"Edge, with a byte-order mark, CR LF and no note column",
       "\xEF\xBB\xBF"
       "Name, URL ,Username,Password\r\n"
       ",https://a.example/,u,p\r\n"
       "\r\n"
       ",,,\r\n"
       "b.example,https://b.example/,\"x\r\ny\",q",
       ForeignFormat::kBrowserCsv,
       false,
       {{"https://a.example/", "u", "p", ""},
        {"b.example", "x\ny", "q", u"网址：https://b.example/"_s}}},
      {"Firefox",
       "\"url\",\"username\",\"password\",\"httpRealm\",\"formActionOrigin\",\"guid\","
       "\"timeCreated\",\"timeLastUsed\",\"timePasswordChanged\"\r\n"
       "\"https://www.example.com\",\"alice\",\"s3cr\"\"et,\",\"\",\"https://www.example.com\","
       "\"{5ec0d12f-1d6b-4a1b-9a1c-6f1c7f1a0001}\",\"1575000000000\",\"1575000000001\","
       "\"1575000000002\"\r\n"
       "\"https://intranet.example\",\"\",\"pw\",\"Intranet Realm\",\"\","
       "\"{5ec0d12f-1d6b-4a1b-9a1c-6f1c7f1a0002}\",\"1575000000000\",\"1575000000001\","
       "\"1575000000002\"\r\n",
       ForeignFormat::kFirefoxCsv,
       false,
       {{"https://www.example.com", "alice", "s3cr\"et,", ""},
        {"https://intranet.example", "", "pw", ""}}},
      {"unknown columns go into the note under their header",
       "name,url,username,password,note,Security Question\n"
       "site,,u,p,own note,\"first pet\nsecond line\"\n"
       "other,,u,p,,\n",
       ForeignFormat::kBrowserCsv,
       false,
       {{"site", "u", "p", u"own note\nSecurity Question：first pet\nsecond line"_s},
        {"other", "u", "p", ""}}},
      // Excel on a Chinese Windows saves a CSV in GBK: "中文" and "密码".
      {"GB18030 when not UTF-8",
       "name,url,username,password\r\n"
       "\xD6\xD0\xCE\xC4,https://x.cn,user,\xC3\xDC\xC2\xEB\r\n",
       ForeignFormat::kBrowserCsv,
       true,
       {{u"中文"_s, "user", u"密码"_s, u"网址：https://x.cn"_s}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Imported got = Import(QByteArray(c.bytes));
    ASSERT_TRUE(got.ok) << got.error.detail.toStdString();
    EXPECT_EQ(got.file.format, c.format);
    EXPECT_EQ(got.file.decoded_as_gb18030, c.decoded_as_gb18030);
    EXPECT_EQ(got.file.entries, c.entries);
  }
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
