/*
 * Checks the curve sampler from one Catmull-Rom segment up to resampling at equal distances,
 * against values worked out by hand. The length table pairs the parameter t with the distance
 * travelled; curve_param_at_length turns a distance back into t, and the even resample takes a
 * table filled beforehand from the same points. The append to an array of five-float records
 * shares no state with the rest.
 */
#include "render/strips/curve_sampling.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantor {
namespace {

// Segments of length 5 and 12, 17 in all; w stays 1 and so adds no distance.
const Vec4 kBent[3] = {{0, 0, 0, 1}, {3, 4, 0, 1}, {3, 4, 12, 1}};

void expect_near(const Vec4& got, const Vec4& want, float eps = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
  EXPECT_NEAR(got.w, want.w, eps);
}

TEST(CurveSampling, SegmentEndsAndEqualPoints) {
  const Vec4 p[4] = {{1, 2, 3, 4}, {5, -1, 2, 0}, {-3, 7, 1, 2}, {0, 0, 9, 1}};
  Vec4 out;
  catmull_rom_point(&out, &p[0], &p[1], &p[2], &p[3], 0.0f);
  // Zero tolerance: at f = 0 the start point must come back exactly, while f = 1 may round.
  expect_near(out, p[1], 0.0f);
  catmull_rom_point(&out, &p[0], &p[1], &p[2], &p[3], 1.0f);
  expect_near(out, p[2]);
  const Vec4 same{2, 3, 4, 5};
  for (float f : {0.0f, 0.3f, 0.7f, 1.5f}) {
    catmull_rom_point(&out, &same, &same, &same, &same, f);
    expect_near(out, same);
  }
}

TEST(CurveSampling, PointAtEndsAndSinglePoint) {
  Vec4 out;
  curve_point_at(&out, kBent, 3, 0.0f);
  expect_near(out, kBent[0]);
  curve_point_at(&out, kBent, 3, 1.0f);
  expect_near(out, kBent[2]);
  for (float t : {0.0f, 0.5f, 1.0f}) {
    curve_point_at(&out, kBent, 1, t);
    expect_near(out, kBent[0]);
  }
}

TEST(CurveSampling, UniformResample) {
  const Vec4 line[4] = {{0, 0, 0, 0}, {1, 2, 0, 0}, {4, 1, 1, 0}, {6, 6, 2, 1}};
  Vec4 out[4];
  curve_resample_uniform(out, 4, line, 4);
  for (int i = 0; i < 4; ++i) expect_near(out[i], line[i]);
  curve_resample_uniform(out, 2, line, 4);
  expect_near(out[0], line[0]);
  expect_near(out[1], line[3]);
}

TEST(CurveSampling, LengthTableAndParameterAtLength) {
  CurveLengthEntry table[3];
  curve_length_table(table, kBent, 3);
  const float want[3][2] = {{0, 0}, {0.5f, 5}, {1, 17}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(table[i].t, want[i][0]);
    EXPECT_FLOAT_EQ(table[i].length, want[i][1]);
  }
  struct Case {
    float s, t;
  };
  // 11 lies 6 of 12 into the second segment: t = 0.5 + 0.5 * 6 / 12 = 0.75. Past the end the last
  // segment is carried on, so 20 gives 0.5 + 0.5 * 15 / 12 = 1.125, while -1 stops at 0.
  for (const Case& c : {Case{2.5f, 0.25f}, Case{11, 0.75f}, Case{17, 1}, Case{20, 1.125f}, Case{-1, 0}}) {
    EXPECT_FLOAT_EQ(curve_param_at_length(table, 3, c.s), c.t) << c.s;
  }
  // The fourth component adds to the distance.
  const Vec4 w_only[2] = {{0, 0, 0, 0}, {0, 0, 0, 2}};
  curve_length_table(table, w_only, 2);
  EXPECT_FLOAT_EQ(table[1].length, 2.0f);
}

TEST(CurveSampling, EvenResampleAtEqualDistances) {
  CurveLengthEntry table[3];
  curve_length_table(table, kBent, 3);
  Vec4 out[3];
  curve_resample_even(out, 3, kBent, 3, table, 3);
  expect_near(out[0], kBent[0]);
  // Halfway is 8.5, which is 3.5 of 12 into the second segment, so t is about 0.6458. x and y pass
  // 3 and 4 because the curve overshoots after the corner.
  expect_near(out[1], Vec4{3.2195f, 4.2927f, 2.9835f, 1.0f}, 2e-3f);
  expect_near(out[2], kBent[2]);
  Vec4 single;
  curve_resample_even(&single, 1, kBent, 3, table, 3);
  expect_near(single, kBent[0]);
}

TEST(CurveSampling, FiveFloatAppendGrowsAndCopies) {
  FiveFloatArray array;
  FiveFloatRecord record{{1, 2, 3, 4, 5}};
  five_float_array_append(&array, &record);
  ASSERT_EQ(array.count, 1);
  EXPECT_GT(array.capacity, array.count);
  record.v[0] = 9;
  EXPECT_EQ(array.data[0].v[0], 1.0f);
  const FiveFloatRecord* storage = array.data;
  // The spare room checked above means this append must not move the storage.
  five_float_array_append(&array, &record);
  EXPECT_EQ(array.data, storage);
  for (int i = 0; i < 20; ++i) five_float_array_append(&array, &record);
  EXPECT_EQ(array.count, 22);
  EXPECT_EQ(array.data[0].v[4], 5.0f);
  EXPECT_EQ(array.data[21].v[0], 9.0f);
}

}  // namespace
}  // namespace vantor
