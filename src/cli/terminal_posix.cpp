/*
 * Implements the POSIX standard streams: output goes out as UTF-8 through write(), and ReadLine
 * takes stdin one byte at a time up to a newline. To hide typing it turns echo off through termios
 * and keeps the saved settings in file-scope state. A SIGINT or SIGTERM handler can therefore
 * restore the terminal before the process ends by that same signal.
 */
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <utility>

#include "cli/terminal.h"

namespace varnelle::terminal {
namespace {

// write() may take fewer bytes than asked, so the loop advances by what it wrote; EINTR retries,
// and any other error gives false.
bool WriteAll(int fd, const char* data, qsizetype size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= written;
  }
  return true;
}

// The terminal's settings while typing is hidden, restored on the way out, also when the person
// presses Ctrl+C at the prompt.
termios saved_settings;
// volatile sig_atomic_t so the signal handler can read it; it is set before echo is turned off, so
// a signal in between still restores the settings.
volatile std::sig_atomic_t typing_hidden = 0;

void RestoreTyping() {
  if (typing_hidden) {
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_settings);
    typing_hidden = 0;
  }
}

// After restoring, it resets the default action and raises the signal again, so the process ends
// as that signal normally ends it.
void RestoreAndStop(int signal_number) {
  RestoreTyping();
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

}  // namespace

void Write(Stream stream, const QString& text) {
  const QByteArray bytes = text.toUtf8();
  WriteAll(stream == Stream::kOutput ? STDOUT_FILENO : STDERR_FILENO, bytes.constData(),
           bytes.size());
}

bool WriteBytes(const QByteArray& bytes) {
  return WriteAll(STDOUT_FILENO, bytes.constData(), bytes.size());
}

bool InputIsTerminal() {
  return ::isatty(STDIN_FILENO) == 1;
}

std::optional<QString> ReadLine(bool hide_typing, bool& failed) {
  failed = false;
  // Typing is hidden only when stdin is a terminal whose settings could be read; otherwise the
  // line is read as it comes.
  const bool hide =
      hide_typing && InputIsTerminal() && ::tcgetattr(STDIN_FILENO, &saved_settings) == 0;
  if (hide) {
    termios quiet = saved_settings;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // ECHONL still echoes the newline, so the cursor moves past the prompt while the typed
    // characters stay hidden.
    quiet.c_lflag |= ECHONL;
    std::signal(SIGINT, RestoreAndStop);
    std::signal(SIGTERM, RestoreAndStop);
    typing_hidden = 1;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  // One byte at a time, so that nothing after this line is taken from the input.
  QByteArray line;
  bool ended = false;
  for (;;) {
    char c = 0;
    const ssize_t got = ::read(STDIN_FILENO, &c, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) failed = true;
    // Zero bytes means end of input, and an error other than EINTR has already set `failed`.
    if (got <= 0) break;
    if (c == '\n') {
      ended = true;
      break;
    }
    line += c;
  }
  if (hide) {
    RestoreTyping();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
  }
  // A last line without a newline is still returned; for example, "abc" followed by end of input
  // gives "abc", and the next call gives nothing.
  if (failed || (!ended && line.isEmpty())) return std::nullopt;
  return InputLineText(std::move(line));
}

}  // namespace varnelle::terminal
