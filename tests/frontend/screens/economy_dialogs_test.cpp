// The economy's notices: the allowance dialog's ticking time and its
// refill paid in rush, and the shortfall dialog's title, picture and text
// by what was too expensive.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/text/message_texts.h"
#include "frontend/constants.h"
#include "frontend/selection/selection_dialogs.h"
#include "online/platform/platform_services.h"
#include "ui/controls/ui_progress_bar.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_input.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/elements/ui_radial_wipe.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_titled_panel.h"
#include "../economy_fixture.h"

namespace vantor::testing {
namespace {

namespace fc = frontend_constants;

class EconomyDialogTest : public EntryTest {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    for (int id : {fc::kShortfallRushTitleMessage, fc::kShortfallRushMessage, fc::kShortfallCoinTitleMessage,
                   fc::kShortfallCoinMessage, fc::kShortfallConsumableTitleMessage, fc::kEntryNameMessages[2]})
      std::snprintf(message_texts[id].text, sizeof message_texts[id].text, "m%d", id);
  }
  void TearDown() override {
    EntryTest::TearDown();
    message_texts_reset();
  }
  static std::string text(UiText* t) { return t != nullptr ? ui_text_get_string(t) : std::string("(none)"); }
  static std::string title(UiMessageDialog* d) {
    auto* label = dynamic_cast<UiFramedLabel*>(d->panel->frame);
    return label != nullptr ? text(label->title) : std::string("(none)");
  }
  static void press(UiDialogBase* dialog, UiElement* button) {
    dialog->on_child_event(button, kUiPointerReleaseInside, nullptr);
  }
};

TEST_F(EconomyDialogTest, TheAllowanceTimeTicksDownAndTheDialogClosesAtTheRefill) {
  struct Case {
    int64_t refill_in;
    int32_t left;
    const char* minutes;
    const char* seconds;
    bool open;
  };
  const Case cases[] = {
      {61, 61, "01", ":01", true},   {3600, 3600, "60", ":00", true}, {59, 59, "00", ":59", true},
      {1, 1, "00", ":01", true},     {0, 0, "00", ":00", false},       {-5, -5, "00", ":00", false},
      {-125, -125, "00", ":00", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refill_in);
    ui_modal_clear();
    step();
    services.now = kFixtureNow;
    record().set_u64(rec::charge_refill_time, uint64_t(int64_t(kFixtureNow) + c.refill_in));
    EXPECT_EQ(allowance_seconds_left(), c.left);
    AllowanceDialog* dialog = allowance_dialog_open("");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(text(dialog->minutes_text), c.minutes);
    EXPECT_EQ(text(dialog->seconds_text), c.seconds);
    EXPECT_FLOAT_EQ(dialog->wait_gauge->value, float(c.left));
    step();
    step();
    EXPECT_EQ(allowance_dialog_current() != nullptr, c.open);
  }
  // The time left is read again at every update; the refill time reached closes it.
  ui_modal_clear();
  step();
  record().set_u64(rec::charge_refill_time, kFixtureNow + 90);
  AllowanceDialog* dialog = allowance_dialog_open("");
  services.now = kFixtureNow + 29;
  step();
  ASSERT_EQ(allowance_dialog_current(), dialog);
  EXPECT_EQ(text(dialog->minutes_text), "01");
  EXPECT_EQ(text(dialog->seconds_text), ":01");
  services.now = kFixtureNow + 90;
  step();
  step();
  EXPECT_EQ(allowance_dialog_current(), nullptr);
}

// Titled 506: a framed picture over the texts of messages 505 and 104, the
// refill price and the friends button (494); every opening pushes a dialog.
TEST_F(EconomyDialogTest, TheAllowanceDialogShowsItsPictureAndTexts) {
  for (int id : {505, 506, 104, 494}) std::snprintf(message_texts[id].text, sizeof message_texts[id].text, "m%d", id);
  record().set_u64(rec::charge_refill_time, kFixtureNow + 600);
  AllowanceDialog* dialog = allowance_dialog_open("");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(title(dialog), "m506");
  ASSERT_NE(dialog->picture, nullptr);
  EXPECT_EQ(ui_element_get_parent(dialog->picture), dialog->picture_frame);
  EXPECT_EQ(text(dialog->header_text), "m505");
  EXPECT_EQ(text(dialog->offer_text), "m104");
  EXPECT_NE(ui_titled_panel_get_marker(dialog->panel), nullptr);
  AllowanceDialog* second = allowance_dialog_open("");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, dialog);
  EXPECT_EQ(ui_modal_count(), 2);
}

TEST_F(EconomyDialogTest, RefillingNowPaysRushOrOpensTheShortfallOverTheDialog) {
  struct Case {
    uint32_t rush;
    bool paid;
  };
  for (const Case& c : {Case{9, false}, Case{10, true}, Case{11, true}, Case{0, false}}) {
    SCOPED_TRACE(c.rush);
    ui_modal_clear();
    step();
    record().set_u64(rec::charge_refill_time, kFixtureNow + 600);
    record().set_u32(rec::tokens, c.rush);
    record().set_i32(rec::credits, 1000);
    record().set_i32(rec::charges, 0);
    AllowanceDialog* dialog = allowance_dialog_open("");
    ASSERT_NE(dialog, nullptr);
    press(dialog, dialog->refill_button);
    EXPECT_EQ(record().u32(rec::tokens), c.paid ? c.rush - 10 : c.rush);
    EXPECT_EQ(record().i32(rec::credits), 1000);
    EXPECT_EQ(record().i32(rec::charges), c.paid ? 5 : 0);
    step();
    if (c.paid) {
      EXPECT_EQ(allowance_dialog_current(), nullptr);
      EXPECT_EQ(ui_modal_top(), nullptr);
    } else {
      EXPECT_EQ(allowance_dialog_current(), dialog);
      ShortfallDialog* notice = top<ShortfallDialog>();
      ASSERT_NE(notice, nullptr);
      EXPECT_EQ(notice->kind, 1);
      EXPECT_EQ(title(notice), "m241");
    }
  }
}

TEST_F(EconomyDialogTest, TheFriendsButtonOpensTheFriendSelection) {
  friends_list.entries.clear();
  friends_list.enumeration_complete = 1;  // the list as it is: empty
  record().set_u64(rec::charge_refill_time, kFixtureNow + 600);
  AllowanceDialog* dialog = allowance_dialog_open("");
  press(dialog, dialog->friends_button);
  EXPECT_NE(top<FriendSelectDialog>(), nullptr);
  EXPECT_EQ(allowance_dialog_current(), dialog);
  ui_modal_pop(ui_modal_top());
  void (*const saved)() = allowance_friends_page_open;
  allowance_friends_page_open = nullptr;
  const int32_t open = ui_modal_count();
  press(dialog, dialog->friends_button);  // unset: nothing
  allowance_friends_page_open = saved;
  EXPECT_EQ(ui_modal_count(), open);
  EXPECT_EQ(record().i32(rec::charges), 0);
  friends_list.enumeration_complete = 0;
}

// The wipes draw nothing while a shortfall notice exists; the flag is no
// count: the end of one of two clears it until the other's next update.
TEST_F(EconomyDialogTest, AShortfallNoticeStopsTheWipesWhileItExists) {
  radial_wipe_suppressed = 0;
  auto* first = new ShortfallDialog(1, nullptr, -1);
  EXPECT_EQ(radial_wipe_suppressed, 1);
  auto* second = new ShortfallDialog(0, nullptr, -1);
  delete first;
  EXPECT_EQ(radial_wipe_suppressed, 0);
  second->update(0.0f);
  EXPECT_EQ(radial_wipe_suppressed, 1);
  delete second;
  EXPECT_EQ(radial_wipe_suppressed, 0);
}

TEST_F(EconomyDialogTest, TheShortfallNoticeNamesWhatWasTooExpensive) {
  EntryData data;
  data.picture = 2;
  data.unlock_price = 120;
  struct Case {
    uint8_t kind;
    const EntryData* data;
    int32_t consumable;
    const char* title;
    const char* body;
    const char* picture;
  };
  const Case cases[] = {
      {1, nullptr, -1, "m241", "m242", nullptr},
      {0, nullptr, -1, "m243", "m244", nullptr},
      {0, &data, -1, "m442", "120", fc::kEntryPictures[2]},
      {1, &data, 4, "m442", "120", fc::kEntryPictures[2]},  // the data decides
      {1, nullptr, 4, "m519", "25", fc::kConsumableImages[4]},
      {0, nullptr, 0, "m519", "5", fc::kConsumableImages[0]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << int(c.kind) << " data " << (c.data != nullptr) << " consumable "
                                      << c.consumable);
    ShortfallDialog* dialog = shortfall_dialog_open(c.kind, c.data, c.consumable);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(title(dialog), c.title);
    EXPECT_EQ(text(dialog->text), c.body);
    EXPECT_EQ(dialog->picture != nullptr ? std::string(dialog->picture) : "", c.picture != nullptr ? c.picture : "");
    EXPECT_EQ(dialog->image != nullptr, c.picture != nullptr);
    ui_modal_clear();
    step();
  }
}

}  // namespace
}  // namespace vantor::testing
