#include "interchange/csv_layouts.h"

#include <QStringList>
#include <optional>
#include <span>

#include "interchange/foreign_record.h"

namespace varnelle {

namespace {

// What a column of a layout holds.
enum class Role {
  kTitle,
  kAccount,
  kPassword,
  kUrl,
  kNote,
  kTotp,
  kNoteLines,  // lines that go into the note as they are (Bitwarden's custom fields)
  kGroup,      // KeePassXC's group path, which only tells the recycle bin apart
  kDropped,    // folders, favourites, icons, times, record ids
};

struct Column {
  const char* name;  // lower case
  Role role;
  bool required;  // the header must have it for the layout to be recognised
};

struct Layout {
  ForeignFormat format;
  std::span<const Column> columns;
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

// A personal vault's export has "folder", an organisation's "collections".
constexpr Column kBitwardenColumns[] = {
    {"folder", Role::kDropped, false},
    {"collections", Role::kDropped, false},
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

// Older versions have no "note" column.
constexpr Column kBrowserColumns[] = {
    {"name", Role::kTitle, true},       {"url", Role::kUrl, true},
    {"username", Role::kAccount, true}, {"password", Role::kPassword, true},
    {"note", Role::kNote, false},
};

// httpRealm and formActionOrigin say how the browser fills the login in, not what it is.
constexpr Column kFirefoxColumns[] = {
    {"url", Role::kUrl, true},
    {"username", Role::kAccount, true},
    {"password", Role::kPassword, true},
    {"httprealm", Role::kDropped, true},
    {"formactionorigin", Role::kDropped, true},
    {"guid", Role::kDropped, false},
    {"timecreated", Role::kDropped, false},
    {"timelastused", Role::kDropped, false},
    {"timepasswordchanged", Role::kDropped, false},
};

constexpr Layout kLayouts[] = {
    {ForeignFormat::kKeePassXcCsv, kKeePassXcColumns},
    {ForeignFormat::kBitwardenCsv, kBitwardenColumns},
    {ForeignFormat::kBrowserCsv, kBrowserColumns},
    {ForeignFormat::kFirefoxCsv, kFirefoxColumns},
};

// What each column of the file holds under a layout; an unknown column (nullopt) goes into the
// note under its header. Empty when the header lacks a required column.
struct ColumnPlan {
  bool matches = false;
  std::vector<std::optional<Role>> roles;
};

ColumnPlan PlanColumns(const Layout& layout, const QStringList& header) {
  ColumnPlan plan;
  plan.roles.assign(static_cast<std::size_t>(header.size()), std::nullopt);
  for (const Column& column : layout.columns) {
    // The first column of that name; a repeated one is treated as unknown, so nothing is lost.
    const qsizetype at = header.indexOf(QLatin1StringView(column.name));
    if (at < 0) {
      if (column.required) return {};
      continue;
    }
    plan.roles[static_cast<std::size_t>(at)] = column.role;
  }
  plan.matches = true;
  return plan;
}

// "\n" for the line breaks of a CSV field: Windows programs put CR LF inside fields too.
QString WithLfBreaks(const QString& text) {
  return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Whether a KeePassXC group path ("Passwords/Recycle Bin") is its recycle bin, under the names
// KeePassXC gives it in English and in Chinese.
bool IsRecycleBin(const QString& group_path) {
  const QString last = group_path.section(QLatin1Char('/'), -1);
  return last == QStringLiteral("Recycle Bin") || last == QStringLiteral("回收站");
}

bool InRecycleBin(const ColumnPlan& plan, const std::vector<QString>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (plan.roles[i] == Role::kGroup && IsRecycleBin(fields[i])) return true;
  }
  return false;
}

ForeignRecord ToRecord(const ColumnPlan& plan, const std::vector<QString>& header,
                       const std::vector<QString>& fields) {
  ForeignRecord record;
  // The note's extra lines in a fixed order, whatever the order of the columns.
  QStringList totp_lines;
  QStringList field_lines;
  QStringList unknown_lines;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const QString value = WithLfBreaks(fields[i]);
    if (!plan.roles[i]) {
      if (!value.isEmpty()) unknown_lines.append(NoteLine(header[i].trimmed(), value));
      continue;
    }
    switch (*plan.roles[i]) {
      case Role::kTitle:
        record.title = value;
        break;
      case Role::kAccount:
        record.account = value;
        break;
      case Role::kPassword:
        record.password = value;
        break;
      case Role::kUrl:
        record.url = value;
        break;
      case Role::kNote:
        record.note = value;
        break;
      case Role::kTotp:
        if (!value.isEmpty()) totp_lines.append(NoteLine(QStringLiteral("TOTP"), value));
        break;
      case Role::kNoteLines:
        if (!value.isEmpty()) field_lines.append(value);
        break;
      case Role::kGroup:
      case Role::kDropped:
        break;
    }
  }
  record.extra_lines = totp_lines + field_lines + unknown_lines;
  return record;
}

bool AllEmpty(const std::vector<QString>& fields) {
  for (const QString& field : fields) {
    if (!field.isEmpty()) return false;
  }
  return true;
}

}  // namespace

bool ReadCsvEntries(const std::vector<CsvRow>& rows, ForeignFormat& format,
                    std::vector<PortableEntry>& entries, std::size_t& recycled,
                    ImportError& error) {
  if (rows.empty()) {
    error = {ImportError::kUnknownFormat, 0, QStringLiteral("文件是空的")};
    return false;
  }
  const std::vector<QString>& header = rows.front().fields;
  QStringList names;
  for (const QString& name : header) names.append(name.trimmed().toLower());

  for (const Layout& layout : kLayouts) {
    const ColumnPlan plan = PlanColumns(layout, names);
    if (!plan.matches) continue;
    std::vector<PortableEntry> read;
    recycled = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
      if (AllEmpty(rows[i].fields)) continue;
      if (InRecycleBin(plan, rows[i].fields)) {
        ++recycled;
        continue;
      }
      read.push_back(ToPortableEntry(ToRecord(plan, header, rows[i].fields)));
    }
    format = layout.format;
    entries = std::move(read);
    return true;
  }
  error = {ImportError::kUnknownFormat, rows.front().line,
           QStringLiteral("不认识的标题行：%1").arg(names.join(u','))};
  return false;
}

}  // namespace varnelle
