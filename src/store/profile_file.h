#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The profile (INI) format of the data file: "[name]" lines open sections, "name=value" lines
// set keys. Names match without regard to ASCII letter case and blanks around them; a two-byte
// character (a byte of 0x80 or above and the byte after it) is compared exactly, since its second
// byte may look like an ASCII letter. Values are read whole, blanks around them trimmed.
namespace varnelle {

// `name` without its surrounding blanks, with the ASCII letters of its one-byte characters in
// lower case: two names match exactly when their folded forms are equal.
std::string FoldProfileName(std::string_view name);

// The keys of one section, the first of each name kept.
class ProfileSection {
 public:
  // The value of `key`, or nullptr when the section has no such key.
  const std::string* Find(std::string_view key) const;

  // The folded key names in the order they first appear.
  const std::vector<std::string>& keys() const { return keys_; }

  // Adds a key unless one of the same name is already there; false when it was. `folded_key` must
  // be folded.
  bool Add(std::string folded_key, std::string value);

 private:
  std::unordered_map<std::string, std::string> values_;
  std::vector<std::string> keys_;
};

// One line of a profile file and what Parse made of it, for tools that say where something
// stands. The views point into the bytes given to Parse.
struct ProfileLine {
  enum class Kind {
    kBlank,            // nothing but blanks
    kSection,          // opens the section `name`
    kRepeatedSection,  // names a section already opened: it is skipped, with every line up to
                       // the next section line
    kKey,              // sets the key `name` of the section it stands in
    kRepeatedKey,      // names a key its section already has: not read, the first one counts
    kSkipped,          // stands before the first section or inside a skipped one: not read
  };
  Kind kind = Kind::kBlank;
  std::size_t number = 0;     // from 1; CR LF, a lone CR and a lone LF each end one line
  std::string_view text;      // the line's bytes without its line end
  std::string_view line_end;  // "\r\n", "\r", "\n", or empty for a last line without one
  std::string name;           // the folded name of a section or key line
  std::string_view value;     // a key's value as read: without blanks around it and quotes
  bool has_equals = false;    // the key line holds "=" (one without reads as an empty value)
  bool quoted = false;        // the key's value stood in a pair of matching quotes
};

// A profile file parsed once; lookups do not touch the file again.
class ProfileFile {
 public:
  // Reads the bytes of a profile file, as the Windows profile functions read them. Any run of
  // CR and LF ends a line. A line whose first non-blank byte is "[" and that holds a "]" opens
  // the section named up to its last "]"; a later section of a name already seen is skipped
  // whole. Other non-blank lines inside a section are keys: the name is what comes before the
  // first "=", the value what comes after it, without blanks around it and without one pair of
  // matching quotes ('...' or "...") around it; a line without "=" is a key with an empty value.
  // Lines before the first section are ignored.
  static ProfileFile Parse(std::string_view bytes);

  // Parse that also appends every line of `bytes`, blank ones included, to `lines`.
  static ProfileFile Parse(std::string_view bytes, std::vector<ProfileLine>* lines);

  // The section of that name, or nullptr.
  const ProfileSection* FindSection(std::string_view name) const;

  // The value of `key` in `section`; empty when the section or the key is missing.
  std::string Read(std::string_view section, std::string_view key) const;

 private:
  std::unordered_map<std::string, ProfileSection> sections_;
};

// The text of a profile file's bytes as GBK: a UTF-16 file (little-endian, with its byte-order
// mark) is turned into GBK as the Windows profile functions do; anything else stands as it is.
std::string ProfileFileText(std::string_view bytes);

// Appends a section line "[name]" with its CR LF.
void AppendSectionLine(std::string& out, std::string_view name);

// Appends a key line "key=value" with its CR LF; an empty value leaves nothing after the "=".
void AppendKeyLine(std::string& out, std::string_view key, std::string_view value);

}  // namespace varnelle
