// Bitwarden's unencrypted JSON export, laid out as its help pages show it.
#include <gtest/gtest.h>

#include <vector>

#include "interchange/interchange.h"
#include "print_entry.h"

namespace varnelle {
namespace {

using namespace Qt::StringLiterals;

// Of the four items, only the login (type 1) and the secure note (type 2) become entries; the card
// and the identity are only counted in not_entries. The expected note shows how an item's extras
// are joined: its notes, then the first URI, the TOTP, each custom field as "name: value", the
// remaining URIs, and last the folder name found through folderId.
TEST(BitwardenJson, LoginsAndNotesAreEntriesCardsAndIdentitiesAreNot) {
  const QByteArray bytes = R"({
  "encrypted": false,
  "folders": [{"id": "f1", "name": "社交"}],
  "items": [
    {"id": "i1", "folderId": "f1", "type": 1, "reprompt": 0, "name": "微博",
     "notes": "第一行\n第二行", "favorite": true,
     "fields": [{"name": "PIN", "value": "1234", "type": 0}],
     "login": {"uris": [{"match": null, "uri": "https://weibo.com"},
                        {"match": null, "uri": "https://m.weibo.cn"}],
               "username": "wang", "password": "p\"q", "totp": "JBSWY3DP"},
     "collectionIds": null},
    {"id": "i2", "folderId": null, "type": 2, "name": "保险箱", "notes": "左 3 右 7",
     "secureNote": {"type": 0}},
    {"id": "i3", "folderId": null, "type": 3, "name": "Visa", "notes": null,
     "card": {"number": "4111111111111111"}},
    {"id": "i4", "folderId": null, "type": 4, "name": "Me", "identity": {"firstName": "Ann"}}
  ]
})"_ba;
  ForeignFile file;
  ImportError error;
  ASSERT_TRUE(ReadForeignFile(bytes, file, error)) << error.detail.toStdString();
  EXPECT_EQ(file.format, ForeignFormat::kBitwardenJson);
  EXPECT_EQ(file.not_entries, 2u);
  // The JSON-escaped quote comes back as a plain " in the password, and an item with no login
  // gives an empty account and password.
  EXPECT_EQ(file.entries,
            (std::vector<PortableEntry>{
                {u"微博"_s, "wang", "p\"q",
                 u"第一行\n第二行\n网址：https://weibo.com\nTOTP：JBSWY3DP\nPIN: 1234\n"
                 u"网址：https://m.weibo.cn\nfolder：社交"_s},
                {u"保险箱"_s, "", "", u"左 3 右 7"_s}}));
}

// A file marked encrypted is refused as kEncryptedExport, and JSON cut off inside the items array
// is refused as kMalformedJson. Neither failed read leaves entries in `file`.
TEST(BitwardenJson, AnEncryptedOrBrokenExportIsRefused) {
  ForeignFile file;
  ImportError error;
  EXPECT_FALSE(ReadForeignFile(
      R"({"encrypted": true, "passwordProtected": true, "salt": "x", "data": "2.abc"})", file,
      error));
  EXPECT_EQ(error.kind, ImportError::kEncryptedExport);
  EXPECT_FALSE(ReadForeignFile(R"({"encrypted": false, "items": [)", file, error));
  EXPECT_EQ(error.kind, ImportError::kMalformedJson);
  EXPECT_TRUE(file.entries.empty());
}

}  // namespace
}  // namespace varnelle
