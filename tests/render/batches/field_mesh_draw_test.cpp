// The field mesh's draw on the recording device: the surface cells, then the
// link and point quads with their states and constants, the world rotation
// as vertex constant 10 (spinning in the front end, tilted in play), and the
// scene's set-up and update that register, build and fill it.
#include <gtest/gtest.h>

#include "render/api/scene_overlay.h"
#include "render/api/scene_props.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "render/api/effect_objects.h"
#include "render/api/render_objects.h"
#include "render/api/ribbon_pools.h"
#include "render/random/point_list_effect.h"
#include "render/api/scene_setup.h"
#include "render/scene/sim_effects.h"
#include "render/sim/sim_mesh.h"
#include "render/strips/strip_ring.h"
#include "data/records/player_record_wallet.h"
#include "render/api/constants.h"
#include "render/api/frame_step.h"
#include "render/loader/resource_loader.h"
#include "render/api/textures.h"
#include "render/api/scene_view.h"
#include "render/batches/constants.h"
#include "render/passes/named_record.h"
#include "render/shaders/shader_catalogue.h"
#include "render/batches/shape_drawing.h"
#include "render/device/vertex_layout.h"
#include "../scene_fixture.h"

namespace vantor::testing {
namespace {

namespace bc = batch_constants;
namespace rsc = resource_constants;

class FieldMeshDrawTest : public SceneTest {
 protected:
  void SetUp() override {
    with_shaders();
    step_length = 0.5f;
  }
  void TearDown() override { step_length = 1.0f / 60.0f; }

  struct Draw {
    uint32_t type, first, count;
    const void* pixel_shader;
    bool operator==(const Draw&) const = default;
  };
  // The draws of the device log, each with the pixel shader bound at it.
  std::vector<Draw> draws() {
    std::vector<Draw> out;
    const void* ps = nullptr;
    for (const auto& e : dev().events()) {
      const std::string op = e.op;
      if (op == "bind_vertex_shader" || op == "set_pixel_shader") ps = e.subject;
      if (op == "draw_primitive") out.push_back({e.args[0], e.args[1], e.args[2], ps});
    }
    return out;
  }
  // The four floats of the first upload to a vertex or pixel handle.
  std::vector<float> uploaded(bool pixel, int handle) {
    const uint32_t reg = uint32_t(constant_map_get(pixel ? pixel_constant_map() : vertex_constant_map(), handle));
    for (const auto& e : dev().events())
      if (std::string(e.op) == (pixel ? "set_pixel_shader_constants" : "set_vertex_shader_constants") &&
          e.args[0] == reg)
        return {e.values[0], e.values[1], e.values[2], e.values[3]};
    return {};
  }
  const void* ps(int object) const { return built_in_shader_objects()[object].pixel_shader; }
  float vs(int reg_of_handle, int i) {
    return dev().state().vs_constants[constant_map_get(vertex_constant_map(), reg_of_handle)][i];
  }
};

TEST_F(FieldMeshDrawTest, TheRolesAreRowsOfTheirBuffersLayouts) {
  struct Role {
    int object;
    uint32_t stride;
  } roles[] = {{bc::kShaderFieldMeshSurface, 56}, {bc::kShaderFieldMeshLine, 56},
               {bc::kShaderFieldMeshWideLine, 64}, {bc::kShaderFieldMeshPoint, 64}};
  for (const Role& r : roles) {
    int row = -1;
    for (int i = 0; i < kBuiltInShaderRows; ++i)
      if (built_in_shader_catalogue[i].object_index == r.object) row = i;
    ASSERT_GE(row, 0) << r.object;
    EXPECT_EQ(vertex_layout_stride(shader_layout_lookup(built_in_shader_format_name(row)).layout), r.stride)
        << built_in_shader_catalogue[row].object_name;
  }
}

TEST_F(FieldMeshDrawTest, AFrontEndFrameDrawsCellsLinksAndPointsWithTheSpin) {
  PassView view;
  mat44_identity(&view.world);
  view.world.m[3][0] = 7.0f;
  view.world.m[0][2] = 0.25f;
  pass_view = &view;
  scene_shape_mesh_build(&field_mesh_owner);
  dev().clear_events();
  EXPECT_EQ(field_mesh_draw_handler(0), 1u);
  const float angle = 0.5f * rsc::kMeshSpinRate;
  EXPECT_FLOAT_EQ(field_mesh_spin_angle, angle);
  const std::vector<Draw> expect = {{4, 0, 240, ps(bc::kShaderFieldMeshSurface)},
                                    {13, 0, 480, ps(bc::kShaderFieldMeshWideLine)},
                                    {13, 480, 168, ps(bc::kShaderFieldMeshPoint)}};
  EXPECT_EQ(draws(), expect);
  // Vertex constant 10: the transposed rotation about x.
  EXPECT_FLOAT_EQ(vs(10, 0), 1.0f);
  const float* c = dev().state().vs_constants[constant_map_get(vertex_constant_map(), 10) + 1];
  EXPECT_FLOAT_EQ(c[1], std::cos(angle));
  EXPECT_FLOAT_EQ(c[2], -std::sin(angle));
  EXPECT_EQ(uploaded(false, 9), (std::vector<float>{1, 2, 3, 4})) << "the cell shading vector";
  EXPECT_EQ(uploaded(false, 3), (std::vector<float>{5, 6, 0, 0}));
  EXPECT_EQ(uploaded(true, 5), (std::vector<float>{7, 0, 0, 1})) << "the view's fourth row";
  EXPECT_EQ(uploaded(true, 6), (std::vector<float>{1, 2, 3, 4}));
  EXPECT_EQ(vs(4, 2), 0.25f) << "the point quads' first view row";
  EXPECT_EQ(vs(3, 0), rsc::kMeshWideLineShade);
  // The last states: the point quads' additive blend without depth.
  EXPECT_EQ(render_state_cache().state.blend(), 2);
  EXPECT_EQ(render_state_cache().state.depth(), 1);
  pass_view = nullptr;
}

// The line quads take the third shared texture and the point quads the
// second; the first is only kept.
TEST_F(FieldMeshDrawTest, TheLineAndPointQuadsBindTheThirdAndSecondSharedTextures) {
  Texture* shared[3];
  for (Texture*& t : shared) {
    TextureDesc d;
    texture_desc_init(&d);
    d.width.factor = d.height.factor = 4;
    d.format = 1;
    t = texture_create(d);
    ASSERT_NE(t, nullptr);
  }
  shared_texture_1 = shared[0];
  shared_texture_2 = shared[1];
  shared_texture_3 = shared[2];
  scene_shape_mesh_build(&field_mesh_owner);
  ASSERT_EQ(field_mesh_owner.links_shown, 1);
  dev().clear_events();
  field_mesh_draw(&field_mesh_owner);
  std::vector<const void*> bound;  // stage 0's texture at each draw
  const void* stage0 = nullptr;
  for (const auto& e : dev().events()) {
    const std::string op = e.op;
    if (op == "set_texture" && e.args[0] == 0) stage0 = e.subject;
    if (op == "draw_primitive") bound.push_back(stage0);
  }
  ASSERT_EQ(bound.size(), 3u);
  EXPECT_EQ(bound[1], shared[2]->device_texture) << "the line quads";
  EXPECT_EQ(bound[2], shared[1]->device_texture) << "the point quads";
  shared_texture_1 = shared_texture_2 = shared_texture_3 = nullptr;
  for (Texture*& t : shared) texture_release(&t);
}

TEST_F(FieldMeshDrawTest, TheSpinFoldsAtItsLimitAndStandsStillInPlay) {
  scene_shape_mesh_build(&field_mesh_owner);
  step_length = 0.0f;
  field_mesh_spin_angle = 1.25f;
  field_mesh_draw(&field_mesh_owner);
  EXPECT_EQ(field_mesh_spin_angle, 1.25f) << "a step of 0 leaves the angle";
  field_mesh_spin_angle = rsc::kMeshSpinLimit + 0.1f;
  field_mesh_draw(&field_mesh_owner);
  EXPECT_NEAR(field_mesh_spin_angle, -0.1f, 1e-5f);
  step_length = 0.5f;
  play.running = 1;
  field_mesh_spin_angle = 0.5f;
  dev().clear_events();
  field_mesh_draw(&field_mesh_owner);
  EXPECT_EQ(field_mesh_spin_angle, 0.5f);
  Mat44 tilt, t;
  const Vec4 y{0, 1, 0, 0};
  rotation_from_axis_angle(&tilt, &y, rsc::kMeshPlayTilt);
  matrix4_transpose(&t, &tilt);
  EXPECT_EQ(uploaded(false, 10), (std::vector<float>{t.m[0][0], t.m[0][1], t.m[0][2], t.m[0][3]}));
  EXPECT_EQ(projection_mode, ProjectionMode::Game) << "the camera is updated in play";
  play.running = 0;
}

TEST_F(FieldMeshDrawTest, TheLineModesDrawTheirQuads) {
  // Thin lines never draw point quads.
  field_mesh_wide_lines = 0;
  field_mesh_owner.links_shown = 1;
  scene_shape_mesh_build(&field_mesh_owner);
  dev().clear_events();
  field_mesh_draw(&field_mesh_owner);
  std::vector<Draw> thin = {{4, 0, 240, ps(bc::kShaderFieldMeshSurface)}, {13, 0, 480, ps(bc::kShaderFieldMeshLine)}};
  EXPECT_EQ(draws(), thin);
  // Wide lines with the links hidden: the point quads from vertex 0.
  field_mesh_release();
  field_mesh_wide_lines = 1;
  scene_mode = 2;
  scene_shape_mesh_build(&field_mesh_owner);
  ASSERT_EQ(field_mesh_owner.links_shown, 0);
  dev().clear_events();
  field_mesh_draw(&field_mesh_owner);
  std::vector<Draw> points = {{4, 0, 240, ps(bc::kShaderFieldMeshSurface)}, {13, 0, 168, ps(bc::kShaderFieldMeshPoint)}};
  EXPECT_EQ(draws(), points);
  // No style: nothing at all.
  scene_mode = 1;
  field_mesh_spin_angle = 0.0f;
  dev().clear_events();
  field_mesh_draw(&field_mesh_owner);
  EXPECT_TRUE(dev().events().empty());
  EXPECT_EQ(field_mesh_spin_angle, 0.0f);
}

TEST_F(FieldMeshDrawTest, TheSceneSetUpRegistersBuildsAndTheUpdateFills) {
  DrawingHub hub;
  drawing_hub = &hub;
  strip_ring_release();
  EXPECT_EQ(scene_setup(scene_view()), 1);
  EXPECT_NE(strip_index_buffer, nullptr) << "the set-up makes the strips' ring";
  EXPECT_EQ(scene_setup(scene_view()), 1) << "a second set-up builds again and registers nothing new";
  EXPECT_EQ(std::count(live_index_buffers().begin(), live_index_buffers().end(), strip_index_buffer), 1);
  for (const StripBufferSlot& slot : strip_ring) ASSERT_NE(slot.ref.buffer, nullptr);
  // The field mesh and the job mesh in pass 2 in both play states; in pass 3
  // the effect buffers in both, the listed simulated meshes and the render
  // objects while play is active (the attachments are the frame's scene
  // shapes, drawn outside the passes).
  struct Row {
    int32_t pass;
    int32_t key;
    uint8_t mask;
    NamedRecordHandler handler;
  } rows[] = {{2, 1, 3, &field_mesh_draw_handler},
              {2, 8, 3, &scene_overlay_draw_handler},
              {2, 10, 1, &scene_props0_draw_handler},
              {2, 10, 2, &scene_props1_draw_handler},
              {2, 3, 3, &sim_job_block_draw_handler},
              {3, 13, 3, &effect_buffers_draw_handler},
              {3, 12, 1, &sim_effects_draw_handler},
              {3, 8, 1, &render_objects_draw_handler},
              {3, 15, 3, &ribbons_draw_handler},
              {3, 16, 1, &point_list_effects_draw_handler}};
  ASSERT_EQ(hub.pass_lists[2].size(), 5u);
  ASSERT_EQ(hub.pass_lists[3].size(), 5u);
  for (const Row& row : rows) {
    const auto& list = hub.pass_lists[row.pass];
    const auto it = std::find_if(list.begin(), list.end(), [&](const NamedRecord* r) { return r->handler == row.handler; });
    ASSERT_NE(it, list.end()) << row.key;
    EXPECT_EQ((*it)->order_key, row.key);
    EXPECT_EQ((*it)->set_mask, row.mask);
  }
  ASSERT_GT(sim_job_mesh.element_count, 0) << "the default set was built into the job mesh";
  const size_t job_buffers = size_t(sim_job_mesh.ring_a ? sim_job_mesh.ring_size : 0) +
                             size_t(sim_job_mesh.ring_b ? sim_job_mesh.ring_size : 0);
  EXPECT_EQ(scene_mesh_detail, const_float_b());
  EXPECT_EQ(field_mesh.point_count, scene_mesh_detail < render_api_constants::kShapeDetailThreshold ? 42 : 162);
  // The field mesh's two and the effect pass's two.
  EXPECT_EQ(live_vertex_buffers().size(), 4u + kStripRingSlots + job_buffers)
      << "the first builds' buffers went with them";
  dev().clear_events();
  scene_update(scene_view(), 0.25f);
  EXPECT_GT(dev().count("lock_buffer"), 0u) << "the refill setting is on";
  field_mesh_refill_each_frame = 0;
  dev().clear_events();
  scene_update(scene_view(), 0.25f);
  EXPECT_EQ(dev().count("lock_buffer"), 2u) << "only the effect pass's two buffers";
  // A rebuild request is served once: the job mesh gets a new set.
  sim_job_mesh.definition->spare[3] = 99.0f;  // marks the first set
  scene_request_mesh_rebuild = 1;
  scene_update(scene_view(), 0.25f);
  EXPECT_EQ(scene_request_mesh_rebuild, 0);
  ASSERT_NE(sim_job_mesh.definition, nullptr);
  EXPECT_EQ(sim_job_mesh.definition->spare[3], 0.0f);
  sim_mesh_clear(&sim_job_mesh);
  strip_ring_release();
  pass_lists_clear(&hub);
  drawing_hub = nullptr;
}

}  // namespace
}  // namespace vantor::testing
