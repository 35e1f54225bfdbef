#pragma once

#include <QByteArrayView>
#include <QString>

namespace varnelle {

enum class NamedDecoding {
  kDone,
  kUnknownName,   // no encoding of that name here
  kInvalidBytes,  // bytes that stand for no character in that encoding
};

// Decodes `bytes` from the encoding the user named ("GB18030", "GBK", "Big5", "Windows-1252",
// "Shift_JIS" …) through the system's converters: ICU, through Qt, on Linux; the code pages of
// Windows there.
NamedDecoding DecodeNamed(QByteArrayView bytes, const QString& name, QString& text);

// Whether the system has an encoding of that name.
inline bool HasEncoding(const QString& name) {
  QString ignored;
  return DecodeNamed(QByteArrayView(), name, ignored) != NamedDecoding::kUnknownName;
}

}  // namespace varnelle
