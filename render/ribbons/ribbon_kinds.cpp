// The three ribbon kinds: a camera-facing strip over the whole path whose
// second texture coordinate sweeps a window along it, animated by flicker,
// opacity and scroll, and for kinds A and B a life that ends in a fade.
#include <cmath>

#include "platform/maths/random.h"
#include "render/api/draws.h"
#include "render/api/state_cache.h"
#include "render/api/view_constants.h"
#include "render/camera/projection.h"
#include "render/constants.h"
#include "render/device/shader_object.h"
#include "render/play/play_source.h"
#include "render/ribbons/constants.h"
#include "render/ribbons/path_ribbon.h"

namespace vantor {
namespace rc = ribbon_constants;

float unit_clamp(float x) {
  // The negated test also catches NaN, which x <= 0 would let through. Kind A relies on it:
  // life_left / life is NaN when both are 0, and the ribbon then counts as fully aged.
  if (!(x > 0.0f)) return 0.0f;
  if (x >= 1.0f) return 1.0f;
  return x;
}

Vec4 ribbon_side_vector(const PathRibbon* ribbon) {
  // Reads two points without checking, so callers must have passed kind_gate first. Only the first
  // segment counts; a bent path still gets this one side along its whole length.
  const std::vector<RibbonPoint>& pts = ribbon->path->points;
  const Vec4& p0 = pts[0].position;
  const Vec4& p1 = pts[1].position;
  Vec4 d{p1.x - p0.x, p1.y - p0.y, p1.z - p0.z, 0.0f};
  vec4_normalize_eps(&d);
  // The camera block's third row: the game camera's, whichever view drew last.
  const float* v = free_camera_matrix.m[2];
  // Cross product of the segment's direction and the camera row, hence perpendicular to both:
  // direction (1,0,0) with row (0,0,1) gives (0,-1,0).
  Vec4 s{std::fmaf(d.y, v[2], -d.z * v[1]), std::fmaf(d.z, v[0], -d.x * v[2]), std::fmaf(d.x, v[1], -d.y * v[0]),
         0.0f};
  vec4_normalize_eps(&s);
  return s;
}

namespace {

// The second texture coordinate: the window of length tail from head.
float sweep_coordinate(const PathRibbon* r, float along) {
  // With head 0.5 and tail 0.25, a point at 0.6 gives 0.4, points before 0.5 give 0 and points
  // past 0.75 give 1. A tail of 0 divides to plus or minus infinity, which the clamp turns into a
  // hard step at the head.
  const float q = (along - r->head) / r->tail;
  // A zero window with the point on its start: treat it as reached.
  if (std::isnan(q)) return along < r->head ? 0.0f : 1.0f;
  return unit_clamp(q);
}

}  // namespace

uint32_t ribbon_strip_fill(const PathRibbon* ribbon, RibbonVertex* out, uint32_t capacity, const Vec4& side,
                           const float* half_width, const float* tint) {
  const std::vector<RibbonPoint>& pts = ribbon->path->points;
  const size_t n = pts.size();
  // A path longer than the buffer stops at the last pair that fits.
  const size_t pairs = std::min<size_t>(n, capacity / 2);
  for (size_t k = 0; k < pairs; ++k) {
    const RibbonPoint& p = pts[k];
    const float w = half_width != nullptr ? *half_width : p.width;
    // Compared with the path's last point, not the last pair written, so a strip cut short by the
    // capacity keeps 1 at its cut end.
    const float fade = k == 0 || k == n - 1 ? 0.0f : 1.0f;
    const float px = ribbon->point_scale * p.frame_position.x;
    const float py = ribbon->point_scale * p.frame_position.y;
    const float pz = ribbon->point_scale * p.frame_position.z;
    const float along[2] = {p.along, p.along_b};
    const float edge[2] = {p.edge_a, p.edge_b};
    for (int i = 0; i < 2; ++i) {
      // The pair lies at plus and minus w along the side vector, so w = 0.5 makes a strip 1 wide
      // if the side has unit length. point_scale scales the position but not this width.
      const float sign = i == 0 ? 1.0f : -1.0f;
      RibbonVertex& v = out[2 * k + size_t(i)];
      v.x = std::fmaf(sign * w, side.x, px);
      v.y = std::fmaf(sign * w, side.y, py);
      v.z = std::fmaf(sign * w, side.z, pz);
      // The first texture runs backwards, from 1 at the path's start to 0 at its end, while the
      // sweep below uses the parameter unreversed.
      v.u0 = 1.0f - along[i];
      v.v0 = edge[i];
      v.u1 = sweep_coordinate(ribbon, along[i]);
      v.v1 = edge[i];
      v.r = tint[0];
      v.g = tint[1];
      v.b = tint[2];
      v.end_fade = fade;
    }
  }
  return uint32_t(2 * pairs);
}

namespace {

// Guards what the updates then use unchecked: the slot and its buffer in fill_locked, and two
// points in ribbon_side_vector. A failed gate makes update return 0, which the owner takes as
// finished.
bool kind_gate(const PathRibbon* r) {
  if (r->finished != 0) return false;
  if (r->vertex_slot == nullptr || vertex_buffer_ref_get(&r->vertex_slot->ref) == nullptr) return false;
  return r->path != nullptr && r->path->points.size() >= 2;
}

// The step is 0.5 * x - 1. Kinds B and C pass x from 0 to 4, so their steps run from -1 to 1, with
// x = 2 leaving the flicker unchanged.
void flicker_walk(float* flicker, float x) {
  *flicker = *flicker + std::fmaf(rc::kFlickerSpread, x, -1.0f);
  *flicker = unit_clamp(*flicker);
}

void fill_locked(PathRibbon* r, const Vec4& side, const float* half_width, const float* tint) {
  VertexBuffer* vb = vertex_buffer_ref_get(&r->vertex_slot->ref);
  auto* mem = static_cast<RibbonVertex*>(vertex_buffer_lock(vb, 0, 0));
  // Without a lock there is nothing to unlock; the strip goes unwritten this frame and the update
  // carries on.
  if (mem == nullptr) return;
  ribbon_strip_fill(r, mem, r->vertex_capacity, side, half_width, tint);
  vertex_buffer_unlock(vb);
}

// The life's end: opacity falls to 0 over fade_time once life_left is below 0.
uint8_t life_step(float* life_left, float fade_time, float* opacity, float dt) {
  *life_left = *life_left - dt;
  // Until then the opacity stays as the caller set it. With fade_time 2, a life_left of -0.5 gives
  // 0.75, and -2 gives 0 and ends the ribbon. A fade_time of 0 divides to infinity, so the ribbon
  // ends on its first step below 0.
  if (!(*life_left < 0.0f)) return 1;
  *opacity = 1.0f - unit_clamp(std::fabs(*life_left) / fade_time);
  return *opacity > 0.0f ? 1 : 0;
}

bool suspended() { return render_play_source().play_is_suspended(1) != 0; }

// The tuning block's float at a byte offset of the record; absent, 0.
float tuning(float EffectScatterParams::*field) {
  // An absent block reads as 0 for each field, so code that divides by a tuning value has to test
  // it first.
  const EffectScatterParams* p = render_play_source().params_link128_link80_get();
  return p != nullptr ? p->*field : 0.0f;
}

}  // namespace

uint8_t PathRibbonA::update(float dt) {
  if (!kind_gate(this)) return 0;
  if (!suspended()) {
    const Vec4 side = ribbon_side_vector(this);
    // Side and half width are kept in work so that a suspended update can refill the strip with
    // the values of the last running one.
    work[0] = side.x;
    work[1] = side.y;
    work[2] = side.z;
    work[3] = side.w;
    // With life 4 and life_left 3 the age is 0.25. The clamp holds the age at 1 during the closing
    // fade, when life_left is negative.
    const float remaining = unit_clamp(life_left / life);
    const float age = 1.0f - remaining;
    const float bright_ramp = tuning(&EffectScatterParams::ribbon_bright_ramp);
    // A ramp of 0 leaves the brightness at its start value. With a ramp of 0.5, age 0.25 is
    // halfway from start to end.
    const float k1 = bright_ramp > 0.0f ? 1.0f / bright_ramp : 0.0f;
    const float bright_start = tuning(&EffectScatterParams::ribbon_bright_start);
    const float base =
        std::fmaf(unit_clamp(age * k1), tuning(&EffectScatterParams::ribbon_bright_end) - bright_start, bright_start);
    flicker_walk(&flicker, float(runtime_rand() % 2));
    const float low = base * tuning(&EffectScatterParams::ribbon_opacity_low);
    // Flicker 0 gives the low opacity and 1 the high one, both scaled by the brightness. Once life
    // has run out, life_step replaces this value.
    opacity = std::fmaf(flicker, base * tuning(&EffectScatterParams::ribbon_opacity_high) - low, low);
    tail = tuning(&EffectScatterParams::ribbon_tail);
    scroll = std::fmaf(-dt, tuning(&EffectScatterParams::ribbon_scroll_speed) * (1.0f / rate_divisor), scroll);
    const float width_ramp = tuning(&EffectScatterParams::ribbon_width_ramp);
    const float k2 = width_ramp > 0.0f ? 1.0f / width_ramp : 0.0f;
    const float width_start = tuning(&EffectScatterParams::ribbon_width_start);
    work[4] = scale * std::fmaf(unit_clamp(age * k2), tuning(&EffectScatterParams::ribbon_width_end) - width_start,
                                width_start);
    if (!(tuning(&EffectScatterParams::ribbon_head_delay) > age)) {
      head = std::fmaf(dt, tuning(&EffectScatterParams::ribbon_head_speed) * (1.0f / rate_divisor), head);
      // Restarting at minus the tail puts the window just before the first point, so it slides in
      // instead of appearing on the path.
      if (head > 1.0f) head = -tuning(&EffectScatterParams::ribbon_tail);
    }
  }
  const Vec4 side{work[0], work[1], work[2], work[3]};
  fill_locked(this, side, &work[4], tint);
  // Returns before life_step, so neither life nor fade advances during a suspension.
  if (suspended()) return 1;
  const uint8_t going = life_step(&life_left, fade_time, &opacity, dt);
  // Comes after the fill: the draw gets 0 as its tail constant, and the next running update
  // restores the tuned tail before writing vertices.
  if (life_left < 0.0f) tail = 0.0f;
  return going;
}

uint8_t PathRibbonB::update(float dt) {
  if (!kind_gate(this)) return 0;
  const Vec4 s = ribbon_side_vector(this);
  const int32_t r = runtime_rand();
  // Tail 1 with head 0 makes the sweep coordinate equal to the point's own parameter, so nothing
  // travels along this kind.
  tail = 1.0f;
  flicker_walk(&flicker, rc::kFlickerUnitB * float(r % 101));
  // Set anew each frame; life_step then lowers it once life_left is below 0.
  opacity = 1.0f;
  head = 0.0f;
  scroll = std::fmaf(-dt, rc::kScrollRateB, scroll);
  fill_locked(this, s, nullptr, tint);
  return life_step(&life_left, fade_time, &opacity, dt);
}

uint8_t PathRibbonC::update(float dt) {
  if (!kind_gate(this)) return 0;
  // Taken outside the suspension test, so the strip keeps turning to the camera while its
  // animation stands still.
  const Vec4 s = ribbon_side_vector(this);
  if (!suspended()) {
    const int32_t r = runtime_rand();
    head = std::fmaf(dt, rc::kFlickerSpread, head);
    tail = rc::kTailC;
    flicker_walk(&flicker, rc::kFlickerUnitC * float(r % 51));
    // Maps the flicker's 0 to 1 onto an opacity of 0.5 to 1.
    opacity = rc::kOpacityGainC * (flicker + 1.0f);
    if (head > 1.0f) head = 0.0f;
    scroll = std::fmaf(-dt, rc::kScrollRateC, scroll);
  }
  fill_locked(this, s, nullptr, tint);
  // This kind has no life to run out; update returns 0 only when the gate fails, for example once
  // finished is set.
  return 1;
}

namespace {

ShaderObject* ribbon_shader() { return built_in_shader_objects() + render_constants::kRibbonShaderObject; }

struct KindDraw {
  Texture* second_texture;
  float tail, head, opacity, scroll, glow;
};

// One indexed draw of the strip's quads; the first call only arms it.
void kind_draw(PathRibbon* r, uint8_t* drawn_once, const KindDraw& k) {
  if (r->finished != 0) return;
  VertexBuffer* vb = r->vertex_slot != nullptr ? vertex_buffer_ref_get(&r->vertex_slot->ref) : nullptr;
  if (vb == nullptr || r->draw_stride == 0 || r->draw_vertices == 0 || r->path == nullptr) return;
  // Tested after the checks above, so a call without a buffer or path does not use up the arming
  // call.
  if (*drawn_once == 0) {
    *drawn_once = 1;
    return;
  }
  shader_object_bind(ribbon_shader(), 1, 1, 1);
  render_set_texture(0, r->texture);
  render_set_texture(1, k.second_texture);
  render_set_filter_mode(0, int32_t(rc::kFilterFirst));
  render_set_filter_mode(1, int32_t(rc::kFilterSecond));
  const float c4[4] = {k.tail, k.head, k.opacity, k.scroll};
  shader_constants_set(1, 4, c4, 4);
  const float glow = k.glow;
  const float c5[4] = {glow, 0.0f, 0.0f, 0.0f};
  shader_constants_set(1, 5, c5, 4);
  // Never more quads than the buffer's pairs or the shared indices hold.
  const size_t n = r->path->points.size();
  // Neighbouring pairs share a quad: 5 points make 5 pairs and 4 quads. The test for 0 keeps the
  // unsigned subtraction from wrapping.
  size_t quads = n > 0 ? n - 1 : 0;
  const size_t pairs = std::min<size_t>(r->draw_vertices, r->vertex_capacity) / 2;
  quads = std::min(quads, pairs > 0 ? pairs - 1 : 0);
  quads = std::min<size_t>(quads, render_constants::kSharedQuadCount);
  draw_indexed_quads(vb, shared_quad_index_buffer, int32_t(r->draw_stride), int32_t(r->draw_vertices),
                     int32_t(quads), 0);
}

}  // namespace

void PathRibbonA::draw() {
  kind_draw(this, &drawn_once,
            KindDraw{second_texture, tail, head, opacity, scroll, tuning(&EffectScatterParams::ribbon_glow)});
}
void PathRibbonB::draw() { kind_draw(this, &drawn_once, KindDraw{second_texture, tail, head, opacity, scroll, 1.0f}); }
void PathRibbonC::draw() {
  // Starts at 0, so this kind is neither drawn nor armed until the flag is set.
  if (draw_enabled == 0) return;
  kind_draw(this, &drawn_once, KindDraw{second_texture, tail, head, opacity, scroll, rc::kGlowC});
}

}  // namespace vantor
