/*
 * Pins the sealed-value format, which the tests below check layer by layer. A key is folded from
 * key text. A frame holds a 4-byte little-endian length, the payload, and zero fill up to a whole
 * number of 8-byte blocks, and it is enciphered block by block. SealBytes and UnsealBytes work on
 * these raw bytes, while SealText and UnsealText work on upper-case hex and stop text at its first
 * NUL. Helpers decipher sealed bytes with the block cipher alone, and build enciphered frames by
 * hand, so the frame layout and the length checks are tested apart from the seal functions.
 */
#include "seal/seal_text.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "seal/des_block.h"
#include "support/case_name.h"

namespace varnelle {
namespace {

using namespace std::string_literals;

using test::CaseName;

// --- Key folding ---

struct FoldCase {
  std::string key_text;
  // The eight key bytes that FoldKey must return for key_text.
  DesKey expected;
};

// Names for the test list: the default printer shows raw object bytes, pointers included.
void PrintTo(const FoldCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.key_text);
}

class FoldKeyTest : public ::testing::TestWithParam<FoldCase> {};

// Byte i of the text is XORed into key byte i mod 8. With 17 bytes, 'Q' at index 16 lands in byte
// 0 together with 'A' and 'I'.
INSTANTIATE_TEST_SUITE_P(
    Seal, FoldKeyTest,
    ::testing::Values(FoldCase{"", {0, 0, 0, 0, 0, 0, 0, 0}},
                      FoldCase{"wren#", {0x77, 0x72, 0x65, 0x6E, 0x23, 0, 0, 0}},
                      FoldCase{"ABCDEFGH", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}},
                      FoldCase{"ABCDEFGHI", {'A' ^ 'I', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}},
                      FoldCase{"ABCDEFGHIJKLMNOPQ",
                               {'A' ^ 'I' ^ 'Q', 'B' ^ 'J', 'C' ^ 'K', 'D' ^ 'L', 'E' ^ 'M',
                                'F' ^ 'N', 'G' ^ 'O', 'H' ^ 'P'}},
                      // The key text ends at its first NUL.
                      FoldCase{"ab\0cdefghijk"s, {'a', 'b', 0, 0, 0, 0, 0, 0}}));

TEST_P(FoldKeyTest, XorsTheKeyTextCyclicallyIntoEightBytes) {
  EXPECT_EQ(FoldKey(GetParam().key_text), GetParam().expected);
}

// --- Hexadecimal codec ---

struct HexCase {
  // text is the hex digits and bytes is what they decode to.
  std::string text;
  Bytes bytes;
};

void PrintTo(const HexCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.text);
}

class HexEncodeTest : public ::testing::TestWithParam<HexCase> {};

// The s suffix keeps the leading NUL byte, where a plain literal would end. The last case holds
// bytes of 0x80 and above.
INSTANTIATE_TEST_SUITE_P(Seal, HexEncodeTest,
                         ::testing::Values(HexCase{"", ""}, HexCase{"616263", "abc"},
                                           HexCase{"000FA0FF", "\x00\x0F\xA0\xFF"s},
                                           HexCase{"CAFDBEDD", "\xCA\xFD\xBE\xDD"}));

TEST_P(HexEncodeTest, WritesUppercaseDigitsAndReadsThemBack) {
  EXPECT_EQ(HexEncode(GetParam().bytes), GetParam().text);
  EXPECT_EQ(HexDecode(GetParam().text), GetParam().bytes);
}

TEST(HexCodec, EveryByteValueSurvivesARoundTrip) {
  Bytes all_bytes;
  for (int b = 0; b < 256; ++b) all_bytes.push_back(static_cast<char>(b));
  const std::string digits = HexEncode(all_bytes);
  // The output must use upper-case digits only, two per byte, 512 in all, and must decode back to
  // all 256 values.
  EXPECT_EQ(digits.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  EXPECT_EQ(HexDecode(digits), all_bytes);
}

class HexDecodeTest : public ::testing::TestWithParam<HexCase> {};

// In "61\xB0 62", the high byte B0 takes the space after it as its partner, and the two read as
// 0x00. The result is therefore 61 00 62, and that space is not dropped.
INSTANTIATE_TEST_SUITE_P(
    Seal, HexDecodeTest,
    ::testing::Values(
        // ASCII spaces anywhere, inside a digit pair too.
        HexCase{" 6 16 26 3 ", "abc"},
        // Full-width spaces anywhere, inside a digit pair too.
        HexCase{"\xA1\xA1"
                "6\xA1\xA1"
                "16\xA1\xA1\xA1\xA1"
                "2",
                "ab"},
        // An unpaired last digit is ignored.
        HexCase{"616", "a"}, HexCase{"6", ""},
        // A lone first byte of a two-byte character at the end is dropped.
        HexCase{"6162\xB0", "ab"}, HexCase{"61 6\xB0", "a"},
        // A high byte takes the next byte as its partner, even a space or half of A1 A1.
        HexCase{"61\xB0 62", "a\0b"s},
        HexCase{"\xB0\xA1\xA1\xA1"
                "6162",
                "\x00\x61\x62"s},
        // Tabs and line breaks are not spaces; they and other non-digits count as 0.
        HexCase{"\t61", "\x06"}, HexCase{"6a2f", "\x60\x20"}, HexCase{"61\r\n62", "\x61\x00\x62"s},
        // The text ends at its first NUL.
        HexCase{"61\0"
                "62"s,
                "a"}));

// These cases check decoding only, since HexEncode never writes spaces or non-digits.
TEST_P(HexDecodeTest, DropsSpacesThenReadsDigitPairs) {
  EXPECT_EQ(HexDecode(GetParam().text), GetParam().bytes);
}

// --- Frame ---

// The frame bytes a sealed byte string holds, read back with the block cipher alone.
Bytes PlainFrame(std::string_view sealed) {
  // Sealed bytes are raw cipher blocks, not hex, so they decipher in place as they are.
  Bytes frame(sealed);
  DecipherBlocks(FoldKey(kSealKeyText), frame);
  return frame;
}

TEST(SealBytes, FramesThePayloadWithItsLengthAndZeroFill) {
  // The frame size is 4 plus the payload length, rounded up to a multiple of 8. For example,
  // "hello" gives 9, so the frame is 16 bytes with seven zeros of fill.
  const struct {
    Bytes payload;
    Bytes frame;
  } cases[] = {
      {"abc",
       "\x03\x00\x00\x00"
       "abc\x00"s},
      {"wxyz", "\x04\x00\x00\x00wxyz"s},
      {"hello", "\x05\x00\x00\x00hello\x00\x00\x00\x00\x00\x00\x00"s},
      {"a\0b"s,
       "\x03\x00\x00\x00"
       "a\x00"
       "b\x00"s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(HexEncode(c.payload));
    EXPECT_EQ(PlainFrame(SealBytes(c.payload, kSealKeyText)), c.frame);
  }

  // 300 payload bytes plus 4 make 304, already a multiple of 8, so this frame has no fill.
  Bytes long_payload(300, 'x');
  const Bytes frame = PlainFrame(SealBytes(long_payload, kSealKeyText));
  ASSERT_EQ(frame.size(), 304U);
  EXPECT_EQ(frame.substr(0, 4), "\x2C\x01\x00\x00"s);  // 300, little-endian
  EXPECT_EQ(frame.substr(4), long_payload);
}

TEST(SealBytes, EmptyPayloadHasNoFrame) {
  // An empty payload gives no bytes at all, not a one-block frame holding length 0.
  EXPECT_EQ(SealBytes("", kSealKeyText), "");
}

// A frame made by hand with any length field and any payload and fill, then enciphered.
Bytes EncipheredFrame(std::int32_t length_field, std::string_view payload_and_fill) {
  // Converting through uint32_t writes a negative length as its two's-complement bytes, so -1
  // becomes FF FF FF FF.
  const auto field = static_cast<std::uint32_t>(length_field);
  Bytes frame;
  // The low byte goes first, matching the little-endian length that SealBytes writes.
  for (unsigned shift = 0; shift < 32; shift += 8) {
    frame.push_back(static_cast<char>((field >> shift) & 0xFFU));
  }
  frame.append(payload_and_fill);
  // Callers pass payload_and_fill so that 4 plus its size is a whole number of blocks. Nothing
  // here checks the length field against it.
  EncipherBlocks(FoldKey(kSealKeyText), frame);
  return frame;
}

struct FrameCase {
  std::string_view name;
  std::int32_t length_field;
  Bytes payload_and_fill;
  Bytes expected;  // empty when the frame is rejected
};

void PrintTo(const FrameCase& c, std::ostream* os) {
  *os << c.name;
}

class UnsealBytesFrameTest : public ::testing::TestWithParam<FrameCase> {};

const Bytes kTwelveBytes = "0123456789AB";
// With the 4-byte length these make frames of 16 and 32 bytes.
const Bytes kTwentyEightBytes = "0123456789ABCDEFGHIJKLMNOPQR";

// N is the frame size in bytes. The cases accept a length L only when 0 < L <= N - 4 and N - 12 <
// L, so N is the smallest block multiple that holds 4 + L. The fill bytes are not checked.
INSTANTIATE_TEST_SUITE_P(
    Seal, UnsealBytesFrameTest,
    ::testing::Values(
        // N = 8
        FrameCase{"one_byte", 1, "a\0\0\0"s, "a"}, FrameCase{"full_block", 4, "abcd", "abcd"},
        FrameCase{"nonzero_fill", 3, "abc\xFF", "abc"}, FrameCase{"zero_length", 0, "abcd", ""},
        FrameCase{"minus_one", -1, "abcd", ""},
        FrameCase{"most_negative", std::numeric_limits<std::int32_t>::min(), "abcd", ""},
        FrameCase{"longer_than_frame", 5, "abcd", ""},
        FrameCase{"largest_length", std::numeric_limits<std::int32_t>::max(), "abcd", ""},
        // N = 16: lengths 5 to 12 fit.
        FrameCase{"smallest_of_two_blocks", 5, kTwelveBytes, kTwelveBytes.substr(0, 5)},
        FrameCase{"largest_of_two_blocks", 12, kTwelveBytes, kTwelveBytes},
        FrameCase{"nonzero_fill_two_blocks", 6, "abcdef\x01\x02\x03\x04\x05\x06", "abcdef"},
        FrameCase{"one_block_too_many", 4, kTwelveBytes, ""},
        FrameCase{"one_byte_too_long", 13, kTwelveBytes, ""},
        // N = 32: lengths 21 to 28 fit.
        FrameCase{"four_blocks", 21, kTwentyEightBytes, kTwentyEightBytes.substr(0, 21)},
        FrameCase{"four_blocks_too_many", 20, kTwentyEightBytes, ""},
        FrameCase{"way_too_many_blocks", 1, kTwentyEightBytes, ""},
        // The payload comes back whole, NUL bytes and all.
        FrameCase{"payload_with_nul", 5, "a\0b\0c\0\0\0\0\0\0\0"s, "a\0b\0c"s}),
    CaseName());

TEST_P(UnsealBytesFrameTest, AcceptsOnlyTheFrameSizeOfItsLength) {
  const FrameCase& c = GetParam();
  EXPECT_EQ(UnsealBytes(EncipheredFrame(c.length_field, c.payload_and_fill), kSealKeyText),
            c.expected);
}

TEST(UnsealBytes, RejectsSizesThatAreNotWholeBlocks) {
  // A three-byte payload gives one block. Confirming that it unseals first means the failures
  // below come only from the cut or added bytes.
  const Bytes sealed = SealBytes("abc", kSealKeyText);
  ASSERT_EQ(UnsealBytes(sealed, kSealKeyText), "abc");
  // The sizes are 0, 7, 1, 9 and 15, none of them a positive multiple of 8.
  for (const Bytes& damaged : {Bytes{}, sealed.substr(0, 7), sealed.substr(0, 1), sealed + "x",
                               sealed + sealed.substr(0, 7)}) {
    EXPECT_EQ(UnsealBytes(damaged, kSealKeyText), "") << damaged.size();
  }
}

TEST(UnsealText, CutsThePayloadAtItsFirstNul) {
  // UnsealBytes returns all five bytes of this frame, NULs included. The text form stops at the
  // first NUL.
  const Bytes sealed = EncipheredFrame(5, "a\0b\0c\0\0\0\0\0\0\0"s);
  EXPECT_EQ(UnsealText(HexEncode(sealed)), "a");
}

// --- Sealed texts ---

// Sealed forms worked out with an independent DES implementation; they pin the stored format.
TEST(SealText, MatchesKnownSealedValues) {
  // "hello" makes a 9-byte frame, which needs two blocks and so 32 digits.
  const struct {
    std::string text;
    std::string sealed;
  } cases[] = {
      {"1", "FD17FBBCD5BCE7BC"},
      {"abc", "F5CC657025909D37"},
      {"\xCA\xFD\xBE\xDD", "3318FFE2955E755C"},  // "数据" in GBK
      {"hello", "6085F366CC5FD2C20053285D07C7FEA8"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SealText(c.text), c.sealed) << c.text;
    EXPECT_EQ(UnsealText(c.sealed), c.text) << c.sealed;
  }
}

TEST(SealText, EmptyTextSealsToEmptyText) {
  EXPECT_EQ(SealText(""), "");
  // A leading NUL makes the text empty, so nothing is sealed.
  EXPECT_EQ(SealText("\0abc"s), "");
  EXPECT_EQ(UnsealText(""), "");
}

TEST(SealText, SealsOnlyTheBytesBeforeTheFirstNul) {
  EXPECT_EQ(SealText("ab\0cd"s), SealText("ab"));
}

TEST(SealText, DigitCountGrowsByWholeBlocks) {
  const struct {
    std::size_t text_bytes;
    std::size_t digits;
  } cases[] = {{1, 16}, {4, 16}, {5, 32}, {12, 32}, {13, 48}, {20, 48}, {21, 64}};
  for (const auto& c : cases) {
    const std::string text(c.text_bytes, 'q');
    const std::string sealed = SealText(text);
    EXPECT_EQ(sealed.size(), c.digits) << c.text_bytes;
    EXPECT_EQ(UnsealText(sealed), text) << c.text_bytes;
  }
}

TEST(SealText, ChangingOneByteChangesOnlyItsBlock) {
  const std::string base = "abcdefghijklmnopqrst";  // 20 bytes: a three-block frame
  const std::string sealed = SealText(base);
  // Sealing must give the same value each time, or the per-block comparison below would mean
  // nothing.
  EXPECT_EQ(SealText(base), sealed);

  for (std::size_t position = 0; position < base.size(); ++position) {
    std::string changed_text = base;
    changed_text[position] = '#';
    const std::string changed = SealText(changed_text);
    ASSERT_EQ(changed.size(), sealed.size());
    const std::size_t block = (position + 4) / 8;  // the frame starts with a 4-byte length
    // Text position 3 is frame byte 7, in block 0, and position 4 is frame byte 8, in block 1.
    for (std::size_t b = 0; b < 3; ++b) {
      // Block b is the 16 digits starting at 16 * b.
      const bool same = changed.substr(b * 16, 16) == sealed.substr(b * 16, 16);
      EXPECT_EQ(same, b != block) << "byte " << position << ", block " << b;
    }
  }
}

struct RoundTripCase {
  std::string_view name;
  std::string text;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
  *os << c.name;
}

class RoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

// Repeats lines until the text reaches at least 6000 bytes. That needs many blocks and a length
// field above 255.
std::string LongText() {
  std::string text;
  for (int i = 0; text.size() < 6000; ++i)
    text += "line " + std::to_string(i) + " \xCA\xFD\xBE\xDD;";
  return text;
}

std::string EveryNonNulByte() {
  std::string text;
  // Starts at 1 because a NUL would end the text.
  for (int b = 1; b < 256; ++b) text.push_back(static_cast<char>(b));
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Seal, RoundTripTest,
    ::testing::Values(
        RoundTripCase{"ascii", "user@example.org"}, RoundTripCase{"gbk", "\xCA\xFD\xBE\xDD"},
        RoundTripCase{"gb18030_four_byte", "a\x94\x39\xFC\x36z\x94\x39\xFC\x36"},
        RoundTripCase{"spaces", "  "}, RoundTripCase{"record_line", "site\x01name\x01pass\x01note"},
        RoundTripCase{"every_byte", EveryNonNulByte()}, RoundTripCase{"long", LongText()}),
    CaseName());

TEST_P(RoundTripTest, UnsealingTheSealedTextGivesItBack) {
  const std::string& text = GetParam().text;
  const std::string sealed = SealText(text);
  // The digit count is twice the frame size. 16 text bytes plus 4 is 20, which rounds up to 24,
  // giving 48 digits.
  EXPECT_EQ(sealed.size(), (text.size() + 4 + 7) / 8 * 16);
  EXPECT_EQ(UnsealText(sealed), text);
}

TEST_P(RoundTripTest, EditsOfTheSealedValue) {
  const std::string& text = GetParam().text;
  const std::string sealed = SealText(text);

  std::string spaced;
  for (std::size_t i = 0; i < sealed.size(); ++i) {
    // Puts a space before the digits where i % 3 is 0 and a full-width space before those where i
    // % 3 is 1. Separators then fall inside digit pairs as well as between them.
    spaced += (i % 3 == 0) ? " " : (i % 3 == 1) ? "\xA1\xA1" : "";
    spaced += sealed[i];
  }
  spaced += " \xA1\xA1";
  EXPECT_EQ(UnsealText(spaced), text);

  // One extra digit is unpaired and ignored, so the value still unseals.
  EXPECT_EQ(UnsealText(sealed + "7"), text);
  // Losing one or two digits loses the last byte, so the bytes are no longer whole blocks.
  EXPECT_EQ(UnsealText(sealed.substr(0, sealed.size() - 1)), "");
  EXPECT_EQ(UnsealText(sealed.substr(0, sealed.size() - 2)), "");
  // One extra byte breaks the whole-block size.
  EXPECT_EQ(UnsealText(sealed + "00"), "");
  // 15 digits give only 7 bytes.
  EXPECT_EQ(UnsealText(sealed.substr(0, 15)), "");
}

TEST(UnsealText, ValuesThatDoNotUnsealGiveTheEmptyText) {
  // These are too short, not whole blocks, or whole blocks that fail the length check. Lower-case
  // digits read as 0, so the lower-case form of the "abc" value does not unseal.
  for (const std::string_view junk :
       {"0", "0123456789ABCDE", "zz", "not a sealed value at all", "0000000000000000",
        "FFFFFFFFFFFFFFFF", "f5cc657025909d37", "\xA1\xA1\xA1\xA1", "\xB0"}) {
    EXPECT_EQ(UnsealText(junk), "") << junk;
  }
}

}  // namespace
}  // namespace varnelle
