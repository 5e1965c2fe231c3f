#include "render/sim/sim_element_update.h"

#include <cmath>

#include "render/random/random_records.h"
#include "render/sim/sim_constants.h"

namespace vantor {

namespace sc = sim_constants;

namespace {

// What one call computes once for all of its nodes and links; the vertex
// writes of the nodes and the links read it.
struct ElementFrame {
  Mat44 orbit;
  Mat44 spin;
  Vec4 view_direction;
  bool fade = false;
  float sprite_scale[3] = {};
  float ribbon_scale[3] = {};
  float width_factor = 0.0f;
  uint8_t layout = 0;
};

float sin_single(float x) { return float(std::sin(double(x))); }

// p spun about the pivot by S, then orbited about the origin by O.
void place(Vec4* out, const Vec4& p, const SimElement* e, const ElementFrame& f) {
  const Vec4 q{p.x - e->pivot.x, p.y - e->pivot.y, p.z - e->pivot.z, 1.0f};
  Vec4 spun;
  vec4_transform_mat4(&spun, &q, &f.spin);
  const Vec4 at{e->pivot.x + spun.x, e->pivot.y + spun.y, e->pivot.z + spun.z, spun.w + e->pivot.w};
  const Vec4 lifted{at.x, at.y, at.z, 1.0f};
  vec4_transform_mat4(out, &lifted, &f.orbit);
}

void node_pulse(SimNode* n, float dt) {
  float p = std::fma(-n->pulse_rate, dt, n->pulse_phase);
  // The remainder below 0 is dropped: the phase restarts at 1.
  if (p < 0.0f) p = 1.0f;
  n->pulse_phase = p;
  n->pulse = sin_single(sc::kPulseAngleScale * p) * n->pulse_amplitude;
}

void node_retarget(SimNode* n, const SimElement* e, RandomMt19937* random) {
  SimElementDesc* d = e->desc;
  n->wander_angle = sc::kRestartAngle;
  n->retarget_mark = 1.0f;
  const float scale = d->bounds_mode == sc::kBoundsFree ? sc::kFreeModeOffsetScale : e->outer_radius;
  const float first = random_triple_float_redraw_scaled(&d->wander_offset_range, random) * scale;
  const float second = random_triple_float_redraw_scaled(&d->wander_offset_range, random) * scale;
  const float third = random_triple_float_redraw_scaled(&d->wander_offset_range, random) * scale;
  n->wander_target = Vec4{n->rest_position.x + third, n->rest_position.y + second, n->rest_position.z + first, 0.0f};
  if (d->bounds_mode != sc::kBoundsFree) sim_point_constrain(e, &n->wander_target);
  const float dx = n->wander_target.x - n->rest_position.x;
  const float dy = n->wander_target.y - n->rest_position.y;
  const float dz = n->wander_target.z - n->rest_position.z;
  const float dw = n->wander_target.w - n->rest_position.w;
  n->wander_distance = std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
  n->wander_rate = random_triple_float_redraw(&d->wander_rate_range, random);
}

void node_wander(SimNode* n, const SimElement* e, const ElementFrame& f, float dt, RandomMt19937* random) {
  const SimElementDesc* d = e->desc;
  if (!sc::kFreezeWander)
    n->wander_angle = std::fma(dt * (d->wander_angle_scale * n->wander_rate), sc::kWanderStepFactor, n->wander_angle);
  const float t = sc::kBlendFactor * (sin_single(n->wander_angle) + 1.0f);
  Vec4 blended = n->display_position;
  blended.x = std::fma(n->wander_target.x - n->rest_position.x, t, n->rest_position.x);
  blended.y = std::fma(n->wander_target.y - n->rest_position.y, t, n->rest_position.y);
  blended.z = std::fma(n->wander_target.z - n->rest_position.z, t, n->rest_position.z);
  place(&n->display_position, blended, e, f);
  // A NaN angle counts as not below: it retargets.
  if (!(n->wander_angle < sc::kRetargetAngle)) node_retarget(n, e, random);
}

}  // namespace

void sim_element_update(SimElement* e, SimMesh* mesh, uint8_t layout, float dt, const SimFrameInputs& inputs) {
  if (!sc::kFreezeOrbit) e->orbit_angle = std::fma(e->orbit_rate, dt, e->orbit_angle);
  if (!sc::kFreezeSpin) e->spin_angle = std::fma(e->spin_rate, dt, e->spin_angle);
  ElementFrame f;
  rotation_from_axis_angle(&f.orbit, &e->orbit_axis, e->orbit_angle);
  rotation_from_axis_angle(&f.spin, &e->spin_axis, e->spin_angle);
  f.view_direction = inputs.view_direction;
  const SimElementDesc* d = e->desc;
  f.fade = d->bounds_mode != 0 && inputs.falloff != nullptr && inputs.falloff->active != 0 &&
           (inputs.falloff->mode == 0 || inputs.falloff->mode == 1);
  const Vec4& s = mesh->scale;
  f.sprite_scale[0] = d->sprite_scale.x * s.x;
  f.sprite_scale[1] = d->sprite_scale.y * s.y;
  f.sprite_scale[2] = d->sprite_scale.z * s.z;
  f.ribbon_scale[0] = d->ribbon_scale.x * s.x;
  f.ribbon_scale[1] = d->ribbon_scale.y * s.y;
  f.ribbon_scale[2] = d->ribbon_scale.z * s.z;
  f.width_factor = s.w;
  f.layout = layout;

  const int32_t count = e->nodes.count;
  for (int32_t i = 0; i < count; ++i) {
    SimNode* n = e->nodes.data[i];
    if (!sc::kFreezePulse) node_pulse(n, dt);
    if (d->wander_enabled && n->wander_distance > sc::kWanderThreshold) node_wander(n, e, f, dt, inputs.random);
    else place(&n->display_position, n->rest_position, e, f);
    // pending: the node's fade, brightness, size and sprite vertices join
    // here with the vertex formats.
  }
  // pending: the link ribbons' vertices, after the nodes.
}

}  // namespace vantor
