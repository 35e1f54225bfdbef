#include "interchange/foreign_text.h"

#include <QByteArrayView>
#include <functional>

#include "interchange/named_encoding.h"

namespace varnelle {

namespace {

// The first line (1-based) whose bytes `is_text` refuses, lines ending as the CSV reader counts
// them (CR LF, LF or a lone CR): in every encoding read line by line here, CR and LF are never
// part of another character. 0 when the lines are each fine.
qint64 FirstBadLine(QByteArrayView bytes, const std::function<bool(QByteArrayView)>& is_text) {
  qint64 line = 1;
  qsizetype start = 0;
  for (;;) {
    qsizetype end = start;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    if (!is_text(bytes.sliced(start, end - start))) return line;
    if (end >= bytes.size()) return 0;
    start = end + 1;
    if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
    ++line;
  }
}

bool IsUtf8(QByteArrayView bytes) {
  return bytes.isValidUtf8();
}

bool BadEncoding(QByteArrayView bytes, const std::function<bool(QByteArrayView)>& is_text,
                 ImportError& error) {
  error = {ImportError::kBadEncoding, FirstBadLine(bytes, is_text), QString(), 0};
  return false;
}

}  // namespace

bool ToUtf8Text(QByteArray& bytes, const QString& encoding, ImportError& error) {
  const QByteArrayView body(bytes);
  const bool little = body.startsWith("\xFF\xFE");
  if (little || body.startsWith("\xFE\xFF")) {
    // Unpacked by hand: Qt's decoder lets an odd last byte or a lone surrogate at the end pass
    // without an error, and a cut-off file would lose its last character without a word.
    const QByteArrayView units = body.sliced(2);
    QString text(units.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
      const auto first = static_cast<unsigned char>(units[2 * i]);
      const auto second = static_cast<unsigned char>(units[2 * i + 1]);
      text[i] = QChar(little ? char16_t(first | second << 8) : char16_t(first << 8 | second));
    }
    if (units.size() % 2 != 0 || !QStringView(text).isValidUtf16()) {
      error = {ImportError::kBadEncoding, 0, QStringLiteral("UTF-16"), 0};
      return false;
    }
    bytes = text.toUtf8();
    return true;
  }
  if (!encoding.isEmpty()) {
    if (!HasEncoding(encoding)) {
      error = {ImportError::kUnknownEncoding, 0, encoding, 0};
      return false;
    }
    const auto is_text = [&encoding](QByteArrayView piece) {
      QString ignored;
      return DecodeNamed(piece, encoding, ignored) == NamedDecoding::kDone;
    };
    QString text;
    if (DecodeNamed(body, encoding, text) != NamedDecoding::kDone) {
      return BadEncoding(body, is_text, error);
    }
    bytes = text.toUtf8();
    return true;
  }
  const bool marked = body.startsWith("\xEF\xBB\xBF");
  if (!IsUtf8(marked ? body.sliced(3) : body)) {
    return BadEncoding(marked ? body.sliced(3) : body, IsUtf8, error);
  }
  if (marked) bytes.remove(0, 3);
  return true;
}

}  // namespace varnelle
