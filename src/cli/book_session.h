#pragma once

#include <QString>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "common/account_record.h"
#include "store/book_lock.h"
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

struct Book {
  std::filesystem::path path;
  AppSettings settings;
  RecordTable records;
  DiskState disk;
  std::unique_ptr<BookLock> lock;  // held by the commands that change the book
};

enum class Access { kRead, kWrite };

// Loads the book at `path`; to change it, takes its lock first unless it holds it already. Says
// what went wrong and gives false when the book is missing, open in a window, or cannot be read.
bool OpenBook(const std::filesystem::path& path, Access access, Book& book);

// Takes the lock of a book that may not exist yet (a new book); false, said, when it is taken.
bool LockBook(Book& book);

// The message for a load that found a file it cannot use; empty when the load was fine.
QString LoadProblemMessage(const LoadResult& result);

// Asks for the login password and compares it byte for byte; says "密码错误!" when it differs.
bool LogIn(const Book& book, PasswordSource& passwords);

// OpenBook, then LogIn: what every command that shows or changes entries does first.
bool OpenAndLogIn(const std::filesystem::path& path, Access access, Book& book,
                  PasswordSource& passwords);

// The entry number `text` gives (1 to the count); nothing, after saying why, when it names no
// entry.
std::optional<std::int32_t> EntryNumber(const QString& text, const Book& book);

// A field on one line: its line breaks shown as spaces.
QString OneLine(const Text& field);

// "平台  账号", for lists and reports.
QString EntrySummary(const AccountRecord& record);

// Saves the book with the safe save. Says where copies were kept, then that the save was done
// (and when the book as it was could not be kept in its history), or why it failed and that the
// change was not written. `saved`, when given, receives the save's result.
bool SaveBook(Book& book, SaveResult* saved = nullptr);

// SaveBook, then `done` on standard output when it worked; the exit status.
int SaveAndSay(Book& book, const QString& done);

}  // namespace varnelle
