/*
 * Packs a bit set into a byte stream that shortens runs of zero bytes, and checks and counts such
 * a stream without unpacking it. Nonzero bytes are stored as they are; a run becomes a 0 and its
 * length, and one 255 closes the stream. The unpacked length is kept beside the stream in
 * byte_count, and the reader relies on it to find the end. After coded_bitset_reader_init, current
 * holds a byte of the set, position the next stream byte and remaining the set bytes still to
 * come, which is where coded_bitset_count takes over.
 */
#include "platform/bytes/bitset.h"

#include <bit>
#include <climits>
#include <cstring>
#include <new>

namespace vantor {

namespace {

constexpr uint8_t kEndByte = 255;
constexpr int kMaxRun = 255;

// A length fits one byte, so long runs are split: 300 zeros become 0 255 0 45. A count of 0 writes
// nothing.
bool write_zero_run(CodedBitSet* coded, int32_t zeros) {
  while (zeros > 0) {
    const uint8_t marker = 0;
    if (!byte_buffer_push(&coded->bytes, &marker)) return false;
    const uint8_t n = zeros < 256 ? uint8_t(zeros) : uint8_t(kMaxRun);
    if (!byte_buffer_push(&coded->bytes, &n)) return false;
    zeros = zeros < 256 ? 0 : zeros - kMaxRun;
  }
  return true;
}

// A bounded view of the coded bytes: reads past the stream fail.
struct CodedView {
  const uint8_t* data;
  int32_t size;
  bool ok = true;
  uint8_t at(int32_t i) {
    // The returned value is nonzero, so loops that skip zero runs also stop at the end of the
    // data; ok stays false from then on.
    if (i < 0 || i >= size) { ok = false; return kEndByte; }
    return data[i];
  }
};

}  // namespace

// Grows or frees, but never shrinks to a smaller positive capacity. A failed allocation leaves the
// old storage in place, and size is never changed here.
bool byte_buffer_set_capacity(ByteBuffer* buffer, int32_t capacity, int32_t keep) {
  if (capacity == buffer->capacity) return true;
  if (capacity <= 0) {
    delete[] buffer->data;
    buffer->data = nullptr;
    buffer->capacity = capacity;
    return true;
  }
  if (capacity < buffer->capacity) return true;
  uint8_t* fresh = new (std::nothrow) uint8_t[size_t(capacity)];
  if (fresh == nullptr) return false;
  if (keep > 0 && buffer->data != nullptr) {
    const int32_t n = keep < buffer->capacity ? keep : buffer->capacity;
    std::memcpy(fresh, buffer->data, size_t(n));
  }
  delete[] buffer->data;
  buffer->data = fresh;
  buffer->capacity = capacity;
  return true;
}

// Capacity grows 0, 1, 3, 7, 15, so repeated pushes copy rarely. The limit check keeps the
// doubling from overflowing.
bool byte_buffer_push(ByteBuffer* buffer, const uint8_t* byte) {
  if (buffer->size >= buffer->capacity) {
    const int32_t cap = buffer->capacity < 0 ? 0 : buffer->capacity;
    if (cap > (INT32_MAX - 1) / 2) return false;
    if (!byte_buffer_set_capacity(buffer, cap * 2 + 1, buffer->size)) return false;
  }
  // Catches a buffer whose size still exceeds its capacity after one growth, as can happen once
  // its storage was freed with size left standing.
  if (buffer->data == nullptr || buffer->size >= buffer->capacity) return false;
  buffer->data[buffer->size] = *byte;
  buffer->size += 1;
  return true;
}

// Bytes gained by growing are uninitialized; bitset_init clears them itself.
bool byte_buffer_resize(ByteBuffer* buffer, int32_t n) {
  if (n < 0) return false;
  if (buffer->size < n) {
    if (!byte_buffer_set_capacity(buffer, n, buffer->size)) return false;
    if (buffer->capacity < n) return false;
  }
  buffer->size = n;
  return true;
}

void byte_buffer_release(ByteBuffer* buffer) {
  delete[] buffer->data;
  *buffer = ByteBuffer{};
}

bool bitset_init(BitSet* set, int32_t byte_count, int32_t bit_count) {
  if (!byte_buffer_resize(&set->bytes, byte_count)) return false;
  if (byte_count > 0) std::memset(set->bytes.data, 0, size_t(byte_count));
  set->bit_count = bit_count;
  return true;
}

// Appends to coded, so its buffer should be empty beforehand, and a failure can leave a partial
// stream there. A set without bits writes nothing and leaves byte_count as it was.
bool bitset_encode(CodedBitSet* coded, const BitSet* set) {
  const int32_t n = set->bit_count;
  if (n <= 0) return true;
  const int32_t whole = n / 8;
  const int32_t rest = n - 8 * whole;
  const int32_t needed = whole + (rest > 0 ? 1 : 0);
  if (set->bytes.size < needed) return false;  // the set does not hold its bits
  int32_t zeros = 0;
  auto put = [&](uint8_t v) {
    if (v == 0) { ++zeros; return true; }
    if (!write_zero_run(coded, zeros)) return false;
    zeros = 0;
    return byte_buffer_push(&coded->bytes, &v);
  };
  for (int32_t i = 0; i < whole; ++i)
    if (!put(set->bytes.data[i])) return false;
  // Masks out bits past bit_count so they are not counted later. For 12 bits, rest is 4 and the
  // mask is 15.
  if (rest > 0 && !put(uint8_t(set->bytes.data[whole] & (255u >> (8 - rest))))) return false;
  if (!write_zero_run(coded, zeros)) return false;
  if (!byte_buffer_push(&coded->bytes, &kEndByte)) return false;
  coded->byte_count = needed;
  return true;
}

void coded_bitset_reader_init(CodedBitSetReader* reader, const CodedBitSet* coded) {
  CodedView view{coded->bytes.data, coded->bytes.data ? coded->bytes.size : 0};
  reader->set = coded;
  reader->position = 0;
  reader->spare = 0;
  reader->current = 0;
  reader->total = reader->remaining = coded->byte_count;
  if (reader->total < 0) {  // no set has a negative size
    reader->ok = false;
    return;
  }
  if (reader->total != 0) {
    reader->current = view.at(0);
    reader->position = 1;
    // A loop, since a long run is stored as several pairs in a row.
    while (view.ok && reader->current == 0) {
      const int32_t run = view.at(reader->position);
      reader->position += 1;
      reader->remaining -= run;
      reader->current = view.at(reader->position);
      reader->position += 1;
      if (reader->remaining < 0) view.ok = false;
    }
  }
  // Accounts for the current byte. An empty or all-zero set ends at -1, which the count reads as
  // no bits; anything lower is a failure.
  reader->remaining -= 1;
  reader->ok = view.ok && reader->remaining >= -1;
}

int32_t coded_bitset_count(const CodedBitSet* coded) {
  CodedBitSetReader reader;
  coded_bitset_reader_init(&reader, coded);
  if (!reader.ok) return -1;
  if (reader.remaining == -1) return 0;
  CodedView view{coded->bytes.data, coded->bytes.size};
  int32_t count = 0;
  int32_t p = reader.position;
  int32_t g = reader.remaining;
  uint8_t current = reader.current;
  for (;;) {
    count += std::popcount(unsigned(current));
    if (g == 0) break;  // that was the last byte of the set
    // For the set bytes 5 0 0 the stream is 5 0 2 255 with byte_count 3. The reader starts with 2
    // remaining, the run takes that to 0, and the closing 255 is read but not counted, giving 2. A
    // literal 255 looks the same, so only the remaining count tells them apart.
    while (view.ok && view.at(p) == 0) {
      g -= view.at(p + 1);
      p += 2;
      if (g < 0) return -1;
    }
    if (!view.ok) return -1;
    current = view.at(p);
    p += 1;
    if (!view.ok) return -1;
    if (g == 0) break;  // the set ended in a zero run
    g -= 1;
  }
  return count;
}

}  // namespace vantor
