/*
 * Evaluates one vertex or one pixel at a time with plain functions, which the two lookups at the
 * end hand out by source name. A vertex function fills the Varyings fields that a matching pixel
 * function reads; fields it does not write keep what the caller put there. Pixel functions read
 * textures through PixelContext and ask it for comparisons such as the switches of tone_map_ps, so
 * that near ties get noted. The helpers at the top hold the shared arithmetic. Register numbers
 * are per program: c6 is a fade range in one function and a gain in another, so follow each
 * function's own reads.
 */
#include "shader_row_models.h"

#include <algorithm>
#include <map>

namespace vantor::shader_models {
namespace {

// --- arithmetic of the programs ------------------------------------------------

float dot3(V4 a, V4 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// One matrix row times a vector. With w 1 the row's fourth component acts as a translation; with w
// 0 it drops out, which is how directions are transformed.
float dot4(V4 a, V4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// Clears w to 0, so that data packed into a fourth component does not leak into later sums.
// Callers set the w they need through with_w.
V4 xyz(V4 a) { return {a.x, a.y, a.z, 0}; }
V4 with_w(V4 a, float w) { return {a.x, a.y, a.z, w}; }
// The input must not have zero length, or the division gives NaN; unit3 and safe_normalize3 return
// zero for that case. The result's w is 0.
V4 normalize3(V4 a) { return xyz(a) / std::sqrt(dot3(a, a)); }
// The order of the operands decides the side: x cross y gives +z, y cross x gives -z. The ribbon
// programs take their sideways direction from this.
V4 cross3(V4 a, V4 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0}; }
// fmax returns the operand that is a number, so NaN comes out as 0.
float sat(float x) { return std::fmin(std::fmax(x, 0.0f), 1.0f); }
V4 sat4(V4 a) { return {sat(a.x), sat(a.y), sat(a.z), sat(a.w)}; }
// pow on the magnitude of the base.
float xpow(float x, float e) { return std::exp2(e * std::log2(std::fabs(x))); }
// A component of 0 gives 0 for a positive exponent, through log2 of minus infinity. With exponent
// 0 it gives NaN, where std::pow would give 1.
V4 xpow3(V4 a, float e) { return {xpow(a.x, e), xpow(a.y, e), xpow(a.z, e), 0}; }
// The weight is not clamped, so a k outside 0 to 1 extrapolates; callers clamp it where that
// matters.
float lerp(float a, float b, float k) { return a + (b - a) * k; }
// Blends w along with the rest. Callers that set alpha separately pass xyz() of both ends.
V4 lerp(V4 a, V4 b, float k) { return a + (b - a) * k; }
// An even power, so the sign of x is lost.
float fourth(float x) { return x * x * x * x; }

// worldViewProjection, c0-c3: clip component k = dot4(c(k), v).
V4 clip_of(const Regs& c, V4 v) { return {dot4(c.c[0], v), dot4(c.c[1], v), dot4(c.c[2], v), dot4(c.c[3], v)}; }
// transformMatrix, three rows (w 1) or four.
V4 world3(const Regs& c, V4 p) {
  // The incoming w is replaced because several vertex layouts keep other data there, such as the
  // position across a line.
  V4 q = with_w(p, 1);
  return {dot4(c.c[13], q), dot4(c.c[14], q), dot4(c.c[15], q), 1};
}
// Keeps the w it is given and computes the fourth row as well. distance_glow_transformed_vs passes
// w 0 to turn a direction.
V4 world4(const Regs& c, V4 q) { return {dot4(c.c[13], q), dot4(c.c[14], q), dot4(c.c[15], q), dot4(c.c[16], q)}; }
// Uses the 3x3 part alone, without translation. A scale in the matrix stays in the result, so it
// has unit length only for a pure rotation.
V4 rotate(const Regs& c, V4 d) { return {dot3(c.c[13], d), dot3(c.c[14], d), dot3(c.c[15], d), 0}; }
// The world point moved 10 units towards viewPosition.
V4 pull(const Regs& c, V4 w) { return with_w(w + normalize3(c.c[4] - w) * 10.0f, 1); }
// 1 up to depth a, then falling in a straight line to 0 at a + b and below 0 beyond it, which is
// why callers clamp the result. With a 100 and b 50, depth 125 gives 0.5 and depth 175 gives -0.5.
float fade(float clip_z, float a, float b) { return 1.0f - std::fmax((std::fabs(clip_z) - a) / b, 0.0f); }
// 0 where the surface faces the viewer, rising to 1 at the silhouette; a surface turned away also
// gives 1, as the dot product is clamped. n must have unit length. A larger e narrows the rim.
float rim(const Regs& c, V4 p, V4 n, float e) { return xpow(1.0f - sat(dot3(normalize3(c.c[4] - p), n)), e); }
// Maps x from -300 to 300 and y from 200 down to -200 onto 0 to 1, with y flipped: (300, -200)
// gives (1, 1).
V4 screen_map(V4 p) { return {p.x * 0.00166667f + 0.5f, p.y * -0.0025f + 0.5f, 0, 0}; }
// z and w travel apart so that the division can be done per pixel, as ui_image_faded_ps does.
V4 depth_pair(V4 clip) { return {clip.z, clip.w, 0, 0}; }

// --- vertex programs -----------------------------------------------------------------

void velocity_vs(const VertexIn& in, const Regs& c, Varyings* o) { o->clip = clip_of(c, with_w(in.p, 1)); }

// The position is already in clip space, so no matrix is read. The coordinate goes into c0, where
// uv_of and the copying programs look for it.
void screen_quad_vs(const VertexIn& in, const Regs&, Varyings* o) {
  o->clip = {in.p.x, in.p.y, 0, 1};
  o->c0 = {in.t0.x, in.t0.y, 0, 0};
}

void colour_fade_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  o->clip = clip_of(c, with_w(in.p, 1));
  o->c0 = in.c;
  // The position's w is the place across the line, not a homogeneous w. colour_fade_ps gives full
  // colour at 0 and none at -1 or 1.
  o->c1.x = in.p.w;
}

// The fade across a strip comes from its second texture coordinate's u.
void strip_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  o->clip = clip_of(c, with_w(in.p, 1));
  o->c0 = in.c;
  // Turns 0 to 1 into the -1 to 1 that colour_fade_ps reads: 0.25 becomes -0.5.
  o->c1.x = in.t1.x * 2.0f - 1.0f;
}

void colour_distance_fade_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  o->clip = clip_of(c, with_w(in.p, 1));
  // The factors are 1/180 and 512/180: full colour up to depth 512, half at 602, none from 692 on.
  // Alpha fades along with the colour.
  o->c0 = in.c * std::fmax(1.0f - std::fmax(std::fabs(o->clip.z) * 0.00555556f - 2.84444f, 0.0f), 0.0f);
  o->c1.x = in.p.w;
}

void menu_colour_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  // Differs from colour_fade_vs in passing through the world matrix before projection.
  o->clip = clip_of(c, world4(c, with_w(in.p, 1)));
  o->c0 = in.c;
  o->c1.x = in.p.w;
}

void shape_glow_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  // The point is moved in world space before it is projected, so the depth pair below belongs to
  // the moved point.
  o->clip = clip_of(c, pull(c, world3(c, in.p)));
  o->t0 = depth_pair(o->clip);
  // Handed on whole, because shape_glow_ps takes its fade across the line from the fourth
  // component.
  o->t1 = in.t0;
  o->c0 = in.c;
}

void shape_textured_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  // The vertex first moves along its normal by n.w times c6.x. This happens before the world
  // transform, so a scale in the matrix scales the offset too.
  o->clip = clip_of(c, pull(c, world3(c, in.p + xyz(in.n) * in.n.w * c.c[6].x)));
  o->t0 = {in.t0.x, in.t0.y, 0, 0};
  o->c0 = in.c;
}

// Places a corner of a quad: n.x and n.y pick the corner along the axes c7 and c8, n.w is the
// size. The offset is added after the world transform, so the matrix neither turns nor scales it.
V4 background_point(const VertexIn& in, const Regs& c) {
  V4 w = world3(c, in.p) + (in.n.x * xyz(c.c[7]) + in.n.y * xyz(c.c[8])) * in.n.w;
  return pull(c, w);
}

void background_glow_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  o->clip = clip_of(c, background_point(in, c));
  o->t0 = depth_pair(o->clip);
  o->t1 = in.t0;
  o->c0 = in.c;
}

void background_textured_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  o->clip = clip_of(c, background_point(in, c));
  o->t0 = {in.t0.x, in.t0.y, 0, 0};
  o->c0 = in.c;
}

void grid_line_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  const V4 line = c.c[7];
  o->clip = clip_of(c, with_w(in.p, 1));
  o->t0 = depth_pair(o->clip);
  // Not clamped here; the next use does it, as the value runs below 0 past the end of the range.
  const float f = fade(o->clip.z, c.c[6].z, c.c[6].w);
  const V4 m = screen_map(in.p);
  // z gathers the depth fade and two vertex factors into one strength, and w carries the place
  // across the line for cube_fade.
  o->t1 = {m.x, m.y, std::fmax(f, 0.0f) * in.t0.x * in.t0.z, in.t0.w};
  // The brightness runs from three times line.y at t0.x 0 down to line.y at t0.x 1; halfway it is
  // 2 * line.y.
  const float b = line.y + (3.0f * line.y - line.y) * (1.0f - in.t0.x);
  // The rim's exponent is scaled by t0.x as well, so towards t0.x 0 the rim factor approaches 1
  // and the view angle stops mattering.
  o->c0 = in.c * b * xpow(1.0f - sat(dot3(normalize3(c.c[4] - in.p), in.n)), line.x * in.t0.x);
}

void grid_lit_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  // The normal is turned round once here, and both the lighting below and the pixel program use
  // the turned one.
  const V4 rim_colour = c.c[12], back = c.c[17], n = -xyz(in.n);
  o->clip = clip_of(c, with_w(in.p, 1));
  o->n0 = n;
  // The same normal again, with p.w riding along; grid_lit_ps multiplies the highlight and t1.w by
  // it in the alpha.
  o->n1 = with_w(n, in.p.w);
  o->t0 = depth_pair(o->clip);
  const float r = rim(c, in.p, n, rim_colour.w);
  float k = 0;
  // Two lights at c10 and c11 are summed. The registers' fourth components are no part of the
  // positions: c10.w is the exponent and c11.w the strength, both shared by the two lights.
  for (int i = 0; i < 2; ++i) k += xpow(sat(dot3(normalize3(c.c[10 + i] - in.p), n)), c.c[10].w) * c.c[11].w;
  // The position goes on for the view vector per pixel. w holds the alpha that rim and lights add,
  // apart from the vertex alpha, because grid_lit_ps weights the two differently.
  o->t1 = with_w(in.p, r * rim_colour.w * c.c[6].w + k * back.w);
  o->c0 = with_w(xyz(in.c) + r * xyz(rim_colour) * c.c[6].z + k * xyz(back), in.c.w);
}

void point_sprite_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  const V4 point = c.c[7], t = in.t0;
  // The base size t.z grows with t.w: a size of 2, t.w 0.5 and point.z 1 give 3.
  const float s = t.z + t.z * t.w * point.z;
  // Corner coordinates 0 and 1 become -1 and 1 along the axes c8 and c9, so the sprite is 2 * s
  // across.
  const V4 corner = xyz(in.p) + (2 * t.x - 1) * xyz(c.c[8]) * s + (2 * t.y - 1) * xyz(c.c[9]) * s;
  o->clip = clip_of(c, with_w(corner, 1));
  // Depth is taken at the centre rather than the corner, so the four corners get the same fade.
  const float f = fade(clip_of(c, with_w(in.p, 1)).z, c.c[6].z, c.c[6].w);
  o->t0 = {t.x, t.y, t.z * std::fmax(f, 0.0f), t.w};
  // The rim term and the term from t.w are added before they scale the colour, alpha included.
  o->c0 = in.c * (xpow(1.0f - sat(dot3(normalize3(c.c[4] - in.p), in.n)), point.x) * point.y + t.w * point.w);
}

void rim_lit_solid_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  const V4 light = c.c[12];
  const V4 w = world4(c, with_w(in.p, 1));
  o->clip = clip_of(c, w);
  // The rotated normal is not brought back to unit length, so a scale in the matrix changes the
  // rim.
  const float r = xpow(1.0f - sat(dot3(normalize3(c.c[4] - w), rotate(c, in.n))), light.w);
  V4 glow = r * c.c[6].x * xyz(light);
  // Each colour component of the glow is capped at c6.y before it is added. The loop stops before
  // w, as the vertex alpha replaces it.
  for (int k = 0; k < 3; ++k) glow[k] = std::fmin(glow[k], c.c[6].y);
  o->c0 = with_w(xyz(in.c) + glow, in.c.w);
}

void mapped_glow_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  o->clip = clip_of(c, world4(c, in.p));
  // The mapping takes the untransformed position, so moving the shape with the matrix does not
  // shift its coordinates. The matrix above gets the vertex's own w, not a forced 1.
  const V4 m = screen_map(in.p);
  o->t0 = {m.x, m.y, in.t0.z, in.t0.w};
  o->c0 = in.c;
}

void resource_item_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  const V4 a = c.c[22];
  const V4 w = world4(c, with_w(in.p, 1));
  o->clip = clip_of(c, w);
  o->t0 = in.c;
  // Two coordinate pairs in one register, both scrolled by c22.xy: resource_item_ps reads its
  // colour at the first and its distortion at the second.
  o->t1 = {in.t0.x + a.x, in.t0.y + a.y, in.t0.z + a.x, in.t0.w + a.y};
  // Left at full length; the pixel program normalises it and the normal after interpolation.
  o->t2 = xyz(c.c[4] - w);
  o->t3 = rotate(c, in.n);
}

void alpha_mask_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  o->clip = clip_of(c, in.p);
  o->t0 = in.c;
  o->t1 = {in.t0.x, in.t0.y, 0, 0};
}

void textured_with_depth_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  o->clip = clip_of(c, with_w(in.p, 1));
  o->t0 = {0, 0, 0, 0};
  // The clip position is repeated as a varying so that the pixel program can divide z by w for its
  // second target.
  o->t1 = o->clip;
  o->c0 = in.c;
}

// The position arrives in clip space with its own w, so the constants are not read.
void sprite_vs(const VertexIn& in, const Regs&, Varyings* o) {
  o->clip = in.p;
  o->t0 = in.t0;
  o->t1 = in.t1;
  o->t2 = in.t2;
  o->c0 = in.c;
}

void grid_fade_colour_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  o->clip = clip_of(c, in.p);
  // The fade range is c6.x and c6.y here, where the grid line and ribbon programs use .z and .w.
  // It is clamped at both ends and multiplies the whole colour in the pixel program.
  o->t0 = {in.t0.x, in.t0.y, sat(fade(o->clip.z, c.c[6].x, c.c[6].y)), in.t0.w};
  o->c0 = in.c;
}

void distance_glow_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  o->clip = clip_of(c, with_w(in.p, 1));
  // Three per-vertex numbers gathered from spare fourth components: the glow's strength, its
  // exponent and the distance at which it is full, in the order distance_glow_ps reads them.
  o->n0 = {in.t0.w, in.t1.w, in.p.w, 0};
  o->t0 = with_w(in.p, 1);
  o->t1 = with_w(in.t1, 1);
  // The direction in t0 points inwards, hence the minus sign before the rim is taken.
  const V4 colour = in.c + rim(c, in.p, -xyz(in.t0), c.c[6].w) * c.c[6].z * c.c[12];
  // Alpha alone is clamped; the colour may go above 1.
  o->c0 = with_w(colour, sat(colour.w));
}

void ribbon_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  const V4 view = c.c[5];
  // The sideways direction is square to both the ribbon's own direction in t0 and c5. The two must
  // not be parallel, or there is nothing to normalise.
  const V4 s = normalize3(cross3(in.t0, view));
  // p.w gives the side and c.w the half width, so c.w is no alpha here. The point is also shifted
  // by 0.15 against c5.
  const V4 p = xyz(in.p) + s * in.p.w * in.c.w - xyz(view) * 0.15f;
  o->clip = clip_of(c, with_w(p, 1));
  const float f = std::fmax(fade(o->clip.z, c.c[6].z, c.c[6].w), 0.0f);
  // The fade scales the colour and also becomes the alpha.
  o->c0 = with_w(xyz(in.c) * f, f);
  o->c1 = {in.p.w, f, 0, 0};
}

// The unit vector, or zero for the zero vector.
V4 unit3(V4 a) {
  const float l = dot3(a, a);
  return l > 0 ? xyz(a) / std::sqrt(l) : V4{};
}


void trail_fade_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  o->clip = clip_of(c, with_w(in.p, 1));
  o->t0 = in.c;
  // p.w is the place across the trail. The pixel program finds colour and place in t0 and t1, not
  // in c0 and c1 as ribbon_ps does.
  o->t1 = {in.p.w, 1, 0, 0};
}

void distance_glow_transformed_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  const V4 light0 = c.c[10];
  const V4 w = world4(c, with_w(in.p, 1));
  o->clip = clip_of(c, w);
  // Puts strength, exponent and full distance in the order distance_glow_ps expects: c10.y, c10.z,
  // c10.x. They hold for the whole draw, where distance_glow_vs has them per vertex.
  o->n0 = {light0.y, light0.z, light0.x, 0};
  o->t0 = w;
  o->t1 = world4(c, with_w(in.t1, 1));
  // w 0 keeps the translation out of the direction. Unlike in distance_glow_vs, it is not negated.
  V4 m = world4(c, with_w(in.t0, 0));
  // The length includes w, which is 0 for a matrix whose fourth row is (0, 0, 0, 1).
  m = m / std::sqrt(dot4(m, m));
  const V4 colour = in.c * c.c[11] + rim(c, w, m, c.c[6].w) * c.c[6].z * c.c[12];
  o->c0 = with_w(colour, sat(colour.w));
}

void ui_image_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  o->clip = clip_of(c, with_w(in.p, 1));
  o->t0 = depth_pair(o->clip);
  o->t1 = {in.t0.x, in.t0.y, 0, 0};
  // Two vertex colours go on. ui_image_ps uses the first alone, ui_two_colour_ps mixes both.
  o->t2 = in.t1;
  o->t3 = in.t2;
}

void sky_two_layer_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  const V4 layer1 = c.c[7], layer2 = c.c[8];
  // Adding the viewer's position keeps the sky centred on the viewer, so moving about brings no
  // part of it closer.
  o->clip = clip_of(c, with_w(xyz(in.p) + xyz(c.c[4]), 1));
  // The same coordinates at two scales, layer2.x for the first texture and layer2.w for the
  // second.
  o->t0 = {in.t0.x * layer2.x, in.t0.y * layer2.x, in.t0.x * layer2.w, in.t0.y * layer2.w};
  // w is not an alpha: it carries the exponent that the pixel program applies to the finished
  // colour.
  o->t1 = with_w(xyz(in.t1) * xyz(layer1) * layer2.y, layer2.z);
  o->t2 = c.c[9];
}

void background_layer_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  const V4 layer1 = c.c[7], layer2 = c.c[8];
  o->clip = clip_of(c, world4(c, with_w(in.p, 1)));
  o->t0 = {in.t0.x, in.t0.y, 0, 0};
  // Same packing as in sky_two_layer_vs: tinted colour in xyz, the pixel program's exponent in w.
  o->t1 = with_w(xyz(in.t1) * xyz(layer1) * layer2.y, layer2.z);
}

void menu_image_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  o->clip = clip_of(c, world4(c, with_w(in.p, 1)));
  o->t0 = depth_pair(o->clip);
  o->t1 = {in.t0.x, in.t0.y, 0, 0};
  o->t2 = in.t1;
}

void two_layer_scroll_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  o->clip = clip_of(c, with_w(in.p, 1));
  o->t0 = in.t0;
  // Colour times alpha is formed per vertex, so it is the product that gets interpolated.
  o->t1 = with_w(xyz(in.c) * in.c.w, 0);
}

void path_ribbon_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  o->clip = clip_of(c, with_w(in.p, 1));
  // Both texture pairs come in one four-float coordinate.
  o->t0 = in.t0;
  o->c0 = in.c;
}

void lit_textured_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  const V4 light = c.c[12];
  V4 w = world4(c, with_w(in.p, 1));
  // A shift by c6.x along c5, made after the world transform and therefore in world units.
  w = w + xyz(c.c[5]) * c.c[6].x;
  o->clip = clip_of(c, w);
  o->t0 = {in.t0.x, in.t0.y, 0, 0};
  o->t1 = with_w(xyz(in.t1) * xyz(light) * light.w, light.w * in.t1.w);
}

void render_object_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  // in.n is a point here, not a normal: the anchor that goes through the matrix. in.p is added
  // afterwards as an offset, so the matrix does not turn or scale it.
  const V4 q = world4(c, with_w(in.n, 1));
  o->clip = clip_of(c, with_w(xyz(in.p) + xyz(q), q.w));
  o->t0 = {in.t0.x, in.t0.y, 0, 0};
  o->t1 = in.c;
}

void billboard_textured_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  // t0.z and t0.w pick the corner along the axes c7 and c8, and p.w is the size.
  const V4 p = xyz(in.p) + (in.t0.z * xyz(c.c[7]) + in.t0.w * xyz(c.c[8])) * in.p.w;
  o->clip = clip_of(c, with_w(p, 1));
  o->t0 = {in.t0.x, in.t0.y, 0, 0};
  o->c0 = in.c;
}

void ribbon_additive_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  const V4 s = normalize3(cross3(in.t0, c.c[5]));
  o->clip = clip_of(c, with_w(xyz(in.p) + s * in.p.w * in.t0.w, 1));
  // w carries the place across the ribbon, since the alpha has already gone into the colour.
  o->c0 = with_w(xyz(in.c) * in.c.w, in.p.w);
}

// The depth ramp of the billboards and ribbons: 0 to 1 over
// gridFadeParameters.x to .x + .y of the unexpanded point's depth.
float depth_ramp(const VertexIn& in, const Regs& c) {
  // Clamped at both ends: with .x 100 and .y 50, depth 125 gives 0.5 and depth 200 gives 1.
  return sat((std::fabs(clip_of(c, with_w(in.p, 1)).z) - c.c[6].x) / c.c[6].y);
}

void billboard_fade_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  const V4 fp = c.c[6];
  const float g = depth_ramp(in, c);
  // The size is scaled by fp.z near and fp.w far: with 1 and 3, a ramp of 0.5 doubles it. The ramp
  // comes from the centre's depth, so the quad keeps its shape.
  const V4 p = xyz(in.p) + (in.n.x * xyz(c.c[7]) + in.n.y * xyz(c.c[8])) * in.n.w * (fp.z + (fp.w - fp.z) * g);
  o->clip = clip_of(c, with_w(p, 1));
  o->t0 = {in.t0.x, in.t0.y, g, 0};
  o->c0 = xyz(in.c) * in.c.w;
}

void ribbon_textured_fade_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  const V4 fp = c.c[6];
  const float g = depth_ramp(in, c);
  // The ribbon's direction is in in.n here, where ribbon_vs has it in t0.
  const V4 s = normalize3(cross3(in.n, c.c[5]));
  const V4 p = xyz(in.p) + s * in.p.w * in.n.w * (fp.z + (fp.w - fp.z) * g);
  o->clip = clip_of(c, with_w(p, 1));
  o->t0 = {in.t0.x, in.t0.y, g, 0};
  // The alpha is squared as well, so 0.5 arrives as 0.25.
  o->c0 = with_w(xyz(in.c) * in.c.w, in.c.w * in.c.w);
}

void lit_height_fade_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  const V4 w = world4(c, with_w(in.p, 1));
  o->clip = clip_of(c, w);
  // Turned round after the rotation. lit_height_fade_ps normalises it, so a uniform scale in the
  // matrix does no harm.
  o->n0 = -rotate(c, in.n);
  o->t0 = w;
  o->t1 = {in.t0.x, in.t0.y, 0, 0};
  o->t2 = {in.t1.x, in.t1.y, 0, 0};
  o->c0 = in.c;
}

void lit_textured_height_fade_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  const V4 w = world4(c, with_w(in.p, 1));
  o->clip = clip_of(c, w);
  // The depth fade rides in the normal's w, which normalize3 ignores in the pixel program.
  o->n0 = with_w(rotate(c, in.n), std::fmax(fade(o->clip.z, c.c[6].z, c.c[6].w), 0.0f));
  o->t0 = {in.t0.x, in.t0.y, 0, 0};
  o->t1 = {in.t1.x, in.t1.y, 0, 0};
  o->t2 = w;
}

void menu_ramp_blend_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  o->clip = clip_of(c, with_w(in.p, 1));
  o->t0 = {in.t0.x, in.t0.y, 0, 0};
  o->c0 = in.c;
}

void menu_textured_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  o->clip = clip_of(c, world4(c, with_w(in.p, 1)));
  o->t0 = {in.t0.x, in.t0.y, 0, 0};
  o->c0 = in.c;
}

// Drum meshes: world point, both coordinates, the turned normal, the depth
// fade pair and the colour.
void menu_drum_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  const V4 w = world4(c, with_w(in.p, 1));
  o->clip = clip_of(c, w);
  o->t0 = {in.t0.x, in.t0.y, 0, 0};
  o->t1 = {in.t1.x, in.t1.y, 0, 0};
  o->t2 = xyz(w);
  o->n0 = rotate(c, in.n);
  // Handed through unchanged: menu_drum_textured_ps reads the fade's start distance from z and its
  // length from w.
  o->t3 = c.c[6];
  o->c0 = in.c;
}

void menu_overlay_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  o->clip = clip_of(c, world4(c, with_w(in.p, 1)));
  // p.w is the place across the shape, for the pixel program's linear fade towards -1 and 1.
  o->t0 = {in.p.w, 0, 0, 0};
  o->c0 = in.c;
}

void light_colour_flat_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  o->clip = clip_of(c, world4(c, with_w(in.p, 1)));
  // The vertex colour is ignored; the whole shape takes the colour in c12.
  o->c0 = c.c[12];
}

// One object of an instanced draw: rows 0-2 the axes, row 3 the origin, and
// its colour; the instance number is truncated towards zero.
struct Instance {
  // Row 3's w is not part of the origin; instanced_distance_glow_vs uses it as the full distance
  // of the glow.
  V4 m[4];
  V4 colour;
};
// Each instance takes four registers from c16 and one colour from c200: number 1 reads c16 + 4 to
// c16 + 7 and c201. Numbers must lie from 0 to 45, as 45 ends at c199 and 46 would read its axes
// from the colours.
Instance instance(const Regs& c, float number) {
  const int i = int(std::trunc(number));
  return {{c.c[16 + 4 * i], c.c[17 + 4 * i], c.c[18 + 4 * i], c.c[19 + 4 * i]}, c.c[200 + i]};
}
// The rows are the object's axes, so the point is a weighted sum of them, not a set of dot
// products. p.w is ignored and the result's w is 0, so callers set it to 1 before projecting.
V4 instance_point(const Instance& m, V4 p) {
  return xyz(p.x * m.m[0] + p.y * m.m[1] + p.z * m.m[2] + m.m[3]);
}

void instanced_distance_glow_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  const V4 fp = c.c[6], light = c.c[12];
  // The instance number travels in the fourth component of the direction.
  const Instance m = instance(c, in.t0.w);
  const V4 w = instance_point(m, in.p);
  // The direction is turned by the axes without the origin, and negated as in distance_glow_vs.
  const V4 d = -xyz(in.t0.x * m.m[0] + in.t0.y * m.m[1] + in.t0.z * m.m[2]);
  o->clip = clip_of(c, with_w(w, 1));
  o->n0 = {fp.x, fp.y, m.m[3].w, 0};
  o->t0 = with_w(w, 1);
  o->t1 = with_w(m.m[3], 1);
  // The direction is normalised here because the axes may carry a scale.
  const float r = xpow(1.0f - sat(dot3(normalize3(d), normalize3(c.c[4] - w))), fp.w);
  o->c0 = with_w(xyz(in.c) * xyz(m.colour) + r * fp.z * xyz(light), sat(in.c.w * m.colour.w + r * fp.z * light.w));
}

void instanced_ribbon_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  const V4 fp = c.c[6], view = c.c[5];
  const Instance m = instance(c, in.n.w);
  const V4 w = instance_point(m, in.p);
  const V4 d = xyz(in.n.x * m.m[0] + in.n.y * m.m[1] + in.n.z * m.m[2]);
  const V4 s = normalize3(cross3(d, view)) * in.p.w;
  // fp.x is the half width, the same for every instance. The shift by 0.15 against c5 matches
  // ribbon_vs.
  o->clip = clip_of(c, with_w(w + s * fp.x - xyz(view) * 0.15f, 1));
  const float f = std::fmax(fade(o->clip.z, fp.z, fp.w), 0.0f);
  // The instance's alpha goes into the colour, and the output alpha holds just the depth fade.
  o->c0 = with_w(fp.y * xyz(in.c) * xyz(m.colour) * m.colour.w * f, f);
  o->c1 = {in.p.w, 0, 0, 0};
}

void model_edge_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  o->clip = clip_of(c, with_w(in.p, 1));
  o->c0 = in.c;
  o->c1 = {in.p.w, 0, 0, 0};
}

void model_face_vs(const VertexIn& in, const Regs& c, Varyings* o) {
  const V4 levels = c.c[6], rim = c.c[10], tint = c.c[11], light = c.c[12];
  const V4 w = world4(c, with_w(in.p, 1));
  o->clip = clip_of(c, w);
  // unit3 is used because a zero normal must not turn into NaN: such a vertex gets lit equal to
  // levels.z and the full edge rim.y.
  const V4 n = unit3(rotate(c, in.t0));
  // The absolute value lights both sides of a face alike, from levels.z edge-on to the light up to
  // levels.z + levels.w facing it.
  const float lit = levels.z + levels.w * std::fabs(dot3(n, unit3(light)));
  // Strongest where the face is seen edge-on. rim.z is the exponent, rim.y the strength.
  const float edge = rim.y * xpow(1.0f - sat(std::fabs(dot3(n, unit3(c.c[5])))), rim.z);
  o->c0 = with_w(xyz(in.c) * xyz(tint) * lit + xyz(tint) * edge, sat(in.c.w * tint.w));
}

// --- full-screen pixel programs -------------------------------------------------

V4 uv_of(const Varyings& in) { return {in.c0.x, in.c0.y, 0, 0}; }

// Averages 15 reads along the velocity from stage 1: the pixel itself and 14 steps in one
// direction, hence the weight 0.0666667, which is 1/15.
void motion_blur_ps(const Varyings& in, const Regs& c, PixelContext& s, V4 out[2]) {
  const V4 uv = uv_of(in);
  const V4 v = s.tex(1, uv.x, uv.y);
  V4 sum = s.tex(0, uv.x, uv.y);
  V4 q = {uv.x + v.x, uv.y + v.y, 0, 0};
  for (int k = 0; k < 14; ++k) {
    sum = sum + s.tex(0, q.x, q.y);
    q = {q.x + v.x, q.y + v.y, 0, 0};
  }
  // A nonzero c4.x shows the velocity itself, enlarged 1000 times, in place of the blurred image.
  out[0] = c.c[4].x == 0.0f ? sum * 0.0666667f : V4{v.x * 1000.0f, v.y * 1000.0f, 0, 0};
}

void layer_composite_ps(const Varyings& in, const Regs& c, PixelContext& s, V4 out[2]) {
  const V4 uv = uv_of(in), bgc = c.c[0], fgc = c.c[1], shadow = c.c[3];
  const float exposure = c.c[2].x;
  // Each layer is a weighted sum of two textures: stages 0 and 1 for the background, 2 and 3 for
  // the foreground.
  const V4 bg = xyz(s.tex(0, uv.x, uv.y)) * bgc.x + xyz(s.tex(1, uv.x, uv.y)) * bgc.y;
  const V4 fg = xyz(s.tex(2, uv.x, uv.y)) * fgc.x + xyz(s.tex(3, uv.x, uv.y)) * fgc.y;
  // 1 where the foreground is black, 0 as soon as one channel reaches 1.
  const float m = 1.0f - sat(std::fmax(fg.x, std::fmax(fg.y, fg.z)));
  const float sh = sat(m * m * shadow.x + shadow.y);
  // The two versions differ in the background alone, which the second one darkens by the cube of
  // sh. The foreground is added undarkened to both.
  const V4 base = sat4(fg + bg), lit = sat4(bg * (sh * sh * sh) + fg);
  // Without foreground k is 0, so the plain sum is kept there; shadow.z sets how quickly the
  // darkened version takes over.
  const float k = sat(shadow.z * (sat(fg.x) + sat(fg.y) + sat(fg.z)));
  // The register named exposure acts as an exponent on each channel, not as a factor.
  out[0] = with_w(xpow3(lerp(base, lit, k), exposure), 0);
}

V4 blur(const Varyings& in, const Regs& c, PixelContext& s, float du, float dv) {
  const V4 uv = uv_of(in), p2 = c.c[5], p3 = c.c[6];
  // One read k steps along the blur's direction, with its alpha dropped.
  auto T = [&](int k) { return xyz(s.tex(0, uv.x + k * du, uv.y + k * dv)); };
  // The pairs are set around the read one step back, not around the pixel: p2.y weights -2 and 0,
  // p2.z weights -3 and 1.
  const V4 rgb = p2.x * T(-1) + p2.y * (T(-2) + T(0)) + p2.z * (T(-3) + T(1)) + p2.w * (T(-4) + T(2)) +
                 p3.x * (T(-5) + T(3)) + p3.y * (T(-6) + T(4)) + p3.z * (T(-7) + T(5)) + p3.w * (T(-7) + T(6));
  return with_w(rgb, 1);
}
void blur_horizontal_ps(const Varyings& in, const Regs& c, PixelContext& s, V4 out[2]) {
  // One step is 0, so both passes share the function and its weights and differ in direction
  // alone.
  out[0] = blur(in, c, s, c.c[4].x, 0);
}
void blur_vertical_ps(const Varyings& in, const Regs& c, PixelContext& s, V4 out[2]) {
  out[0] = blur(in, c, s, 0, c.c[4].y);
}

void screen_copy_ps(const Varyings& in, const Regs&, PixelContext& s, V4 out[2]) {
  out[0] = s.tex(0, in.c0.x, in.c0.y);
}

void screen_add_ps(const Varyings& in, const Regs&, PixelContext& s, V4 out[2]) {
  // The sum is not clamped.
  out[0] = with_w(xyz(s.tex(0, in.c0.x, in.c0.y)) + xyz(s.tex(1, in.c0.x, in.c0.y)), 1);
}

void log_luminance_ps(const Varyings& in, const Regs& c, PixelContext& s, V4 out[2]) {
  const V4 uv = uv_of(in), p1 = c.c[4];
  float sum = 0;
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      const V4 t = s.tex(0, uv.x + i * p1.x, uv.y + j * p1.y);
      // The 0.0001 keeps the logarithm finite on black, which comes out at about -9.21.
      const float l = 0.2125f * t.x + 0.7154f * t.y + 0.0721f * t.z + 0.0001f;
      // The factor 0.693147 is ln 2, turning log2 into the natural logarithm.
      sum += std::log2(std::fabs(l)) * 0.693147f;
    }
  const float mean = sum * 0.111111f;
  out[0] = {mean, mean, mean, 1};
}

void luminance_average_ps(const Varyings& in, const Regs& c, PixelContext& s, V4 out[2]) {
  const V4 uv = uv_of(in), p1 = c.c[4], p2 = c.c[5];
  float sum = 0;
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) sum += s.tex(0, uv.x + i * p1.x, uv.y + j * p1.y).x;
  // 0.160299 is about 1 / (9 ln 2): it averages nine natural logarithms and converts them for exp2
  // in one step. Nine values of 0.693147 give 2, the geometric mean. The result is held between
  // p2.x and p2.y.
  const float e = std::fmin(std::fmax(std::exp2(0.160299f * sum), p2.x), p2.y);
  out[0] = {e, e, e, 1};
}

void luminance_adapt_ps(const Varyings& in, const Regs& c, PixelContext& s, V4 out[2]) {
  const float a = s.tex(0, in.c0.x, in.c0.y).x, b = s.tex(1, in.c0.x, in.c0.y).x;
  // Moves from the stage 0 value towards the stage 1 value by a share that grows with c4.x: 0
  // keeps the old value, 1 covers about 70 per cent of the gap.
  const float r = a + (b - a) * (1.0f - std::exp2(-1.74878f * c.c[4].x));
  out[0] = {r, r, r, 1};
}

void bright_pass_ps(const Varyings& in, const Regs& c, PixelContext& s, V4 out[2]) {
  const V4 p1 = c.c[4];
  const V4 t = s.tex(0, in.c0.x, in.c0.y);
  // Channels below the threshold c4.x come out negative, as nothing is clamped.
  out[0] = {(t.x - p1.x) * p1.y, (t.y - p1.x) * p1.y, (t.z - p1.x) * p1.y, 1};
}

void combine_eight_ps(const Varyings& in, const Regs& c, PixelContext& s, V4 out[2]) {
  const float w[8] = {c.c[4].x, c.c[4].y, c.c[4].z, c.c[4].w, c.c[5].x, c.c[5].y, c.c[5].z, c.c[5].w};
  V4 sum;
  // Stage i takes the weight with the same index, first c4, then c5; alpha is summed too.
  for (int i = 0; i < 8; ++i) sum = sum + s.tex(i, in.c0.x, in.c0.y) * w[i];
  out[0] = sum;
}

void tone_map_ps(const Varyings& in, const Regs& c, PixelContext& s, V4 out[2]) {
  const V4 uv = uv_of(in), p1 = c.c[4], p2 = c.c[5];
  V4 col = s.tex(0, uv.x, uv.y);
  const V4 b1 = s.tex(1, uv.x, uv.y), b2 = s.tex(2, uv.x, uv.y);
  const float l = s.tex(3, uv.x, uv.y).x;
  // Both switches go through greater(), so a pixel whose constant lies close to 0.001 is noted.
  if (s.greater(p2.x, 0.001f)) {
    const float y = 0.2125f * col.x + 0.7154f * col.y + 0.0721f * col.z;
    // The shift is strongest in the dark, about 0.63 at l 0, and gone from l 2.6 upwards.
    const float k = sat(1.0f - (0.243902f * l + 0.365854f));
    // Blends towards the pixel's brightness in a bluish tint and leaves its alpha alone.
    col = with_w(lerp(xyz(col), y * V4{1.05f, 0.97f, 1.27f, 0}, k), col.w);
  }
  if (s.greater(p2.y, 0.001f)) {
    // The small addend avoids a division by zero when the luminance is 0.
    const float sc = p1.x / (l + 0.001f);
    // x / (1 + x) brings bright values below 1: a scaled 3 becomes 0.75. Alpha is left out.
    for (int k = 0; k < 3; ++k) col[k] = col[k] * sc / (1.0f + col[k] * sc);
  }
  // Stages 1 and 2 are added after the curve, so the sum may exceed 1.
  out[0] = col + b1 * p2.z + b2 * p2.w;
}

void multi_tap_ps(const Varyings& in, const Regs& c, PixelContext& s, V4 out[2]) {
  const V4 uv = uv_of(in);
  // Offsets in u come from c4 and c5, those in v from c7 and c8, the weights from c9 and c10; c6
  // takes no part.
  const float du[8] = {c.c[4].x, c.c[4].y, c.c[4].z, c.c[4].w, c.c[5].x, c.c[5].y, c.c[5].z, c.c[5].w};
  const float dv[8] = {c.c[7].x, c.c[7].y, c.c[7].z, c.c[7].w, c.c[8].x, c.c[8].y, c.c[8].z, c.c[8].w};
  const float w[8] = {c.c[9].x, c.c[9].y, c.c[9].z, c.c[9].w, c.c[10].x, c.c[10].y, c.c[10].z, c.c[10].w};
  V4 sum;
  for (int j = 0; j < 8; ++j) sum = sum + w[j] * s.tex(0, uv.x + du[j], uv.y + dv[j]);
  out[0] = sum;
}

// 1 near the centre p2.xy, 0 towards the edge. The distance times 1.41421 is 1 at an offset of
// (0.5, 0.5) with scales of 1. With p3.x 0.5 and p3.y 1, a scaled distance of 0.75 gives 0.5.
float vignette_weight(const V4& uv, const Regs& c) {
  const V4 p2 = c.c[5], p3 = c.c[6];
  const float ex = (uv.x - p2.x) * p3.z, ey = (uv.y - p2.y) * p3.w;
  const float r = std::sqrt(ex * ex + ey * ey);
  return sat((p3.y - 1.41421f * r) / (p3.y - p3.x));
}

void vignette_ps(const Varyings& in, const Regs& c, PixelContext& s, V4 out[2]) {
  const V4 uv = uv_of(in);
  const V4 t = s.tex(0, uv.x, uv.y);
  // Weight 1 keeps the image; towards weight 0 the constant c4 is added to it.
  out[0] = lerp(t + c.c[4], t, vignette_weight(uv, c));
}

void vignette_blend_ps(const Varyings& in, const Regs& c, PixelContext& s, V4 out[2]) {
  const V4 uv = uv_of(in);
  // The centre shows stage 0 and the edge shows stage 1 plus c4.
  const V4 rgb = lerp(xyz(s.tex(1, uv.x, uv.y)) + xyz(c.c[4]), xyz(s.tex(0, uv.x, uv.y)), vignette_weight(uv, c));
  out[0] = with_w(rgb, 1);
}

void depth_of_field_ps(const Varyings& in, const Regs& c, PixelContext& s, V4 out[2]) {
  const V4 uv = uv_of(in), p1 = c.c[4], p2 = c.c[5];
  const float d = s.tex(2, uv.x, uv.y).x;
  const V4 sharp = s.tex(0, uv.x, uv.y), blurred = s.tex(1, uv.x, uv.y);
  // Fully blurred at depth p1.x and nearer, sharp at p1.y.
  const float near = sat((p1.y - d) / (p1.y - p1.x));
  // The far blur rises from p1.z to p1.w and stops at p2.x, so distant parts can stay partly
  // sharp.
  const float far = s.greater(d, p1.z) ? std::fmin(std::fmax((d - p1.z) / (p1.w - p1.z), 0.0f), p2.x) : 0.0f;
  // Depths nearer than p1.y use the near ramp, the others the far one. Between p1.y and p1.z the
  // far ramp is 0 and the image stays sharp.
  out[0] = lerp(sharp, blurred, s.greater(p1.y, d) ? near : far);
}

void ripple_ps(const Varyings& in, const Regs& c, PixelContext& s, V4 out[2]) {
  const V4 uv = uv_of(in), p1 = c.c[4];
  const float vx = p1.x - uv.x, vy = p1.y - uv.y;
  const float r = std::sqrt(vx * vx + vy * vy);
  // The centre itself is not moved.
  const float k = r == 0.0f ? 0.0f : (vx / r) * std::cos(12.0f * r - 4.0f * p1.z) * 0.03f;
  // The same shift is added to u and v, and it is at most 0.03.
  out[0] = with_w(s.tex(0, uv.x + k, uv.y + k), 1);
}

// --- scene pixel programs ---------------------------------------------------------------

void velocity_ps(const Varyings&, const Regs& c, PixelContext&, V4 out[2]) { out[0] = c.c[14]; }
void flat_colour_ps(const Varyings& in, const Regs&, PixelContext&, V4 out[2]) { out[0] = in.c0; }
void solid_grey_ps(const Varyings&, const Regs&, PixelContext&, V4 out[2]) { out[0] = {0.125f, 0.125f, 0.125f, 0.5f}; }

void colour_fade_ps(const Varyings& in, const Regs&, PixelContext&, V4 out[2]) {
  // Alpha fades with the colour here, unlike in colour_fade_pow_ps.
  out[0] = in.c0 * fourth(1.0f - std::fabs(in.c1.x));
}
void colour_fade_pow_ps(const Varyings& in, const Regs&, PixelContext&, V4 out[2]) {
  const float a = in.c0.w;
  // The sixth power of alpha dims weak lines strongly: 0.5 leaves 1/64. The alpha has then done
  // its work and 1 is written.
  out[0] = with_w(xyz(in.c0) * fourth(1.0f - std::fabs(in.c1.x)) * (a * a * a * a * a * a), 1);
}
void menu_colour_ps(const Varyings& in, const Regs& c, PixelContext&, V4 out[2]) {
  const float a = in.c0.w;
  out[0] = with_w(xyz(in.c0) * fourth(1.0f - std::fabs(in.c1.x)) * (a * a * a * a * a * a) * c.c[4].x, 1);
}
void menu_colour_glow_ps(const Varyings& in, const Regs&, PixelContext&, V4 out[2]) {
  out[0] = with_w(xyz(in.c0) * std::pow(in.c0.w, 9.0f), 1);
}
void colour_distance_fade_bright_ps(const Varyings& in, const Regs&, PixelContext&, V4 out[2]) {
  // The gain falls from 8 at alpha 0 to 4 at alpha 1, while the colour was already scaled in the
  // vertex program.
  const float k = 8.0f - 4.0f * in.c0.w * in.c0.w;
  out[0] = in.c0 * (k * fourth(1.0f - std::fabs(in.c1.x)));
}
void grid_fade_colour_ps(const Varyings& in, const Regs&, PixelContext&, V4 out[2]) { out[0] = in.c0 * in.t0.z; }

// 1 in the middle of a line and 0 at -1 and 1 and beyond; halfway out, 0.5 gives 0.125.
float cube_fade(float w) {
  const float q = sat(1.0f - std::fabs(w));
  return q * q * q;
}
void shape_glow_ps(const Varyings& in, const Regs&, PixelContext&, V4 out[2]) {
  const float q3 = cube_fade(in.t1.w);
  // The fade is multiplied into the colour and written as alpha as well; the vertex alpha affects
  // the colour alone.
  out[0] = with_w(2.0f * xyz(in.c0) * in.c0.w * q3, q3);
}
void grid_line_ps(const Varyings& in, const Regs&, PixelContext&, V4 out[2]) {
  const float q3 = cube_fade(in.t1.w);
  // t1.z is the strength put together in grid_line_vs, depth fade included, so it scales both
  // colour and alpha.
  out[0] = with_w(8.0f * xyz(in.c0) * in.c0.w * in.t1.z * q3, in.t1.z * q3);
}
void mapped_glow_ps(const Varyings& in, const Regs&, PixelContext&, V4 out[2]) {
  const float q3 = cube_fade(in.t0.w);
  // Same formula as grid_line_ps, with strength and place across the line read from t0.
  out[0] = with_w(8.0f * xyz(in.c0) * in.c0.w * in.t0.z * q3, in.t0.z * q3);
}
void ribbon_ps(const Varyings& in, const Regs& c, PixelContext&, V4 out[2]) {
  const V4 g = c.c[4];
  // g.x is the exponent that narrows the profile, g.y the gain. The depth fade is already in c0.
  out[0] = in.c0 * (g.y * xpow(1.0f - std::fabs(in.c1.x), g.x));
}
void trail_fade_ps(const Varyings& in, const Regs& c, PixelContext&, V4 out[2]) {
  const V4 g = c.c[4];
  out[0] = in.t0 * (g.y * xpow(1.0f - std::fabs(in.t1.x), g.x));
}
void ribbon_additive_ps(const Varyings& in, const Regs&, PixelContext&, V4 out[2]) {
  // c0.w is the place across the ribbon, from -1 to 1, not an alpha.
  const float k = 1.0f - std::fabs(in.c0.w);
  out[0] = with_w(xyz(in.c0) * (k * k), 0);
}

void shape_textured_ps(const Varyings& in, const Regs& c, PixelContext& s, V4 out[2]) {
  const float t = c.c[4].x * s.tex(0, in.t0.x, in.t0.y).x;
  // The scaled texel is squared, so doubling c4.x makes the result four times as bright.
  out[0] = with_w(t * t * xyz(in.c0), in.c0.w);
}
void point_sprite_ps(const Varyings& in, const Regs&, PixelContext& s, V4 out[2]) {
  const float t = 4.0f * s.tex(0, in.t0.x, in.t0.y).x;
  // The cap of 16 takes effect for texels above 1 alone, since a texel of 1 gives exactly 4
  // squared.
  out[0] = with_w(0.5f * xyz(in.c0) * in.c0.w * std::fmin(t * t, 16.0f) * in.t0.z, in.t0.z);
}
void alpha_mask_ps(const Varyings& in, const Regs&, PixelContext& s, V4 out[2]) {
  const V4 t = s.tex(0, in.t1.y, in.t1.x);  // the two coordinates exchanged
  out[0] = with_w(in.t0, in.t0.w * t.w);
}
void sprite_modulate_ps(const Varyings& in, const Regs&, PixelContext& s, V4 out[2]) {
  const V4 t = s.tex(0, in.t1.x, in.t1.y);
  // t0.z enters twice, once with the colour and once with the alpha, so halving it leaves a
  // quarter.
  out[0] = with_w(xyz(in.c0) * in.t0.z * xyz(t) * (in.c0.w * in.t0.z * t.w * in.t0.w), 0);
}
void sprite_tinted_ps(const Varyings& in, const Regs&, PixelContext& s, V4 out[2]) {
  // Reads the second coordinate pair, where sprite_modulate_ps takes the first.
  const V4 t = s.tex(0, in.t1.z, in.t1.w);
  out[0] = with_w(xyz(t) * xyz(in.c0) * in.t0.z, t.w * in.c0.w * in.t0.z);
}
void ui_image_ps(const Varyings& in, const Regs&, PixelContext& s, V4 out[2]) {
  out[0] = s.tex(0, in.t1.x, in.t1.y) * in.t2;
}
void ui_image_faded_ps(const Varyings& in, const Regs& c, PixelContext& s, V4 out[2]) {
  const V4 p1 = c.c[4];
  const V4 t = s.tex(0, in.t1.x, in.t1.y);
  // Full up to depth p1.x, measured as z / w, then falling by p1.y per unit of depth.
  const float h = sat(1.0f - (in.t0.x / in.t0.y - p1.x) * p1.y);
  const float a = t.w * in.t2.w * h;
  out[0] = with_w(xyz(t) * xyz(in.t2) * a, a);
}
void ui_two_colour_ps(const Varyings& in, const Regs&, PixelContext& s, V4 out[2]) {
  const V4 t = s.tex(0, in.t1.x, in.t1.y);
  // The green channel, scaled by the first colour's alpha, decides how much of the first colour
  // covers the second.
  const float g = t.y * in.t2.w;
  // Red shades the first colour and blue the second. The output alpha comes from the second
  // colour's alpha and the texel's.
  out[0] = with_w(t.x * g * xyz(in.t2) + t.w * in.t3.w * t.z * xyz(in.t3) * (1.0f - g), t.w * in.t3.w);
}
void background_layer_ps(const Varyings& in, const Regs&, PixelContext& s, V4 out[2]) {
  const V4 t = s.tex(0, in.t0.x, in.t0.y);
  // The exponent set in background_layer_vs is applied after the tint.
  out[0] = with_w(xpow3(xyz(t) * xyz(in.t1), in.t1.w), 1);
}
void menu_image_ps(const Varyings& in, const Regs&, PixelContext& s, V4 out[2]) {
  const V4 t = s.tex(0, in.t1.x, in.t1.y);
  out[0] = with_w(0.5f * xyz(t) * xyz(in.t2) * in.t2.w, 1);
}
void two_layer_scroll_ps(const Varyings& in, const Regs& c, PixelContext& s, V4 out[2]) {
  const V4 p1 = c.c[4], p2 = c.c[5];
  // The first layer just slides by p1.w. The second, below, slides by p1.y and is then stretched
  // by p1.x, which must not be 0.
  const V4 a = s.tex(0, in.t0.x + p1.w, in.t0.y);
  const V4 b = s.tex(1, (in.t0.x - p1.y) / p1.x, in.t0.y);
  out[0] = with_w((a.x + p2.x * b.x) * xyz(in.t1) * 4.0f * p1.z, 1);
}
void path_ribbon_ps(const Varyings& in, const Regs& c, PixelContext& s, V4 out[2]) {
  const V4 k = c.c[4];
  const V4 a = s.tex(0, in.t0.x + k.w, in.t0.y), b = s.tex(1, in.t0.z, in.t0.w);
  // One factor for colour and alpha: the vertex alpha and two gains from the constants.
  const float f = in.c0.w * k.z * c.c[5].x;
  out[0] = with_w(xyz(a) * xyz(b) * xyz(in.c0) * f, a.w * b.w * f);
}
void strip_ps(const Varyings& in, const Regs& c, PixelContext& s, V4 out[2]) {
  const V4 k = c.c[4];
  const V4 a = s.tex(0, in.t0.x + k.x, in.t0.y + k.y);
  out[0] = with_w(xyz(a) * xyz(in.c0) * in.c0.w, a.w * in.c0.w);
}
void lit_textured_ps(const Varyings& in, const Regs&, PixelContext& s, V4 out[2]) {
  out[0] = with_w(xyz(s.tex(0, in.t0.x, in.t0.y)) * xyz(in.t1), in.t1.w);
}
void render_object_ps(const Varyings& in, const Regs&, PixelContext& s, V4 out[2]) {
  const V4 t = s.tex(0, in.t0.x, in.t0.y);
  // The texel's alpha reaches the output alpha but not the colour, unlike in menu_textured_ps.
  out[0] = with_w(xyz(t) * xyz(in.t1) * in.t1.w, t.w * in.t1.w);
}
void menu_textured_ps(const Varyings& in, const Regs&, PixelContext& s, V4 out[2]) {
  const V4 t = s.tex(0, in.t0.x, in.t0.y);
  const float a = t.w * in.c0.w;
  // The colour is multiplied by the full alpha, the texel's included.
  out[0] = with_w(xyz(t) * xyz(in.c0) * a, a);
}
void billboard_textured_ps(const Varyings& in, const Regs&, PixelContext& s, V4 out[2]) {
  out[0] = with_w(4.0f * s.tex(0, in.t0.x, in.t0.y).x * xyz(in.c0) * in.c0.w, 1);
}
V4 ramp_curve(const Varyings& in, const Regs& c, PixelContext& s) {
  const V4 p1 = c.c[4];
  const float t = s.tex(0, in.t0.x, in.t0.y).x;
  // c4 holds gain and exponent for the near end in x and y, for the far end in z and w; the depth
  // ramp in t0.z blends between them.
  const float a = lerp(p1.x, p1.z, in.t0.z), e = lerp(p1.y, p1.w, in.t0.z);
  return xpow(a * t, e) * xyz(in.c0);
}
void billboard_fade_ps(const Varyings& in, const Regs& c, PixelContext& s, V4 out[2]) {
  out[0] = with_w(ramp_curve(in, c, s), 1);
}
void ribbon_textured_fade_ps(const Varyings& in, const Regs& c, PixelContext& s, V4 out[2]) {
  out[0] = with_w(ramp_curve(in, c, s), in.c0.w);
}

void textured_with_depth_ps(const Varyings& in, const Regs&, PixelContext& s, V4 out[2]) {
  out[0] = s.tex(0, in.t0.x, in.t0.y) * in.c0;
  const float d = in.t1.z / in.t1.w;
  out[1] = {d, d, d, d};
}

void sky_two_layer_ps(const Varyings& in, const Regs&, PixelContext& s, V4 out[2]) {
  const V4 a = s.tex(0, in.t0.x, in.t0.y), b = s.tex(1, in.t0.z, in.t0.w);
  // The second layer covers the first according to its red channel times c9.w.
  const float k = b.x * in.t2.w;
  const V4 col = lerp(xyz(a) * xyz(in.t1), xyz(b) * xyz(in.t2), k);
  out[0] = with_w(xpow3(col, in.t1.w), 1);
}

V4 safe_normalize3(V4 v) {
  const float l = dot3(v, v);
  return l > 0.0f ? xyz(v) / std::sqrt(l) : V4{};
}
// Brings the angle into -pi to pi before taking the sine: 7 becomes about 0.717, whose sine is the
// same.
float xsin(float x) {
  const float r = x / 6.2831853f + 0.5f;
  return std::sin((r - std::floor(r)) * 6.2831853f - 3.1415927f);
}
float length3(V4 v) { return std::sqrt(dot3(v, v)); }

void menu_drum_lit_ps(const Varyings& in, const Regs& c, PixelContext&, V4 out[2]) {
  const V4 n = safe_normalize3(in.n0);
  // The two light positions are stored by column, in the z and w components of c7 to c9.
  const V4 lp = {c.c[7].z, c.c[8].z, c.c[9].z, 0}, lq = {c.c[7].w, c.c[8].w, c.c[9].w, 0};
  // The absolute value lights both sides of the drum alike.
  const float a = std::fabs(dot3(n, safe_normalize3(lp - xyz(in.t2))));
  const float b = std::fabs(dot3(n, safe_normalize3(lq - xyz(in.t2))));
  // c5.w is the inverse of the range: the light is gone at a distance of 1 / c5.w from c5.
  const float near = sat(1.0f - c.c[5].w * length3(xyz(in.t2) - xyz(c.c[5])));
  // Swings between 0 and c11.y * c11.z as the angle c11.x advances.
  const float pulse = c.c[11].y * 0.5f * (1.0f + xsin(c.c[11].x)) * c.c[11].z;
  // The pulse is added outside the distance factor, so it shows far from c5 too.
  const float light = (c.c[4].x + c.c[6].y * a + c.c[6].z * b) * near + pulse;
  out[0] = with_w(xyz(in.c0) * light, in.c0.w * (c.c[10].z + c.c[10].w));
}

void menu_drum_textured_ps(const Varyings& in, const Regs& c, PixelContext& s, V4 out[2]) {
  // The texture slides along c6.xy in proportion to c11.x.
  const V4 t = s.tex(0, in.t0.x + c.c[6].x * c.c[11].x, in.t0.y + c.c[6].y * c.c[11].x);
  const float d = length3(xyz(in.t2) - xyz(c.c[4]));
  // A fade length of 0 means no fade and keeps the division from being done.
  const float fade = 1.0f - sat(in.t3.w == 0.0f ? 0.0f : (d - in.t3.z) / in.t3.w);
  // c11.z lifts the strength from half at 0 to full at 1 and above.
  const float k = c.c[6].z * fade * (0.5f + 0.5f * sat(c.c[11].z));
  out[0] = with_w(xyz(t) * xyz(c.c[5]) * xyz(in.c0), t.w * c.c[5].w * k);
}

void menu_overlay_ps(const Varyings& in, const Regs& c, PixelContext&, V4 out[2]) {
  out[0] = with_w(xyz(in.c0), in.c0.w * sat(1.0f - std::fabs(in.t0.x)) * c.c[4].x);
}

void menu_plate_ps(const Varyings& in, const Regs&, PixelContext&, V4 out[2]) { out[0] = in.c0; }

void menu_ramp_blend_ps(const Varyings& in, const Regs& c, PixelContext& s, V4 out[2]) {
  const V4 p1 = c.c[4];
  const float x = 0.5f * (p1.x + in.c0.w);
  const float r = x - std::trunc(x);
  // A triangle wave over the phase p1.x plus the vertex alpha, repeating every 2: a sum of 0.5
  // gives 0.5, 1 gives 0 and 2 gives 1.
  const float u = std::fabs(2.0f * r - 1.0f);
  const float g = s.tex(2, u, 0.5f).w;
  // The vertex colour's red is the blend weight between the two textures, not a colour.
  const float m = in.c0.x;
  const V4 a = s.tex(0, in.t0.x, in.t0.y), b = s.tex(1, in.t0.x, in.t0.y);
  const V4 col = xyz(a) * a.w * m + xyz(b) * b.w * (1.0f - m);
  // At m 0 the gain is p1.y. At m 1 the ramp moves it between p1.z, where g is 0, and p1.y, where
  // g is 1.
  const float k = m * lerp(p1.y, p1.z, 1.0f - g) + (1.0f - m) * p1.y;
  out[0] = with_w(col * k, 1);
}

void resource_item_ps(const Varyings& in, const Regs& c, PixelContext& s, V4 out[2]) {
  const V4 a0 = c.c[12], a1 = c.c[13];
  const V4 t = s.tex(1, in.t1.z, in.t1.w);
  // Turns the texel into an offset from -1 to 1, so a value of 0.5 leaves the colour lookup where
  // it was.
  const float ox = t.x * 2 - 1, oy = t.y * 2 - 1;
  const V4 col = s.tex(0, in.t1.x + ox * a0.x, in.t1.y + oy * a0.x);
  const float v = std::fabs(dot3(normalize3(in.t3), normalize3(in.t2)));
  // The weight goes from a0.y where the surface faces the viewer to a0.z where it is seen edge-on.
  const float w = lerp(a0.y, a0.z, 1.0f - v);
  // Just the red channel of the colour texture counts; the tint comes from c13.
  out[0] = with_w(col.x * xyz(a1) * w * in.t0.w, 0);
}

// The sprite's rectangle centre and the pixel's offset from it.
void sprite_offset(const Varyings& in, float aspect, float* mx, float* my, float* dx, float* dy) {
  *mx = (in.t2.x + in.t2.z) / 2;
  *my = (in.t2.y + in.t2.w) / 2;
  *dx = (in.t1.z - *mx) * aspect;
  *dy = in.t1.w - *my;
}

void sprite_shockwave_ps(const Varyings& in, const Regs& c, PixelContext& s, V4 out[2]) {
  const V4 p1 = c.c[4], col = in.c0;
  float mx, my, dx, dy;
  // 1.77778 is 16/9: it stretches x so that the ring is round on a screen of that shape.
  sprite_offset(in, 1.77778f, &mx, &my, &dx, &dy);
  const float r = std::sqrt(dx * dx + dy * dy) / (0.002f * in.t0.x);
  // How far the pixel lies inside the wave front, whose radius is col.x * col.z; negative ahead of
  // it.
  const float u = col.x * col.z - r;
  // s1 falls to 0 at radius p1.y. s2 rises over the first 3 radians behind the front, so that the
  // wave starts softly.
  const float s1 = sat(1.0f - r / p1.y), s2 = sat(u * col.y / 3.0f);
  // Nothing moves ahead of the front.
  const float w = s.greater(0.0f, u * col.y) ? 0.0f : std::sin(u * col.y);
  // 1.4427 is 1 / ln 2, so this is the natural exponential written with exp2.
  const float e = std::exp2(-1.4427f * p1.x * (col.x * col.z * col.w - r));
  // Both s1 and s2 pass through the smooth step s * s * (3 - 2 * s), which has no kink at either
  // end.
  const float o = w * in.t0.z * s2 * s2 * (3 - 2 * s2) * e * s1 * s1 * (3 - 2 * s1);
  const V4 t = s.tex(0, in.t1.z + o * p1.z, in.t1.w + o * p1.z);
  // Just the pixels with a positive offset are written with an alpha; the others get 0.
  out[0] = with_w(t, s.greater(o, 0.0f) ? in.t0.w : 0.0f);
}

void sprite_twirl_ps(const Varyings& in, const Regs&, PixelContext& s, V4 out[2]) {
  const V4 col = in.c0;
  float mx, my, dx, dy;
  // No aspect correction here, because dx and dy are added back to the centre as texture
  // coordinates below.
  sprite_offset(in, 1.0f, &mx, &my, &dx, &dy);
  const float r = std::sqrt(dx * dx + dy * dy) / (0.002f * in.t0.x);
  if (s.greater(col.y, r)) {
    const float q = (col.y - r) / col.y;
    // The angle is largest at the centre, 8 * col.w radians, and 0 at radius col.y, so the turned
    // disc joins its surroundings without a seam.
    const float a = 8.0f * col.w * q * q;
    const float rx = dx * std::cos(a) - dy * std::sin(a), ry = dx * std::sin(a) + dy * std::cos(a);
    dx = rx, dy = ry;
  }
  out[0] = with_w(s.tex(0, mx + dx, my + dy), in.t0.w);
}

void grid_lit_ps(const Varyings& in, const Regs& c, PixelContext&, V4 out[2]) {
  const V4 g = c.c[4], view = c.c[5], light = c.c[6];
  const V4 v = normalize3(view - in.t1);
  // The highlight: g.z is its exponent, g.w its strength.
  const float sp = xpow(sat(dot3(v, in.n0)), g.z) * g.w;
  // Highlight, rim and lights are scaled by n1.w; the vertex alpha is scaled by how far the
  // surface faces the viewer, from g.x by g.y.
  const float a = (sp * view.w + in.t1.w) * in.n1.w + sat(g.x + dot3(v, in.n1) * g.y) * in.c0.w;
  out[0] = with_w(xyz(in.c0) + sp * xyz(light), std::fmin(a, 1.0f));
}

void distance_glow_ps(const Varyings& in, const Regs&, PixelContext&, V4 out[2]) {
  const V4 d = xyz(in.t0 - in.t1);
  // No glow at the reference point t1, rising to the strength n0.x at the distance n0.z and
  // constant beyond.
  const float g = in.n0.x * xpow(sat(std::sqrt(dot3(d, d)) / in.n0.z), in.n0.y);
  out[0] = with_w(xyz(in.c0) * (1 + g), sat(in.c0.w * (1 + g)));
}

void lit_height_fade_ps(const Varyings& in, const Regs& c, PixelContext&, V4 out[2]) {
  const V4 p1 = c.c[4], p2 = c.c[5], p3 = c.c[6], clip = c.c[11];
  // Several settings packed by column: x of the first three rows is the rim colour, y the fill
  // colour, z and w the two fill lights' positions. The fourth row holds the rim's exponent, the
  // fill's alpha and the lights' strengths.
  const V4 row[4] = {c.c[7], c.c[8], c.c[9], c.c[10]};
  const V4 n = normalize3(in.n0), w = xyz(in.t0);
  const float d = dot3(n, normalize3(p2 - w));
  const float dk = sat(d);
  const V4 f1 = {row[0].z, row[1].z, row[2].z, 0}, f2 = {row[0].w, row[1].w, row[2].w, 0};
  // Both fill lights share the exponent clip.y and differ in position and strength.
  const float fill = xpow(sat(dot3(n, normalize3(f1 - w))), clip.y) * row[3].z +
                     xpow(sat(dot3(n, normalize3(f2 - w))), clip.y) * row[3].w;
  const float rim_light = xpow(1.0f - dk, row[3].x);
  const float spec = p1.w * xpow(dk, p1.z);
  V4 col;
  for (int k = 0; k < 3; ++k) col[k] = in.c0[k] + rim_light * row[k].x * clip.z + fill * row[k].y + spec * p3[k];
  // d is not clamped before it is scaled and shifted, unlike dk, so a surface turned away can
  // still lower the vertex alpha's share.
  const float alpha0 = spec * p2.w + fill * row[3].y + rim_light * row[3].x * clip.w + sat(d * p1.y + p1.x) * in.c0.w;
  // 0.0142857 is 1/70. At t1.y equal to clip.x the colour is multiplied by 10, from 630 below by
  // 1, and from 700 above nothing is left. The cap at 9 keeps the lower side visible.
  const float b = std::fmin((clip.x - in.t1.y) * 0.0142857f, 9.0f);
  out[0] = with_w(col * std::fmax(10.0f - std::fabs(b), 0.0f), sat(10.0f - std::fabs(b)) * std::fmin(alpha0, 1.0f));
}

void lit_textured_height_fade_ps(const Varyings& in, const Regs& c, PixelContext& s, V4 out[2]) {
  const V4 p1 = c.c[4], p2 = c.c[5], p3 = c.c[6], clip = c.c[11];
  // One texture read at two coordinates: clip.z 0 shows the first, 1 the second.
  const V4 m = lerp(s.tex(0, in.t1.x, in.t1.y), s.tex(0, in.t0.x, in.t0.y), clip.z);
  const V4 n = normalize3(in.n0);
  const float dk = sat(dot3(n, normalize3(p1 - in.t2)));
  const float r = xpow(1.0f - dk, p3.x) * p3.y;
  // The rim is contained in q and multiplied in again below, so the colour follows its square.
  const float q = p2.w * m.w * r;
  // The same height band as in lit_height_fade_ps, with its unit taken from clip.y in place of the
  // fixed 70.
  const float band = 10.0f - std::fabs(std::fmin((clip.x - in.t0.y) / clip.y, 9.0f));
  out[0] = with_w(xyz(p2) * xyz(m) * r * p3.z * q * in.n0.w * std::fmax(band, 0.0f), in.n0.w * sat(band));
}

}  // namespace

// Keys carry no stage suffix, and a name may be in one table alone: tone_map is a pixel program,
// instanced_ribbon a vertex program. A new function needs a row here or callers get null.
VertexModel vertex_model(const std::string& source) {
  static const std::map<std::string, VertexModel> models = {
      {"velocity", velocity_vs},
      {"screen_quad", screen_quad_vs},
      {"colour_fade", colour_fade_vs},
      {"colour_distance_fade", colour_distance_fade_vs},
      {"menu_colour", menu_colour_vs},
      {"shape_glow", shape_glow_vs},
      {"shape_textured", shape_textured_vs},
      {"background_glow", background_glow_vs},
      {"background_textured", background_textured_vs},
      {"grid_line", grid_line_vs},
      {"grid_lit", grid_lit_vs},
      {"point_sprite", point_sprite_vs},
      {"rim_lit_solid", rim_lit_solid_vs},
      {"mapped_glow", mapped_glow_vs},
      {"resource_item", resource_item_vs},
      {"alpha_mask", alpha_mask_vs},
      {"textured_with_depth", textured_with_depth_vs},
      {"sprite", sprite_vs},
      {"grid_fade_colour", grid_fade_colour_vs},
      {"distance_glow", distance_glow_vs},
      {"ribbon", ribbon_vs},
      {"trail_fade", trail_fade_vs},
      {"distance_glow_transformed", distance_glow_transformed_vs},
      {"ui_image", ui_image_vs},
      {"sky_two_layer", sky_two_layer_vs},
      {"background_layer", background_layer_vs},
      {"menu_image", menu_image_vs},
      {"two_layer_scroll", two_layer_scroll_vs},
      {"path_ribbon", path_ribbon_vs},
      {"lit_textured", lit_textured_vs},
      {"render_object", render_object_vs},
      {"billboard_textured", billboard_textured_vs},
      {"ribbon_additive", ribbon_additive_vs},
      {"billboard_fade", billboard_fade_vs},
      {"ribbon_textured_fade", ribbon_textured_fade_vs},
      {"lit_height_fade", lit_height_fade_vs},
      {"lit_textured_height_fade", lit_textured_height_fade_vs},
      {"menu_ramp_blend", menu_ramp_blend_vs},
      {"menu_textured", menu_textured_vs},
      {"menu_drum", menu_drum_vs},
      {"menu_overlay", menu_overlay_vs},
      {"light_colour_flat", light_colour_flat_vs},
      {"instanced_distance_glow", instanced_distance_glow_vs},
      {"instanced_ribbon", instanced_ribbon_vs},
      {"model_edge", model_edge_vs},
      {"model_face", model_face_vs},
      {"strip", strip_vs},
  };
  // The table is const and is searched with find, so an unknown name adds no entry and ends in a
  // null pointer.
  auto it = models.find(source);
  return it == models.end() ? nullptr : it->second;
}

// Functions can serve under another name: rim_lit_solid uses flat_colour_ps, as its lighting is
// finished per vertex.
PixelModel pixel_model(const std::string& source) {
  static const std::map<std::string, PixelModel> models = {
      {"velocity", velocity_ps},
      {"motion_blur", motion_blur_ps},
      {"layer_composite", layer_composite_ps},
      {"blur_horizontal", blur_horizontal_ps},
      {"blur_vertical", blur_vertical_ps},
      {"screen_copy", screen_copy_ps},
      {"screen_add", screen_add_ps},
      {"log_luminance", log_luminance_ps},
      {"luminance_average", luminance_average_ps},
      {"luminance_adapt", luminance_adapt_ps},
      {"bright_pass", bright_pass_ps},
      {"combine_eight", combine_eight_ps},
      {"tone_map", tone_map_ps},
      {"multi_tap", multi_tap_ps},
      {"vignette", vignette_ps},
      {"vignette_blend", vignette_blend_ps},
      {"depth_of_field", depth_of_field_ps},
      {"ripple", ripple_ps},
      {"rim_lit_solid", flat_colour_ps},
      {"solid_grey", solid_grey_ps},
      {"colour_fade", colour_fade_ps},
      {"colour_fade_pow", colour_fade_pow_ps},
      {"menu_colour", menu_colour_ps},
      {"menu_colour_glow", menu_colour_glow_ps},
      {"colour_distance_fade_bright", colour_distance_fade_bright_ps},
      {"grid_fade_colour", grid_fade_colour_ps},
      {"shape_glow", shape_glow_ps},
      {"grid_line", grid_line_ps},
      {"mapped_glow", mapped_glow_ps},
      {"ribbon", ribbon_ps},
      {"trail_fade", trail_fade_ps},
      {"ribbon_additive", ribbon_additive_ps},
      {"shape_textured", shape_textured_ps},
      {"point_sprite", point_sprite_ps},
      {"alpha_mask", alpha_mask_ps},
      {"sprite_modulate", sprite_modulate_ps},
      {"sprite_tinted", sprite_tinted_ps},
      {"ui_image", ui_image_ps},
      {"ui_image_faded", ui_image_faded_ps},
      {"ui_two_colour", ui_two_colour_ps},
      {"background_layer", background_layer_ps},
      {"menu_image", menu_image_ps},
      {"two_layer_scroll", two_layer_scroll_ps},
      {"path_ribbon", path_ribbon_ps},
      {"strip", strip_ps},
      {"lit_textured", lit_textured_ps},
      {"render_object", render_object_ps},
      {"menu_textured", menu_textured_ps},
      {"billboard_textured", billboard_textured_ps},
      {"billboard_fade", billboard_fade_ps},
      {"ribbon_textured_fade", ribbon_textured_fade_ps},
      {"textured_with_depth", textured_with_depth_ps},
      {"sky_two_layer", sky_two_layer_ps},
      {"menu_ramp_blend", menu_ramp_blend_ps},
      {"menu_drum_lit", menu_drum_lit_ps},
      {"menu_drum_textured", menu_drum_textured_ps},
      {"menu_overlay", menu_overlay_ps},
      {"menu_plate", menu_plate_ps},
      {"resource_item", resource_item_ps},
      {"sprite_shockwave", sprite_shockwave_ps},
      {"sprite_twirl", sprite_twirl_ps},
      {"grid_lit", grid_lit_ps},
      {"distance_glow", distance_glow_ps},
      {"lit_height_fade", lit_height_fade_ps},
      {"lit_textured_height_fade", lit_textured_height_fade_ps},
  };
  auto it = models.find(source);
  return it == models.end() ? nullptr : it->second;
}

}  // namespace vantor::shader_models
