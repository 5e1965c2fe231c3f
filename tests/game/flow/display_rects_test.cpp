/*
 * Checks how the view rectangle and the two safe rectangles follow from the output size, display
 * mode and variant. object_for fills those four fields and runs view_rect_compute, which writes
 * view_rect and all eight floats of safe_rects into the same object. Rectangle A takes floats 0 to
 * 3 and B floats 4 to 7, each as two half-extents followed by a centre.
 */
#include "game/flow/display_rects.h"

#include "game/flow/constants.h"
#include "game/flow/game_object.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

namespace fc = flow_constants;

GameObject object_for(uint32_t width, uint32_t height, uint32_t mode, uint32_t variant) {
  GameObject g;
  g.output_width = width;
  g.output_height = height;
  g.display_mode = mode;
  g.variant_word = variant;
  view_rect_compute(g);
  return g;
}

TEST(DisplayRects, ViewRectCentresTheReferenceWidth) {
  // A narrower and a wider shape than 1920 x 1080 must still leave equal margins, so the two
  // horizontal edges add up to the reference width.
  for (auto [w, h] : {std::pair{1920u, 1080u}, {1280u, 1024u}, {2560u, 1080u}}) {
    const GameObject g = object_for(w, h, 7, 1);
    EXPECT_FLOAT_EQ(g.view_rect[0] + g.view_rect[2], fc::kReferenceWidth);
    EXPECT_EQ(g.view_rect[1], 0.0f);
    EXPECT_EQ(g.view_rect[3], fc::kReferenceHeight);
  }
  EXPECT_LT(object_for(2560, 1080, 7, 1).view_rect[0], 0.0f);  // wider than the reference
}

TEST(DisplayRects, SafeRectRowsByMode) {
  const float* t = fc::kSafeTable;
  struct Case {
    uint32_t mode, variant;
    float x0;  // lower value of rectangle A's first axis
    float b1;  // lower value of rectangle B's first axis
  };
  const Case cases[] = {
      {1, 1, t[3], t[1]}, {6, 0, t[3], t[1]}, {8, 0, t[3], t[1]}, {1, 2, t[5], t[5]},
      {2, 1, t[5], t[5]}, {3, 1, t[7], t[7]}, {7, 1, t[7], t[7]}, {5, 1, t[8], t[8]},
      {0, 1, t[8], t[8]}, {9, 1, t[8], t[8]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 10 + c.variant);
    const GameObject g = object_for(1920, 1080, c.mode, c.variant);
    const float m = fc::kSafeScale, k = fc::kCentreFactor, u = t[8];
    // Half the distance from x0 to the upper value u, scaled; adding it to the scaled x0 gives the
    // centre in float 2.
    EXPECT_FLOAT_EQ(g.safe_rects[0], m * (k * (u - c.x0)));
    EXPECT_FLOAT_EQ(g.safe_rects[4], m * (k * (u - c.b1)));
    EXPECT_FLOAT_EQ(g.safe_rects[2], c.x0 * m + g.safe_rects[0]);
  }
  const GameObject seven = object_for(1920, 1080, 7, 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(seven.safe_rects[i], seven.safe_rects[4 + i]);
  // Mode 9 takes t[8] for x0, which is u itself, so the extent is zero.
  EXPECT_EQ(object_for(1920, 1080, 9, 1).safe_rects[0], 0.0f);
}

// The mode the title runs in: the HUD's safe area is inset alike from
// opposite edges of the reference screen.
TEST(DisplayRects, TheSafeAreaIsInsetAlikeFromOppositeEdges) {
  const GameObject g = object_for(1920, 1080, 7, 1);
  const float* r = &g.safe_rects[4];
  const float left = r[2] - r[0], right = r[2] + r[0], top = r[3] - r[1], bottom = r[3] + r[1];
  EXPECT_GT(left, 0.0f);
  EXPECT_GT(top, 0.0f);
  EXPECT_FLOAT_EQ(fc::kReferenceWidth - right, left);
  EXPECT_FLOAT_EQ(fc::kReferenceHeight - bottom, top);
}

}  // namespace
}  // namespace vantor
