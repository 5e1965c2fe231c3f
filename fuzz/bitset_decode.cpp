// Reads arbitrary bytes as a coded bit set with an arbitrary byte count: the
// reader and the counter must stay inside the stream. The same bytes taken as
// a plain set must code and count back to their own set bits.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/bytes/bitset.h"
#include "platform/bytes/byte_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantor;
  if (size < 4) return 0;
  const int32_t byte_count = int32_t(load_le32(data));
  CodedBitSet coded;
  for (size_t i = 4; i < size; ++i) byte_buffer_push(&coded.bytes, &data[i]);
  coded.byte_count = byte_count;
  CodedBitSetReader reader;
  coded_bitset_reader_init(&reader, &coded);
  (void)coded_bitset_count(&coded);
  byte_buffer_release(&coded.bytes);

  BitSet set;
  const int32_t bytes = int32_t(size - 4);
  const int32_t bits = bytes * 8 - int32_t(data[0] % 8);
  if (!bitset_init(&set, bytes, bits < 0 ? 0 : bits)) return 0;
  if (bytes > 0) std::memcpy(set.bytes.data, data + 4, size_t(bytes));
  int32_t expected = 0;
  for (int32_t i = 0; i < set.bit_count; ++i) expected += (set.bytes.data[i / 8] >> (i % 8)) & 1;
  CodedBitSet out;
  if (bitset_encode(&out, &set) && set.bit_count > 0 && coded_bitset_count(&out) != expected) std::abort();
  byte_buffer_release(&set.bytes);
  byte_buffer_release(&out.bytes);
  return 0;
}
