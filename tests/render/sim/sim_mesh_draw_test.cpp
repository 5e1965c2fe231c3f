// Drawing a simulated mesh on the recording device: links before points
// from the ready pair, each pass skipped when it has nothing, nothing at
// all for a held, disabled or unbuilt mesh, and the camera rows the point
// pass uploads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../mesh_fixture.h"
#include "../scene_fixture.h"
#include "render/camera/projection.h"
#include "render/device/shader_constants.h"
#include "render/sim/sim_constants.h"
#include "render/sim/sim_mesh_draw.h"
#include "render/sim/sim_worker.h"

namespace vantor::testing {
namespace {

namespace sc = sim_constants;

class SimMeshDrawTest : public SceneTest {
 protected:
  void SetUp() override {
    with_shaders();
    sim_worker_enabled = 0;
    sim_mode_update_enable = 1;
  }
  void TearDown() override {
    sim_mesh_empty(&mesh);
    sim_worker_enabled = sc::kSimWorkerEnabled;
    sim_mode_update_enable = 0;
  }
  struct Draw {
    uint32_t count;
    const void* pixel_shader;
    bool operator==(const Draw&) const = default;
  };
  std::vector<Draw> draws() {
    std::vector<Draw> out;
    const void* ps = first_pixel_shader;
    for (const auto& e : dev().events()) {
      const std::string op = e.op;
      if (op == "set_pixel_shader") ps = e.subject;
      if (op == "draw_primitive" || op == "draw_indexed_primitive") out.push_back({e.args[e.count - 1], ps});
    }
    return out;
  }
  const void* ps(int object) const { return built_in_shader_objects()[object].pixel_shader; }
  // A mesh of two elements of three nodes (two links each), updated once.
  void build() {
    sim_mesh_fill(&mesh, 2, 3);
    sim_mesh_create_buffers(&mesh);
    gpu_frame_begin();
    sim_geometry_update(&mesh, 0, 0.0f);
    gpu_frame_end();
    dev().clear_events();
  }
  // The pixel shader current when the events were cleared.
  void clear() {
    first_pixel_shader = dev().state().pixel_shader;
    dev().clear_events();
  }
  const void* first_pixel_shader = nullptr;
  SimMesh mesh;
};

TEST_F(SimMeshDrawTest, LinksThenPointsFromTheReadyPairOrNothing) {
  build();
  const Draw links{4 * 8, ps(sc::kSimLinkShader48)};
  const Draw points{6 * 4, ps(sc::kSimNodeShader48)};
  struct Case {
    std::string what;
    void (*change)(SimMesh*);
    std::vector<Draw> want;
  } cases[] = {
      {"both passes", [](SimMesh*) {}, {links, points}},
      {"no links", [](SimMesh* m) { m->item_count_b = 0; }, {points}},
      {"no points", [](SimMesh* m) { m->quad_count_a = 0; }, {links}},
      {"an element held", [](SimMesh* m) { m->elements_held = 1; }, {}},
      {"disabled", [](SimMesh* m) { m->enabled = 0; }, {}},
  };
  for (const Case& c : cases) {
    SimMesh& m = mesh;
    const int32_t a = m.quad_count_a, b = m.item_count_b;
    c.change(&m);
    clear();
    sim_mesh_draw(&m);
    EXPECT_EQ(draws(), c.want) << c.what;
    m.quad_count_a = a;
    m.item_count_b = b;
    m.elements_held = 0;
    m.enabled = 1;
  }
  // Without a definition nothing is drawn.
  SimMesh bare;
  dev().clear_events();
  sim_mesh_draw(&bare);
  EXPECT_TRUE(draws().empty());
}

TEST_F(SimMeshDrawTest, ThePointPassUploadsTheCamerasSideAndUpRows) {
  build();
  camera_world_matrix.m[0][0] = 3.0f;
  camera_world_matrix.m[1][1] = 5.0f;
  dev().clear_events();
  sim_mesh_draw(&mesh);
  const int32_t side = constant_map_get(vertex_constant_map(), sc::kSimCameraSideHandle);
  const int32_t up = constant_map_get(vertex_constant_map(), sc::kSimCameraUpHandle);
  ASSERT_GE(side, 0);
  EXPECT_EQ(dev().state().vs_constants[side][0], 3.0f);
  EXPECT_EQ(dev().state().vs_constants[up][1], 5.0f);
  camera_world_matrix = Mat44{};
}

}  // namespace
}  // namespace vantor::testing
