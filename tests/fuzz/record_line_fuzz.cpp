// libFuzzer target for the record line: any bytes read as a line, and any four fields written
// and read back, must give what the writer promises.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "common/gbk_text.h"
#include "store/record_line.h"

namespace {

using varnelle::AccountRecord;
using varnelle::Text;

// Stops the run with the input saved, as libFuzzer does for a crash.
void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "record line: %s\n", what);
  std::abort();
}

// Whether `text` is made of whole steps only: no 80 and no lead byte that stands alone.
bool OnlyWholeCharacters(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t step = varnelle::CharacterStep(text, at);
    const auto byte = static_cast<unsigned char>(text[at]);
    if (step == 1 && byte >= 0x80 && byte <= 0xFE) return false;
    at += step;
  }
  return true;
}

// Any bytes as a line: read without fault; "exact" just when writing the entry again gives the
// same line; what was read is written and read back exactly.
void ReadAnyLine(std::string_view line) {
  bool exact = false;
  varnelle::RecordLineShape shape;
  const AccountRecord read = varnelle::ParseRecordLine(line, &exact, &shape);
  const Text written = varnelle::MakeRecordLine(read);
  Check(exact == (written == line), "exact is not whether the line is written back");
  Check(exact == (shape.separators == 3 && !shape.normalised), "the shape disagrees with exact");
  Check(written.size() == varnelle::RecordLineSize(read), "RecordLineSize is not the line's size");
  bool again = false;
  Check(varnelle::ParseRecordLine(written, &again) == read && again,
        "what was read does not come back");
}

// The bytes cut into four fields (the first three bytes choose where): written and read back,
// each field is its normalised form, which is made of whole characters, is its own normalised
// form, and writes as the field does.
void WriteAnyFields(std::string_view bytes) {
  if (bytes.size() < 3) return;
  std::string_view rest = bytes.substr(3);
  AccountRecord record;
  Text* const fields[] = {&record.platform, &record.account, &record.password, &record.note};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t length = static_cast<unsigned char>(bytes[i]) % (rest.size() + 1);
    *fields[i] = Text(rest.substr(0, length));
    rest.remove_prefix(length);
  }
  record.note = Text(rest);

  const AccountRecord normalised = {
      varnelle::NormalizeField(record.platform), varnelle::NormalizeField(record.account),
      varnelle::NormalizeField(record.password), varnelle::NormalizeField(record.note)};
  const Text line = varnelle::MakeRecordLine(record);
  bool exact = false;
  Check(varnelle::ParseRecordLine(line, &exact) == normalised && exact,
        "written fields do not come back as their normalised form");
  Check(varnelle::MakeRecordLine(normalised) == line, "a normalised field writes differently");
  for (const Text* field :
       {&normalised.platform, &normalised.account, &normalised.password, &normalised.note}) {
    Check(OnlyWholeCharacters(*field), "a normalised field holds a byte that starts nothing");
    Check(varnelle::NormalizeField(*field) == *field, "normalising twice changes a field");
  }
  for (const Text* field : fields) {
    Check(
        varnelle::UnescapeField(varnelle::EscapeField(*field)) == varnelle::NormalizeField(*field),
        "a field escaped and unescaped is not its normalised form");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ReadAnyLine(bytes);
  WriteAnyFields(bytes);
  return 0;
}
