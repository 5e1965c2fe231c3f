// The positioned text helpers over the sample's fonts: the vertical anchors
// of a measure at a point, and the keyed texts' pass, which raises the
// collection flag only while it runs.
#include <gtest/gtest.h>

#include "core/text/text_layout.h"
#include "ui/text/positioned_text.h"
#include "../ui_content_support.h"

namespace vantor {
namespace {

class PositionedText : public UiContentTest {};

TEST_F(PositionedText, VerticalAnchorsMoveOnlyTopAndBottom) {
  const Vec4 at{100.0f, 50.0f, 0.0f, 1.0f};
  float plain[4];
  ui_text_measure_at(plain, at, "Anchor", 3, 0, 1.0f, 0.0f);
  const float h = plain[3] - plain[1];
  ASSERT_GT(h, 0.0f);
  struct Case {
    int32_t valign;
    float top, bottom;
  };
  const Case cases[] = {{1, -h / 2.0f, h / 2.0f}, {2, plain[3], plain[3] + h}, {0, plain[1], plain[3]},
                        {3, plain[1], plain[3]}};
  for (const Case& c : cases) {
    float out[4];
    ui_text_measure_at_aligned(out, at, "Anchor", 3, 0, c.valign, 1.0f, 0.0f);
    EXPECT_EQ(out[0], plain[0]) << c.valign;
    EXPECT_EQ(out[2], plain[2]) << c.valign;
    EXPECT_FLOAT_EQ(out[1], c.top) << c.valign;
    EXPECT_FLOAT_EQ(out[3], c.bottom) << c.valign;
  }
  float empty[4] = {1, 1, 1, 1};
  ui_text_measure_at(empty, at, "", 3, 0, 1.0f, 0.0f);
  EXPECT_EQ(empty[2] - empty[0], 0.0f);
  ui_keyed_texts_measure_all();
  EXPECT_EQ(text_layout_collecting, 0);
}

}  // namespace
}  // namespace vantor
