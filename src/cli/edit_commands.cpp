// The commands that change the book: add, edit, rm, passwd. Each saves at once.
#include <algorithm>

#include "cli/book_session.h"
#include "cli/cli_texts.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/password_commands.h"
#include "common/record_edits.h"
#include "texts/book_messages.h"
#include "texts/text_codec.h"

namespace varnelle {
namespace {

// The options that give an entry's fields, and the field each gives.
struct FieldOption {
  const char* name;
  Text AccountRecord::*field;
};
constexpr FieldOption kFieldOptions[] = {{"platform", &AccountRecord::platform},
                                         {"account", &AccountRecord::account},
                                         {"note", &AccountRecord::note}};

bool AnyFieldOption(const Invocation& run) {
  for (const FieldOption& option : kFieldOptions) {
    if (run.IsSet(QLatin1String(option.name))) return true;
  }
  return false;
}

// Whether each field given as an option can be kept on this system; says which cannot.
bool FieldOptionsKept(const Invocation& run) {
  for (const FieldOption& option : kFieldOptions) {
    const QString name = QLatin1String(option.name);
    if (run.IsSet(name) && !KeepsEveryCharacter(run.Value(name))) {
      PrintError(Say(cli_texts::kCharactersNotKept).arg(QLatin1String("--") + name));
      return false;
    }
  }
  return true;
}

// The fields given as options replace those of `record`; the others keep their bytes.
void ApplyFieldOptions(const Invocation& run, AccountRecord& record) {
  for (const FieldOption& option : kFieldOptions) {
    const QString name = QLatin1String(option.name);
    if (run.IsSet(name)) record.*option.field = FromScreen(run.Value(name));
  }
}

// The generator's options, which mean something only with --generate; says which is alone.
bool GenerateOptionsFit(const Invocation& run) {
  if (run.IsSet(QStringLiteral("generate"))) return true;
  const auto alone = [&run](const char* option) {
    if (!run.IsSet(QLatin1String(option))) return false;
    PrintError(Say(cli_texts::kGenerateOptionAlone).arg(QLatin1String("--") + option));
    return true;
  };
  return !alone("length") && !alone("show-password") &&
         std::none_of(kGeneratorFlags.begin(), kGeneratorFlags.end(), alone);
}

// Checks the generator's options as a command's check does: nothing when they are fine.
std::optional<int> CheckGenerateOptions(const Invocation& run) {
  if (!GenerateOptionsFit(run)) return kExitUsage;
  if (run.IsSet(QStringLiteral("generate")) && !RulesFromOptions(run)) return kExitUsage;
  return std::nullopt;
}

// The entry's new password: generated with --generate (and shown once when asked), otherwise
// asked for; nothing, after saying why, when there is none.
std::optional<Text> NewEntryPassword(const Invocation& run, Session& session) {
  if (!run.IsSet(QStringLiteral("generate"))) {
    return session.passwords.Ask(cli_texts::kAskEntryPassword);
  }
  // Checked before the book was opened.
  std::optional<std::string> password = GenerateOrSay(RulesFromOptions(run).value());
  if (password && run.IsSet(QStringLiteral("show-password"))) {
    PrintResult(Say(cli_texts::kGeneratedPassword).arg(QString::fromStdString(*password)));
  }
  return password;  // ASCII: the same bytes in GB18030
}

}  // namespace

std::optional<int> CheckAdd(const Invocation& run) {
  if (const std::optional<int> wrong = CheckGenerateOptions(run)) return wrong;
  if (!FieldOptionsKept(run)) return kExitFailed;
  return std::nullopt;
}

int RunAdd(const Invocation& run, Session& session) {
  Book& book = session.book;
  AccountRecord record;
  ApplyFieldOptions(run, record);
  const std::optional<Text> password = NewEntryPassword(run, session);
  if (!password) return kExitFailed;
  record.password = *password;
  AppendRecord(book.settings, book.records, std::move(record));
  return SaveAndSay(book, Say(cli_texts::kAdded).arg(book.settings.count));
}

std::optional<int> CheckEdit(const Invocation& run) {
  const bool prompt = run.IsSet(QStringLiteral("password-prompt"));
  const bool generate = run.IsSet(QStringLiteral("generate"));
  if (prompt && generate) {
    PrintError(Say(cli_texts::kGenerateWithPrompt));
    return kExitUsage;
  }
  if (!AnyFieldOption(run) && !prompt && !generate) {
    PrintError(Say(cli_texts::kNothingToEdit));
    return kExitUsage;
  }
  if (const std::optional<int> wrong = CheckGenerateOptions(run)) return wrong;
  if (!FieldOptionsKept(run)) return kExitFailed;
  return std::nullopt;
}

int RunEdit(const Invocation& run, Session& session) {
  Book& book = session.book;
  const std::optional<std::int32_t> number = EntryNumber(run.arguments.front(), book);
  if (!number) return kExitFailed;
  AccountRecord record = book.records[static_cast<std::size_t>(*number - 1)];
  ApplyFieldOptions(run, record);
  if (run.IsSet(QStringLiteral("password-prompt")) || run.IsSet(QStringLiteral("generate"))) {
    const std::optional<Text> password = NewEntryPassword(run, session);
    if (!password) return kExitFailed;
    record.password = *password;
  }
  ReplaceRecord(book.records, *number, std::move(record));
  return SaveAndSay(book, Say(cli_texts::kEdited).arg(*number));
}

int RunRemove(const Invocation& run, Session& session) {
  Book& book = session.book;
  const std::optional<std::int32_t> number = EntryNumber(run.arguments.front(), book);
  if (!number) return kExitFailed;
  const QString removed = EntrySummary(book.records[static_cast<std::size_t>(*number - 1)]);
  RemoveRecord(book.settings, book.records, *number);
  return SaveAndSay(book, Say(cli_texts::kRemoved).arg(*number).arg(removed));
}

int RunChangePassword(const Invocation& /*run*/, Session& session) {
  // No book yet: a new, empty one with this password, as the window's first run makes. Its lock
  // is held all the same, so that no other writer starts the same book meanwhile.
  Book& book = session.book;
  PasswordSource& passwords = session.passwords;
  const bool new_book = session.new_book;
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
