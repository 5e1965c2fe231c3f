// The segment record's defaults and what the segment primitive appends.
#include <gtest/gtest.h>

#include "render/batches/constants.h"
#include "render/batches/segment_draw.h"

namespace vantor {
namespace {

namespace bc = batch_constants;

TEST(SegmentParams, TheDefaultsDrawAPlainWhiteBandOfTheDefaultWidth) {
  SegmentParams r;
  segment_params_init(&r);
  EXPECT_EQ(r.start, nullptr);
  EXPECT_EQ(r.end, nullptr);
  for (float s : r.end_scale) EXPECT_EQ(s, 1.0f);
  EXPECT_EQ(r.colour.w, 1.0f);
  EXPECT_EQ(r.brightness, 1.0f);
  for (float a : r.axis) EXPECT_EQ(a, 0.0f);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(r.frame[i], (i == 0 || i == 5 || i == 10) ? 1.0f : 0.0f) << i;
  EXPECT_EQ(r.start_colour, nullptr);
  EXPECT_EQ(r.width, bc::kSegmentWidth);
  EXPECT_EQ(r.extension, bc::kSegmentExtension);
  EXPECT_EQ(r.side, bc::kSegmentSide);
  EXPECT_EQ(r.lift, 0.0f);
  EXPECT_EQ(r.screen_space, 0);
  segment_draw(&r);  // no end points: nothing, and no crash
}

}  // namespace
}  // namespace vantor
