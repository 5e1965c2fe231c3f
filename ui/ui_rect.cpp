/*
 * Stores rectangles as a corner and a size, so the right and bottom edges are sums worked out on
 * demand.
 */
#include "ui/ui_rect.h"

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
float rect_centre_x(const Rect* r) { return std::fma(r->width, ui_constants::kRectCentreFactor, r->x); }

// Each test is a negated >=, so a NaN coordinate gives 0. With a at x 0 and 10 wide and b at x 10,
// 10 >= 10 holds and the x axis passes.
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

}  // namespace vantor
