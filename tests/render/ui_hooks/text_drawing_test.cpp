// The text code drawing through the render layer: glyph and outline quads
// land in the draw-command pool with their order, transform and texture.
#include "render/ui_hooks/text_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "core/objects/hashes.h"
#include "core/text/text_layout.h"
#include "render/camera/projection.h"
#include "render/loader/draw_pools.h"
#include "render/device/render_state.h"
#include "support/fixture_fonts.h"

namespace vantor {
namespace {

TEST(RenderTextDrawing, GlyphQuadsReachTheDrawPool) {
  text_drawing_set(&render_text_drawing());
  draw_pools_clear();
  draw_set_sort_key(12);
  test::FixtureFontContext fonts;
  TextParams params;
  text_params_init(&params);
  params.string = "AA";
  params.matrix.m[3][1] = 7.0f;
  RenderState state;
  state.mode = 0x12345678u;
  text_draw(&fonts.context, &state, &params);

  const DrawPool& pool = draw_command_pools()[0];
  ASSERT_EQ(pool.count, 4);
  EXPECT_EQ(pool.commands[0].sort_key, 12);
  EXPECT_EQ(pool.commands[1].sort_key, 11);
  EXPECT_EQ(draw_get_sort_key(), 12);
  EXPECT_EQ(pool.commands[0].transform.m[3][1], 7.0f);
  EXPECT_EQ(pool.commands[0].state.mode, 0x12345678u);
  EXPECT_EQ(static_cast<void*>(pool.commands[0].state.texture), font_stack_current_texture(&fonts.stack));
  EXPECT_EQ(pool.commands[0].rect[2], pool.commands[0].rect[0] + 8.0f);  // 'A' is 8 wide
  EXPECT_EQ(pool.commands[1].colour0.x, params.colour3.x);
  // A full pool drops what follows.
  for (int i = 0; i < kDrawPoolCapacity; ++i) text_draw(&fonts.context, &state, &params);
  EXPECT_EQ(draw_command_pools()[0].count, kDrawPoolCapacity);
  // The measure runs on a copy of the second default state.
  float out[4];
  text_measure(out, &fonts.context, &params);
  EXPECT_EQ(render_text_drawing().render_state_default(), &render_state_defaults()[1]);
  EXPECT_EQ(render_text_drawing().camera_axes_block(), &free_camera_matrix);

  draw_pools_clear();
  draw_set_sort_key(0);
  text_drawing_set(nullptr);
}

TEST(RenderTextDrawing, RenderStateCopiesTakeATextureOnlyWhenGiven) {
  RenderTextDrawing& d = render_text_drawing();
  RenderState source;
  source.mode = 77;
  RenderStateStorage storage;
  void* copy = d.render_state_copy_construct(&storage, &source);
  auto* state = static_cast<RenderState*>(copy);
  EXPECT_EQ(state->mode, 77u);
  EXPECT_EQ(state->texture, nullptr);
  d.render_state_set_texture(copy, nullptr);
  EXPECT_EQ(state->texture, nullptr);
  int texture_handle = 0;
  d.render_state_set_texture(copy, &texture_handle);
  EXPECT_EQ(static_cast<void*>(state->texture), &texture_handle);
  d.render_state_destroy(copy);
}

const Vec4 kWhite{1, 1, 1, 1};

// Bit for bit, any NaN matching any NaN.
bool same_floats(const float* a, const float* b, int n) {
  for (int i = 0; i < n; ++i)
    if (std::memcmp(&a[i], &b[i], sizeof(float)) != 0 && !(std::isnan(a[i]) && std::isnan(b[i]))) return false;
  return true;
}

bool same_command(const DrawCommand& a, const DrawCommand& b) {
  return same_floats(a.rect, b.rect, 4) && same_floats(a.uv, b.uv, 4) && same_floats(&a.colour0.x, &b.colour0.x, 4) &&
         same_floats(&a.colour1.x, &b.colour1.x, 4) && a.state.program == b.state.program &&
         a.state.texture == b.state.texture && a.state.mode == b.state.mode && a.state.flags == b.state.flags &&
         same_floats(&a.transform.m[0][0], &b.transform.m[0][0], 16) && a.sort_key == b.sort_key &&
         a.clip_count == b.clip_count && same_floats(a.clip_region.rect, b.clip_region.rect, 4) &&
         same_floats(&a.clip_region.from_clip.m[0][0], &b.clip_region.from_clip.m[0][0], 16) &&
         same_floats(&a.clip_region.to_clip.m[0][0], &b.clip_region.to_clip.m[0][0], 16);
}

// The one-call glyph against the interface's own calls in a row, on the
// same pool: the same commands, order and transform left behind, including
// a pool with room for the glyph alone, clips, no transform and NaNs.
// The seeded cases' render state and clip, drawn in the same order in
// every case.
RenderState seeded_source(std::mt19937& random, int* handles) {
  RenderState source;
  source.program = reinterpret_cast<ShaderObject*>(&handles[random() % 4]);
  source.texture = random() % 3 == 0 ? nullptr : reinterpret_cast<Texture*>(&handles[random() % 4]);
  source.mode = uint32_t(random());
  source.flags = uint32_t(random());
  return source;
}

struct SeededClip {
  ClipRegion clip;
  bool clipped;
  int32_t key;

  // An empty pool filled up to start, under this clip and sort key.
  void set_pool(int32_t start, const Mat44* transform) const {
    draw_pools_clear();
    draw_command_pools()[0].count = start;
    draw_set_clip_regions(clipped ? 1 : 0, &clip);
    draw_set_sort_key(key);
    draw_set_transform(transform);
  }
};

template <class Pick>
SeededClip seeded_clip(std::mt19937& random, Pick& pick) {
  SeededClip c;
  for (float& f : c.clip.rect) f = pick();
  c.clip.from_clip.m[3][0] = pick();
  c.clipped = random() % 2 == 0;
  c.key = int32_t(random() % 200) - 100;
  return c;
}

TEST(RenderTextDrawing, OneCallGlyphMakesWhatTheCallsInARowMake) {
  RenderTextDrawing& d = render_text_drawing();
  int handles[4] = {};
  for (uint32_t seed = 1; seed <= 64; ++seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-300.0f, 300.0f);
    auto pick = [&] { return random() % 11 == 0 ? std::nanf("") : value(random); };
    TextGlyphQuads q;
    for (float& f : q.quad) f = pick();
    for (float& f : q.outline) f = pick();
    for (float& f : q.uv) f = pick();
    Vec4 colours[3];
    for (Vec4& c : colours) c = {pick(), pick(), pick(), pick()};
    q.colour0 = &colours[0];
    q.colour1 = &colours[random() % 2];
    q.outline_colour = &colours[2];
    Mat44 transform;
    for (auto& row : transform.m)
      for (float& f : row) f = pick();
    const Mat44* given = random() % 4 == 0 ? nullptr : &transform;
    const RenderState source = seeded_source(random, handles);
    void* texture = random() % 5 == 0 ? nullptr : &handles[random() % 4];
    const SeededClip sc = seeded_clip(random, pick);
    const int32_t start = random() % 4 == 0 ? kDrawPoolCapacity - int32_t(random() % 3) : int32_t(random() % 8);

    std::vector<DrawCommand> made[2];
    int32_t counts[2], keys[2];
    for (int way = 0; way < 2; ++way) {
      sc.set_pool(start, nullptr);
      if (way == 0)
        d.TextDrawing::draw_glyph_quads(q, given, &source, texture);
      else
        d.draw_glyph_quads(q, given, &source, texture);
      keys[way] = draw_get_sort_key();
      // A later append shows the transform left behind.
      draw_pool_append_command(1, 2, 3, 4, 0, 0, 1, 1, &kWhite, &kWhite, &source);
      counts[way] = draw_command_pools()[0].count;
      for (int32_t i = start; i < counts[way]; ++i) made[way].push_back(draw_command_pools()[0].commands[i]);
    }
    ASSERT_EQ(counts[0], counts[1]) << "seed " << seed;
    EXPECT_EQ(keys[0], keys[1]) << "seed " << seed;
    for (size_t i = 0; i < made[0].size(); ++i)
      EXPECT_TRUE(same_command(made[0][i], made[1][i])) << "seed " << seed << " command " << i;
  }
  draw_set_clip_regions(0, nullptr);
  draw_set_sort_key(0);
  draw_pools_clear();
}

// A run of kept glyphs against the same glyphs one call at a time, on the
// same pool: the same commands, order and transform left behind, for runs
// of none to six glyphs with textures of their own or none, pools that fill
// up inside the run, clips, no transform and NaNs.
TEST(RenderTextDrawing, AGlyphRunMakesWhatItsGlyphsOneByOneMake) {
  RenderTextDrawing& d = render_text_drawing();
  int handles[4] = {};
  for (uint32_t seed = 1; seed <= 96; ++seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-300.0f, 300.0f);
    auto pick = [&] { return random() % 11 == 0 ? std::nanf("") : value(random); };
    std::vector<KeptGlyphQuads> glyphs(random() % 7);
    for (KeptGlyphQuads& g : glyphs) {
      for (float& f : g.quad) f = pick();
      for (float& f : g.outline) f = pick();
      for (float& f : g.uv) f = pick();
      g.texture = random() % 5 == 0 ? nullptr : &handles[random() % 4];
    }
    Vec4 colours[3];
    for (Vec4& c : colours) c = {pick(), pick(), pick(), pick()};
    const Vec4* colour1 = &colours[random() % 2];
    Mat44 transform, earlier;
    for (auto* m : {&transform, &earlier})
      for (auto& row : m->m)
        for (float& f : row) f = pick();
    const Mat44* given = random() % 4 == 0 ? nullptr : &transform;
    // What the recording held before: an empty run leaves it.
    const Mat44* before = random() % 2 == 0 ? nullptr : &earlier;
    const RenderState source = seeded_source(random, handles);
    const SeededClip sc = seeded_clip(random, pick);
    const int32_t start = random() % 3 == 0 ? kDrawPoolCapacity - int32_t(random() % 9) : int32_t(random() % 8);

    std::vector<DrawCommand> made[2];
    int32_t counts[2], keys[2];
    for (int way = 0; way < 2; ++way) {
      sc.set_pool(start, before);
      if (way == 0)
        d.TextDrawing::draw_glyph_run(glyphs.data(), glyphs.size(), &colours[0], colour1, &colours[2], given,
                                      &source);
      else
        d.draw_glyph_run(glyphs.data(), glyphs.size(), &colours[0], colour1, &colours[2], given, &source);
      keys[way] = draw_get_sort_key();
      // A later append shows the transform left behind (a full pool shows
      // it no more).
      draw_command_pools()[0].count = std::min(draw_command_pools()[0].count, kDrawPoolCapacity - 1);
      draw_pool_append_command(1, 2, 3, 4, 0, 0, 1, 1, &kWhite, &kWhite, &source);
      counts[way] = draw_command_pools()[0].count;
      for (int32_t i = std::min(start, kDrawPoolCapacity - 1); i < counts[way]; ++i)
        made[way].push_back(draw_command_pools()[0].commands[i]);
    }
    ASSERT_EQ(counts[0], counts[1]) << "seed " << seed;
    EXPECT_EQ(keys[0], keys[1]) << "seed " << seed;
    for (size_t i = 0; i < made[0].size(); ++i)
      EXPECT_TRUE(same_command(made[0][i], made[1][i])) << "seed " << seed << " command " << i;
  }
  draw_set_clip_regions(0, nullptr);
  draw_set_transform(nullptr);
  draw_set_sort_key(0);
  draw_pools_clear();
}

}  // namespace
}  // namespace vantor
