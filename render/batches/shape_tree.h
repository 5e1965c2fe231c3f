// Shapes described as small trees (groups, nodes that transform their
// child, line lists over the shape's point table, circular arcs) flattened
// once into a list of coloured segments, each end already carried by the
// matrices of the nodes above it.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"
#include "render/batches/shape_sets.h"
#include "render/batches/transform_steps.h"

namespace vantor {

// A colour object: a word of its own, then r, g, b, a.
struct ShapeColour {
  uint32_t word = 0;
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

enum ShapeNodeKind : int32_t {
  kShapeLineList = 1,
  kShapeArc = 2,
  kShapeTransformedChild = 3,
  kShapeGroup = 4,
};

// Every node starts with its kind; the walk reads the fields of the kind's
// record below. A node of another kind produces nothing.
struct ShapeNode {
  int32_t kind = 0;
};
struct ShapeLineListNode : ShapeNode {
  const ShapeColour* colour = nullptr;
  const int32_t (*pairs)[2] = nullptr;  // indices into the shape's points
  int32_t pair_count = 0;
};
struct ShapeArcNode : ShapeNode {
  const ShapeColour* colour = nullptr;
  float centre[3] = {};
  float radius = 0.0f;
  int32_t segments = 0;  // of the full circle
  float phase = 0.0f;    // in the arcs' phase unit
  int32_t first_segment = 0;
};
struct ShapeTransformedChildNode : ShapeNode {
  const ShapeNode* child = nullptr;
  const TransformStep* const* steps = nullptr;
  int32_t step_count = 0;
};
struct ShapeGroupNode : ShapeNode {
  const ShapeNode* const* children = nullptr;
  int32_t child_count = 0;
};

// The point table the line lists index.
struct ShapeTreePoints {
  const float (*points)[3] = nullptr;
  int32_t point_count = 0;
};

// Appends the segments of node and everything below it, carried by matrix;
// depth is 0 for a root. Nodes deeper than the depth limit, line-list pairs
// naming no point of the shape and nodes without a colour produce nothing.
void shape_tree_flatten(ShapeSetPart* list, const Mat44* matrix, const ShapeTreePoints* shape, const ShapeNode* node,
                        int32_t depth);
// One segment (a, b) in the colour premultiplied by its alpha, alpha 1.
void shape_segment_emit(ShapeSetPart* list, const Vec4* a, const Vec4* b, const ShapeColour* colour);

}  // namespace vantor
