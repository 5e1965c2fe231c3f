// The power-of-two arrays, the simulated element, description, link and
// node records, the bounds of an element and the random-value records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "../mesh_fixture.h"
#include "platform/maths/random.h"
#include "render/sim/pow2_array.h"
#include "render/random/random_constants.h"
#include "render/resources/constants.h"
#include "render/random/random_records.h"
#include "render/sim/sim_constants.h"
#include "render/sim/sim_records.h"

namespace vantor {
namespace {

namespace sc = sim_constants;

// An array of capacity cap holding 0, 1, 2, ... in every slot, count cnt.
Pow2Array<uint32_t> counting(int32_t cap, int32_t cnt) {
  // The resize may round cap up, so the loop runs to a.capacity. Slots past the count are filled
  // too, which lets a test see whether a resize copies the whole old block or only the counted
  // part. The caller must release the array.
  Pow2Array<uint32_t> a;
  pow2_array_resize(&a, cap);
  for (int32_t i = 0; i < a.capacity; ++i) a.data[i] = uint32_t(i);
  a.count = cnt;
  return a;
}

TEST(Pow2Array, ResizeGrowsShrinksAndFreesByItsRule) {
  struct Case {
    int32_t cap, count, n;
    int32_t want_cap, want_count;
    bool same_block;
  } cases[] = {
      {0, 0, 5, 8, 0, false},    // a fresh block of p2(5)
      {8, 3, 9, 16, 3, false},   // doubled, the old eight in front, count kept
      {8, 5, 8, 8, 5, true},     // equal: nothing changes
      {16, 12, 3, 4, 3, false},  // shrunk to p2(3), count 3
      {16, 12, 9, 16, 12, true}, // p2(9) = 16: nothing
      {1, 0, 2, 2, 0, false},
  };
  // The count is cut only when the block really shrinks, and then to the size asked for rather
  // than the new capacity: 16 slots with 12 used, resized to 3, end as capacity 4 and count 3.
  // Asking for 9 rounds back to 16, so the count stays at 12, above the 9 requested.
  for (const Case& c : cases) {
    Pow2Array<uint32_t> a = counting(c.cap, c.count);
    const uint32_t* before = a.data;
    pow2_array_resize(&a, c.n);
    EXPECT_EQ(a.capacity, c.want_cap) << c.cap << "->" << c.n;
    EXPECT_EQ(a.count, c.want_count) << c.cap << "->" << c.n;
    EXPECT_EQ(a.data == before, c.same_block) << c.cap << "->" << c.n;
    // Only slots present in both the old and the new block are compared. Growing from 8 to 16
    // checks all eight although the count is 3; a fresh block has nothing to compare.
    for (int32_t i = 0; i < std::min(c.cap, a.capacity); ++i) EXPECT_EQ(a.data[i], uint32_t(i)) << i;
    pow2_array_release(&a);
  }
  Pow2Array<uint32_t> a = counting(16, 9);
  pow2_array_resize(&a, 0);
  EXPECT_EQ(a.data, nullptr);
  EXPECT_EQ(a.count, 0);
  EXPECT_EQ(a.capacity, 0);
  // Zero rounds to zero, not to one, in keeping with a resize to 0 freeing the block.
  EXPECT_EQ(pow2_ceil(0), 0);
  EXPECT_EQ(pow2_ceil(1), 1);
  EXPECT_EQ(pow2_ceil(1000), 1024);
}

TEST(Pow2Array, AnImpossibleSizeFailsAndLeavesTheArray) {
  Pow2Array<uint32_t> a = counting(4, 2);
  uint32_t* before = a.data;
  // 0x40000001 is one more than 2^30, so it rounds up to 2^31, which an int32_t capacity cannot
  // hold. The failure must come before the old block is touched.
  EXPECT_THROW(pow2_array_resize(&a, 0x40000001), std::bad_alloc);
  EXPECT_EQ(a.data, before);
  EXPECT_EQ(a.capacity, 4);
  LinkArray links;
  // The product is 429496730, which still fits an int32_t but rounds up to 2^29 links, so it is
  // the size in bytes that cannot be met.
  EXPECT_THROW(link_array_resize(&links, 0x0CCCCCCD * 2), std::bad_alloc);
  EXPECT_EQ(links.data, nullptr);
  pow2_array_release(&a);
}

TEST(LinkArray, GrowthKeepsTheLinksAndFillsDefaultRecords) {
  LinkArray links;
  SimNode a, b;
  SimLink l{&a, &b, 0.5f, 0.25f, 2.0f};
  // Appending to an empty array goes through capacities 1 and 2, so the array is exactly full
  // before the resize to 3 rounds up to 4.
  link_array_append(&links, &l);
  link_array_append(&links, &l);
  EXPECT_EQ(links.capacity, 2);
  link_array_resize(&links, 3);
  ASSERT_EQ(links.capacity, 4);
  EXPECT_EQ(links.count, 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(links.data[i].node_a, &a);
    EXPECT_EQ(links.data[i].middle_width, 2.0f);
  }
  // The slots past the count hold usable default links, with null nodes and factors of 1, not raw
  // memory.
  for (int i = 2; i < 4; ++i) {
    EXPECT_EQ(links.data[i].node_a, nullptr);
    EXPECT_EQ(links.data[i].node_b, nullptr);
    EXPECT_EQ(links.data[i].brightness, 1.0f);
    EXPECT_EQ(links.data[i].end_width, 1.0f);
    EXPECT_EQ(links.data[i].middle_width, 1.0f);
  }
  // Appending a link of the array itself past its capacity.
  link_array_append(&links, &links.data[0]);
  link_array_append(&links, &links.data[1]);
  EXPECT_EQ(links.count, 4);
  // The array is full here, so this append moves it to a block of eight while its source lies in
  // the old block. The link has to be read before that block goes, or data[4] would hold freed
  // memory.
  link_array_append(&links, &links.data[3]);
  EXPECT_EQ(links.capacity, 8);
  EXPECT_EQ(links.data[4].node_b, &b);
  pow2_array_release(&links);
}

TEST(SimRecords, AFreshDescriptionHasItsStartValues) {
  SimElementDesc d;
  // Filling the record with a nonzero pattern first makes a field that the init forgets show up as
  // garbage instead of passing as a lucky zero. The cast to void* keeps the compiler from warning
  // about writing over a class type.
  std::memset(static_cast<void*>(&d), 0xAB, sizeof d);
  sim_element_desc_init(&d);
  EXPECT_EQ(d.bounds_mode, 0u);
  for (const RandomRangeFloat* r : {&d.density_range, &d.size_range, &d.pulse_amplitude_range}) {
    EXPECT_EQ(r->value, 0.0f);
    EXPECT_EQ(r->base, 0.0f);
    EXPECT_EQ(r->spread, 0.0f);
  }
  for (const RandomTripleFloat* r : {&d.wander_rate_range, &d.wander_offset_range}) {
    EXPECT_EQ(r->low, 0.0f);
    EXPECT_EQ(r->high, 0.0f);
    EXPECT_EQ(r->steps, 1.0f);
  }
  EXPECT_EQ(d.node_count_range.high, 0);
  EXPECT_EQ(d.link_reach, 1.0f);
  EXPECT_EQ(d.blend_factor, sc::kBlendFactor);
  EXPECT_EQ(d.wander_angle_scale, 1.0f);
  EXPECT_EQ(d.wander_enabled, 1);
  EXPECT_EQ(d.pulse_modulation_enabled, 1);
  EXPECT_EQ(d.frame_enabled, 0);
  EXPECT_EQ(d.template_points.data, nullptr);
  EXPECT_EQ(d.template_links.count, 0);
}

TEST(SimRecords, DestructingAnElementFreesItsArraysAndDescription) {
  // Without a description only the two arrays go (the leak checker holds
  // the test to the rest).
  {
    SimElement e;
    pow2_array_resize(&e.nodes, 3);
    SimLink l;
    sim_element_add_link(&e, &l);
    sim_element_destruct(&e);
    EXPECT_EQ(e.nodes.data, nullptr);
    EXPECT_EQ(e.links.data, nullptr);
    EXPECT_EQ(e.links.capacity, 0);
  }
  SimElement e;
  // The element owns its description: the destruct deletes it and nulls the pointer, so it has to
  // come from new.
  e.desc = new SimElementDesc;
  sim_element_desc_init(e.desc);
  // The template arrays hang off the description, so they must be released before it is deleted or
  // their blocks are lost.
  pow2_array_resize(&e.desc->template_points, 2);
  pow2_array_resize(&e.desc->template_links, 5);
  sim_element_destruct(&e);
  EXPECT_EQ(e.desc, nullptr);
}

TEST(SimRecords, LinkFactorsComeFromTheThreeRangesInOrder) {
  SimElementDesc d;
  sim_element_desc_init(&d);
  d.link_brightness_range.base = 0.5f;
  d.link_end_width_range.base = 2.0f;
  d.link_middle_width_range.base = 3.0f;
  RandomMt19937 g;
  mt19937_seed(&g, 3);
  // A copy of the whole generator lets the test compare its full state later and replay the same
  // words.
  const RandomMt19937 start = g;
  SimLink l;
  sim_link_randomise(&l, &d, &g);
  // Spreads of 0.0: the centres, and nothing drawn.
  EXPECT_EQ(l.brightness, 0.5f);
  EXPECT_EQ(l.end_width, 2.0f);
  EXPECT_EQ(l.middle_width, 3.0f);
  EXPECT_EQ(std::memcmp(&g, &start, sizeof g), 0);
  // Only the end width now has a spread, so it receives the very first word. Brightness comes
  // before it but takes none, and one step of ref therefore brings both generators to the same
  // index.
  d.link_end_width_range.spread = 1.0f;
  sim_link_randomise(&l, &d, &g);
  RandomMt19937 ref = start;
  EXPECT_EQ(l.end_width, random_signed_fraction(mt19937_next(&ref)) + 2.0f);
  EXPECT_EQ(g.index, ref.index);
}

TEST(SimRecords, APointIsProjectedOntoThePlane) {
  const Vec4 a{0.0f, 0.0f, 2.0f, 0.0f}, n{0.0f, 0.0f, 1.0f, 0.0f};
  const Vec4 on{3.0f, -1.0f, 2.0f, 0.0f}, off{3.0f, -1.0f, 7.0f, 0.0f};
  Vec4 out;
  project_point_to_plane(&out, &a, &n, &on);
  EXPECT_EQ(out.x, 3.0f);
  EXPECT_EQ(out.z, 2.0f);
  // The plane is z = 2 with its normal along z. The point at z = 7 lies 5 above it, so 5 times the
  // normal is taken off and x and y stay as they were.
  project_point_to_plane(&out, &a, &n, &off);
  EXPECT_EQ(out.x, 3.0f);
  EXPECT_EQ(out.y, -1.0f);
  EXPECT_EQ(out.z, 2.0f);
}

TEST(SimRecords, EachNodeTakesOneDrawForItsPulsePhase) {
  RandomMt19937 g;
  mt19937_seed(&g, 5);
  // The copy is stepped alongside g, so each expected phase comes from the same word the node
  // consumed.
  RandomMt19937 ref = g;
  SimNode a, b;
  sim_node_init(&a, &g);
  sim_node_init(&b, &g);
  EXPECT_EQ(a.pulse_phase, float(mt19937_next(&ref)) * sc::kUnitFraction);
  EXPECT_EQ(b.pulse_phase, float(mt19937_next(&ref)) * sc::kUnitFraction);
  EXPECT_NE(a.pulse_phase, b.pulse_phase);
  EXPECT_EQ(g.index, ref.index);
  // A new node belongs to no array yet; the chain test below shows the index becoming its position
  // once it is appended.
  EXPECT_EQ(a.index, -1);
  EXPECT_EQ(a.brightness, 1.0f);
  EXPECT_EQ(a.fade, 1.0f);
  EXPECT_EQ(a.size, 0.0f);
  EXPECT_EQ(a.pulse, 0.0f);
}

TEST(SimRecords, PointsAndOffsetsStayInsideTheBoundsOfTheirMode) {
  SimElement e;
  e.desc = new SimElementDesc;
  sim_element_desc_init(e.desc);
  e.desc->bounds_centre = Vec4{10.0f, 0.0f, 0.0f, 1.0f};
  e.desc->half_extents[0] = 2.0f;
  e.desc->half_extents[1] = 3.0f;
  e.desc->half_extents[2] = 4.0f;
  // The shell radii are read from the element itself, while the centre and half extents come from
  // its description.
  e.inner_radius = 2.0f;
  e.outer_radius = 5.0f;
  struct Case {
    uint32_t mode;
    Vec4 point, want;
  } cases[] = {
      // Box: each axis to centre +- half extent; w untouched.
      {0, {20.0f, -9.0f, 1.0f, 7.0f}, {12.0f, -3.0f, 1.0f, 7.0f}},
      {2, {9.0f, 1.0f, -5.0f, 1.0f}, {9.0f, 1.0f, -4.0f, 1.0f}},
      // Free: untouched.
      {4, {99.0f, 99.0f, 99.0f, 1.0f}, {99.0f, 99.0f, 99.0f, 1.0f}},
      // Shell: shorter than the inner radius comes out at it, longer than
      // the outer at that, the direction kept; z then within +-hz.
      {1, {11.0f, 0.0f, 0.0f, 1.0f}, {12.0f, 0.0f, 0.0f, 1.0f}},
      {1, {10.0f, 8.0f, 0.0f, 1.0f}, {10.0f, 5.0f, 0.0f, 1.0f}},
      {1, {10.0f, 3.0f, 0.0f, 1.0f}, {10.0f, 3.0f, 0.0f, 1.0f}},
      {1, {10.0f, 0.0f, 9.0f, 1.0f}, {10.0f, 0.0f, 4.0f, 1.0f}},
      {1, {10.0f, 0.0f, 0.0f, 1.0f}, {10.0f, 0.0f, 0.0f, 1.0f}},  // a zero offset stays zero
  };
  // In the shell cases the offset from the centre is scaled to the allowed length. An offset of 8
  // in y is cut to the outer radius 5; an offset of 1 in x is stretched to the inner radius 2,
  // giving x = 12. An offset of 9 in z first becomes 5 and is then cut to the half extent 4.
  for (const Case& c : cases) {
    e.desc->bounds_mode = c.mode;
    Vec4 p = c.point;
    sim_point_constrain(&e, &p);
    EXPECT_FLOAT_EQ(p.x, c.want.x) << c.mode;
    EXPECT_FLOAT_EQ(p.y, c.want.y) << c.mode;
    EXPECT_FLOAT_EQ(p.z, c.want.z) << c.mode;
    EXPECT_FLOAT_EQ(p.w, c.want.w) << c.mode;
  }
  // Crossed bounds [11, 9]: a value between them meets both tests, and the
  // upper bound wins.
  e.desc->bounds_mode = 0;
  // Around the centre at x = 10 a half extent of -1 puts the lower bound at 11 and the upper at 9.
  e.desc->half_extents[0] = -1.0f;
  Vec4 p{10.0f, 0.0f, 0.0f, 1.0f};
  sim_point_constrain(&e, &p);
  EXPECT_EQ(p.x, 9.0f);
}

// Words taken from g by f.
template <typename F>
int32_t words_taken(RandomMt19937* g, F&& f) {
  // The copy taken before f is stepped until its bytes match g again, and the number of steps is
  // the number of words used. Comparing the full state rather than the index keeps this right when
  // the generator starts a new block. The count stops at 16, so a result of 16 can also mean that
  // no match was found.
  RandomMt19937 before = *g;
  f();
  int32_t n = 0;
  while (std::memcmp(&before, g, sizeof before) != 0 && n < 16) {
    (void)mt19937_next(&before);
    ++n;
  }
  return n;
}

TEST(SimNodeHelpers, ChainsFillBetweenTwoNodesAndAppendAfterTheArraysCount) {
  struct Case {
    Vec4 from, to;
    int32_t n;
    int32_t already;  // nodes in the array before the chain
    std::vector<float> want_x;  // the new nodes' x, in order
    bool second;
  } cases[] = {
      {{0, 0, 0, 0}, {4, 0, 0, 0}, 0, 2, {}, true},
      {{0, 0, 0, 0}, {4, 0, 0, 0}, 3, 2, {1, 2, 3}, true},
      {{1, 2, 0, 0}, {1, 2, 0, 0}, 2, 0, {1, 1}, false},  // no direction: all on the first node
      {{-2, 0, 0, 0}, {2, 0, 0, 0}, 1, 4, {0}, false},    // grows the array of 4 to 8
  };
  // New nodes split the way into n + 1 equal parts and leave out both ends: from 0 to 4 with three
  // nodes the step is 4 / 4 = 1, giving 1, 2 and 3. From -2 to 2 with one node the step is 2,
  // giving 0.
  for (const Case& c : cases) {
    RandomMt19937 g;
    mt19937_seed(&g, 3);
    SimNode from, to;
    from.rest_position = c.from;
    to.rest_position = c.to;
    Pow2Array<SimNode*> nodes, second;
    // These earlier nodes belong to the vector, which is sized once so that the pointers put into
    // the array stay valid.
    std::vector<SimNode> before(size_t(c.already));
    for (SimNode& b : before) sim_node_array_append(&nodes, &b);
    const int32_t taken = words_taken(&g, [&] {
      sim_node_chain_fill(&nodes, &from, &to, c.n, 2, c.second ? &second : nullptr, &g);
    });
    // The word is the pulse phase drawn when a node is initialised; a chain of zero nodes leaves
    // the generator untouched.
    EXPECT_EQ(taken, c.n) << "one word per node built";
    ASSERT_EQ(nodes.count, c.already + c.n);
    EXPECT_EQ(nodes.capacity, int32_t(pow2_ceil(c.already + c.n)));
    for (int32_t i = 0; i < c.n; ++i) {
      const SimNode* n = nodes.data[c.already + i];
      EXPECT_EQ(n->index, c.already + i);
      EXPECT_FLOAT_EQ(n->rest_position.x, c.want_x[size_t(i)]) << i;
      EXPECT_EQ(n->display_position.x, n->rest_position.x);
      EXPECT_EQ(n->max_links, 2);
    }
    // The optional second array receives the same pointers, and only those of the new nodes, not
    // the ones already in the first array.
    EXPECT_EQ(second.count, c.second ? c.n : 0);
    for (int32_t i = 0; i < second.count; ++i) EXPECT_EQ(second.data[i], nodes.data[c.already + i]);
    // Nodes built by the chain are the caller's to delete. The loop starts at c.already because
    // the earlier ones belong to the vector, and releasing either array frees only its block of
    // pointers.
    for (int32_t i = c.already; i < nodes.count; ++i) delete nodes.data[i];
    pow2_array_release(&nodes);
    pow2_array_release(&second);
  }
}

TEST(SimNodeHelpers, RandomiseRedrawsFourRangesThenThePhase) {
  SimElementDesc d;
  sim_element_desc_init(&d);
  // The three values are value, base and spread. Brightness and pulse rate have a spread of 0 and
  // come out as their base.
  d.brightness_range = RandomRangeFloat{0.0f, 2.0f, 0.0f};
  d.size_range = RandomRangeFloat{0.0f, 3.0f, 1.0f};
  d.pulse_rate_range = RandomRangeFloat{0.0f, 4.0f, 0.0f};
  d.pulse_amplitude_range = RandomRangeFloat{0.0f, 5.0f, 2.0f};
  RandomMt19937 g;
  mt19937_seed(&g, 8);
  RandomMt19937 ref = g;
  SimNode n;
  // A nonzero pulse beforehand makes the reset to 0 visible.
  n.pulse = 0.7f;
  // Four ranges are redrawn but only size and pulse amplitude have a spread, so they take two
  // words and the phase takes the third.
  EXPECT_EQ(words_taken(&g, [&] { sim_node_randomise(&n, &d, &g); }), 3);
  EXPECT_EQ(n.brightness, 2.0f);
  EXPECT_EQ(n.size, 1.0f * random_signed_fraction(mt19937_next(&ref)) + 3.0f);
  EXPECT_EQ(n.pulse_rate, 4.0f);
  EXPECT_EQ(n.pulse_amplitude, 2.0f * random_signed_fraction(mt19937_next(&ref)) + 5.0f);
  EXPECT_EQ(n.pulse_phase, float(mt19937_next(&ref)) * sc::kUnitFraction);
  EXPECT_EQ(n.pulse, 0.0f);
}

TEST(RandomRecords, DrawsTakeWordsOnlyWhenTheRangeAllowsAChoice) {
  RandomMt19937 g;
  mt19937_seed(&g, 9);
  (void)mt19937_next(&g);  // the first block is made: indices count words from here
  // Subtracting indices is right only while the generator stays inside one block of 624 words;
  // this test uses fewer than a hundred.
  const auto drawn = [&](auto&& f) {
    const int32_t before = g.index;
    f();
    return g.index - before;
  };
  // A spread of negative zero must count as zero and take no word.
  RandomRangeFloat f{0.0f, 2.5f, -0.0f};
  EXPECT_EQ(drawn([&] { EXPECT_EQ(random_range_float_redraw(&f, &g), 2.5f); }), 0);
  f.spread = 1.0f;
  EXPECT_EQ(drawn([&] { (void)random_range_float_redraw(&f, &g); }), 1);

  RandomTripleFloat t;
  random_triple_float_clear(&t);
  EXPECT_EQ(drawn([&] { EXPECT_EQ(random_triple_float_redraw(&t, &g), 0.0f); }), 0);
  // The bounds are multiplied by the step count and cut to whole steps: 0.1 * 10 = 1 and 0.15 * 10
  // = 1.5, which becomes 1. With one step to choose from, low is returned without a draw.
  t = RandomTripleFloat{9.0f, 0.1f, 0.15f, 10.0f};  // lo = hi = 1
  EXPECT_EQ(drawn([&] { EXPECT_EQ(random_triple_float_redraw(&t, &g), 0.1f); }), 0);
  t = RandomTripleFloat{9.0f, 2.0f, 2.0f, 4.0f};
  EXPECT_EQ(drawn([&] { EXPECT_EQ(random_triple_float_redraw(&t, &g), 2.0f); }), 0);
  // With low equal to high the scaled form gives 0 rather than low, and stores that in the value
  // too.
  EXPECT_EQ(drawn([&] { EXPECT_EQ(random_triple_float_redraw_scaled(&t, &g), 0.0f); }), 0);
  EXPECT_EQ(t.value, 0.0f);
  // Whole steps of 0, 1 and 2 only; the scaled form takes a second word.
  t = RandomTripleFloat{0.0f, 0.0f, 3.0f, 1.0f};
  // The upper bound is exclusive, so 3 never appears. The seed is fixed, so whether 60 draws reach
  // all three steps does not vary between runs.
  bool seen[3] = {};
  for (int i = 0; i < 60; ++i) {
    const float v = random_triple_float_redraw(&t, &g);
    ASSERT_TRUE(v == 0.0f || v == 1.0f || v == 2.0f) << v;
    seen[int(v)] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
  // Copied just before the draw, so its next word is the one that picks the step; the expected
  // value is that word modulo 3, times the scale.
  RandomMt19937 ref = g;
  EXPECT_EQ(drawn([&] { (void)random_triple_float_redraw_scaled(&t, &g); }), 2);
  EXPECT_EQ(t.value, float(mt19937_next(&ref) % 3u) * resource_constants::kMeshEdgeLow);
  t = RandomTripleFloat{0.0f, 0.1f, 0.15f, 10.0f};
  // Here low and high differ but fall on the same step, so the word for choosing a step is saved
  // and the scaled form still takes its other one. The shortcut to 0 above does not apply.
  EXPECT_EQ(drawn([&] { (void)random_triple_float_redraw_scaled(&t, &g); }), 1);
  EXPECT_EQ(t.value, 0.1f * resource_constants::kMeshEdgeLow);
}

}  // namespace
}  // namespace vantor
