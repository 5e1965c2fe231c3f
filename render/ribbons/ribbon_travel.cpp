// The base ribbon's motion: a window of the path parameter that travels
// from the path's start to its end, waits a random while, re-arms with new
// random values and starts again; and the strip of the window written each
// frame, twisted from point to point and coloured by the wave field.
#include <cmath>

#include "platform/maths/random.h"
#include "render/api/draws.h"
#include "render/camera/projection.h"
#include "render/play/play_source.h"
#include "render/resources/constants.h"
#include "render/ribbons/constants.h"
#include "render/ribbons/path_ribbon.h"

namespace vantor {
namespace rc = ribbon_constants;

namespace {

float draw_mod(int32_t m) { return float(runtime_rand() % m); }

}  // namespace

// Draws angle, width, twist, speed and length in that order, each as a whole number of steps;
// another order would hand the same random sequence to different values. head is not set here,
// because update puts it back to 0 before a wait begins.
void PathRibbon::rearm() {
  wait_timer = 0.0f;
  const float angle = draw_mod(360) * rc::kAngleUnit;
  const Vec4 axis{0.0f, 0.0f, 1.0f, 0.0f};
  Mat44 rotation;
  rotation_from_axis_angle(&rotation, &axis, angle);
  transform = rotation;
  width = std::fmaf(draw_mod(101), rc::kWidthStep, rc::kWidthBase);
  // The count can be 0 and the divisor with it; update then takes a twist step of 0 instead of
  // dividing.
  twist_divisor = draw_mod(101) * rc::kTwistStep;
  speed = std::fmaf(draw_mod(101), rc::kSpeedStep, rc::kBaseValue);
  length = std::fmaf(draw_mod(101), rc::kLengthStep, rc::kBaseValue);
}

namespace {

struct Frame {
  Vec4 cross_section;
  float twist_step;
};

Vec4 cross3(const Vec4& a, const Vec4& b) {
  return Vec4{std::fmaf(a.y, b.z, -a.z * b.y), std::fmaf(a.z, b.x, -a.x * b.z), std::fmaf(a.x, b.y, -a.y * b.x),
              0.0f};
}

// The side vector of the segment from point j to point k at the angle.
Vec4 segment_frame(const std::vector<RibbonPoint>& pts, size_t j, size_t k, float angle, const Frame& f) {
  const Vec4& a = pts[j].frame_position;
  const Vec4& b = pts[k].frame_position;
  Vec4 d{b.x - a.x, b.y - a.y, b.z - a.z, 1.0f};
  vec3_normalize_eps(&d);
  Mat44 r;
  // The turn is about the segment itself, so it swings the side vector around the segment. The
  // cross product is not normalised: its length shrinks as the cross section nears the segment's
  // direction, and the strip narrows with it.
  rotation_from_axis_angle(&r, &d, angle);
  Vec4 t;
  vec4_transform_mat4(&t, &f.cross_section, &r);
  return cross3(d, t);
}

Vec4 blend(const Vec4& a, const Vec4& b, float f) {
  return Vec4{std::fmaf(b.x - a.x, f, a.x), std::fmaf(b.y - a.y, f, a.y), std::fmaf(b.z - a.z, f, a.z),
              std::fmaf(b.w - a.w, f, a.w)};
}

// The point at fraction f from one position towards the next, scaled.
Vec4 between(const Vec4& from, const Vec4& to, float f, float scale) {
  Vec4 d{to.x - from.x, to.y - from.y, to.z - from.z, 0.0f};
  const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  vec3_normalize_eps(&d);
  // d now has unit length, so the distance is put back: from x = 2 to x = 6 with f at 0.25, len is
  // 4, k is 1 and x becomes 3 before scaling.
  const float k = f * len;
  return Vec4{scale * (from.x + k * d.x), scale * (from.y + k * d.y), scale * (from.z + k * d.z), 1.0f};
}

// Appends vertex pairs to the locked buffer. The ribbon's vertex_count is also the write position,
// so update must zero it before the first pair.
struct StripWriter {
  PathRibbon* ribbon;
  RibbonVertex* out;
  uint32_t capacity;
  float window_start;
  bool full = false;

  void pair(const Vec4& centre, const Vec4& s, const RibbonPoint& point, float along) {
    // Tested for both vertices before either is written, so the count stays even and nothing lands
    // past capacity; full then ends update's loop.
    if (ribbon->vertex_count + 2 > capacity) {
      full = true;
      return;
    }
    Vec4 c;
    vec4_transform_mat4(&c, &centre, &ribbon->transform);
    // One random phase serves the pair, so both edges share a colour, while the next pair draws
    // its own.
    const float phase = rc::kPhaseScale * std::fmaf(float(runtime_rand() % 100), rc::kPhaseStep, rc::kBaseValue);
    Vec4 field;
    render_play_source().wave_vectors_compute(&field, &c, 1, phase);
    // A cut pair passes the along of a path point that may lie past the head, which is why this is
    // clamped: window start 0.3, length 0.3 and along 0.75 give 1.5, stored as 1.
    const float u = unit_clamp((along - window_start) / ribbon->tail);
    const float w = point.width;
    const float sx = s.x * ribbon->width, sy = s.y * ribbon->width, sz = s.z * ribbon->width;
    RibbonVertex* v = out + ribbon->vertex_count;
    // The second texture pair is left as the buffer holds it.
    const float sign[2] = {1.0f, -1.0f};
    const float edge[2] = {point.edge_a, point.edge_b};
    for (int k = 0; k < 2; ++k) {
      v[k].x = std::fmaf(sign[k] * sx, w, c.x);
      v[k].y = std::fmaf(sign[k] * sy, w, c.y);
      v[k].z = std::fmaf(sign[k] * sz, w, c.z);
      v[k].u0 = u;
      v[k].v0 = edge[k];
      v[k].r = field.x * rc::kColourScale;
      v[k].g = field.y * rc::kColourScale;
      v[k].b = field.z * rc::kColourScale;
      v[k].end_fade = point.fade;
    }
    ribbon->vertex_count += 2;
  }
};

Vec4 scaled(const Vec4& p, float k) { return Vec4{k * p.x, k * p.y, k * p.z, k * p.w}; }

}  // namespace

uint8_t PathRibbon::update(float dt) {
  if (finished != 0) return 0;
  if (vertex_slot == nullptr || vertex_buffer_ref_get(&vertex_slot->ref) == nullptr) return 0;
  if (path == nullptr || path->points.size() < 2) return 0;
  if (wait_timer > 0.0f) {
    wait_timer = wait_timer - dt;
    if (wait_timer > 0.0f) return 1;
    rearm();
  }
  head = std::fmaf(speed, dt, head);
  tail = length;
  // The run ends when the window's start, not its head, is past 1: with length 0.3 the head goes
  // on to 1.3. A drawn wait of 0 skips the block above, so the next call sets off at once with the
  // old values.
  if (head - length > 1.0f) {
    head = 0.0f;
    wait_timer = draw_mod(3);
    return 1;
  }

  const std::vector<RibbonPoint>& pts = path->points;
  Frame frame;
  // Points less one is the number of segments: 11 points and a divisor of 5 give 10 / 5 = 2 angle
  // units per point.
  frame.twist_step = twist_divisor == 0.0f ? 0.0f : rc::kAngleUnit * ((float(pts.size()) - 1.0f) / twist_divisor);
  const float* row = camera_view_matrix.m[2];
  const float section = resource_constants::kMeshEdgeLow;
  frame.cross_section = Vec4{row[0] * section, row[1] * section, row[2] * section, row[3] * section};
  vec3_normalize_eps(&frame.cross_section);
  VertexBuffer* vb = vertex_buffer_ref_get(&vertex_slot->ref);
  auto* mem = static_cast<RibbonVertex*>(vertex_buffer_lock(vb, 0, 0));
  // A null lock result gives capacity 0, so the first pair sets full before out is used.
  StripWriter writer{this, mem, mem != nullptr ? vertex_capacity : 0, head - tail};
  vertex_count = 0;
  primitive_count = 0;
  const float start = writer.window_start;
  float angle = 0.0f;
  for (size_t i = 0; i < pts.size() && !writer.full; ++i) {
    const RibbonPoint& cur = pts[i];
    const bool has_prev = i > 0;
    const bool has_next = i + 1 < pts.size();
    if (has_prev) {
      const RibbonPoint& prev = pts[i - 1];
      // Strict on both sides, because a point exactly on the start already gets its pair from the
      // inclusive test below. With points 0.25 apart and a window from 0.3 to 0.6, the point at
      // 0.5 writes three pairs: the start cut at f = 0.2, itself, and the head cut at f = 0.4.
      if (prev.along < start && start < cur.along) {
        const float f = unit_clamp((start - prev.along) / (cur.along - prev.along));
        Vec4 s = segment_frame(pts, i - 1, i, angle, frame);
        if (has_next) s = blend(s, segment_frame(pts, i, i + 1, angle + frame.twist_step, frame), f);
        writer.pair(between(prev.position, cur.position, f, point_scale), s, cur, cur.along);
      }
    }
    if (!has_next) {
      if (has_prev && start <= cur.along && cur.along <= head)
        writer.pair(scaled(cur.position, point_scale), segment_frame(pts, i - 1, i, angle, frame), cur, cur.along);
    } else {
      const RibbonPoint& next = pts[i + 1];
      if (start <= cur.along && cur.along <= head)
        writer.pair(scaled(cur.position, point_scale), segment_frame(pts, i, i + 1, angle, frame), cur, next.along);
      if (cur.along < head && head < next.along) {
        const float f = unit_clamp((head - cur.along) / (next.along - cur.along));
        Vec4 s = segment_frame(pts, i, i + 1, angle, frame);
        if (i + 2 < pts.size()) s = blend(s, segment_frame(pts, i + 1, i + 2, angle + frame.twist_step, frame), f);
        writer.pair(between(cur.position, next.position, f, point_scale), s, cur, next.along);
      }
    }
    // Stepped for points outside the window too, so the twist belongs to the path and does not
    // slide along with the window.
    angle = angle + frame.twist_step;
  }
  // No pair, or a single one, draws nothing.
  primitive_count = vertex_count >= 4 ? (vertex_count - 2) / 2 : 0;
  if (mem != nullptr) vertex_buffer_unlock(vb);
  return 1;
}

}  // namespace vantor
