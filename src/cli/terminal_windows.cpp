/*
 * Implements the Windows standard streams. Console handles get UTF-16 through WriteConsoleW, while
 * files and pipes get UTF-8 bytes through WriteFile. ReadLine reads a console one wide character
 * at a time and turns echo off through the console mode to hide typing. Other input is read byte
 * by byte and handed to InputLineText.
 */
#include <utility>

#include "cli/terminal.h"
#include "store/windows_api.h"

namespace varnelle::terminal {
namespace {

// A handle counts as a console only when GetConsoleMode succeeds on it; redirected files and pipes
// fail that call.
bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

bool WriteAll(HANDLE handle, const char* data, qsizetype size) {
  while (size > 0) {
    DWORD written = 0;
    // Each call takes at most 1 << 20 = 1048576 bytes, which fits WriteFile's DWORD count; a
    // partial write advances by what was written.
    const DWORD chunk = static_cast<DWORD>(qMin<qsizetype>(size, 1 << 20));
    if (!WriteFile(handle, data, chunk, &written, nullptr)) return false;
    data += written;
    size -= written;
  }
  return true;
}

}  // namespace

void Write(Stream stream, const QString& text) {
  const HANDLE handle =
      GetStdHandle(stream == Stream::kOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (IsConsole(handle)) {
    // A console shows wide characters whatever its code page.
    const auto* data = reinterpret_cast<const wchar_t*>(text.utf16());
    // Counted in UTF-16 code units, the same as wchar_t on Windows, and written in chunks of at
    // most 8192.
    qsizetype left = text.size();
    while (left > 0) {
      DWORD written = 0;
      const DWORD chunk = static_cast<DWORD>(qMin<qsizetype>(left, 8192));
      // A failed call or a write of zero characters stops the output silently, which also keeps
      // the loop from spinning.
      if (!WriteConsoleW(handle, data, chunk, &written, nullptr) || written == 0) return;
      data += written;
      left -= written;
    }
    return;
  }
  const QByteArray bytes = text.toUtf8();
  WriteAll(handle, bytes.constData(), bytes.size());
}

bool WriteBytes(const QByteArray& bytes) {
  // WriteFile does no line-end translation, so the bytes arrive as they are.
  return WriteAll(GetStdHandle(STD_OUTPUT_HANDLE), bytes.constData(), bytes.size());
}

bool InputIsTerminal() {
  return IsConsole(GetStdHandle(STD_INPUT_HANDLE));
}

std::optional<QString> ReadLine(bool hide_typing, bool& failed) {
  failed = false;
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (IsConsole(input)) {
    DWORD mode = 0;
    // The original mode is kept so that it can be restored once the line has been read.
    GetConsoleMode(input, &mode);
    if (hide_typing) SetConsoleMode(input, mode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
    QString line;
    bool ended = false;
    for (;;) {
      wchar_t c = 0;
      DWORD got = 0;
      if (!ReadConsoleW(input, &c, 1, &got, nullptr)) failed = true;
      if (failed || got == 0) break;
      if (c == L'\n') {
        ended = true;
        break;
      }
      line += QChar(static_cast<char16_t>(c));
    }
    if (hide_typing) {
      SetConsoleMode(input, mode);
      // With echo off the console does not echo Enter either, so a newline is written to standard
      // error to move past the prompt.
      Write(Stream::kError, QStringLiteral("\n"));
    }
    if (failed || (!ended && line.isEmpty())) return std::nullopt;
    // Console input ends lines with CR LF; this path does not go through InputLineText, so the CR
    // is removed here.
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return line;
  }
  QByteArray line;
  bool ended = false;
  for (;;) {
    char c = 0;
    DWORD got = 0;
    // A pipe whose writer has gone reports its end as a broken pipe.
    if (!ReadFile(input, &c, 1, &got, nullptr) && GetLastError() != ERROR_BROKEN_PIPE) {
      failed = true;
    }
    if (failed || got == 0) break;
    if (c == '\n') {
      ended = true;
      break;
    }
    line += c;
  }
  // As on POSIX, a final line without a newline is returned, and end of input with no bytes gives
  // nothing.
  if (failed || (!ended && line.isEmpty())) return std::nullopt;
  return InputLineText(std::move(line));
}

}  // namespace varnelle::terminal
