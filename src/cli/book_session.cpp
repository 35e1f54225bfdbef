#include "cli/book_session.h"

#include "cli/cli_texts.h"
#include "cli/console.h"
#include "cli/terminal.h"
#include "common/gbk_text.h"
#include "shell/save_feedback.h"
#include "shell/system_texts.h"
#include "shell/text_codec.h"
#include "store/leftovers.h"

namespace varnelle {

std::optional<Text> PasswordSource::Ask(std::u16string_view prompt) {
  if (!from_input_) {
    if (!terminal::InputIsTerminal()) {
      PrintError(Say(cli_texts::kNoTerminalForPassword));
      return std::nullopt;
    }
    terminal::Write(terminal::Stream::kError, Say(prompt));
  }
  bool failed = false;
  const std::optional<QString> line = terminal::ReadLine(/*hide_typing=*/true, failed);
  if (!line) {
    PrintError(Say(failed ? cli_texts::kPasswordInputFailed : cli_texts::kPasswordInputEnded));
    return std::nullopt;
  }
  if (!KeepsEveryCharacter(*line)) {
    PrintError(Say(cli_texts::kCharactersNotKept).arg(Say(cli_texts::kThePassword)));
    return std::nullopt;
  }
  return ToGbk(*line);
}

QString LoadProblemMessage(const LoadResult& result) {
  switch (result.problem) {
    case LoadProblem::kNone:
      return QString();
    case LoadProblem::kNegativeCount:
      return Shown(ToGbk(texts::kFatalNegativeCount));
    case LoadProblem::kUnreadable:
      return Shown(ToGbk(texts::kFatalUnreadable));
    case LoadProblem::kNotAFile:
      return Shown(ToGbk(texts::kFatalNotAFile));
  }
  return QString();
}

bool LockBook(Book& book) {
  LockOutcome outcome = LockOutcome::kUnavailable;
  std::error_code error;
  book.lock = BookLock::TakeForBook(book.path, outcome, error);
  if (outcome == LockOutcome::kTakenByOther) {
    PrintError(Say(cli_texts::kOpenElsewhere));
    return false;
  }
  // Nothing is written without the lock, whatever kept it from being taken.
  if (outcome != LockOutcome::kHeld) {
    PrintError(Shown(LockFailedMessage(error)));
    return false;
  }
  return true;
}

namespace {

// Leftovers of a stopped save are looked after by whoever holds the book: a command that only
// reads holds it for that moment, unless another program has it (its save may be under way).
void RecoverLeftoversOf(const Book& book) {
  if (FindLeftovers(book.path).empty()) return;  // the usual case: no lock taken for nothing
  std::unique_ptr<BookLock> moment;
  if (book.lock == nullptr) {
    LockOutcome outcome = LockOutcome::kUnavailable;
    std::error_code error;
    moment = BookLock::TakeForBook(book.path, outcome, error);
    if (moment == nullptr) return;
  }
  const LeftoverRecovery recovery = RecoverLeftovers(book.path);
  for (const Text& message : LeftoverMessages(recovery.kept)) PrintProblem(Shown(message));
}

}  // namespace

bool OpenBook(const std::filesystem::path& path, Access access, Book& book) {
  book.path = path;
  if (access == Access::kWrite && book.lock == nullptr && !LockBook(book)) return false;
  if (DataFileIsAbsent(path)) {
    PrintError(Say(cli_texts::kNoBook).arg(Shown(PathForMessage(path))));
    return false;
  }
  RecoverLeftoversOf(book);
  const LoadResult result = LoadDataFile(path, book.settings, book.records);
  if (!result.ok()) {
    PrintError(LoadProblemMessage(result));
    return false;
  }
  book.disk = result.disk;
  return true;
}

bool LogIn(const Book& book, PasswordSource& passwords) {
  const std::optional<Text> typed = passwords.Ask(cli_texts::kAskLoginPassword);
  if (!typed) return false;
  if (!SameLoginPassword(*typed, book.settings.login_password)) {
    PrintProblem(Say(texts::kWrongPassword));
    return false;
  }
  return true;
}

std::optional<std::int32_t> EntryNumber(const QString& text, const Book& book) {
  bool ok = false;
  const int number = text.trimmed().toInt(&ok);
  if (!ok || number < 1) {
    PrintError(Say(cli_texts::kBadNumber).arg(text).arg(book.records.size()));
    return std::nullopt;
  }
  if (static_cast<std::size_t>(number) > book.records.size()) {
    PrintError(Say(cli_texts::kNoSuchEntry).arg(number).arg(book.records.size()));
    return std::nullopt;
  }
  return number;
}

QString OneLine(const Text& field) {
  QString text = Shown(field);
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  return text;
}

QString EntrySummary(const AccountRecord& record) {
  return OneLine(record.platform) + QStringLiteral("  ") + OneLine(record.account);
}

bool OpenAndLogIn(const std::filesystem::path& path, Access access, Book& book,
                  PasswordSource& passwords) {
  return OpenBook(path, access, book) && LogIn(book, passwords);
}

bool SaveBook(Book& book, SaveResult* saved) {
  const SaveResult result = SaveDataFile(book.path, book.settings, book.records, book.disk);
  if (saved != nullptr) *saved = result;
  for (const Text& message : KeptCopyMessages(result)) PrintProblem(Shown(message));
  if (!result.ok()) {
    PrintError(SaveFailedMessage(result));
    PrintProblem(Say(cli_texts::kChangeNotSaved));
    return false;
  }
  PrintResult(Say(texts::kSaveDone));
  // The change is saved; that the book as it was could not be kept is said beside it.
  const Text history = HistoryNotKeptMessage(result, book.path);
  if (!history.empty()) PrintError(history);
  return true;
}

int SaveAndSay(Book& book, const QString& done) {
  if (!SaveBook(book)) return kExitFailed;
  PrintResult(done);
  return kExitOk;
}

}  // namespace varnelle
