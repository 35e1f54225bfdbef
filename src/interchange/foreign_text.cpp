#include "interchange/foreign_text.h"

#include <QStringDecoder>
#include <string_view>

#include "store/text_encoding.h"

namespace varnelle {

namespace {

constexpr QChar kReplacement(0xFFFD);
// GB18030's own bytes for U+FFFD: a text may hold that character on purpose.
constexpr std::string_view kGbReplacement("\x84\x31\xA4\x37");

QString FromGb18030(std::string_view bytes) {
  const std::u16string units = GbkToUtf16(bytes);
  return QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
}

// Whether GB18030 decoding had to replace bytes that stand for no character.
bool LostBytes(std::string_view bytes, const QString& text) {
  return text.contains(kReplacement) && bytes.find(kGbReplacement) == std::string_view::npos;
}

// The first line (1-based) whose bytes are not GB18030, lines ending as the CSV reader counts
// them (CR LF, LF or a lone CR). A line break byte is never part of a GB18030 character, so lines
// can be decoded one by one.
qint64 FirstBadLine(std::string_view bytes) {
  qint64 line = 1;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = bytes.find_first_of("\r\n", start);
    const std::string_view piece =
        bytes.substr(start, end == std::string_view::npos ? end : end - start);
    if (LostBytes(piece, FromGb18030(piece))) return line;
    if (end == std::string_view::npos) return 0;
    start = end + 1;
    if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
    ++line;
  }
}

}  // namespace

bool DecodeForeignText(const QByteArray& bytes, QString& text, bool& gb18030, ImportError& error) {
  QByteArrayView body(bytes);
  if (body.startsWith("\xEF\xBB\xBF")) body = body.sliced(3);

  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  QString decoded = utf8(body);
  if (!utf8.hasError()) {
    text = std::move(decoded);
    gb18030 = false;
    return true;
  }

  const std::string_view raw(body.data(), static_cast<std::size_t>(body.size()));
  if (!SystemHasGb18030()) {
    error = {ImportError::kBadEncoding, 0,
             QStringLiteral("文件不是 UTF-8，系统也没有 GB18030 转换")};
    return false;
  }
  decoded = FromGb18030(raw);
  if (LostBytes(raw, decoded)) {
    const qint64 line = FirstBadLine(raw);
    error = {ImportError::kBadEncoding, line, QString()};
    return false;
  }
  text = std::move(decoded);
  gb18030 = true;
  return true;
}

}  // namespace varnelle
