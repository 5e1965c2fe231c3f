// Shape trees flattened into segment lists: line lists over the point
// table, arcs, transformed children and groups, to the depth limit.
#include "render/batches/shape_tree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace vantor {
namespace {

struct Flattened {
  ShapeSetPart part;
  ~Flattened() { delete[] part.segments; }
  const ShapeSegment& operator[](int i) const { return part.segments[i]; }
  int count() const { return part.segment_count; }
};

Mat44 identity() {
  Mat44 m;
  mat44_identity(&m);
  return m;
}

const float kPoints[5][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {2, 2, 2}};
const ShapeTreePoints kShape{kPoints, 5};
const ShapeColour kHalfRed{0, 1.0f, 0.5f, 0.0f, 0.5f};

ShapeLineListNode line_list(const int32_t (*pairs)[2], int32_t count, const ShapeColour* colour = &kHalfRed) {
  ShapeLineListNode n;
  n.kind = kShapeLineList;
  n.colour = colour;
  n.pairs = pairs;
  n.pair_count = count;
  return n;
}

ShapeArcNode arc(int32_t segments, int32_t first) {
  ShapeArcNode n;
  n.kind = kShapeArc;
  n.colour = &kHalfRed;
  n.centre[0] = 10, n.centre[1] = 20, n.centre[2] = 5;
  n.radius = 2;
  n.segments = segments;
  n.first_segment = first;
  return n;
}

TEST(ShapeTree, LineListsSkipPairsNamingNoPointAndPremultiplyTheColour) {
  const int32_t pairs[4][2] = {{0, 1}, {2, 5}, {-1, 0}, {3, 4}};
  const ShapeLineListNode n = line_list(pairs, 4);
  Mat44 m = identity();
  m.m[3][0] = 100;
  Flattened out;
  shape_tree_flatten(&out.part, &m, &kShape, &n, 0);
  ASSERT_EQ(out.count(), 2);
  EXPECT_EQ(out[0].start.x, 100.0f);
  EXPECT_EQ(out[0].end.x, 101.0f);
  EXPECT_EQ(out[0].end.w, 1.0f);
  EXPECT_EQ(out[1].start.z, 1.0f);
  EXPECT_EQ(out[1].end.x, 102.0f);
  EXPECT_EQ(out[0].colour.x, 0.5f);  // r x a
  EXPECT_EQ(out[0].colour.y, 0.25f);
  EXPECT_EQ(out[0].colour.w, 1.0f);

  // No colour, no pairs, a null node, an unknown kind: nothing.
  const ShapeLineListNode uncoloured = line_list(pairs, 4, nullptr), empty = line_list(pairs, 0);
  ShapeNode unknown;
  unknown.kind = 7;
  const ShapeNode* const nodes[] = {&uncoloured, &empty, nullptr, &unknown};
  for (const ShapeNode* node : nodes) shape_tree_flatten(&out.part, &m, &kShape, node, 0);
  EXPECT_EQ(out.count(), 2);
}

TEST(ShapeTree, ArcsRunFromTheirFirstSegmentAroundTheCircle) {
  const Mat44 m = identity();
  Flattened full;
  const ShapeArcNode circle = arc(8, 0);
  shape_tree_flatten(&full.part, &m, &kShape, &circle, 0);
  ASSERT_EQ(full.count(), 8);
  for (int k = 0; k < 8; ++k) {
    const Vec4& p = full[k].start;
    EXPECT_NEAR(std::hypot(p.x - 10, p.y - 20), 2.0f, 1e-5f) << k;
    EXPECT_EQ(p.z, 5.0f);
    if (k > 0) {
      EXPECT_EQ(full[k].start.x, full[k - 1].end.x);
    }
  }
  EXPECT_NEAR(full[7].end.x, full[0].start.x, 1e-5f);
  EXPECT_NEAR(full[7].end.y, full[0].start.y, 1e-5f);
  EXPECT_NEAR(full[2].start.x, 10.0f, 1e-5f);  // a quarter turn on
  EXPECT_NEAR(full[2].start.y, 22.0f, 1e-5f);

  Flattened part;
  const ShapeArcNode tail = arc(8, 6), none = arc(8, 8);
  shape_tree_flatten(&part.part, &m, &kShape, &tail, 0);
  shape_tree_flatten(&part.part, &m, &kShape, &none, 0);
  ASSERT_EQ(part.count(), 2);
  EXPECT_NEAR(part[0].start.x, full[6].start.x, 1e-5f);
  EXPECT_NEAR(part[1].end.y, full[7].end.y, 1e-5f);
}

// A group at the root, then a chain of transformed children each moving one
// unit along x; the chain's last child is a group of a line list and an arc.
struct Tree {
  explicit Tree(int chain_length) : links(size_t(chain_length)) {
    list = line_list(pairs, 1);
    circle = arc(4, 0);
    leaf_children[0] = &list;
    leaf_children[1] = &circle;
    leaf.kind = kShapeGroup;
    leaf.children = leaf_children;
    leaf.child_count = 2;
    for (size_t i = 0; i < links.size(); ++i) {
      links[i].kind = kShapeTransformedChild;
      links[i].steps = steps;
      links[i].step_count = 2;
      links[i].child = i + 1 < links.size() ? static_cast<const ShapeNode*>(&links[i + 1]) : &leaf;
    }
    root_children[0] = links.empty() ? static_cast<const ShapeNode*>(&leaf) : &links[0];
    root.kind = kShapeGroup;
    root.children = root_children;
    root.child_count = 1;
  }
  const int32_t pairs[1][2] = {{0, 1}};
  const TransformStep move{kStepMove, 1, 0, 0, 0};
  const TransformStep* const steps[2] = {nullptr, &move};
  ShapeLineListNode list;
  ShapeArcNode circle;
  const ShapeNode* leaf_children[2];
  ShapeGroupNode leaf;
  std::vector<ShapeTransformedChildNode> links;
  const ShapeNode* root_children[1];
  ShapeGroupNode root;
};

TEST(ShapeTree, NodesAreWalkedToDepthEightAndCarryTheirMoves) {
  const Mat44 m = identity();
  {
    // Root 0, six links 1-6, the leaf group 7, its line list and arc 8.
    Tree tree(6);
    Flattened out;
    shape_tree_flatten(&out.part, &m, &kShape, &tree.root, 0);
    ASSERT_EQ(out.count(), 1 + 4);
    EXPECT_EQ(out[0].start.x, 6.0f);
    EXPECT_EQ(out[0].end.x, 7.0f);
    EXPECT_NEAR(out[1].start.x, 10.0f + 2.0f + 6.0f, 1e-5f);
  }
  {
    // One link more puts the leaf's children at depth 9.
    Tree tree(7);
    Flattened out;
    shape_tree_flatten(&out.part, &m, &kShape, &tree.root, 0);
    EXPECT_EQ(out.count(), 0);
  }
  {
    // A child's steps apply before its parent's matrix: scale, then move,
    // then the parent's move.
    const TransformStep scale{kStepScale, 2, 2, 2, 0};
    const TransformStep move{kStepMove, 1, 0, 0, 0};
    const TransformStep* const steps[2] = {&scale, &move};
    const int32_t pairs[1][2] = {{1, 4}};
    const ShapeLineListNode list = line_list(pairs, 1);
    ShapeTransformedChildNode node;
    node.kind = kShapeTransformedChild;
    node.child = &list;
    node.steps = steps;
    node.step_count = 2;
    Mat44 parent = identity();
    parent.m[3][1] = 50;
    Flattened out;
    shape_tree_flatten(&out.part, &parent, &kShape, &node, 0);
    ASSERT_EQ(out.count(), 1);
    EXPECT_EQ(out[0].start.x, 3.0f);  // 1 x 2 + 1
    EXPECT_EQ(out[0].start.y, 50.0f);
    EXPECT_EQ(out[0].end.x, 5.0f);   // 2 x 2 + 1
    EXPECT_EQ(out[0].end.y, 54.0f);  // 2 x 2 + 50
  }
}

}  // namespace
}  // namespace vantor
