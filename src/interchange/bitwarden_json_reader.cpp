/*
 * Parses a Bitwarden JSON export into entries. It rejects documents that are not a JSON object,
 * that are marked encrypted, or that have no items array. Folders are gathered first into an
 * id-to-name table, so that each item can name its folder. Login and secure-note items go through
 * ReadItem and ToPortableEntry; other types are only counted. The result is built apart and moved
 * into `file` at the end, so a failure leaves `file` as it was.
 */
#include "interchange/bitwarden_json_reader.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include "interchange/foreign_record.h"
#include "interchange/line_breaks.h"
#include "interchange/web_address.h"

namespace varnelle {

namespace {

// Bitwarden's item types.
constexpr int kLogin = 1;
constexpr int kSecureNote = 2;

// A value as text: strings with their CR LF line breaks as "\n", as in the CSV export; numbers
// and booleans written out; null empty.
QString Text(const QJsonValue& value) {
  if (value.isString()) return WithLfBreaks(value.toString());
  if (value.isDouble()) return QString::number(value.toDouble());
  if (value.isBool()) return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  return QString();
}

ForeignRecord ReadItem(const QJsonObject& item, const QHash<QString, QString>& folders) {
  ForeignRecord record;
  record.title = Text(item.value(u"name"));
  record.note = Text(item.value(u"notes"));
  // A secure note has no login object, so it reads as empty and leaves the account and password
  // empty.
  const QJsonObject login = item.value(u"login").toObject();
  record.account = Text(login.value(u"username"));
  record.password = Text(login.value(u"password"));
  QStringList more_urls;
  for (const auto& uri : login.value(u"uris").toArray()) {
    const QString address = Text(uri.toObject().value(u"uri"));
    if (address.isEmpty()) continue;
    // The first non-empty URI becomes the address. The rest are held back and go after the TOTP
    // and custom fields.
    if (record.url.isEmpty()) {
      record.url = address;
    } else {
      more_urls.append(WebAddressLine(address));
    }
  }
  const QString totp = Text(login.value(u"totp"));
  if (!totp.isEmpty()) record.extra_lines.append(NoteLine(QStringLiteral("TOTP"), totp));
  // Custom fields as the CSV export writes them: "name: value".
  for (const auto& field : item.value(u"fields").toArray()) {
    const QJsonObject object = field.toObject();
    // A field without a name still gives a line, starting with ": ".
    record.extra_lines.append(Text(object.value(u"name")) + QStringLiteral(": ") +
                              Text(object.value(u"value")));
  }
  record.extra_lines += more_urls;
  // An id missing from the table gives an empty name, so no folder line is written.
  const QString folder = folders.value(Text(item.value(u"folderId")));
  if (!folder.isEmpty()) record.extra_lines.append(NoteLine(QStringLiteral("folder"), folder));
  return record;
}

}  // namespace

bool ReadBitwardenJson(const QByteArray& bytes, ForeignFile& file, ImportError& error) {
  QJsonParseError parse{};
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
  if (parse.error != QJsonParseError::NoError || !document.isObject()) {
    error = {ImportError::kMalformedJson, 0, parse.errorString(), 0};
    return false;
  }
  const QJsonObject root = document.object();
  // A missing "encrypted" key reads as false, so the export is taken as unencrypted.
  if (root.value(u"encrypted").toBool()) {
    error = {ImportError::kEncryptedExport, 0, QString(), 0};
    return false;
  }
  if (!root.value(u"items").isArray()) {
    error = {ImportError::kUnknownFormat, 0, QString(), 0};
    return false;
  }
  QHash<QString, QString> folders;
  for (const auto& folder : root.value(u"folders").toArray()) {
    const QJsonObject object = folder.toObject();
    // On a repeated folder id, the later name replaces the earlier one.
    folders.insert(Text(object.value(u"id")), Text(object.value(u"name")));
  }
  ForeignFile read;
  read.format = ForeignFormat::kBitwardenJson;
  for (const auto& value : root.value(u"items").toArray()) {
    const QJsonObject item = value.toObject();
    // A missing or non-numeric type reads as 0, so that item is counted among the non-entries.
    const int type = item.value(u"type").toInt();
    if (type != kLogin && type != kSecureNote) {
      ++read.not_entries;
      continue;
    }
    read.entries.push_back(ToPortableEntry(ReadItem(item, folders)));
  }
  file = std::move(read);
  return true;
}

}  // namespace varnelle
