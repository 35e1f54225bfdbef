#pragma once

#include <QString>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "common/account_record.h"
#include "store/book.h"
#include "store/data_file.h"

// Opening, unlocking and saving the book from the command line, under the same rules as the
// window: one writer at a time, the login password before any entry is shown or changed, the
// safe save with its kept copies, and every failure said in plain words.
namespace varnelle {

// Where the passwords a command asks for come from: a terminal that does not show what is typed,
// or, for scripts, one line of standard input each, in the order they are asked.
class PasswordSource {
 public:
  explicit PasswordSource(bool from_standard_input) : from_input_(from_standard_input) {}
  // The password as GBK; nothing (after saying why) when none can be had.
  std::optional<Text> Ask(std::u16string_view prompt);

 private:
  bool from_input_;
};

// Asks for the login password and compares it byte for byte; says "密码错误!" when it differs.
bool LogIn(const Book& book, PasswordSource& passwords);

// What a command needs of the book before it runs; the dispatcher opens it and asks the login
// password once, before the command runs.
enum class BookNeed {
  kNone,    // the command reads the file itself (check), or opens the book later (import)
  kRead,    // opened to be read, then the login password
  kWrite,   // opened under its lock, then the login password
  kCreate,  // as kWrite; a missing book is a new one, and no login password is asked for it
};

// A command's book, opened as the command needs it, and where its passwords come from.
struct Session {
  explicit Session(bool passwords_from_input) : passwords(passwords_from_input) {}
  Book book;
  PasswordSource passwords;
  bool new_book = false;  // BookNeed::kCreate found no book
};

// Opens the book at `path` as `need` says and asks its login password (not for a new book).
// Says what went wrong; false then.
bool OpenSession(const std::filesystem::path& path, BookNeed need, Session& session);

// The entry number `text` gives (1 to the count); nothing, after saying why, when it names no
// entry.
std::optional<std::int32_t> EntryNumber(const QString& text, const Book& book);

// A field on one line: its line breaks shown as spaces.
QString OneLine(const Text& field);

// "平台  账号", for lists and reports.
QString EntrySummary(const AccountRecord& record);

// Saves the book (SaveBook). Says where copies were kept, then that the save was done (and when
// the book as it was could not be kept in its history), or why it failed and that the change
// was not written. `saved`, when given, receives the save's result.
bool SaveAndReport(Book& book, SaveResult* saved = nullptr);

// SaveAndReport, then `done` on standard output when it worked; the exit status.
int SaveAndSay(Book& book, const QString& done);

}  // namespace varnelle
