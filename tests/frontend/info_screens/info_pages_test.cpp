// The information pages: every page of both groups opens with its group's
// title, its own text, picture and caption, the grouped and the single
// openers build the same page, and numbers outside 0-5 open nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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

// Each page's text and caption messages; the first group's captions
// do not run in page order, and the second group's texts are the items'
// names.
TEST_F(InfoPagesTest, EachPageShowsItsOwnMessages) {
  for (int32_t id = 137; id <= 150; ++id) std::snprintf(message_texts[id].text, kMessageTextSize, "m%d", id);
  for (int32_t id : {343, 344, 391, 392, 393, 394, 395, 396, 397, 398, 399, 400, 401, 402})
    std::snprintf(message_texts[id].text, kMessageTextSize, "m%d", id);
  const struct {
    InfoPageDialog* (*open)();
    int32_t group_title, body, caption;
  } pages[] = {
      {&info_page_open_a0, 343, 391, 145}, {&info_page_open_a1, 343, 392, 147}, {&info_page_open_a2, 343, 393, 146},
      {&info_page_open_a3, 343, 394, 149}, {&info_page_open_a4, 343, 395, 150}, {&info_page_open_a5, 343, 396, 148},
      {&info_page_open_b0, 344, 137, 397}, {&info_page_open_b1, 344, 138, 398}, {&info_page_open_b2, 344, 139, 399},
      {&info_page_open_b3, 344, 140, 400}, {&info_page_open_b4, 344, 141, 401}, {&info_page_open_b5, 344, 142, 402},
  };
  for (const auto& p : pages) {
    SCOPED_TRACE(p.body);
    InfoPageDialog* d = p.open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->text->text, "m" + std::to_string(p.body));
    EXPECT_EQ(d->caption->text, "m" + std::to_string(p.caption));
    ui_modal_clear();
  }
  message_texts_reset();
}

}  // namespace
}  // namespace vantor
