#pragma once

#include <QString>
#include <string_view>

#include "common/account_record.h"

// How the command-line companion speaks: results on standard output, questions, warnings and
// failures on standard error, each as a line. The book's texts are GBK with CR LF line breaks;
// here they become Unicode with "\n", as on screen.
namespace varnelle {

// Exit statuses, as `--help` lists them.
enum ExitStatus {
  kExitOk = 0,
  kExitFailed = 1,
  kExitUsage = 2,
  kExitCannotOpen = 3,
};

QString Say(std::u16string_view text);  // one of the program's own texts
QString Shown(const Text& gbk);         // a text of the book

void PrintResult(const QString& line);
void PrintProblem(const QString& line);
// "错误：" and the message; a message of the book's own (GBK, CR LF) or of this program.
void PrintError(const QString& message);
void PrintError(const Text& gbk_message);

}  // namespace varnelle
