/*
 * Packs values into a growing byte array, lowest bit first, and reads them back in the order they
 * were written. Bit 0 of a stream is its mode: when set, typed values carry a 5-bit tag that the
 * reader checks, and the payload starts at bit 1. Writers advance write_bit and raise end_bit;
 * readers advance read_bit and set read_failed when they would pass end_bit. The typed calls all
 * come down to bitset_write_bits and bitset_read_bits, so both sides must use the same calls,
 * ranges and with_tag values in the same order.
 */
#include "net/core/bit_set.h"

#include <cstring>

#include "net/core/byte_buffer.h"
#include "net/core/net_log.h"
#include "net/net_constants.h"

namespace vantor {

namespace nc = net_constants;

void bitset_store_init(NetByteArray* store, uint32_t bytes) {
  store->bytes = bytes ? static_cast<uint8_t*>(net_alloc(bytes)) : nullptr;
  store->byte_capacity = store->bytes ? bytes : 0;
  store->byte_size = 0;
}

// At least doubles: capacity 8 becomes 16 for extra 3, and 28 for extra 20.
void bitset_store_grow(NetByteArray* store, uint32_t extra) {
  const uint32_t capacity = store->byte_capacity + (extra > store->byte_capacity ? extra : store->byte_capacity);
  auto* fresh = capacity ? static_cast<uint8_t*>(net_alloc(capacity)) : nullptr;
  // Without a new block the store keeps what it has.
  if (capacity && !fresh) return;
  if (store->byte_size) std::memcpy(fresh, store->bytes, store->byte_size);
  net_free(store->bytes);
  store->bytes = fresh;
  store->byte_capacity = capacity;
}

void bitset_store_append(NetByteArray* store, const void* src, uint32_t n) {
  if (store->byte_size + n > store->byte_capacity) bitset_store_grow(store, store->byte_size + n - store->byte_capacity);
  if (store->byte_size + n > store->byte_capacity) return;
  std::memcpy(store->bytes + store->byte_size, src, n);
  store->byte_size += n;
}

// Writing past the end fills the gap with zeros: with size 2, index 5 clears bytes 2 to 5 and
// makes the size 6. Null means there was no room and the store is unchanged.
uint8_t* bitset_store_put(NetByteArray* store, uint32_t index, const uint8_t* value) {
  if (index >= store->byte_size) {
    if (store->byte_capacity < index + 1) bitset_store_grow(store, index - store->byte_capacity + 1);
    if (store->byte_capacity < index + 1) return nullptr;
    std::memset(store->bytes + store->byte_size, 0, index + 1 - store->byte_size);
    store->byte_size = index + 1;
  }
  store->bytes[index] = *value;
  return store->bytes + index;
}

NetBitSet::NetBitSet(uint32_t bits, uint8_t tagged_flag) {
  bitset_store_init(&store, (bits + 7) / 8);
  tagged = tagged_flag;
  // Only the lowest bit is written, so any nonzero flag gives a mode bit of 1.
  const uint8_t mode = tagged_flag ? 0xFF : 0;
  bitset_write_bits(this, &mode, 1);
  read_bit = 1;
}

// With includes_flag the bits already begin with a mode bit and are copied as whole bytes. Without
// it a zero mode bit goes in first, which shifts the payload up by one bit.
NetBitSet::NetBitSet(const uint8_t* bits, uint32_t bit_count, uint8_t includes_flag) {
  bitset_store_init(&store, 0);
  if (includes_flag && bit_count != 0) {
    bitset_store_append(&store, bits, (bit_count + 7) / 8);
    if (store.byte_size == (bit_count + 7) / 8) {
      // Set before the read below, which would otherwise find end_bit too low and fail. That read
      // also leaves read_bit at 1, on the payload.
      write_bit = end_bit = bit_count;
      uint8_t mode = 0;
      bitset_read_bits(this, &mode, 1);
      tagged = mode;
    }
    return;
  }
  const uint8_t zero = 0;
  bitset_write_bits(this, &zero, 1);
  bitset_write_bits(this, bits, bit_count);
  read_bit = 1;
}

NetBitSet::~NetBitSet() {
  net_free(store.bytes);
  store = NetByteArray{};
}

// Returns the new write position; an unchanged position with n above 0 means that the store
// couldn't grow and nothing was written.
uint32_t bitset_write_bits(NetBitSet* s, const uint8_t* source, uint32_t n) {
  if (n == 0) return s->write_bit;
  // The last byte touched is secured once, so the loop can index the store directly. Writing 5
  // bits at position 6 ends at bit 10, in byte 1: the loop puts 2 bits into byte 0 and 3 into byte
  // 1.
  const uint32_t last = (s->write_bit + n - 1) / 8;
  if (last >= s->store.byte_size) {
    const uint8_t zero = 0;
    if (!bitset_store_put(&s->store, last, &zero)) return s->write_bit;
  }
  uint32_t remaining = n;
  const uint32_t source_bytes = (n + 7) / 8;
  while (remaining > 0) {
    const uint32_t o = s->write_bit % 8;
    const uint32_t take = remaining < 8 - o ? remaining : 8 - o;
    const uint32_t k = n - remaining;
    uint32_t bits = uint32_t(source[k / 8]) >> (k % 8);
    // Away from a source byte boundary the wanted bits can span two bytes; the bound keeps the
    // read inside the source.
    if (k % 8 != 0 && k / 8 + 1 < source_bytes) bits |= uint32_t(source[k / 8 + 1]) << (8 - k % 8);
    const uint32_t mask = ((1u << take) - 1) << o;
    uint8_t& target = s->store.bytes[s->write_bit / 8];
    // The mask keeps the neighbouring bits already in this byte.
    target = uint8_t((target & ~mask) | ((bits << o) & mask));
    s->write_bit += take;
    if (s->write_bit > s->end_bit) s->end_bit = s->write_bit;
    remaining -= take;
  }
  return s->write_bit;
}

// Fills destination from bit 0 of its first byte whatever the stream offset, so it needs (n + 7) /
// 8 bytes; unused high bits of the last one become 0.
bool bitset_read_bits(NetBitSet* s, uint8_t* destination, uint32_t n) {
  if (n == 0) return true;
  // The 64-bit sum can't wrap. A request past the end fails before read_bit moves.
  if (uint64_t(s->read_bit) + n > s->end_bit) {
    s->read_failed = 1;
    return false;
  }
  uint32_t remaining = n;
  uint32_t j = 0;
  while (remaining > 0) {
    const uint32_t i = s->read_bit / 8;
    const uint32_t o = s->read_bit % 8;
    const uint32_t take = remaining < 8 ? remaining : 8;
    if (i >= s->store.byte_size) {
      s->read_failed = 1;
      return false;
    }
    uint32_t v = uint32_t(s->store.bytes[i]) >> o;
    // Reading 5 bits at position 6 takes 2 from byte i and 3 from the next, shifted up by 2.
    if (o + take > 8) {
      if (i + 1 >= s->store.byte_size) {
        s->read_failed = 1;
        return false;
      }
      v |= uint32_t(s->store.bytes[i + 1]) << (8 - o);
    }
    destination[j++] = uint8_t(v & ((1u << take) - 1));
    s->read_bit += take;
    remaining -= take;
  }
  return true;
}

uint8_t bitset_is_tagged(const NetBitSet* s) { return s->tagged; }
// Changes how later calls treat the stream; the mode bit already stored stays as it is.
void bitset_set_typed(NetBitSet* s, uint8_t tagged) { s->tagged = tagged; }

namespace {
// Bits for the inclusive range: 0 to 31 takes 5, 10 to 20 takes 4, and equal bounds take none.
uint32_t range_bits(uint32_t min, uint32_t max) {
  const uint32_t range = max - min;
  return range == 0 ? 0 : highest_bit_index(range) + 1;
}

uint32_t write_plain_ranged(NetBitSet* s, uint32_t value, uint32_t min, uint32_t max) {
  const uint32_t range = max - min;
  // Values outside the range are clamped: for 10 to 20, 13 is stored as 3, 25 as 10 and 4 as 0.
  const uint32_t encoded = value > max ? range : value < min ? 0 : value - min;
  uint8_t bytes[4] = {uint8_t(encoded), uint8_t(encoded >> 8), uint8_t(encoded >> 16), uint8_t(encoded >> 24)};
  return bitset_write_bits(s, bytes, range_bits(min, max));
}

bool read_plain_u32(NetBitSet* s, uint32_t* out) {
  uint8_t bytes[4] = {};
  if (!bitset_read_bits(s, bytes, 32)) return false;
  *out = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
  return true;
}
}  // namespace

uint32_t bitset_write_tag(NetBitSet* s, uint32_t tag) {
  if (!s->tagged) return s->write_bit;
  return write_plain_ranged(s, tag, 0, 31);
}

// Passes without reading in an untagged stream, so a mismatched read goes unnoticed there. On a
// wrong tag read_bit stays behind the tag.
bool bitset_check_tag(NetBitSet* s, uint32_t expected) {
  if (!s->tagged) return true;
  uint32_t found = 0;
  uint8_t bytes[4] = {};
  if (!bitset_read_bits(s, bytes, 5)) return false;
  found = bytes[0];
  if (found == expected) return true;
  char want[40], got[40];
  net_tag_name(expected, want, sizeof want);
  net_tag_name(found, got, sizeof got);
  NET_LOG_AT(2, nc::kChannelBits, 523, "bitset_check_tag: expected %s, found %s", want, got);
  return false;
}

uint32_t bitset_write_u32(NetBitSet* s, uint32_t value) {
  bitset_write_tag(s, kTagU32);
  uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
  return bitset_write_bits(s, bytes, 32);
}

bool bitset_read_u32(NetBitSet* s, uint32_t* out) {
  if (!bitset_check_tag(s, kTagU32)) return false;
  return read_plain_u32(s, out);
}

uint32_t bitset_write_ranged(NetBitSet* s, uint32_t value, uint32_t min, uint32_t max, uint8_t with_tag) {
  if (with_tag && s->tagged) {
    // In a tagged stream 79 bits precede the value: this 5-bit tag and two tagged 32-bit bounds of
    // 37 bits each.
    write_plain_ranged(s, kTagRanged, 0, 31);
    bitset_write_u32(s, min);
    bitset_write_u32(s, max);
  }
  return write_plain_ranged(s, value, min, max);
}

bool bitset_read_ranged(NetBitSet* s, uint32_t* out, uint32_t min, uint32_t max, uint8_t with_tag) {
  if (with_tag) {
    if (!bitset_check_tag(s, kTagRanged)) return false;
    if (s->tagged) {
      uint32_t stored_min = 0, stored_max = 0;
      if (!bitset_read_u32(s, &stored_min) || !bitset_read_u32(s, &stored_max)) return false;
      // Differing bounds are only logged; decoding goes on with the caller's own.
      if (stored_min != min || stored_max != max)
        NET_LOG(2, nc::kChannelBits, "bitset_read_ranged: range %u..%u read as %u..%u", stored_min, stored_max, min,
                max);
    }
  }
  uint8_t bytes[4] = {};
  if (!bitset_read_bits(s, bytes, range_bits(min, max))) return false;
  const uint32_t r = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
  // Four bits for 10 to 20 can hold 15, which would give 25 and is clamped to 20. The test against
  // min catches a sum that wrapped.
  uint32_t v = min + r;
  if (v > max) v = max;
  if (v < min) v = min;
  *out = v;
  return true;
}

// Returns the value passed in, not the write position as the other writers do.
uint8_t bitset_write_bool(NetBitSet* s, uint8_t value) {
  bitset_write_tag(s, kTagBool);
  const uint8_t bit = value ? 1 : 0;
  bitset_write_bits(s, &bit, 1);
  return value;
}

bool bitset_read_bool(NetBitSet* s, uint8_t* out) {
  if (!bitset_check_tag(s, kTagBool)) return false;
  uint8_t bit = 0;
  if (!bitset_read_bits(s, &bit, 1)) return false;
  *out = bit;
  return true;
}

// Both streams need the same mode, because the tags are copied along with the payload as plain
// bits.
bool bitset_append_stream(NetBitSet* dest, NetBitSet* src) {
  if (dest->tagged != src->tagged) {
    NET_LOG_AT(2, nc::kChannelBits, 571, "bitset_append_stream: %s stream onto %s stream",
               nc::kBitModeNames[src->tagged ? 1 : 0], nc::kBitModeNames[dest->tagged ? 1 : 0]);
    return false;
  }
  const uint32_t saved = src->read_bit;
  auto* scratch = static_cast<uint8_t*>(net_alloc(src->store.byte_size));
  // Starts behind the mode bit, since dest has its own; a source with end_bit 14 gives 13 bits.
  src->read_bit = 1;
  const uint32_t n = src->end_bit == 0 ? 0 : src->end_bit - 1;
  bool ok = false;
  if (scratch && bitset_read_bits(src, scratch, n)) {
    bitset_write_bits(dest, scratch, n);
    ok = true;
  }
  net_free(scratch);
  // Puts the source's read position back, but never onto the mode bit.
  src->read_bit = saved < 2 ? 1 : saved;
  return ok;
}

}  // namespace vantor
