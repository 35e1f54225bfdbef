// ICU's converters, which Qt uses for every encoding it has no code of its own for.
#include <QByteArray>
#include <QStringDecoder>

#include "interchange/named_encoding.h"

namespace varnelle {

NamedDecoding DecodeNamed(QByteArrayView bytes, const QString& name, QString& text) {
  const QByteArray ascii_name = name.toLatin1();
  QStringDecoder decoder(ascii_name.constData());
  if (!decoder.isValid()) return NamedDecoding::kUnknownName;
  QString decoded = decoder(bytes);
  if (decoder.hasError()) return NamedDecoding::kInvalidBytes;
  text = std::move(decoded);
  return NamedDecoding::kDone;
}

}  // namespace varnelle
