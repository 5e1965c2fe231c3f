/*
 * Checks how strips claim slots from one global ring, give them back and draw. A successful claim
 * moves strip_ring_cursor on by one slot, and once the ring has wrapped it takes the slot from the
 * strip that held it.
 */
#include "render/strips/strip_ring.h"

#include <gtest/gtest.h>

#include <cstring>

#include "render/api/draws.h"
#include "../world_fixture.h"

namespace vantor {
namespace {

class StripRingTest : public testing::WorldTest {
 protected:
  StripRingTest() {
    strip_ring_init();
    // Starting at 0 is what makes kStripRingSlots + 1 claims leave the cursor at 1 in the wrap
    // test.
    strip_ring_cursor = 0;
  }
  ~StripRingTest() override { strip_ring_release(); }
};

TEST_F(StripRingTest, ClaimsInRangeOnly) {
  struct Case {
    uint32_t pairs;
    uint8_t result;
    uint32_t vertices, indices;
  };
  // 0 and 9 pairs are refused, with capacities of 0 and the cursor unmoved. n pairs take 2n
  // vertices and 6(n - 1) indices, so 8 give 16 and 42.
  for (const Case& c : {Case{0, 0, 0, 0}, Case{9, 0, 0, 0}, Case{1, 1, 2, 0}, Case{8, 1, 16, 42}}) {
    SCOPED_TRACE(c.pairs);
    StripObject s;
    const uint32_t cursor = strip_ring_cursor;
    EXPECT_EQ(strip_claim_buffers(&s, c.pairs), c.result);
    EXPECT_EQ(s.vertex_capacity, c.vertices);
    EXPECT_EQ(s.index_capacity, c.indices);
    EXPECT_EQ(strip_ring_cursor, c.result ? (cursor + 1) % kStripRingSlots : cursor);
    strip_release_buffers(&s);
  }
  const auto* idx = static_cast<const uint16_t*>(index_buffer_lock(strip_index_buffer, 0, 0));
  ASSERT_NE(idx, nullptr);
  const uint16_t want[12] = {0, 1, 3, 3, 2, 0, 2, 3, 5, 5, 4, 2};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(idx[i], want[i]);
  // The seventh quad starts at vertex 2 * 6 = 12 and its last index returns there.
  EXPECT_EQ(idx[41], 12);
  index_buffer_unlock(strip_index_buffer);
}

TEST_F(StripRingTest, WrappingTakesTheOldestSlot) {
  // Sized up front, since a slot keeps its owner's address and a growing vector would move the
  // strips.
  std::vector<StripObject> strips(kStripRingSlots + 1);
  for (StripObject& s : strips) ASSERT_EQ(strip_claim_buffers(&s, 2), 1);
  EXPECT_EQ(strips.back().slot, strips.front().slot);
  EXPECT_EQ(strips.front().buffer_lost, 1);
  EXPECT_EQ(strips[1].buffer_lost, 0);
  EXPECT_EQ(strip_ring_cursor, 1u);
  // The first strip giving back its lost slot leaves the new owner there.
  strip_release_buffers(&strips.front());
  EXPECT_EQ(strips.back().slot->owner, &strips.back());
  strip_release_buffers(&strips.back());
  EXPECT_EQ(strips.back().slot->owner, nullptr);
}

TEST_F(StripRingTest, DrawsOnlyAReadyStrip) {
  int source = 0;
  struct Case {
    float delay;
    uint32_t vertices, quads;
    bool drawn;
  };
  // The first three each fail on one value alone: a delay above 0, no quads, too few vertices. A
  // negative delay draws just as 0 does.
  for (const Case& c : {Case{0.5f, 8, 3, false}, Case{0.0f, 8, 0, false}, Case{0.0f, 2, 1, false},
                        Case{0.0f, 8, 3, true}, Case{-1.0f, 16, 7, true}}) {
    StripObject s;
    ASSERT_EQ(strip_claim_buffers(&s, 8), 1);
    s.source = &source;
    s.delay = c.delay;
    s.vertex_count = c.vertices;
    s.quad_count = c.quads;
    const size_t before = dev().count("draw_indexed_primitive");
    strip_draw(&s);
    EXPECT_EQ(dev().count("draw_indexed_primitive") - before, c.drawn ? 1u : 0u) << c.delay << " " << c.vertices << " " << c.quads;
    strip_release_buffers(&s);
  }
  float record[14];
  // Filled with 5 so that an element the reset leaves alone, such as 12, stands out from those it
  // writes.
  for (float& f : record) f = 5.0f;
  vector_triple_reset(record);
  EXPECT_EQ(record[11], 0.0f);
  EXPECT_EQ(record[12], 5.0f);
  EXPECT_EQ(record[13], 1.0f);
}

}  // namespace
}  // namespace vantor
