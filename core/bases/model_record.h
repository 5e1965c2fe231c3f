// A model record of the loaded data, as far as the render side reads it: the
// key the instance map finds it under, the parts whose items (shape trees
// over the record's points) are flattened into outline segments under the
// record's node transform, and its outline shape set, built on demand by the
// render side.
#pragma once

#include <cstdint>

namespace vantor {

struct ShapeSet;
struct TransformStep;

struct ModelPart {
  const void* const* items = nullptr;  // the part's root shape nodes
  int32_t item_count = 0;
};

struct ModelRecord {
  uint32_t key = 0;
  float side_sign = 1.0f;      // copied into the shape set
  // The node transform's steps, applied to the identity.
  const TransformStep* const* node_steps = nullptr;
  int32_t node_step_count = 0;
  const float (*points)[3] = nullptr;  // what the trees' line lists index
  int32_t point_count = 0;
  const ModelPart* parts = nullptr;
  int32_t part_count = 0;
  ShapeSet* shape_set = nullptr;  // null until built
};

}  // namespace vantor
