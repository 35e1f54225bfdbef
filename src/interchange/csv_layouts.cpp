#include "interchange/csv_layouts.h"

#include <QStringList>
#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "interchange/foreign_record.h"
#include "interchange/line_breaks.h"

namespace varnelle {

namespace {

// What a column of a layout holds.
enum class Role {
  kTitle,
  kAccount,
  kAccountIfNone,  // the account when the row has none of its own, else a note line (an e-mail)
  kPassword,
  kUrl,
  kNote,
  kTotp,
  kNoteLines,  // lines that go into the note as they are (Bitwarden's custom fields)
  kLabelled,   // a note line under the column's name: a folder, a tag, a field with no home
  kFlag,       // a note line under the column's name, only when set ("true" or "1")
  kNotLogin,   // a note line; a row with only such fields besides its name is not an entry
  kKind,       // what the row is ("login", "note", "creditCard" …): see Layout::entry_kinds
  kGroup,      // KeePassXC's group path, which only tells the recycle bin apart
  kDropped,    // favourites, icons, times, record ids: about the record, not in it
};

struct Column {
  const char* name;  // lower case
  Role role;
  bool required;  // the header must have it for the layout to be recognised
};

struct Layout {
  ForeignFormat format;
  // A row with a name and nothing else is a folder, not an entry.
  bool name_only_rows_are_folders = false;
  // The program writes line breaks inside fields as LF, so a CR LF there is text of the entry
  // (this program's own export writes the KeePassXC layout); other programs mean a line break.
  bool keeps_cr_lf = false;
  std::span<const Column> columns;
  // The values of the kKind column that are entries; rows of other kinds are not.
  std::span<const char* const> entry_kinds = {};
  // The URL the program writes for an entry that has none (LastPass's secure notes).
  const char* no_url = nullptr;
  // The URL of a row that holds the program's own keys rather than a login (Firefox's account).
  const char* not_a_login_url = nullptr;
};

constexpr Column kKeePassXcColumns[] = {
    {"group", Role::kGroup, true},
    {"title", Role::kTitle, true},
    {"username", Role::kAccount, true},
    {"password", Role::kPassword, true},
    {"url", Role::kUrl, true},
    {"notes", Role::kNote, true},
    {"totp", Role::kTotp, false},
    {"icon", Role::kDropped, false},
    {"last modified", Role::kDropped, false},
    {"created", Role::kDropped, false},
};

// A personal vault's export has "folder", an organisation's "collections". Its CSV holds logins
// and secure notes only.
constexpr Column kBitwardenColumns[] = {
    {"folder", Role::kLabelled, false},
    {"collections", Role::kLabelled, false},
    {"favorite", Role::kDropped, false},
    {"type", Role::kDropped, false},
    {"name", Role::kTitle, true},
    {"notes", Role::kNote, true},
    {"fields", Role::kNoteLines, false},
    {"reprompt", Role::kDropped, false},
    {"login_uri", Role::kUrl, true},
    {"login_username", Role::kAccount, true},
    {"login_password", Role::kPassword, true},
    {"login_totp", Role::kTotp, false},
};

// Chrome, Edge and the browsers built on Chromium; older versions have no "note" column.
constexpr Column kBrowserColumns[] = {
    {"name", Role::kTitle, true},       {"url", Role::kUrl, true},
    {"username", Role::kAccount, true}, {"password", Role::kPassword, true},
    {"note", Role::kNote, false},
};

// httpRealm and formActionOrigin say where the browser fills the login in: two logins that
// differ only there are two logins.
constexpr Column kFirefoxColumns[] = {
    {"url", Role::kUrl, true},
    {"username", Role::kAccount, true},
    {"password", Role::kPassword, true},
    {"httprealm", Role::kLabelled, true},
    {"formactionorigin", Role::kLabelled, true},
    {"guid", Role::kDropped, false},
    {"timecreated", Role::kDropped, false},
    {"timelastused", Role::kDropped, false},
    {"timepasswordchanged", Role::kDropped, false},
};

// "extra" is the entry's note; a secure note has the URL "http://sn".
constexpr Column kLastPassColumns[] = {
    {"url", Role::kUrl, true},           {"username", Role::kAccount, true},
    {"password", Role::kPassword, true}, {"totp", Role::kTotp, false},
    {"extra", Role::kNote, true},        {"name", Role::kTitle, true},
    {"grouping", Role::kLabelled, true}, {"fav", Role::kDropped, true},
};

// One file for logins, notes, cards, identities and the folders themselves.
constexpr Column kNordPassColumns[] = {
    {"name", Role::kTitle, true},
    {"url", Role::kUrl, true},
    {"additional_urls", Role::kLabelled, false},
    {"username", Role::kAccount, true},
    {"password", Role::kPassword, true},
    {"note", Role::kNote, true},
    {"cardholdername", Role::kNotLogin, true},
    {"cardnumber", Role::kNotLogin, true},
    {"cvc", Role::kNotLogin, true},
    {"pin", Role::kNotLogin, false},
    {"expirydate", Role::kNotLogin, true},
    {"zipcode", Role::kNotLogin, true},
    {"folder", Role::kLabelled, true},
    {"full_name", Role::kNotLogin, true},
    {"phone_number", Role::kNotLogin, true},
    {"email", Role::kNotLogin, true},
    {"address1", Role::kNotLogin, true},
    {"address2", Role::kNotLogin, true},
    {"city", Role::kNotLogin, true},
    {"country", Role::kNotLogin, true},
    {"state", Role::kNotLogin, true},
    {"type", Role::kDropped, false},
    {"custom_fields", Role::kLabelled, false},
};

// A login's address is often only its e-mail.
constexpr Column kProtonPassColumns[] = {
    {"type", Role::kKind, true},
    {"name", Role::kTitle, true},
    {"url", Role::kUrl, true},
    {"email", Role::kAccountIfNone, true},
    {"username", Role::kAccount, true},
    {"password", Role::kPassword, true},
    {"note", Role::kNote, true},
    {"totp", Role::kTotp, true},
    {"createtime", Role::kDropped, true},
    {"modifytime", Role::kDropped, true},
    {"vault", Role::kLabelled, true},
};
constexpr const char* kProtonPassEntryKinds[] = {"login", "note"};

// 1Password 7 for Windows: its own fields and then a column for each section field of each item.
constexpr Column kOnePassword7Columns[] = {
    {"uuid", Role::kDropped, true},
    {"title", Role::kTitle, true},
    {"username", Role::kAccount, true},
    {"password", Role::kPassword, true},
    {"url", Role::kUrl, true},
    {"urls", Role::kLabelled, false},
    {"email", Role::kAccountIfNone, false},
    {"master-password", Role::kLabelled, false},
    {"account-key", Role::kLabelled, false},
    {"scope", Role::kDropped, false},
    {"autosubmit", Role::kDropped, false},
    {"tags", Role::kLabelled, false},
    {"notes", Role::kNote, true},
};

constexpr Column kOnePassword8Columns[] = {
    {"title", Role::kTitle, true},      {"url", Role::kUrl, true},
    {"username", Role::kAccount, true}, {"password", Role::kPassword, true},
    {"otpauth", Role::kTotp, true},     {"favorite", Role::kDropped, true},
    {"archived", Role::kFlag, true},    {"tags", Role::kLabelled, true},
    {"notes", Role::kNote, true},
};

constexpr Column kOnePassword4Columns[] = {
    {"title", Role::kTitle, true},      {"notes", Role::kNote, true},
    {"username", Role::kAccount, true}, {"password", Role::kPassword, true},
    {"url", Role::kUrl, true},
};

// Apple Passwords and Safari; older exports have no "notes" column.
constexpr Column kAppleColumns[] = {
    {"title", Role::kTitle, true},      {"url", Role::kUrl, true},
    {"username", Role::kAccount, true}, {"password", Role::kPassword, true},
    {"notes", Role::kNote, false},      {"otpauth", Role::kTotp, true},
};

constexpr Column kDashlaneColumns[] = {
    {"username", Role::kAccount, true},
    {"username2", Role::kLabelled, false},
    {"username3", Role::kLabelled, false},
    {"title", Role::kTitle, true},
    {"password", Role::kPassword, true},
    {"note", Role::kNote, true},
    {"url", Role::kUrl, true},
    {"category", Role::kLabelled, false},
    {"otpsecret", Role::kTotp, false},
};

// KeePass 1.x's CSV export, which KeePass 2 still offers.
constexpr Column kKeePass1Columns[] = {
    {"account", Role::kTitle, true},     {"login name", Role::kAccount, true},
    {"password", Role::kPassword, true}, {"web site", Role::kUrl, true},
    {"comments", Role::kNote, true},
};

// Most specific first: a header is taken for the first layout it fits.
constexpr Layout kLayouts[] = {
    {.format = ForeignFormat::kNordPassCsv,
     .name_only_rows_are_folders = true,
     .columns = kNordPassColumns},
    {.format = ForeignFormat::kBitwardenCsv, .columns = kBitwardenColumns},
    {.format = ForeignFormat::kProtonPassCsv,
     .columns = kProtonPassColumns,
     .entry_kinds = kProtonPassEntryKinds},
    {.format = ForeignFormat::kKeePassXcCsv, .keeps_cr_lf = true, .columns = kKeePassXcColumns},
    {.format = ForeignFormat::kFirefoxCsv,
     .columns = kFirefoxColumns,
     .not_a_login_url = "chrome://FirefoxAccounts"},
    {.format = ForeignFormat::kOnePasswordCsv, .columns = kOnePassword8Columns},
    {.format = ForeignFormat::kLastPassCsv, .columns = kLastPassColumns, .no_url = "http://sn"},
    {.format = ForeignFormat::kOnePasswordCsv, .columns = kOnePassword7Columns},
    {.format = ForeignFormat::kAppleCsv, .columns = kAppleColumns},
    {.format = ForeignFormat::kDashlaneCsv, .columns = kDashlaneColumns},
    {.format = ForeignFormat::kOnePasswordCsv, .columns = kOnePassword4Columns},
    {.format = ForeignFormat::kKeePass1Csv, .columns = kKeePass1Columns},
    {.format = ForeignFormat::kBrowserCsv, .columns = kBrowserColumns},
};

// What each column of the file holds under a layout; a column of the file's own (nullopt) goes
// into the note under its header.
struct ColumnPlan {
  bool exact = false;  // every column of the file is one of the layout's
  std::vector<std::optional<Role>> roles;
};

// Nothing when the header lacks a column the layout requires.
std::optional<ColumnPlan> PlanColumns(const Layout& layout, const QStringList& header) {
  ColumnPlan plan;
  plan.roles.assign(static_cast<std::size_t>(header.size()), std::nullopt);
  for (const Column& column : layout.columns) {
    // The first column of that name; a repeated one is treated as the file's own, so nothing is
    // lost.
    const qsizetype at = header.indexOf(QLatin1StringView(column.name));
    if (at < 0) {
      if (column.required) return std::nullopt;
      continue;
    }
    plan.roles[static_cast<std::size_t>(at)] = column.role;
  }
  plan.exact = std::all_of(plan.roles.begin(), plan.roles.end(),
                           [](const std::optional<Role>& role) { return role.has_value(); });
  return plan;
}

// Whether a KeePassXC group path ("Passwords/Recycle Bin") is its recycle bin, under the names
// KeePassXC gives it in English and in Chinese.
bool IsRecycleBin(const QString& group_path) {
  const QString last = group_path.section(QLatin1Char('/'), -1);
  return last == QStringLiteral("Recycle Bin") || last == QStringLiteral("回收站");
}

bool AllEmpty(const std::vector<QString>& fields) {
  return std::all_of(fields.begin(), fields.end(),
                     [](const QString& field) { return field.isEmpty(); });
}

// How one row is read under a layout.
enum class RowKind { kEntry, kRecycled, kNotAnEntry };

class RowReader {
 public:
  RowReader(const Layout& layout, const ColumnPlan& plan, const std::vector<QString>& header)
      : layout_(layout), plan_(plan), header_(header) {}

  RowKind Kind(const std::vector<QString>& fields) const {
    bool has_login = false;     // a field of a login besides the name
    bool has_other = false;     // a field of a card or an identity
    bool has_labelled = false;  // a folder, a tag …
    for (std::size_t i = 0; i < fields.size() && i < plan_.roles.size(); ++i) {
      const QString& value = fields[i];
      if (value.isEmpty() || !plan_.roles[i]) {
        has_login = has_login || !value.isEmpty();
        continue;
      }
      switch (*plan_.roles[i]) {
        case Role::kGroup:
          if (IsRecycleBin(value)) return RowKind::kRecycled;
          break;
        case Role::kKind:
          if (!layout_.entry_kinds.empty() && !IsEntryKind(value)) return RowKind::kNotAnEntry;
          break;
        case Role::kNotLogin:
          has_other = true;
          break;
        case Role::kLabelled:
          has_labelled = true;
          break;
        case Role::kFlag:
        case Role::kTitle:
        case Role::kDropped:
          break;
        case Role::kUrl:
          if (layout_.not_a_login_url != nullptr &&
              value == QLatin1StringView(layout_.not_a_login_url)) {
            return RowKind::kNotAnEntry;
          }
          has_login = true;
          break;
        case Role::kAccount:
        case Role::kAccountIfNone:
        case Role::kPassword:
        case Role::kNote:
        case Role::kTotp:
        case Role::kNoteLines:
          has_login = true;
          break;
      }
    }
    if (has_other && !has_login) return RowKind::kNotAnEntry;
    if (layout_.name_only_rows_are_folders && !has_login && !has_other && !has_labelled) {
      return RowKind::kNotAnEntry;
    }
    return RowKind::kEntry;
  }

  ForeignRecord Read(const std::vector<QString>& fields) const {
    ForeignRecord record;
    QString account_if_none;  // and the name of its column
    QString account_if_none_column;
    // The note's extra lines in a fixed order, whatever the order of the columns.
    QStringList totp_lines;
    QStringList field_lines;
    QStringList labelled_lines;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      // Windows programs put CR LF inside fields for a line break.
      const QString value = layout_.keeps_cr_lf ? fields[i] : WithLfBreaks(fields[i]);
      if (value.isEmpty()) continue;
      if (i >= plan_.roles.size()) {  // beyond the header
        labelled_lines.append(NoteLine(QStringLiteral("第 %1 列").arg(i + 1), value));
        continue;
      }
      if (!plan_.roles[i]) {
        labelled_lines.append(NoteLine(header_[i].trimmed(), value));
        continue;
      }
      switch (*plan_.roles[i]) {
        case Role::kTitle:
          record.title = value;
          break;
        case Role::kAccount:
          record.account = value;
          break;
        case Role::kAccountIfNone:
          account_if_none = value;
          account_if_none_column = header_[i].trimmed();
          break;
        case Role::kPassword:
          record.password = value;
          break;
        case Role::kUrl:
          if (layout_.no_url == nullptr || value != QLatin1StringView(layout_.no_url)) {
            record.url = value;
          }
          break;
        case Role::kNote:
          record.note = value;
          break;
        case Role::kTotp:
          totp_lines.append(NoteLine(QStringLiteral("TOTP"), value));
          break;
        case Role::kNoteLines:
          field_lines.append(value);
          break;
        case Role::kFlag:
          if (value.compare(QStringLiteral("true"), Qt::CaseInsensitive) != 0 &&
              value != QStringLiteral("1")) {
            break;
          }
          [[fallthrough]];
        case Role::kLabelled:
        case Role::kNotLogin:
          labelled_lines.append(NoteLine(header_[i].trimmed(), value));
          break;
        case Role::kKind:
        case Role::kGroup:
        case Role::kDropped:
          break;
      }
    }
    if (!account_if_none.isEmpty()) {
      if (record.account.isEmpty()) {
        record.account = account_if_none;
      } else {
        labelled_lines.prepend(NoteLine(account_if_none_column, account_if_none));
      }
    }
    record.extra_lines = totp_lines + field_lines + labelled_lines;
    return record;
  }

 private:
  bool IsEntryKind(const QString& value) const {
    return std::any_of(
        layout_.entry_kinds.begin(), layout_.entry_kinds.end(), [&](const char* kind) {
          return value.trimmed().compare(QLatin1StringView(kind), Qt::CaseInsensitive) == 0;
        });
  }

  const Layout& layout_;
  const ColumnPlan& plan_;
  const std::vector<QString>& header_;
};

// The layout of the header: the first that fits it exactly, else the first whose columns it has.
std::optional<std::pair<const Layout*, ColumnPlan>> FindLayout(const QStringList& names) {
  std::optional<std::pair<const Layout*, ColumnPlan>> loose;
  for (const Layout& layout : kLayouts) {
    std::optional<ColumnPlan> plan = PlanColumns(layout, names);
    if (!plan) continue;
    if (plan->exact) return std::make_pair(&layout, std::move(*plan));
    if (!loose) loose = std::make_pair(&layout, std::move(*plan));
  }
  return loose;
}

}  // namespace

bool ReadCsvEntries(QByteArrayView text, char separator, const EntrySink& take_entry,
                    ForeignFile& file, ImportError& error) {
  std::vector<QString> header;
  std::optional<std::pair<const Layout*, ColumnPlan>> found;
  std::optional<RowReader> reader;
  const auto take = [&](CsvRow& row) {
    if (!reader) {  // the header
      header = std::move(row.fields);
      QStringList names;
      for (const QString& name : header) names.append(name.trimmed().toLower());
      found = FindLayout(names);
      if (!found) {
        // The header may well be an entry (a file without one): only its size is told.
        error = {ImportError::kUnknownFormat, row.line, QString(), names.size()};
        return false;
      }
      reader.emplace(*found->first, found->second, header);
      file.format = found->first->format;
      return true;
    }
    std::vector<QString>& fields = row.fields;
    if (AllEmpty(fields)) return true;
    const std::size_t given = fields.size();
    if (given < header.size()) fields.resize(header.size());
    switch (reader->Kind(fields)) {
      case RowKind::kRecycled:
        ++file.recycled;
        return true;
      case RowKind::kNotAnEntry:
        ++file.not_entries;
        return true;
      case RowKind::kEntry:
        break;
    }
    if (given < header.size()) file.short_rows.push_back(row.line);
    if (given > header.size()) file.long_rows.push_back(row.line);
    take_entry(ToPortableEntry(reader->Read(fields)));
    return true;
  };
  if (!ReadCsvRows(text, separator, take, error)) return false;
  if (!reader) {
    error = {ImportError::kUnknownFormat, 0, QString(), 0};
    return false;
  }
  return true;
}

}  // namespace varnelle
