#include "render/passes/mesh_node_pass.h"

#include <cmath>

#include "render/passes/constants.h"
#include "render/passes/field_blocks.h"
#include "render/passes/render_pass_setup.h"

namespace vantor {

namespace wc = worker_constants;

MeshPassParams mesh_pass_params;
float mesh_step_scale = 0.0f;

namespace {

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

// The node's hand-off to drawing: its place this frame and the light
// defaults no falloff has changed. Forces, grid items, colours and the
// falloff lighting join here with their own passes.
void node_finish(ShapePartRecord* n) {
  n->step_input[0] = 1.0f;
  n->step_input[1] = 1.0f;
  n->step_flag = 0;
  n->position = add(n->rest_position, n->normal_offset);
  for (float& c : n->tint) c = 0.0f;
}

}  // namespace

void mesh_node_pass(MeshPassParams* params, int32_t task) {
  if (task >= wc::kFirstGeometryTask) return;
  if (params->skip) return;
  if (!mesh_colour_block_a() || !mesh_colour_block_b()) return;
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
  for (int32_t i = start; i < end; ++i) {
    node_motion(&mesh_nodes[i], params);
    node_finish(&mesh_nodes[i]);
  }
}

}  // namespace vantor
