// Windows' code pages, by the names people know them by; Qt for Windows is built without ICU.
#include <windows.h>

#include <array>
#include <limits>
#include <string>

#include "interchange/named_encoding.h"

namespace varnelle {

namespace {

struct CodePage {
  const char* name;  // compared without regard to case, "-" and "_"
  UINT number;
};

constexpr std::array kCodePages = {
    CodePage{"gb18030", 54936},    CodePage{"gbk", 936},          CodePage{"cp936", 936},
    CodePage{"gb2312", 936},       CodePage{"big5", 950},         CodePage{"cp950", 950},
    CodePage{"shiftjis", 932},     CodePage{"sjis", 932},         CodePage{"cp932", 932},
    CodePage{"euckr", 949},        CodePage{"cp949", 949},        CodePage{"windows1250", 1250},
    CodePage{"windows1251", 1251}, CodePage{"windows1252", 1252}, CodePage{"cp1252", 1252},
    CodePage{"windows1253", 1253}, CodePage{"windows1254", 1254}, CodePage{"windows1255", 1255},
    CodePage{"windows1256", 1256}, CodePage{"windows1257", 1257}, CodePage{"windows1258", 1258},
    CodePage{"iso88591", 28591},   CodePage{"latin1", 28591},     CodePage{"iso885915", 28605},
    CodePage{"koi8r", 20866},      CodePage{"eucjp", 20932},
};

QString Folded(const QString& name) {
  QString folded = name.toLower();
  folded.remove(u'-');
  folded.remove(u'_');
  return folded;
}

}  // namespace

NamedDecoding DecodeNamed(QByteArrayView bytes, const QString& name, QString& text) {
  const QString wanted = Folded(name);
  UINT code_page = 0;
  for (const CodePage& known : kCodePages) {
    if (wanted == QLatin1StringView(known.name)) code_page = known.number;
  }
  // Where GB18030's own code page is missing (Wine), GBK's reads every GBK character and refuses
  // GB18030's four-byte ones as bytes it does not know, so nothing is read wrongly.
  if (code_page == 54936 && ::IsValidCodePage(code_page) == FALSE) code_page = 936;
  if (code_page == 0 || ::IsValidCodePage(code_page) == FALSE) return NamedDecoding::kUnknownName;
  if (bytes.isEmpty()) {
    text.clear();
    return NamedDecoding::kDone;
  }
  if (bytes.size() > std::numeric_limits<int>::max()) return NamedDecoding::kInvalidBytes;
  const int size = static_cast<int>(bytes.size());
  const int length =
      ::MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
  if (length <= 0) return NamedDecoding::kInvalidBytes;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), length);
  text = QString::fromWCharArray(wide.data(), length);
  return NamedDecoding::kDone;
}

}  // namespace varnelle
