// The detail row: its button stands right-aligned under the lines, the gap
// before it the room the highlight leaves less the margin; a button wider
// than that room gets a negative gap.
#include <gtest/gtest.h>

#include <algorithm>

#include "ui/records/detail_rows.h"
#include "ui/text/ui_text.h"
#include "ui/widgets/ui_stack.h"
#include "../ui_test_support.h"

namespace vantor {
namespace {

float width_of(UiElement* e) {
  float b[4];
  ui_element_get_bounds(b, e);
  return b[2] - b[0];
}

class UiDetailRowTest : public UiTest {};

TEST_F(UiDetailRowTest, TheGapBeforeTheButtonIsTheRoomTheHighlightLeaves) {
  for (float button_width : {10.0f, 5000.0f}) {
    auto* row = new UiDetailRow(nullptr, nullptr, "title");
    row->row_set_title("DETAILS");
    row->prepare();
    ui_detail_row_add_primary(row, 0, "FIRST LINE", 0);
    UiSpacer* button = ui_spacer_create(button_width, 20.0f);
    row->first_button = button;
    row->button_count = 1;
    ui_detail_row_finish_layout(row);
    ASSERT_EQ(button->parent, row->button_strip);
    const auto& strip = row->button_strip->children;
    const auto at = std::find(strip.begin(), strip.end(), button);
    ASSERT_NE(at, strip.begin());
    const float gap = width_of(*(at - 1));
    if (button_width > 1000.0f) {
      EXPECT_LT(gap, 0.0f);
    } else {
      EXPECT_GT(gap, 0.0f);
    }
    ui_element_release(row);
  }
}

// The by-texts builder gives the row its caption after the lines: the
// caption still stands over them, whichever comes first.
TEST_F(UiDetailRowTest, TheCaptionStandsOverTheLinesWhicheverComesFirst) {
  for (bool caption_first : {true, false}) {
    SCOPED_TRACE(caption_first ? "caption first" : "lines first");
    auto* row = new UiDetailRow(nullptr, nullptr, "title");
    if (caption_first) row->row_set_title("DETAILS");
    row->prepare();
    ui_detail_row_add_primary(row, 0, "FIRST LINE", 0);
    if (!caption_first) row->row_set_title("DETAILS");
    ui_detail_row_finish_layout(row);
    const auto& texts = row->text_stack->children;
    const auto caption = std::find(texts.begin(), texts.end(), static_cast<UiElement*>(row->caption));
    const auto lines = std::find(texts.begin(), texts.end(), static_cast<UiElement*>(row->column_stack));
    ASSERT_NE(caption, texts.end());
    ASSERT_NE(lines, texts.end());
    EXPECT_LT(caption, lines);
    ui_element_release(row);
  }
}

}  // namespace
}  // namespace vantor
