#include "store/profile_file.h"

#include <utility>

#include "common/gbk_text.h"
#include "store/text_encoding.h"

namespace varnelle {
namespace {

// Tab, the line-end and page controls, ^Z and space, as the Windows profile functions trim them.
bool IsBlank(char c) {
  return (c >= '\t' && c <= '\r') || c == '\x1A' || c == ' ';
}

bool IsLineEnd(char c) {
  return c == '\n' || c == '\r';
}

// The size of the line end `rest` starts with: CR LF is one line end, a lone CR or LF another.
std::size_t LineEndSize(std::string_view rest) {
  if (rest.starts_with("\r\n")) return 2;
  return !rest.empty() && IsLineEnd(rest.front()) ? 1 : 0;
}

// A value in matching single or double quotes stands for what is between them.
std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Blanks are one-byte characters and never the second byte of a two-byte one, so trimming can
// look at single bytes.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Position of the first (or, with `last`, the last) one-byte character `c` in `text`, stepping
// over two-byte characters; npos when there is none.
std::size_t FindCharacter(std::string_view text, char c, bool last) {
  std::size_t found = std::string_view::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsLeadByte(text[i])) {
      ++i;
    } else if (text[i] == c) {
      found = i;
      if (!last) break;
    }
  }
  return found;
}

}  // namespace

std::string FoldProfileName(std::string_view name) {
  name = TrimBlanks(name);
  std::string folded;
  folded.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (IsLeadByte(c)) {
      folded += c;
      if (i + 1 < name.size()) folded += name[++i];
    } else if (c >= 'A' && c <= 'Z') {
      folded += static_cast<char>(c - 'A' + 'a');
    } else {
      folded += c;
    }
  }
  return folded;
}

const std::string* ProfileSection::Find(std::string_view key) const {
  const auto it = values_.find(FoldProfileName(key));
  return it == values_.end() ? nullptr : &it->second;
}

bool ProfileSection::Add(std::string folded_key, std::string value) {
  if (values_.contains(folded_key)) return false;
  keys_.push_back(folded_key);
  values_.emplace(std::move(folded_key), std::move(value));
  return true;
}

ProfileFile ProfileFile::Parse(std::string_view bytes) {
  return Parse(bytes, nullptr);
}

ProfileFile ProfileFile::Parse(std::string_view bytes, std::vector<ProfileLine>* lines) {
  using Kind = ProfileLine::Kind;
  ProfileFile file;
  ProfileSection* section = nullptr;
  for (std::size_t number = 1; !bytes.empty(); ++number) {
    std::size_t end = 0;
    while (end < bytes.size() && !IsLineEnd(bytes[end])) ++end;
    const std::size_t end_size = LineEndSize(bytes.substr(end));
    ProfileLine* const noted = lines == nullptr ? nullptr : &lines->emplace_back();
    if (noted != nullptr) {
      noted->number = number;
      noted->text = bytes.substr(0, end);
      noted->line_end = bytes.substr(end, end_size);
    }
    const std::string_view line = TrimBlanks(bytes.substr(0, end));
    bytes.remove_prefix(end + end_size);

    if (line.empty()) continue;
    if (line.front() == '[') {
      const std::size_t close = FindCharacter(line.substr(1), ']', /*last=*/true);
      // A "[" line without "]" is no section; it reads as a key of the section it stands in.
      if (close != std::string_view::npos) {
        const auto [it, added] = file.sections_.try_emplace(FoldProfileName(line.substr(1, close)));
        section = added ? &it->second : nullptr;
        if (noted != nullptr) {
          noted->kind = added ? Kind::kSection : Kind::kRepeatedSection;
          noted->name = it->first;
        }
        continue;
      }
    }
    if (section == nullptr) {
      if (noted != nullptr) noted->kind = Kind::kSkipped;
      continue;
    }
    const std::size_t equals = FindCharacter(line, '=', /*last=*/false);
    std::string name = FoldProfileName(line.substr(0, equals));
    std::string_view value;
    if (equals != std::string_view::npos) value = Unquote(TrimBlanks(line.substr(equals + 1)));
    if (noted != nullptr) {
      noted->name = name;
      noted->value = value;
      noted->has_equals = equals != std::string_view::npos;
      noted->quoted =
          noted->has_equals && value.size() != TrimBlanks(line.substr(equals + 1)).size();
    }
    const bool added = section->Add(std::move(name), std::string(value));
    if (noted != nullptr) noted->kind = added ? Kind::kKey : Kind::kRepeatedKey;
  }
  return file;
}

const ProfileSection* ProfileFile::FindSection(std::string_view name) const {
  const auto it = sections_.find(FoldProfileName(name));
  return it == sections_.end() ? nullptr : &it->second;
}

std::string ProfileFile::Read(std::string_view section, std::string_view key) const {
  const ProfileSection* const found = FindSection(section);
  if (found == nullptr) return std::string();
  const std::string* const value = found->Find(key);
  return value == nullptr ? std::string() : *value;
}

std::string ProfileFileText(std::string_view bytes) {
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
    return Utf16LeToGbk(bytes.substr(2));
  }
  return std::string(bytes);
}

void AppendSectionLine(std::string& out, std::string_view name) {
  out += '[';
  out += name;
  out += "]\r\n";
}

void AppendKeyLine(std::string& out, std::string_view key, std::string_view value) {
  out += key;
  out += '=';
  out += value;
  out += "\r\n";
}

}  // namespace varnelle
