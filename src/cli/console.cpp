/*
 * Sends results to standard output and problems to standard error, one newline-ended line each;
 * errors get the program's error prefix, and texts of the book are converted for the screen first.
 */
#include "cli/console.h"

#include "cli/cli_texts.h"
#include "cli/terminal.h"
#include "texts/text_codec.h"

namespace varnelle {

QString Say(std::u16string_view text) {
  return ScreenText(text);
}

QString Shown(const Text& gbk) {
  return ForScreen(gbk);
}

void PrintResult(const QString& line) {
  terminal::Write(terminal::Stream::kOutput, line + QLatin1Char('\n'));
}

void PrintProblem(const QString& line) {
  terminal::Write(terminal::Stream::kError, line + QLatin1Char('\n'));
}

void PrintError(const QString& message) {
  PrintProblem(Say(cli_texts::kError) + message);
}

void PrintError(const Text& gbk_message) {
  PrintError(Shown(gbk_message));
}

}  // namespace varnelle
