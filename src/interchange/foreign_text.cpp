#include "interchange/foreign_text.h"

#include <QStringDecoder>
#include <functional>

#include "interchange/named_encoding.h"

namespace varnelle {

namespace {

using Decoder = std::function<bool(QByteArrayView bytes, QString& text)>;

bool DecodeUtf8(QByteArrayView bytes, QString& text) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Default);
  text = utf8(bytes);
  return !utf8.hasError();
}

// The first line (1-based) whose bytes `decode` refuses, lines ending as the CSV reader counts
// them (CR LF, LF or a lone CR): in every encoding read line by line here, CR and LF are never
// part of another character. 0 when the lines are each fine.
qint64 FirstBadLine(QByteArrayView bytes, const Decoder& decode) {
  qint64 line = 1;
  qsizetype start = 0;
  QString ignored;
  for (;;) {
    qsizetype end = start;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    if (!decode(bytes.sliced(start, end - start), ignored)) return line;
    if (end >= bytes.size()) return 0;
    start = end + 1;
    if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
    ++line;
  }
}

bool Decode(QByteArrayView bytes, const Decoder& decode, QString& text, ImportError& error) {
  if (decode(bytes, text)) return true;
  error = {ImportError::kBadEncoding, FirstBadLine(bytes, decode), QString(), 0};
  return false;
}

}  // namespace

bool DecodeForeignText(const QByteArray& bytes, const QString& encoding, QString& text,
                       ImportError& error) {
  QByteArrayView body(bytes);
  const bool little = body.startsWith("\xFF\xFE");
  if (little || body.startsWith("\xFE\xFF")) {
    QStringDecoder utf16(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
    text = utf16(body.sliced(2));
    if (utf16.hasError()) {
      error = {ImportError::kBadEncoding, 0, QStringLiteral("UTF-16"), 0};
      return false;
    }
    return true;
  }
  if (!encoding.isEmpty()) {
    if (!HasEncoding(encoding)) {
      error = {ImportError::kUnknownEncoding, 0, encoding, 0};
      return false;
    }
    const Decoder named = [&encoding](QByteArrayView piece, QString& out) {
      return DecodeNamed(piece, encoding, out) == NamedDecoding::kDone;
    };
    return Decode(body, named, text, error);
  }
  if (body.startsWith("\xEF\xBB\xBF")) body = body.sliced(3);
  return Decode(body, DecodeUtf8, text, error);
}

}  // namespace varnelle
