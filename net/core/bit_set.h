// The bit stream: a growable byte store written and read as runs of bits,
// least significant bit first. Its first bit says whether typed values carry
// 5-bit tags; ranged integers take exactly the bits their range needs.
#pragma once

#include <cstdint>

#include "net/core/net_object.h"

namespace vantor {

struct NetByteArray {
  uint8_t* bytes = nullptr;
  uint32_t byte_capacity = 0;
  uint32_t byte_size = 0;
};

class NetBitSet : public NetObject {
 public:
  // bitset_construct: room for `bits`; writes the mode bit; read_bit 1.
  NetBitSet(uint32_t bits, uint8_t tagged);
  // bitset_construct_from_bits.
  NetBitSet(const uint8_t* bits, uint32_t bit_count, uint8_t includes_flag);
  ~NetBitSet() override;

  NetByteArray store;
  uint32_t write_bit = 0;
  uint32_t end_bit = 0;
  uint32_t read_bit = 0;
  uint8_t read_failed = 0;
  uint8_t tagged = 0;
};

void bitset_store_init(NetByteArray* store, uint32_t bytes);
void bitset_store_grow(NetByteArray* store, uint32_t extra);
void bitset_store_append(NetByteArray* store, const void* src, uint32_t n);
uint8_t* bitset_store_put(NetByteArray* store, uint32_t index, const uint8_t* value);

uint32_t bitset_write_bits(NetBitSet* s, const uint8_t* source, uint32_t n);
bool bitset_read_bits(NetBitSet* s, uint8_t* destination, uint32_t n);
uint8_t bitset_is_tagged(const NetBitSet* s);
void bitset_set_typed(NetBitSet* s, uint8_t tagged);
uint32_t bitset_write_tag(NetBitSet* s, uint32_t tag);
bool bitset_check_tag(NetBitSet* s, uint32_t expected);
uint32_t bitset_write_ranged(NetBitSet* s, uint32_t value, uint32_t min, uint32_t max, uint8_t with_tag);
bool bitset_read_ranged(NetBitSet* s, uint32_t* out, uint32_t min, uint32_t max, uint8_t with_tag);
uint32_t bitset_write_u32(NetBitSet* s, uint32_t value);
bool bitset_read_u32(NetBitSet* s, uint32_t* out);
// Returns the value itself.
uint8_t bitset_write_bool(NetBitSet* s, uint8_t value);
bool bitset_read_bool(NetBitSet* s, uint8_t* out);
bool bitset_append_stream(NetBitSet* dest, NetBitSet* src);

}  // namespace vantor
