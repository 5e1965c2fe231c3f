// Per-kind totals and counts, small name lookups, the arena range test and
// the empty per-frame hook.
#pragma once

#include <cstdint>

namespace vantor {

struct GpuArena;

struct KindTally {
  struct Pair {
    uint32_t total = 0;
    uint32_t count = 0;
  };
  Pair pairs[11];
};

void tally_reset(KindTally* tally);
void tally_add(KindTally* tally, uint32_t kind, uint32_t amount);
void tally_remove(KindTally* tally, uint32_t kind, uint32_t amount);
const char* tally_kind_name(uint32_t value);
const char* kind16_name(uint32_t value);
const char* three_way_name_a(uint32_t value);
const char* three_way_name_b(uint32_t value);
bool gpu_arena_contains(const GpuArena* arena, uint32_t length, uint32_t start);
void device_frame_hook();

}  // namespace vantor
