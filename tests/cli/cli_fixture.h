#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <filesystem>
#include <ostream>
#include <string>

#include "common/account_record.h"
#include "store/data_file.h"
#include "support/process_run.h"
#include "support/temp_folder.h"
#include "texts/text_codec.h"

namespace varnelle {

// Entries in failure messages, as their texts (UTF-8 in these tests).
inline void PrintTo(const AccountRecord& r, std::ostream* os) {
  *os << "{" << ::testing::PrintToString(r.platform) << ", " << ::testing::PrintToString(r.account)
      << ", " << ::testing::PrintToString(r.password) << ", " << ::testing::PrintToString(r.note)
      << "}";
}

}  // namespace varnelle

namespace varnelle::test {

// The real varnelle-cli as its own process, on a book in a temporary folder.
class CliTest : public ::testing::Test {
 protected:
  std::filesystem::path Book() const { return dir.path() / DataFileName(); }

  // Runs the program with `arguments`; `input` is its whole standard input.
  static CliRun RunProgram(const QStringList& arguments, const std::string& input = {}) {
    return RunCommand(QStringLiteral(VARNELLE_CLI), arguments, input);
  }

  // Runs any program the same way.
  static CliRun RunCommand(const QString& program, const QStringList& arguments,
                           const std::string& input = {}) {
    return RunProcess(program, arguments, input);
  }

  // Runs a command on this test's book, the passwords given one a line on standard input.
  CliRun Cli(QStringList arguments, const std::string& passwords = {}) const {
    arguments.prepend(QStringLiteral("--password-stdin"));
    arguments.prepend(FromFsPath(Book()));
    arguments.prepend(QStringLiteral("-f"));
    return RunProgram(arguments, passwords);
  }

  // A book written by the program's own save; texts given as UTF-8, kept as GBK.
  void MakeBook(const std::string& login, const std::vector<AccountRecord>& utf8_records) const {
    MakeBookAt(Book(), login, utf8_records);
  }
  static void MakeBookAt(const std::filesystem::path& path, const std::string& login,
                         const std::vector<AccountRecord>& utf8_records) {
    AppSettings settings;
    settings.login_password = Gbk(login);
    RecordTable records;
    for (const AccountRecord& r : utf8_records) {
      records.push_back({Gbk(r.platform), Gbk(r.account), Gbk(r.password), Gbk(r.note)});
    }
    settings.count = static_cast<std::int32_t>(records.size());
    ASSERT_TRUE(SaveDataFileAs(path, settings, records).ok());
  }

  // The book as the window would load it, texts back in UTF-8.
  std::vector<AccountRecord> Entries(std::string* login = nullptr) const {
    return EntriesAt(Book(), login);
  }
  static std::vector<AccountRecord> EntriesAt(const std::filesystem::path& path,
                                              std::string* login = nullptr) {
    AppSettings settings;
    RecordTable records;
    EXPECT_TRUE(LoadDataFile(path, settings, records).ok());
    if (login != nullptr) *login = Utf8(settings.login_password);
    std::vector<AccountRecord> entries;
    for (const AccountRecord& r : records) {
      entries.push_back({Utf8(r.platform), Utf8(r.account), Utf8(r.password), Utf8(r.note)});
    }
    return entries;
  }

  static Text Gbk(const std::string& utf8) { return ToGbk(QString::fromStdString(utf8)); }
  static std::string Utf8(const Text& gbk) { return FromGbk(gbk).toStdString(); }

  TempFolder dir;
};

}  // namespace varnelle::test
