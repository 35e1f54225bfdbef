// The commands that change the book: add, edit, rm, passwd. Each saves at once.
#include "cli/book_session.h"
#include "cli/cli_texts.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "common/record_edits.h"
#include "texts/book_messages.h"
#include "texts/text_codec.h"

namespace varnelle {
namespace {

// The fields given as options replace those of `record`; the others keep their bytes. Gives
// whether any was given. A field with characters this system cannot keep is said and refused:
// `refused` is set, and nothing may be saved.
bool ApplyFieldOptions(const Invocation& run, AccountRecord& record, bool& refused) {
  bool any = false;
  refused = false;
  const auto apply = [&](const char* option, Text& field) {
    const QString name = QLatin1String(option);
    if (!run.IsSet(name)) return;
    if (!KeepsEveryCharacter(run.Value(name))) {
      if (!refused) PrintError(Say(cli_texts::kCharactersNotKept).arg(QLatin1String("--") + name));
      refused = true;
      return;
    }
    field = FromScreen(run.Value(name));
    any = true;
  };
  apply("platform", record.platform);
  apply("account", record.account);
  apply("note", record.note);
  return any;
}

}  // namespace

int RunAdd(const Invocation& run) {
  Book book;
  PasswordSource passwords(run.password_stdin);
  if (!OpenAndLogIn(run.book, BookUse::kWrite, book, passwords)) return kExitFailed;
  AccountRecord record;
  bool refused = false;
  ApplyFieldOptions(run, record, refused);
  if (refused) return kExitFailed;
  const std::optional<Text> password = passwords.Ask(cli_texts::kAskEntryPassword);
  if (!password) return kExitFailed;
  record.password = *password;
  AppendRecord(book.settings, book.records, std::move(record));
  return SaveAndSay(book, Say(cli_texts::kAdded).arg(book.settings.count));
}

int RunEdit(const Invocation& run) {
  Book book;
  PasswordSource passwords(run.password_stdin);
  if (!OpenAndLogIn(run.book, BookUse::kWrite, book, passwords)) return kExitFailed;
  const std::optional<std::int32_t> number = EntryNumber(run.arguments.front(), book);
  if (!number) return kExitFailed;
  AccountRecord record = book.records[static_cast<std::size_t>(*number - 1)];
  bool refused = false;
  const bool fields_given = ApplyFieldOptions(run, record, refused);
  if (refused) return kExitFailed;
  const bool new_password = run.IsSet(QStringLiteral("password-prompt"));
  if (!fields_given && !new_password) {
    PrintError(Say(cli_texts::kNothingToEdit));
    return kExitUsage;
  }
  if (new_password) {
    const std::optional<Text> password = passwords.Ask(cli_texts::kAskEntryPassword);
    if (!password) return kExitFailed;
    record.password = *password;
  }
  ReplaceRecord(book.records, *number, std::move(record));
  return SaveAndSay(book, Say(cli_texts::kEdited).arg(*number));
}

int RunRemove(const Invocation& run) {
  Book book;
  PasswordSource passwords(run.password_stdin);
  if (!OpenAndLogIn(run.book, BookUse::kWrite, book, passwords)) return kExitFailed;
  const std::optional<std::int32_t> number = EntryNumber(run.arguments.front(), book);
  if (!number) return kExitFailed;
  const QString removed = EntrySummary(book.records[static_cast<std::size_t>(*number - 1)]);
  RemoveRecord(book.settings, book.records, *number);
  return SaveAndSay(book, Say(cli_texts::kRemoved).arg(*number).arg(removed));
}

int RunChangePassword(const Invocation& run) {
  Book book;
  PasswordSource passwords(run.password_stdin);
  // No book yet: a new, empty one with this password, as the window's first run makes. The
  // lock is held all the same, so that no other writer starts the same book meanwhile.
  const OpenResult opened = OpenBook(run.book, BookUse::kWrite, book);
  if (!SayOpenResult(opened, run.book, /*may_be_new=*/true)) return kExitFailed;
  const bool new_book = opened.problem == OpenProblem::kAbsent;
  if (!new_book && !LogIn(book, passwords)) return kExitFailed;
  const std::optional<Text> first = passwords.Ask(cli_texts::kAskNewLoginPassword);
  if (!first) return kExitFailed;
  const std::optional<Text> second = passwords.Ask(cli_texts::kAskNewLoginPasswordAgain);
  if (!second) return kExitFailed;
  if (*first != *second) {
    PrintError(Say(cli_texts::kPasswordsDiffer));
    return kExitFailed;
  }
  book.settings.login_password = *first;
  return SaveAndSay(book, new_book
                              ? Say(cli_texts::kBookCreated).arg(Shown(PathForMessage(book.path)))
                              : Say(cli_texts::kPasswordChanged));
}

}  // namespace varnelle
