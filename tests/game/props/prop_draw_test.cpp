// A prop's drawing on the recording device: its look by mode, lit flag and
// override, the scale gate, the effect's bytes and transform, the capsule
// field's waist profile, the falloff's fade, and one advance of the effect
// a frame however many walks run.
#include <cmath>

#include "../../render/world_fixture.h"
#include "game/props/constants.h"
#include "platform/maths/grid_wave.h"
#include "prop_fixture.h"
#include "platform/maths/random.h"
#include "render/batches/line_appenders.h"
#include "render/passes/falloff_slots.h"
#include "render/scene/sim_effects.h"
#include "render/sim/sim_mesh.h"
#include "shapes/kinds/shaped_kind6.h"

namespace vantor {
namespace {

namespace pc = prop_constants;
using testing::template_of;

// Draws emitter props into primitive batch 14 and reads back the triangle vertices written there,
// together with the state of each prop's sim_object. The fixture opens the batch and fills one
// template with style vectors; a test makes props from it with box, changes their state words or
// transforms, and calls prop_draw. Two tests also steer the draw through the globals
// play_field_shape and active_falloff_record, which point at locals of the test and so must be
// reset.
constexpr int32_t kNoWords[3] = {0, 0, 0};

class PropDrawTest : public testing::WorldTest {
 protected:
  PropDrawTest() {
    primitive_batches_setup();
    batch_frame_begin();
    batch_open_next_buffer(&primitive_batches[14]);
    source = template_of(0, "box", 1, 1, 1);
    // The x and w components differ from entry to entry, so they show which vector was used: entry
    // 6 has x 0.6 and w 0.8. The y and z are the same in all eight.
    for (int i = 0; i < 8; ++i) source.style_vectors[i] = Vec4{0.1f * float(i), 0.2f, 0.3f, 0.5f + 0.05f * float(i)};
  }
  ~PropDrawTest() override {
    // Deleting a prop takes its effect with it, so the props go first and the loop below destroys
    // what is left. That loop ends only because sim_object_destroy takes the mesh off the list.
    prop_list_clear();
    while (!sim_mesh_list.empty()) (void)sim_object_destroy(sim_mesh_list.back());
    // The wave test sets this to a wave on its own stack, which is gone when the destructor runs.
    active_falloff_record = nullptr;
  }
  // The prop joins the prop list when it is constructed, so a test need not delete it. With
  // variant 0 the mesh is a box of 12 triangles with corners at -1 and 1; a nonzero variant gives
  // a cylinder instead.
  EmitterProp* box(uint8_t variant = 0) {
    auto* p = new EmitterProp(&source, 1.0f, kNoWords, variant, 1, 1, 1, 0);
    p->build();
    return p;
  }
  // The count runs on over all draws of a test, so a test takes it before a draw and looks at the
  // difference. Vertex 3 * before is then the first corner of the new draw.
  int32_t drawn() const { return primitive_batches[14].current_count / 3; }
  const TriangleVertex* vertices() const {
    return reinterpret_cast<const TriangleVertex*>(primitive_batches[14].write_base);
  }
  PropTemplate source;
};

TEST_F(PropDrawTest, TheStateWordsDecideTheLook) {
  // Entries of the prop's vectors: 0 dark style, 2 dark colour, 4 lit
  // style, 6 lit colour with the forced alpha (the template's 1 and 2 swap).
  const struct {
    const char* name;
    int32_t mode, override_state;
    // Where the draw is expected to write visible, visible_before holds the opposite value, so a
    // missing write fails. In the two cases that keep the visibility it equals the expected value.
    uint8_t lit, blink_on, visible_before;
    uint8_t visible;
    int style, colour;  // -1: unchanged style, white
    bool forced_alpha;
  } cases[] = {
      {"shown dark", 0, 0, 0, 1, 0, 1, 0, 2, false},
      {"shown lit", 0, 0, 1, 1, 0, 1, 4, 6, false},
      {"blinking, on", 1, 0, 0, 1, 0, 1, 0, 2, false},
      {"blinking, off", 1, 0, 0, 0, 1, 0, 0, 2, false},
      {"hidden", 2, 0, 1, 1, 1, 0, -1, -1, false},
      {"an other mode keeps the visibility", 7, 0, 1, 1, 1, 1, -1, -1, false},
      {"a negative mode too", -1, 0, 1, 1, 0, 0, -1, -1, false},
      {"override 1 blinks lit", 0, 1, 0, 1, 0, 1, 4, 6, true},
      {"override 1 off phase", 0, 1, 0, 0, 1, 0, 4, 6, true},
      {"override 2 hides", 0, 2, 1, 1, 1, 0, -1, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EmitterProp* p = box();
    p->mode = c.mode;
    p->override_state = c.override_state;
    p->lit = c.lit;
    p->blink_on = c.blink_on;
    p->visible = c.visible_before;
    // No style vector holds a 9, so a case with style -1 proves that the draw wrote nothing here.
    p->current_style = Vec4{9, 9, 9, 9};
    const int32_t before = drawn();
    prop_draw(p);
    EXPECT_EQ(p->visible, c.visible);
    EXPECT_EQ(p->sim_object->enabled, c.visible);
    // Hiding a prop clears enabled but not enabled2; the scale gate in the next test clears both.
    EXPECT_EQ(p->sim_object->enabled2, 1);
    // The effect's style and rate follow the lit look.
    const Vec4 style = c.style < 0 ? Vec4{9, 9, 9, 9} : p->style_vectors[c.style];
    EXPECT_EQ(p->current_style.x, style.x);
    EXPECT_EQ(p->current_style.w, style.w);
    EXPECT_EQ(p->sim_object->scale.x, style.x);
    // The rate follows the lit flag even where the style is left alone: the hidden case has lit 1,
    // keeps its style of 9 and still gets kLitEffectRate.
    const bool lit_look = c.lit || c.override_state == 1;
    EXPECT_EQ(p->sim_object->elements[0].desc->wander_angle_scale, lit_look ? pc::kLitEffectRate : 1.0f);
    ASSERT_EQ(drawn() - before, c.visible ? 12 : 0);
    // A hidden prop wrote no vertices, so index 3 * before would name nothing of this draw.
    if (!c.visible) continue;
    const TriangleVertex& v = vertices()[3 * before];
    const Vec4 colour = c.colour < 0 ? Vec4{1, 1, 1, 1} : p->style_vectors[c.colour];
    EXPECT_FLOAT_EQ(v.r, colour.x);
    EXPECT_FLOAT_EQ(v.g, colour.y);
    EXPECT_FLOAT_EQ(v.a, c.forced_alpha ? colour.w : pc::kLineAlpha);
  }
}

TEST_F(PropDrawTest, ATooSmallScaleStopsTheDrawAndTheEffect) {
  EmitterProp* p = box();
  p->visible = 1;
  p->current_style = Vec4{7, 7, 7, 7};
  // One component of 0 is enough to trip the gate, even with the other two at 1.
  p->shape_transform.scale = Vec4{1, 1, 0, 1};
  const Mat44 before = p->sim_object->world_matrix;
  prop_draw(p);
  EXPECT_EQ(drawn(), 0);
  EXPECT_EQ(p->visible, 1);
  EXPECT_EQ(p->current_style.x, 7.0f);
  EXPECT_EQ(p->sim_object->enabled, 0);
  EXPECT_EQ(p->sim_object->enabled2, 0);
  EXPECT_EQ(p->sim_object->world_matrix.m[3][0], before.m[3][0]);
  // A NaN scale does not trip the gate.
  p->shape_transform.scale = Vec4{1, NAN, 1, 1};
  // Ordered comparisons with NaN are false, so a gate that asks whether the scale is below a limit
  // lets it through. Turned round into "not above the limit", the same gate would stop it and
  // enabled2 would stay 0.
  prop_draw(p);
  EXPECT_EQ(p->sim_object->enabled2, 1);
}

TEST_F(PropDrawTest, TheWorldMatrixPlacesTheTrianglesAndTheEffect) {
  EmitterProp* p = box();
  p->shape_transform.position = Vec4{0, 0, 2, 1};
  p->shape_transform.scale = Vec4{2, 2, 2, 1};
  p->attach_offset.position = Vec4{10, 0, 0, 1};
  prop_draw(p);
  ASSERT_EQ(drawn(), 12);
  // Vertex 0 is (-1, -1, -1): scaled, lifted, then moved with the frame.
  EXPECT_FLOAT_EQ(vertices()[0].x, 8.0f);
  // In numbers, x is -1 * 2 + 10 = 8 and z is -1 * 2 + 2 = 0.
  EXPECT_FLOAT_EQ(vertices()[0].z, 0.0f);
  EXPECT_FLOAT_EQ(p->sim_object->world_matrix.m[3][0], 10.0f);
  EXPECT_FLOAT_EQ(p->sim_object->world_matrix.m[0][0], 2.0f);
}

TEST_F(PropDrawTest, AVariantPropWidensWithTheCapsulesWaist) {
  ShapedKind6 capsule(6.0f, 8.0f, 0.3f, 4.0f, 6.0f, 0, 1.0f);
  const float H = capsule.waist_half_width;
  ASSERT_GT(H, 0.0f);
  const struct {
    const char* name;
    float z;
    bool on_capsule, variant;
    // The expected x scale. With k for kProfileBlendScale the middle gives 1 - 2k + 2k * 4 / 6,
    // which is 1 - 2k / 3. The profile repeats every 2H along z: 0 and 2H give the same factor,
    // while H and 5H both give 1.
    float factor;
  } cases[] = {
      {"at the middle", 0.0f, true, true, (1 - 2 * pc::kProfileBlendScale) + 2 * pc::kProfileBlendScale * 4.0f / 6.0f},
      {"at the half width", H, true, true, 1.0f},
      {"one period on", 2 * H, true, true,
       (1 - 2 * pc::kProfileBlendScale) + 2 * pc::kProfileBlendScale * 4.0f / 6.0f},
      {"far beyond", 5 * H, true, true, 1.0f},
      {"no variant", 0.0f, true, false, 1.0f},
      {"no capsule", 0.0f, false, true, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    play_field_shape = c.on_capsule ? &capsule : nullptr;
    EmitterProp* p = box(c.variant);
    p->shape_transform.position = Vec4{0, 0, c.z, 1};
    prop_draw(p);
    EXPECT_NEAR(p->sim_object->world_matrix.m[0][0], c.factor, 1e-5f);
    EXPECT_NEAR(p->sim_object->world_matrix.m[2][2], 1.0f, 1e-6f);
    // The factor goes into the drawn matrix only. Were it written back to the prop's own scale, it
    // would build up from draw to draw.
    EXPECT_EQ(p->shape_transform.scale.x, 1.0f);
    delete p;
  }
  play_field_shape = nullptr;
}

TEST_F(PropDrawTest, TheFieldsRunningWaveFadesTheTrianglesInModesZeroAndOne) {
  GridWave wave;
  wave.active = 1;
  wave.radius = 0.0f;
  wave.lifetime = 10.0f;
  wave.falloff_width = wave.push_width = 1.0f;
  wave.falloff_power = wave.push_power = wave.time_power = 1.0f;
  wave.floor = 0.25f;
  // This is the box's first corner, the one vertex whose alpha is read below.
  wave.centre = Vec4{-1, -1, -1, 1};
  EmitterProp* p = box();
  const struct {
    int32_t mode;
    int32_t active;
  } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 0}};
  for (const auto& c : cases) {
    wave.mode = c.mode;
    wave.active = c.active;
    active_falloff_record = &wave;
    const int32_t before = drawn();
    prop_draw(p);
    const bool fades = c.active && (c.mode == 0 || c.mode == 1);
    const Vec4 corner{-1, -1, -1, 1};
    // The expected fade comes from grid_wave_factor itself, so the test checks where and when the
    // draw applies it, not the formula.
    const float fade = fades ? grid_wave_factor(&wave, &corner) : 1.0f;
    EXPECT_FLOAT_EQ(vertices()[3 * before].a, fade * pc::kLineAlpha) << c.mode << " " << c.active;
  }
}

// The next word of a copy of the generator: what it would draw now.
uint32_t next_word(const RandomMt19937& generator) {
  RandomMt19937 copy = generator;
  return mt19937_next(&copy);
}

TEST_F(PropDrawTest, TheEffectAdvancesOnceAFrame) {
  EmitterProp* p = box();
  ASSERT_NE(p->sim_object, nullptr);
  ASSERT_GT(p->sim_object->ring_size, 0);
  // Every advance of an effect seeds its update with one word of the
  // game's generator.
  RandomMt19937 one_on = game_random();
  (void)mt19937_next(&one_on);
  prop_draw(p);
  // Equal next words mean that the draw took exactly one word; a second advance would leave the
  // game's generator further on than one_on.
  EXPECT_EQ(next_word(game_random()), next_word(one_on));
  // The walk over the simulated meshes, which the scene runs every frame,
  // leaves the prop's effect to its draw.
  const RandomMt19937 after_draw = game_random();
  sim_effects_update(nullptr, 1.0f / 60.0f);
  EXPECT_EQ(next_word(game_random()), next_word(after_draw));
}

}  // namespace
}  // namespace vantor
