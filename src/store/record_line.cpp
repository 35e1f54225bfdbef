#include "store/record_line.h"

#include <iterator>
#include <vector>

#include "common/gbk_text.h"

namespace varnelle {
namespace {

constexpr char kSeparator = '-';
constexpr char kEscapeLead = '\x80';

}  // namespace

namespace {

void AppendEscaped(std::string& out, std::string_view field) {
  for (std::size_t i = 0; i < field.size(); ++i) {
    const char c = field[i];
    if (IsLeadByte(c)) {
      out += c;
      if (i + 1 < field.size()) out += field[++i];
    } else if (c == kSeparator) {
      out += kEscapeLead;
      out += kSeparator;
    } else {
      out += c;
    }
  }
}

std::size_t EscapedSize(std::string_view field) {
  std::size_t size = field.size();
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (IsLeadByte(field[i])) {
      ++i;
    } else if (field[i] == kSeparator) {
      ++size;
    }
  }
  return size;
}

}  // namespace

Text EscapeField(std::string_view field) {
  Text out;
  out.reserve(EscapedSize(field));
  AppendEscaped(out, field);
  return out;
}

Text UnescapeField(std::string_view piece) {
  Text out;
  out.reserve(piece.size());
  for (std::size_t i = 0; i < piece.size(); ++i) {
    const char c = piece[i];
    if (!IsLeadByte(c) || i + 1 >= piece.size()) {
      out += c;
    } else if (c == kEscapeLead && piece[i + 1] == kSeparator) {
      out += kSeparator;
      ++i;
    } else {
      out += c;
      out += piece[++i];
    }
  }
  return out;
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

// One pass that cuts and unescapes at once, stepping by characters as SplitText does: a "-"
// that stands as a character of its own ends a field; 80 2D is a "-" inside a field; a lead
// byte with nothing after it ends the line.
AccountRecord ParseRecordLine(std::string_view line, bool* exact) {
  AccountRecord record;
  Text* const fields[] = {&record.platform, &record.account, &record.password, &record.note};
  std::size_t field = 0;
  std::size_t separators = 0;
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
    if (!IsLeadByte(c)) {
      ++i;
      continue;
    }
    if (i + 1 >= line.size()) {
      ++i;  // a lone lead byte at the end belongs to the field it ends
      break;
    }
    if (c == kEscapeLead && line[i + 1] == kSeparator) {
      fields[field]->append(line.substr(run, i - run));
      *fields[field] += kSeparator;
      i += 2;
      run = i;
      continue;
    }
    i += 2;
  }
  if (field < std::size(fields)) fields[field]->append(line.substr(run, i - run));
  if (exact != nullptr) *exact = separators == 3;
  return record;
}

}  // namespace varnelle
