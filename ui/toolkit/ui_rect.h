// The rectangle of the font code (a glyph's source area), the two-float
// vector, and their helpers.
#pragma once

#include <cstdint>

namespace vantor {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

void rect_set_position(Rect* r, float x, float y);
void rect_set(Rect* r, float x, float y, float width, float height);
float rect_right(const Rect* r);
float rect_bottom(const Rect* r);
// x + width times the centre factor, as one fused multiply-add.
float rect_centre_x(const Rect* r);
// 1 when the two overlap; touching edges count.
int32_t rect_overlaps(const Rect* a, const Rect* b);
// The size is cleared first, then all four stored.
void rect_set_from(Rect* r, float x, float y, float width, float height);
// Position (x, y), size 0.
void rect_from_points(Rect* r, float x, float y);
// y + height times the title's factor, one fused multiply-add in double.
float rect_y_offset(const Rect* r);
// 1 when the point lies inside or on an edge.
struct Vec2;
int32_t rect_contains(const Rect* r, const Vec2* p);
void rect_set_zero(Rect* r);
// The size cleared first, then all four copied.
void rect_copy(Rect* out, const Rect* r);

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
};

void vec2_set_zero(Vec2* out);
void vec2_set(Vec2* out, float x, float y);
void vec2_copy(Vec2* out, const Vec2* v);
void vec2_copy_b(Vec2* out, const Vec2* v);
void vec2_copy_c(Vec2* out, const Vec2* v);
void vec2_copy_d(Vec2* out, const Vec2* v);
void vec2_add(Vec2* out, const Vec2* a, const Vec2* b);
void vec2_sub(Vec2* out, const Vec2* a, const Vec2* b);
void vec2_scale(Vec2* out, const Vec2* v, float s);
// The reciprocal in double, rounded to single, times each part; no check
// of s.
void vec2_divide(Vec2* out, const Vec2* v, float s);
float vec2_x(const Vec2* v);
float vec2_y(const Vec2* v);

}  // namespace vantor
