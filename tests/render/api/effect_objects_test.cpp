// Effect objects: the bursts' and scatters' start values on a seeded
// generator, the kind bound, the motion and the fade weight, the frame's
// pass with and without its buffers, and the drawing of the two buffers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "../effects_fixture.h"
#include "render/api/constants.h"
#include "render/resources/constants.h"
#include "render/device/gpu_ring.h"

namespace vantor::testing {
namespace {

namespace rac = render_api_constants;

// Tests the life of an effect object on a tiny hand-made template, from spawn through update to
// removal and drawing. Kind 7 gets two halves of two nodes each, of which the second feeds bursts
// and the first feeds scatters. Spawning draws from the game's generator, so tests copy that
// generator beforehand and replay the draws to predict exact values. Updates write quads through
// global cursors and counters, which tests set up and reset around their calls.
class EffectObjectsTest : public EffectsTest {
 protected:
  EffectObjectsTest() {
    source.scatter = &scatter;
    source.burst = &burst;
    for (int i = 0; i < 2; ++i) {
      auto* n = new EffectNode;
      // Node x is 1 and 2, so with the matrix's shift of 10 the nodes start at 11 and 12 in the
      // world.
      n->position = Vec4{float(i + 1), 2.0f, 3.0f, 1.0f};
      n->index = i;
      half().nodes.push_back(n);
      auto* m = new EffectNode;
      m->position = n->position;
      m->index = i;
      shape().nodes.push_back(m);
    }
    // Only the burst's half has a link, so a scatter writes node quads and no link quad.
    half().links.push_back({half().nodes[0], half().nodes[1]});
    half().active = shape().active = 1;
    half().definition = shape().definition = &block;
    mat44_identity(&at);
    at.m[3][0] = 10.0f;
  }
  // Kind 7's halves, made by hand.
  EffectTemplateHalf& half() { return effect_template_table[7].second; }
  EffectTemplateHalf& shape() { return effect_template_table[7].first; }

  EffectScatterParams scatter{0, 1, 0.5f, 2.0f, 0.5f, 0.25f, 1.0f, 2.0f, 1.0f, 3.0f, 0.5f};
  EffectBurstParams burst{0, 1, 1.0f, 1.0f, 1.0f, 1.5f, 2.0f, 3.0f, 0.0f, 0.5f, 0.25f, 1.0f, 4.0f, 0.75f};
  EffectDefinitionBlock block = effect_block("effect07", 2.0f);
  Mat44 at;
};

TEST_F(EffectObjectsTest, ABurstStartsAtTheTransformedNodesWithPushedRandomVelocities) {
  for (float still : {0.0f, 1.0f}) {
    SCOPED_TRACE(still);
    burst.still_fraction = still;
    // A copy by value, taken before the spawn: replaying draws on it does not advance the game's
    // own generator.
    RandomMt19937 expect = game_random();
    const Vec4 direction{1.0f, 0.0f, 0.0f, 0.0f};
    EffectObject* o = effect_object_spawn(7, &at, &direction);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->variant, kEffectVariantBurst);
    EXPECT_EQ(o->finished, 0);
    EXPECT_EQ(o->life, 1.5f);
    EXPECT_EQ(o->template_half, &half());
    ASSERT_EQ(o->nodes.size(), 2u);
    std::vector<Vec4> velocity;
    for (int i = 0; i < 2; ++i) {
      Vec4 r;
      random_vector(&r, &expect, 1.0f);
      // The direction is scaled by 2 and the random vector by 3, both from the burst block. With
      // the direction along +x, only x gets the push of 2, and y and z are purely random.
      velocity.push_back(Vec4{2.0f + 3.0f * r.x, 3.0f * r.y, 3.0f * r.z, 0.0f});
    }
    // A still fraction of 1 with two nodes: two indices drawn, with repeats.
    if (still > 0.0f)
      for (int i = 0; i < 2; ++i) velocity[mt19937_next(&expect) % 2] = Vec4{};
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(o->nodes[size_t(i)].position.x, float(i + 1) + 10.0f);
      EXPECT_EQ(o->nodes[size_t(i)].velocity.x, velocity[size_t(i)].x);
      EXPECT_EQ(o->nodes[size_t(i)].velocity.z, velocity[size_t(i)].z);
    }
    // If both generators give the same next number, the spawn used exactly as many draws as were
    // replayed here.
    EXPECT_EQ(mt19937_next(&game_random()), mt19937_next(&expect)) << "a fixed number of draws";
  }
}

TEST_F(EffectObjectsTest, AScatterStartsJitteredAtRestWithItsSourceAtTheNode) {
  RandomMt19937 expect = game_random();
  EffectObject* o = effect_object_spawn_scattered(7, &at, 0.5f);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->variant, kEffectVariantScatter);
  // The life is the caller's 0.5 times the scatter block's 2, so 1.
  EXPECT_EQ(o->life, 0.5f * 2.0f);
  // s scales the offset in x and y, while z uses twice that.
  const float s = 0.5f * 2.0f * rac::kExtentConstant, d = 2.0f * s;
  for (size_t i = 0; i < 2; ++i) {
    const EffectNodeState& n = o->nodes[i];
    // Each node takes three draws, used in the order z, y, x. Separate declarators are evaluated
    // left to right, so the replay keeps that order.
    const uint32_t u1 = mt19937_next(&expect), u2 = mt19937_next(&expect), u3 = mt19937_next(&expect);
    EXPECT_EQ(n.source_position.x, float(i + 1) + 10.0f);
    // The jitter is added before the shift of 10, with a fused multiply-add. The comparison is
    // exact, so another order of the additions could round differently and fail.
    EXPECT_EQ(n.position.x, (float(i + 1) + s * std::fma(float(u3), rac::kSignedDrawScale, -1.0f)) + 10.0f);
    EXPECT_EQ(n.position.y, 2.0f + s * std::fma(float(u2), rac::kSignedDrawScale, -1.0f));
    // The z draw is scaled without the shift by -1 that x and y get.
    EXPECT_EQ(n.position.z, 3.0f + d * (float(u1) * rac::kUnitDrawScale));
    EXPECT_EQ(n.rest_position.x, n.position.x);
    EXPECT_EQ(n.velocity.x, 0.0f);
  }
}

TEST_F(EffectObjectsTest, KindsOutsideTheTableOrWithoutTheirHalfMakeNothing) {
  const Vec4 direction{};
  // -1 and kEffectKinds lie just outside either end of the table, 1000 far outside. Kind 8 is
  // inside but its halves were never filled.
  for (int32_t kind : {-1, kEffectKinds, 1000, 8}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(effect_object_spawn(kind, &at, &direction), nullptr);
    EXPECT_EQ(effect_object_spawn_scattered(kind, &at, 1.0f), nullptr);
  }
  EXPECT_TRUE(effect_objects().empty());
}

TEST_F(EffectObjectsTest, TheFadeWeightFollowsTheVariantAndTheRemainingLife) {
  struct Case {
    uint32_t variant;
    float life;
    float weight;
  };
  // Scatter: glide 2, exponent 1: pow(1 - ratio); burst: fade time 1.5.
  const Case cases[] = {{0, 2.0f, 0.0f}, {0, 0.0f, 1.0f}, {0, 1.0f, 0.5f},  {0, 5.0f, 0.0f},
                        {1, 3.0f, 1.0f}, {1, 0.0f, 0.0f}, {1, 0.75f, 0.5f}, {2, 1.0f, 0.0f}};
  // A scatter gains weight as its life runs down: life 1 of 2 gives 1 - 0.5 = 0.5, and life 5
  // would give -1.5, held at 0. A burst loses it: 0.75 / 1.5 = 0.5, and 3 / 1.5 = 2 is held at 1.
  // Variant 2 is neither and weighs 0.
  for (const Case& c : cases) {
    EffectObject o;
    o.variant = c.variant;
    o.life = c.life;
    EXPECT_FLOAT_EQ(effect_fade_weight(&o), c.weight) << c.variant << " " << c.life;
  }
  source.scatter = nullptr;
  EffectObject o;
  EXPECT_EQ(effect_fade_weight(&o), 0.0f) << "no block: nothing shows";
}

TEST_F(EffectObjectsTest, NodesGlideOrFlyAndEachFrameWritesTheirQuadsUntilTheLifeRunsOut) {
  const Vec4 direction{1.0f, 0.0f, 0.0f, 0.0f};
  EffectObject* b = effect_object_spawn(7, &at, &direction);
  EffectObject* s = effect_object_spawn_scattered(7, &at, 1.0f);
  ASSERT_TRUE(b && s);
  // Copies, because the update moves the nodes in place.
  const Vec4 start = b->nodes[0].position, velocity = b->nodes[0].velocity;
  // A quad takes 192 bytes, four vertices of 12 floats, so there is room for 8 node quads and 4
  // link quads.
  unsigned char nodes[8 * 192], links[4 * 192];
  // Updates add to these global counts instead of setting them, so they have to start from 0 here.
  effect_node_quad_count = effect_link_quad_count = effect_node_vertex_count = effect_link_vertex_count = 0;
  effect_node_cursor = nodes;
  effect_link_cursor = links;
  // The life goes from 1.5 to 1.0 and each node moves by half its velocity.
  effect_object_update(b, 0.5f);
  EXPECT_EQ(b->nodes[0].position.x, start.x + velocity.x * 0.5f);
  EXPECT_EQ(b->life, 1.0f);
  EXPECT_EQ(effect_node_quad_count, 2u);
  EXPECT_EQ(effect_link_quad_count, 1u);
  EXPECT_EQ(effect_node_vertex_count, 8u);
  float v[12];
  std::memcpy(v, nodes, sizeof v);
  EXPECT_EQ(v[0], b->nodes[0].position.x);
  EXPECT_EQ(v[3], 4.0f) << "the burst's point size";
  EXPECT_EQ(v[6], resource_constants::kMeshEdgeLow);
  // The weight comes from the life before this step, 1.5 / 1.5 = 1. The 1.0 left afterwards would
  // give only two thirds.
  EXPECT_EQ(v[11], 0.5f) << "the point alpha at full fade weight";
  std::memcpy(v, links, sizeof v);
  EXPECT_EQ(v[3], resource_constants::kMeshEdgeLow);
  EXPECT_EQ(v[7], 0.75f) << "the link width";
  // The scatter starts at rest and ends at its source.
  effect_object_update(s, 0.0f);
  EXPECT_EQ(s->nodes[0].position.x, s->nodes[0].rest_position.x);
  // Life 0 gives weight 1, which puts the node on its source. Moving the part directly does so
  // without the ageing of a full update.
  s->life = 0.0f;
  effect_part_move(s, 0, 0.0f);
  EXPECT_EQ(s->nodes[0].position.x, s->nodes[0].source_position.x);
  // Full buffers cut the output: room for one of the two nodes.
  effect_node_quad_count = 2;
  // With 2 quads counted and a limit of 3, the first node takes the last place and the second is
  // dropped, so the count stops at 3.
  effect_node_quads_max = 3;
  effect_object_update(b, 0.25f);
  EXPECT_EQ(effect_node_quad_count, 3u);
  // The cursors pointed into this test's stack arrays. With them null, the last update checks only
  // the ageing.
  effect_node_cursor = effect_link_cursor = nullptr;
  // The frame the life runs out still counts, then the object is finished.
  b->life = 0.1f;
  // 0.1 - 0.25 falls below 0, which ends the object in this step.
  effect_object_update(b, 0.25f);
  EXPECT_EQ(b->finished, 1);
}

TEST_F(EffectObjectsTest, ThePassRemovesFinishedObjectsAndWithoutBuffersStillAgesThem) {
  const Vec4 direction{};
  for (bool buffers : {true, false}) {
    SCOPED_TRACE(buffers);
    if (buffers) {
      (void)vertex_buffer_holder_recreate(&effect_node_buffer, int32_t(effect_node_quads_max * 192), 10, 512);
      (void)vertex_buffer_holder_recreate(&effect_link_buffer, int32_t(effect_link_quads_max * 192), 10, 512);
    } else {
      (void)vertex_buffer_holder_release(&effect_node_buffer.buffer);
      (void)vertex_buffer_holder_release(&effect_link_buffer.buffer);
    }
    // This one lives 10 times 2, so 20 seconds, and outlasts both steps. The burst beside it lives
    // 1.5 seconds and runs out in the second.
    EffectObject* long_lived = effect_object_spawn_scattered(7, &at, 10.0f);
    EffectObject* short_lived = effect_object_spawn(7, &at, &direction);
    // One whose states no longer match its half only ages.
    EffectObject* stale = effect_object_spawn(7, &at, &direction);
    // One state fewer than the template's two nodes.
    stale->nodes.pop_back();
    gpu_frame_begin();
    dev().clear_events();
    effect_objects_update(1.0f);
    EXPECT_EQ(effect_objects().size(), 3u);
    // Two quads each from the scatter and the intact burst; the stale object adds none.
    EXPECT_EQ(effect_node_quad_count, buffers ? 4u : 0u);
    EXPECT_EQ(dev().count("lock_buffer"), buffers ? 2u : 0u);
    effect_objects_update(1.0f);
    gpu_frame_end();
    EXPECT_EQ(effect_objects(), std::vector<EffectObject*>{long_lived}) << "the order of the rest stays";
    // Still 4 and not 8, so the pass starts its counts afresh each time. The burst that ended in
    // this pass wrote its two quads before it was removed.
    EXPECT_EQ(effect_node_quad_count, buffers ? 4u : 0u) << "the last frame's quads still count";
    (void)short_lived;
    // Empties the list, or the second round would find the scatter of the first in its count.
    effect_objects_release_all();
  }
}

TEST_F(EffectObjectsTest, TheBuffersAreDrawnLinksFirstEachOnlyWithQuads) {
  with_shaders();
  (void)vertex_buffer_holder_recreate(&effect_node_buffer, int32_t(effect_node_quads_max * 192), 10, 512);
  (void)vertex_buffer_holder_recreate(&effect_link_buffer, int32_t(effect_link_quads_max * 192), 10, 512);
  struct Case {
    uint32_t nodes, links;
    std::vector<uint32_t> draws;
  };
  const Case cases[] = {{2, 1, {4, 8}}, {3, 0, {12}}, {0, 0, {}}};
  // A quad is drawn as four vertices, so one link and two nodes give draws of 4 and then 8. A
  // count of 0 makes no draw call, yet the handler still returns 1.
  for (const Case& c : cases) {
    effect_node_quad_count = c.nodes;
    effect_link_quad_count = c.links;
    dev().clear_events();
    EXPECT_EQ(effect_buffers_draw_handler(0), 1u);
    std::vector<uint32_t> draws;
    for (const auto& e : dev().events())
      if (std::string(e.op) == "draw_primitive") draws.push_back(e.args[2]);
    EXPECT_EQ(draws, c.draws) << c.nodes << " " << c.links;
  }
  effect_node_quad_count = effect_link_quad_count = 0;
}

TEST(EffectCallbacks, SlotsFlagsAndFloatBlocks) {
  effect_slot_table[3][1].in_use = 1;
  EXPECT_EQ(effect_slot_get(3, 1), &effect_slot_table[3][1]);
  // The place is inside the table, but a slot is handed out only once its in_use is set.
  EXPECT_EQ(effect_slot_get(3, 0), nullptr) << "not in use";
  EXPECT_EQ(effect_slot_get(3, 2), nullptr);
  EXPECT_EQ(effect_slot_get(kEffectKinds, 1), nullptr);
  EXPECT_EQ(effect_slot_get(-1, 1), nullptr);
  // The table is global, so the slot is put back to its default state.
  effect_slot_table[3][1] = EffectSlot{};
  uint8_t flag = 0;
  flag_byte_set(&flag);
  EXPECT_EQ(flag, 1);
  FloatBlock block{{1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11, 12}, 13};
  // The clear zeroes the eight floats and the last word but steps over the four words between
  // them, which keep 9 to 12.
  float_block_clear(&block);
  for (float v : block.values) EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(block.words[0], 9u);
  EXPECT_EQ(block.words[3], 12u);
  EXPECT_EQ(block.last, 0u);
}

}  // namespace
}  // namespace vantor::testing
