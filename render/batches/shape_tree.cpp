/*
 * Walks a shape tree depth first and appends its lines and arcs as segments to one part. The
 * matrix is passed down the recursion: a transforming node composes a new one for its child, a
 * group hands its own on unchanged, and the leaves apply it to their end points. Every leaf ends
 * in shape_segment_emit, which folds alpha into the colour before the segment is stored.
 */
#include "render/batches/shape_tree.h"

#include <cmath>

#include "render/batches/constants.h"

namespace vantor {
namespace bc = batch_constants;

void shape_segment_emit(ShapeSetPart* list, const Vec4* a, const Vec4* b, const ShapeColour* colour) {
  // A red of 0.8 at alpha 0.5 is stored as 0.4 with alpha 1, so when the outline is drawn its
  // alpha comes from the tint alone and this one is not applied twice.
  const Vec4 c{colour->r * colour->a, colour->g * colour->a, colour->b * colour->a, 1.0f};
  shape_set_part_append_segment(list, a, b, &c);
}

namespace {

void emit_transformed(ShapeSetPart* list, const Mat44* matrix, const Vec4& a, const Vec4& b,
                      const ShapeColour* colour) {
  Vec4 ta, tb;
  vec4_transform_mat4(&ta, &a, matrix);
  vec4_transform_mat4(&tb, &b, matrix);
  shape_segment_emit(list, &ta, &tb, colour);
}

void line_list(ShapeSetPart* list, const Mat44* matrix, const ShapeTreePoints* shape, const ShapeLineListNode& n) {
  if (n.colour == nullptr || n.pair_count <= 0 || n.pairs == nullptr) return;
  // A missing point table counts as zero points, so the range test below rejects each pair before
  // the table is touched.
  const int32_t points = shape != nullptr && shape->points != nullptr ? shape->point_count : 0;
  for (int32_t k = 0; k < n.pair_count; ++k) {
    const int32_t i = n.pairs[k][0], j = n.pairs[k][1];
    // Skips just this pair; the rest of the list is still drawn.
    if (i < 0 || j < 0 || i >= points || j >= points) continue;
    const float* p = shape->points[i];
    const float* q = shape->points[j];
    emit_transformed(list, matrix, {p[0], p[1], p[2], 1.0f}, {q[0], q[1], q[2], 1.0f}, n.colour);
  }
}

Vec4 arc_point(const ShapeArcNode& n, float angle) {
  const float c = float(std::cos(double(angle)));
  const float s = float(std::sin(double(angle)));
  return {std::fma(n.radius, c, n.centre[0]), std::fma(n.radius, s, n.centre[1]), n.centre[2], 1.0f};
}

void arc(ShapeSetPart* list, const Mat44* matrix, const ShapeArcNode& n) {
  if (n.colour == nullptr) return;
  const float base = n.phase * bc::kArcPhaseScale;
  // first_segment cuts the start off the circle: 8 segments with first_segment 6 draw k = 6 and 7,
  // the stretch from t 0.75 to 1. With a first_segment of 0 or more, a segment count of zero runs
  // no step, so the divisions below do not meet a zero.
  for (int32_t k = n.first_segment; k < n.segments; ++k) {
    const float t0 = float(k) / float(n.segments);
    // The same expression gives the next step's t0, so neighbouring chords meet in exactly the
    // same point.
    const float t1 = float(k + 1) / float(n.segments);
    const float angle0 = std::fma(t0, bc::kArcFullTurn, base);
    const float angle1 = std::fma(t1, bc::kArcFullTurn, base);
    emit_transformed(list, matrix, arc_point(n, angle0), arc_point(n, angle1), n.colour);
  }
}

}  // namespace

void shape_tree_flatten(ShapeSetPart* list, const Mat44* matrix, const ShapeTreePoints* shape, const ShapeNode* node,
                        int32_t depth) {
  // A node at the limit itself is still processed. The test also ends the recursion for a tree
  // that leads back into itself.
  if (node == nullptr || depth > bc::kShapeTreeDepthLimit) return;
  switch (node->kind) {
    case kShapeLineList: line_list(list, matrix, shape, *static_cast<const ShapeLineListNode*>(node)); break;
    case kShapeArc: arc(list, matrix, *static_cast<const ShapeArcNode*>(node)); break;
    case kShapeTransformedChild: {
      const auto& n = *static_cast<const ShapeTransformedChildNode*>(node);
      // A matrix local to this branch, so siblings of this node still see the parent's matrix.
      Mat44 child;
      transform_compose(&child, matrix, n.steps, n.step_count);
      shape_tree_flatten(list, &child, shape, n.child, depth + 1);
      break;
    }
    case kShapeGroup: {
      const auto& n = *static_cast<const ShapeGroupNode*>(node);
      for (int32_t k = 0; n.children != nullptr && k < n.child_count; ++k)
        shape_tree_flatten(list, matrix, shape, n.children[k], depth + 1);
      break;
    }
    default: break;
  }
}

}  // namespace vantor
