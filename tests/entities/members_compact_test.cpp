// The posted job's members taken four slots at a time against one at a
// time: seeded slot tables of every length with empty slots from none to
// all, alone, in runs and at the ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "entities/members_compact.h"

namespace vantor {
namespace {

struct Member {
  int id = 0;
};

TEST(MembersCompact, TakesTheSameMembersInTheSameOrderAsTheSlotBySlotCopy) {
  std::vector<Member> pool(300);
  for (int i = 0; i < int(pool.size()); ++i) pool[i].id = i;
  std::mt19937 random(94);
  for (int round = 0; round < 2000; ++round) {
    const std::size_t count = random() % 70 + (round % 10 == 0 ? 200 : 0);
    // A share of empty slots from none to every one, some in runs.
    const uint32_t empty_in_64 = round % 7 == 0 ? 0 : round % 11 == 0 ? 64 : random() % 64;
    std::vector<Member*> slots(count);
    for (std::size_t i = 0; i < count; ++i) {
      const bool run = i > 0 && slots[i - 1] == nullptr && random() % 2 == 0;
      slots[i] = run || random() % 64 < empty_in_64 ? nullptr : &pool[random() % pool.size()];
    }
    std::vector<Member*> got(count + 1, &pool[0]), want(count + 1, &pool[1]);
    const std::size_t n = members_compact(slots.data(), count, got.data());
    const std::size_t m = members_compact_plain(slots.data(), count, want.data());
    ASSERT_EQ(n, m) << round;
    for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(got[i], want[i]) << round << " " << i;
    // Nothing written past the table's room.
    ASSERT_EQ(got[count], &pool[0]) << round;
  }
}

}  // namespace
}  // namespace vantor
