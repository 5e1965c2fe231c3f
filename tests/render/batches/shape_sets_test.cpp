// Model instance submission and the models' outline shape sets.
#include <utility>
#include <vector>

#include "../world_fixture.h"
#include "render/batches/shape_tree.h"
#include "render/batches/transform_steps.h"

namespace vantor {
namespace {
namespace bc = batch_constants;

// Covers two paths: submitting a model instance, which ends as a record in the play source, and
// building a model's outline segments from its shape trees. The constructor registers the fake
// source, and the submission test reads its instances back. A part's segment array grows on
// append, while a set's part array has a fixed capacity until it is resized. A model record holds
// its set from the build until shape_set_release.
class ShapeSetTest : public testing::WorldTest {
 protected:
  // Members are constructed before this body runs, so models is already alive although it is
  // declared below.
  ShapeSetTest() { render_play_source_set(&models); }
  testing::FakePlaySource models;
};

TEST_F(ShapeSetTest, SubmissionsCopyTheParametersIntoTheInstanceRecord) {
  ModelRecord record;
  Model model{&record};
  ModelInstanceParams params;
  mat44_identity(&params.transform);
  params.transform.m[3][0] = 4;
  params.position[0] = 1, params.position[1] = 2, params.position[2] = 3;
  params.colour_a = Vec4{1, 0, 0, 1};
  params.colour_b = Vec4{0, 1, 0, 1};
  params.scale = 2.0f;
  int owner = 0;
  // Each of the three calls leaves out one argument, so each null is shown to stop the submission
  // by itself.
  model_instance_submit(nullptr, &model, &params);
  model_instance_submit(&owner, nullptr, &params);
  model_instance_submit(&owner, &model, nullptr);
  EXPECT_TRUE(models.instances.empty());
  model_instance_submit(&owner, &model, &params);
  // This route takes the model's record directly and no owner, which is why the second instance's
  // owner is null. Otherwise both routes must give the same values.
  model_instance_submit_record(&params, &record);
  ASSERT_EQ(models.instances.size(), 2u);
  for (const ModelInstanceRecord& r : models.instances) {
    EXPECT_EQ(r.model_record, &record);
    EXPECT_EQ(r.position.w, 1.0f);
    EXPECT_EQ(r.position.z, 3.0f);
    EXPECT_EQ(r.colour_b.y, 1.0f);  // the second colour first
    EXPECT_EQ(r.colour_a.x, 1.0f);
    EXPECT_EQ(r.transform.m[3][0], 4.0f);
    EXPECT_EQ(r.scale, 2.0f * bc::kInstanceScale);
  }
  EXPECT_EQ(models.instances[0].owner, &owner);
  EXPECT_EQ(models.instances[1].owner, nullptr);
}

TEST_F(ShapeSetTest, PartsGrowByHalfTheirCapacityInStepsOfFour) {
  struct Case {
    int32_t capacity, grown;
  } cases[] = {{0, 4}, {4, 8}, {8, 12}, {20, 32}};
  // Worked through: 4 + 2 = 6 rounds up to 8, 8 + 4 = 12 is already a multiple of four, and 20 +
  // 10 = 30 rounds up to 32. Half of nothing is nothing, yet an empty part still gets room for 4.
  for (const Case& c : cases) {
    ShapeSetPart part;
    ASSERT_TRUE(shape_set_part_reallocate(&part, c.capacity));
    const Vec4 a{1, 2, 3, 1}, b{4, 5, 6, 1}, colour{0.5f, 0.5f, 0.5f, 1};
    for (int32_t i = 0; i < c.capacity; ++i) shape_set_part_append_segment(&part, &a, &b, &colour);
    EXPECT_EQ(part.capacity, c.capacity);
    // The end points are swapped compared with the earlier segments, so start.x = 4 identifies the
    // new one.
    shape_set_part_append_segment(&part, &b, &a, &colour);
    EXPECT_EQ(part.capacity, c.grown) << c.capacity;
    EXPECT_EQ(part.segment_count, c.capacity + 1);
    EXPECT_EQ(part.segments[c.capacity].start.x, 4.0f);
    // With capacity 0 the first segment is the new one, which ends at a with z = 3, so there is no
    // old segment to check.
    if (c.capacity > 0) {
      EXPECT_EQ(part.segments[0].end.z, 6.0f) << "the old segments are kept";
    }
    EXPECT_TRUE(shape_set_part_reallocate(&part, 1));  // already big enough
    // The part does not free its array itself. It is released with delete[], so the reallocation
    // has to use new[].
    delete[] part.segments;
  }
}

TEST_F(ShapeSetTest, PartArraysRefuseToOverflowAndResizeEmptyThemFirst) {
  ShapeSet set;
  ASSERT_TRUE(shape_set_parts_resize(&set, 1, 3));
  EXPECT_TRUE(shape_set_parts_append(&set, 2));
  // The set has room for 3 parts and holds 1 + 2, so one more is refused and the count stays at 3.
  EXPECT_FALSE(shape_set_parts_append(&set, 1));
  EXPECT_EQ(set.part_count, 3);
  const Vec4 p{}, white{1, 1, 1, 1};
  shape_set_part_append_segment(&set.parts[0], &p, &p, &white);
  ASSERT_TRUE(shape_set_parts_resize(&set, 2, 3));  // same capacity: emptied, not reallocated
  EXPECT_EQ(set.part_count, 2);
  EXPECT_EQ(set.parts[0].segment_count, 0);
  EXPECT_EQ(set.parts[0].segments, nullptr);
  EXPECT_FALSE(shape_set_parts_resize(&set, 1, 0));  // no room for the part asked for
  EXPECT_EQ(set.part_capacity, 0);
}

// The items are shape trees over the record's points, flattened under the
// record's node transform (here a move by (7, 8, 0)).
TEST_F(ShapeSetTest, ABuildFlattensEveryItemOfEveryPartUnderTheNodeTransform) {
  const float points[3][3] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  const int32_t first_pair[1][2] = {{0, 1}}, second_pair[1][2] = {{1, 2}}, third_pair[1][2] = {{2, 0}};
  const ShapeColour half_red{0, 1.0f, 0.0f, 0.0f, 0.5f};
  ShapeLineListNode a, b, c;
  for (auto [node, pairs] : {std::pair{&a, first_pair}, {&b, second_pair}, {&c, third_pair}}) {
    node->kind = kShapeLineList;
    node->colour = &half_red;
    node->pairs = pairs;
    node->pair_count = 1;
  }
  const void* part0[2] = {&a, &b};
  const void* part2[1] = {&c};
  // The middle part has no items but still takes its place, so that part indices in the set match
  // those in the record.
  const ModelPart parts[3] = {{part0, 2}, {nullptr, 0}, {part2, 1}};
  const TransformStep move{kStepMove, 7, 8, 0, 0};
  const TransformStep* steps[1] = {&move};
  ModelRecord record;
  record.parts = parts;
  record.part_count = 3;
  record.points = points;
  record.point_count = 3;
  record.node_steps = steps;
  record.node_step_count = 1;
  record.side_sign = -1.0f;
  shape_set_build(&record);
  ASSERT_NE(record.shape_set, nullptr);
  const ShapeSet& set = *record.shape_set;
  EXPECT_EQ(set.side_sign, -1.0f);
  ASSERT_EQ(set.part_count, 3);
  ASSERT_EQ(set.parts[0].segment_count, 2);
  EXPECT_EQ(set.parts[1].segment_count, 0);  // a part without items stays empty
  ASSERT_EQ(set.parts[2].segment_count, 1);
  // Pair {0, 1} joins x = 1 and x = 2. The move by 7 gives 8 and 9, and y becomes 0 + 8.
  const ShapeSegment& first = set.parts[0].segments[0];
  EXPECT_EQ(first.start.x, 8.0f);
  EXPECT_EQ(first.start.y, 8.0f);
  EXPECT_EQ(first.end.x, 9.0f);
  EXPECT_EQ(set.parts[0].segments[1].start.x, 9.0f);
  // Pair {2, 0} runs backwards, from 3 + 7 = 10 to 1 + 7 = 8, so the order within a pair is kept.
  EXPECT_EQ(set.parts[2].segments[0].start.x, 10.0f);
  EXPECT_EQ(set.parts[2].segments[0].end.x, 8.0f);
  // The colour premultiplied by its alpha, alpha 1.
  EXPECT_EQ(first.colour.x, 0.5f);
  EXPECT_EQ(first.colour.w, 1.0f);

  ShapeSet* built = record.shape_set;
  shape_set_build(&record);  // building twice keeps the first set
  EXPECT_EQ(record.shape_set, built);
  shape_set_build(nullptr);

  // Freeing through the record leaves no pointer to freed memory behind,
  // and a later build makes a new set.
  shape_set_release(&record);
  EXPECT_EQ(record.shape_set, nullptr);
  const Mat44 id = [] {
    Mat44 m;
    mat44_identity(&m);
    return m;
  }();
  const Vec4 tint{1, 1, 1, 1};
  line_part_submit(&id, &record, &tint, 0);  // draws nothing, reads nothing freed
  shape_set_build(&record);
  ASSERT_NE(record.shape_set, nullptr);
  EXPECT_EQ(record.shape_set->parts[0].segment_count, 2);
  // The rebuilt set is a new allocation and needs a release of its own.
  shape_set_release(&record);
  shape_set_destroy(nullptr);
}

}  // namespace
}  // namespace vantor
