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
       {{"Twitter", "me@example.com", "password123", u"网址：twitter.com\nfolder：Social"_s},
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
       {{"https://www.example.com", "alice", "s3cr\"et,",
         u"formActionOrigin：https://www.example.com"_s},
        {"https://intranet.example", "", "pw", u"httpRealm：Intranet Realm"_s}}},
      {"unknown columns go into the note under their header",
       "name,url,username,password,note,Security Question\n"
       "site,,u,p,own note,\"first pet\nsecond line\"\n"
       "other,,u,p,,\n",
       ForeignFormat::kBrowserCsv,
       {{"site", "u", "p", u"own note\nSecurity Question：first pet\nsecond line"_s},
        {"other", "u", "p", ""}}},
      // "extra" is the note; a secure note's URL "http://sn" is no URL; the folder is kept.
      {"LastPass",
       "url,username,password,totp,extra,name,grouping,fav\n"
       "https://mail.example/,ann,pw1,,own note,Mail,Personal,0\n"
       "http://sn,,,,the note's text,Wi-Fi,,1\n",
       ForeignFormat::kLastPassCsv,
       {{"Mail", "ann", "pw1", u"own note\n网址：https://mail.example/\ngrouping：Personal"_s},
        {"Wi-Fi", "", "", "the note's text"}}},
      // The e-mail is the account when there is no user name.
      {"Proton Pass",
       "type,name,url,email,username,password,note,totp,createTime,modifyTime,vault\n"
       "login,Shop,https://shop.example/,ann@example.com,,pw2,,,1723970793,1723970793,Personal\n"
       "login,Forum,,ann@example.com,ann,pw3,,,1,1,Work\n",
       ForeignFormat::kProtonPassCsv,
       {{"Shop", "ann@example.com", "pw2", u"网址：https://shop.example/\nvault：Personal"_s},
        {"Forum", "ann", "pw3", u"email：ann@example.com\nvault：Work"_s}}},
      {"1Password 8, an archived item",
       "Title,Url,Username,Password,OTPAuth,Favorite,Archived,Tags,Notes\n"
       "Old,https://old.example,u,p,otpauth://totp/x?secret=AB,false,true,work,n\n"
       "New,,u,q,,true,false,,\n",
       ForeignFormat::kOnePasswordCsv,
       {{"Old", "u", "p",
         u"n\n网址：https://old.example\nTOTP：otpauth://totp/x?secret=AB\nArchived：true\n"
         u"Tags：work"_s},
        {"New", "u", "q", ""}}},
      // 1Password 7 for Windows: a column for each section field, kept under its name.
      {"1Password 7",
       "\"UUID\",\"TITLE\",\"USERNAME\",\"PASSWORD\",\"URL\",\"URLS\",\"EMAIL\",\"TAGS\","
       "\"NOTES\",\"SECTION 1: PIN\"\n"
       "\"a1\",\"Bank\",\"\",\"pw\",\"https://bank.example\",\"\",\"ann@example.com\",\"\","
       "\"\",\"4321\"\n",
       ForeignFormat::kOnePasswordCsv,
       {{"Bank", "ann@example.com", "pw", u"网址：https://bank.example\nSECTION 1: PIN：4321"_s}}},
      {"Apple Passwords / Safari",
       "Title,URL,Username,Password,Notes,OTPAuth\n"
       "example.com (ann),https://example.com/,ann,pw,,\n",
       ForeignFormat::kAppleCsv,
       {{"example.com (ann)", "ann", "pw", u"网址：https://example.com/"_s}}},
      {"Dashlane",
       "username,username2,username3,title,password,note,url,category,otpSecret\n"
       "ann,,,Shop,pw,,https://shop.example,Shopping,\n",
       ForeignFormat::kDashlaneCsv,
       {{"Shop", "ann", "pw", u"网址：https://shop.example\ncategory：Shopping"_s}}},
      {"KeePass 1.x",
       "\"Account\",\"Login Name\",\"Password\",\"Web Site\",\"Comments\"\n"
       "\"Mail\",\"ann\",\"pw\",\"https://mail.example\",\"a note\"\n",
       ForeignFormat::kKeePass1Csv,
       {{"Mail", "ann", "pw", u"a note\n网址：https://mail.example"_s}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Imported got = Import(QByteArray(c.bytes));
    ASSERT_TRUE(got.ok) << got.error.detail.toStdString();
    EXPECT_EQ(got.file.format, c.format);
    EXPECT_EQ(got.file.entries, c.entries);
  }
}

// UTF-8 and UTF-16 with its byte-order mark are read as they are; any other encoding only when it
// is named, never guessed.
TEST(CsvLayouts, EncodingsAreReadAsTheyAreOrAsNamed) {
  const auto utf16 = [](const std::u16string& text, bool little) {
    QByteArray bytes = little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const char16_t unit : text) {
      const char high = static_cast<char>(unit >> 8);
      const char low = static_cast<char>(unit & 0xFF);
      bytes.append(little ? low : high).append(little ? high : low);
    }
    return bytes;
  };
  const std::vector<PortableEntry> chinese{{u"中文"_s, "user", u"密码"_s, ""}};
  const struct {
    const char* name;
    QByteArray bytes;
    QString encoding;
    std::vector<PortableEntry> entries;
  } read[] = {
      // Excel's "Unicode text": UTF-16 LE, tab-separated.
      {"UTF-16 LE, tabs", utf16(u"name\turl\tusername\tpassword\r\n中文\t\tuser\t密码\r\n", true),
       QString(), chinese},
      {"UTF-16 BE, commas", utf16(u"name,url,username,password\n中文,,user,密码\n", false),
       QString(), chinese},
      // Excel on a Chinese Windows saves a CSV in GBK: "中文" and "密码".
      {"GBK, named", "name,url,username,password\r\n\xD6\xD0\xCE\xC4,,user,\xC3\xDC\xC2\xEB\r\n",
       u"GB18030"_s, chinese},
      {"Windows-1252, named",
       "name,url,username,password\nM\xFCller,,m\xFC,p\xE4ss\n",
       u"Windows-1252"_s,
       {{u"Müller"_s, u"mü"_s, u"päss"_s, ""}}},
  };
  for (const auto& c : read) {
    SCOPED_TRACE(c.name);
    ForeignFile file;
    ImportError error;
    ASSERT_TRUE(ReadForeignFile(c.bytes, c.encoding, file, error)) << error.kind;
    EXPECT_EQ(file.entries, c.entries);
  }

  // Not UTF-8 and no encoding named: refused at the first line that is not UTF-8.
  ForeignFile file;
  ImportError error;
  const QByteArray gbk("name,url,username,password\r\nuser,,a,b\r\n\xD6\xD0,,c,d\r\n");
  EXPECT_FALSE(ReadForeignFile(gbk, file, error));
  EXPECT_EQ(error.kind, ImportError::kBadEncoding);
  EXPECT_EQ(error.line, 3);
  // Bytes that the named encoding does not have; a name the system does not know.
  EXPECT_FALSE(
      ReadForeignFile("name,url,username,password\n\x81\x20,,c,d\n", u"GB18030"_s, file, error));
  EXPECT_EQ(error.kind, ImportError::kBadEncoding);
  EXPECT_EQ(error.line, 2);
  EXPECT_FALSE(ReadForeignFile(gbk, u"no-such-encoding"_s, file, error));
  EXPECT_EQ(error.kind, ImportError::kUnknownEncoding);
  // UTF-16 cut off in the middle of a character, or of a surrogate pair: each used to lose the
  // last character without a word.
  for (const QByteArray& cut : {utf16(u"name,url,username,password\nx,,y,z", true).chopped(1),
                                utf16(u"name,url,username,password\nx,,y,\xD83D", false)}) {
    EXPECT_FALSE(ReadForeignFile(cut, file, error));
    EXPECT_EQ(error.kind, ImportError::kBadEncoding);
  }
}

// Rows that are not entries are left out and counted; short and long rows are read, and listed.
TEST(CsvLayouts, RowsThatAreNoEntriesAndRaggedRowsAreCounted) {
  // NordPass: a folder row (a name and nothing else), a card, an entry with only a folder, a login
  // one field short and one with a field beyond the header.
  const Imported nordpass = Import(
      "name,url,username,password,note,cardholdername,cardnumber,cvc,expirydate,zipcode,folder,"
      "full_name,phone_number,email,address1,address2,city,country,state\n"
      "Bank,,,,,,,,,,,,,,,,,,\n"
      "Visa,,,,,Ann,4111111111111111,123,12/30,,Bank,,,,,,,,\n"
      "empty entry,,,,,,,,,,Bank,,,,,,,,\n"
      "Mail,https://mail.example,ann,pw,,,,,,,,,,,,,,\n"
      "Shop,,ann,pw,,,,,,,,,,,,,,,,extra\n");
  ASSERT_TRUE(nordpass.ok);
  EXPECT_EQ(nordpass.file.format, ForeignFormat::kNordPassCsv);
  EXPECT_EQ(nordpass.file.not_entries, 2u);
  EXPECT_EQ(nordpass.file.entries,
            (std::vector<PortableEntry>{{"empty entry", "", "", u"folder：Bank"_s},
                                        {"Mail", "ann", "pw", u"网址：https://mail.example"_s},
                                        {"Shop", "ann", "pw", u"第 20 列：extra"_s}}));
  EXPECT_EQ(nordpass.file.short_rows, (std::vector<qint64>{5}));
  EXPECT_EQ(nordpass.file.long_rows, (std::vector<qint64>{6}));

  // Proton Pass: cards and identities are not logins.
  const Imported proton = Import(
      "type,name,url,email,username,password,note,totp,createTime,modifyTime,vault\n"
      "creditCard,Card,,,,,\"{}\",,1,1,Personal\n"
      "identity,Me,,,,,,,1,1,Personal\n"
      "note,Wi-Fi,,,,,key,,1,1,Personal\n");
  ASSERT_TRUE(proton.ok);
  EXPECT_EQ(proton.file.not_entries, 2u);
  EXPECT_EQ(proton.file.entries,
            (std::vector<PortableEntry>{{"Wi-Fi", "", "", u"key\nvault：Personal"_s}}));

  // Firefox keeps its own account's keys among the logins; they are not one.
  const Imported firefox = Import(
      "url,username,password,httpRealm,formActionOrigin,guid,timeCreated,timeLastUsed,"
      "timePasswordChanged\n"
      "chrome://FirefoxAccounts,id,{\"\"keys\"\":1},Firefox Accounts credentials,,{g},1,1,1\n");
  ASSERT_TRUE(firefox.ok);
  EXPECT_EQ(firefox.file.not_entries, 1u);
  EXPECT_TRUE(firefox.file.entries.empty());
}

// A header that is no layout's may be an entry (a file without a header): the error tells only how
// many columns it has.
TEST(CsvLayouts, AnUnknownHeaderIsToldByItsSizeOnly) {
  const Imported keeper = Import("Bank,ann,s3cret!,https://bank.example,,\n");
  ASSERT_FALSE(keeper.ok);
  EXPECT_EQ(keeper.error.kind, ImportError::kUnknownFormat);
  EXPECT_EQ(keeper.error.columns, 6);
  EXPECT_FALSE(keeper.error.detail.contains(u"s3cret"_s));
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
        RefusedCase{"FaultAfterGoodRows", "name,url,username,password\na,b,c,d\ne,f,g,\"h\n",
                    ImportError::kUnterminatedQuote, 3},
        RefusedCase{"UnterminatedQuote", "name,url,username,password\na,b,c,\"d\n",
                    ImportError::kUnterminatedQuote, 2},
        // Not UTF-8, and no encoding named.
        RefusedCase{"NotUtf8", "name,url,username,password\r\nok,b,c,d\r\nbad\xFF,b,c,d\r\n",
                    ImportError::kBadEncoding, 3},
        // A character cut off by the file's end (it was dropped without a word).
        RefusedCase{"Utf8CutOffAtTheEnd", "name,url,username,password\na,b,c,\xE4\xB8",
                    ImportError::kBadEncoding, 2}),
    CaseName());

}  // namespace
}  // namespace varnelle
