// The slot list over the system stand-in's entry block: the rows name the
// platform's entries; a change runs under the wait box and ends with the
// entry's new name, or with the failure box when the platform fails it or
// never answers; the information box holds the refresh back until it
// closes; only a changed block is stored, and only by the leave row. With
// the sample's fonts and texts its twelve rows stand centred between the bars.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../screen_band.h"
#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "frontend/constants.h"
#include "frontend/settings/slot_list_screen.h"
#include "kiln/xam/xam_async.h"
#include "kiln/xam/xam_slots.h"
#include "platform/system/input_poll.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/ui_content_support.h"
#include "ui/ui_test_support.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor::testing {
namespace {

namespace fc = frontend_constants;
namespace xam = kiln::xam;

class SlotListTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    xam::AsyncResetForTest();
    xam::XamSlotsResetForTest();
    action_queue_clear(action_queue_get());
    screen = slot_list_create(fc::kActionSlotList);
  }
  void TearDown() override {
    ui_modal_clear();
    screen->destroy(1);
    xam::AsyncResetForTest();
    xam::XamSlotsResetForTest();
    UiTest::TearDown();
  }
  std::string row(int32_t k) const { return screen->entry_rows[k]->text->text; }
  bool names(int32_t k, const char* name) const { return row(k).find(name) != std::string::npos; }
  SlotAssignmentScreen* screen = nullptr;
};

TEST_F(SlotListTest, AChangeRunsUnderTheWaitBoxAndEndsAsThePlatformReports) {
  struct Case {
    const char* fault;  // the stand-in's fault, or none
    float step;         // seconds a frame
    int32_t frames;     // frames the change stays busy
    bool failure_box;
    const char* name;   // entry 1's name afterwards
  };
  const Case cases[] = {
      {nullptr, 1.0f / 60.0f, 1, false, "Hold"},
      {"XamSlotChange", 1.0f / 60.0f, 1, true, "Long jump"},
      // A platform that never answers: the change fails at the time limit.
      {"XamSlotChangeBegin", 1.0f, int32_t(fc::kSlotChangeTimeout) - 1, true, "Long jump"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault != nullptr ? c.fault : "no fault");
    xam::XamSlotsResetForTest();
    screen->destroy(1);
    screen = slot_list_create(fc::kActionSlotList);
    ASSERT_TRUE(names(1, "Long jump"));
    if (c.fault != nullptr) xam::SetXamFault(c.fault, {std::strcmp(c.fault, "XamSlotChangeBegin") == 0 ? 87u : 0u, 1, 1});
    EXPECT_TRUE(screen->on_item_event(screen->entry_rows[1], 1, nullptr));
    for (int32_t f = 0; f < c.frames; ++f) {
      screen->update(c.step);
      EXPECT_EQ(screen->busy, 1) << f;
      EXPECT_NE(dynamic_cast<SlotWaitDialog*>(ui_modal_top()), nullptr) << f;
      EXPECT_EQ(ui_element_is_pointer_target(screen), 0);
    }
    screen->update(c.step);
    EXPECT_EQ(screen->busy, 0);
    EXPECT_EQ(screen->wait_serial, -1);
    EXPECT_EQ(ui_element_is_pointer_target(screen), 1);
    EXPECT_EQ(dynamic_cast<SlotFailureDialog*>(ui_modal_top()) != nullptr, c.failure_box);
    EXPECT_EQ(ui_modal_count(), c.failure_box ? 1 : 0);
    EXPECT_TRUE(names(1, c.name)) << row(1);
    EXPECT_EQ(screen->changed, c.failure_box ? 0 : 1);
    ui_modal_clear();
  }
}

// A change lands in the screen's block: the platform keeps it only when the
// leave row stores the block, so leaving another way drops it.
TEST_F(SlotListTest, AChangeReachesThePlatformOnlyThroughTheLeaveRow) {
  char name[16];
  for (int32_t round = 0; round < 2; ++round) {
    EXPECT_TRUE(screen->on_item_event(screen->entry_rows[1], 1, nullptr));
    screen->update(1.0f / 60.0f);
    screen->update(1.0f / 60.0f);
    ASSERT_EQ(screen->busy, 0);
  }
  EXPECT_TRUE(names(1, "Dash")) << "each change goes on from the screen's own name";
  EXPECT_STREQ(xam::XamSlotName(xam::XamSlotBlockGet(0), 1, name, sizeof name), "Long jump");
  EXPECT_TRUE(screen->on_item_event(screen->leave_row, 1, nullptr));
  EXPECT_STREQ(xam::XamSlotName(xam::XamSlotBlockGet(0), 1, name, sizeof name), "Dash");
}

TEST_F(SlotListTest, TheInformationBoxHoldsTheRefreshUntilItCloses) {
  EXPECT_FALSE(screen->on_item_event(screen->info_row, 1, nullptr));
  EXPECT_NE(dynamic_cast<SlotInfoDialog*>(ui_modal_top()), nullptr);
  // The platform's name changes while the box is up: the row waits for it.
  xam::XamSlotChangeBegin(0, 3);
  xam::XamSlotChangePoll(nullptr);
  xam::XamSlotChangePoll(nullptr);
  screen->update(1.0f / 60.0f);
  EXPECT_TRUE(names(3, "Dash"));
  EXPECT_EQ(screen->refresh_pending, 1);
  ui_modal_clear();
  screen->update(1.0f / 60.0f);
  EXPECT_EQ(screen->refresh_pending, 0);
  EXPECT_TRUE(names(3, "Quick turn")) << row(3);
}

TEST_F(SlotListTest, LeavingStoresTheBlockOnlyOnceAChangeWentThrough) {
  for (const uint8_t changed : {0, 1}) {
    xam::XamSlotsResetForTest();
    screen->changed = changed;
    std::memcpy(screen->entry_block, "Renamed", 8);
    EXPECT_TRUE(screen->on_item_event(screen->leave_row, 1, nullptr));
    char name[16];
    EXPECT_STREQ(xam::XamSlotName(xam::XamSlotBlockGet(0), 0, name, sizeof name), changed ? "Renamed" : "Quick turn");
  }
}

TEST_F(SlotListTest, AnEntryWithoutANameShowsTheNoNameText) {
  const uint8_t empty[xam::kSlotBlockSize] = {};
  char line[256];
  slot_entry_format(empty, 2, line, sizeof line);
  EXPECT_EQ(std::string(line), std::string(message_text_from_id_table(1, 0)) + ": " +
                                   get_message_text(fc::kSlotNoNameMessage));
  // A short buffer keeps its last byte for the end.
  char small[4];
  std::memset(small, 'x', sizeof small);
  slot_entry_format(xam::XamSlotBlockGet(0), 2, small, sizeof small);
  EXPECT_EQ(small[3], '\0');
}

class SlotListLayoutTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ui_setup_fonts_and_persistent_element();
    message_texts_load();
    xam::XamSlotsResetForTest();
    action_queue_clear(action_queue_get());
  }
  void TearDown() override {
    message_texts_reset();
    xam::XamSlotsResetForTest();
    UiTest::TearDown();
  }
  UiServicesScope services_{sample_game_root()};
};

// The rows are measured before the list is centred: centred while still
// unmeasured, the list hung from the screen's middle, right of centre and
// under the footer.
TEST_F(SlotListLayoutTest, TheTwelveRowsStandCentredBetweenTheBars) {
  SlotAssignmentScreen* screen = slot_list_create(fc::kActionSlotList);
  const ScreenRect r = screen_rect_of(screen->list);
  EXPECT_GT(r.bottom - r.top, 0.0f);
  expect_between_bars({{"slot list", screen->list}}, "slot list");
  EXPECT_NEAR((r.left + r.right) * 0.5f, 640.0f, 1.0f) << rect_text(r);
  screen->destroy(1);
}

}  // namespace
}  // namespace vantor::testing
