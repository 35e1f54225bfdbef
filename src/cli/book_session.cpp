/*
 * Does the command line's work on a book: asking for passwords, logging in, opening the book a
 * command needs, checking entry numbers and saving with its messages. OpenSession opens through
 * OpenBook, lets SayOpenResult print what the outcome means, then logs in through a PasswordSource
 * unless the book is new. SaveAndReport saves through SaveBook and prints each message about
 * copies and history, and SaveAndSay adds the command's own line and an exit code.
 */
#include "cli/book_session.h"

#include "cli/cli_texts.h"
#include "cli/console.h"
#include "cli/terminal.h"
#include "common/gbk_text.h"
#include "texts/book_messages.h"
#include "texts/book_texts.h"
#include "texts/text_codec.h"

namespace varnelle {

// Prompts on standard error only when typing comes from a terminal; with from_input_ the line is
// read with no prompt. Every failure prints its own error and gives nullopt, so callers just stop.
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
  // A password holding characters the conversion cannot keep is refused rather than changed.
  if (!KeepsEveryCharacter(*line)) {
    PrintError(Say(cli_texts::kCharactersNotKept).arg(Say(cli_texts::kThePassword)));
    return std::nullopt;
  }
  return ToGbk(*line);
}

// A wrong password is printed as a problem; missing input was already reported by Ask.
bool LogIn(const Book& book, PasswordSource& passwords) {
  const std::optional<Text> typed = passwords.Ask(cli_texts::kAskLoginPassword);
  if (!typed) return false;
  if (!SameLoginPassword(*typed, book.settings.login_password)) {
    PrintProblem(Say(book_texts::kWrongPassword));
    return false;
  }
  return true;
}

// Numbers are 1-based and trimmed: with 5 entries, " 3 " gives 3, "0" or "x" give kBadNumber, and
// "6" gives kNoSuchEntry.
std::optional<std::int32_t> EntryNumber(const QString& text, const Book& book) {
  bool ok = false;
  const int number = text.trimmed().toInt(&ok);
  if (!ok || number < 1) {
    PrintError(Say(cli_texts::kBadNumber).arg(text).arg(book.records.size()));
    return std::nullopt;
  }
  // The number is at least 1 here, so the cast keeps its value.
  if (static_cast<std::size_t>(number) > book.records.size()) {
    PrintError(Say(cli_texts::kNoSuchEntry).arg(number).arg(book.records.size()));
    return std::nullopt;
  }
  return number;
}

// CR and LF each become a space, so "a\r\nb" is shown as "a  b".
QString OneLine(const Text& field) {
  QString text = Shown(field);
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  return text;
}

QString EntrySummary(const AccountRecord& record) {
  return OneLine(record.platform) + QStringLiteral("  ") + OneLine(record.account);
}

namespace {

// Says what the outcome of opening the book at `path` means for a command: where leftovers of a
// stopped save were kept, then what went wrong (the book is missing, open in a window, cannot be
// locked or cannot be read); true when nothing did. With `may_be_new`, a missing book is fine.
bool SayOpenResult(const OpenResult& result, const std::filesystem::path& path, bool may_be_new) {
  // Leftovers are reported first, even when the open then fails.
  for (const Text& message : LeftoverMessages(result.leftovers_kept)) PrintProblem(Shown(message));
  switch (result.problem) {
    case OpenProblem::kNone:
      return true;
    case OpenProblem::kAbsent:
      if (may_be_new) return true;
      PrintError(Say(cli_texts::kNoBook).arg(Shown(PathForMessage(path))));
      return false;
    case OpenProblem::kOpenElsewhere:
      PrintError(Say(cli_texts::kOpenElsewhereNothingChanged));
      return false;
    case OpenProblem::kNotLocked:
      PrintError(Shown(LockFailedMessage(result.error)));
      return false;
    // These three share one message, chosen by the problem.
    case OpenProblem::kNegativeCount:
    case OpenProblem::kUnreadable:
    case OpenProblem::kNotAFile:
      PrintError(Shown(LoadProblemMessage(result.problem)));
      return false;
  }
  return false;
}

}  // namespace

// kRead opens for reading; kWrite and kCreate open for writing. new_book is true only for an
// absent book that kCreate allowed, and such a book is not logged into.
bool OpenSession(const std::filesystem::path& path, BookNeed need, Session& session) {
  if (need == BookNeed::kNone) return true;
  const BookUse use = need == BookNeed::kRead ? BookUse::kRead : BookUse::kWrite;
  const OpenResult opened = OpenBook(path, use, session.book);
  if (!SayOpenResult(opened, path, /*may_be_new=*/need == BookNeed::kCreate)) return false;
  session.new_book = opened.problem == OpenProblem::kAbsent;
  return session.new_book || LogIn(session.book, session.passwords);
}

// `saved` gets the result even when the save fails, and kept-copy messages are printed before
// either outcome.
bool SaveAndReport(Book& book, SaveResult* saved) {
  const SaveResult result = SaveBook(book);
  if (saved != nullptr) *saved = result;
  for (const Text& message : KeptCopyMessages(result)) PrintProblem(Shown(message));
  if (!result.ok()) {
    PrintError(SaveFailedMessage(result));
    PrintProblem(Say(cli_texts::kChangeNotSaved));
    return false;
  }
  PrintResult(Say(book_texts::kSaveDone));
  // The change is saved; that the book as it was could not be kept is said beside it.
  const Text history = HistoryNotKeptMessage(result, book.path);
  if (!history.empty()) PrintError(history);
  return true;
}

// Prints the save's own line, then `done`, and returns kExitOk; on failure only the save's errors
// and kExitFailed.
int SaveAndSay(Book& book, const QString& done) {
  if (!SaveAndReport(book)) return kExitFailed;
  PrintResult(done);
  return kExitOk;
}

}  // namespace varnelle
