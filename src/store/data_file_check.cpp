#include "store/data_file_check.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "common/integer_text.h"
#include "seal/seal_text.h"
#include "store/data_file.h"
#include "store/data_file_layout.h"
#include "store/platform_file.h"
#include "store/profile_file.h"
#include "store/record_line.h"

namespace varnelle {
namespace {

using namespace data_file_layout;
using Kind = CheckFindingKind;
using LineKind = ProfileLine::Kind;

// How often the file is read again when it changed between the load and the line-by-line reading.
constexpr int kAttempts = 3;

// Where kSettingsKeys holds each key.
constexpr std::size_t kVersionIndex = 0;
constexpr std::size_t kCountIndex = 1;
constexpr std::size_t kLoginIndex = 2;

constexpr std::string_view kUtf16ByteOrderMark = "\xFF\xFE";
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf8SettingsSection = "\xE9\x85\x8D\xE7\xBD\xAE";  // 配置 in UTF-8
constexpr std::string_view kUtf8RecordSection = "\xE8\xAE\xB0\xE5\xBD\x95";    // 记录 in UTF-8

std::optional<std::size_t> SettingsKeyIndex(std::string_view name) {
  const auto it = std::find(kSettingsKeys.begin(), kSettingsKeys.end(), name);
  if (it == kSettingsKeys.end()) return std::nullopt;
  return static_cast<std::size_t>(it - kSettingsKeys.begin());
}

// The 1-based line of `bytes` on which the byte at `offset` stands.
std::size_t LineAt(std::string_view bytes, std::size_t offset) {
  std::size_t line = 1;
  for (std::size_t i = 0; i < offset && i < bytes.size(); ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) {
      ++line;
    }
  }
  return line;
}

// Whether `text` is `written` with a pair of quotes around the value, and nothing else.
bool OnlyQuotesDiffer(std::string_view text, std::string_view written, std::size_t value_start) {
  if (text.size() != written.size() + 2) return false;
  return text.substr(0, value_start) == written.substr(0, value_start) &&
         text.substr(value_start + 1, text.size() - value_start - 2) == written.substr(value_start);
}

// The line-by-line reading of a file that is not sound: what stands where, and what of it the
// window reads, checked against what the program writes.
class FileScan {
 public:
  explicit FileScan(std::vector<CheckFinding>& findings) : findings_(findings) {}

  // The lines in order: line ends, blank lines, sections, key names and their spelling.
  void ReadLines(const std::vector<ProfileLine>& lines);
  // The keys of [配置] and their values; sets the count.
  void CheckSettings();
  // The record keys against the count, and their values. `shown` is the number of entries the
  // window shows.
  void CheckRecords(std::int32_t shown);

  bool saw_utf8_names() const { return saw_utf8_names_; }

 private:
  enum class Where { kBeforeSections, kSettings, kRecords, kElsewhere };

  CheckFinding& Add(Kind kind, std::size_t line, std::string_view name = {});
  // Adds to the finding at `index` (made with `kind` and `line` when there is none yet) one more
  // line it covers.
  void Tally(std::optional<std::size_t>& index, Kind kind, std::size_t line);

  void ReadSection(const ProfileLine& line);
  void ReadKey(const ProfileLine& line);
  void ReadSettingsKey(const ProfileLine& line);
  void CheckSpelling(const ProfileLine& line, std::int32_t record);
  void CheckCount(const ProfileLine& line);
  void CheckLogin(const ProfileLine& line);
  void CheckRecordValue(const ProfileLine& line, std::int32_t record);
  void CheckCountAgainstRecords(std::vector<std::pair<std::int32_t, const ProfileLine*>> present,
                                std::int32_t shown);

  std::vector<CheckFinding>& findings_;
  Where where_ = Where::kBeforeSections;
  // The findings that count lines of their kind: line ends, blank lines, and the lines not read
  // before the first section or in the section that stands where they are.
  std::optional<std::size_t> line_ends_, blank_lines_, skipped_;
  std::unordered_map<std::string, std::size_t> section_lines_;
  std::unordered_map<std::string, std::size_t> settings_key_lines_, record_key_lines_;
  std::size_t settings_line_ = 0, records_line_ = 0;
  std::size_t record_section_size_ = 0;  // lines of the first [记录] that are not blank
  bool saw_utf8_names_ = false;

  std::array<const ProfileLine*, kSettingsKeys.size()> settings_keys_{};
  std::size_t settings_order_ = 0;  // the highest place of a key of [配置] read so far
  std::vector<std::pair<std::int32_t, const ProfileLine*>> record_keys_;  // in file order
  std::int32_t count_ = 0;
  std::size_t count_line_ = 0;
};

CheckFinding& FileScan::Add(Kind kind, std::size_t line, std::string_view name) {
  CheckFinding& finding = findings_.emplace_back();
  finding.kind = kind;
  finding.line = line;
  finding.name = name;
  return finding;
}

void FileScan::Tally(std::optional<std::size_t>& index, Kind kind, std::size_t line) {
  if (!index) {
    Add(kind, line);
    index = findings_.size() - 1;
  }
  ++findings_[*index].how_many;
}

void FileScan::ReadLines(const std::vector<ProfileLine>& lines) {
  for (const ProfileLine& line : lines) {
    if (line.line_end.empty()) {
      Add(Kind::kNoLineEndAtEnd, line.number);
    } else if (line.line_end != "\r\n") {
      Tally(line_ends_, Kind::kLineEnds, line.number);
    }
    switch (line.kind) {
      case LineKind::kBlank:
        Tally(blank_lines_, Kind::kBlankLines, line.number);
        break;
      case LineKind::kSkipped:
        // Before the first section there is no finding yet; inside a skipped section it is the
        // section's.
        Tally(skipped_, Kind::kLinesBeforeFirstSection, line.number);
        break;
      case LineKind::kSection:
      case LineKind::kRepeatedSection:
        ReadSection(line);
        break;
      case LineKind::kKey:
      case LineKind::kRepeatedKey:
        ReadKey(line);
        break;
    }
  }
  if (records_line_ != 0 && record_section_size_ == 0) {
    Add(Kind::kEmptyRecordSection, records_line_, kRecordSection);
  }
}

void FileScan::ReadSection(const ProfileLine& line) {
  skipped_.reset();
  if (line.kind == LineKind::kRepeatedSection) {
    where_ = Where::kElsewhere;
    Add(Kind::kDuplicateSection, line.number, line.name).other_line = section_lines_[line.name];
    skipped_ = findings_.size() - 1;
    return;
  }
  section_lines_[line.name] = line.number;
  if (line.name == kSettingsSection) {
    where_ = Where::kSettings;
    settings_line_ = line.number;
    if (records_line_ != 0) Add(Kind::kOutOfOrder, line.number, line.name);
  } else if (line.name == kRecordSection) {
    where_ = Where::kRecords;
    records_line_ = line.number;
  } else {
    where_ = Where::kElsewhere;
    saw_utf8_names_ |= line.name == kUtf8SettingsSection || line.name == kUtf8RecordSection;
    Add(Kind::kUnknownSection, line.number, line.name);
    skipped_ = findings_.size() - 1;
    return;
  }
  if (line.text != "[" + line.name + "]") Add(Kind::kSpelledDifferently, line.number, line.name);
}

void FileScan::ReadKey(const ProfileLine& line) {
  if (where_ == Where::kElsewhere || where_ == Where::kBeforeSections) {
    Tally(skipped_, Kind::kLinesBeforeFirstSection, line.number);
    return;
  }
  auto& key_lines = where_ == Where::kSettings ? settings_key_lines_ : record_key_lines_;
  if (where_ == Where::kRecords) ++record_section_size_;
  if (line.kind == LineKind::kRepeatedKey) {
    CheckFinding& finding = Add(Kind::kDuplicateKey, line.number, line.name);
    finding.other_line = key_lines[line.name];
    if (where_ == Where::kRecords) finding.record = RecordNumber(line.name);
    return;
  }
  key_lines[line.name] = line.number;
  if (where_ == Where::kSettings) {
    ReadSettingsKey(line);
    return;
  }
  const std::int32_t number = RecordNumber(line.name);
  if (number == 0) {
    Add(Kind::kNotARecordNumber, line.number, line.name);
    return;
  }
  record_keys_.emplace_back(number, &line);
}

void FileScan::ReadSettingsKey(const ProfileLine& line) {
  const std::optional<std::size_t> index = SettingsKeyIndex(line.name);
  if (!index) {
    Add(Kind::kUnknownKey, line.number, line.name);
    return;
  }
  settings_keys_[*index] = &line;
  if (*index < settings_order_) {
    Add(Kind::kOutOfOrder, line.number, line.name);
  } else {
    settings_order_ = *index;
  }
  CheckSpelling(line, 0);
}

// A key line the window reads as one the program writes: is it written byte for byte so?
void FileScan::CheckSpelling(const ProfileLine& line, std::int32_t record) {
  if (!line.has_equals) {
    Add(Kind::kNoEqualsSign, line.number, line.name).record = record;
    return;
  }
  const std::string written = line.name + "=" + std::string(line.value);
  if (line.text == written) return;
  if (line.quoted) Add(Kind::kQuotedValue, line.number, line.name).record = record;
  if (!line.quoted || !OnlyQuotesDiffer(line.text, written, line.name.size() + 1)) {
    Add(Kind::kSpelledDifferently, line.number, line.name).record = record;
  }
}

void FileScan::CheckSettings() {
  if (settings_line_ == 0) {
    Add(Kind::kNoSettingsSection, 0);
    return;
  }
  for (std::size_t i = 0; i < kSettingsKeys.size(); ++i) {
    if (settings_keys_[i] == nullptr) Add(Kind::kMissingKey, 0, kSettingsKeys[i]);
  }
  if (const ProfileLine* const version = settings_keys_[kVersionIndex];
      version != nullptr && version->value != kVersionText) {
    Add(Kind::kWrongVersion, version->number, version->name).text = version->value;
  }
  if (settings_keys_[kCountIndex] != nullptr) CheckCount(*settings_keys_[kCountIndex]);
  if (settings_keys_[kLoginIndex] != nullptr) CheckLogin(*settings_keys_[kLoginIndex]);
  for (std::size_t i = kFirstFtpIndex; i < kSettingsKeys.size(); ++i) {
    const ProfileLine* const ftp = settings_keys_[i];
    if (ftp != nullptr && !ftp->value.empty()) Add(Kind::kFtpValue, ftp->number, ftp->name);
  }
}

void FileScan::CheckCount(const ProfileLine& line) {
  count_line_ = line.number;
  std::string text;
  if (!line.value.empty()) {
    bool exact = false;
    text = UnsealTextExactly(line.value, exact);
    if (text.empty()) {
      Add(Kind::kValueDoesNotUnseal, line.number, line.name);
      return;
    }
    if (!exact) Add(Kind::kSealedDifferently, line.number, line.name);
  }
  count_ = TextToInteger(text);
  if (count_ < 0) {
    CheckFinding& finding = Add(Kind::kNegativeCount, line.number, line.name);
    finding.text = text;
    finding.count = count_;
  } else if (text != IntegerToText(count_)) {
    CheckFinding& finding = Add(Kind::kCountNotPlain, line.number, line.name);
    finding.text = text;
    finding.count = count_;
  }
}

void FileScan::CheckLogin(const ProfileLine& line) {
  if (line.value.empty()) return;  // no login password
  bool exact = false;
  if (UnsealTextExactly(line.value, exact).empty()) {
    Add(Kind::kValueDoesNotUnseal, line.number, line.name);
  } else if (!exact) {
    Add(Kind::kSealedDifferently, line.number, line.name);
  }
}

void FileScan::CheckRecords(std::int32_t shown) {
  // With a negative count the window stops; every record key is still looked at.
  const bool bounded = count_ >= 0;
  std::int32_t order = 0;
  std::vector<std::pair<std::int32_t, const ProfileLine*>> present;  // each record key read
  for (const auto& [number, line] : record_keys_) {
    if (bounded && number > count_) {
      CheckFinding& finding = Add(Kind::kRecordBeyondCount, line->number, line->name);
      finding.record = number;
      finding.count = count_;
      continue;
    }
    if (number < order) {
      Add(Kind::kOutOfOrder, line->number, line->name).record = number;
    } else {
      order = number;
    }
    CheckSpelling(*line, number);
    CheckRecordValue(*line, number);
    present.emplace_back(number, line);
  }
  if (bounded) CheckCountAgainstRecords(std::move(present), shown);
}

void FileScan::CheckRecordValue(const ProfileLine& line, std::int32_t record) {
  if (line.value.empty()) {
    Add(Kind::kRecordEmpty, line.number, line.name).record = record;
    return;
  }
  bool exact = false;
  const std::string text = UnsealTextExactly(line.value, exact);
  if (text.empty()) {
    Add(Kind::kRecordDoesNotUnseal, line.number, line.name).record = record;
    return;
  }
  if (!exact) Add(Kind::kSealedDifferently, line.number, line.name).record = record;
  RecordLineShape shape;
  ParseRecordLine(text, nullptr, &shape);
  // Written back, the entry loses the pieces after the fourth, or gains the separators missing.
  if (shape.separators > 3) {
    Add(Kind::kRecordExtraPieces, line.number, line.name).record = record;
  } else if (shape.separators < 3) {
    CheckFinding& finding = Add(Kind::kRecordFewSeparators, line.number, line.name);
    finding.record = record;
    finding.how_many = shape.separators;
  }
  if (shape.normalised)
    Add(Kind::kRecordCharactersRewritten, line.number, line.name).record = record;
}

void FileScan::CheckCountAgainstRecords(
    std::vector<std::pair<std::int32_t, const ProfileLine*>> present, std::int32_t shown) {
  std::sort(present.begin(), present.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  const std::int32_t highest = present.empty() ? 0 : present.back().first;
  if (count_ > highest) {
    CheckFinding& finding = Add(Kind::kRecordsMissing, count_line_, kCountKey);
    finding.count = count_;
    finding.record = highest;
  }
  std::int32_t previous = 0;
  for (const auto& [number, line] : present) {
    if (number > previous + 1) {
      CheckFinding& finding = Add(Kind::kRecordGap, line->number, line->name);
      finding.record = previous + 1;
      finding.how_many = static_cast<std::size_t>(number - previous - 1);
    }
    previous = number;
  }
  // The load fills the numbers up to the highest key, unless it closed them up.
  if (shown < std::min(count_, highest)) {
    Add(Kind::kRecordsClosedUp, 0).how_many = static_cast<std::size_t>(shown);
  }
}

// A finding with nothing but its kind and line.
CheckFinding Finding(Kind kind, std::size_t line = 0) {
  CheckFinding finding;
  finding.kind = kind;
  finding.line = line;
  return finding;
}

CheckReport CannotOpen(Kind kind, const std::error_code& error) {
  CheckReport report;
  report.verdict = CheckVerdict::kCannotOpen;
  report.error = error;
  report.findings.push_back(Finding(kind));
  return report;
}

// Why a file could not be read, from the error reading it gave.
CheckReport CannotOpen(const std::error_code& error) {
  if (error == std::errc::is_a_directory) return CannotOpen(Kind::kFolder, error);
  if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) {
    return CannotOpen(Kind::kMissing, error);
  }
  if (error == std::errc::not_supported) return CannotOpen(Kind::kNotAFile, error);
  return CannotOpen(Kind::kUnreadable, error);
}

// The findings and verdict for `bytes`, which LoadDataFile loaded into `settings` and `table`
// with `loaded` and did not find sound.
CheckReport Judge(const std::string& bytes, const LoadResult& loaded, const AppSettings& settings,
                  const RecordTable& table) {
  CheckReport report;
  report.records = loaded.ok() ? static_cast<std::int32_t>(table.size()) : 0;
  std::vector<CheckFinding>& findings = report.findings;
  if (bytes.empty()) {
    report.verdict = CheckVerdict::kNotABook;
    findings.push_back(Finding(Kind::kEmptyFile));
    return report;
  }

  // The text the window reads: a UTF-16 file is turned into GBK the way the load does it.
  std::string converted;
  std::string_view text = bytes;
  if (text.starts_with(kUtf16ByteOrderMark)) {
    findings.push_back(Finding(Kind::kUtf16));
    converted = ProfileFileText(bytes);
    text = converted;
  }
  std::vector<ProfileLine> lines;
  const ProfileFile profile = ProfileFile::Parse(text, &lines);

  FileScan scan(findings);
  scan.ReadLines(lines);
  scan.CheckSettings();
  scan.CheckRecords(report.records);
  if (text.starts_with(kUtf8ByteOrderMark) || scan.saw_utf8_names()) {
    findings.push_back(Finding(Kind::kSavedAsUtf8));
  }

  if (!loaded.ok()) {
    report.verdict = CheckVerdict::kCannotOpen;
  } else if (profile.FindSection(kSettingsSection) == nullptr &&
             profile.FindSection(kRecordSection) == nullptr) {
    report.verdict = CheckVerdict::kNotABook;
  } else {
    report.verdict = CheckVerdict::kDamaged;
  }
  if (findings.empty()) {
    const std::string written = RenderDataFile(settings, table);
    const auto differs =
        std::mismatch(bytes.begin(), bytes.end(), written.begin(), written.end()).first;
    findings.push_back(Finding(Kind::kOtherDifference,
                               LineAt(bytes, static_cast<std::size_t>(differs - bytes.begin()))));
  }
  std::stable_sort(findings.begin(), findings.end(),
                   [](const CheckFinding& a, const CheckFinding& b) { return a.line < b.line; });
  return report;
}

// Whether the bytes read for the findings are the ones LoadDataFile judged.
bool SameFileAsLoaded(const LoadResult& loaded, const std::string& bytes,
                      const CheckReport& report) {
  if (loaded.ok()) return loaded.disk.last_seen == FileFingerprint::Of(bytes);
  return std::any_of(report.findings.begin(), report.findings.end(),
                     [](const CheckFinding& f) { return f.kind == Kind::kNegativeCount; });
}

}  // namespace

CheckReport CheckDataFile(const std::filesystem::path& path) {
  for (int attempt = 1;; ++attempt) {
    AppSettings settings;
    RecordTable table;
    const LoadResult loaded = LoadDataFile(path, settings, table);
    if (loaded.problem == LoadProblem::kUnreadable || loaded.problem == LoadProblem::kNotAFile) {
      return CannotOpen(loaded.error);
    }
    // The load reads a missing file, or a folder, as an empty book; the check says what it is.
    const bool absent = loaded.ok() && !loaded.disk.last_seen.present;
    if (loaded.ok() && !absent && !loaded.disk.keep_copy_before_next_save) {
      CheckReport report;
      report.verdict = CheckVerdict::kSound;
      report.records = static_cast<std::int32_t>(table.size());
      return report;
    }

    std::string bytes;
    const std::error_code error = ReadWholeFile(path, bytes);
    if (absent && error) return CannotOpen(error);
    if (!absent && !error) {
      CheckReport report = Judge(bytes, loaded, settings, table);
      if (SameFileAsLoaded(loaded, bytes, report)) return report;
    }
    if (attempt == kAttempts) return CannotOpen(Kind::kChangedWhileChecking, error);
  }
}

}  // namespace varnelle
