// check: what is wrong with a data file, and where, without any password.
#include <algorithm>

#include "cli/cli_texts.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/file_errors.h"
#include "store/data_file_check.h"
#include "store/leftovers.h"
#include "store/platform_file.h"
#include "texts/book_messages.h"

namespace varnelle {
namespace {

// A file with every record wrong would give a finding a line; the first ones say enough.
constexpr std::size_t kMostFindingsShown = 50;

// Maps each finding kind to its pattern in cli_texts. The patterns carry {name}-style fields that
// FindingLine fills, not %1 markers.
std::u16string_view FindingText(CheckFindingKind kind) {
  using K = CheckFindingKind;
  namespace t = cli_texts;
  switch (kind) {
    case K::kMissing:
      return t::kCheckMissing;
    case K::kFolder:
      return t::kCheckFolder;
    case K::kNotAFile:
      return t::kCheckNotAFile;
    case K::kUnreadable:
      return t::kCheckUnreadable;
    case K::kChangedWhileChecking:
      return t::kCheckChangedWhileChecking;
    case K::kEmptyFile:
      return t::kCheckEmptyFile;
    case K::kUtf16:
      return t::kCheckUtf16;
    case K::kSavedAsUtf8:
      return t::kCheckSavedAsUtf8;
    case K::kLineEnds:
      return t::kCheckLineEnds;
    case K::kNoLineEndAtEnd:
      return t::kCheckNoLineEndAtEnd;
    case K::kBlankLines:
      return t::kCheckBlankLines;
    case K::kLinesBeforeFirstSection:
      return t::kCheckLinesBeforeFirstSection;
    case K::kNoSettingsSection:
      return t::kCheckNoSettingsSection;
    case K::kUnknownSection:
      return t::kCheckUnknownSection;
    case K::kDuplicateSection:
      return t::kCheckDuplicateSection;
    case K::kEmptyRecordSection:
      return t::kCheckEmptyRecordSection;
    case K::kUnknownKey:
      return t::kCheckUnknownKey;
    case K::kNotARecordNumber:
      return t::kCheckNotARecordNumber;
    case K::kDuplicateKey:
      return t::kCheckDuplicateKey;
    case K::kNoEqualsSign:
      return t::kCheckNoEqualsSign;
    case K::kSpelledDifferently:
      return t::kCheckSpelledDifferently;
    case K::kQuotedValue:
      return t::kCheckQuotedValue;
    case K::kOutOfOrder:
      return t::kCheckOutOfOrder;
    case K::kMissingKey:
      return t::kCheckMissingKey;
    case K::kWrongVersion:
      return t::kCheckWrongVersion;
    case K::kValueDoesNotUnseal:
      return t::kCheckValueDoesNotUnseal;
    case K::kCountNotPlain:
      return t::kCheckCountNotPlain;
    case K::kNegativeCount:
      return t::kCheckNegativeCount;
    case K::kFtpValue:
      return t::kCheckFtpValue;
    case K::kSealedDifferently:
      return t::kCheckSealedDifferently;
    case K::kRecordEmpty:
      return t::kCheckRecordEmpty;
    case K::kRecordDoesNotUnseal:
      return t::kCheckRecordDoesNotUnseal;
    case K::kRecordExtraPieces:
      return t::kCheckRecordExtraPieces;
    case K::kRecordFewSeparators:
      return t::kCheckRecordFewSeparators;
    case K::kRecordCharactersRewritten:
      return t::kCheckRecordCharactersRewritten;
    case K::kRecordBeyondCount:
      return t::kCheckRecordBeyondCount;
    case K::kRecordsMissing:
      return t::kCheckRecordsMissing;
    case K::kRecordGap:
      return t::kCheckRecordGap;
    case K::kRecordsClosedUp:
      return t::kCheckRecordsClosedUp;
    case K::kOtherDifference:
      return t::kCheckOtherDifference;
  }
  // Reached only by a value outside the named enumerators, such as one cast from a wider integer,
  // so such a finding still prints a line.
  return t::kCheckOtherDifference;
}

// One finding as a line: where it stands, then what it is. The texts name the finding's fields
// by placeholders: {name}, {text}, {record}, {count}, {n}, {other}, {reason}.
QString FindingLine(const CheckFinding& finding, const CheckReport& report) {
  const QString pattern = Say(FindingText(finding.kind));
  // One pass, so that a name or value from the file that looks like a placeholder stays as it is.
  QString text;
  // Walks the pattern once, copying text up to each '{' and then the value of the field named
  // before the next '}'. With name K and other_line 4, 键“{name}”重复（第一次在第 {other} 行） becomes
  // 键“(Shown form of K)”重复（第一次在第 4 行）. A '{' with no '}' after it copies the rest as it is.
  for (qsizetype at = 0; at < pattern.size();) {
    const qsizetype open = pattern.indexOf(QLatin1Char('{'), at);
    const qsizetype close = open < 0 ? -1 : pattern.indexOf(QLatin1Char('}'), open);
    if (close < 0) {
      text += pattern.mid(at);
      break;
    }
    text += pattern.mid(at, open - at);
    const QString field = pattern.mid(open + 1, close - open - 1);
    if (field == QStringLiteral("name")) {
      text += Shown(finding.name);
    } else if (field == QStringLiteral("text")) {
      text += Shown(finding.text);
    } else if (field == QStringLiteral("record")) {
      text += QString::number(finding.record);
    } else if (field == QStringLiteral("count")) {
      text += QString::number(finding.count);
    } else if (field == QStringLiteral("n")) {
      text += QString::number(finding.how_many);
    } else if (field == QStringLiteral("other")) {
      text += QString::number(finding.other_line);
    } else if (field == QStringLiteral("reason")) {
      // The reason comes from the report's file error, not from the finding, so every finding in
      // one report gives the same reason.
      text += FileErrorReason(report.error);
    }
    // A field name that matches none of the seven is dropped along with its braces, and the scan
    // resumes after the '}'.
    at = close + 1;
  }
  const QString where = finding.line == 0 ? Say(cli_texts::kCheckWholeFile)
                                          : Say(cli_texts::kAtLine).arg(finding.line);
  return QStringLiteral("  ") + where + text;
}

// Turns the verdict into the exit status: one for sound, one for damaged, and one shared by a file
// that is not a book and one that cannot be opened.
int VerdictStatus(CheckVerdict verdict) {
  switch (verdict) {
    case CheckVerdict::kSound:
      return kExitOk;
    case CheckVerdict::kDamaged:
      return kExitFailed;
    case CheckVerdict::kNotABook:
    case CheckVerdict::kCannotOpen:
      break;
  }
  return kExitCannotOpen;
}

// The leftovers of stopped saves beside the book, each with what the next open will do with it;
// nothing is changed here.
void NameLeftovers(const std::filesystem::path& book) {
  // The book's bytes are read once, before the loop, and each leftover's bytes are compared with
  // them by ClassifyLeftover.
  std::string book_bytes;
  ReadWholeFile(book, book_bytes);
  for (const std::filesystem::path& leftover : FindLeftovers(book)) {
    std::string bytes;
    // Starts as the unreadable text and is replaced only by a classification.
    std::u16string_view what = cli_texts::kLeftoverUnreadable;
    if (!ReadWholeFile(leftover, bytes)) {
      switch (ClassifyLeftover(bytes, book_bytes)) {
        case LeftoverKind::kEmpty:
          what = cli_texts::kLeftoverEmpty;
          break;
        case LeftoverKind::kPartial:
          what = cli_texts::kLeftoverPartial;
          break;
        case LeftoverKind::kSameAsBook:
          what = cli_texts::kLeftoverSame;
          break;
        case LeftoverKind::kWholeBook:
          what = cli_texts::kLeftoverWhole;
          break;
      }
    }
    // The two-argument arg fills %1 and %2 in one pass, so a path that itself contains %2 is not
    // substituted again.
    PrintResult(Say(cli_texts::kLeftoverFound).arg(Shown(PathForMessage(leftover)), Say(what)));
  }
}

}  // namespace

// The session goes unused: check reads run.book itself, needs no password and never writes.
int RunCheck(const Invocation& run, Session& /*session*/) {
  const CheckReport report = CheckDataFile(run.book);
  const QString path = Shown(PathForMessage(run.book));
  switch (report.verdict) {
    case CheckVerdict::kSound:
      // A sound file gets a single line, then its leftovers, and returns before any finding is
      // listed.
      PrintResult(Say(cli_texts::kCheckSound).arg(path).arg(report.records));
      NameLeftovers(run.book);
      return kExitOk;
    case CheckVerdict::kDamaged:
      // kCheckDamaged puts %2 before %1 in its text. Chained arg still fills the lowest marker
      // first, so the path lands in %1 and the record count in %2.
      PrintResult(Say(cli_texts::kCheckDamaged).arg(path).arg(report.records));
      break;
    case CheckVerdict::kNotABook:
      PrintResult(Say(cli_texts::kCheckNotABook).arg(path));
      break;
    case CheckVerdict::kCannotOpen:
      PrintResult(Say(cli_texts::kCheckCannotOpen).arg(path));
      break;
  }
  // At most kMostFindingsShown lines are printed; with 120 findings, 50 are shown and
  // kCheckMoreFindings reports the other 70.
  const std::size_t shown = std::min(report.findings.size(), kMostFindingsShown);
  for (std::size_t i = 0; i < shown; ++i) PrintResult(FindingLine(report.findings[i], report));
  if (shown < report.findings.size()) {
    PrintResult(Say(cli_texts::kCheckMoreFindings).arg(report.findings.size() - shown));
  }
  // The tails follow the findings; a file that cannot be opened gets no tail.
  if (report.verdict == CheckVerdict::kDamaged) PrintResult(Say(cli_texts::kCheckDamagedTail));
  if (report.verdict == CheckVerdict::kNotABook) PrintResult(Say(cli_texts::kCheckNotABookTail));
  // Leftovers are listed on every path, even when the book itself could not be opened.
  NameLeftovers(run.book);
  return VerdictStatus(report.verdict);
}

}  // namespace varnelle
