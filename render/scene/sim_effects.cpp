/*
 * Sets the random ranges of simulated mesh elements, advances the meshes and draws them.
 * sim_effects_globals_init must run before sim_effects_setup, because sim_tuning holds zeros until
 * then. The set-up changes the job mesh alone, from sim_tuning, while the per-frame redraw walks
 * sim_mesh_list and uses its own constants. In both, an element's ranges are written first, and
 * its nodes and links then take new values from them.
 */
#include "render/scene/sim_effects.h"

#include <algorithm>

#include "render/camera/game_camera.h"
#include "render/play/play_source.h"
#include "render/scene/constants.h"
#include "render/sim/sim_mesh.h"
#include "render/sim/sim_mesh_draw.h"

namespace vantor {

namespace scc = scene_constants;

uint8_t sim_reroll_enabled = scc::kSimRerollEnabled;
uint8_t sim_draw_enabled = scc::kSimDrawEnabled;
uint8_t sim_pass_enabled = scc::kSimPassEnabled;
float sim_tuning[12] = {};

namespace {

// The nodes and the links of the element take new values from its ranges.
void apply_ranges(SimElement* e) {
  for (int32_t i = 0; i < e->nodes.count; ++i) sim_node_randomise(e->nodes.data[i], e->desc);
  for (int32_t i = 0; i < e->links.count; ++i) sim_link_randomise(&e->links.data[i], e->desc);
}

}  // namespace

void sim_effects_globals_init() {
  sim_reroll_enabled = scc::kSimRerollEnabled;
  sim_draw_enabled = scc::kSimDrawEnabled;
  sim_pass_enabled = scc::kSimPassEnabled;
  std::copy(std::begin(scc::kSimTuning), std::end(scc::kSimTuning), sim_tuning);
}

void sim_effects_setup() {
  // Several entries are a base followed by its factor: with the starting values, brightness passes
  // 1.6 and 1.6 * 0.2 = 0.32. Later changes to sim_tuning reach the elements only when this runs
  // again.
  const float* t = sim_tuning;
  for (int32_t i = 0; i < sim_job_mesh.element_count; ++i) {
    SimElement* e = &sim_job_mesh.elements[i];
    SimElementDesc* d = e->desc;
    if (!d) continue;
    (void)random_range_float_draw(&d->brightness_range, t[0], t[0] * t[1]);
    (void)random_range_float_draw(&d->size_range, t[2], t[2] * t[3]);
    (void)random_range_float_draw(&d->spin_rate_range, scc::kSetupSpinRate, 0.0f);
    (void)random_range_float_draw(&d->orbit_rate_range, scc::kSetupOrbitRate, 0.0f);
    (void)random_range_float_draw(&d->link_brightness_range, t[4], t[4] * t[5]);
    (void)random_range_float_draw(&d->link_end_width_range, t[6], 0.0f);
    (void)random_range_float_draw(&d->link_middle_width_range, t[7], 0.0f);
    (void)random_range_float_draw(&d->pulse_rate_range, t[8], t[8] * t[9]);
    (void)random_range_float_draw(&d->pulse_amplitude_range, t[10], t[10] * scc::kSetupPulseAmplitudeFactor);
    const float* w = scc::kSetupWanderRate;
    const float* o = scc::kSetupWanderOffset;
    (void)random_triple_float_draw(&d->wander_rate_range, w[0], w[1], w[2]);
    (void)random_triple_float_draw(&d->wander_offset_range, o[0], o[1], o[2]);
    d->wander_angle_scale = t[11];
    apply_ranges(e);
  }
}

void sim_effects_update(SceneView*, float step) {
  const float* u = scc::kRerollValues;
  for (size_t i = 0; i < sim_mesh_list.size(); ++i) {
    SimMesh* m = sim_mesh_list[i];
    // Skipped whole: such a mesh gets neither new values nor a time step here.
    if (m->owner_advances) continue;
    // A mesh is active while it has elements.
    if (sim_reroll_enabled && m->element_count > 0) {
      for (int32_t k = 0; k < m->element_count; ++k) {
        SimElement* e = &m->elements[k];
        SimElementDesc* d = e->desc;
        if (!d) continue;
        (void)random_range_float_draw(&d->brightness_range, u[1], u[2]);
        (void)random_range_float_draw(&d->pulse_amplitude_range, u[3], u[3] * u[4]);
        (void)random_range_float_draw(&d->link_end_width_range, u[5], 0.0f);
        (void)random_range_float_draw(&d->link_middle_width_range, u[6], 0.0f);
        (void)random_range_float_draw(&d->link_brightness_range, u[7], u[7] * u[8]);
        apply_ranges(e);
      }
    }
    // Tested after the redraw, so with sim_reroll_enabled on, a suspended mesh still takes new
    // values and only its time step is left out.
    if (m->definition && m->definition->pauses_with_play && render_play_source().play_is_suspended(1)) continue;
    sim_geometry_update(m, 0, step);
  }
}

uint32_t sim_effects_draw_handler(uint32_t) {
  if (!sim_draw_enabled) return 0;
  for (size_t i = 0; i < sim_mesh_list.size(); ++i) sim_mesh_draw(sim_mesh_list[i]);
  return 1;
}

uint32_t sim_job_block_draw_handler(uint32_t) {
  if (sim_pass_enabled) {
    // camera_near is shared, so the old value is kept and put back; otherwise later draws would go
    // on with a near plane of 1.0.
    const float near = camera_near;
    camera_near = scc::kSimPassNear;
    sim_mesh_draw(&sim_job_mesh);
    camera_near = near;
  }
  // Returns 1 even with the pass off, unlike sim_effects_draw_handler, which returns 0 when its
  // drawing is off.
  return 1;
}

}  // namespace vantor
