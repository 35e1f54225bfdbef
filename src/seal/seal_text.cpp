#include "seal/seal_text.h"

#include <cstddef>
#include <cstdint>
#include <limits>

#include "common/gbk_text.h"
#include "seal/des_block.h"

namespace varnelle {

namespace {

constexpr std::size_t kBlockSize = 8;
constexpr std::size_t kLengthFieldSize = 4;
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// The bytes of a text: those before its first NUL, or all of them when it holds none.
std::string_view TextBytes(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

std::uint8_t ByteAt(std::string_view bytes, std::size_t index) {
  return static_cast<std::uint8_t>(bytes[index]);
}

// For each byte, its value as an uppercase hexadecimal digit, or -1.
constexpr std::array<std::int8_t, 256> kDigitValues = [] {
  std::array<std::int8_t, 256> values{};
  values.fill(-1);
  for (std::size_t i = 0; i < kHexDigits.size(); ++i) {
    values[static_cast<unsigned char>(kHexDigits[i])] = static_cast<std::int8_t>(i);
  }
  return values;
}();

// For each byte, its two digits.
constexpr std::array<std::array<char, 2>, 256> kDigitPairs = [] {
  std::array<std::array<char, 2>, 256> pairs{};
  for (std::size_t i = 0; i < pairs.size(); ++i)
    pairs[i] = {kHexDigits[i >> 4], kHexDigits[i & 15]};
  return pairs;
}();

// The value of a hexadecimal digit. Anything else (lowercase letters, control characters, the
// bytes of two-byte characters) counts as 0: the decoded bytes still go through the frame checks,
// which turn away nearly all such garbage.
std::uint8_t DigitValue(char c) {
  const std::int8_t value = kDigitValues[static_cast<unsigned char>(c)];
  return value < 0 ? std::uint8_t{0} : static_cast<std::uint8_t>(value);
}

// The schedule of the fixed key, built on first use.
const DesSchedule& SealSchedule() {
  static const DesSchedule schedule(FoldKey(kSealKeyText));
  return schedule;
}

std::uint8_t* AsBytes(std::string& bytes) {
  // unsigned char may alias any object, and std::uint8_t is unsigned char wherever nettle builds.
  return reinterpret_cast<std::uint8_t*>(bytes.data());
}

// The size of the frame a payload of `size` bytes takes: length field and payload, filled up to
// whole blocks.
std::size_t FrameSize(std::size_t size) {
  return (kLengthFieldSize + size + kBlockSize - 1) / kBlockSize * kBlockSize;
}

// `frame` made the frame of `payload`, before it is enciphered: the payload's length as four
// little-endian bytes, the payload, then zeros up to whole blocks.
void FillFrame(std::string& frame, std::string_view payload) {
  frame.assign(FrameSize(payload.size()), '\0');
  const auto length = static_cast<std::uint32_t>(payload.size());
  for (std::size_t i = 0; i < kLengthFieldSize; ++i) {
    frame[i] = static_cast<char>((length >> (8 * i)) & 0xFFU);
  }
  payload.copy(frame.data() + kLengthFieldSize, payload.size());
}

// The payload of a deciphered frame of `size` bytes, or nothing when its length field does not
// fit the size exactly as SealBytes makes it.
bool FramePayload(std::string_view frame, std::string_view& payload) {
  std::uint32_t field = 0;
  for (std::size_t i = kLengthFieldSize; i-- > 0;) {
    field = (field << 8) | ByteAt(frame, i);
  }
  // The conversion is modular since C++20, so a field with its top bit set reads as negative.
  const auto length = static_cast<std::int32_t>(field);
  if (length <= 0) return false;
  // Accept only the one frame size SealBytes makes for this length: length + 4 <= size and
  // size < length + 12, that is, at most 7 fill bytes. The sums stay far below 2^64.
  const auto payload_size = static_cast<std::uint64_t>(length);
  const auto frame_bytes = static_cast<std::uint64_t>(frame.size());
  if (payload_size + kLengthFieldSize > frame_bytes) return false;
  if (frame_bytes >= payload_size + kLengthFieldSize + kBlockSize) return false;
  payload = frame.substr(kLengthFieldSize, static_cast<std::size_t>(payload_size));
  return true;
}

// Drops the ASCII spaces and the full-width spaces (A1 A1) of a text. A byte of 0x80 or more is
// the first of a two-byte character: the pair is kept whole unless it is the full-width space, so
// a space that is a character's second byte stays. A first byte with nothing after it is dropped.
std::string RemoveSpaces(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (!IsLeadByte(text[i])) {
      if (text[i] != ' ') kept.push_back(text[i]);
      ++i;
      continue;
    }
    if (i + 1 >= text.size()) break;
    if (!(ByteAt(text, i) == 0xA1 && ByteAt(text, i + 1) == 0xA1)) kept.append(text.substr(i, 2));
    i += 2;
  }
  return kept;
}

}  // namespace

DesKey FoldKey(std::string_view key_text) {
  DesKey key{};
  const std::string_view bytes = TextBytes(key_text);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    key[i % key.size()] = static_cast<std::uint8_t>(key[i % key.size()] ^ ByteAt(bytes, i));
  }
  return key;
}

Bytes SealBytes(std::string_view payload, std::string_view key_text) {
  // A payload whose length the 32-bit field cannot hold has no frame, like the empty one.
  if (payload.empty() ||
      payload.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    return {};
  }
  Bytes frame;
  FillFrame(frame, payload);
  EncipherBlocks(FoldKey(key_text), frame);
  return frame;
}

Bytes UnsealBytes(std::string_view sealed, std::string_view key_text) {
  const std::size_t size = sealed.size();
  if (size == 0 || size % kBlockSize != 0) return {};

  Bytes frame(sealed);
  DecipherBlocks(FoldKey(key_text), frame);
  std::string_view payload;
  if (!FramePayload(frame, payload)) return {};
  return Bytes(payload);
}

std::string HexEncode(std::string_view bytes) {
  std::string digits(bytes.size() * 2, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto& pair = kDigitPairs[ByteAt(bytes, i)];
    digits[2 * i] = pair[0];
    digits[2 * i + 1] = pair[1];
  }
  return digits;
}

Bytes HexDecode(std::string_view text) {
  const std::string digits = RemoveSpaces(TextBytes(text));
  Bytes bytes;
  bytes.reserve(digits.size() / 2);
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
    const auto high = DigitValue(digits[i]);
    const auto low = DigitValue(digits[i + 1]);
    bytes.push_back(static_cast<char>((high << 4) | low));
  }
  return bytes;
}

std::size_t SealedSize(std::string_view text) {
  const std::string_view bytes = TextBytes(text);
  if (bytes.empty() ||
      bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    return 0;
  }
  return 2 * FrameSize(bytes.size());
}

void AppendSealed(std::string& out, std::string_view text) {
  const std::string_view payload = TextBytes(text);
  const std::size_t digits = SealedSize(payload);
  if (digits == 0) return;
  // One frame buffer for the run, so sealing a book allocates nothing per value.
  thread_local std::string frame;
  FillFrame(frame, payload);
  SealSchedule().Encipher(AsBytes(frame), frame.size());

  const std::size_t start = out.size();
  out.resize(start + digits);
  char* to = out.data() + start;
  for (const char byte : frame) {
    const auto& pair = kDigitPairs[static_cast<unsigned char>(byte)];
    *to++ = pair[0];
    *to++ = pair[1];
  }
}

std::string SealText(std::string_view text) {
  std::string sealed;
  sealed.reserve(SealedSize(text));
  AppendSealed(sealed, text);
  return sealed;
}

std::string UnsealText(std::string_view sealed) {
  bool exact = false;
  return UnsealTextExactly(sealed, exact);
}

std::string UnsealTextExactly(std::string_view sealed, bool& exact) {
  exact = sealed.empty();
  if (sealed.empty()) return {};
  // What the save writes: whole blocks of uppercase digits. Anything else takes the long way,
  // which reads what it can and never comes back exactly.
  if (sealed.size() % (2 * kBlockSize) != 0) {
    return std::string(TextBytes(UnsealBytes(HexDecode(sealed), kSealKeyText)));
  }
  thread_local std::string frame;
  frame.resize(sealed.size() / 2);
  for (std::size_t i = 0; i < frame.size(); ++i) {
    const std::int8_t high = kDigitValues[static_cast<unsigned char>(sealed[2 * i])];
    const std::int8_t low = kDigitValues[static_cast<unsigned char>(sealed[2 * i + 1])];
    if ((high | low) < 0)
      return std::string(TextBytes(UnsealBytes(HexDecode(sealed), kSealKeyText)));
    frame[i] = static_cast<char>(high << 4 | low);
  }
  SealSchedule().Decipher(AsBytes(frame), frame.size());
  std::string_view payload;
  if (!FramePayload(frame, payload)) return {};
  const std::string_view text = TextBytes(payload);
  const std::string_view fill = std::string_view(frame).substr(kLengthFieldSize + payload.size());
  exact = text.size() == payload.size() && fill.find_first_not_of('\0') == std::string_view::npos;
  return std::string(text);
}

}  // namespace varnelle
