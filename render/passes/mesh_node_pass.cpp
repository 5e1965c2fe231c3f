#include "render/passes/mesh_node_pass.h"

#include <cmath>

#include "platform/maths/float_sine.h"
#include "platform/system/exit_table.h"
#include "render/api/frame_step.h"
#include "render/passes/constants.h"
#include "render/passes/falloff_slots.h"
#include "render/passes/field_blocks.h"
#include "render/passes/mesh_geometry_pass.h"
#include "render/passes/render_pass_setup.h"
#include "render/play/play_source.h"
#include "render/sim/item_grid.h"

namespace vantor {

namespace wc = worker_constants;

MeshPassParams mesh_pass_params;
float mesh_step_scale = 0.0f;

namespace {

Vec4 vec4(const float* f) { return Vec4{f[0], f[1], f[2], f[3]}; }
Vec4 add(const Vec4& a, const Vec4& b) { return Vec4{a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
Vec4 sub(const Vec4& a, const Vec4& b) { return Vec4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
Vec4 mul(const Vec4& a, float s) { return Vec4{a.x * s, a.y * s, a.z * s, a.w * s}; }
float dot(const Vec4& a, const Vec4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// Not above the lower bound (NaN included) gives the lower bound.
float clamp_velocity(float v) {
  if (!(v > wc::kVelocityLower)) return wc::kVelocityLower;
  if (!(v < wc::kVelocityUpper)) return wc::kVelocityUpper;
  return v;
}

void neighbour_sums() {
  for (int32_t i = 0; i < mesh_node_count; ++i) {
    mesh_nodes[i].normal_offset.w = 0.0f;
    mesh_nodes[i].accumulator = Vec4{};
  }
  for (int32_t i = 0; i < mesh_link_count; ++i) {
    ShapePartRecord* a = mesh_links[i].first;
    ShapePartRecord* b = mesh_links[i].second;
    a->accumulator = add(a->accumulator, b->normal_offset);
    a->accumulator.w += 1.0f;
    b->accumulator = add(b->accumulator, a->normal_offset);
    b->accumulator.w += 1.0f;
  }
}

// Velocity, integration, relaxation towards the neighbours and the height
// limit by the nearest focus point.
void node_motion(ShapePartRecord* n, const MeshPassParams* params) {
  const float dt = mesh_step_scale;
  Vec4& v = n->aux_vector;
  Vec4& d = n->normal_offset;
  v.x = clamp_velocity(v.x);
  v.y = clamp_velocity(v.y);
  v.z = clamp_velocity(v.z);
  v = mul(v, wc::kVelocityDamping);
  v = sub(v, mul(d, wc::kSpringConstant));
  d = add(d, mul(mul(v, n->weight), dt));
  if (n->accumulator.w > 0.0f) {
    const float r = 1.0f / n->accumulator.w;
    n->accumulator = mul(n->accumulator, r);
    d = add(d, mul(mul(sub(n->accumulator, d), n->weight), wc::kCouplingConstant));
    d.w = 0.0f;
  }
  float d2min = wc::kFocusDistanceStart;
  for (int32_t k = 0; k < params->focus_count; ++k) {
    const Vec4 e = sub(params->focus_points[k], n->rest_position);
    const float d2 = dot(e, e);
    if (!(d2 > d2min)) d2min = d2;
  }
  const float h = dot(d, n->rest_normal);
  const float limit = std::fma(d2min, wc::kHeightLimitSlope, wc::kHeightLimitBase);
  float e;
  if (limit < h) e = h - limit;
  else if (h < -limit) e = h + limit;
  else return;
  d = sub(d, mul(n->rest_normal, e));
}

// What one call's node steps share.
struct NodeStepInputs {
  const MeshPassParams* params = nullptr;
  Vec4 colour_a, colour_b;
  float heat_decay = 0.0f;
  const float* tint = nullptr;  // null: tint items tint nothing
  GridWaveList waves;
};

// The direction from the distance of d (zero below the epsilon, as is the
// distance then).
float direction(const Vec4& d, Vec4* dir) {
  float dist = std::sqrt(dot(d, d));
  if (std::fabs(dist) > wc::kDirectionEpsilon) {
    *dir = mul(d, 1.0f / dist);
  } else {
    dist = 0.0f;
    *dir = Vec4{};
  }
  return dist;
}

// Push sources, heat, colours, grid items' ripples and tints, the wave and
// push sources, then the node's place this frame and its light from the
// wave that reaches it.
void node_forces(ShapePartRecord* n, const NodeStepInputs& in) {
  const MeshPassParams* params = in.params;
  const Vec4 r = n->rest_position;
  const Vec4 nv = n->rest_normal;
  const float m = n->weight;
  Vec4& d = n->normal_offset;
  Vec4& v = n->aux_vector;
  const Vec4 q = add(r, d);
  ItemGridCell cell;
  (void)item_grid_cell_get(&mesh_item_grid, &q, &cell);
  for (int32_t i = 0; i < params->source_count; ++i) {
    const Vec4 e = sub(r, params->sources[i].position);
    const float d2 = dot(e, e);
    // A source on the node's rest place has no direction to push along.
    if (!(d2 > 0.0f)) continue;
    const float k = wc::kCouplingConstant * (wc::kSourceNumerator / (d2 * wc::kSourceDistanceScale));
    v = Vec4{std::fma(nv.x, k, v.x), std::fma(nv.y, k, v.y), std::fma(nv.z, k, v.z), std::fma(nv.w, k, v.w)};
  }
  n->fade = n->fade - in.heat_decay;
  if (!(n->fade > 0.0f)) n->fade = 0.0f;
  for (int c = 0; c < 4; ++c) {
    n->colour[c] = (&in.colour_a.x)[c];
    n->base_colour[c] = (&in.colour_b.x)[c];
  }
  for (uint32_t i = 0; i < cell.count; ++i) {
    const GridItem& item = cell.items[i];
    if (item.strength > 0.0f) {
      Vec4 dir;
      const float dist = direction(sub(q, item.position), &dir);
      const float x = dist + wc::kDistanceOffset;
      const float s = float_sine(x * wc::kRippleFrequency);
      const float a = (s * wc::kCouplingConstant) / (x * wc::kFalloffScale);
      const float t = m * item.strength;
      d = add(d, mul(mul(sub(mul(dir, wc::kRadialWeight), nv), t), a));
      v = mul(v, wc::kRippleDamping);
    }
    if (item.kind == wc::kTintItemKind && item.param_a > 0.0f && in.tint) {
      const Vec4 e = sub(item.position, r);
      if (!(dot(e, e) > item.param_a)) {
        for (int c = 0; c < 3; ++c) n->highlight_colour[c] = in.tint[c];
        n->highlight_on = 1;
      }
    }
  }
  if (params->wave_enable) {
    Vec4 dir;
    const float x = direction(sub(r, params->wave_position), &dir) + wc::kDistanceOffset;
    const float s = float_sine(x * wc::kWaveFrequency);
    const float g = (wc::kWaveAmplitude * s) / (x * wc::kFalloffScale);
    v = add(v, mul(sub(mul(dir, wc::kRadialWeight), nv), g));
  }
  if (params->push_enable) {
    Vec4 dir;
    const float dist = direction(sub(r, params->push_position), &dir);
    const float k = wc::kPushAmplitude / ((dist + wc::kDistanceOffset) * wc::kFalloffScale);
    v = add(v, mul(mul(sub(mul(dir, wc::kRadialWeight), nv), m), k));
  }
  n->step_input[0] = 1.0f;
  n->step_input[1] = 1.0f;
  n->step_flag = 0;
  n->position = add(r, d);
  Vec4 light;
  (void)grid_wave_apply(in.waves, &n->position, int32_t(n->tag), &n->step_input[0], &n->step_input[1], &light,
                        &n->step_flag);
  n->tint[0] = light.x;
  n->tint[1] = light.y;
  n->tint[2] = light.z;
  n->tint[3] = light.w;
}

}  // namespace

void mesh_pass_params_init(MeshPassParams* p) {
  p->wave_position = Vec4{};
  p->push_position = Vec4{};
  for (Vec4& f : p->focus_points) f = Vec4{};
  for (PushSource& s : p->sources) s.position = Vec4{};
  for (Vec4& c : p->link_colours) c = Vec4{1.0f, 1.0f, 1.0f, 1.0f};
}

namespace {
void mesh_pass_params_exit() { mesh_pass_params = MeshPassParams{}; }
}  // namespace

void mesh_pass_params_start() {
  mesh_pass_params_init(&mesh_pass_params);
  // A run starts with the ribbons faded out; play fades them in.
  ribbon_width_scale.store(0.0f, std::memory_order_relaxed);
  exit_thunk_register(&mesh_pass_params_exit, "mesh_pass_params");
}

void mesh_node_pass(MeshPassParams* params, int32_t task) {
  if (task >= wc::kFirstGeometryTask) return;
  if (params->skip) return;
  const MeshColourBlockA* block_a = mesh_colour_block_a();
  const MeshColourBlockB* block_b = mesh_colour_block_b();
  if (!block_a || !block_b) return;
  if (task == -1 || task == 0) {
    neighbour_sums();
    if (task == 0) return;
  }
  int32_t start = 0;
  int32_t end = mesh_node_count;
  if (task != -1) {
    start = (task - 1) * wc::kNodesPerTask;
    end = task * wc::kNodesPerTask;
    if (mesh_node_count < end || task == 2) end = mesh_node_count;
  }
  if (start >= end) return;
  NodeStepInputs in;
  in.params = params;
  in.colour_a = vec4(block_a->colour);
  in.colour_b = vec4(block_b->colour);
  in.heat_decay = mesh_step_scale * params->step_length * wc::kHeatDecayRate;
  in.tint = render_play_source().tint_colour();
  in.waves = active_falloff_list();
  for (int32_t i = start; i < end; ++i) {
    node_motion(&mesh_nodes[i], params);
    node_forces(&mesh_nodes[i], in);
  }
}

}  // namespace vantor
