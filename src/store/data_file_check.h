#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// A diagnosis of the data file that needs no password: whether the window can open it, whether
// it is exactly what the program writes for what it holds, and what differs where.
namespace varnelle {

enum class CheckVerdict {
  // Exactly what the program writes for what it holds: LoadDataFile gives ok() and
  // keep_copy_before_next_save == false. No findings.
  kSound,
  // The window opens it (LoadDataFile ok()) but it is not exactly what the program writes: the
  // first save keeps a copy. At least one finding, always.
  kDamaged,
  // Readable, but nothing of a book in it (no [配置] and no [记录] section, e.g. random bytes or
  // an empty file): the window would show an empty book. Findings say why.
  kNotABook,
  // Missing, unreadable, not a regular file (a folder included), a negative count, or a file that
  // kept changing while it was checked: the window stops, or nothing could be judged. Findings
  // say which.
  kCannotOpen,
};

// What a finding is about. `line` is the line it stands on (0: the file as a whole). A finding
// about a section or key line sets `name` to that section's or key's name, and one about a record
// key of [记录] also sets `record` to its number unless the kind gives `record` another meaning;
// other fields are set only where a kind says so.
// Names are GBK bytes as the window matches them (ASCII letters in lower case, no blanks around
// them), which for the program's own names is how it writes them. "The count" is the value of
// 项目数 as the window reads it.
enum class CheckFindingKind {
  // --- The file cannot be read (kCannotOpen): `line` is 0, the report's `error` is set. ---
  kMissing,     // no file at the path (nor a folder on the way to it)
  kFolder,      // a folder stands where the file belongs
  kNotAFile,    // something else that is not a regular file stands there (a pipe, a device)
  kUnreadable,  // the file is there but could not be read (no permission, held elsewhere)
  // The file was different each time it was read during the check, so no one version of it
  // could be judged (kCannotOpen). `line` is 0; the report's `error` is set when the last
  // reading failed.
  kChangedWhileChecking,

  // --- Encoding and line ends. ---
  kEmptyFile,  // the file has no bytes at all (kNotABook, the only finding). `line` is 0.
  kUtf16,      // saved as UTF-16 with a byte-order mark (by an editor). The window reads it;
               // line numbers count the lines of its text. `line` is 0.
  // Saved as UTF-8: it starts with the UTF-8 byte-order mark, or a section is named 配置 or 记录
  // in UTF-8, which the window takes for other names. `line` is 0.
  kSavedAsUtf8,
  // Lines ending in LF alone or CR alone. `line` is the first of them, `how_many` their number.
  kLineEnds,
  kNoLineEndAtEnd,  // the last line has no line end (the file may have been cut short)
  // Lines of nothing but blanks, which the window skips. `line` is the first of them, `how_many`
  // their number.
  kBlankLines,

  // --- Sections. ---
  // Lines before the first section line, not read. `line` is the first of them, `how_many` the
  // number of them that are not blank. No `name`.
  kLinesBeforeFirstSection,
  kNoSettingsSection,  // no [配置] section: a count of 0, no login password. `line` is 0.
  // A section the program does not write; nothing in it is read. `how_many` is the number of
  // lines in it that are not blank.
  kUnknownSection,
  // A section line naming a section that stood earlier: it and every line up to the next section
  // line are skipped, the first one counts. `other_line` is the first one's line, `how_many` the
  // number of lines skipped that are not blank.
  kDuplicateSection,
  // A [记录] section without a single key line; the program writes none for an empty book.
  kEmptyRecordSection,

  // --- Key lines of the first [配置] and the first [记录] section. ---
  kUnknownKey,          // a key of [配置] the program does not write; not read
  kNotARecordNumber,    // a key of [记录] that is not a record number as the program writes it
                        // (decimal digits, no sign, no leading zero, at most 2147483647); not read
  kDuplicateKey,        // a key its section already has: not read, the first one counts.
                        // `other_line` is the first one's line.
  kNoEqualsSign,        // a key line without "=": the key with an empty value
  kSpelledDifferently,  // read as the program's own section or key line but not written as it
                        // writes it: letter case, blanks around the name or value, text after "]"
  kQuotedValue,         // the value stands in quotes, which the window reads without them
  // A key that stands after one the program writes after it: the keys of [配置] in their fixed
  // order, record keys by number, the [配置] section line before [记录].
  kOutOfOrder,

  // --- The keys of [配置]. ---
  kMissingKey,          // a key of [配置] is not there (`name`). `line` is 0.
  kWrongVersion,        // 软件版本 is not "0.9". `text` is its value as read.
  kValueDoesNotUnseal,  // the value of 项目数 or login is not empty but does not unseal; it reads
                        // as empty: a count of 0, or no login password
  kCountNotPlain,       // the count's value is empty or unseals to something other than plain
                        // decimal digits (no sign, no leading zero, no blanks). `text` is what it
                        // unseals to, `count` the number the window reads from it.
  kNegativeCount,       // the count is negative (kCannotOpen). `text` is what it unseals to,
                        // `count` the number the window reads from it.
  kFtpValue,            // an FTP key holds a value; the program writes them empty, never reads them

  // --- Values of either section. ---
  // The value unseals, but is not the digits the program writes for what it holds (lowercase
  // digits, spaces, fill that is not zeros, a NUL in the text).
  kSealedDifferently,

  // --- Record keys 1 to the count (every record key when the count is negative). ---
  kRecordEmpty,          // the value is empty; the window shows an empty entry
  kRecordDoesNotUnseal,  // the value does not unseal; the window shows an empty entry
  kRecordExtraPieces,    // the entry has more than four pieces: those after the fourth are dropped
  // The entry has fewer than three separators; the missing trailing fields are empty.
  // `how_many` is the number of separators (0 to 2).
  kRecordFewSeparators,
  // The entry holds a byte the program writes differently: a 0x80 of its own, the euro sign as
  // older versions wrote it, read as € and written as A2 E3; or a lead byte without a byte that
  // can follow it, read and written as U+FFFD.
  kRecordCharactersRewritten,
  // A record key beyond the count, not read. `count` is the count.
  kRecordBeyondCount,

  // --- The count against the record keys (not for a negative count). ---
  // The count is beyond the highest record key present; the window cuts it to that key. `line` is
  // the line of 项目数, `count` the count, `record` the highest record number present (0: none).
  kRecordsMissing,
  // Record numbers missing between 1 and the highest one present; the window shows empty entries
  // for them, unless it closes them up (kRecordsClosedUp). `line` is the line of the record key
  // right after them, `record` the first number missing, `how_many` how many in a row.
  kRecordGap,
  // So few numbers up to the highest record key are present that the window shows only the
  // records present, in the order of their numbers, numbered anew from 1. `line` is 0, `how_many`
  // the number of entries shown.
  kRecordsClosedUp,

  // --- Nothing above explains it. ---
  // The file differs from what the program writes for what the window reads from it, and no
  // other finding says why. `line` is the line of the first byte that differs.
  kOtherDifference,
};

struct CheckFinding {
  CheckFindingKind kind = CheckFindingKind::kOtherDifference;
  std::size_t line = 0;        // 1-based line of the file where it stands; 0 = the file as a whole
  std::string name;            // a section or key name, GBK bytes
  std::string text;            // a text read from the file (a value, or what one unseals to)
  std::int32_t record = 0;     // a record number
  std::int32_t count = 0;      // the count, as the window reads it from 项目数
  std::size_t how_many = 0;    // a number of lines, record numbers or separators
  std::size_t other_line = 0;  // the line of the section or key of the same name that counts

  friend bool operator==(const CheckFinding&, const CheckFinding&) = default;
};

struct CheckReport {
  CheckVerdict verdict = CheckVerdict::kCannotOpen;
  std::int32_t records = 0;            // entries the window would show (LoadDataFile's table size)
  std::error_code error;               // the system's error for kCannotOpen, when there is one
  std::vector<CheckFinding> findings;  // ordered by line, the file as a whole (line 0) first
};

// Judges the data file at `path` as the window would read it, without any password. A file
// exactly as the program writes it is judged by LoadDataFile's one-pass reading alone; anything
// else is read a second time, line by line, for the findings.
CheckReport CheckDataFile(const std::filesystem::path& path);

}  // namespace varnelle
