// Model instance submission and the models' outline shape sets.
#include <vector>

#include "../world_fixture.h"

namespace vantor {
namespace {
namespace bc = batch_constants;

// Node transform: a move by the record's two values; each item becomes one
// segment from the item's number to the node's x, and is recorded.
class ModelSource : public testing::FakePlaySource {
 public:
  void model_node_transform(Mat44* out, const Mat44* parent, const ModelRecord* model) override {
    *out = *parent;
    out->m[3][0] += model->node_values[0];
    out->m[3][1] += model->node_values[1];
  }
  void shape_segments_generate(ShapeSetPart* part, const Mat44* node, const ModelRecord*, const void* item,
                               int32_t depth) override {
    generated.push_back(item);
    depths.push_back(depth);
    const float n = float(*static_cast<const int*>(item));
    const Vec4 a{n, 0, 0, 1}, b{node->m[3][0], node->m[3][1], 0, 1}, white{1, 1, 1, 1};
    shape_set_part_append_segment(part, &a, &b, &white);
  }
  std::vector<const void*> generated;
  std::vector<int32_t> depths;
};

class ShapeSetTest : public testing::WorldTest {
 protected:
  ShapeSetTest() { render_play_source_set(&models); }
  ModelSource models;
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
  model_instance_submit(nullptr, &model, &params);
  model_instance_submit(&owner, nullptr, &params);
  model_instance_submit(&owner, &model, nullptr);
  EXPECT_TRUE(models.instances.empty());
  model_instance_submit(&owner, &model, &params);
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
  for (const Case& c : cases) {
    ShapeSetPart part;
    ASSERT_TRUE(shape_set_part_reallocate(&part, c.capacity));
    const Vec4 a{1, 2, 3, 1}, b{4, 5, 6, 1}, colour{0.5f, 0.5f, 0.5f, 1};
    for (int32_t i = 0; i < c.capacity; ++i) shape_set_part_append_segment(&part, &a, &b, &colour);
    EXPECT_EQ(part.capacity, c.capacity);
    shape_set_part_append_segment(&part, &b, &a, &colour);
    EXPECT_EQ(part.capacity, c.grown) << c.capacity;
    EXPECT_EQ(part.segment_count, c.capacity + 1);
    EXPECT_EQ(part.segments[c.capacity].start.x, 4.0f);
    if (c.capacity > 0) {
      EXPECT_EQ(part.segments[0].end.z, 6.0f) << "the old segments are kept";
    }
    EXPECT_TRUE(shape_set_part_reallocate(&part, 1));  // already big enough
    delete[] part.segments;
  }
}

TEST_F(ShapeSetTest, PartArraysRefuseToOverflowAndResizeEmptyThemFirst) {
  ShapeSet set;
  ASSERT_TRUE(shape_set_parts_resize(&set, 1, 3));
  EXPECT_TRUE(shape_set_parts_append(&set, 2));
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

TEST_F(ShapeSetTest, ABuildGeneratesEveryItemOfEveryPartUnderTheNodeTransform) {
  const int items[3] = {10, 20, 30};
  const void* part0[2] = {&items[0], &items[1]};
  const void* part2[1] = {&items[2]};
  const ModelPart parts[3] = {{part0, 2}, {nullptr, 0}, {part2, 1}};
  ModelRecord record;
  record.parts = parts;
  record.part_count = 3;
  record.side_sign = -1.0f;
  record.node_values[0] = 7, record.node_values[1] = 8;
  shape_set_build(&record);
  ASSERT_NE(record.shape_set, nullptr);
  const ShapeSet& set = *record.shape_set;
  EXPECT_EQ(set.side_sign, -1.0f);
  ASSERT_EQ(set.part_count, 3);
  EXPECT_EQ(models.generated, (std::vector<const void*>{&items[0], &items[1], &items[2]}));
  EXPECT_EQ(models.depths, (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(set.parts[0].segment_count, 2);
  EXPECT_EQ(set.parts[1].segment_count, 0);  // a part without items stays empty
  EXPECT_EQ(set.parts[2].segments[0].start.x, 30.0f);
  EXPECT_EQ(set.parts[2].segments[0].end.y, 8.0f);

  ShapeSet* first = record.shape_set;
  shape_set_build(&record);  // building twice keeps the first set
  EXPECT_EQ(record.shape_set, first);
  EXPECT_EQ(models.generated.size(), 3u);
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
  shape_set_release(&record);
  shape_set_destroy(nullptr);
}

}  // namespace
}  // namespace vantor
