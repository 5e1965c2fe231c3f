// Notice pages: the hint pick for selectors below, at and above the lists'
// sizes with a seeded generator (negative and empty sizes included), the
// page's life in the open notices' registry (timeout, close before it was
// shown, the host going, a newer hint replacing it) and the message
// notice's close button row.
#include <gtest/gtest.h>

#include <vector>

#include "core/objects/element_registry.h"
#include "platform/maths/random.h"
#include "ui/notices/hint_notice.h"
#include "ui/notices/message_notice.h"
#include "ui/notices/notice_page.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_buttons.h"
#include "ui/widgets/ui_stack.h"
#include "../ui_test_support.h"

namespace vantor {
namespace {

// The tables hold as many entries as the largest count used below, so with a smaller count a pick
// past the list's end still points at a real entry, which the range check can reject.
const HintEntry kFirst[5] = {{"f0", "none"}, {"f1", "none"}, {"f2", "none"}, {"f3", "none"}, {"f4", "none"}};
const HintEntry kSecond[5] = {{"s0", "none"}, {"s1", "none"}, {"s2", "none"}, {"s3", "none"}, {"s4", "none"}};

TEST(HintPick, SelectorsAndListSizes) {
  struct Case {
    int32_t first, second, selector;
  };
  const Case cases[] = {{3, 1, 9}, {3, 1, 20}, {5, 5, 0}, {5, 5, 8}, {5, 5, -4}, {0, 2, 0},
                        {0, 2, 9}, {-3, 2, 0}, {-3, 2, 9}, {2, -1, 5}, {2, 0, 8}, {0, 0, 3}, {-1, -1, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " " << c.second << " s " << c.selector);
    const HintHeader header{kFirst, c.first, kSecond, c.second};
    // Negative counts are taken as zero, so {-3, 2} must behave as {0, 2}; unclamped, the sum
    // would be -1 and spoil the modulus below.
    const int32_t nf = c.first > 0 ? c.first : 0, ns = c.second > 0 ? c.second : 0;
    for (uint32_t seed = 1; seed < 40; ++seed) {
      runtime_srand(seed);
      const HintEntry* got = hint_pick(&header, c.selector);
      if (nf + ns == 0) {
        EXPECT_EQ(got, nullptr);
        continue;
      }
      // The same seed replays the generator's draws. The pick must draw twice, percentage first
      // and index second, even where the percentage decides nothing.
      runtime_srand(seed);
      const int32_t r = runtime_rand() % 100;
      const int32_t v = runtime_rand();
      const HintEntry* want;
      // Above 8, or with an empty first list, the two lists count as one: with 3 and 1 entries a
      // draw of 7 gives 7 % 4 = 3, which lands on kSecond[0]. Otherwise the percentage chooses:
      // selector 8 takes the first list for 81 to 99, selector 0 takes the second only for a 0,
      // and -4 never does.
      if (c.selector > 8 || nf == 0)
        want = v % (nf + ns) < nf ? &kFirst[v % (nf + ns)] : &kSecond[v % (nf + ns) - nf];
      else if (r > 10 * c.selector || ns == 0)
        want = &kFirst[v % nf];
      else
        want = &kSecond[v % ns];
      EXPECT_EQ(got, want) << seed;
      EXPECT_TRUE((got >= kFirst && got < kFirst + nf) || (got >= kSecond && got < kSecond + ns));
    }
  }
}

class NoticePages : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The flag is global and one test clears it to close its pages, so it is set again before each
    // test.
    notice_host_active = 1;
  }
  void TearDown() override {
    for (int i = 0; i < 3; ++i) step();
    UiTest::TearDown();
  }
};

TEST_F(NoticePages, APageLeavesTheRegistryWhenItsTimeRunsOut) {
  // Two steps must fit inside the 0.05 lifetime and five must outlast it, so the counts below
  // depend on the fixture's step length.
  UiNoticePage* page = hint_page_create(0, 1, 0.05f);
  EXPECT_TRUE(element_registry_contains(page));
  EXPECT_EQ(page->shown, 1);
  for (int i = 0; i < 2; ++i) step();
  EXPECT_TRUE(element_registry_contains(page));
  for (int i = 0; i < 3; ++i) step();
  EXPECT_EQ(element_registry_member_count(), 0);
}

TEST_F(NoticePages, ANewHintReplacesTheOpenOnesAndTheHostClosesThem) {
  UiNoticePage* hidden = hint_page_create(0, 0, 100.0f);
  UiNoticePage* shown = hint_page_create(0, 1, 100.0f);
  EXPECT_EQ(hidden->state, kNoticeCloseRequested);
  EXPECT_EQ(hidden->visible, 0);
  EXPECT_EQ(shown->state, kNoticeOpen);
  // A page never shown hangs in no tree: its owner's update hands it to
  // deletion, once.
  hidden->update(0.0f);
  EXPECT_EQ(hidden->released, 1);
  hidden->update(0.0f);
  step();
  EXPECT_FALSE(element_registry_contains(hidden));
  EXPECT_TRUE(element_registry_contains(shown));
  notice_host_active = 0;
  step();
  EXPECT_EQ(element_registry_member_count(), 0);
}

TEST_F(NoticePages, MessageNoticeStaysOpenAndItsButtonRowCentresTheButton) {
  auto* owner = new UiElement;
  UiMessageNoticePage* page = ui_message_notice_create("message", owner);
  EXPECT_EQ(page->timer_armed, 0);
  EXPECT_EQ(page->owner_flag(), 0);
  // Measured before the button is added, as the row's first child is checked against it: a frame
  // of 200 and a button of 40 give 180.
  const float w = ui_element_bounds_width(page->frame);
  ui_message_notice_add_close_button(page);
  const float b = ui_element_bounds_width(page->close_button);
  EXPECT_FLOAT_EQ(ui_element_bounds_width(ui_element_get_child(page->button_row, 0)), w - b * 0.5f);
  page->add_child(owner);
  for (int i = 0; i < 30; ++i) step();
  EXPECT_TRUE(element_registry_contains(page));
  EXPECT_EQ(ui_notice_page_close_with_sound(page), 1);
  // The page is still there for a second request, since removal comes with the step below, and the
  // answer is 1 again.
  EXPECT_EQ(ui_notice_page_close_with_sound(page), 1);
  step();
  EXPECT_EQ(element_registry_member_count(), 0);
}

}  // namespace
}  // namespace vantor
