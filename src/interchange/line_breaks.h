#pragma once

#include <QString>

// Line breaks between the program's portable texts, which break lines with "\n", and the files
// and the book, which break them with CR LF as Windows programs do.
namespace varnelle {

// Every CR LF as "\n"; a lone CR stays.
inline QString WithLfBreaks(QString text) {
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Every "\n" as CR LF; a CR already before it stays a character of the text, so that
// WithLfBreaks gives the text back exactly.
inline QString WithCrLfBreaks(QString text) {
  return text.replace(u'\n', QStringLiteral("\r\n"));
}

}  // namespace varnelle
