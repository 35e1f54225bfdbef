// The commands that move entries between this book and others: export, import, merge.
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

#include "cli/book_session.h"
#include "cli/cli_texts.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/file_errors.h"
#include "cli/terminal.h"
#include "common/entry_index.h"
#include "common/gbk_text.h"
#include "common/record_edits.h"
#include "interchange/interchange.h"
#include "interchange/line_breaks.h"
#include "interchange/named_encoding.h"
#include "interchange/web_address.h"
#include "store/book_history.h"
#include "store/platform_file.h"
#include "texts/book_messages.h"
#include "texts/text_codec.h"

namespace varnelle {
namespace {

PortableEntry ToPortable(const AccountRecord& record) {
  return {Shown(record.platform), Shown(record.account), Shown(record.password),
          Shown(record.note)};
}

// The inverse of ToPortable: each "\n" is a line break, CR LF in the book; a CR before it is a
// character of the text and stays, so that what this program exported comes back exactly.
Text FromPortableText(const QString& text) {
  return ToGbk(WithCrLfBreaks(text));
}

AccountRecord FromPortable(const PortableEntry& entry) {
  return {FromPortableText(entry.platform), FromPortableText(entry.account),
          FromPortableText(entry.password), FromPortableText(entry.note)};
}

QString FieldName(EntryField field) {
  switch (field) {
    case EntryField::kPlatform:
      return Say(cli_texts::kFieldPlatform);
    case EntryField::kAccount:
      return Say(cli_texts::kFieldAccount);
    case EntryField::kPassword:
      return Say(cli_texts::kFieldPassword);
    case EntryField::kNote:
      return Say(cli_texts::kFieldNote);
  }
  return QString();
}

QString FormatName(ForeignFormat format) {
  switch (format) {
    case ForeignFormat::kKeePassXml:
      return Say(cli_texts::kFormatKeePassXml);
    case ForeignFormat::kKeePassXcCsv:
      return Say(cli_texts::kFormatKeePassXcCsv);
    case ForeignFormat::kBitwardenCsv:
      return Say(cli_texts::kFormatBitwardenCsv);
    case ForeignFormat::kBrowserCsv:
      return Say(cli_texts::kFormatBrowserCsv);
    case ForeignFormat::kFirefoxCsv:
      return Say(cli_texts::kFormatFirefoxCsv);
    case ForeignFormat::kLastPassCsv:
      return Say(cli_texts::kFormatLastPassCsv);
    case ForeignFormat::kNordPassCsv:
      return Say(cli_texts::kFormatNordPassCsv);
    case ForeignFormat::kProtonPassCsv:
      return Say(cli_texts::kFormatProtonPassCsv);
    case ForeignFormat::kOnePasswordCsv:
      return Say(cli_texts::kFormatOnePasswordCsv);
    case ForeignFormat::kAppleCsv:
      return Say(cli_texts::kFormatAppleCsv);
    case ForeignFormat::kDashlaneCsv:
      return Say(cli_texts::kFormatDashlaneCsv);
    case ForeignFormat::kKeePass1Csv:
      return Say(cli_texts::kFormatKeePass1Csv);
    case ForeignFormat::kBitwardenJson:
      return Say(cli_texts::kFormatBitwardenJson);
  }
  return QString();
}

std::u16string_view ImportErrorKindText(ImportError::Kind kind) {
  switch (kind) {
    case ImportError::kUnknownFormat:
      return cli_texts::kImportUnknownFormat;
    case ImportError::kBadEncoding:
      return cli_texts::kImportBadEncoding;
    case ImportError::kUnknownEncoding:
      return cli_texts::kImportUnknownEncoding;
    case ImportError::kMalformedXml:
      return cli_texts::kImportMalformedXml;
    case ImportError::kMalformedJson:
      return cli_texts::kImportMalformedJson;
    case ImportError::kUnreadEntity:
      return cli_texts::kImportUnreadEntity;
    case ImportError::kEncryptedExport:
      return cli_texts::kImportEncryptedExport;
    case ImportError::kProtectedValue:
      return cli_texts::kImportProtectedValue;
    case ImportError::kUnterminatedQuote:
      return cli_texts::kImportUnterminatedQuote;
  }
  return cli_texts::kImportUnknownFormat;
}

QString ImportErrorText(const ImportError& error) {
  QString text = Say(ImportErrorKindText(error.kind));
  if (error.line > 0) text = Say(cli_texts::kAtLine).arg(error.line) + text;
  QString detail = error.detail;
  if (error.kind == ImportError::kUnknownFormat) {
    detail = error.columns > 0 ? Say(cli_texts::kImportHeaderColumns).arg(error.columns)
                               : Say(cli_texts::kImportEmptyFile);
  }
  if (!detail.isEmpty()) text += QStringLiteral("（") + detail + QStringLiteral("）");
  return text;
}

// "3、7、12" for line numbers; after the first few, " 等 N" with N the number of lines.
QString LineList(const std::vector<qint64>& lines) {
  constexpr std::size_t kShown = 10;
  QStringList shown;
  for (std::size_t i = 0; i < lines.size() && i < kShown; ++i) {
    shown.append(QString::number(lines[i]));
  }
  QString text = shown.join(Say(cli_texts::kLineListSeparator));
  if (lines.size() > kShown) text += Say(cli_texts::kLineListMore).arg(lines.size());
  return text;
}

// After an import or a merge: saves when entries were added; either way ends with `summary`.
int SaveAdditions(Book& book, std::size_t added, const QString& summary) {
  if (added > 0) return SaveAndSay(book, summary);
  PrintResult(summary);
  PrintResult(Say(cli_texts::kNothingNew));
  return kExitOk;
}

// Writes the exported bytes to a new file, or to standard output.
bool WriteExport(const Invocation& run, const QByteArray& bytes, std::size_t count) {
  if (!run.IsSet(QStringLiteral("output"))) {
    if (terminal::WriteBytes(bytes)) return true;
    PrintError(Say(cli_texts::kStdoutFailed));
    return false;
  }
  const std::filesystem::path path = ToFsPath(run.Value(QStringLiteral("output")));
  const QString shown_path = Shown(PathForMessage(path));
  const std::error_code error = WriteNewFile(
      path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (error == std::errc::file_exists) {
    PrintError(Say(cli_texts::kOutputExists).arg(shown_path));
    return false;
  }
  if (error) {
    PrintError(Say(cli_texts::kOutputFailed).arg(shown_path, FileErrorReason(error)));
    return false;
  }
  PrintResult(Say(cli_texts::kExported).arg(count).arg(shown_path));
  return true;
}

enum class ExportKind { kKeePassXml, kKeePassXcCsv, kChromeCsv, kBitwardenJson };

// The format --format names (without regard to case; KeePass XML when none is given), or nothing
// for a name that is none of them.
std::optional<ExportKind> ExportFormat(const Invocation& run) {
  if (!run.IsSet(QStringLiteral("format"))) return ExportKind::kKeePassXml;
  const QString name = run.Value(QStringLiteral("format")).trimmed().toLower();
  const std::pair<const char*, ExportKind> kinds[] = {
      {"xml", ExportKind::kKeePassXml},
      {"csv", ExportKind::kKeePassXcCsv},
      {"chrome", ExportKind::kChromeCsv},
      {"bitwarden-json", ExportKind::kBitwardenJson},
  };
  for (const auto& [known, kind] : kinds) {
    if (name == QLatin1StringView(known)) return kind;
  }
  return std::nullopt;
}

// A field of an entry of the file with characters the book cannot keep: a NUL, which is left
// out, or one the system's GB18030 cannot write, which becomes "?".
struct LostCharacters {
  std::size_t entry = 0;  // the entry's number in the file, from 1
  EntryField field = EntryField::kPlatform;
};

void NoteLostCharacters(const PortableEntry& entry, std::size_t number,
                        std::vector<LostCharacters>& lost) {
  const std::pair<EntryField, const QString*> fields[] = {
      {EntryField::kPlatform, &entry.platform},
      {EntryField::kAccount, &entry.account},
      {EntryField::kPassword, &entry.password},
      {EntryField::kNote, &entry.note},
  };
  for (const auto& [field, text] : fields) {
    if (text->contains(QChar(0)) || !KeepsEveryCharacter(*text)) lost.push_back({number, field});
  }
}

struct AddedEntries {
  std::size_t added = 0;
  std::size_t repeated = 0;  // left out as repeated in the file; the rest were in the book
};

// Appends to the book the entries of a file or another copy that it has not got. An entry is left
// out when the book has it already, or when the file had it before.
AddedEntries AddNewEntries(Book& book, RecordTable entries) {
  AddedEntries counts;
  const std::size_t in_book = book.records.size();
  std::vector<bool> met_in_file(in_book);  // entries of the book the file has had already
  EntryIndex index(book.records);
  book.records.reserve(in_book + entries.size());
  for (AccountRecord& record : entries) {
    if (const std::optional<std::size_t> place = index.Find(record)) {
      if (*place < in_book && !met_in_file[*place]) {
        met_in_file[*place] = true;
      } else {
        ++counts.repeated;
      }
      continue;
    }
    AppendRecord(book.settings, book.records, std::move(record));
    index.Add(book.records.size() - 1);
    ++counts.added;
  }
  return counts;
}

constexpr std::uintmax_t kMegabyte = std::uintmax_t{1024} * 1024;
// An import peaks at about six times a CSV file's size (the book it makes, then its save):
// 1 GB asks for some 6 GB.
constexpr std::uintmax_t kLargestImport = 1024 * kMegabyte;

}  // namespace

std::optional<int> CheckExport(const Invocation& run) {
  if (!ExportFormat(run)) {
    PrintError(Say(cli_texts::kBadFormat).arg(run.Value(QStringLiteral("format"))));
    return kExitUsage;
  }
  // Said before the password is asked; the write itself never replaces a file either.
  if (run.IsSet(QStringLiteral("output"))) {
    const std::filesystem::path path = ToFsPath(run.Value(QStringLiteral("output")));
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    if (!error && std::filesystem::exists(status)) {
      PrintError(Say(cli_texts::kOutputExists).arg(Shown(PathForMessage(path))));
      return kExitFailed;
    }
  }
  return std::nullopt;
}

int RunExport(const Invocation& run, Session& session) {
  const Book& book = session.book;
  std::vector<PortableEntry> entries;
  entries.reserve(book.records.size());
  for (const AccountRecord& record : book.records) entries.push_back(ToPortable(record));
  QByteArray bytes;
  switch (ExportFormat(run).value_or(ExportKind::kKeePassXml)) {  // checked before
    case ExportKind::kKeePassXml: {
      ExportReport report;
      bytes = WriteKeePassXml(entries, report);
      for (const ExportLoss& loss : report.losses) {
        PrintProblem(Say(cli_texts::kExportDroppedCharacters)
                         .arg(loss.entry + 1)
                         .arg(FieldName(loss.field)));
      }
      break;
    }
    case ExportKind::kKeePassXcCsv:
      bytes = WriteKeePassXcCsv(entries);
      break;
    case ExportKind::kChromeCsv: {
      bytes = WriteChromeCsv(entries);
      const auto without_address =
          std::count_if(entries.begin(), entries.end(),
                        [](const PortableEntry& entry) { return WebAddressOf(entry).isEmpty(); });
      if (without_address > 0) {
        PrintProblem(Say(cli_texts::kExportWithoutWebAddress).arg(without_address));
      }
      break;
    }
    case ExportKind::kBitwardenJson:
      bytes = WriteBitwardenJson(entries);
      break;
  }
  return WriteExport(run, bytes, entries.size()) ? kExitOk : kExitFailed;
}

std::optional<int> CheckImport(const Invocation& run) {
  if (run.IsSet(QStringLiteral("encoding")) &&
      !HasEncoding(run.Value(QStringLiteral("encoding")))) {
    PrintError(Say(cli_texts::kImportUnknownEncoding));
    return kExitUsage;
  }
  return std::nullopt;
}

int RunImport(const Invocation& run, Session& session) {
  // The file is read whole before the book is touched: a file that cannot be read changes
  // nothing.
  const std::filesystem::path source = ToFsPath(run.arguments.front());
  const QString shown_source = Shown(PathForMessage(source));
  // Reading takes several times the file's size in memory: a file past the limit is refused
  // before any of it is read, rather than failing halfway.
  std::error_code size_error;
  const std::uintmax_t size = std::filesystem::file_size(source, size_error);
  if (!size_error && size > kLargestImport) {
    PrintError(Say(cli_texts::kImportTooLarge)
                   .arg(shown_source)
                   .arg(size / kMegabyte)
                   .arg(kLargestImport / kMegabyte));
    return kExitFailed;
  }
  std::string bytes;
  if (const std::error_code error = ReadWholeFile(source, bytes)) {
    PrintError(Say(cli_texts::kCannotReadFile).arg(shown_source, FileErrorReason(error)));
    return kExitFailed;
  }
  ForeignFile file;
  ImportError import_error;
  QByteArray file_bytes = QByteArray::fromStdString(bytes);
  bytes = std::string();  // one copy of a large file is enough
  // Each entry becomes an entry of the book as soon as it is read, so that the file's texts are
  // never all held twice; the book gets them only once the whole file has been read.
  RecordTable incoming;
  std::vector<LostCharacters> lost;
  const EntrySink take = [&incoming, &lost](PortableEntry&& entry) {
    NoteLostCharacters(entry, incoming.size() + 1, lost);
    incoming.push_back(FromPortable(entry));
  };
  bool read = false;
  try {
    read = ReadForeignEntries(std::move(file_bytes), run.Value(QStringLiteral("encoding")), take,
                              file, import_error);
  } catch (const std::bad_alloc&) {
    // Nothing of the file has reached the book.
    PrintError(Say(cli_texts::kImportOutOfMemory).arg(shown_source));
    return kExitFailed;
  }
  if (!read) {
    PrintError(Say(cli_texts::kImportUnreadable).arg(shown_source, ImportErrorText(import_error)));
    return kExitFailed;
  }
  if (file.recycled > 0) PrintProblem(Say(cli_texts::kImportedRecycled).arg(file.recycled));
  if (file.empty_entries > 0) {
    PrintProblem(Say(cli_texts::kImportedEmptyEntries).arg(file.empty_entries));
  }
  if (file.not_entries > 0) {
    PrintProblem(Say(cli_texts::kImportedNotEntries).arg(file.not_entries));
  }
  if (!file.short_rows.empty()) {
    PrintProblem(Say(cli_texts::kImportedShortRows).arg(LineList(file.short_rows)));
  }
  if (!file.long_rows.empty()) {
    PrintProblem(Say(cli_texts::kImportedLongRows).arg(LineList(file.long_rows)));
  }
  for (const LostCharacters& at : lost) {
    PrintProblem(Say(cli_texts::kImportLostCharacters).arg(at.entry).arg(FieldName(at.field)));
  }

  if (!OpenSession(run.book, BookNeed::kWrite, session)) return kExitFailed;
  Book& book = session.book;
  const std::size_t read_entries = incoming.size();
  const AddedEntries counts = AddNewEntries(book, std::move(incoming));
  QString summary = Say(cli_texts::kImported)
                        .arg(FormatName(file.format))
                        .arg(counts.added)
                        .arg(read_entries - counts.added - counts.repeated);
  if (counts.repeated > 0) {
    summary += u'\n' + Say(cli_texts::kImportedRepeated).arg(counts.repeated);
  }
  return SaveAdditions(book, counts.added, summary);
}

int RunMerge(const Invocation& run, Session& session) {
  Book& book = session.book;
  PasswordSource& passwords = session.passwords;

  // The other copy is only read. Its entries are shown to whoever knows its password: this
  // book's, or its own when it differs. A file of that name comes first; otherwise the name may
  // be a version in this book's history, to bring back entries deleted since.
  Book other;
  other.path = ToFsPath(run.arguments.front());
  if (DataFileIsAbsent(other.path)) {
    const std::optional<HistoryVersion> version =
        FindVersion(book.path, run.arguments.front().trimmed().toStdString());
    if (!version) {
      PrintError(Say(cli_texts::kOtherBookMissing).arg(Shown(PathForMessage(other.path))));
      return kExitFailed;
    }
    other.path = version->path;
  }
  const QString shown_other = Shown(PathForMessage(other.path));
  const LoadResult loaded = LoadDataFile(other.path, other.settings, other.records);
  if (!loaded.ok()) {
    PrintError(Say(cli_texts::kOtherBookProblem)
                   .arg(shown_other, Shown(LoadProblemMessage(ProblemOf(loaded)))));
    return kExitFailed;
  }
  if (!SameLoginPassword(book.settings.login_password, other.settings.login_password)) {
    const std::optional<Text> typed = passwords.Ask(cli_texts::kAskOtherLoginPassword);
    if (!typed) return kExitFailed;
    if (!SameLoginPassword(*typed, other.settings.login_password)) {
      PrintProblem(Say(cli_texts::kOtherWrongPassword));
      return kExitFailed;
    }
  }

  const std::size_t first = book.records.size() + 1;  // the number of the first entry added
  const std::size_t offered = other.records.size();
  const std::size_t added = AddNewEntries(book, std::move(other.records)).added;
  QString summary = Say(cli_texts::kMerged).arg(added).arg(offered - added);
  if (added == 1) summary += u'\n' + Say(cli_texts::kMergeAddedOne).arg(first);
  if (added > 1) {
    summary += u'\n' + Say(cli_texts::kMergeAddedRange).arg(first).arg(first + added - 1);
  }
  return SaveAdditions(book, added, summary);
}

}  // namespace varnelle
