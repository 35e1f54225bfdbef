#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/account_record.h"

// The record line: one entry's four fields joined with "-" (platform-account-password-note),
// sealed as one value of the data file.
//
// Writer and reader step through a field by the same rule, CharacterStep (common/gbk_text.h): a
// lead byte 0x81-0xFE with a byte that can follow it is one step, every other byte a step of its
// own. A "-" that is a step of its own separates fields; a "-" inside a field is written as the
// pair 80 2D, which no GBK or GB18030 text holds, because no character starts with 0x80.
//
// Two kinds of step are no GB18030 character, and the writer would otherwise write bytes the
// reader cuts differently; both are read and written as the character they stand for on screen:
// - a 0x80 of its own (other than the 80 of 80 2D) is the euro sign as code page 936 and older
//   versions of this program wrote it: it becomes A2 E3, GB18030's euro sign;
// - a lead byte without a byte that can follow it (at a field's end, before a "-" or any other
//   such byte) is no character, and no conversion of typed text gives one; the screen shows it as
//   U+FFFD. It becomes 84 31 A4 37, GB18030's U+FFFD. Kept, it would take the first byte of what
//   the writer puts after it (the 80 of an escaped "-", the A2 of a euro sign) for its second
//   byte, and whether it is safe would depend on its neighbours; dropped, the field would lose a
//   byte without a trace. Replaced everywhere, a field is read by the same steps wherever it
//   stands, and no field the writer writes ends in a lone lead byte.
// Every other byte is written as it stands, so fields without "-" keep the plain layout.
namespace varnelle {

// `field` as the reader gives it back from a record line: NormalizeField(f) is f whenever f holds
// neither kind of step above, and NormalizeField(NormalizeField(f)) == NormalizeField(f).
Text NormalizeField(std::string_view field);

// The bytes the writer puts in the line for `field`: NormalizeField(field), with every "-"
// written as 80 2D.
Text EscapeField(std::string_view field);

// What the reader gives for `piece`, a field's bytes in the line (no separator in it): every
// 80 2D becomes "-", and the steps above are normalised.
Text UnescapeField(std::string_view piece);

// The four escaped fields joined with "-".
Text MakeRecordLine(const AccountRecord& record);

// Appends MakeRecordLine(record) to `out`; its size is RecordLineSize(record).
void AppendRecordLine(std::string& out, const AccountRecord& record);
std::size_t RecordLineSize(const AccountRecord& record);

// How a record line stands against what the writer gives for the entry read from it.
struct RecordLineShape {
  // The separators read, up to the fourth: 3 in a line as written; a fourth one ends the reading,
  // and what follows it is dropped.
  std::size_t separators = 0;
  // Some step was normalised (a lone 0x80 or a lone lead byte), so the writer would give other
  // bytes for it.
  bool normalised = false;
};

// The entry a record line holds: the pieces between separators, unescaped and normalised, fill
// platform, account, password and note in order. Missing trailing pieces give empty fields;
// pieces after the fourth are ignored. With `exact`, tells whether MakeRecordLine of the entry
// gives `line` back byte for byte: whether it has exactly three separators and nothing was
// normalised. With `shape`, tells which of the two it is.
AccountRecord ParseRecordLine(std::string_view line, bool* exact = nullptr,
                              RecordLineShape* shape = nullptr);

}  // namespace varnelle
