/*
 * Draws a capture zone: its body, shrunk while it flashes, then two concentric arcs whose length
 * shows how far the balance has moved to one side. CaptureZone::submit_shapes runs both steps; the
 * arc step turns the balance into a fraction, then a point count, then segments of a 64-segment
 * circle. The two builders fill the zone's point arrays without drawing. The arc arrays are
 * shared, so drawing an arc overwrites their leading points.
 */
#include <cmath>

#include "entities/capture/capture_zone.h"
#include "entities/capture/constants.h"
#include "entities/entity/entity.h"
#include "entities/kinds/kind_common.h"
#include "entities/world/entity_drawing.h"
#include "render/batches/shape_outline.h"

namespace vantor {

namespace cc = capture_constants;

namespace {

float theta(int32_t s) { return float(s) * cc::kAngleStep * cc::kAngleFactor; }

// Segment i takes points 2i and 2i + 1, so n segments need room for 2n points. The third
// coordinate is left as it was.
void write_segment(float (*points)[3], int32_t i, int32_t s, float r) {
  points[2 * i][0] = r * std::cos(theta(s));
  points[2 * i][1] = r * std::sin(theta(s));
  points[2 * i + 1][0] = r * std::cos(theta(s + 1));
  points[2 * i + 1][1] = r * std::sin(theta(s + 1));
}

float outer_radius(const CaptureZone* z) { return z->radius + z->radius * cc::kArcBounce; }

int32_t trunc_saturating(float v) {
  // The negated tests also catch NaN, which gives INT32_MIN; converting a NaN or out-of-range
  // float to int32_t is undefined in C++.
  if (!(v > -2147483648.0f)) return INT32_MIN;
  if (!(v < 2147483647.0f)) return INT32_MAX;
  return int32_t(v);
}

void draw_points(CaptureZone* z, const Mat44* placement, const Vec4* colour, const float (*points)[3],
                 uint32_t count) {
  RenderParamBlock block;
  const Vec4 s{z->scale_x * cc::kArcBounce, z->scale_y * cc::kArcBounce, z->scale_z * cc::kArcBounce, 0.0f};
  render_param_block_fill(&block, placement, &s, colour, colour, colour, reinterpret_cast<const Vec3*>(points),
                          count);
  batch_add_transformed_shape_b(&block);
}

}  // namespace

int32_t capture_zone_arc_points(float fraction) {
  // A balance from a peer is not clamped by a push: keep the fraction in
  // [0, 1], so the arc never needs more than its 64 segments.
  const float f = fraction > 1.0f ? 1.0f : (fraction > 0.0f ? fraction : 0.0f);
  const int32_t n = trunc_saturating(cc::kArcLength * f);
  // Points come in pairs, so an odd count is rounded up: 0.3 gives 19.2, cut to 19, then 20 points
  // or 10 segments. A full fraction gives 64 points, half a turn.
  return (n > 0 && (n & 1)) ? n + 1 : n;
}

void capture_zone_draw_body(CaptureZone* z) {
  if (!z->body_enabled) return;
  const float kept[3] = {z->scale_x, z->scale_y, z->scale_z};
  const float x = z->scale_x;
  // Flash 1 halves the size and flash 0 keeps it. The kept scales must be back in place before the
  // arcs are drawn, since draw_points reads them too.
  const float s = x + std::fma(x, cc::kSideBlend, -x) * z->flash;
  z->scale_x = z->scale_y = z->scale_z = s;
  entity_submit_shapes(z);
  z->scale_x = kept[0];
  z->scale_y = kept[1];
  z->scale_z = kept[2];
}

void capture_zone_draw(CaptureZone* z, const Mat44* placement) {
  const bool positive = z->balance > 0.0f;
  const Vec4 c = positive ? z->side_colours[0].colour0 : z->side_colours[1].colour0;
  const float f = std::fabs(z->balance) / z->balance_limit;
  capture_zone_draw_arc(z, placement, 0, 1, &c, positive ? f : 0.0f);
  capture_zone_draw_arc(z, placement, 0, 0, &c, z->balance < 0.0f ? f : 0.0f);
}

void capture_zone_draw_arc(CaptureZone* z, const Mat44* placement, uint8_t mirrored, uint8_t half,
                           const Vec4* colour, float fraction) {
  int32_t start = 16;
  bool mirror = mirrored != 0;
  if (half != 0) {
    start = 48;
    mirror = !mirror;
  }
  const int32_t p = capture_zone_arc_points(fraction);
  const int32_t c = p / 2;
  const float R = outer_radius(z);
  const float r = R * cc::kSideBlend;
  for (int32_t i = 0; i < c; ++i) {
    int32_t s = (i + start) % cc::kRingSegments;
    // With mirrored 0, half 0 runs through segments 16, 17, 18 and half 1 through 16, 15, 14, so
    // the two grow in opposite directions from a quarter turn.
    if (mirror) s = cc::kRingSegments - s;
    write_segment(z->arc_outer_points, i, s, R);
    write_segment(z->arc_inner_points, i, s, r);
  }
  draw_points(z, placement, colour, z->arc_inner_points, uint32_t(p));
  draw_points(z, placement, colour, z->arc_outer_points, uint32_t(p));
}

void capture_zone_build_arcs(CaptureZone* z) {
  const bool negative = z->balance < 0.0f;
  // Gives 48 for a negative balance and 16 otherwise; the mirroring below turns 48 back into 16.
  z->ring_start_segment = trunc_saturating(negative ? (1.0f - cc::kStartFraction) * cc::kSegmentScale
                                                    : cc::kStartFraction * cc::kSegmentScale);
  const float R = outer_radius(z);
  const float r = R * cc::kSideBlend;
  for (int32_t i = 0; i < cc::kRingSegments; ++i) {
    int32_t s = (z->ring_start_segment + i) % cc::kRingSegments;
    if (negative) s = cc::kRingSegments - s;
    write_segment(z->arc_outer_points, i, s, R);
    write_segment(z->arc_inner_points, i, s, r);
  }
}

void capture_zone_build_rings(CaptureZone* z) {
  const float offsets[2] = {z->ring_offset_a, z->ring_offset_b};
  for (int j = 0; j < 2; ++j) {
    const float R = std::fma(offsets[j] / z->balance_limit, z->radius * cc::kArcBounce, z->radius);
    // Ring 0 fills points 128 to 255 and ring 1 points 384 to 511.
    for (int32_t m = 0; m < cc::kRingSegments; ++m) write_segment(&z->ring_points[128 + 256 * j], m, m, R);
  }
}

void CaptureZone::submit_shapes() {
  capture_zone_draw_body(this);
  capture_zone_draw(this, &local_matrix);
}

}  // namespace vantor
