/*
 * Small helpers for the object model: bit arithmetic, a bounded text length, and slot and holder
 * handling.
 */
#include "net/core/net_object.h"

#include <cstring>

#include "net/core/net_log.h"
#include "net/net_constants.h"

namespace vantor {

uint32_t next_pow2(uint32_t x) {
  // Fills every bit below the highest, then keeps only that top bit: 5 becomes 7, then 4, and as 4
  // is not 5 the result is 8.
  uint32_t h = x;
  h |= h >> 1;
  h |= h >> 2;
  h |= h >> 3;
  h |= h >> 4;
  h |= h >> 8;
  h |= h >> 16;
  h &= ~(h >> 1);
  return h == x ? h : h * 2;
}

uint32_t highest_bit_index(uint32_t x) {
  uint32_t index = 0;
  // Halves the search width each round: 300 moves down by 8 to 1, giving index 8.
  for (uint32_t width = 16; width > 0; width >>= 1) {
    if (x >> width) {
      x >>= width;
      index += width;
    }
  }
  return index;
}

uint32_t str_nlen(const char* text, uint32_t max) {
  if (!text) return 0;
  uint32_t n = 0;
  while (n < max && text[n] != '\0') ++n;
  return n;
}

void object_poison(void* object) {
  const uint32_t poison = net_constants::kPoison;
  std::memcpy(object, &poison, sizeof poison);
}

void net_slot_set_once(uint32_t* slot, uint32_t value) {
  if (*slot == 0) {
    *slot = value;
    return;
  }
  NET_LOG_AT(1, net_constants::kChannelCore, 27, "slot: set already (%u kept, %u refused)", *slot, value);
}

void owned_object_delete(NetObject** slot) {
  if (*slot) delete *slot;
}

void holder_arg_drop(void*, NetRef<NetObject>) {}

}  // namespace vantor
