// The line appenders besides the plain outline: world-space bands (flat,
// glowing with fading caps, wide lines expanded on the GPU), triangles of
// the rich vertex, and bands whose width lies in the x-y plane. Each checks
// its own switch, reserves in its batches and drops its vertices silently
// when a batch has no room; they run on the draw phase's thread while the
// batches are open.
#pragma once

#include "platform/maths/vector_math.h"

namespace vantor {

// The 44-byte vertex of the wide lines (batches 17-20).
struct WideLineVertex {
  float x, y, z, edge;
  float dx, dy, dz;
  float r, g, b;
  float width;
};
static_assert(sizeof(WideLineVertex) == 44);

// The 64-byte vertex of the triangles (batches 14-16).
struct TriangleVertex {
  float x, y, z, size;
  float nx, ny, nz, param_a;
  float r, g, b, a;
  float ox, oy, oz, param_b;
};
static_assert(sizeof(TriangleVertex) == 64);

// What an entity hands the wide line: two ends, colour, intensity, optional
// tints per end, fade and width.
struct WideLineSource {
  const float* start_point = nullptr;
  const float* end_point = nullptr;
  float colour[3] = {};
  float intensity = 1.0f;
  const float* start_tint = nullptr;
  const float* end_tint = nullptr;
  float fade = 1.0f;
  float width = 1.0f;
};

struct TriangleRequest {
  const float* corner0 = nullptr;
  const float* corner1 = nullptr;
  const float* corner2 = nullptr;
  const float* scale = nullptr;
  const Mat44* frame = nullptr;
  const float* tint = nullptr;  // required
  const float* corner0_colour = nullptr;
  const float* corner1_colour = nullptr;
  const float* corner2_colour = nullptr;
  const Vec4* normal = nullptr;
  float size = 0.0f;
  float param_a = 0.0f;
  float param_b = 0.0f;
};

// A flat band in the plane of axis, its ends pushed out by extension (batch 0).
void batch_add_line_extended(const Vec4* start, const Vec4* end, const Vec4* axis, const Vec4* colour,
                             float half_width, float extension);
// A band in one colour with two caps fading outwards (side_sign < 0:
// inwards, its size scaling the caps) (batches 11 and 12).
void batch_add_glow_line(const Vec4* start, const Vec4* end, const Vec4* axis, const Vec4* colour, float side_sign);
// The same with a colour at each end (batches 7 and 8; _b 9 and 10).
void batch_add_glow_line_dual(const Vec4* start, const Vec4* end, const Vec4* axis, const Vec4* start_colour,
                              const Vec4* end_colour);
void batch_add_glow_line_dual_b(const Vec4* start, const Vec4* end, const Vec4* axis, const Vec4* start_colour,
                                const Vec4* end_colour);
// Four wide-line vertices for the vertex program to spread (batch 17, or 19
// while the command pass routes): the entities' beams.
void batch_add_wide_line(const WideLineSource* source);
// A beam style's defaults: no end points or tints, black, full intensity
// and fade, the style's width.
void line_style_init(WideLineSource* style);
// One triangle (batch 14; 15 in the entity pass, 16 in the command pass).
void batch_add_triangle(TriangleRequest request);

// A band between two points of the x-y plane in one colour (batch 2).
void batch_add_screen_line(float x0, float y0, float x1, float y1, const Vec4* colour);
// The same with a colour at each end (batch 2).
void batch_add_screen_line_gradient(float x0, float y0, float x1, float y1, const Vec4* start_colour,
                                    const Vec4* end_colour);
void batch_add_screen_line_gradient_b(float x0, float y0, float x1, float y1, const Vec4* start_colour,
                                      const Vec4* end_colour);
// Only the two fading caps of such a band (batch 3).
void batch_add_screen_line_caps(float x0, float y0, float x1, float y1, const Vec4* start_colour,
                                const Vec4* end_colour);
// A band between two 3D points, its width in the x-y plane, with caps along
// the 3D direction (batches 5 and 6; _b 2 and 3).
void batch_add_screen_glow_line(const float* start, const float* end, const Vec4* colour, float cap_sign);
void batch_add_screen_glow_line_b(const float* start, const float* end, const Vec4* colour, float cap_sign);
// A world-space segment as a glow line across axis (batches 11 and 12), the
// width its side sign: 1 is the plain line.
void batch_add_line_segment(const Vec4* start, const Vec4* end, const Vec4* axis, float width, const Vec4* colour);
// A segment of the flat (screen) plane as a plane glow line (batches 5 and
// 6), the width its cap sign.
void batch_add_flat_segment(const Vec4* start, const Vec4* end, const Vec4* colour, float width);

}  // namespace vantor
