// One frame of the world batches on the recording device: the fill walks
// the world into the open batches, the draw draws the filled ones with their
// shaders and constants, and the frame clears by the play phase.
#include <string>
#include <vector>

#include "render/api/frame.h"
#include "render/api/scene_overlay.h"
#include "render/device/blend_mode.h"
#include "render/batches/constants.h"
#include "render/constants.h"
#include "render/passes/frame_passes.h"
#include "render/device/shader_object.h"
#include "../world_fixture.h"

namespace vantor {
namespace {
namespace bc = batch_constants;
using testing::FlatField;
using testing::RecordingObject;

class WorldFrameTest : public testing::WorldTest {
 protected:
  WorldFrameTest() {
    with_shaders();
    primitive_batches_setup();
    play_field_shape = &field;
    play.walk = [this] { object.submit_shapes(); };
  }
  std::vector<std::string> events_of(std::initializer_list<const char*> ops) {
    std::vector<std::string> out;
    for (const std::string& e : dev().event_strings())
      for (const char* op : ops)
        if (e == op || e.rfind(std::string(op) + " ", 0) == 0) out.push_back(e);
    return out;
  }
  Vec4 reg(bool pixel, int r) {
    const float* v = pixel ? dev().state().ps_constants[r] : dev().state().vs_constants[r];
    return {v[0], v[1], v[2], v[3]};
  }
  static void expect_vec(const Vec4& a, const Vec4& b) {
    EXPECT_FLOAT_EQ(a.x, b.x);
    EXPECT_FLOAT_EQ(a.y, b.y);
    EXPECT_FLOAT_EQ(a.z, b.z);
    EXPECT_FLOAT_EQ(a.w, b.w);
  }
  const ShaderProgram& shader(int i) { return built_in_shader_objects()[i]; }

  FlatField field;
  RecordingObject object;
};

TEST_F(WorldFrameTest, TheFillOpensOnlySetUpBatchesAndClosesThemAll) {
  frame_begin();
  EXPECT_EQ(world_batches_fill(), 1);
  EXPECT_EQ(projection_mode, ProjectionMode::Game);
  EXPECT_EQ(object.submits, 1);
  // Six segments, one quad each.
  EXPECT_EQ(primitive_batches[0].entries[0].vertex_count, 24);
  // The UI batches, the screen fills and both caps batches are the screen
  // drawing's; the world's glow lines (7 to 12) are the fill's too.
  for (int i = 0; i < bc::kBatchCount; ++i) {
    const PrimitiveBatch& b = primitive_batches[i];
    const bool ui = &b == ui_batch_a || &b == ui_batch_b || i == bc::kScreenFillBatch || i == bc::kScreenCapsBatch ||
                    i == bc::kScreenGlowCapsBatch;
    EXPECT_EQ(b.entries_used, b.accepting && !ui ? 1 : 0) << i;
    EXPECT_EQ(b.write_base, nullptr) << i;
  }
  EXPECT_EQ(primitive_batches[17].entries[0].vertex_count, 0);
  EXPECT_EQ(dev().locked_count(), 0u);
  EXPECT_EQ(batch_route_command_pass, 0);
}

TEST_F(WorldFrameTest, OnlyBatchZeroFilledDrawsItTwiceUnderTheFlatShader) {
  frame_begin();
  world_batches_fill();
  frame_render_scene();
  dev().clear_events();
  EXPECT_EQ(world_batches_draw(), 1);
  EXPECT_EQ(events_of({"draw_primitive"}),
            (std::vector<std::string>{"draw_primitive 13 0 24", "draw_primitive 13 0 24"}));
  EXPECT_EQ(events_of({"set_stream_source"}), std::vector<std::string>{"set_stream_source 0 0 32"});
  // The flat block's states and shader 32, set before the first draw.
  // (The effects stage before it left the depth mode at 2 already.)
  BlendCodes additive;
  ASSERT_TRUE(blend_mode_codes(1, &additive));
  EXPECT_EQ(events_of({"set_blend_control", "set_vertex_shader", "set_pixel_shader", "draw_primitive"}),
            (std::vector<std::string>{"set_blend_control 0 " + std::to_string(blend_control_word(additive)),
                                      "set_vertex_shader 1", "set_pixel_shader 1", "draw_primitive 13 0 24",
                                      "draw_primitive 13 0 24"}));
  EXPECT_EQ(dev().state().vertex_shader, shader(bc::kShaderFlatQuads).vertex_shader);
  EXPECT_EQ(dev().state().pixel_shader, shader(bc::kShaderFlatQuads).pixel_shader);
  EXPECT_EQ(render_state_cache().state.depth(), 2);
  // No wide line: no pixel constant 4; the models are collected.
  EXPECT_TRUE(events_of({"set_pixel_shader_constants"}).empty());
  EXPECT_EQ(play.calls, (std::vector<std::string>{"collect"}));
}

TEST_F(WorldFrameTest, WideLinesTakeTheRecordsPairsOrTheCachedOnesWhenItDoesNotResolve) {
  for (int i = 0; i < 7; ++i) pass_params[i] = float(i + 1);
  pass_params_changed = 1;  // the record does not resolve: the copy stays
  play.walk = [this] {
    object.submit_shapes();
    ASSERT_NE(batch_reserve_44(&primitive_batches[17], 4), nullptr);
  };
  frame_begin();
  world_batches_fill();
  dev().clear_events();
  world_batches_draw();
  for (int i = 0; i < 7; ++i) EXPECT_EQ(pass_params[i], float(i + 1));
  EXPECT_EQ(events_of({"draw_primitive"}).size(), 4u);  // batches 0 and 17 in both flat blocks
  // First block: pixel 4 then vertex 3; second block: vertex 3 then pixel 4.
  EXPECT_EQ(events_of({"set_pixel_shader_constants 4", "set_vertex_shader_constants 6"}),
            (std::vector<std::string>{"set_pixel_shader_constants 4 1", "set_vertex_shader_constants 6 1",
                                      "set_vertex_shader_constants 6 1", "set_pixel_shader_constants 4 1"}));
  expect_vec(reg(true, 4), {3, 4, 0, 0});  // the second block's pair
  expect_vec(reg(false, 6), {bc::kWorldPassI, bc::kWorldPassJ, bc::kWorldPassI, bc::kWorldPassJ});
  EXPECT_EQ(dev().state().vertex_shader, shader(bc::kShaderWideQuads).vertex_shader);
}

// The world's glow lines (an object's point pairs) fill batches 11 and 12
// with the world batches and draw after both flat blocks: cores, then
// caps, adding their light by their alpha under the flat shader.
TEST_F(WorldFrameTest, GlowLinesFillWithTheWorldAndDrawLastCoresThenCaps) {
  play.walk = [] {
    Mat44 id;
    mat44_identity(&id);
    const float scale[2] = {1, 1};
    const float pair[2][3] = {{-20, 0, 0}, {20, 10, 0}};
    const Vec4 green{0, 1, 0, 1};
    segment_pairs_submit(&id, scale, &green, pair, 2);
  };
  frame_begin();
  world_batches_fill();
  for (int b : {11, 12}) EXPECT_EQ(primitive_batches[b].write_base, nullptr) << "closed by the fill";
  render_set_blend_mode(0, 0, nullptr);
  dev().clear_events();
  world_batches_draw();
  EXPECT_EQ(events_of({"draw_primitive"}), (std::vector<std::string>{"draw_primitive 13 0 4", "draw_primitive 13 0 8"}));
  EXPECT_EQ(slot_blend_modes[0], 1u);
  EXPECT_EQ(render_state_cache().state.depth(), 2);
  EXPECT_EQ(dev().state().vertex_shader, shader(bc::kShaderFlatQuads).vertex_shader);
  // A frame without glow lines draws no glow block.
  play.walk = nullptr;
  frame_begin();
  world_batches_fill();
  dev().clear_events();
  world_batches_draw();
  EXPECT_TRUE(events_of({"draw_primitive"}).empty());
}

TEST_F(WorldFrameTest, OnlyTheRoutedTriangleBatchFilledRunsTheLitBlock) {
  batch_setup(&primitive_batches[15], 2, 64, "routed");
  for (int i = 0; i < 7; ++i) pass_params[i] = float(i + 1);
  pass_constant_vector[0] = 10, pass_constant_vector[1] = 20, pass_constant_vector[2] = 30;
  frame_begin();
  play.walk = [] {
    ASSERT_NE(batch_reserve_64(&primitive_batches[15], 3), nullptr);
  };
  world_batches_fill();
  dev().clear_events();
  world_batches_draw();
  EXPECT_EQ(events_of({"draw_primitive"}), std::vector<std::string>{"draw_primitive 4 0 3"});
  EXPECT_EQ(dev().state().vertex_shader, shader(bc::kShaderLitTriangles).vertex_shader);
  EXPECT_EQ(render_state_cache().state.depth(), 2);
  EXPECT_EQ(render_state_cache().state.cull(), 1);
  expect_vec(reg(false, 12), {10, 20, 30, 5});  // light vector, w cached
  expect_vec(reg(true, 6), {10, 20, 30, 5});
  expect_vec(reg(false, 6), {bc::kWorldPassC, bc::kWorldPassD, 6, 7});
  expect_vec(reg(false, 10), {0, 0, 0, 0});
  expect_vec(reg(true, 4), {bc::kWorldPassE, bc::kWorldPassF, bc::kWorldPassG, bc::kWorldPassH});
  const Mat44& eye = camera_world_matrix;
  expect_vec(reg(true, 5), {eye.m[3][0], eye.m[3][1], eye.m[3][2], eye.m[3][3]});
}

TEST_F(WorldFrameTest, TheEffectsStageDrawsWithoutDepthOnlyWhenTheFieldsDefinitionSaysSo) {
  KindDefinition off, on;
  on.effects_depth_off = 1;
  struct Case {
    ShapedKind* shape;
    const KindDefinition* definition;
    int32_t depth;
  } cases[] = {{nullptr, nullptr, 2}, {&field, nullptr, 2}, {&field, &off, 2}, {&field, &on, 1}};
  for (const Case& c : cases) {
    play_field_shape = c.shape;
    field.definition = c.definition;
    render_set_depth_mode(0);
    EXPECT_EQ(world_effects_stage(0), 1);
    EXPECT_EQ(render_state_cache().state.depth(), c.depth);
    EXPECT_EQ(dev().state().vertex_shader, shader(bc::kShaderEffectQuads).vertex_shader);
  }
}

TEST_F(WorldFrameTest, TheSceneIsClearedWithThePlayColourWhileAPlayPhaseRuns) {
  ASSERT_EQ(render_device_setup(), 1);
  std::vector<std::string> clears[2];
  for (uint8_t running : {uint8_t(0), uint8_t(1)}) {
    play.running = running;
    frame_begin();
    dev().clear_events();
    frame_render_scene();
    clears[running] = events_of({"clear"});
  }
  ASSERT_FALSE(clears[0].empty());
  dev().clear_events();
  render_clear_colour(render_get_render_target(0), render_constants::kPlayClearColour);
  render_clear_depth(render_get_depth_surface(), 1.0f, 0.0f);
  EXPECT_EQ(clears[1], events_of({"clear"}));
  EXPECT_NE(clears[0], clears[1]);
}

TEST_F(WorldFrameTest, TheEffectQuadsDrawOverTheFade) {
  fade_quad_ensure_buffer(&fade_quad);
  fade_quad_set_alpha(&fade_quad, 1.0f);
  frame_begin();
  dev().clear_events();
  frame_render_scene();
  // The fade drew, and the effect stage's shader came after it.
  EXPECT_EQ(events_of({"draw_primitive"}).size(), 1u);
  EXPECT_EQ(dev().state().vertex_shader, shader(bc::kShaderEffectQuads).vertex_shader);
  fade_quad_set_alpha(&fade_quad, 0.0f);
  fade_quad_release(&fade_quad);
}

// The world stage leaves the world view selected (the next stage selects
// its own) and the pass view as it found it; the fade goes over the hook's
// world.
PassView* g_hook_view = nullptr;
TEST_F(WorldFrameTest, TheWorldStageLeavesTheWorldViewSelected) {
  PassView view;
  g_hook_view = &view;
  action_world_hook_set([] { pass_view = g_hook_view; });
  fade_quad_ensure_buffer(&fade_quad);
  fade_quad_set_alpha(&fade_quad, 1.0f);
  pass_view = nullptr;
  projection_mode = ProjectionMode::None;
  dev().clear_events();
  EXPECT_EQ(world_overlay_stage(3), 1);
  EXPECT_EQ(projection_mode, ProjectionMode::World);
  EXPECT_EQ(pass_view, nullptr);
  EXPECT_EQ(events_of({"draw_primitive"}).size(), 1u);
  action_world_hook_set(nullptr);
  pass_view = nullptr;
  fade_quad_set_alpha(&fade_quad, 0.0f);
  fade_quad_release(&fade_quad);
}

TEST_F(WorldFrameTest, TheWholeFrameFillsTheWorldThenDrawsIt) {
  frame_begin();
  dev().clear_events();
  frame_render_all();
  EXPECT_EQ(object.submits, 1);
  EXPECT_EQ(events_of({"draw_primitive"}).size(), 2u);
  // Empty world: nothing drawn, the batches still opened and closed.
  play.walk = nullptr;
  frame_begin();
  dev().clear_events();
  frame_render_all();
  EXPECT_TRUE(events_of({"draw_primitive"}).empty());
  EXPECT_EQ(primitive_batches[0].entries_used, 1);
  EXPECT_EQ(dev().locked_count(), 0u);
}

TEST_F(WorldFrameTest, TheLayersAboveTheSceneDrawWithoutAClear) {
  for (uint8_t running : {uint8_t(0), uint8_t(1)}) {
    play.running = running;
    frame_begin();
    world_batches_fill();
    dev().clear_events();
    frame_render_overlays();
    EXPECT_TRUE(events_of({"clear"}).empty());
    EXPECT_EQ(events_of({"draw_primitive"}).size(), 2u);
  }
}

}  // namespace
}  // namespace vantor
