// The scrolling document: line items by kind (a spacer is at least its
// height tall, a refill from a spacer to a text drops that height, to an
// image keeps it), the list's items come from the document's lines, and
// the screen goes back once, on the first still frame after a run.
#include <gtest/gtest.h>

#include "core/text/action_queue.h"
#include "frontend/constants.h"
#include "frontend/info_screens/scrolling_document_screen.h"
#include "ui/text/ui_text.h"
#include "ui/ui_content_support.h"
#include "ui/ui_test_support.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_scroll_list.h"

namespace vantor {
namespace {

namespace fc = frontend_constants;

class DocumentScreenTest : public UiTest {
 protected:
  void TearDown() override {
    document_lines.clear();
    UiTest::TearDown();
  }
};

TEST_F(DocumentScreenTest, ItemsByKindAndTheirRefill) {
  DocumentWalker walker;
  document_load_text(&walker,
                     "<document><heading text=\"Title\"/><image text=\"shared/glow.png\"/>"
                     "<line text=\"Body\"/></document>");
  auto* screen = new ScrollingDocumentScreen(0);
  ASSERT_EQ(screen->item_count(), int32_t(document_lines.size()));
  // Heading, its spacer, image, its spacer, line, its spacer.
  const uint32_t kinds[] = {0, 3, 5, 4, 2, 4};
  ASSERT_EQ(document_lines.size(), std::size(kinds));
  for (size_t i = 0; i < std::size(kinds); ++i) EXPECT_EQ(document_lines[i].kind, kinds[i]) << i;
  auto* spacer = static_cast<DocumentLineItem*>(screen->create_item(1));
  EXPECT_FLOAT_EQ(spacer->min_height, fc::kDocumentSpacerFirst);
  EXPECT_EQ(spacer->text_child, nullptr);
  float bounds[4];
  ui_element_get_bounds(bounds, spacer);
  EXPECT_GE(bounds[3], fc::kDocumentSpacerFirst);
  EXPECT_EQ(screen->reuse_item(2, spacer), 1);
  EXPECT_NE(spacer->image_child, nullptr);
  EXPECT_FLOAT_EQ(spacer->min_height, fc::kDocumentSpacerFirst) << "an image keeps the spacer's height";
  EXPECT_EQ(screen->reuse_item(0, spacer), 1);
  ASSERT_NE(spacer->text_child, nullptr);
  EXPECT_EQ(spacer->image_child, nullptr);
  EXPECT_EQ(spacer->text_child->text, "Title");
  EXPECT_EQ(spacer->text_child->font, 0);
  EXPECT_FLOAT_EQ(spacer->min_height, 0.0f);
  EXPECT_EQ(ui_element_child_count(spacer), 1);
  EXPECT_EQ(screen->create_item(int32_t(std::size(kinds))), nullptr);
  EXPECT_EQ(screen->reuse_item(-1, spacer), 0);
  spacer->destroy(1);
  screen->destroy(1);
}

TEST_F(DocumentScreenTest, GoesBackOnceOnTheFirstStillFrameAfterARun) {
  action_queue_clear(action_queue_get());
  ScrollingDocumentScreen* screen = document_screen_create(0);
  ASSERT_NE(screen->scroll_list, nullptr);
  struct Frame {
    float offset;
    uint8_t was_scrolling;
  };
  const Frame frames[] = {{0.0f, 0}, {5.0f, 1}, {9.0f, 1}, {9.0f, 0}, {9.0f, 0}, {12.0f, 1}, {12.0f, 0}};
  for (const Frame& f : frames) {
    screen->scroll_list->scroll_offset = f.offset;
    screen->update(0.0f);
    EXPECT_EQ(screen->was_scrolling, f.was_scrolling) << f.offset;
    screen->scroll_list->scroll_offset = f.offset;
  }
  EXPECT_FLOAT_EQ(screen->scroll_list->velocity, fc::kDocumentScrollSpeed);
  screen->destroy(1);
}

// Over the sample's fonts.
class DocumentContentTest : public UiContentTest {
 protected:
  void TearDown() override {
    document_lines.clear();
    UiContentTest::TearDown();
  }
};

// The sample's document as a ticker: the lines in the window stand each a
// text's height under the one before, and the screen goes back only once
// the last line has run out of the window's top.
TEST_F(DocumentContentTest, LinesStackAndTheWholeDocumentRunsOutBeforeTheScreenGoesBack) {
  action_queue_clear(action_queue_get());
  ScrollingDocumentScreen* screen = document_screen_create(0);
  ASSERT_GT(document_lines.size(), 4u) << "the sample's document";
  UiScrollList* list = screen->scroll_list;
  ASSERT_NE(list, nullptr);
  float window[4];
  ui_element_get_bounds(window, list);
  EXPECT_FLOAT_EQ(window[3] - window[1], screen->list_height) << "the list's window is the list area";
  constexpr float kDt = 1.0f / 60.0f;
  list->update(kDt);
  ASSERT_GE(ui_scroll_list_placed_count(list), 4);
  const float first_top = list->placed.front()->local_transform.m[3][1];
  float next_top = first_top;
  for (UiElement* e : list->placed) {
    auto* item = static_cast<DocumentLineItem*>(e);
    EXPECT_FLOAT_EQ(item->local_transform.m[3][1], next_top);
    const float height = ui_element_bounds_height(item);
    if (item->text_child != nullptr) {
      EXPECT_GT(height, 0.0f) << item->text_child->text;
      EXPECT_FLOAT_EQ(height, ui_element_bounds_height(item->text_child)) << item->text_child->text;
    }
    next_top += height;
  }
  int frames = 1;
  bool went_back = false;
  int placed_at_back = -1;
  for (; frames < 60 * 60 && !went_back; ++frames) {
    list->update(kDt);
    const uint8_t before = screen->was_scrolling;
    screen->update(kDt);
    if (before != 0 && screen->was_scrolling == 0) {
      went_back = true;
      placed_at_back = ui_scroll_list_placed_count(list);
    }
  }
  ASSERT_TRUE(went_back);
  EXPECT_EQ(placed_at_back, 0) << "every line has left the window";
  // The run lasts at least as long as the document's height takes at the
  // roll's speed.
  EXPECT_GE(float(frames) * kDt * fc::kDocumentScrollSpeed, next_top - first_top);
  screen->destroy(1);
}

}  // namespace
}  // namespace vantor
