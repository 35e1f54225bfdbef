#include "store/record_line.h"

#include <iterator>

#include "common/gbk_text.h"

namespace varnelle {
namespace {

constexpr char kSeparator = '-';
constexpr char kEscapeLead = '\x80';
constexpr std::string_view kEscapedSeparator = "\x80-";
// GB18030's bytes of U+FFFD, the replacement character.
constexpr std::string_view kReplacement = "\x84\x31\xA4\x37";

// An ASCII byte other than "-": a step of its own, written as it stands. Most bytes of most lines
// are such, so they skip the rest of the rule.
bool IsPlainByte(char c) {
  return static_cast<unsigned char>(c) < 0x80 && c != kSeparator;
}

// What a step of a field (as CharacterStep cuts it) is written and read as when that is not its
// own bytes, or an empty view when it stands as it is. Writer and reader both ask this, so the
// reader gives back exactly what the writer meant.
std::string_view Normalised(char first, std::size_t step) {
  if (step != 1) return {};
  if (first == kOldEuroByte) return kEuroSign;
  if (StartsTwoByteCharacter(first)) return kReplacement;
  return {};
}

// Walks `field` by steps and hands `emit` the bytes the line holds for it, in order: runs of the
// field's own bytes, and in between what a "-" or a normalised step is written as. With
// `escape` false, a "-" is a byte like any other.
template <typename Emit>
void ForEachWrittenPiece(std::string_view field, bool escape, Emit&& emit) {
  std::size_t run = 0;  // start of the bytes not yet handed on
  for (std::size_t at = 0; at < field.size();) {
    if (IsPlainByte(field[at])) {
      ++at;
      continue;
    }
    const std::size_t step = CharacterStep(field, at);
    const std::string_view instead =
        escape && field[at] == kSeparator ? kEscapedSeparator : Normalised(field[at], step);
    if (!instead.empty()) {
      if (at > run) emit(field.substr(run, at - run));
      emit(instead);
      run = at + step;
    }
    at += step;
  }
  if (field.size() > run) emit(field.substr(run));
}

void AppendEscaped(std::string& out, std::string_view field) {
  ForEachWrittenPiece(field, true, [&out](std::string_view piece) { out.append(piece); });
}

std::size_t EscapedSize(std::string_view field) {
  std::size_t size = 0;
  ForEachWrittenPiece(field, true, [&size](std::string_view piece) { size += piece.size(); });
  return size;
}

}  // namespace

Text NormalizeField(std::string_view field) {
  Text out;
  out.reserve(field.size());
  ForEachWrittenPiece(field, false, [&out](std::string_view piece) { out.append(piece); });
  return out;
}

Text EscapeField(std::string_view field) {
  Text out;
  out.reserve(EscapedSize(field));
  AppendEscaped(out, field);
  return out;
}

Text UnescapeField(std::string_view piece) {
  return ParseRecordLine(piece).platform;
}

void AppendRecordLine(std::string& out, const AccountRecord& record) {
  AppendEscaped(out, record.platform);
  out += kSeparator;
  AppendEscaped(out, record.account);
  out += kSeparator;
  AppendEscaped(out, record.password);
  out += kSeparator;
  AppendEscaped(out, record.note);
}

std::size_t RecordLineSize(const AccountRecord& record) {
  return EscapedSize(record.platform) + EscapedSize(record.account) + EscapedSize(record.password) +
         EscapedSize(record.note) + 3;
}

Text MakeRecordLine(const AccountRecord& record) {
  Text line;
  line.reserve(RecordLineSize(record));
  AppendRecordLine(line, record);
  return line;
}

// One pass that cuts, unescapes and normalises at once, by the writer's steps: a "-" of its own
// ends a field; 80 2D is a "-" inside a field; a step the writer normalises is read as what the
// writer would write for it.
AccountRecord ParseRecordLine(std::string_view line, bool* exact, RecordLineShape* shape) {
  AccountRecord record;
  Text* const fields[] = {&record.platform, &record.account, &record.password, &record.note};
  std::size_t field = 0;
  std::size_t separators = 0;
  bool normalised = false;
  std::size_t run = 0;  // start of the bytes not yet copied into the current field
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == kSeparator) {
      fields[field]->append(line.substr(run, i - run));
      ++separators;
      run = ++i;
      if (++field == std::size(fields)) break;  // pieces after the fourth are ignored
      continue;
    }
    if (c == kEscapeLead && i + 1 < line.size() && line[i + 1] == kSeparator) {
      fields[field]->append(line.substr(run, i - run));
      *fields[field] += kSeparator;
      i += kEscapedSeparator.size();
      run = i;
      continue;
    }
    if (IsPlainByte(c)) {
      ++i;
      continue;
    }
    const std::size_t step = CharacterStep(line, i);
    if (const std::string_view instead = Normalised(c, step); !instead.empty()) {
      fields[field]->append(line.substr(run, i - run));
      fields[field]->append(instead);
      normalised = true;
      run = i + step;
    }
    i += step;
  }
  if (field < std::size(fields)) fields[field]->append(line.substr(run, i - run));
  if (exact != nullptr) *exact = separators == 3 && !normalised;
  if (shape != nullptr) *shape = {separators, normalised};
  return record;
}

}  // namespace varnelle
