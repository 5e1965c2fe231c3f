// The drawing value records the entity layer fills and copies: the render
// parameter block, the keyed hub style and the style assignment, the effect
// request queue and the scene's spawn effects.
#include <gtest/gtest.h>

#include <cstring>

#include "render/api/scene_view.h"
#include "render/batches/effect_requests.h"
#include "render/hub/item_styles.h"
#include "render/batches/render_param_block.h"

namespace vantor {
namespace {

// Pins down how the plain records that carry drawing values are initialised, filled, copied and
// queued. The block tests compare whole records with memcmp, so padding bytes count too, and
// blocks are filled with a known byte wherever untouched or padding bytes matter. The style test
// assigns between styles of equal and of differing kinds and checks that the target keeps its own
// virtual behaviour. The last test works on the global effect_request_queue and particle_system,
// so it empties the queue at both ends and sets the pointer back to null.
bool same_bytes(const RenderParamBlock& a, const RenderParamBlock& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(RenderParamBlock, InitWritesTheDefaultsAndLeavesTheLastTwoExtraFloats) {
  RenderParamBlock b;
  // A field that init skips keeps this pattern and can be told from one it wrote. The cast to
  // void* avoids the compiler warning about overwriting a type that has a constructor.
  std::memset(static_cast<void*>(&b), 0x7F, sizeof b);
  xform_block_init(&b);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(b.transform.m[r][c], r == c ? 1.0f : 0.0f);
  for (float s : b.scale) EXPECT_EQ(s, 1.0f);
  for (const Vec4* c : {&b.colour, &b.colour2, &b.colour3}) {
    EXPECT_EQ(c->x, 1.0f);
    EXPECT_EQ(c->w, 1.0f);
  }
  EXPECT_EQ(b.points, nullptr);
  EXPECT_EQ(b.point_count, 0u);
  for (uint32_t p : b.params) EXPECT_EQ(p, 0u);
  EXPECT_EQ(b.style_a, render_block_constants::kStyleA);
  EXPECT_EQ(b.style_b, render_block_constants::kStyleB);
  EXPECT_EQ(b.style_c, 0.0f);
  EXPECT_EQ(b.extra[0], 1.0f);
  uint32_t untouched;
  // The bits are read through memcpy because reading the float through a uint32_t pointer would
  // break the aliasing rules. The expected value is the fill byte four times over.
  std::memcpy(&untouched, &b.extra[1], 4);
  EXPECT_EQ(untouched, 0x7F7F7F7Fu);
  // A constructed block starts like a filled one: all three extra floats 1.0.
  const RenderParamBlock fresh;
  EXPECT_EQ(fresh.extra[2], 1.0f);
}

TEST(RenderParamBlock, CopyTakesEveryWordAndIsHarmlessOntoItself) {
  const Vec3 points[2] = {{1, 2, 3}, {4, 5, 6}};
  RenderParamBlock src;
  src.transform.m[3][0] = 7.0f;
  src.colour2 = Vec4{0.5f, 0.25f, 0.125f, 1.0f};
  // The block holds only the address, so the array has to outlive it. The byte comparison below
  // then means that both blocks point to the same array.
  src.points = points;
  src.point_count = 2;
  src.params[7] = 99;
  src.style_c = 3.0f;
  src.extra[1] = 0.5f;
  src.extra[2] = 0.25f;
  RenderParamBlock out;
  xform_block_copy(&out, &src);
  EXPECT_TRUE(same_bytes(out, src));
  // Source and target overlap completely here, and src still holds the expected bytes to compare
  // with.
  xform_block_copy(&out, &out);
  EXPECT_TRUE(same_bytes(out, src));
}

// A style whose kind tells the copies apart.
class OtherStyle : public HubItemStyle {
 public:
  // The keyed style answers 0 here, so an assignment that also changed the target's type would
  // show in this result.
  int32_t is_suppressed() const override { return 1; }
};

// Filled from the defaults' values, the block equals an initialised one
// with its last two extra floats at 1.0; any other values land field for
// field, the scale's w nowhere.
TEST(RenderParamBlock, FillWritesEveryFieldAndIgnoresTheScalesW) {
  RenderParamBlock init;
  std::memset(static_cast<void*>(&init), 0x7F, sizeof init);
  xform_block_init(&init);
  // Init leaves these two at the fill pattern while the fill function writes 1.0 to them, so they
  // are set by hand to make the byte comparison fair.
  init.extra[1] = init.extra[2] = 1.0f;
  Mat44 id;
  mat44_identity(&id);
  const Vec4 one{1, 1, 1, 1}, scale{1, 1, 1, 42};
  RenderParamBlock filled;
  std::memset(static_cast<void*>(&filled), 0x7F, sizeof filled);  // the same padding bytes
  EXPECT_EQ(render_param_block_fill(&filled, &id, &scale, &one, &one, &one, nullptr, 0), &filled);
  EXPECT_TRUE(same_bytes(filled, init));

  Mat44 m;
  // The sixteen entries run from 0 to 15 without a repeat, so swapped rows and columns would fail
  // the memcmp below.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m.m[r][c] = float(r * 4 + c);
  const Vec4 s{2, 3, 4, 5}, c1{0.1f, 0.2f, 0.3f, 0.4f}, c2{0.5f, 0.6f, 0.7f, 0.8f}, c3{0.9f, 1.0f, 1.1f, 1.2f};
  const Vec3 points[2] = {};
  RenderParamBlock b, w;
  std::memset(static_cast<void*>(&b), 0, sizeof b);
  std::memset(static_cast<void*>(&w), 0, sizeof w);
  render_param_block_fill(&b, &m, &s, &c1, &c2, &c3, points, 2);
  // Differs from s in w alone, so equal blocks prove that w is stored nowhere.
  const Vec4 s2{2, 3, 4, -5};
  render_param_block_fill(&w, &m, &s2, &c1, &c2, &c3, points, 2);
  EXPECT_TRUE(same_bytes(b, w));
  EXPECT_EQ(std::memcmp(&b.transform, &m, sizeof m), 0);
  EXPECT_EQ(b.scale[2], 4.0f);
  EXPECT_EQ(b.colour2.y, 0.6f);
  EXPECT_EQ(b.colour3.w, 1.2f);
  EXPECT_EQ(b.points, points);
  EXPECT_EQ(b.point_count, 2u);
  RenderParamBlock copy;
  xform_block_copy(&copy, &b);
  EXPECT_TRUE(same_bytes(copy, b));
}

TEST(HubItemStyles, TheKeyedInitAndTheAssignmentKeepTheTargetsKind) {
  KeyedItemStyle keyed;
  keyed.base_colour[0] = 0.25f;
  keyed.colour_word = 5;
  keyed.size[1] = 9.0f;
  keyed.key_rate = 3.0f;
  keyed.key_count = 2;
  keyed.projection_mode = 4;
  // The values set above differ from the defaults, which separates the fields that init resets
  // (size[1] from 9 to 1, key_count from 2 to 0) from the colour fields it leaves.
  hub_item_style_init_b(&keyed);
  EXPECT_EQ(keyed.size[1], 1.0f);
  EXPECT_EQ(keyed.projection_mode, 1);
  EXPECT_EQ(keyed.depth_mode, 1);
  EXPECT_EQ(keyed.draw_layer, 3);
  EXPECT_EQ(keyed.distance_fade, 1);
  EXPECT_EQ(keyed.key_rate, 1.0f);
  EXPECT_EQ(keyed.keys, nullptr);
  EXPECT_EQ(keyed.key_count, 0);
  EXPECT_EQ(keyed.base_colour[0], 0.25f);  // left as it was
  EXPECT_EQ(keyed.colour_word, 5u);

  KeyedItemStyle src;
  src.size[0] = 2.0f;
  src.lifetime = 4.0f;
  src.draw_layer = 7;
  src.distance_fade = 0;
  src.base_colour[2] = 0.5f;
  src.texture_name = "other";
  src.key_count = 3;
  KeyedItemStyle out;
  hub_item_style_assign(&out, &src);
  EXPECT_EQ(out.size[0], 2.0f);
  EXPECT_EQ(out.lifetime, 4.0f);
  EXPECT_EQ(out.draw_layer, 7);
  EXPECT_EQ(out.distance_fade, 0);
  EXPECT_EQ(out.base_colour[2], 0.5f);
  EXPECT_STREQ(out.texture_name, "other");
  EXPECT_EQ(out.key_count, 3);

  // From a style of another kind the base fields come; the kind stays.
  OtherStyle other;
  other.draw_layer = 9;
  hub_item_style_assign(&out, &other);
  EXPECT_EQ(out.draw_layer, 9);
  EXPECT_EQ(out.is_suppressed(), 0);
  // Still 3 from the keyed assignment before: a source of another kind has no keys to give, and
  // the target's own are not reset.
  EXPECT_EQ(out.key_count, 3);
  hub_item_style_assign(&other, &src);
  EXPECT_EQ(other.draw_layer, 7);
  EXPECT_EQ(other.is_suppressed(), 1);

  // Styles of one kind take each other's own fields too.
  AgedShaderItemStyle aged_src, aged_out;
  aged_src.params[1] = 0.25f;
  hub_item_style_assign(&aged_out, &aged_src);
  EXPECT_EQ(aged_out.params[1], 0.25f);
  PulseItemStyle pulse_src, pulse_out;
  pulse_src.wobble_amplitude = 3.0f;
  hub_item_style_assign(&pulse_out, &pulse_src);
  EXPECT_EQ(pulse_out.wobble_amplitude, 3.0f);
  ShaderItemStyle shader_src, shader_out;
  shader_src.params[3] = 2.0f;
  hub_item_style_assign(&shader_out, &shader_src);
  EXPECT_EQ(shader_out.params[3], 2.0f);
}

TEST(EffectRequests, PostsQueueOnlyWhileAParticleSystemExists) {
  effect_request_queue.clear();
  const Vec4 p{1, 2, 3, 4}, v{5, 6, 7, 8}, c{0.5f, 0.25f, 0.125f, 0.0f};
  effect_request_post(&p, &v, &c);
  EXPECT_TRUE(effect_request_queue.empty());
  uint8_t system = 0;
  // Any non-null address switches queueing on. This one leads to a single byte, so nothing may use
  // it as a real ParticleSystem while it is set.
  particle_system = reinterpret_cast<ParticleSystem*>(&system);
  effect_request_post(&p, &v, &c);
  effect_request_post(&v, &p, &c);
  // Reset before the ASSERT, which leaves the test on failure and would otherwise keep the address
  // of a dead local in the global.
  particle_system = nullptr;
  ASSERT_EQ(effect_request_queue.size(), 2u);
  EXPECT_EQ(effect_request_queue[0].position.w, 4.0f);  // w is carried
  EXPECT_EQ(effect_request_queue[0].velocity.z, 7.0f);
  EXPECT_EQ(effect_request_queue[1].position.x, 5.0f);
  EXPECT_EQ(effect_request_queue[1].colour.y, 0.25f);
  EXPECT_EQ(EffectRequest{}.colour.w, 1.0f);
  effect_request_queue.clear();
}

}  // namespace
}  // namespace vantor
