#include "seal/des_block.h"

#include <cassert>
#include <cstddef>
#include <cstdint>

namespace varnelle {

namespace {

std::uint8_t ReverseBitOrder(std::uint8_t byte) {
  const unsigned bits = byte;
  unsigned reversed = 0;
  for (unsigned bit = 0; bit < 8; ++bit) {
    reversed = (reversed << 1U) | ((bits >> bit) & 1U);
  }
  return static_cast<std::uint8_t>(reversed);
}

// unsigned char may alias any object, and std::uint8_t is unsigned char wherever nettle builds.
std::uint8_t* AsBytePointer(Bytes& bytes) {
  return reinterpret_cast<std::uint8_t*>(bytes.data());
}

}  // namespace

// Nettle reads each key byte most significant bit first, as DES is usually printed; our keys are
// read the other way round, so each byte is mirrored before the key schedule is built.
DesSchedule::DesSchedule(const DesKey& key) {
  std::uint8_t mirrored[DES_KEY_SIZE];
  for (std::size_t i = 0; i < DES_KEY_SIZE; ++i) mirrored[i] = ReverseBitOrder(key[i]);
  // The return value only flags the weak and semi-weak keys; the schedule is built for every key,
  // and a weak key is as good as any other for this fixed-key seal.
  static_cast<void>(des_set_key(&context_, mirrored));
}

void DesSchedule::Encipher(std::uint8_t* data, std::size_t size) const {
  assert(size % DES_BLOCK_SIZE == 0);
  if (size != 0) des_encrypt(&context_, size, data, data);
}

void DesSchedule::Decipher(std::uint8_t* data, std::size_t size) const {
  assert(size % DES_BLOCK_SIZE == 0);
  if (size != 0) des_decrypt(&context_, size, data, data);
}

void EncipherBlocks(const DesKey& key, Bytes& blocks) {
  DesSchedule(key).Encipher(AsBytePointer(blocks), blocks.size());
}

void DecipherBlocks(const DesKey& key, Bytes& blocks) {
  DesSchedule(key).Decipher(AsBytePointer(blocks), blocks.size());
}

}  // namespace varnelle
