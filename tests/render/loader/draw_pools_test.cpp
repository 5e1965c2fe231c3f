// The draw-command pools on the recording device: what an append records,
// the draw order by sort key with its prime-sized index, the batches of at
// most twenty quads and every reason to start one, the clipping of corners
// with their texture coordinates, and pool 1 drawn into a render target.
#include "render/loader/draw_pools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "../api_fixture.h"
#include "render/api/buffers.h"
#include "render/api/state_cache.h"
#include "render/api/targets.h"
#include "render/api/textures.h"
#include "render/device/render_init.h"
#include "render/device/render_state.h"
#include "render/device/shader_constants.h"
#include "render/device/shader_object.h"
#include "render/device/surfaces.h"
#include "render/device/target_cache.h"
#include "render/loader/batch_state.h"

namespace vantor {
namespace {

namespace gfx = kiln::gfx;

const Vec4 kWhite{1, 1, 1, 1};
const Vec4 kRed{1, 0, 0, 1};

class DrawPools : public ApiTest {
 protected:
  DrawPools() {
    draw_pools_clear();
    draw_pools_frame_reset();
    for (int p = 0; p < 2; ++p) draw_command_pools()[p].parity = 0;
    draw_set_transform(nullptr);
    draw_set_sort_key(0);
    draw_set_clip_regions(0, nullptr);
    render_state_init(&state_);
    render_state_set_program(&state_, &built_in_shader_objects()[39]);
    gpu_frame_begin();
  }
  ~DrawPools() override {
    gpu_frame_end();
    draw_pools_clear();
    draw_pools_frame_reset();
    for (int p = 0; p < 2; ++p) draw_command_pools()[p].parity = 0;
    draw_command_pools()[1].target = nullptr;
    draw_set_transform(nullptr);
    draw_set_sort_key(0);
    draw_set_clip_regions(0, nullptr);
  }
  void quad(const RenderState& state, float x = 0, float y = 0) {
    draw_pool_append_command(x, y, 10, 10, 0, 0, 1, 1, &kWhite, &kRed, &state);
  }
  // The vertex counts of the quad-list draws since the events were cleared.
  std::vector<uint32_t> draws() {
    std::vector<uint32_t> out;
    for (const gfx::GfxEvent& e : gfx_->events())
      if (std::strcmp(e.op, "draw_primitive") == 0 && e.args[0] == 13) out.push_back(e.args[2]);
    return out;
  }
  void render() {
    dev().clear_events();
    draw_recording_begin();
    draw_recording_end();
    draw_pools_render();
  }
  // The floats of the vertex buffer in the slot, as last written.
  const float* slot_floats(int pool, int slot) const {
    VertexBuffer* vb = draw_command_pools()[pool].vertex_buffers[slot];
    if (vb == nullptr || vb->resource == nullptr) return nullptr;
    return reinterpret_cast<const float*>(gfx::gpu_pointer(gfx::buffer_address(*vb->resource)));
  }
  RenderState state_;
};

// --- Appends -------------------------------------------------------------------

TEST_F(DrawPools, AnAppendCopiesTheRecordingStateAndTheCallersValues) {
  Mat44 m;
  mat44_identity(&m);
  m.m[3][0] = 5.0f;
  draw_set_transform(&m);
  draw_set_sort_key(-7);
  RenderState s = state_;
  s.mode = 0x1234;
  render_state_set_flag(&s, 0);
  draw_pool_append_command(2, 3, 10, -4, 0.1f, 0.2f, 0.3f, 0.4f, &kWhite, &kRed, &s);
  m.m[3][0] = 9.0f;  // later edits do not reach the recorded command
  draw_set_transform(nullptr);
  quad(state_);

  const DrawPool& pool = draw_command_pools()[0];
  ASSERT_EQ(pool.count, 2);
  const DrawCommand& c = pool.commands[0];
  EXPECT_EQ(c.transform.m[3][0], 5.0f);
  EXPECT_EQ(c.sort_key, -7);
  EXPECT_EQ(c.state.mode, 0x1234u);
  EXPECT_FALSE(c.state.flag());
  // A negative height is recorded as it is.
  EXPECT_EQ(std::vector<float>(c.rect, c.rect + 4), (std::vector<float>{2, 3, 12, -1}));
  EXPECT_EQ(std::vector<float>(c.uv, c.uv + 4), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(c.colour0.w, 1.0f);
  EXPECT_EQ(c.colour1.y, 0.0f);
  EXPECT_EQ(c.clip_count, 0u);
  Mat44 identity;
  mat44_identity(&identity);
  EXPECT_EQ(std::memcmp(&pool.commands[1].transform, &identity, sizeof identity), 0);
  EXPECT_TRUE(pool.commands[1].state.flag());
}

TEST_F(DrawPools, AFullPoolDropsTheAppend) {
  for (int i = 0; i < kDrawPoolCapacity; ++i) quad(state_);
  EXPECT_EQ(draw_command_pools()[0].count, kDrawPoolCapacity);
  quad(state_);
  Texture t;
  draw_append_sprite(0, 0, 1, 1, &kWhite, &kWhite, &t, 0, 0);
  EXPECT_EQ(draw_command_pools()[0].count, kDrawPoolCapacity);
}

TEST_F(DrawPools, SpritesShowTheWholeTextureMirroredAsAsked) {
  Texture t;
  render_state_set_texture(&state_, &t);
  struct Case {
    uint8_t mx, my;
    float uv[4];
  } cases[] = {{0, 0, {0, 0, 1, 1}}, {1, 0, {1, 0, 0, 1}}, {0, 1, {0, 1, 1, 0}}, {1, 1, {1, 1, 0, 0}}};
  for (const Case& c : cases) {
    draw_pools_clear();
    draw_pool_append_sprite(0, 0, 4, 4, &kWhite, &kWhite, &state_, c.mx, c.my);
    ASSERT_EQ(draw_command_pools()[0].count, 1);
    EXPECT_EQ(std::vector<float>(draw_command_pools()[0].commands[0].uv, draw_command_pools()[0].commands[0].uv + 4),
              std::vector<float>(c.uv, c.uv + 4))
        << int(c.mx) << int(c.my);
  }
  // Without a texture nothing is recorded.
  draw_pools_clear();
  RenderState bare = state_;
  bare.texture = nullptr;
  draw_pool_append_sprite(0, 0, 4, 4, &kWhite, &kWhite, &bare, 0, 0);
  draw_append_sprite(0, 0, 4, 4, &kWhite, &kWhite, nullptr, 0, 0);
  EXPECT_EQ(draw_command_pools()[0].count, 0);
}

TEST_F(DrawPools, TheTexturedAppendsStartFromTheSecondDefaultState) {
  RenderState& defaults = render_state_defaults()[1];
  const RenderState saved = defaults;
  ShaderObject* program = &built_in_shader_objects()[40];
  defaults.program = program;
  defaults.mode = 0x4321;
  Texture t, kept;
  draw_append_textured(0, 0, 2, 2, 0.5f, 0.5f, 1, 1, &kWhite, &kWhite, &t);
  defaults.texture = &kept;
  draw_append_textured(0, 0, 2, 2, 0, 0, 1, 1, &kWhite, &kWhite, nullptr);  // the default's texture stays
  draw_append_sprite(0, 0, 2, 2, &kWhite, &kWhite, nullptr, 1, 0);
  defaults = saved;

  const DrawPool& pool = draw_command_pools()[0];
  ASSERT_EQ(pool.count, 3);
  EXPECT_EQ(pool.commands[0].state.program, program);
  EXPECT_EQ(pool.commands[0].state.mode, 0x4321u);
  EXPECT_EQ(pool.commands[0].state.texture, &t);
  EXPECT_EQ(pool.commands[0].uv[0], 0.5f);
  EXPECT_EQ(pool.commands[1].state.texture, &kept);
  EXPECT_EQ(pool.commands[2].state.texture, &kept);
  EXPECT_EQ(pool.commands[2].uv[0], 1.0f);
}

TEST_F(DrawPools, OneClipRegionIsKeptWhateverTheCount) {
  ClipRegion regions[2];
  regions[0].rect[2] = 4.0f;
  regions[1].rect[2] = 8.0f;
  draw_set_clip_regions(2, regions);
  quad(state_);
  draw_set_clip_regions(0, regions);
  quad(state_);
  const DrawPool& pool = draw_command_pools()[0];
  EXPECT_EQ(pool.commands[0].clip_count, 1u);
  EXPECT_EQ(pool.commands[0].clip_region.rect[2], 4.0f);
  EXPECT_EQ(pool.commands[1].clip_count, 0u);
}

TEST_F(DrawPools, PushAndFlipMoveOnlyThePoolsInUse) {
  RenderTarget a, b;
  draw_pools_flip();
  EXPECT_EQ(draw_command_pools()[0].parity, 1u);
  EXPECT_EQ(draw_command_pools()[1].parity, 0u);  // only pool 0 is in use
  draw_pool_push(&a);
  EXPECT_EQ(draw_pool_current, 1);
  EXPECT_EQ(draw_command_pools()[1].target, &a);
  // A second push has no pool to go to: pool 1 stays with the new target.
  draw_pool_push(&b);
  EXPECT_EQ(draw_pool_current, 1);
  EXPECT_EQ(draw_command_pools()[1].target, &b);
  EXPECT_EQ(draw_command_pools()[0].target, nullptr);
  draw_pool_pass_b();  // the pass driver's flip
  EXPECT_EQ(draw_command_pools()[0].parity, 0u);
  EXPECT_EQ(draw_command_pools()[1].parity, 1u);
  draw_pools_clear();
  EXPECT_EQ(draw_pool_current, 0);
  draw_command_pools()[0].slot_cursor = draw_command_pools()[1].slot_cursor = 9;
  draw_pool_pass_a();  // the frame reset
  EXPECT_EQ(draw_command_pools()[0].slot_cursor, 0u);
  EXPECT_EQ(draw_command_pools()[1].slot_cursor, 0u);
}

// --- Draw order ------------------------------------------------------------------

std::vector<uint32_t> order_of(int pool) {
  const uint32_t* o = draw_order(pool);
  return std::vector<uint32_t>(o, o + draw_order_length(pool));
}

TEST_F(DrawPools, TheOrderIsBySortKeyThenAppendOrderForEachPool) {
  for (int key : {5, -1, 5, 0}) {
    draw_set_sort_key(key);
    quad(state_);
  }
  RenderTarget target;
  draw_pool_push(&target);
  for (int key : {2, 0, 1, 0}) {
    draw_set_sort_key(key);
    quad(state_);
  }
  draw_order_build();
  EXPECT_EQ(order_of(0), (std::vector<uint32_t>{1, 3, 0, 2}));
  // Pool 1 is ordered by its own command indices.
  EXPECT_EQ(order_of(1), (std::vector<uint32_t>{1, 3, 2, 0}));
  EXPECT_EQ(draw_order_group_count(), 3u);

  // Empty pools leave the order as it was, and no group exists.
  draw_pools_clear();
  draw_order_build();
  EXPECT_EQ(order_of(0), (std::vector<uint32_t>{1, 3, 0, 2}));
  EXPECT_EQ(draw_order_group_count(), 0u);
  EXPECT_EQ(draw_order_index()->live_count, 0u);

  draw_set_sort_key(4);
  for (int i = 0; i < kDrawPoolCapacity; ++i) quad(state_);
  draw_order_build();
  EXPECT_EQ(draw_order_group_count(), 1u);
  const std::vector<uint32_t> order = order_of(0);
  ASSERT_EQ(order.size(), size_t(kDrawPoolCapacity));
  for (uint32_t i = 0; i < order.size(); ++i) ASSERT_EQ(order[i], i);
}

TEST_F(DrawPools, TheIndexStartsWith211BucketsAndGrowsPastHalfFull) {
  draw_set_sort_key(0);
  quad(state_);
  draw_order_build();
  HashIndex* index = draw_order_index();
  if (index->bucket_count == 211) {
    // 105 keys fit; the 106th would pass half of 211 and grows the index to
    // the smallest prime of at least 3 x 105 + 1.
    draw_pools_clear();
    for (int key = 0; key < 105; ++key) {
      draw_set_sort_key(key * 7 - 300);
      quad(state_);
    }
    draw_order_build();
    EXPECT_EQ(index->bucket_count, 211u);
    EXPECT_EQ(index->used_count, 105u);
    draw_set_sort_key(10000);
    quad(state_);
    draw_order_build();
    EXPECT_EQ(index->bucket_count, 317u);
  }
  EXPECT_GE(index->bucket_count, 211u);  // an earlier test may have grown it
  // Many keys: every one its own group, in ascending order.
  draw_pools_clear();
  for (int key = 400; key > 0; --key) {
    draw_set_sort_key(key);
    quad(state_);
  }
  draw_order_build();
  EXPECT_EQ(draw_order_group_count(), 400u);
  const std::vector<uint32_t> order = order_of(0);
  ASSERT_EQ(order.size(), 400u);
  for (uint32_t i = 0; i < 400; ++i) EXPECT_EQ(order[i], 399 - i);
  EXPECT_LE(index->used_count * 2, index->bucket_count);
}

// Seeded rounds of orders of few and many keys, keys taking turns, some
// pools left empty: after
// each, the order is by key then append order, and the index holds its
// groups' entries alone, every other entry zero, as on a table zeroed whole.
TEST_F(DrawPools, SeededOrdersLeaveTheIndexHoldingTheirGroupsAlone) {
  for (uint32_t seed : {31u, 32u, 33u}) {
    std::mt19937 random(seed);
    for (int round = 0; round < 40; ++round) {
      draw_pools_clear();
      const int spread = random() % 4 == 0 ? 300 : 1 + int(random() % 70);
      const int n = random() % 6 == 0 ? 0 : 1 + int(random() % 200);
      // Some rounds mostly take turns between two or three keys, as a
      // text's glyphs and outlines do.
      const bool turns = random() % 2 == 0;
      const int32_t base = int32_t(random() % 9);
      std::vector<std::pair<int32_t, uint32_t>> want;
      for (int i = 0; i < n; ++i) {
        const int32_t key = turns && random() % 8 != 0 ? base - i % int(2 + random() % 2)
                                                       : int32_t(random() % uint32_t(spread)) - spread / 2;
        draw_set_sort_key(key);
        quad(state_);
        want.push_back({key, uint32_t(i)});
      }
      draw_order_build();
      const HashIndex* index = draw_order_index();
      if (n == 0) continue;  // the last order stays
      std::stable_sort(want.begin(), want.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      const std::vector<uint32_t> order = order_of(0);
      ASSERT_EQ(order.size(), want.size()) << "seed " << seed << " round " << round;
      std::vector<int32_t> keys;
      for (size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(order[i], want[i].second) << "seed " << seed << " round " << round << " at " << i;
        if (keys.empty() || keys.back() != want[i].first) keys.push_back(want[i].first);
      }
      ASSERT_EQ(draw_order_group_count(), keys.size());
      EXPECT_EQ(index->live_count, keys.size());
      EXPECT_EQ(index->used_count, keys.size());
      uint32_t live = 0;
      for (uint32_t b = 0; b < index->bucket_count; ++b) {
        const HashIndexEntry& e = index->entries[b];
        if (e.state == 0) {
          ASSERT_EQ(e.key | e.value, 0u) << "seed " << seed << " round " << round << " bucket " << b;
          continue;
        }
        ASSERT_EQ(e.state, 1u);
        ASSERT_TRUE(std::binary_search(keys.begin(), keys.end(), int32_t(e.key))) << e.key;
        ++live;
      }
      EXPECT_EQ(live, keys.size()) << "seed " << seed << " round " << round;
    }
  }
  draw_pools_clear();
}

TEST(DrawOrderIndex, SmallestPrimeAtLeast) {
  const uint32_t cases[][2] = {{0, 2}, {1, 2}, {2, 2}, {3, 3}, {4, 5}, {9, 11}, {25, 29}, {200, 211}, {316, 317}};
  for (const auto& c : cases) EXPECT_EQ(smallest_prime_at_least(c[0]), c[1]) << c[0];
}

TEST(DrawOrderIndex, ProbesByRunningSumsOfSquares) {
  HashIndex t;
  EXPECT_EQ(hash_index_find(&t, 4).bucket, 0u);  // no buckets: the end
  hash_index_reserve(&t, 11);
  ASSERT_EQ(t.bucket_count, 11u);
  // Keys that all start at bucket 0 go to 0, then 1, 5 and 14 mod 11 = 3.
  const uint32_t keys[] = {0, 11, 22, 33};
  const uint32_t buckets[] = {0, 1, 5, 3};
  for (int i = 0; i < 4; ++i) {
    HashIndexEntry* e = hash_index_insert(&t, keys[i]);
    ASSERT_NE(e, nullptr);
    e->key = keys[i];
    e->value = uint32_t(i);
    EXPECT_EQ(e - t.entries, ptrdiff_t(buckets[i])) << keys[i];
    EXPECT_EQ(hash_index_find(&t, keys[i]).bucket, buckets[i]);
  }
  EXPECT_EQ(t.live_count, 4u);
  EXPECT_EQ(t.used_count, 4u);
  EXPECT_EQ(hash_index_find(&t, 44).bucket, 11u);
  // A deleted entry of the key ends the search.
  t.entries[1].state = 2;
  EXPECT_EQ(hash_index_find(&t, 11).bucket, 11u);
  EXPECT_EQ(hash_index_find(&t, 22).bucket, 5u);  // probing goes on past other keys
  // Growing re-inserts the live entries; reserving the same count does nothing.
  hash_index_grow(&t, 12);
  EXPECT_EQ(t.bucket_count, 13u);
  EXPECT_EQ(t.live_count, 3u);
  EXPECT_EQ(t.entries[hash_index_find(&t, 33).bucket].value, 3u);
  HashIndexEntry* before = t.entries;
  hash_index_reserve(&t, 13);
  EXPECT_EQ(t.entries, before);
  hash_index_reserve(&t, 2);
  EXPECT_EQ(t.bucket_count, 3u);
  hash_index_grow(&t, 2);
  EXPECT_EQ(t.bucket_count, 3u);
  draw_order_index_release(&t);
  EXPECT_EQ(t.entries, nullptr);
  EXPECT_EQ(t.live_count, 0u);
}

// --- Batches ---------------------------------------------------------------------

TEST_F(DrawPools, CompatibleQuadsShareBuffersOfTwentyQuads) {
  for (int i = 0; i < 21; ++i) quad(state_);
  render();
  EXPECT_EQ(draws(), (std::vector<uint32_t>{80, 4}));
  const DrawPool& pool = draw_command_pools()[0];
  EXPECT_EQ(pool.slot_cursor, 2u);
  ASSERT_NE(pool.vertex_buffers[0], nullptr);
  ASSERT_NE(pool.vertex_buffers[1], nullptr);
  EXPECT_EQ(pool.vertex_buffers[2], nullptr);
  EXPECT_EQ(pool.vertex_buffers[0]->length, 4160);
  EXPECT_EQ(pool.vertex_buffers[0]->format, 22u);
  EXPECT_EQ(pool.vertex_buffers[0]->usage, 512u);
  // Both pools are empty and pool 0 is current again.
  EXPECT_EQ(pool.count, 0);
  EXPECT_EQ(draw_pool_current, 0);
}

TEST_F(DrawPools, EveryBreakConditionStartsABatch) {
  Texture t1, t2;
  t1.serial = 1;
  t2.serial = 2;
  RenderState textured = state_, other_texture = state_, other_mode = state_, unmerged = state_;
  render_state_set_texture(&textured, &t1);
  render_state_set_texture(&other_texture, &t2);
  render_state_set_texture(&other_mode, &t1);
  other_mode.mode ^= 1u << 10;
  render_state_set_texture(&unmerged, &t1);
  render_state_set_flag(&unmerged, 0);
  struct Case {
    const char* what;
    std::vector<std::pair<const RenderState*, int>> commands;  // state, sort key
    std::vector<uint32_t> draws;
  } cases[] = {
      {"same state and key", {{&textured, 0}, {&textured, 0}}, {8}},
      {"texture", {{&textured, 0}, {&other_texture, 0}}, {4, 4}},
      {"state key", {{&textured, 0}, {&other_mode, 0}}, {4, 4}},
      {"sort key only", {{&textured, 0}, {&textured, 1}}, {4, 4}},
      {"merge flag clear after a compatible one", {{&textured, 0}, {&unmerged, 0}, {&unmerged, 0}}, {4, 4, 4}},
      {"no program: not drawn", {{&textured, 0}, {nullptr, 0}, {&textured, 0}}, {8}},
  };
  RenderState no_program = textured;
  no_program.program = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [state, key] : c.commands) {
      draw_set_sort_key(key);
      quad(state ? *state : no_program);
    }
    render();
    EXPECT_EQ(draws(), c.draws);
  }
}

// Seeded runs over states whose keys collide (two programs whose serials
// cancel against the mode, textures of one serial) against the plain batching
// that makes every command's key.
TEST_F(DrawPools, SeededRunsBatchAsThePlainKeyedWalk) {
  ShaderObject* programs[2] = {&built_in_shader_objects()[39], &built_in_shader_objects()[40]};
  const uint32_t cancel = uint32_t(programs[0]->serial) ^ uint32_t(programs[1]->serial);
  Texture textures[3];
  textures[0].serial = 7, textures[1].serial = 7, textures[2].serial = 9;
  const uint32_t modes[3] = {state_.mode, state_.mode ^ cancel, state_.mode ^ (1u << 10)};
  std::mt19937 rng(1234);
  for (int run = 0; run < 40; ++run) {
    SCOPED_TRACE(run);
    const int n = 1 + int(rng() % 90);
    std::vector<RenderState> states(size_t(n), state_);
    for (int i = 0; i < n; ++i) {
      RenderState& st = states[size_t(i)];
      const uint32_t r = rng();
      st.program = (r & 7) == 0 ? nullptr : programs[(r >> 3) & 1];
      const uint32_t t = (r >> 4) % 4;
      st.texture = t == 3 ? nullptr : &textures[t];
      st.mode = modes[(r >> 6) % 3];
      render_state_set_flag(&st, (r >> 8) % 8 != 0);
      draw_set_sort_key(int((r >> 11) % 3));
      quad(st);
    }
    render();
    std::vector<uint32_t> expected;
    const uint32_t* order = draw_order(0);
    const DrawCommand* first = nullptr;
    uint32_t first_key = 0;
    int32_t quads = 0;
    for (int j = 0; j < draw_order_length(0); ++j) {
      const DrawCommand& cmd = draw_command_pools()[0].commands[order[j]];
      if (cmd.state.program == nullptr) continue;
      const uint32_t key = render_state_key(&cmd.state);
      if (first == nullptr || key != first_key || cmd.state.texture != first->state.texture ||
          cmd.sort_key != first->sort_key || quads == kDrawBatchQuads || !cmd.state.flag()) {
        if (first != nullptr) expected.push_back(uint32_t(quads) * 4);
        first = &cmd, first_key = key, quads = 0;
      }
      ++quads;
    }
    if (first != nullptr) expected.push_back(uint32_t(quads) * 4);
    EXPECT_EQ(draws(), expected);
    draw_pools_frame_reset();
  }
}

// What the seeded apply tests share: a few programs and textures, the
// constants registered (the second UI program's reach the device only
// once registered), a batch buffer to lock and the frame counter, all put
// back after.
struct SeededApplies {
  explicit SeededApplies(uint32_t first_frame)
      : frame(first_frame),
        vertex_map(vertex_constant_map()),
        pixel_map(pixel_constant_map()),
        next_register(next_pixel_register) {
    render_set_frame_counter_source(&frame);
    shader_constants_register_all();
    vb = vertex_buffer_create(resource_constants::kBatchBufferBytes, resource_constants::kBatchBufferFormat,
                              resource_constants::kBatchBufferUsage);
  }
  ~SeededApplies() {
    render_caching_set(0);
    render_set_frame_counter_source(nullptr);
    if (vb) vertex_buffer_destroy(&vb);
    vertex_constant_map() = vertex_map;
    pixel_constant_map() = pixel_map;
    next_pixel_register = next_register;
  }

  // The base with a seeded program, texture and modes, each a few values
  // (-1 among them), the blend one of the given.
  RenderState seeded(const RenderState& base, uint32_t r, const std::vector<int32_t>& blends) {
    RenderState st = base;
    st.program = programs[r % std::size(programs)];
    const uint32_t t = (r >> 4) % 4;
    st.texture = t == 3 ? nullptr : &textures[t];
    render_state_set_filter_bits(&st, int32_t((r >> 8) % 4) - 1 + ((r >> 10) & 1) * 14);
    render_state_set_blend_bits(&st, blends[(r >> 11) % blends.size()]);
    render_state_set_depth_bits(&st, int32_t((r >> 14) % 4) - 1);
    render_state_set_cull_bits(&st, int32_t((r >> 17) % 4) - 1);
    return st;
  }

  void caches_reset() {
    render_device_caches_reset();
    for (Texture& t : textures) t.last_used_frame = -1;
  }

  // What an apply leaves: the device log since the last clear (operations,
  // subjects and the constants' bits), the state cache, the bound program
  // and object and the textures' frames.
  struct Outcome {
    std::vector<std::string> log;
    RenderState cache;
    ShaderProgram* bound = nullptr;
    ShaderObject* object = nullptr;
    int32_t frames[3] = {};
  };
  Outcome outcome(const std::vector<gfx::GfxEvent>& events) {
    Outcome o;
    for (const gfx::GfxEvent& e : events) {
      std::string line = e.str() + " @" + std::to_string(reinterpret_cast<uintptr_t>(e.subject));
      for (float f : e.values) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        line += " " + std::to_string(u);
      }
      o.log.push_back(line);
    }
    o.cache = render_state_cache().state;
    o.bound = current_shader_program_get();
    o.object = current_shader_object;
    for (int i = 0; i < 3; ++i) o.frames[i] = textures[i].last_used_frame;
    return o;
  }
  static void expect_alike(const Outcome& got, const Outcome& plain) {
    EXPECT_EQ(got.log, plain.log);
    EXPECT_EQ(got.cache.program, plain.cache.program);
    EXPECT_EQ(got.cache.texture, plain.cache.texture);
    EXPECT_EQ(got.cache.mode, plain.cache.mode);
    EXPECT_EQ(got.bound, plain.bound);
    EXPECT_EQ(got.object, plain.object);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(got.frames[i], plain.frames[i]) << i;
  }

  ShaderObject* programs[5] = {&built_in_shader_objects()[39], &built_in_shader_objects()[40],
                               &built_in_shader_objects()[41], &built_in_shader_objects()[12], nullptr};
  Texture textures[3];
  uint32_t frame;
  const ShaderConstantMap vertex_map, pixel_map;
  const int32_t next_register;
  VertexBuffer* vb = nullptr;
};

// Seeded states applied over seeded earlier ones (the same state among
// them, just before or a buffer's lock and unlock before), with caching on
// and off: the batch's apply makes the device log (operations, arguments,
// subjects and constants), the state cache, the bound program and the
// textures' frames of the plain apply.
TEST_F(DrawPools, SeededBatchStatesReachTheDeviceAsThePlainApply) {
  SeededApplies s(5);
  ASSERT_NE(s.vb, nullptr);
  std::mt19937 rng(77);
  const std::vector<int32_t> blends = {-1, 0, 1, 2, 3};
  auto seeded_state = [&] { return s.seeded(state_, rng(), blends); };
  int reached = 0, held = 0;
  for (int run = 0; run < 400; ++run) {
    SCOPED_TRACE(run);
    RenderState earlier[3];
    for (RenderState& e : earlier) e = seeded_state();
    const RenderState st = seeded_state();
    const uint32_t order = rng();
    if (order % 3 == 0) {
      // The same state, or one field of it other.
      earlier[2] = st;
      const RenderState other = seeded_state();
      switch ((order >> 3) % 7) {
        case 0: earlier[2].program = other.program; break;
        case 1: earlier[2].texture = other.texture; break;
        case 2: render_state_set_filter_bits(&earlier[2], other.filter()); break;
        case 3: render_state_set_blend_bits(&earlier[2], other.blend()); break;
        case 4: render_state_set_depth_bits(&earlier[2], other.depth()); break;
        case 5: render_state_set_cull_bits(&earlier[2], other.cull()); break;
        default: break;
      }
    }
    const bool again = order % 3 == 1;
    const bool locked = (order >> 2) % 2 == 0;
    // A later frame's apply marks the texture with its own frame.
    const uint32_t later = (order >> 6) % 2;
    const uint8_t caching[2] = {uint8_t(rng() % 3 != 0), uint8_t(rng() % 2)};
    SeededApplies::Outcome outcomes[2];
    for (int form = 0; form < 2; ++form) {
      s.caches_reset();
      render_caching_set(caching[0]);
      render_state_apply(&earlier[0]);
      render_caching_set(caching[1]);
      render_state_apply(&earlier[1]);
      render_state_apply(&earlier[2]);
      if (again) render_state_apply(&st);
      s.frame += later;
      dev().clear_events();
      if (locked && vertex_buffer_lock(s.vb, 0, 0) != nullptr) vertex_buffer_unlock(s.vb);
      const RenderStateCache& cache = render_state_cache();
      if (form == 0)
        held += cache.caching && cache.state.mode >> 10 == st.mode >> 10;
      if (form == 0)
        render_state_apply(&st);
      else
        batch_state_apply(&st);
      outcomes[form] = s.outcome(dev().events());
      s.frame -= later;
    }
    SeededApplies::expect_alike(outcomes[1], outcomes[0]);
    reached += outcomes[0].log.size() > 2 ? 1 : 0;
  }
  EXPECT_GT(reached, 50);
  EXPECT_GT(held, 40);
  EXPECT_LT(held, 300);
}

// Seeded states applied again after their own apply (plain or the batch's)
// and a buffer's lock and unlock, over seeded earlier ones, with caching on
// and off: the batch's re-apply makes the device log, the state cache, the
// bound program and object and the textures' frames of the plain apply.
TEST_F(DrawPools, SeededReappliesReachTheDeviceAsThePlainApply) {
  SeededApplies s(9);
  ASSERT_NE(s.vb, nullptr);
  std::mt19937 rng(4242);
  // Blend modes 7 and 9 are always made again.
  const std::vector<int32_t> blends = {-1, 0, 1, 2, 7, 9};
  auto seeded_state = [&] { return s.seeded(state_, rng(), blends); };
  int reached = 0, held = 0;
  for (int run = 0; run < 400; ++run) {
    SCOPED_TRACE(run);
    RenderState earlier[2];
    for (RenderState& e : earlier) e = seeded_state();
    const RenderState st = seeded_state();
    const uint32_t order = rng();
    const bool batch_first = order % 2 == 0;
    const bool locked = (order >> 1) % 4 != 0;
    const uint8_t caching[2] = {uint8_t(rng() % 3 != 0), uint8_t(rng() % 4 != 0)};
    SeededApplies::Outcome outcomes[2];
    for (int form = 0; form < 2; ++form) {
      s.caches_reset();
      render_caching_set(caching[0]);
      render_state_apply(&earlier[0]);
      render_caching_set(caching[1]);
      render_state_apply(&earlier[1]);
      if (batch_first)
        batch_state_apply(&st);
      else
        render_state_apply(&st);
      if (locked && vertex_buffer_lock(s.vb, 0, 0) != nullptr) vertex_buffer_unlock(s.vb);
      dev().clear_events();
      const RenderStateCache& cache = render_state_cache();
      if (form == 0) held += cache.caching && cache.state.mode >> 10 == st.mode >> 10;
      if (form == 0)
        render_state_apply(&st);
      else
        batch_state_reapply(&st);
      outcomes[form] = s.outcome(dev().events());
    }
    SeededApplies::expect_alike(outcomes[1], outcomes[0]);
    reached += outcomes[0].log.empty() ? 0 : 1;
    ++s.frame;
  }
  EXPECT_GT(reached, 50);
  EXPECT_GT(held, 100);
  EXPECT_LT(held, 350);
}

TEST_F(DrawPools, RendersOfOneFrameTakeFreshSlotsAndTheFlipTheOtherSet) {
  DrawPool& pool = draw_command_pools()[0];
  quad(state_);
  render();
  EXPECT_EQ(pool.slot_cursor, 1u);
  VertexBuffer* first = pool.vertex_buffers[0];
  ASSERT_NE(first, nullptr);
  quad(state_);
  render();
  EXPECT_EQ(pool.slot_cursor, 2u);
  EXPECT_NE(pool.vertex_buffers[1], nullptr);
  // The next frame: the other set, then the first set's buffers again.
  draw_pools_frame_reset();
  draw_pools_flip();
  quad(state_);
  render();
  const uint32_t other = uint32_t(pool.parity) * kDrawPoolCapacity;
  EXPECT_NE(pool.vertex_buffers[other], nullptr);
  EXPECT_NE(pool.vertex_buffers[other], first);
  draw_pools_frame_reset();
  draw_pools_flip();
  quad(state_);
  render();
  EXPECT_EQ(pool.vertex_buffers[0], first);
  EXPECT_EQ(draws(), (std::vector<uint32_t>{4}));
}

TEST_F(DrawPools, BatchesPastTheFramesSlotsAreSkipped) {
  RenderState unmerged = state_;
  render_state_set_flag(&unmerged, 0);
  DrawPool& pool = draw_command_pools()[0];
  // Five renders of 550 batches (each in a GPU frame of its own, for the
  // ring's sake) use 2,750 of the 3,300 slots.
  for (int r = 0; r < 5; ++r) {
    for (int i = 0; i < 550; ++i) quad(unmerged);
    render();
    EXPECT_EQ(draws().size(), 550u);
    gpu_frame_end();
    gpu_frame_begin();
  }
  for (int i = 0; i < 600; ++i) quad(unmerged);
  render();
  // 550 slots were left; the other fifty batches are not drawn.
  EXPECT_EQ(draws().size(), 550u);
  EXPECT_EQ(pool.slot_cursor, uint32_t(kDrawPoolCapacity));
  gpu_frame_end();
  gpu_frame_begin();
  quad(unmerged);
  render();
  EXPECT_TRUE(draws().empty());
  draw_pools_frame_reset();
  quad(unmerged);
  render();
  EXPECT_EQ(draws().size(), 1u);
}

// --- Clipping --------------------------------------------------------------------

TEST(DrawClip, PointsAreClampedWithTheirTextureCoordinates) {
  const float rect[4] = {0, 0, 10, 20};
  const float low[2] = {0.25f, 0.5f}, high[2] = {0.75f, 0.125f};
  struct Case {
    Vec4 in;
    Vec4 out;
    float uv[2];
    int moved;
  } cases[] = {
      {{0, 0, 0, 1}, {0, 0, 0, 1}, {9, 9}, 0},       // on the corner: left alone
      {{10, 20, 0, 1}, {10, 20, 0, 1}, {9, 9}, 0},   // on the far corner too
      {{5, 5, 0, 1}, {5, 5, 0, 1}, {9, 9}, 0},       // inside
      {{-1, 5, 0, 1}, {0, 5, 0, 1}, {0.25f, 9}, 1},  // left
      {{11, 5, 0, 1}, {10, 5, 0, 1}, {0.75f, 9}, 1},
      {{5, -3, 0, 1}, {5, 0, 0, 1}, {9, 0.5f}, 1},
      {{12, 30, 0, 1}, {10, 20, 0, 1}, {0.75f, 0.125f}, 1},
  };
  for (const Case& c : cases) {
    Vec4 p = c.in;
    float uv[2] = {9, 9};
    EXPECT_EQ(clip_point_to_rect(&p, uv, rect, low, high), c.moved) << c.in.x << "," << c.in.y;
    EXPECT_EQ(p.x, c.out.x);
    EXPECT_EQ(p.y, c.out.y);
    EXPECT_EQ(uv[0], c.uv[0]);
    EXPECT_EQ(uv[1], c.uv[1]);
  }
}

TEST_F(DrawPools, AQuadHalfOutsideItsRegionHasItsRightCornersMovedOntoTheEdge) {
  ClipRegion clip;
  const float rect[4] = {-100, -100, 60, 100};
  std::memcpy(clip.rect, rect, sizeof rect);
  draw_set_clip_regions(1, &clip);
  draw_pool_append_command(0, 0, 100, 50, 0, 0, 1, 1, &kWhite, &kRed, &state_);
  // A quad whose left edge lies on the region's edge keeps its corners.
  draw_pool_append_command(-100, 0, 50, 50, 0, 0, 1, 1, &kWhite, &kRed, &state_);
  render();
  ASSERT_EQ(draws(), (std::vector<uint32_t>{8}));
  const float* v = slot_floats(0, 0);
  ASSERT_NE(v, nullptr);
  auto x = [&](int k) { return v[k * 13 + 0]; };
  auto y = [&](int k) { return v[k * 13 + 1]; };
  auto u = [&](int k) { return v[k * 13 + 3]; };
  auto vv = [&](int k) { return v[k * 13 + 4]; };
  // u at the right edge: u0 + (u1 - u0) / 100 x (60 - 0).
  const float expected[4][4] = {{0, 0, 0, 0}, {60, 0, 0.6f, 0}, {60, 50, 0.6f, 1}, {0, 50, 0, 1}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(x(k), expected[k][0]) << k;
    EXPECT_FLOAT_EQ(y(k), expected[k][1]) << k;
    EXPECT_FLOAT_EQ(u(k), expected[k][2]) << k;
    EXPECT_FLOAT_EQ(vv(k), expected[k][3]) << k;
  }
  EXPECT_EQ(x(4), -100.0f);
  EXPECT_EQ(u(4), 0.0f);
  EXPECT_EQ(x(5), -50.0f);
  EXPECT_EQ(u(5), 1.0f);
  // Colours follow each vertex.
  EXPECT_EQ(v[5], 1.0f);
  EXPECT_EQ(v[9], 1.0f);
  EXPECT_EQ(v[10], 0.0f);
}

TEST_F(DrawPools, UnclippedCornersAreTransformed) {
  Mat44 m;
  mat44_identity(&m);
  m.m[0][0] = 2.0f;
  m.m[3][0] = 100.0f;
  m.m[3][2] = 0.5f;
  draw_set_transform(&m);
  draw_pool_append_command(1, 2, 3, 4, 0.1f, 0.2f, 0.3f, 0.4f, &kWhite, &kRed, &state_);
  draw_set_transform(nullptr);
  render();
  const float* v = slot_floats(0, 0);
  ASSERT_NE(v, nullptr);
  const float expected[4][5] = {
      {102, 2, 0.5f, 0.1f, 0.2f}, {108, 2, 0.5f, 0.3f, 0.2f}, {108, 6, 0.5f, 0.3f, 0.4f}, {102, 6, 0.5f, 0.1f, 0.4f}};
  for (int k = 0; k < 4; ++k)
    for (int f = 0; f < 5; ++f) EXPECT_FLOAT_EQ(v[k * 13 + f], expected[k][f]) << k << "." << f;
}

// The corners as the plain form writes them, clipped or not.
void plain_quad(const DrawCommand& cmd, float* out) {
  const float x0 = cmd.rect[0], y0 = cmd.rect[1], x1 = cmd.rect[2], y1 = cmd.rect[3];
  const float u0 = cmd.uv[0], v0 = cmd.uv[1], u1 = cmd.uv[2], v1 = cmd.uv[3];
  const Vec4 corners[4] = {{x0, y0, 0, 1}, {x1, y0, 0, 1}, {x1, y1, 0, 1}, {x0, y1, 0, 1}};
  float uvs[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  Vec4 pos[4];
  for (int k = 0; k < 4; ++k) vec4_transform_mat4(&pos[k], &corners[k], &cmd.transform);
  if (cmd.clip_count == 1) {
    const ClipRegion& clip = cmd.clip_region;
    auto length4 = [](const Vec4& a, const Vec4& b) {
      const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z, dw = a.w - b.w;
      return std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
    };
    Vec4 c[4];
    for (int k = 0; k < 4; ++k) vec4_transform_mat4(&c[k], &pos[k], &clip.to_clip);
    const float du = length4(c[1], c[0]), dv = length4(c[3], c[0]);
    const float ru = du != 0.0f ? (u1 - u0) / du : 0.0f;
    const float rv = dv != 0.0f ? (v1 - v0) / dv : 0.0f;
    const float low[2] = {u0 + ru * (clip.rect[0] - c[0].x), v0 + rv * (clip.rect[1] - c[0].y)};
    const float high[2] = {u0 + ru * (clip.rect[2] - c[0].x), v0 + rv * (clip.rect[3] - c[0].y)};
    for (int k = 0; k < 4; ++k) {
      clip_point_to_rect(&c[k], uvs[k], clip.rect, low, high);
      vec4_transform_mat4(&pos[k], &c[k], &clip.from_clip);
    }
  }
  for (int k = 0; k < 4; ++k) {
    const float v[13] = {pos[k].x,      pos[k].y,      pos[k].z,      uvs[k][0],     uvs[k][1],
                         cmd.colour0.x, cmd.colour0.y, cmd.colour0.z, cmd.colour0.w, cmd.colour1.x,
                         cmd.colour1.y, cmd.colour1.z, cmd.colour1.w};
    std::memcpy(out + 13 * k, v, sizeof v);
  }
}

// Seeded quads under transforms holding zeros of both signs, infinities,
// NaNs, tiny and huge values, some clipped: the buffers hold the plain
// form's corners bit for bit.
TEST_F(DrawPools, SeededQuadsWriteThePlainCornersBitForBit) {
  const float odd[] = {0.0f, -0.0f, INFINITY, -INFINITY, NAN, 1e-40f, -3e38f, 1.0f, -1.0f, 0.5f};
  for (uint32_t seed : {11u, 12u, 13u}) {
    std::mt19937 random(seed);
    auto value = [&] {
      if (random() % 6 == 0) return odd[random() % std::size(odd)];
      return (float(random() % 200001) - 100000.0f) * 0.0137f;
    };
    const int n = 97;
    std::vector<float> want(size_t(n) * 52);
    for (int i = 0; i < n; ++i) {
      Mat44 m;
      for (auto& row : m.m)
        for (float& f : row) f = value();
      const Vec4 c0{value(), value(), value(), value()}, c1{value(), value(), value(), value()};
      ClipRegion clip;
      clip.rect[0] = -50, clip.rect[1] = -40, clip.rect[2] = 60, clip.rect[3] = 70;
      clip.to_clip.m[0][1] = 0.25f;
      clip.from_clip.m[3][0] = 3.0f;
      draw_set_clip_regions(random() % 4 == 0 ? 1 : 0, &clip);
      draw_set_transform(&m);
      draw_pool_append_command(value(), value(), value(), value(), value(), value(), value(), value(), &c0, &c1,
                               &state_);
      plain_quad(draw_command_pools()[0].commands[i], &want[size_t(i) * 52]);
    }
    draw_set_transform(nullptr);
    draw_set_clip_regions(0, nullptr);
    render();
    for (int i = 0; i < n; ++i) {
      const float* slot = slot_floats(0, i / 20);
      ASSERT_NE(slot, nullptr);
      // Bit for bit, except that a NaN matches any NaN: which of two NaN
      // operands an add or multiply passes on is the compiler's choice of
      // operand order, and differs between builds of the plain form too.
      for (int f = 0; f < 52; ++f) {
        const float got = slot[(i % 20) * 52 + f], expected = want[size_t(i) * 52 + f];
        if (std::isnan(got) && std::isnan(expected)) continue;
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << "seed " << seed << " quad " << i << " word " << f;
      }
    }
    draw_pools_frame_reset();
  }
}

// Seeded runs of mixed states (keys that collide, commands with no program,
// merges refused), sort keys, transforms, clips and corners: every batch's
// buffer holds the plain keyed walk's commands, in its order, as the plain
// form writes them, bit for bit (a NaN matches any NaN).
TEST_F(DrawPools, SeededMixedRunsFillTheirBatchesAsThePlainWalk) {
  ShaderObject* programs[2] = {&built_in_shader_objects()[39], &built_in_shader_objects()[40]};
  const uint32_t cancel = uint32_t(programs[0]->serial) ^ uint32_t(programs[1]->serial);
  Texture textures[3];
  textures[0].serial = 7, textures[1].serial = 7, textures[2].serial = 9;
  const uint32_t modes[3] = {state_.mode, state_.mode ^ cancel, state_.mode ^ (1u << 10)};
  const float odd[] = {0.0f, -0.0f, INFINITY, NAN, 1e-40f, -3e38f, 1.0f};
  std::mt19937 rng(4321);
  auto value = [&] {
    if (rng() % 8 == 0) return odd[rng() % std::size(odd)];
    return (float(rng() % 20001) - 10000.0f) * 0.031f;
  };
  ClipRegion clip;
  clip.rect[0] = -50, clip.rect[1] = -40, clip.rect[2] = 60, clip.rect[3] = 70;
  clip.to_clip.m[0][1] = 0.25f;
  for (int run = 0; run < 60; ++run) {
    SCOPED_TRACE(run);
    const int n = 1 + int(rng() % 120);
    Mat44 m;  // copied in by each append
    uint32_t kept = 0;
    for (int i = 0; i < n; ++i) {
      RenderState st = state_;
      const uint32_t r = rng();
      // Long runs of one state and key, as a text's glyphs make.
      const bool same = i > 0 && r % 4 != 0;
      const uint32_t s = same ? kept : (kept = rng());
      st.program = (s & 15) == 0 ? nullptr : programs[(s >> 4) & 1];
      const uint32_t t = (s >> 5) % 4;
      st.texture = t == 3 ? nullptr : &textures[t];
      st.mode = modes[(s >> 7) % 3];
      render_state_set_flag(&st, (s >> 9) % 8 != 0 && r % 29 != 0);
      if (r % 23 == 0) st.program = nullptr;
      draw_set_sort_key(int((s >> 12) % 3));
      for (auto& row : m.m)
        for (float& f : row) f = value();
      draw_set_transform(&m);
      draw_set_clip_regions(r % 11 == 0 ? 1 : 0, &clip);
      const Vec4 c0{value(), value(), value(), value()}, c1{value(), value(), value(), value()};
      draw_pool_append_command(value(), value(), value(), value(), value(), value(), value(), value(), &c0, &c1,
                               &st);
    }
    draw_set_transform(nullptr);
    draw_set_clip_regions(0, nullptr);
    render();
    std::vector<std::vector<uint32_t>> batches;
    const uint32_t* order = draw_order(0);
    const DrawCommand* first = nullptr;
    uint32_t first_key = 0;
    for (int j = 0; j < draw_order_length(0); ++j) {
      const DrawCommand& cmd = draw_command_pools()[0].commands[order[j]];
      if (cmd.state.program == nullptr) continue;
      const uint32_t key = render_state_key(&cmd.state);
      if (first == nullptr || key != first_key || cmd.state.texture != first->state.texture ||
          cmd.sort_key != first->sort_key || batches.back().size() == size_t(kDrawBatchQuads) ||
          !cmd.state.flag()) {
        batches.emplace_back();
        first = &cmd, first_key = key;
      }
      batches.back().push_back(order[j]);
    }
    std::vector<uint32_t> expected_draws;
    for (const auto& b : batches) expected_draws.push_back(uint32_t(b.size()) * 4);
    ASSERT_EQ(draws(), expected_draws);
    for (size_t b = 0; b < batches.size(); ++b) {
      const float* slot = slot_floats(0, int(b));
      ASSERT_NE(slot, nullptr);
      for (size_t q = 0; q < batches[b].size(); ++q) {
        float want[52];
        plain_quad(draw_command_pools()[0].commands[batches[b][q]], want);
        for (int f = 0; f < 52; ++f) {
          const float got = slot[q * 52 + size_t(f)];
          if (std::isnan(got) && std::isnan(want[f])) continue;
          EXPECT_EQ(std::memcmp(&got, &want[f], sizeof got), 0) << "batch " << b << " quad " << q << " word " << f;
        }
      }
    }
    draw_pools_frame_reset();
  }
}

// A glyph and its outline as two plain appends under the glyph's transform,
// the outline a key below.
void plain_outlined(const float* quad, const float* outline, const float* uv, const Vec4* colour0,
                    const Vec4* colour1, const Vec4* outline_colour, const RenderState* state, const Mat44* transform) {
  draw_set_transform(transform);
  draw_pool_append_command(quad[0], quad[1], quad[2], quad[3], uv[0], uv[1], uv[2], uv[3], colour0, colour1, state);
  const int32_t key = draw_get_sort_key();
  draw_set_sort_key(key - 1);
  draw_pool_append_command(outline[0], outline[1], outline[2], outline[3], uv[0], uv[1], uv[2], uv[3],
                           outline_colour, outline_colour, state);
  draw_set_sort_key(key);
  draw_set_transform(nullptr);
}

// Seeded glyphs (odd values, no transform, one set before, clipped or not,
// flags either way, old bits in the slots) into pools with room for both, one or none,
// then one plain append: the slots, the count and the recording are the
// two plain appends', bit for bit (a NaN matches any NaN).
TEST_F(DrawPools, SeededOutlinedGlyphsAreTwoPlainAppends) {
  const float odd[] = {0.0f, -0.0f, INFINITY, -INFINITY, NAN, 1e-40f, -3e38f, 1.0f};
  constexpr int kWords = int(sizeof(DrawCommand) / 4);
  static_assert(sizeof(DrawCommand) % 4 == 0);
  // The words of the state and of the key and clip count are compared whole.
  auto whole = [](int w) {
    return (w >= int(offsetof(DrawCommand, state)) / 4 && w < int(offsetof(DrawCommand, transform)) / 4) ||
           (w >= int(offsetof(DrawCommand, sort_key)) / 4 && w < int(offsetof(DrawCommand, clip_region)) / 4);
  };
  Texture textures[2];
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 pick(seed);
    const int start = pick() % 3 == 0 ? kDrawPoolCapacity - int(pick() % 5) : int(pick() % 40);
    const int glyphs = 1 + int(pick() % 3);
    std::vector<uint32_t> got[2];
    int counts[2] = {};
    int keys[2] = {};
    for (int form = 0; form < 2; ++form) {
      std::mt19937 random(seed * 7919u);
      auto value = [&] {
        if (random() % 5 == 0) return odd[random() % std::size(odd)];
        return (float(random() % 20001) - 10000.0f) * 0.0173f;
      };
      DrawPool& pool = draw_command_pools()[0];
      const int first = std::max(0, std::min(start, kDrawPoolCapacity - 8));
      for (int i = first; i < kDrawPoolCapacity && i < first + 8; ++i) {
        uint32_t words[kWords];
        for (uint32_t& w : words) w = random();
        std::memcpy(static_cast<void*>(&pool.commands[i]), words, sizeof words);
      }
      pool.count = std::min(start, kDrawPoolCapacity);
      ClipRegion clip;
      for (float& f : clip.rect) f = value();
      clip.to_clip.m[1][2] = value();
      draw_set_clip_regions(random() % 2, &clip);
      draw_set_sort_key(int(random() % 100) - 50);
      // A transform set before goes with the glyph's.
      Mat44 before;
      for (auto& row : before.m)
        for (float& f : row) f = value();
      draw_set_transform(random() % 2 ? &before : nullptr);
      for (int g = 0; g < glyphs; ++g) {
        RenderState st = state_;
        st.texture = &textures[random() % 2];
        st.mode = random();
        st.flags = random();
        const float quad[4] = {value(), value(), value(), value()};
        const float outline[4] = {value(), value(), value(), value()};
        const float uv[4] = {value(), value(), value(), value()};
        const Vec4 c0{value(), value(), value(), value()}, c1{value(), value(), value(), value()};
        const Vec4 edge{value(), value(), value(), value()};
        Mat44 m;
        for (auto& row : m.m)
          for (float& f : row) f = value();
        const Mat44* transform = random() % 4 == 0 ? nullptr : &m;
        if (form == 0)
          plain_outlined(quad, outline, uv, &c0, &c1, &edge, &st, transform);
        else
          draw_pool_append_outlined(quad, outline, uv, &c0, &c1, &edge, &st, transform);
      }
      // Left without a transform: this one takes the identity.
      draw_pool_append_command(value(), value(), value(), value(), 0, 0, 1, 1, &kWhite, &kRed, &state_);
      for (int i = first; i < kDrawPoolCapacity && i < first + 8; ++i) {
        uint32_t words[kWords];
        std::memcpy(words, static_cast<const void*>(&pool.commands[i]), sizeof words);
        got[form].insert(got[form].end(), words, words + kWords);
      }
      counts[form] = pool.count;
      keys[form] = draw_get_sort_key();
      draw_set_clip_regions(0, nullptr);
      draw_set_sort_key(0);
      pool.count = 0;
    }
    EXPECT_EQ(counts[1], counts[0]);
    EXPECT_EQ(keys[1], keys[0]);
    ASSERT_EQ(got[1].size(), got[0].size());
    for (size_t w = 0; w < got[0].size(); ++w) {
      float a, b;
      std::memcpy(&a, &got[1][w], 4);
      std::memcpy(&b, &got[0][w], 4);
      if (!whole(int(w % kWords)) && std::isnan(a) && std::isnan(b)) continue;
      EXPECT_EQ(got[1][w], got[0][w]) << "command " << w / kWords << " word " << w % kWords;
    }
  }
}

// --- Off-screen pool ----------------------------------------------------------------

TEST_F(DrawPools, PoolOneIsDrawnIntoItsTargetAndResolved) {
  TextureDesc d;
  texture_desc_init(&d);
  d.width.factor = 64;
  d.height.factor = 32;
  d.format = 2;
  RenderTarget* target = render_texture_target_create(d);
  ASSERT_NE(target, nullptr);
  ColourSurface screen;
  render_set_render_target(0, &screen);
  if (render_record_stack().empty()) {
    const uint8_t base[24] = {};
    render_stack24_push(base);  // the frame's own viewport
  }
  const size_t records = render_record_stack().size();
  DepthSurface saved;
  target->saved_depth = &saved;
  target->slot = 2;

  quad(state_);
  draw_pool_push(target);
  quad(state_);
  quad(state_, 20, 0);
  render();
  EXPECT_EQ(draws(), (std::vector<uint32_t>{4, 8}));
  // Pool 0 into the bound target, then pool 1: bound, cleared, drawn and
  // resolved into the target's texture; the screen is bound again after.
  std::vector<std::string> ops;
  const void* resolved = nullptr;
  const void* cleared = nullptr;
  for (const gfx::GfxEvent& e : gfx_->events()) {
    const std::string op = e.op;
    if (op == "draw_primitive" || op == "resolve" || op == "clear" || op == "set_render_target") ops.push_back(op);
    if (op == "resolve") resolved = e.subject;
    if (op == "clear" && cleared == nullptr) cleared = e.subject;
  }
  const std::vector<std::string> want = {"draw_primitive", "set_render_target", "clear", "draw_primitive",
                                         "resolve",        "set_render_target"};
  EXPECT_EQ(ops, want);
  EXPECT_EQ(resolved, target->texture->device_texture);
  EXPECT_EQ(cleared, target->surface->device_surface);
  EXPECT_EQ(render_get_render_target(0), &screen);
  EXPECT_EQ(render_get_depth_surface(), &saved);  // the saved depth surface is given back
  EXPECT_EQ(render_record_stack().size(), records);
  EXPECT_EQ(draw_command_pools()[0].count, 0);
  EXPECT_EQ(draw_command_pools()[1].count, 0);
  EXPECT_EQ(draw_pool_current, 0);
  EXPECT_EQ(draw_command_pools()[1].slot_cursor, 1u);

  // An empty off-screen pool still clears and resolves its target.
  target->saved_depth = nullptr;
  render_set_targets(0, &screen, nullptr);
  draw_pool_push(target);
  render();
  EXPECT_TRUE(draws().empty());
  EXPECT_EQ(dev().count("resolve"), 1u);
  EXPECT_EQ(dev().count("clear"), 1u);
  render_set_targets(0, nullptr, nullptr);
  draw_command_pools()[1].target = nullptr;
  render_target_release(target);
  delete target;
}

}  // namespace
}  // namespace vantor
