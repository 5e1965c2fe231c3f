/*
 * Supplies the base answers of the play-field shape, the lookups of its colours and start points,
 * and the slot naming the current field's shape. The combined settle and shape_vector rest on each
 * kind's own place_on_surface and surface_normal_at.
 */
#include "core/bases/shaped_kind.h"

#include <atomic>
#include <cstddef>

namespace vantor {

int32_t mesh_block_size = kMeshBlockSize;
float mesh_block_size_inv = 1.0f / float(kMeshBlockSize);

// The two values must change together, and the subdivision must not be 0. A value of 4 gives the
// inverse 0.25.
void mesh_block_size_set(int32_t subdivision) {
  mesh_block_size = subdivision;
  mesh_block_size_inv = 1.0f / float(subdivision);
}

uint32_t ShapedKind::shape_serial_next() {
  static std::atomic<uint32_t> last{0};
  // fetch_add returns the former value, so the first serial is 1. The atomic increment alone keeps
  // threads from drawing the same number, hence the relaxed order, and a wrap to 0 is skipped.
  uint32_t serial = last.fetch_add(1, std::memory_order_relaxed) + 1;
  while (serial == 0) serial = last.fetch_add(1, std::memory_order_relaxed) + 1;
  return serial;
}

int32_t ShapedKind::get_kind() const { return kBaseKind; }

namespace {

constexpr Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

Vec4* ShapedKind::shape_last_colour_get(Vec4* out) const {
  *out = colour_set ? colour_set->colours[3] : kWhite;
  return out;
}

Vec4* shape_colour_get(Vec4* out, const ShapedKind* shape, int32_t index) {
  // Index 1 and 3 both give c2, 2 gives c1.
  constexpr int kEntry[4] = {0, 2, 1, 2};
  const ShapeColourSet* set = shape ? shape->colour_set : nullptr;
  // A missing shape or set is tested first, so even index -1 then gives white and not the zero
  // vector.
  if (!set || index < -1 || index > 3) *out = kWhite;
  else if (index == -1) *out = Vec4{};
  else *out = set->colours[kEntry[index]];
  return out;
}

bool ShapedKind::settle_with_normal(Vec4* position, Vec4* direction, Vec4* velocity, float height, int32_t* hint,
                                    Vec4* normal) {
  // Settling comes first because it moves the position and may change the hint, and the normal
  // must belong to the result.
  place_on_surface(position, direction, velocity, nullptr, hint, height);
  const Vec4 at = *position;
  surface_normal_at(normal, &at, hint);
  return false;
}

bool ShapedKind::settle_unmoved(Vec4*, Vec4*, const Vec4*) { return false; }

bool ShapedKind::flag_query() const { return true; }

void ShapedKind::shape_vector(Vec4* out, const Vec4* position, void* extra) {
  // Stands in for a missing hint during this one call, so whatever a kind stores there is dropped.
  // A non-null extra must point to an int32_t.
  int32_t none = -1;
  surface_normal_at(out, position, extra != nullptr ? static_cast<int32_t*>(extra) : &none);
}

PlayFieldShapeSlot play_field_shape;

PlayFieldShapeSlot& PlayFieldShapeSlot::operator=(ShapedKind* shape) {
  shape_ = shape;
  // Null is passed on as well, so both sides change together when a field ends.
  play_field_shape_register(shape);
  return *this;
}

Vec4* kind_point_get(Vec4* out, ShapedKind* shape, int32_t index) {
  // With three stored points, indices 0 to 2 read the list, while -1 and 3 go to default_point.
  if (index >= 0 && size_t(index) < shape->start_points.size()) {
    *out = shape->start_points[size_t(index)];
    return out;
  }
  return shape->default_point(out, index);
}

}  // namespace vantor
