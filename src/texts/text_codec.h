#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/account_record.h"

// The one place where texts cross between the screen (QString) and the GBK bytes the program
// keeps. GB18030 is a superset of GBK that gives every GBK character its GBK bytes and also
// encodes every other character, so nothing typed is lost or turned into "?".
namespace varnelle {

// Whether the texts can be converted at all: Qt's GB18030 converter, or the system's (code page
// 54936 on Windows, else 936). Without any no text could be shown or kept correctly.
bool TextCodecAvailable();

// Whether ToGbk keeps every character of `text` (a NUL, which is dropped, aside). Not so for a lone
// surrogate from a paste, nor, where the system converts only GBK, for an emoji or a rare
// ideograph: those become "?".
bool KeepsEveryCharacter(const QString& text);

// The euro sign is written as GB18030's A2 E3; the single byte 80, as code page 936 and older
// versions of this program wrote it, still reads as the euro sign. A NUL on its way in (from a
// paste) is dropped.
QString FromGbk(std::string_view gbk);
Text ToGbk(const QString& text);
Text ToGbk(std::u16string_view text);
// One of the program's own texts (system_texts.h) for a widget.
QString ScreenText(std::u16string_view text);

// Edit boxes and the clipboard hold line breaks as "\n"; the program's texts hold CR LF.
QString ForScreen(std::string_view gbk);  // FromGbk, CR LF -> LF
Text FromScreen(const QString& text);     // LF -> CR LF (a CR LF stays one), then ToGbk

// A path the file system understands, from a path Qt gives (the program's folder).
std::filesystem::path ToFsPath(const QString& path);
QString FromFsPath(const std::filesystem::path& path);

}  // namespace varnelle
