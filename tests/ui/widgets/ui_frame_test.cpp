// The UI frame on the recording device: layer routing, the render passes,
// the deferred mesh and the projection to screen coordinates.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "render/api_fixture.h"
#include "render/batches/primitive_batches.h"
#include "render/camera/projection.h"
#include "render/hub/drawing_hub.h"
#include "render/ui_hooks/ui_draw_hooks.h"
#include "ui/animation/stage_transitions.h"
#include "../ui_test_support.h"

namespace vantor {
namespace {

std::set<int> layers_of(const uint8_t* flags) {
  std::set<int> out;
  for (int i = 0; i < ui_constants::kLayerFlagSetSize; ++i)
    if (flags[i]) out.insert(i);
  return out;
}

class UiFrameTest : public ApiTest {
 protected:
  void SetUp() override {
    ui_game_services_set(&game_);
    ui_frame_counter_set(0);
    primitive_batches_reset();
    drawing_hub_setup(0);
    drawing_hub = &hub_;
    ui_setup();
  }
  void TearDown() override {
    ui_teardown();
    drawing_hub = nullptr;
    drawing_hub_release();
    ui_modal_clear();
    ui_game_services_set(nullptr);
    // The hub's batches go with the fixture's device.
    primitive_batches_reset();
  }
  void step() {
    ui_step_begin();
    ui_frame_update(1.0f / 60.0f);
    ui_step_end();
  }
  // A layer on the main stage holding one quad on the given draw layer.
  ColouredQuad* show_quad(int32_t layer) {
    auto* page = new UiLayer;
    auto* quad = new ColouredQuad(100, 50, {1, 0, 0, 1});
    ui_element_set_layer(quad, layer);
    page->add_child(quad);
    ui_stage_show(page, ui_new_element_c());
    return quad;
  }
  FakeUiGame game_;
  DrawingHub hub_;
};

TEST_F(UiFrameTest, RoutingFollowsTheModalPageAndThePlayPhase) {
  struct Case {
    const char* name;
    bool modal;
    uint8_t zero_or_three, suspended;
    int32_t hub_mode_before;
    uint8_t hub_flag;
    std::set<int> a, b, c;
    int32_t hub_mode, hub_param;
  } cases[] = {
      {"front end", false, 1, 0, 0, 0, {4}, {1, 5, 6, 9, 10, 11, 12}, {2, 3}, 0, 2},
      {"play running", false, 0, 0, 0, 0, {}, {1, 4, 5, 6, 9, 10, 11, 12}, {2, 3}, 0, 2},
      {"modal page", true, 0, 0, 0, 0, {4, 5, 6, 7, 8}, {1, 9, 10, 11, 12}, {2, 3}, 1,
       ui_constants::kBackgroundParameter},
      {"suspended play", false, 0, 1, 0, 0, {}, {1, 4, 5, 6, 9, 10, 11, 12}, {2, 3}, 1, 0},
      {"frozen stays", true, 1, 0, 2, 0, {4, 5, 6, 7, 8}, {1, 9, 10, 11, 12}, {2, 3}, 2, 2},
      {"frozen, modal changed", true, 1, 0, 2, 1, {4, 5, 6, 7, 8}, {1, 9, 10, 11, 12}, {2, 3}, 1,
       ui_constants::kBackgroundParameter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui_modal_clear();
    if (c.modal) ui_modal_push(new UiLayer, 5);
    ui_manager_get()->modal_changed = c.hub_flag;
    game_.phase_zero_or_three = c.zero_or_three;
    game_.suspended = c.suspended;
    *drawing_hub = DrawingHub{};
    drawing_hub->compose_request = c.hub_mode_before;
    ui_step_end();
    EXPECT_EQ(layers_of(ui_layer_flags_a), c.a);
    EXPECT_EQ(layers_of(ui_layer_flags_b), c.b);
    EXPECT_EQ(layers_of(ui_layer_flags_c), c.c);
    EXPECT_EQ(drawing_hub->compose_request, c.hub_mode);
    EXPECT_EQ(drawing_hub->capture_effect, c.hub_param);
    EXPECT_EQ(ui_manager_hub_flag_get(), 0);  // read and cleared every step
  }
}

TEST_F(UiFrameTest, AShownLayerIsUpdatedAtOnceAndDrawnOnlyByItsLayersPass) {
  struct Case {
    int32_t layer;
    bool modal;
    int pass;  // 0 a, 1 b, 2 c
  } cases[] = {{5, false, 1}, {5, true, 0}, {9, false, 1}, {2, false, 2}, {4, false, 0}, {7, false, -1}};
  void (*const passes[3])() = {&ui_render_layers_a, &ui_render_layers_b, &ui_render_layers_c};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    ui_modal_clear();
    if (c.modal) ui_modal_push(new UiLayer, 5);
    ColouredQuad* quad = show_quad(c.layer);
    step();
    EXPECT_EQ(quad->update_stamp, int32_t(ui_frame_counter_get()));
    for (int p = 0; p < 3; ++p) {
      dev().clear_events();
      const int before = quad->draws;
      passes[p]();
      EXPECT_EQ(quad->draws - before, p == c.pass ? 1 : 0) << "pass " << p;
      EXPECT_EQ(dev().count("draw_primitive"), p == c.pass ? 1u : 0u) << "pass " << p;
    }
  }
}

TEST_F(UiFrameTest, TheFramesUiDrawsGoThroughTheRegisteredHooks) {
  ColouredQuad* quad = show_quad(5);
  step();
  ui_layer_draw_first();
  EXPECT_EQ(quad->draws, 0);
  ui_layer_draw_second();  // pass B holds layer 5 outside a modal page
  EXPECT_EQ(quad->draws, 1);
  ui_draw_hooks().layer_draw(5);
  EXPECT_EQ(quad->draws, 2);
  EXPECT_EQ(ui_draw_hooks().floating_messages_draw(), 1);

  // The drawing hub's rows: C in pass 7 and the floating messages in pass
  // 3; sets A and B are the frame's two layer draws, so rows 6 and 9 draw
  // nothing.
  EXPECT_EQ(ui_pass6_handler(0), 0u);
  EXPECT_EQ(ui_pass7_handler(0), 0u);
  EXPECT_EQ(ui_pass9_handler(0), 0u);
  EXPECT_EQ(quad->draws, 2);
  EXPECT_EQ(ui_pass3_handler(0), 1u);
}

// The frame draws set A before set B: with a modal page up, the screen it
// covers (layer 5) is drawn first and the page (layer 9) over it.
TEST_F(UiFrameTest, AModalPageIsDrawnOverTheScreenItCovers) {
  ColouredQuad* screen = show_quad(5);
  auto* page = new ColouredQuad(100, 50, {0, 1, 0, 1});
  ui_element_set_layer(page, 9);
  screen->parent->add_child(page);
  ui_modal_push(new UiLayer, 5);
  step();
  ui_layer_draw_first();
  EXPECT_EQ(screen->draws, 1);
  EXPECT_EQ(page->draws, 0);
  ui_layer_draw_second();
  EXPECT_EQ(screen->draws, 1);
  EXPECT_EQ(page->draws, 1);
  ui_modal_clear();
}

TEST_F(UiFrameTest, ModelViewsAndTheDeferredMeshFollowTheirLayers) {
  VertexBuffer* vb = vertex_buffer_create(3 * 52 * 2, 0, 0);
  ASSERT_NE(vb, nullptr);
  Mat44 world;
  mat44_identity(&world);
  world.m[3][0] = 9.0f;
  struct MeshElement : UiElement {
    void draw() override {
      UiDeferredMesh& mesh = ui_deferred_mesh();
      mesh.triangle_count = 2;
      mesh.texture = nullptr;
      mesh.world_matrix = world;
      mesh.additive = additive;
      mesh.vertex_buffer = vb;
    }
    VertexBuffer* vb = nullptr;
    const Mat44* world = nullptr;
    uint8_t additive = 0;
  };
  auto* page = new UiLayer;
  auto* mesh = new MeshElement;
  mesh->vb = vb;
  mesh->world = &world;
  ui_element_set_layer(mesh, 6);
  page->add_child(mesh);
  ui_stage_show(page, ui_new_element_c());
  step();
  for (uint8_t additive : {0, 1}) {
    mesh->additive = additive;
    game_.model_view_layers.clear();
    dev().clear_events();
    uint8_t flags[ui_constants::kLayerFlagSetSize] = {};
    flags[6] = flags[7] = flags[0] = flags[13] = 1;
    ui_render_layers(flags);
    EXPECT_EQ(game_.model_view_layers, std::vector<int32_t>{6});
    // The mesh is drawn in the pass that recorded it, as a triangle list.
    size_t triangle_draws = 0;
    for (const auto& e : dev().events())
      if (std::string(e.op) == "draw_primitive" && e.args[2] == 6) ++triangle_draws;
    EXPECT_EQ(triangle_draws, 1u);
    const UiDeferredMesh& left = ui_deferred_mesh();
    EXPECT_EQ(left.vertex_buffer, nullptr);
    EXPECT_EQ(left.world_matrix, nullptr);
    EXPECT_EQ(left.triangle_count, 2u);
    EXPECT_EQ(left.additive, additive);
  }
  // With the deferred mesh drawn, a second draw draws nothing.
  dev().clear_events();
  ui_deferred_mesh_draw();
  EXPECT_EQ(dev().count("draw_primitive"), 0u);
}

TEST_F(UiFrameTest, ProjectionPresetsAndTheFrameOrder) {
  const Mat44 camera = game_camera_view_projection;
  mat44_identity(&game_camera_view_projection);
  Vec4 p{0, 0, 0.5f, 1};
  const bool visible = ui_project_to_screen(&p, &p);
  game_camera_view_projection = camera;
  ASSERT_TRUE(visible);  // the identity camera: the axis lands mid-screen
  EXPECT_FLOAT_EQ(p.x, 640.0f);
  EXPECT_FLOAT_EQ(p.y, 360.0f);
  EXPECT_EQ(p.w, 1.0f);
  for (float w : {0.0f, -2.0f}) {
    Vec4 behind{1, 1, 1, w}, out;
    EXPECT_FALSE(ui_project_to_screen(&out, &behind));
    EXPECT_EQ(out.w, 0.0f);
  }
  float pair[2];
  ui_preset_pair_select(pair);
  EXPECT_EQ(pair[0], ui_constants::kLayoutPresetA);
  game_.flag = 1;
  ui_preset_pair_select(pair);
  EXPECT_EQ(pair[0], ui_constants::kLayoutPresetB);
  EXPECT_EQ(pair[1], ui_constants::kPairDefault);

  const UiScreenRect& safe = ui_screen_rects_get()->rects[2];
  EXPECT_EQ(safe.left, 64.0f);
  EXPECT_EQ(safe.right, 1216.0f);
  EXPECT_EQ(safe.width, 1152.0f);
  EXPECT_EQ(ui_screen_rects_get()->rects[0].height, 720.0f);

  const uint32_t frame = ui_frame_counter_get();
  const int hooks = game_.registry_hooks;
  step();
  EXPECT_EQ(ui_frame_counter_get(), frame + 1);
  EXPECT_EQ(game_.registry_hooks, hooks + 1);
  EXPECT_EQ(ui_rebuild_count_get(), 1u);  // the set-up's tree, rebuilt once this step
}

}  // namespace
}  // namespace vantor
