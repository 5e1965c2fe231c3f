// The rectangle of the font code (a glyph's source area) and its helpers.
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

}  // namespace vantor
