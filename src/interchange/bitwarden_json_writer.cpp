#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "interchange/interchange.h"
#include "interchange/line_breaks.h"
#include "interchange/web_address.h"

namespace varnelle {

namespace {

// Bitwarden's item type of a login.
constexpr int kLogin = 1;

// Line breaks as CR LF, as the reader takes them (and Bitwarden's Windows clients write them), so
// that a CR before a line break comes back as itself.
QJsonValue TextOrNull(const QString& text) {
  if (text.isEmpty()) return QJsonValue(QJsonValue::Null);
  return QJsonValue(WithCrLfBreaks(text));
}

}  // namespace

QByteArray WriteBitwardenJson(const std::vector<PortableEntry>& entries) {
  QJsonArray items;
  for (const PortableEntry& entry : entries) {
    QJsonArray uris;
    const QString url = WebAddressOf(entry);
    if (!url.isEmpty()) uris.append(QJsonObject{{"match", QJsonValue::Null}, {"uri", url}});
    const QJsonObject login{{"uris", uris},
                            {"username", TextOrNull(entry.account)},
                            {"password", TextOrNull(entry.password)},
                            {"totp", QJsonValue::Null}};
    items.append(QJsonObject{{"type", kLogin},
                             {"reprompt", 0},
                             {"name", TextOrNull(entry.platform)},
                             {"notes", TextOrNull(entry.note)},
                             {"favorite", false},
                             {"folderId", QJsonValue::Null},
                             {"organizationId", QJsonValue::Null},
                             {"collectionIds", QJsonValue::Null},
                             {"login", login}});
  }
  const QJsonObject root{{"encrypted", false}, {"folders", QJsonArray()}, {"items", items}};
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

}  // namespace varnelle
