/*
 * Derives points from the current field's shape, or zero without one.
 */
#include "render/play/play_area.h"

#include "core/bases/shaped_kind.h"
#include "render/constants.h"

namespace vantor {

namespace rc = render_constants;

Vec4* play_area_anchor_position(Vec4* out, int32_t index) {
  *out = Vec4{};
  const ShapedKind* field = play_field_shape;
  // The cast makes -1 4294967295, so one comparison rejects both ends.
  if (field == nullptr || uint32_t(index) > 3u) return out;
  const float m = rc::kPlayAreaAnchorMargin;
  const float hx = field->bounds.x;
  const float hy = field->bounds.y;
  // With extents 10 and 6 and margin 1, index 1 gives (9, -5).
  out->x = (index == 1 || index == 2) ? hx - m : m - hx;
  out->y = index >= 2 ? hy - m : m - hy;
  return out;
}

Vec4* play_field_pick_position(Vec4* out) {
  if (play_field_shape == nullptr) {
    *out = Vec4{};
    return out;
  }
  return play_field_shape->random_point(out);
}

}  // namespace vantor
