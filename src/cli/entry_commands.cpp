// The commands that show entries: ls, show, search.
#include "cli/book_session.h"
#include "cli/cli_texts.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "common/record_search.h"
#include "texts/text_codec.h"

namespace varnelle {
namespace {

// Number, platform and account, separated by tabs, for people and for `cut`.
void PrintListLine(std::size_t number, const AccountRecord& record) {
  // Numbers are one-based, the same numbers show, edit and rm take, so the third record prints as
  // 3.
  PrintResult(QString::number(number) + QLatin1Char('\t') + OneLine(record.platform) +
              QLatin1Char('\t') + OneLine(record.account));
}

}  // namespace

int RunList(const Invocation& /*run*/, Session& session) {
  const Book& book = session.book;
  // An empty book still exits 0; the notice goes to standard error, so standard output stays empty
  // for scripts reading the list.
  if (book.records.empty()) PrintProblem(Say(cli_texts::kNoEntries));
  for (std::size_t i = 0; i < book.records.size(); ++i) PrintListLine(i + 1, book.records[i]);
  return kExitOk;
}

int RunShow(const Invocation& run, Session& session) {
  const Book& book = session.book;
  // EntryNumber says what is wrong itself when it gives nothing; the number it gives is one-based,
  // so entry 1 is records[0].
  const std::optional<std::int32_t> number = EntryNumber(run.arguments.front(), book);
  if (!number) return kExitFailed;
  const AccountRecord& record = book.records[static_cast<std::size_t>(*number - 1)];
  // Without --show-password only a placeholder text is printed, so the stored password reaches
  // standard output only when asked for.
  const QString password = run.IsSet(QStringLiteral("show-password"))
                               ? Shown(record.password)
                               : Say(cli_texts::kPasswordHidden);
  PrintResult(Say(cli_texts::kShowPlatform) + Shown(record.platform));
  PrintResult(Say(cli_texts::kShowAccount) + Shown(record.account));
  PrintResult(Say(cli_texts::kShowPassword) + password);
  PrintResult(Say(cli_texts::kShowNote) + Shown(record.note));
  return kExitOk;
}

int RunSearch(const Invocation& run, Session& session) {
  const Book& book = session.book;
  // The search text is turned from screen text into the book's own text, so RecordMatches compares
  // it with the stored fields in one encoding.
  const Text needle = FromScreen(run.arguments.front());
  bool found = false;
  for (std::size_t i = 0; i < book.records.size(); ++i) {
    if (!RecordMatches(book.records[i], needle)) continue;
    PrintListLine(i + 1, book.records[i]);
    found = true;
  }
  // Finding nothing is not a failure: the status stays 0 and the notice goes to standard error, so
  // standard output is empty.
  if (!found) PrintProblem(Say(cli_texts::kNothingFound));
  return kExitOk;
}

}  // namespace varnelle
