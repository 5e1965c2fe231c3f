/*
 * Small free functions over a rectangle stored as position and size, and over a two-float vector.
 * Right and bottom edges are worked out on each call, so moving a rectangle never leaves a stale
 * edge. Pointers are used without a null check, and the tests expect sizes that are not negative.
 */
#include "ui/toolkit/ui_rect.h"

#include <cmath>

#include "ui/constants.h"

namespace vantor {

void rect_set_position(Rect* r, float x, float y) {
  r->x = x;
  r->y = y;
}

void rect_set(Rect* r, float x, float y, float width, float height) {
  r->x = x;
  r->y = y;
  r->width = width;
  r->height = height;
}

float rect_right(const Rect* r) { return r->x + r->width; }
float rect_bottom(const Rect* r) { return r->y + r->height; }
// The fused form rounds once, so the last bit can differ from a separate multiply and add.
float rect_centre_x(const Rect* r) { return std::fma(r->width, ui_constants::kRectCentreFactor, r->x); }

// Each test rules out a gap on one side. With a at x 0 and width 10, b at x 10 still overlaps and
// b at 10.5 does not. The negated form makes a NaN coordinate answer 0.
int32_t rect_overlaps(const Rect* a, const Rect* b) {
  if (!(a->x + a->width >= b->x)) return 0;
  if (!(b->x + b->width >= a->x)) return 0;
  if (!(a->y + a->height >= b->y)) return 0;
  if (!(b->y + b->height >= a->y)) return 0;
  return 1;
}

void rect_set_from(Rect* r, float x, float y, float width, float height) {
  r->width = 0.0f;
  r->height = 0.0f;
  rect_set(r, x, y, width, height);
}

void rect_from_points(Rect* r, float x, float y) {
  r->width = 0.0f;
  r->height = 0.0f;
  rect_set_position(r, x, y);
}

float rect_y_offset(const Rect* r) {
  // The sum is done in double and narrowed to float only at the end.
  return float(std::fma(double(r->height), ui_constants::kRectYOffsetFactor, double(r->y)));
}

int32_t rect_contains(const Rect* r, const Vec2* p) {
  // Both edges are included, so a point on the border shared by two adjoining rectangles is in
  // both. A negative width or height contains nothing.
  return (r->x <= p->x && p->x <= r->x + r->width && r->y <= p->y && p->y <= r->y + r->height) ? 1 : 0;
}

void rect_set_zero(Rect* r) { *r = Rect{}; }

void rect_copy(Rect* out, const Rect* r) {
  // The size is cleared before r is read, so out must be a different rectangle: copied onto
  // itself, it would end with size 0.
  out->width = 0.0f;
  out->height = 0.0f;
  *out = *r;
}

void vec2_set_zero(Vec2* out) { *out = Vec2{}; }
void vec2_set(Vec2* out, float x, float y) { *out = Vec2{x, y}; }
void vec2_copy(Vec2* out, const Vec2* v) { *out = *v; }
void vec2_copy_b(Vec2* out, const Vec2* v) { *out = *v; }
void vec2_copy_c(Vec2* out, const Vec2* v) { *out = *v; }
void vec2_copy_d(Vec2* out, const Vec2* v) { *out = *v; }
// The result is built in full before it is stored, so out may be a or b; the same holds for the
// other vector operations.
void vec2_add(Vec2* out, const Vec2* a, const Vec2* b) { *out = Vec2{a->x + b->x, a->y + b->y}; }
void vec2_sub(Vec2* out, const Vec2* a, const Vec2* b) { *out = Vec2{a->x - b->x, a->y - b->y}; }
void vec2_scale(Vec2* out, const Vec2* v, float s) { *out = Vec2{v->x * s, v->y * s}; }

void vec2_divide(Vec2* out, const Vec2* v, float s) {
  // One rounded reciprocal serves both parts, so a result can differ in the last bit from a direct
  // division. With s = 4, (8, 2) gives (2, 0.5); with s = 0, a part of 2 becomes infinite and a
  // part of 0 becomes NaN.
  const float r = float(1.0 / double(s));
  *out = Vec2{v->x * r, v->y * r};
}

float vec2_x(const Vec2* v) { return v->x; }
float vec2_y(const Vec2* v) { return v->y; }

}  // namespace vantor
