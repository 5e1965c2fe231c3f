#include "render/sim/sim_element_update.h"

#include <cmath>
#include <cstring>

#include "platform/maths/fma_paths.h"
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
};

float sin_single(float x) { return float(std::sin(double(x))); }

// p spun about the pivot by S, then orbited about the origin by O.
VANTOR_FMA_BODY void place(Vec4* out, const Vec4& p, const SimElement* e, const ElementFrame& f) {
  const Vec4 q{p.x - e->pivot.x, p.y - e->pivot.y, p.z - e->pivot.z, 1.0f};
  Vec4 spun;
  vec4_transform_mat4(&spun, &q, &f.spin);
  const Vec4 at{e->pivot.x + spun.x, e->pivot.y + spun.y, e->pivot.z + spun.z, spun.w + e->pivot.w};
  const Vec4 lifted{at.x, at.y, at.z, 1.0f};
  vec4_transform_mat4(out, &lifted, &f.orbit);
}

VANTOR_FMA_BODY void node_pulse(SimNode* n, float dt) {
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

VANTOR_FMA_BODY void node_wander(SimNode* n, const SimElement* e, const ElementFrame& f, float dt, RandomMt19937* random) {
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

// Writes whole vertices at the stream's cursor and advances it; a vertex
// that would pass the stream's end is not written.
class VertexStream {
 public:
  VertexStream(void** cursor, void* end, uint32_t stride) : cursor_(cursor), end_(end), stride_(stride) {}
  // The count is fixed by the layout: a copy of known size, not a loop.
  template <uint32_t kCount>
  void write(const float* floats) {
    auto* at = static_cast<uint8_t*>(*cursor_);
    if (!at || at + stride_ > static_cast<uint8_t*>(end_)) return;
    std::memcpy(at, floats, kCount * sizeof(float));
    *cursor_ = at + stride_;
  }

 private:
  void** cursor_;
  void* end_;
  uint32_t stride_;
};

VertexStream stream_a(SimMesh* m, uint8_t layout) {
  return layout == 1 ? VertexStream(&m->write_a64, m->write_a_end, sc::kVertexSize64)
                     : VertexStream(&m->write_a48, m->write_a_end, sc::kVertexSize48);
}
VertexStream stream_b(SimMesh* m, uint8_t layout) {
  return layout == 1 ? VertexStream(&m->write_b64, m->write_b_end, sc::kVertexSize64)
                     : VertexStream(&m->write_b48, m->write_b_end, sc::kVertexSize48);
}

// The nodes' world positions as their sprites took them, kept by the node's
// index with the place they came from: a link's end is the same transform of
// the same place, so it is taken from here when the place's bits match (an
// end of another element, or moved, is transformed again).
class NodesPlaced {
 public:
  static constexpr int32_t kKept = 64;
  NodesPlaced(const Mat44* world, int32_t count) : world_(world), kept_(count < kKept ? count : kKept) {}
  VANTOR_FMA_BODY Vec4 take(const SimNode* n, int32_t i) {
    Vec4 p;
    vec4_transform_mat4(&p, &n->display_position, world_);
    if (i < kept_) from_[i] = n->display_position, at_[i] = p;
    return p;
  }
  VANTOR_FMA_BODY Vec4 world(const SimNode* n) const {
    const int32_t i = n->index;
    if (uint32_t(i) < uint32_t(kept_) && std::memcmp(&from_[i], &n->display_position, sizeof(Vec4)) == 0) return at_[i];
    Vec4 p;
    vec4_transform_mat4(&p, &n->display_position, world_);
    return p;
  }

 private:
  const Mat44* world_;
  int32_t kept_;
  Vec4 from_[kKept];
  Vec4 at_[kKept];
};

// Fade, brightness and size of a placed node at its world position p, then
// its sprite: four vertices differing only in their corner and texture pairs.
// kLayout is the frame's layout, 1 or else 0.
template <uint8_t kLayout>
VANTOR_FMA_BODY void node_sprite(SimNode* n, const Vec4& p, const SimElementDesc* d, const ElementFrame& f,
                                 const SimFrameInputs& inputs, VertexStream& out) {
  n->fade = 1.0f;
  if (f.fade && inputs.falloff) n->fade = grid_wave_factor(inputs.falloff, &p);
  float b = n->brightness, s = n->size;
  if (d->pulse_modulation_enabled) {
    b = std::fma(d->brightness_range.value, n->pulse, b);
    s = std::fma(n->pulse * d->size_range.value, s, s);
  }
  if (d->wander_enabled || d->pulse_modulation_enabled) s = s * (f.width_factor * n->fade);
  const float c = sc::kCornerConstant;
  const float corners[4][4] = {{c, c, 0.0f, 0.0f}, {1.0f, c, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {c, 1.0f, 0.0f, 1.0f}};
  const float* sc3 = f.sprite_scale;
  // The vertex is filled once; each corner writes only its four floats.
  if constexpr (kLayout == 1) {
    float v[16] = {p.x, p.y, p.z, 1.0f, 0.0f, 0.0f, 0.0f, b, sc3[0], sc3[1], sc3[2], s, 0.0f, 0.0f, 1.0f, 0.0f};
    for (const float* k : corners) {
      v[4] = k[0], v[5] = k[1], v[12] = k[2], v[13] = k[3];
      out.write<16>(v);
    }
  } else {
    float v[12] = {p.x, p.y, p.z, b, 0.0f, 0.0f, 0.0f, 0.0f, sc3[0], sc3[1], sc3[2], s};
    for (const float* k : corners) {
      v[4] = k[2], v[5] = k[3], v[6] = k[0], v[7] = k[1];
      out.write<12>(v);
    }
  }
}

// One link as two quads, first node to midpoint and midpoint to second node.
template <uint8_t kLayout>
VANTOR_FMA_BODY void link_ribbon(const SimLink& link, const NodesPlaced& placed, const SimElementDesc* d,
                                 const ElementFrame& f, VertexStream& out) {
  const SimNode* a = link.node_a;
  const SimNode* bn = link.node_b;
  const Vec4 A = placed.world(a), B = placed.world(bn);
  const float depth = d->size_range.value;
  const float size_a = a->fade * (a->size * std::fma(a->pulse, depth, 1.0f));
  const float size_b = bn->fade * (std::fma(bn->pulse, depth, 1.0f) * bn->size);
  const float w = f.width_factor;
  const float width_a = link.end_width * (size_a * w);
  const float width_b = (w * size_b) * link.end_width;
  const float width_m = link.middle_width * (w * (sc::kBlendFactor * (size_b + size_a)));
  const float bright = link.brightness * sc::kLinkBrightnessScale;
  const Vec4& v = f.view_direction;
  const Vec4 dl{B.x - A.x, B.y - A.y, B.z - A.z, B.w - A.w};
  const float t = ((dl.w * 0.0f + dl.x * v.x) + dl.z * v.z) + dl.y * v.y;
  const float across[3] = {(B.x - v.x * t) - A.x, (B.y - v.y * t) - A.y, (B.z - v.z * t) - A.z};
  const float length = std::sqrt(dl.x * dl.x + (dl.y * dl.y + (dl.z * dl.z + dl.w * dl.w)));
  Vec4 u{dl.x, dl.y, dl.z, 0.0f};
  if (length > sc::kRibbonLengthEpsilon) {
    const float inv = 1.0f / length;
    u = Vec4{dl.x * inv, dl.y * inv, dl.z * inv, 0.0f};
  }
  const float h = sc::kBlendFactor;
  const Vec4 M{std::fma(h, length * u.x, A.x), std::fma(h, length * u.y, A.y), std::fma(h, length * u.z, A.z), 0.0f};
  const float c = sc::kCornerConstant;
  const float* rs = f.ribbon_scale;
  // The across vector, brightness and scale are the link's own: filled once,
  // each corner then writes its place, side, width and texture pair.
  // In the 64-byte layout the last two floats are left as they are.
  float vtx[14] = {0.0f, 0.0f, 0.0f, 0.0f, across[0], across[1], across[2], bright, rs[0], rs[1], rs[2], 0.0f, 0.0f, 0.0f};
  const auto corner = [&](const Vec4& at, float side, float width, float cu, float cv) {
    vtx[0] = at.x, vtx[1] = at.y, vtx[2] = at.z, vtx[3] = side, vtx[11] = width, vtx[12] = cu, vtx[13] = cv;
    out.write<kLayout == 1 ? 14 : 12>(vtx);
  };
  corner(A, c, width_a, 0.0f, 0.0f);
  corner(A, 1.0f, width_a, 1.0f, 0.0f);
  corner(M, 1.0f, width_m, 1.0f, h);
  corner(M, c, width_m, 0.0f, h);
  corner(M, c, width_m, 0.0f, h);
  corner(M, 1.0f, width_m, 1.0f, h);
  corner(B, 1.0f, width_b, 1.0f, 1.0f);
  corner(B, c, width_b, 0.0f, 1.0f);
}

template <uint8_t kLayout>
VANTOR_FMA_BODY void element_write(SimElement* e, SimMesh* mesh, const SimElementDesc* d, const ElementFrame& f,
                                   float dt, const SimFrameInputs& inputs) {
  VertexStream sprites = stream_a(mesh, kLayout);
  const int32_t count = e->nodes.count;
  NodesPlaced placed(&mesh->world_matrix, count);
  for (int32_t i = 0; i < count; ++i) {
    SimNode* n = e->nodes.data[i];
    if (!sc::kFreezePulse) node_pulse(n, dt);
    if (d->wander_enabled && n->wander_distance > sc::kWanderThreshold) node_wander(n, e, f, dt, inputs.random);
    else place(&n->display_position, n->rest_position, e, f);
    node_sprite<kLayout>(n, placed.take(n, i), d, f, inputs, sprites);
  }
  VertexStream ribbons = stream_b(mesh, kLayout);
  for (int32_t i = 0; i < e->links.count; ++i) link_ribbon<kLayout>(e->links.data[i], placed, d, f, ribbons);
}

VANTOR_FMA_BODY void element_update(SimElement* e, SimMesh* mesh, uint8_t layout, float dt,
                                    const SimFrameInputs& inputs) {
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

  if (layout == 1) element_write<1>(e, mesh, d, f, dt, inputs);
  else element_write<0>(e, mesh, d, f, dt, inputs);
}

// The update built twice: std::fma is exactly rounded, so the fused
// instruction gives libm's bits without its call.
void element_update_plain(SimElement* e, SimMesh* mesh, uint8_t layout, float dt, const SimFrameInputs& inputs) {
  element_update(e, mesh, layout, dt, inputs);
}
VANTOR_FMA_TARGET void element_update_fused(SimElement* e, SimMesh* mesh, uint8_t layout, float dt,
                                            const SimFrameInputs& inputs) {
  element_update(e, mesh, layout, dt, inputs);
}

}  // namespace

void sim_element_update(SimElement* e, SimMesh* mesh, uint8_t layout, float dt, const SimFrameInputs& inputs) {
  if (fma_fused()) element_update_fused(e, mesh, layout, dt, inputs);
  else element_update_plain(e, mesh, layout, dt, inputs);
}

}  // namespace vantor
