#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The command-line companion's standard streams. Text reaches a terminal in UTF-8, and a Windows
// console as wide characters, so Chinese shows whatever the console's code page; redirected to a
// file or a pipe it is UTF-8. Each system has its own implementation file.
namespace varnelle::terminal {

enum class Stream { kOutput, kError };

void Write(Stream stream, const QString& text);

// Writes `bytes` to standard output exactly as they are (an exported file).
bool WriteBytes(const QByteArray& bytes);

// Whether standard input comes from a person at a terminal.
bool InputIsTerminal();

// One line of standard input without its line end (LF or CR LF), read as UTF-8 (a byte-order
// mark at the very start is dropped; a Windows console gives wide characters). With
// `hide_typing` a terminal does not show what is typed. Nothing at the end of the input, and
// nothing, with `failed` set, when reading failed: what came before the failure is no whole line.
std::optional<QString> ReadLine(bool hide_typing, bool& failed);

// A line of bytes read from standard input as text: UTF-8 without its CR and, on the first line,
// without a byte-order mark. Both systems' readers use it.
QString InputLineText(QByteArray line);

}  // namespace varnelle::terminal
