// The cell bucket index over a grid of 4 x 4 x 4 cells of 32 units laid
// over a play field: spheres and cells added, the counting sort, the full
// index, the layout kept per field and the storage a failed prepare lacks.
#include <gtest/gtest.h>

#include "core/bases/shaped_kind.h"
#include "render/sim/bucket_index.h"
#include "render/sim/sim_constants.h"
#include "shapes/kinds/shaped_kind_default.h"

namespace vantor {
namespace {

namespace sc = sim_constants;

// Extents of 48 and a margin of 16: the grid spans -64 to 64 on each axis.
class BucketIndexTest : public ::testing::Test {
 protected:
  BucketIndexTest() : field(20.0f, 10.0f, 4.0f) {
    static_assert(sc::kBucketMargin == 16.0f && sc::kBucketCellScale == 1.0f / 32.0f);
    field.bounds = Vec4{48.0f, 48.0f, 48.0f, 0.0f};
    play_field_shape = &field;
  }
  ~BucketIndexTest() override {
    play_field_shape = nullptr;
    bucket_grid = BucketGrid{};
  }
  ShapedKindDefault field;
  CellBucketIndex index;
};

TEST_F(BucketIndexTest, SpheresAddARecordForEveryCellTheirBoxCovers) {
  ASSERT_EQ(bucket_index_prepare(&index), 1u);
  ASSERT_EQ(bucket_grid.cells[0], 4);
  ASSERT_EQ(bucket_grid.cell_total, 65u);
  struct Case {
    Vec4 centre;
    float radius;
    uint32_t result;
    uint32_t records;
  } cases[] = {
      {{0, 0, 0, 1}, 0.0f, 1, 1},      // one cell, the centre's
      {{0, 0, 0, 1}, 1.0f, 1, 8},      // two cells along each axis
      {{40, 0, 0, 1}, 0.0f, 1, 0},     // the last layer along x: none
      {{-100, 0, 0, 1}, 0.0f, 1, 0},   // outside the grid: none, still 1
      {{-70, 0, 0, 1}, 0.0f, 1, 1},    // less than a cell below: cell 0 of x
      {{-60, -60, -60, 1}, 0.0f, 1, 1},
  };
  for (const Case& c : cases) {
    bucket_index_reset(&index);
    EXPECT_EQ(bucket_index_add_sphere(&index, &c.centre, c.radius, 2.0f), c.result) << c.centre.x << " " << c.radius;
    EXPECT_EQ(index.record_count, c.records) << c.centre.x << " " << c.radius;
    if (c.records == 1) {
      EXPECT_EQ(int32_t(index.records[0].cell), bucket_cell_of_point(&c.centre));
      EXPECT_EQ(index.records[0].radius_sq, c.radius * c.radius);
      EXPECT_EQ(index.records[0].value, 2.0f);
    }
  }
  const Vec4 last{40, 0, 0, 1};
  EXPECT_GE(bucket_cell_of_point(&last), 0) << "the last layer's cell is found";
}

TEST_F(BucketIndexTest, TheSortGroupsByCellInTheOrderOfAdding) {
  ASSERT_EQ(bucket_index_prepare(&index), 1u);
  const Vec4 p{0, 0, 0, 1};
  const uint32_t cells[] = {7, 3, 7, 0, 63, 3, 7};
  for (size_t i = 0; i < std::size(cells); ++i)
    ASSERT_EQ(bucket_index_add_cell(&index, cells[i], &p, 1.0f, float(i)), 1u);
  bucket_index_sort(&index);
  EXPECT_EQ(index.cell_starts[64], index.record_count);
  const auto run = [&](uint32_t c) {
    std::vector<float> values;
    for (uint32_t i = index.cell_starts[c]; i < index.cell_starts[c + 1]; ++i) values.push_back(index.sorted[i].value);
    return values;
  };
  EXPECT_EQ(run(7), (std::vector<float>{0, 2, 6}));
  EXPECT_EQ(run(3), (std::vector<float>{1, 5}));
  EXPECT_EQ(run(0), (std::vector<float>{3}));
  EXPECT_EQ(run(63), (std::vector<float>{4}));
  EXPECT_TRUE(run(5).empty());
  // A cell at or past the cell count is refused: the sort indexes with it.
  EXPECT_EQ(bucket_index_add_cell(&index, 64, &p, 1.0f, 0.0f), 0u);
  EXPECT_EQ(bucket_index_add_cell(&index, 0xFFFFFFFFu, &p, 1.0f, 0.0f), 0u);
}

TEST_F(BucketIndexTest, AFullIndexRefusesFurtherRecords) {
  ASSERT_EQ(bucket_index_prepare(&index), 1u);
  const Vec4 p{0, 0, 0, 1};
  for (uint32_t i = 0; i + 1 < kBucketRecordLimit; ++i) ASSERT_EQ(bucket_index_add_cell(&index, 1, &p, 0.0f, 0.0f), 1u);
  EXPECT_EQ(bucket_index_add_cell(&index, 1, &p, 0.0f, 0.0f), 1u);
  EXPECT_EQ(bucket_index_add_cell(&index, 1, &p, 0.0f, 0.0f), 0u);
  EXPECT_EQ(bucket_index_add_sphere(&index, &p, 0.0f, 0.0f), 0u);
  // Seven short of full: a sphere of eight cells stops after seven.
  index.record_count = kBucketRecordLimit - 7;
  EXPECT_EQ(bucket_index_add_sphere(&index, &p, 1.0f, 0.0f), 0u);
  EXPECT_EQ(index.record_count, kBucketRecordLimit);
}

TEST_F(BucketIndexTest, ThePrepareLaysOutOncePerFieldAndRetriesMissingStorage) {
  // No play field: nothing to lay a grid over.
  play_field_shape = nullptr;
  EXPECT_EQ(bucket_index_prepare(&index), 0u);
  play_field_shape = &field;
  ASSERT_EQ(bucket_index_prepare(&index), 1u);
  uint8_t* first = index.buffer;
  EXPECT_EQ(bucket_index_prepare(&index), 1u);
  EXPECT_EQ(index.buffer, first) << "the same field: laid out once";

  // A field too large for its storage: no storage, and 0 until it is made.
  ShapedKindDefault huge(20.0f, 10.0f, 4.0f);
  huge.bounds = Vec4{1.0e6f, 1.0e6f, 1.0e6f, 0.0f};
  play_field_shape = &huge;
  EXPECT_EQ(bucket_index_prepare(&index), 0u);
  EXPECT_EQ(index.buffer, nullptr);
  EXPECT_EQ(bucket_index_prepare(&index), 0u) << "the same field still has no storage";
  const Vec4 p{0, 0, 0, 1};
  EXPECT_EQ(bucket_index_add_cell(&index, 0, &p, 0.0f, 0.0f), 0u);
  huge.bounds = field.bounds;
  EXPECT_EQ(bucket_index_prepare(&index), 1u) << "tried again";
  EXPECT_NE(index.buffer, nullptr);
  play_field_shape = nullptr;
}

}  // namespace
}  // namespace vantor
