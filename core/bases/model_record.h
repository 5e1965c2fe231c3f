// A model record of the loaded data, as far as the render side reads it: the
// key the instance map finds it under, the parts whose items the segment
// generator turns into outline segments, and its outline shape set, built on
// demand by the render side.
#pragma once

#include <cstdint>

namespace vantor {

struct ShapeSet;

struct ModelPart {
  const void* const* items = nullptr;  // the part's item references
  int32_t item_count = 0;
};

struct ModelRecord {
  uint32_t key = 0;
  float side_sign = 1.0f;      // copied into the shape set
  float node_values[2] = {};   // what the node transform is computed from
  const ModelPart* parts = nullptr;
  int32_t part_count = 0;
  ShapeSet* shape_set = nullptr;  // null until built
};

}  // namespace vantor
