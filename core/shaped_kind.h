// The base of every play-field shape kind, as far as the layers below the
// shapes read it: the base fields, the surface normal and the built-in start
// points. The kind classes and their operations live with the shapes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/vector_math.h"

namespace vantor {

// A record of the loaded kind definition table; the shapes read the rest.
struct KindDefinition {
  int32_t kind = 0;
  const char* name = nullptr;
  // Non-zero: the effect quads over a field of this definition draw without
  // the depth test.
  uint8_t effects_depth_off = 0;
};

class ShapedKind {
 public:
  ShapedKind() = default;
  ShapedKind(const ShapedKind&) = delete;
  ShapedKind& operator=(const ShapedKind&) = delete;
  virtual ~ShapedKind() = default;

  // Unit outward surface normal at (or nearest to) the point; part_hint is
  // the caller's, read and updated by kinds made of surface parts.
  virtual Vec4* normal_at(Vec4* out, const Vec4* point, int32_t* part_hint) = 0;
  // The kind's own start point for an index outside points.
  virtual Vec4* default_point(Vec4* out, int32_t index) = 0;
  // A point of the field; each call may give another. Kinds that do not
  // sample their surface answer the origin.
  virtual Vec4* random_point(Vec4* out);

  void* sim_object = nullptr;
  Vec4 bounds;      // half extents x, y, z
  Vec4 def_vector;  // the definition's vector (the camera's view margins)
  std::vector<Vec4> points;
  uint32_t reserved = 0;
  float def_scale = 0.0f;
  float def_value = 0.0f;  // the definition's value (the camera's start roll)
  void* linked_data = nullptr;
  const KindDefinition* definition = nullptr;
};

// The shape of the current play field; null when there is none.
extern ShapedKind* play_field_shape;

// points[index] inside the stored points, else the shape's default_point.
Vec4* kind_point_get(Vec4* out, ShapedKind* shape, int32_t index);

}  // namespace vantor
