// A handle's slot in the arena: the slot its target counts from 1, or the
// null block for target 0, a target past the slots, or no arena.
#include "data/formats/data_arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace vantor {
namespace {

// The lookup as first written: the target tested against the slots' count.
DataBlock* target_plain(const DataArena* arena, const DataHandle& handle) {
  if (!arena || handle.target == 0 || handle.target > arena->slots.size()) return &null_data_block;
  return const_cast<DataBlock*>(&arena->slots[handle.target - 1]);
}

TEST(DataHandleTarget, FindsTheSlotAsTheCountedLookupDoes) {
  struct Case {
    uint32_t seed;
    uint32_t slots;
  } cases[] = {{1, 0}, {2, 1}, {3, 7}, {4, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slots);
    DataArena arena;
    arena.slots.resize(c.slots);
    std::mt19937 rng(c.seed);
    std::vector<uint32_t> targets = {0, 1, c.slots, c.slots + 1, c.slots + 2, 0x7FFFFFFFu, 0xFFFFFFFEu, 0xFFFFFFFFu};
    for (int i = 0; i < 200; ++i) targets.push_back(rng() % (c.slots + 4));
    for (int i = 0; i < 50; ++i) targets.push_back(uint32_t(rng()));
    for (const uint32_t target : targets) {
      const DataHandle h{target, uint16_t(rng()), uint16_t(rng())};
      ASSERT_EQ(data_handle_target(&arena, h), target_plain(&arena, h)) << target;
      ASSERT_EQ(data_handle_target(nullptr, h), &null_data_block) << target;
    }
  }
}

}  // namespace
}  // namespace vantor
