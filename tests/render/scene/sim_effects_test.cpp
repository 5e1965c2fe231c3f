// The scene's simulated effects: the per-frame redraw of five ranges, the
// advance of the listed meshes (held while play is suspended when they
// pause with play), the set-up over the job mesh and the two draw handlers.
#include <gtest/gtest.h>

#include <cstring>

#include "../mesh_fixture.h"
#include "../world_fixture.h"
#include "render/scene/constants.h"
#include "render/api/scene_view.h"
#include "render/api/view_constants.h"
#include "render/camera/game_camera.h"
#include "render/scene/sim_effects.h"
#include "render/sim/sim_constants.h"
#include "render/sim/sim_worker.h"

namespace vantor::testing {
namespace {

namespace scc = scene_constants;
namespace sc = sim_constants;

class SimEffectsTest : public WorldTest {
 protected:
  SimEffectsTest() {
    sim_effects_globals_init();
    sim_worker_enabled = 0;
    sim_mode_update_enable = 1;
    mt19937_seed(&game_random(), 3);
  }
  ~SimEffectsTest() override {
    while (!sim_mesh_list.empty()) (void)sim_object_destroy(sim_mesh_list.back());
    sim_mesh_empty(&sim_job_mesh);
    sim_effects_globals_init();
    sim_worker_enabled = sc::kSimWorkerEnabled;
    sim_mode_update_enable = 0;
  }
  // A listed mesh of one element of three nodes, buffers made.
  SimMesh* listed(uint8_t pauses_with_play) {
    auto* m = new SimMesh;
    sim_mesh_fill(m, 1, 3);
    m->definition->pauses_with_play = pauses_with_play;
    sim_mesh_create_buffers(m);
    sim_mesh_list.push_back(m);
    return m;
  }
  void update(float step) {
    gpu_frame_begin();
    sim_effects_update(scene_view(), step);
    gpu_frame_end();
  }
};

TEST_F(SimEffectsTest, TheUpdateAdvancesTheListAndHoldsPausingMeshesWhileSuspended) {
  SimMesh* plain = listed(0);
  SimMesh* pausing = listed(1);
  struct Case {
    uint8_t suspended;
    float plain_orbit, pausing_orbit;
  } cases[] = {{0, 0.5f, 0.5f}, {1, 1.0f, 0.5f}, {0, 1.5f, 1.0f}};
  for (const Case& c : cases) {
    play.suspended = c.suspended;
    update(0.5f);
    EXPECT_FLOAT_EQ(plain->elements[0].orbit_angle, c.plain_orbit) << int(c.suspended);
    EXPECT_FLOAT_EQ(pausing->elements[0].orbit_angle, c.pausing_orbit) << int(c.suspended);
    EXPECT_EQ(plain->elements[0].desc->brightness_range.base, 0.0f) << "no redraw while it is off";
  }
  play.suspended = 0;
}

TEST_F(SimEffectsTest, TheRedrawGivesFiveRangesTheirValuesThenTheNodesAndLinks) {
  SimMesh* m = listed(1);
  sim_reroll_enabled = 1;
  play.suspended = 1;  // held, but still redrawn
  update(0.5f);
  const float* u = scc::kRerollValues;
  const SimElementDesc* d = m->elements[0].desc;
  EXPECT_EQ(d->brightness_range.base, u[1]);
  EXPECT_EQ(d->brightness_range.spread, u[2]);
  EXPECT_EQ(d->pulse_amplitude_range.spread, u[3] * u[4]);
  EXPECT_EQ(d->link_end_width_range.value, u[5]);
  EXPECT_EQ(d->link_middle_width_range.value, u[6]);
  EXPECT_EQ(d->link_brightness_range.base, u[7]);
  EXPECT_EQ(m->elements[0].orbit_angle, 0.0f);
  for (int32_t i = 0; i < m->elements[0].links.count; ++i)
    EXPECT_EQ(m->elements[0].links.data[i].end_width, u[5]);
  // Every node redraws the record; the last one's value stays in it.
  const SimElement& e = m->elements[0];
  EXPECT_EQ(e.nodes.data[e.nodes.count - 1]->brightness, d->brightness_range.value);
  // A mesh without elements is never redrawn: no word is taken.
  sim_mesh_list.clear();  // the first mesh goes back below
  sim_mesh_list.push_back(new SimMesh);
  const RandomMt19937 before = game_random();
  update(0.5f);
  EXPECT_EQ(std::memcmp(&before, &game_random(), sizeof before), 0);
  sim_mesh_list.push_back(m);
  play.suspended = 0;
}

TEST_F(SimEffectsTest, TheSetUpRedrawsEveryJobElementsRangesAndTheirNodes) {
  sim_mesh_fill(&sim_job_mesh, 2, 3);
  sim_tuning[11] = 2.5f;
  sim_effects_setup();
  for (int32_t i = 0; i < 2; ++i) {
    const SimElement& e = sim_job_mesh.elements[i];
    EXPECT_EQ(e.desc->brightness_range.base, sim_tuning[0]);
    EXPECT_EQ(e.desc->size_range.spread, sim_tuning[2] * sim_tuning[3]);
    EXPECT_EQ(e.desc->spin_rate_range.value, scc::kSetupSpinRate);
    EXPECT_EQ(e.desc->wander_offset_range.steps, scc::kSetupWanderOffset[2]);
    EXPECT_EQ(e.desc->wander_angle_scale, 2.5f);
    EXPECT_EQ(e.nodes.data[2]->pulse_rate, e.desc->pulse_rate_range.value);
    EXPECT_EQ(e.links.data[0].middle_width, sim_tuning[7]);
  }
}

TEST_F(SimEffectsTest, TheListsHandlerDrawsOnlyWhileItsSwitchIsOn) {
  listed(0);
  sim_draw_enabled = 0;
  EXPECT_EQ(sim_effects_draw_handler(0), 0u);
  sim_draw_enabled = 1;
  EXPECT_EQ(sim_effects_draw_handler(0), 1u);
  EXPECT_EQ(sim_job_block_draw_handler(0), 1u);
}

// In play the job mesh's draw loads the camera with the near plane at 1.0 and
// puts camera_near back; with its switch off nothing is drawn.
TEST_F(SimEffectsTest, TheJobPassDrawsWithTheNearPlaneAtOneWhileItsSwitchIsOn) {
  with_shaders();
  sim_mesh_fill(&sim_job_mesh, 1, 3);
  sim_mesh_create_buffers(&sim_job_mesh);
  gpu_frame_begin();
  sim_geometry_update(&sim_job_mesh, 0, 0.0f);
  gpu_frame_end();
  play.running = 1;
  const float start = camera_near;
  camera_near = 0.5f;
  const float near = camera_near;
  struct Case {
    uint8_t enabled;
    float depth_near;
  } cases[] = {{0, -7.0f}, {1, 1.0f}};
  for (const Case& c : cases) {
    sim_pass_enabled = c.enabled;
    render_view_depth_pair[1] = -7.0f;  // the near plane the camera last loaded
    EXPECT_EQ(sim_job_block_draw_handler(0), 1u);
    EXPECT_EQ(render_view_depth_pair[1], c.depth_near) << int(c.enabled);
    EXPECT_EQ(camera_near, near);
  }
  camera_near = start;
}

}  // namespace
}  // namespace vantor::testing
