/*
 * Turns line and triangle requests into vertices written straight into reserved batch space.
 * World-space bands take their direction and side from band_of; bands in the x-y plane take theirs
 * from plane_band or, when their ends are 3D points, from screen_glow_line. Their corners then go
 * through put_quad, while wide lines and triangles fill vertex layouts of their own. The glow
 * lines of both families end in glow_band, which writes a core and two caps into two batches. The
 * shared state is the batches, the switches and the pass-routing flags, which are only read here.
 */
#include "render/batches/line_appenders.h"

#include <algorithm>
#include <cmath>

#include "render/batches/constants.h"
#include "render/batches/primitive_batches.h"
#include "render/batches/shape_outline.h"

namespace vantor {

namespace bc = batch_constants;

namespace {

struct P3 {
  float x, y, z;
};

P3 add(P3 a, P3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
P3 sub(P3 a, P3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
P3 of(const Vec4& v) { return {v.x, v.y, v.z}; }
P3 times(float s, const Vec4& v) { return {s * v.x, s * v.y, s * v.z}; }

void put(PrimitiveVertex* v, P3 p, float edge, float r, float g, float b, float a) {
  *v = {p.x, p.y, p.z, edge, r, g, b, a};
}

// One quad in the band order: edge E, 1, 1, E.
void put_quad(PrimitiveVertex* v, const P3 (&p)[4], const float (&c)[4][4]) {
  // Corners 0 and 3 lie on the minus side of the band and 1 and 2 on the plus side, so edge
  // changes across the width and stays constant along the length. Corners 0 and 1 share one end,
  // which the callers' i < 2 tests rely on.
  const float edge[4] = {bc::kEdgeValue, 1.0f, 1.0f, bc::kEdgeValue};
  for (int i = 0; i < 4; ++i) put(v + i, p[i], edge[i], c[i][0], c[i][1], c[i][2], c[i][3]);
}

void same_colour(float (&c)[4][4], float r, float g, float b, float a) {
  for (auto& v : c) v[0] = r, v[1] = g, v[2] = b, v[3] = a;
}

// The appenders test this before they reserve, so a kind that is switched off takes no room in its
// batch.
bool on(int which) { return primitive_switches[which] != 0; }

// The normalised direction and the normalised side of a world band.
struct Band {
  Vec4 d, n;
};
Band band_of(const Vec4* start, const Vec4* end, const Vec4* axis, float side_sign) {
  Band b;
  b.d = Vec4{end->x - start->x, end->y - start->y, end->z - start->z, end->w - start->w};
  vec4_normalize_eps(&b.d);
  const Vec4 s{side_sign * b.d.x, side_sign * b.d.y, side_sign * b.d.z, side_sign * b.d.w};
  // The side is the cross product of s and axis: a line along +x with axis +z and side_sign 1
  // gives n = (0, -1, 0). Normalising drops the size of side_sign and keeps its sign, so -2 only
  // turns n round. An axis parallel to the line gives a zero product, and so no side.
  b.n = Vec4{s.y * axis->z - s.z * axis->y, s.z * axis->x - s.x * axis->z, s.x * axis->y - s.y * axis->x, 0.0f};
  vec4_normalize_eps(&b.n);
  return b;
}

// Multiplies the colour by its own alpha as well as by scale: (1, 0.5, 0, 0.5) with scale 2 gives
// (1, 0.5, 0). The alpha has to go in here because glow_band writes its own vertex alphas.
void premultiplied(const Vec4& c, float scale, float out[3]) {
  out[0] = c.x * c.w * scale;
  out[1] = c.y * c.w * scale;
  out[2] = c.z * c.w * scale;
}

// Core and caps of a glow band: the core with alpha 1, each cap fading
// from its segment end to its outer edge.
void glow_band(PrimitiveBatch* core_batch, PrimitiveBatch* cap_batch, P3 s, P3 t, P3 o, P3 e, const float sc[3],
               const float ec[3]) {
  // The two reservations stand alone: with the cap batch full the core is still written, and the
  // other way round.
  PrimitiveVertex* core = batch_reserve(core_batch, 4);
  PrimitiveVertex* caps = batch_reserve(cap_batch, 8);
  if (core) {
    float c[4][4];
    for (int i = 0; i < 4; ++i) {
      const float* src = i < 2 ? sc : ec;
      c[i][0] = src[0], c[i][1] = src[1], c[i][2] = src[2], c[i][3] = 1.0f;
    }
    put_quad(core, {sub(s, o), add(s, o), add(t, o), sub(t, o)}, c);
  }
  if (caps) {
    float c[4][4];
    // Corners 0 and 1 sit on the segment's end with alpha 1, corners 2 and 3 lie e further out
    // with alpha 0, and the interpolation between them makes the fade.
    for (int i = 0; i < 4; ++i) c[i][0] = sc[0], c[i][1] = sc[1], c[i][2] = sc[2], c[i][3] = i < 2 ? 1.0f : 0.0f;
    put_quad(caps, {sub(s, o), add(s, o), sub(add(s, o), e), sub(sub(s, o), e)}, c);
    // Only the colour changes for the second cap. The alphas set for the first one stay, so both
    // loops must keep the same corner order.
    for (int i = 0; i < 4; ++i) c[i][0] = ec[0], c[i][1] = ec[1], c[i][2] = ec[2];
    put_quad(caps + 4, {sub(t, o), add(t, o), add(add(t, o), e), add(sub(t, o), e)}, c);
  }
}

void glow_line_dual(int which, int core, int caps, const Vec4* start, const Vec4* end, const Vec4* axis,
                    const Vec4* start_colour, const Vec4* end_colour) {
  if (!on(which)) return;
  const Band b = band_of(start, end, axis, 1.0f);
  float sc[3], ec[3];
  premultiplied(*start_colour, bc::kColourScale, sc);
  premultiplied(*end_colour, bc::kColourScale, ec);
  glow_band(&primitive_batches[core], &primitive_batches[caps], of(*start), of(*end), times(bc::kGlowHalfWidth, b.n),
            times(bc::kGlowHalfWidth, b.d), sc, ec);
}

// The plane band's direction u and side offset o = H n.
struct PlaneBand {
  double ux, uy, ox, oy;
};
PlaneBand plane_band(float x0, float y0, float x1, float y1) {
  const float dx = x1 - x0, dy = y1 - y0;
  // For two equal points the root holds only kPlaneLineBias, so the division is not by the zero
  // length, and u and o come out as 0.
  const float inv = float(1.0 / std::sqrt(double(dx) * dx + double(dy) * dy + bc::kPlaneLineBias));
  const double ux = dx * inv, uy = dy * inv;
  // The dot product of u and o is H * ux * uy * (1 + kPlanePerpFactor), so the band is square to
  // its line in every direction only with a factor of -1.
  return {ux, uy, bc::kPlaneHalfWidth * uy, bc::kPlaneHalfWidth * bc::kPlanePerpFactor * ux};
}

void screen_line_into(PrimitiveVertex* v, float x0, float y0, float x1, float y1, const float (&c)[4][4]) {
  const PlaneBand b = plane_band(x0, y0, x1, y1);
  // Pushes both ends outwards along the line by kPlaneExtension, so the band is longer than the
  // distance between its points. The sums stay in double and are rounded to float once per corner.
  const double px = bc::kPlaneExtension * b.ux, py = bc::kPlaneExtension * b.uy;
  const P3 p[4] = {{float(x0 - b.ox - px), float(y0 - b.oy - py), 0.0f},
                   {float(x0 + b.ox - px), float(y0 + b.oy - py), 0.0f},
                   {float(x1 + b.ox + px), float(y1 + b.oy + py), 0.0f},
                   {float(x1 - b.ox + px), float(y1 - b.oy + py), 0.0f}};
  put_quad(v, p, c);
}

void screen_line_gradient(int which, float x0, float y0, float x1, float y1, const Vec4* sc, const Vec4* ec) {
  if (!on(which)) return;
  PrimitiveVertex* v = batch_reserve(&primitive_batches[2], 4);
  if (!v) return;
  const float k = bc::kPlaneColourScale;
  float c[4][4];
  for (int i = 0; i < 4; ++i) {
    const Vec4& src = i < 2 ? *sc : *ec;
    // The scale applies to the colour only. Alpha passes through as given and is not multiplied
    // in, unlike in the glow lines.
    c[i][0] = src.x * k, c[i][1] = src.y * k, c[i][2] = src.z * k, c[i][3] = src.w;
  }
  screen_line_into(v, x0, y0, x1, y1, c);
}

void screen_glow_line(int which, int core, int caps, float scale, const float* start, const float* end,
                      const Vec4* colour, float cap_sign) {
  if (!on(which)) return;
  const double dx = double(end[0]) - start[0], dy = double(end[1]) - start[1], dz = double(end[2]) - start[2];
  // The side offset uses the x-y length and the caps the full 3D length. For a difference of (3,
  // 4, 12) these are 5 and 13, leaving the bias aside: o is hg * (0.8, -0.6, 0) and e is hg *
  // cap_sign * (3, 4, 12) / 13. A line along z alone has no x-y direction, so o is 0 and the band
  // has no width.
  const double len2 = std::sqrt(dx * dx + dy * dy + bc::kPlaneLineBias);
  const double len3 = std::sqrt(dx * dx + dy * dy + dz * dz + bc::kPlaneLineBias);
  const double hg = bc::kPlaneGlowHalfWidth;
  const P3 o{float(hg * dy / len2), float(hg * -dx / len2), 0.0f};
  const double ce = hg * cap_sign / len3;
  const P3 e{float(ce * dx), float(ce * dy), float(ce * dz)};
  float c[3];
  premultiplied(*colour, scale, c);
  glow_band(&primitive_batches[core], &primitive_batches[caps], {start[0], start[1], start[2]},
            {end[0], end[1], end[2]}, o, e, c, c);
}

}  // namespace

void batch_add_line_extended(const Vec4* start, const Vec4* end, const Vec4* axis, const Vec4* colour,
                             float half_width, float extension) {
  if (!on(bc::kSwitchLineExtended)) return;
  PrimitiveVertex* v = batch_reserve(&primitive_batches[0], 4);
  if (!v) return;
  const Band b = band_of(start, end, axis, 1.0f);
  const P3 o = times(half_width, b.n), p = times(extension, b.d);
  const P3 s = of(*start), t = of(*end);
  float c[4][4];
  // The colour goes in as it is, neither scaled nor multiplied by alpha.
  same_colour(c, colour->x, colour->y, colour->z, colour->w);
  put_quad(v, {sub(sub(s, o), p), sub(add(s, o), p), add(add(t, o), p), add(sub(t, o), p)}, c);
}

void batch_add_glow_line(const Vec4* start, const Vec4* end, const Vec4* axis, const Vec4* colour, float side_sign) {
  if (!on(bc::kSwitchGlowLine)) return;
  const Band b = band_of(start, end, axis, side_sign);
  float c[3];
  premultiplied(*colour, bc::kColourScale, c);
  // side_sign acts twice: its sign turns the side, and so swaps which long edge carries
  // kEdgeValue, while its full value scales the caps. With -2 the caps reach two half widths
  // inwards, over the core, whose width is unchanged.
  glow_band(&primitive_batches[11], &primitive_batches[12], of(*start), of(*end), times(bc::kGlowHalfWidth, b.n),
            times(bc::kGlowHalfWidth * side_sign, b.d), c, c);
}

void batch_add_glow_line_dual(const Vec4* start, const Vec4* end, const Vec4* axis, const Vec4* start_colour,
                              const Vec4* end_colour) {
  glow_line_dual(bc::kSwitchGlowLineDual, 7, 8, start, end, axis, start_colour, end_colour);
}

void batch_add_glow_line_dual_b(const Vec4* start, const Vec4* end, const Vec4* axis, const Vec4* start_colour,
                                const Vec4* end_colour) {
  glow_line_dual(bc::kSwitchGlowLineDualB, 9, 10, start, end, axis, start_colour, end_colour);
}

void batch_add_wide_line(const WideLineSource* source) {
  if (!on(bc::kSwitchWideLine)) return;
  auto* v = static_cast<WideLineVertex*>(batch_reserve_44(&primitive_batches[batch_route_command_pass ? 19 : 17], 4));
  if (!v) return;
  float base[3], sc[3], ec[3];
  for (int i = 0; i < 3; ++i) {
    // Worked for one channel: colour 0.5, intensity 2 and fade 0.5 give a base of 0.5. A start
    // tint of 0.4 makes that 0.2 at the start, and a null end tint leaves 0.5 at the end.
    base[i] = source->colour[i] * source->intensity * source->fade;
    sc[i] = source->start_tint ? base[i] * source->start_tint[i] : base[i];
    ec[i] = source->end_tint ? base[i] * source->end_tint[i] : base[i];
  }
  const float* s = source->start_point;
  const float* t = source->end_point;
  // Not normalised, so the vertices carry the segment's length too. The two vertices of one end
  // have the same position and differ only in edge, which is all that tells the sides apart.
  const float dir[3] = {t[0] - s[0], t[1] - s[1], t[2] - s[2]};
  const float edge[4] = {bc::kEdgeValue, 1.0f, 1.0f, bc::kEdgeValue};
  for (int i = 0; i < 4; ++i) {
    const float* p = i < 2 ? s : t;
    const float* c = i < 2 ? sc : ec;
    v[i] = {p[0], p[1], p[2], edge[i], dir[0], dir[1], dir[2], c[0], c[1], c[2], source->width};
  }
}

// Overwrites the whole record, so end points and tints have to be set after this call.
// batch_add_wide_line reads both points without a null test.
void line_style_init(WideLineSource* style) {
  *style = WideLineSource{};
  style->intensity = bc::kLineStyleIntensity;
  style->fade = bc::kLineStyleFade;
  style->width = bc::kLineStyleWidth;
}

void batch_add_triangle(TriangleRequest request) {
  if (!on(bc::kSwitchTriangle)) return;
  // The command pass wins when both routing flags are set.
  const int batch = batch_route_command_pass ? 16 : batch_route_entity_pass ? 15 : 14;
  auto* v = static_cast<TriangleVertex*>(batch_reserve_64(&primitive_batches[batch], 3));
  if (!v) return;
  const float* sc = request.scale;
  // The largest of the three scales counts: scale (1, 3, 2) with size 0.5 gives 1.5 times
  // kTriangleSizeFactor.
  const float size = std::max({sc[0], sc[1], sc[2]}) * request.size * bc::kTriangleSizeFactor;
  Mat44 turn = *request.frame;
  // With the translation row cleared, the normal is turned by the frame but not moved by its
  // origin. This is done on a copy because the frame's own row 3 is still read below as the
  // origin.
  turn.m[3][0] = turn.m[3][1] = turn.m[3][2] = 0.0f;
  turn.m[3][3] = 1.0f;
  Vec4 n;
  vec4_transform_mat4(&n, request.normal, &turn);
  const float* corners[3] = {request.corner0, request.corner1, request.corner2};
  const float* colours[3] = {request.corner0_colour, request.corner1_colour, request.corner2_colour};
  const float* origin = request.frame->m[3];
  const float* tint = request.tint;
  for (int k = 0; k < 3; ++k) {
    const float* p = corners[k];
    const float* c = colours[k];
    // Corner positions are written as given, without going through the frame. A corner with no
    // colour of its own takes the plain tint, otherwise the two are multiplied channel by channel.
    v[k] = {p[0], p[1], p[2], size, n.x, n.y, n.z, request.param_a,
            c ? tint[0] * c[0] : tint[0], c ? tint[1] * c[1] : tint[1], c ? tint[2] * c[2] : tint[2],
            c ? tint[3] * c[3] : tint[3], origin[0], origin[1], origin[2], request.param_b};
  }
}

void batch_add_screen_line(float x0, float y0, float x1, float y1, const Vec4* colour) {
  if (!on(bc::kSwitchScreenLine)) return;
  PrimitiveVertex* v = batch_reserve(&primitive_batches[2], 4);
  if (!v) return;
  float c[4][4];
  same_colour(c, colour->x, colour->y, colour->z, colour->w);
  screen_line_into(v, x0, y0, x1, y1, c);
}

void batch_add_screen_line_gradient(float x0, float y0, float x1, float y1, const Vec4* start_colour,
                                    const Vec4* end_colour) {
  screen_line_gradient(bc::kSwitchScreenLineGradient, x0, y0, x1, y1, start_colour, end_colour);
}

void batch_add_screen_line_gradient_b(float x0, float y0, float x1, float y1, const Vec4* start_colour,
                                      const Vec4* end_colour) {
  screen_line_gradient(bc::kSwitchScreenLineGradientB, x0, y0, x1, y1, start_colour, end_colour);
}

void batch_add_screen_line_caps(float x0, float y0, float x1, float y1, const Vec4* start_colour,
                                const Vec4* end_colour) {
  if (!on(bc::kSwitchScreenLineCaps)) return;
  // One reservation covers both caps, so they are written together or not at all.
  PrimitiveVertex* v = batch_reserve(&primitive_batches[bc::kScreenCapsBatch], 8);
  if (!v) return;
  const PlaneBand b = plane_band(x0, y0, x1, y1);
  const double ex = bc::kPlaneHalfWidth * b.ux, ey = bc::kPlaneHalfWidth * b.uy;
  const float k = bc::kPlaneColourScale;
  float c[4][4];
  // The fade sets alpha to 1 at the line's end and 0 at the outer edge, so the alpha of the two
  // colours passed in has no effect.
  for (int i = 0; i < 4; ++i)
    c[i][0] = start_colour->x * k, c[i][1] = start_colour->y * k, c[i][2] = start_colour->z * k,
    c[i][3] = i < 2 ? 1.0f : 0.0f;
  put_quad(v,
           {{float(x0 - b.ox), float(y0 - b.oy), 0.0f},
            {float(x0 + b.ox), float(y0 + b.oy), 0.0f},
            {float(x0 + b.ox - ex), float(y0 + b.oy - ey), 0.0f},
            {float(x0 - b.ox - ex), float(y0 - b.oy - ey), 0.0f}},
           c);
  for (int i = 0; i < 4; ++i) c[i][0] = end_colour->x * k, c[i][1] = end_colour->y * k, c[i][2] = end_colour->z * k;
  put_quad(v + 4,
           {{float(x1 - b.ox), float(y1 - b.oy), 0.0f},
            {float(x1 + b.ox), float(y1 + b.oy), 0.0f},
            {float(x1 + b.ox + ex), float(y1 + b.oy + ey), 0.0f},
            {float(x1 - b.ox + ex), float(y1 - b.oy + ey), 0.0f}},
           c);
}

void batch_add_screen_glow_line(const float* start, const float* end, const Vec4* colour, float cap_sign) {
  screen_glow_line(bc::kSwitchScreenGlowLine, 5, 6, bc::kColourScale, start, end, colour, cap_sign);
}

void batch_add_screen_glow_line_b(const float* start, const float* end, const Vec4* colour, float cap_sign) {
  screen_glow_line(bc::kSwitchScreenGlowLineB, 2, 3, bc::kPlaneColourScale, start, end, colour, cap_sign);
}

void batch_add_line_segment(const Vec4* start, const Vec4* end, const Vec4* axis, float width, const Vec4* colour) {
  // The width lands in side_sign, not in a half width: 2 doubles the length of the caps, while the
  // core keeps kGlowHalfWidth.
  batch_add_glow_line(start, end, axis, colour, width);
}

void batch_add_flat_segment(const Vec4* start, const Vec4* end, const Vec4* colour, float width) {
  const float a[3] = {start->x, start->y, start->z};
  const float b[3] = {end->x, end->y, end->z};
  // As above, width only scales the caps. The z of both points is kept and counts towards the cap
  // direction.
  batch_add_screen_glow_line(a, b, colour, width);
}

}  // namespace vantor
