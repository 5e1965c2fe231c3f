/*
 * Keeps a total and a count per kind, turns small numbers into names and tests whether a span lies
 * in an arena. The lookups send a value past their range to the last name, while the tally
 * functions index their 11 pairs directly and need a kind from 0 to 10.
 */
#include "render/hub/kind_tally.h"

#include "render/device/gpu_heap.h"

namespace vantor {
namespace {
const char* const kTallyNames[12] = {"none",    "texture", "surface", "vertex",  "index",  "shader",
                                     "ring",    "command", "resolve", "staging", "other",  "unknown"};
const char* const kKind16Names[17] = {"0", "1", "2", "3", "4", "5", "6", "7", "8",
                                      "9", "10", "11", "12", "13", "14", "15", "unknown"};
const char* const kThreeWayA[3] = {"off", "on", "other"};
const char* const kThreeWayB[3] = {"read", "write", "other"};
}  // namespace

void tally_reset(KindTally* t) {
  for (auto& p : t->pairs) p = {};
}
void tally_add(KindTally* t, uint32_t kind, uint32_t amount) {
  t->pairs[kind].total += amount;
  t->pairs[kind].count += 1;
}
// Undoes one tally_add and needs the same kind and amount: the fields are unsigned, so a removal
// without its add wraps to a huge value.
void tally_remove(KindTally* t, uint32_t kind, uint32_t amount) {
  t->pairs[kind].total -= amount;
  t->pairs[kind].count -= 1;
}
const char* tally_kind_name(uint32_t v) { return kTallyNames[v <= 10 ? v : 11]; }
const char* kind16_name(uint32_t v) { return kKind16Names[v <= 15 ? v : 16]; }
const char* three_way_name_a(uint32_t v) { return kThreeWayA[v < 2 ? v : 2]; }
const char* three_way_name_b(uint32_t v) { return kThreeWayB[v < 2 ? v : 2]; }

// An empty span at the very end counts as inside: base 100, capacity 50, start 150 and length 0
// compare 150 with 150.
bool gpu_arena_contains(const GpuArena* a, uint32_t length, uint32_t start) {
  if (start < a->base) return false;
  return uint32_t(start + length) <= uint32_t(a->base + a->capacity);
}

void device_frame_hook() {}

}  // namespace vantor
