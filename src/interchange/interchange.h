#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

// The files of other password books: the KeePass 2 XML and KeePassXC CSV this program writes for
// them, and the XML and CSV files they write for it. Everything here works on Unicode texts whose
// line breaks are "\n"; the book's own file is not known here.
namespace varnelle {

// One entry as it goes out to or comes in from another password book.
struct PortableEntry {
  QString platform;
  QString account;
  QString password;
  QString note;
  friend bool operator==(const PortableEntry&, const PortableEntry&) = default;
};

enum class EntryField { kPlatform, kAccount, kPassword, kNote };

// A field that lost characters on its way into XML: XML 1.0 has no way at all to carry control
// characters other than tab, LF and CR, U+FFFE, U+FFFF or a lone surrogate, so they are left out.
struct ExportLoss {
  std::size_t entry = 0;  // index into the exported entries
  EntryField field = EntryField::kPlatform;
  qsizetype removed = 0;  // how many characters were left out
};

struct ExportReport {
  std::vector<ExportLoss> losses;  // in entry order, then field order; empty when nothing was lost
};

// The unencrypted KeePass 2 XML file of the entries (UTF-8), one group holding them all. Every
// character that XML can carry comes back from a parse exactly, a lone CR included.
QByteArray WriteKeePassXml(const std::vector<PortableEntry>& entries, ExportReport& report);

// The entries as KeePassXC's own CSV export lays them out (UTF-8 without a byte-order mark, every
// field quoted, "\n" after each row).
QByteArray WriteKeePassXcCsv(const std::vector<PortableEntry>& entries);

// The entries as Chrome and Edge export and import passwords: name,url,username,password,note.
// The URL is the entry's web address (WebAddressOf); the browsers leave out a row without one.
QByteArray WriteChromeCsv(const std::vector<PortableEntry>& entries);

// The entries as Bitwarden's unencrypted JSON export, each a login (its URI the entry's web
// address, where it has one).
QByteArray WriteBitwardenJson(const std::vector<PortableEntry>& entries);

enum class ForeignFormat {
  kKeePassXml,
  kKeePassXcCsv,
  kBitwardenCsv,
  kBrowserCsv,  // Chrome, Edge and the other Chromium-based browsers (360, QQ, Sogou)
  kFirefoxCsv,
  kLastPassCsv,
  kNordPassCsv,
  kProtonPassCsv,
  kOnePasswordCsv,  // 1Password 4, 7 and 8
  kAppleCsv,        // Apple Passwords, Safari
  kDashlaneCsv,
  kKeePass1Csv,
  kBitwardenJson,
};

struct ImportError {
  enum Kind {
    kUnknownFormat,      // neither a KeePass XML file nor a CSV header we know (or empty)
    kBadEncoding,        // bytes that are not text in the file's encoding (detail: the encoding)
    kUnknownEncoding,    // the encoding the user named is not one the system has (detail: it)
    kMalformedXml,       // not well-formed XML (detail: the parser's message)
    kMalformedJson,      // not well-formed JSON (detail: the parser's message)
    kUnreadEntity,       // an XML value refers to an entity kept outside the file (detail: it)
    kEncryptedExport,    // an export encrypted with a password of its program
    kProtectedValue,     // a value encrypted with a key that is not in the file
    kUnterminatedQuote,  // a quoted CSV field that never ends (line: where it opens)
  };
  Kind kind = kUnknownFormat;
  qint64 line = 0;  // 1-based line of the file; 0 where no line applies
  // What was found, for the message; never a text of the file, which may be a password.
  QString detail;
  qsizetype columns = 0;  // for an unknown CSV header: how many columns it has
};

struct ForeignFile {
  ForeignFormat format = ForeignFormat::kKeePassXml;
  std::vector<PortableEntry> entries;
  // Entries left out because they were in the recycle bin: KeePass XML's, named by its UUID, and
  // in KeePassXC's CSV a group whose last part is "Recycle Bin" or "回收站", the names KeePassXC
  // gives it.
  std::size_t recycled = 0;
  // Rows that are not entries of that format: folders, cards, identities (see ReadCsvEntries).
  std::size_t not_entries = 0;
  // Entries whose four texts are all empty, left out in every format alike.
  std::size_t empty_entries = 0;
  // CSV rows with fewer fields than the header (read with the missing fields empty) and with more
  // (the extra fields kept in the note), by the line where each starts.
  std::vector<qint64> short_rows;
  std::vector<qint64> long_rows;
};

// Reads another password book's export, telling the format by its content. All or nothing: on
// any malformed part it returns false with `error` set and leaves `file` empty.
//
// Each entry's platform is its title or name, or its URL where that is empty. What has no field
// of its own is added to the note, each on a line after the note's own text: a URL not used as
// the platform ("网址：URL"), a TOTP ("TOTP：…"; KeePass keeps it as the custom string "otp"),
// Bitwarden's custom fields (as they are), other KeePass custom strings ("Key：Value") and, from a
// CSV, every other column with a value under its header's name ("folder：…", "httpRealm：…"), a
// field beyond the header under its column number. KeePass groups, icons, favourites, ids and
// times are dropped; KeePass history and recycle bins are skipped. XML texts come back exactly as
// they are in the file; in CSV, CR LF inside a field becomes "\n" (a lone CR stays).
// A CSV file in another encoding than UTF-8 or UTF-16 (with its byte-order mark) is read only in
// the `encoding` the user named; an XML file says its own.
// The bytes are taken (move them in): a CSV file's are let go once they are read.
bool ReadForeignFile(QByteArray bytes, const QString& encoding, ForeignFile& file,
                     ImportError& error);
inline bool ReadForeignFile(QByteArray bytes, ForeignFile& file, ImportError& error) {
  return ReadForeignFile(std::move(bytes), QString(), file, error);
}

// Receives the entries of a file one at a time, in the file's order.
using EntrySink = std::function<void(PortableEntry&&)>;

// ReadForeignFile, but each entry goes to `take` as soon as it is read instead of into
// `file.entries`, so that a caller can keep the entries in a form of its own and a large file's
// entries are never all held as texts of the file. Still all or nothing: on false the entries
// taken so far are the caller's to drop.
bool ReadForeignEntries(QByteArray bytes, const QString& encoding, const EntrySink& take,
                        ForeignFile& file, ImportError& error);

}  // namespace varnelle
