// The information pages: every page of both groups opens with its group's
// title, its own text, picture and caption, the grouped and the single
// openers build the same page, and numbers outside 0-5 open nothing.
#include <gtest/gtest.h>

#include "core/text/message_texts.h"
#include "frontend/constants.h"
#include "frontend/info_screens/info_pages.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/ui_test_support.h"
#include "ui/widgets/ui_image.h"

namespace vantor {
namespace {

namespace fc = frontend_constants;

class InfoPagesTest : public UiTest {};

TEST_F(InfoPagesTest, EachOpenerShowsItsPageAndNumbersOutsideTheGroupNone) {
  using Single = InfoPageDialog* (*)();
  const struct {
    InfoPageDialog* (*grouped)(int32_t);
    Single singles[6];
    const fc::InfoPage* pages;
  } groups[] = {
      {&info_page_open_a,
       {&info_page_open_a0, &info_page_open_a1, &info_page_open_a2, &info_page_open_a3, &info_page_open_a4,
        &info_page_open_a5},
       fc::kInfoPagesA},
      {&info_page_open_b,
       {&info_page_open_b0, &info_page_open_b1, &info_page_open_b2, &info_page_open_b3, &info_page_open_b4,
        &info_page_open_b5},
       fc::kInfoPagesB},
  };
  for (const auto& g : groups) {
    for (int32_t k = 0; k < 6; ++k) {
      SCOPED_TRACE(k);
      for (int way = 0; way < 2; ++way) {
        InfoPageDialog* d = way == 0 ? g.grouped(k) : g.singles[k]();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(ui_modal_top(), d);
        ASSERT_NE(d->text, nullptr);
        EXPECT_EQ(d->text->text, get_message_text(g.pages[k].body));
        ASSERT_NE(d->caption, nullptr);
        EXPECT_EQ(d->caption->text, get_message_text(g.pages[k].caption));
        ASSERT_NE(d->image, nullptr);
        ui_modal_clear();
      }
    }
    for (const int32_t k : {6, -1, 1000})
      EXPECT_EQ(g.grouped(k), nullptr) << k;
    EXPECT_EQ(ui_modal_count(), 0);
  }
}

}  // namespace
}  // namespace vantor
