// The list's look-up from the nearest of its ends and the item found last
// over seeded runs of appends, items put in front, removals and look-ups,
// against the walk from the head.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "kiln/soundmw/list.h"

namespace kiln::soundmw {
namespace {

struct Item {
  ListLink<Item> link;
};
using ItemList = List<Item, &Item::link>;

TEST(ListAtFromLast, SeededRunsFindWhatTheWalkFromTheHeadFinds) {
  struct Case {
    uint32_t seed;
    int items;
    int calls;
  };
  const Case cases[] = {{1, 1, 100}, {2, 4, 300}, {3, 16, 600}, {4, 64, 1200}, {5, 200, 4000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    std::mt19937 rng(c.seed);
    std::vector<Item> items(size_t(c.items));
    std::vector<bool> listed(size_t(c.items), false);
    ItemList list;
    for (int call = 0; call < c.calls; ++call) {
      SCOPED_TRACE(call);
      const uint32_t pick = rng() % 100;
      const size_t k = rng() % uint32_t(c.items);
      if (pick < 20) {
        if (!listed[k]) list.push_back(&items[k]);
        listed[k] = true;
      } else if (pick < 30) {
        if (!listed[k]) list.push_front(&items[k]);
        listed[k] = true;
      } else if (pick < 45) {
        if (listed[k]) list.remove(&items[k]);
        listed[k] = false;
      } else {
        // Indices past the end too, and the same one twice in a row.
        const uint32_t i = rng() % uint32_t(c.items + 2);
        ASSERT_EQ(list.at_from_last(i), list.at(i));
        if (pick < 60) {
          ASSERT_EQ(list.at_from_last(i), list.at(i));
        }
      }
    }
  }
}

}  // namespace
}  // namespace kiln::soundmw
