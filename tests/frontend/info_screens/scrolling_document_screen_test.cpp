// The scrolling document: line items by kind (a spacer is at least its
// height tall, a refill from a spacer to a text drops that height, to an
// image keeps it), the list's items come from the document's lines, and
// the screen goes back once, on the first still frame after a run.
#include <gtest/gtest.h>

#include "core/text/action_queue.h"
#include "frontend/constants.h"
#include "frontend/info_screens/scrolling_document_screen.h"
#include "ui/text/ui_text.h"
#include "ui/ui_test_support.h"
#include "ui/widgets/ui_image.h"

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

}  // namespace
}  // namespace vantor
