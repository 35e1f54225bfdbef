// The commands on the book's earlier versions, which every save keeps in its history folder
// (store/book_history.h): history lists them, restore makes one of them the book again.
#include <QDateTime>
#include <optional>
#include <vector>

#include "cli/book_session.h"
#include "cli/cli_texts.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/file_errors.h"
#include "common/record_changes.h"
#include "store/book_history.h"
#include "store/file_replace.h"
#include "store/platform_file.h"
#include "texts/book_messages.h"
#include "texts/text_codec.h"

namespace varnelle {
namespace {

QString TimeText(std::optional<std::time_t> time) {
  if (!time) return Say(cli_texts::kHistoryTimeUnknown);
  return QDateTime::fromSecsSinceEpoch(*time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A version as a book: its entries, or why it could not be read.
struct LoadedVersion {
  std::optional<RecordTable> records;  // nothing when it could not be read
  AppSettings settings;
  QString problem;
  bool not_understood = false;  // read, but not as this program writes it
};

LoadedVersion LoadVersion(const std::filesystem::path& path) {
  LoadedVersion version;
  // A missing file would load as an empty book: a version removed meanwhile must not read so.
  if (DataFileIsAbsent(path)) {
    version.problem = FileErrorReason(std::make_error_code(std::errc::no_such_file_or_directory));
    return version;
  }
  RecordTable records;
  const LoadResult result = LoadDataFile(path, version.settings, records);
  switch (result.problem) {
    case LoadProblem::kNone:
      version.records = std::move(records);
      version.not_understood = result.disk.keep_copy_before_next_save;
      break;
    case LoadProblem::kNegativeCount:
      version.problem = Say(cli_texts::kVersionNegativeCount);
      break;
    case LoadProblem::kUnreadable:
      version.problem = FileErrorReason(result.error);
      break;
    case LoadProblem::kNotAFile:
      version.problem = Say(cli_texts::kFileNotAFile);
      break;
  }
  return version;
}

QString Changes(const RecordTable& before, const RecordTable& after) {
  const RecordChanges changes = CompareRecords(before, after);
  return Say(cli_texts::kHistoryChanges)
      .arg(changes.added)
      .arg(changes.removed)
      .arg(changes.changed);
}

// "name  time  count  change", separated by tabs like `ls`; `older` is the version before it,
// nothing when there is none or it could not be read.
QString HistoryLine(const QString& name, const QString& time, const LoadedVersion& version,
                    const LoadedVersion* older) {
  QStringList fields = {name, time};
  if (!version.records) {
    fields.append(Say(cli_texts::kHistoryUnreadable).arg(version.problem));
    return fields.join(QLatin1Char('\t'));
  }
  QString count = Say(cli_texts::kHistoryEntries).arg(version.records->size());
  if (version.not_understood) count += Say(cli_texts::kHistoryNotUnderstood);
  fields.append(count);
  if (older == nullptr) {
    fields.append(Say(cli_texts::kHistoryOldest));
  } else if (!older->records) {
    fields.append(Say(cli_texts::kHistoryNoComparison));
  } else {
    fields.append(Changes(*older->records, *version.records));
  }
  return fields.join(QLatin1Char('\t'));
}

QString VersionNameOf(const std::filesystem::path& version) {
  const std::u8string stem = version.stem().u8string();
  return QString::fromUtf8(reinterpret_cast<const char*>(stem.data()),
                           static_cast<qsizetype>(stem.size()));
}

}  // namespace

int RunHistory(const Invocation& /*run*/, Session& session) {
  Book& book = session.book;

  const QString folder = Shown(PathForMessage(HistoryFolder(book.path)));
  std::vector<HistoryVersion> versions;
  if (const std::error_code error = ListVersions(book.path, versions)) {
    PrintError(Say(cli_texts::kHistoryCannotList).arg(folder, FileErrorReason(error)));
    return kExitFailed;
  }

  // From the oldest on, each compared with the one before it; printed newest first, after the
  // book as it is now, compared with the newest version.
  std::vector<QString> lines;
  lines.reserve(versions.size());
  LoadedVersion older;
  for (std::size_t i = versions.size(); i-- > 0;) {
    const HistoryVersion& version = versions[i];
    LoadedVersion loaded = LoadVersion(version.path);
    const bool oldest = i + 1 == versions.size();
    lines.push_back(HistoryLine(QString::fromStdString(version.name), TimeText(version.time),
                                loaded, oldest ? nullptr : &older));
    older = std::move(loaded);
  }
  LoadedVersion current;
  current.records = std::move(book.records);
  PrintResult(HistoryLine(Say(cli_texts::kHistoryCurrent),
                          TimeText(ModificationTime(FollowLinks(book.path))), current,
                          versions.empty() ? nullptr : &older));
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) PrintResult(*line);
  if (versions.empty()) PrintProblem(Say(cli_texts::kHistoryEmpty).arg(folder));
  return kExitOk;
}

int RunRestore(const Invocation& run, Session& session) {
  Book& book = session.book;
  PasswordSource& passwords = session.passwords;

  const QString asked = run.arguments.front().trimmed();
  const std::optional<HistoryVersion> version = FindVersion(book.path, asked.toStdString());
  if (!version) {
    PrintError(Say(cli_texts::kNoSuchVersion).arg(asked));
    return kExitFailed;
  }
  const QString name = QString::fromStdString(version->name);
  LoadedVersion restored = LoadVersion(version->path);
  if (!restored.records) {
    PrintError(Say(cli_texts::kVersionUnreadable).arg(name, restored.problem));
    return kExitFailed;
  }
  // The version comes whole, its login password too: whoever restores it must know that one,
  // or the book would be closed to them from now on.
  const bool login_changes = restored.settings.login_password != book.settings.login_password;
  if (login_changes) {
    const std::optional<Text> typed = passwords.Ask(cli_texts::kAskVersionLoginPassword);
    if (!typed) return kExitFailed;
    if (*typed != restored.settings.login_password) {
      PrintProblem(Say(cli_texts::kVersionWrongPassword));
      return kExitFailed;
    }
  }

  // The book as it is now goes into the history before anything else, so the restore can be
  // undone; where it cannot go there, nothing is restored. The save below finds it there and
  // does not keep it twice.
  const std::filesystem::path target = FollowLinks(book.path);
  std::string now_bytes;
  std::filesystem::path kept_now;
  if (const std::error_code error = ReadWholeFile(target, now_bytes)) {
    PrintError(Say(cli_texts::kRestoreNotKept).arg(FileErrorReason(error)));
    return kExitFailed;
  }
  if (const std::error_code error = KeepVersionBytes(target, now_bytes, &kept_now)) {
    PrintError(Say(cli_texts::kRestoreNotKept).arg(Shown(HistoryFailureReason(error))));
    return kExitFailed;
  }
  now_bytes.clear();
  now_bytes.shrink_to_fit();

  const std::size_t before = book.records.size();
  book.settings = restored.settings;
  book.records = std::move(*restored.records);
  SaveResult saved;
  if (!SaveAndReport(book, &saved)) return kExitFailed;
  PrintResult(Say(cli_texts::kRestored).arg(name).arg(book.records.size()).arg(before));
  if (login_changes) PrintResult(Say(cli_texts::kRestoredLoginPassword));
  const std::filesystem::path& undo =
      saved.history_version.empty() ? kept_now : saved.history_version;
  PrintResult(Say(cli_texts::kRestoreUndo).arg(VersionNameOf(undo)));
  return kExitOk;
}

}  // namespace varnelle
