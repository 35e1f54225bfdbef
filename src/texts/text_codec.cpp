#include "texts/text_codec.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "common/gbk_text.h"
#include "store/text_encoding.h"

namespace varnelle {

namespace {

constexpr const char* kCodecName = "GB18030";

bool QtHasCodec() {
  static const bool available = QStringEncoder(kCodecName).isValid();
  return available;
}

}  // namespace

// Qt builds without ICU (common on Windows) have no GB18030 converter; the system's own then
// does the work (code page 54936 on Windows, iconv elsewhere).
bool TextCodecAvailable() {
  return QtHasCodec() || SystemCanConvertGbk();
}

namespace {

QString DecodeGb18030(std::string_view gbk) {
  if (!QtHasCodec()) {
    const std::u16string text = GbkToUtf16(gbk);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
  }
  // One converter for the thread, made once; each text starts from a clean state.
  thread_local QStringDecoder decoder(kCodecName);
  decoder.resetState();
  return decoder(QByteArrayView(gbk.data(), static_cast<qsizetype>(gbk.size())));
}

Text EncodeGb18030(const QString& text) {
  if (!QtHasCodec()) {
    return Utf16ToGbk(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                          static_cast<std::size_t>(text.size())));
  }
  thread_local QStringEncoder encoder(kCodecName);
  encoder.resetState();
  const QByteArray bytes = encoder(text);
  return Text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Code page 936, and older versions of this program, wrote the euro sign as the single byte 80,
// which starts no GB18030 character; such texts are still read. It is written as GB18030's
// A2 E3, which is a character like any other, whichever converter does the rest of the text.
constexpr char16_t kEuroCharacter = u'\u20AC';

}  // namespace

QString FromGbk(std::string_view gbk) {
  QString text;
  std::size_t piece = 0;
  for (std::size_t at = 0; at < gbk.size(); at += CharacterStep(gbk, at)) {
    if (gbk[at] != kOldEuroByte) continue;
    text += DecodeGb18030(gbk.substr(piece, at - piece));
    text += QChar(kEuroCharacter);
    piece = at + 1;
  }
  text += DecodeGb18030(gbk.substr(piece));
  return text;
}

Text ToGbk(const QString& text) {
  Text bytes;
  qsizetype piece = 0;
  for (qsizetype at = 0; at <= text.size(); ++at) {
    const bool end = at == text.size();
    // A NUL (from a paste) would cut the saved text short: it is dropped here.
    if (!end && text[at] != QChar(kEuroCharacter) && text[at] != QChar(u'\0')) continue;
    bytes += EncodeGb18030(text.mid(piece, at - piece));
    if (!end && text[at] == QChar(kEuroCharacter)) bytes += kEuroSign;
    piece = at + 1;
  }
  return bytes;
}

bool KeepsEveryCharacter(const QString& text) {
  QString without_nul = text;
  without_nul.remove(QChar(u'\0'));
  return FromGbk(ToGbk(without_nul)) == without_nul;
}

Text ToGbk(std::u16string_view text) {
  return ToGbk(ScreenText(text));
}

QString ScreenText(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString ForScreen(std::string_view gbk) {
  QString text = FromGbk(gbk);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

Text FromScreen(const QString& text) {
  QString windows = text;
  windows.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  windows.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return ToGbk(windows);
}

std::filesystem::path ToFsPath(const QString& path) {
#ifdef _WIN32
  return std::filesystem::path(path.toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

QString FromFsPath(const std::filesystem::path& path) {
#ifdef _WIN32
  return QString::fromStdWString(path.native());
#else
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

}  // namespace varnelle
