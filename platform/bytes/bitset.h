// Growable byte buffers and bit sets that are mostly zero, with their coded
// form: every run of zero bytes becomes a 0 marker and a run length, non-zero
// bytes stand for themselves, and one 255 byte ends the stream.
#pragma once

#include <cstdint>

namespace vantor {

struct ByteBuffer {
  uint8_t* data = nullptr;
  int32_t capacity = 0;
  int32_t size = 0;
};

// Bit i is bit (i mod 8) of byte i / 8.
struct BitSet {
  ByteBuffer bytes;
  int32_t bit_count = 0;
};

struct CodedBitSet {
  ByteBuffer bytes;
  int32_t byte_count = 0;  // bytes of the set that was coded
};

struct CodedBitSetReader {
  const CodedBitSet* set = nullptr;
  int32_t position = 0;
  int32_t spare = 0;
  uint8_t current = 0;
  int32_t total = 0;
  int32_t remaining = 0;
  bool ok = true;  // false when the stream ran past its bytes
};

// Never shrinks; a capacity of 0 or less releases the data. Returns false on
// allocation failure and keeps the old storage.
bool byte_buffer_set_capacity(ByteBuffer* buffer, int32_t capacity, int32_t keep);
// Both return false, leaving size unchanged, when the buffer cannot grow.
bool byte_buffer_push(ByteBuffer* buffer, const uint8_t* byte);
bool byte_buffer_resize(ByteBuffer* buffer, int32_t n);
void byte_buffer_release(ByteBuffer* buffer);

bool bitset_init(BitSet* set, int32_t byte_count, int32_t bit_count);
// Appends the coded form of set; false when the buffer could not grow.
bool bitset_encode(CodedBitSet* coded, const BitSet* set);
// Positions on the first literal; reader->ok is false for a malformed stream.
void coded_bitset_reader_init(CodedBitSetReader* reader, const CodedBitSet* coded);
// Set bits of a coded set; -1 when the stream does not match its byte count.
int32_t coded_bitset_count(const CodedBitSet* coded);

}  // namespace vantor
