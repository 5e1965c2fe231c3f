// The settings screens over the active user's record: the options screen's
// six-way choice wraps both ways and reaches the record at each step while
// its checks reach it (and the save) only through the close control; the
// layout option toggles and opens on the stored choice; the slider screen
// opens at its defaults and stores both values on confirm. Without a
// controlling user none of them writes anything. The settings menu names
// itself again in the header once the information pages over it close.
#include <gtest/gtest.h>

#include "ui/animation/stage_transitions.h"
#include "ui/toolkit/ui_stage.h"

#include "game/flow/flow_services.h"
#include "game/flow/flow_services_absent.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "../record_ui_fixture.h"
#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "data/records/player_record.h"
#include "data/records/player_record_wallet.h"
#include "data/records/profile_store.h"
#include "frontend/constants.h"
#include "frontend/settings/option_layout_screen.h"
#include "frontend/settings/options_screen.h"
#include "frontend/settings/settings_menu_screen.h"
#include "frontend/settings/slider_settings_screen.h"
#include "game/play/play_phase.h"
#include "platform/system/service_registry.h"
#include "ui/bars/ui_panel_host.h"
#include "ui/controls/ui_slider.h"
#include "ui/text/text_panel.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_input.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/item_cells.h"
#include "ui/widgets/ui_buttons.h"
#include "ui/widgets/ui_titled_panel.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor::testing {
namespace {

namespace fc = frontend_constants;

// Exercises the settings screens against a player record in memory: a test creates a screen,
// passes events to its handlers directly, and compares the record, the screen's fields or the
// action queue. The options and layout screens take their opening choice from the record, so a
// stored value has to be set before the create call. The active user slot, action queue, message
// texts and flow services are shared by the whole process. The fixture clears the queue and resets
// the slot, while a test that replaces texts, action rows or services puts them back itself.
class SettingsTest : public RecordUiTest {
 protected:
  void SetUp() override {
    RecordUiTest::SetUp();
    // Rows left by an earlier test would change the queue counts and header titles checked here.
    action_queue_clear(action_queue_get());
  }
  void TearDown() override {
    // Tests set the slot to -1 or 1; the next one must start with slot 0 in control again.
    play_phase_block().active_user_slot = 0;
    RecordUiTest::TearDown();
  }
};

// Sends the release that counts as a click, straight to the screen's handler. The result is 1 even
// for an element that does nothing, such as the caption, so callers must check the state as well.
int32_t click(OptionsScreen* s, UiElement* e) { return options_screen_on_event(s, e, kUiPointerReleaseInside, nullptr); }

// The information pages are dialogs over the menu and leave their rows
// queued: when the menu has the focus again, the header shows the menu's
// title over the main menu's, not the pages'.
TEST_F(SettingsTest, TheHeaderNamesTheMenuAgainOnceTheInformationPagesClose) {
  // The second value in each row is the index of the message that names the action, here 1 to 4,
  // matching the slots filled below.
  static const ActionRecord kRows[] = {{fc::kActionMainMenu, 1, nullptr},
                                       {fc::kActionSettingsMenu, 2, nullptr},
                                       {fc::kActionInfoPagesA, 3, nullptr},
                                       {fc::kActionInfoPagesB, 4, nullptr}};
  action_table_install(kRows, std::size(kRows));
  const char* texts[] = {"MAIN", "SETTINGS", "PAGES A", "PAGES B"};
  MessageTextSlot kept[4];
  // Text i goes into slot i + 1, so slot 0 stays untouched; the old slots are kept because the
  // table is shared.
  for (int32_t i = 0; i < 4; ++i) {
    kept[i] = message_texts[i + 1];
    std::strcpy(message_texts[i + 1].text, texts[i]);
  }
  ActionQueue* queue = action_queue_get();
  action_queue_append(queue, fc::kActionMainMenu, -1);
  action_queue_append(queue, fc::kActionSettingsMenu, 0);
  SettingsMenuScreen* menu = settings_menu_create(0);
  // The second pass starts from the queue the first one left, main menu and settings menu, so a
  // row left behind by the first would show in the second count.
  for (int32_t pages : {fc::kActionInfoPagesA, fc::kActionInfoPagesB}) {
    SCOPED_TRACE(pages);
    action_queue_append(queue, pages, -1);
    menu->focus_gained();
    UiHeaderBar* header = ui_panel_host_get()->header_bar;
    EXPECT_STREQ(header->title, "SETTINGS");
    EXPECT_STREQ(header->subtitle, "MAIN");
    // The pages' row made three; regaining the focus must drop it and leave the two menus.
    EXPECT_EQ(action_queue_count(queue), 2);
  }
  ui_element_release(menu);
  for (int32_t i = 0; i < 4; ++i) message_texts[i + 1] = kept[i];
  action_table_install(nullptr, 0);
}

// The options come in on the menus' slide, not the blink.
TEST_F(SettingsTest, TheOptionsSlideIn) {
  UiStageRef* stage = ui_stage_current();
  ASSERT_NE(stage, nullptr);
  options_screen_open(0);
  // The cast gives null both when no transition is pending and when it is of another kind, so one
  // check covers both.
  EXPECT_NE(dynamic_cast<UiSlideTransition*>(stage->stage->pending_transition), nullptr);
}

TEST_F(SettingsTest, TheOptionsChoiceWrapsBothWaysAndIsStoredAtEachStep) {
  // The record holds the choice's value, not its index; creating the screen has to find index 3
  // from it.
  record().set_u32(rec::owner_tag, fc::kOptionChoices[3].value);
  OptionsScreen* screen = options_screen_create(0);
  EXPECT_EQ(screen->choice, 3);
  struct Step {
    bool next;
    int32_t choice;
  };
  // Starting from 3, three steps forward pass the end (4, 5, 0) and three back pass it again (5,
  // 4, 3), so both wraps are crossed and the choice ends where it began.
  const Step steps[] = {{true, 4}, {true, 5}, {true, 0}, {false, 5}, {false, 4}, {false, 3}};
  for (const Step& s : steps) {
    EXPECT_EQ(click(screen, s.next ? screen->next_button : screen->previous_button), 1);
    EXPECT_EQ(screen->choice, s.choice);
    EXPECT_EQ(record().u32(rec::owner_tag), fc::kOptionChoices[s.choice].value);
    EXPECT_EQ(screen->choice_text->text, fc::kOptionChoices[s.choice].label);
  }
  // Another event kind, or another element, changes nothing.
  EXPECT_EQ(options_screen_on_event(screen, screen->next_button, kUiPointerPress, nullptr), 1);
  EXPECT_EQ(click(screen, screen->caption), 1);
  EXPECT_EQ(screen->choice, 3);
  screen->destroy(1);
  record().set_u32(rec::owner_tag, 77);
  screen = options_screen_create(0);
  EXPECT_EQ(screen->choice, 0) << "an unknown stored value shows the first entry";
  EXPECT_EQ(record().u32(rec::owner_tag), 77u) << "and stays until a step";
  screen->destroy(1);
}

TEST_F(SettingsTest, TheOptionChecksReachTheRecordOnlyThroughTheCloseControl) {
  OptionsScreen* screen = options_screen_create(0);
  // The state is set on the widget with no event sent, so at this point only the check itself
  // holds it.
  ui_toggle_set_state(screen->first_check, 1);
  screen->destroy(1);
  EXPECT_EQ(record().u8(rec::front_flag_b), 0) << "leaving another way drops the checks";
  screen = options_screen_create(0);
  ui_toggle_set_state(screen->first_check, 1);
  EXPECT_EQ(click(screen, screen->close_control), 1);
  // The first check belongs to front_flag_b, not front_flag_a; the untouched second flag shows
  // that the two are not swapped.
  EXPECT_EQ(record().u8(rec::front_flag_b), 1);
  EXPECT_EQ(record().u8(rec::front_flag_a), 0);
  // The checksum covers the stored flags, so it is valid only if it was computed again after they
  // were written.
  EXPECT_EQ(profile_checksum_valid(record()), 1) << "checksummed for its save";
  screen->destroy(1);
}

// The root panel is a titled panel captioned with message 19, sized as the
// menu list's, and its close marker is the close control: a click on it
// leaves the screen.
TEST_F(SettingsTest, TheOptionsPanelIsCaptionedAndItsMarkerCloses) {
  const MessageTextSlot kept = message_texts[fc::kOptionsTitleMessage];
  std::strcpy(message_texts[fc::kOptionsTitleMessage].text, "OPTIONS TITLE");
  static const ActionRecord kRows[] = {{fc::kActionMainMenu, 1, nullptr}, {fc::kActionSettingsMenu, 2, nullptr}};
  action_table_install(kRows, std::size(kRows));
  ActionQueue* queue = action_queue_get();
  // Two queued actions make going back visible: closing takes the count from 2 to 1.
  action_queue_append(queue, fc::kActionMainMenu, -1);
  action_queue_append(queue, fc::kActionSettingsMenu, 0);
  OptionsScreen* screen = options_screen_create(0);
  ASSERT_NE(screen->panel, nullptr);
  // A frame without a caption is not a UiFramedLabel and would give null here.
  auto* label = dynamic_cast<UiFramedLabel*>(screen->panel->frame);
  ASSERT_NE(label, nullptr) << "a captioned frame";
  EXPECT_EQ(label->title->text, "OPTIONS TITLE");
  EXPECT_EQ(screen->panel->width, fc::kMenuListPanelWidth);
  EXPECT_EQ(screen->panel->height, fc::kMenuListPanelHeight);
  ASSERT_NE(screen->close_control, nullptr);
  EXPECT_EQ(screen->close_control, static_cast<UiElement*>(ui_titled_panel_get_marker(screen->panel)));
  // This goes through the handler installed on the marker itself, unlike click(), so it also
  // proves that the marker is wired to the screen.
  EXPECT_EQ(ui_element_notify_handler(screen->close_control, kUiPointerReleaseInside, nullptr), 1);
  EXPECT_EQ(action_queue_count(queue), 1) << "gone back";
  // Going back changes the action queue but leaves the screen object to the test, which still has
  // to destroy it.
  screen->destroy(1);
  message_texts[fc::kOptionsTitleMessage] = kept;
  action_table_install(nullptr, 0);
}

// The pad's focus shows from the start: the choice's text is lit until down
// moves the focus to a check, whose label is lit instead; the lit colour
// stands clear of the plain one, checked or not.
TEST_F(SettingsTest, TheOptionsFocusedRowIsLitFromTheStart) {
  // The palette must be filled before its colours are compared.
  ui_colour_palette_refresh();
  const Vec4& lit = ui_colour_palette[fc::kOptionsFocusColour];
  const Vec4& plain = ui_colour_palette[fc::kOptionsLabelColour];
  // Sums the differences in red, green and blue, leaving out alpha. A shift of 0.2 in each channel
  // gives 0.6 and passes; 0.1 in each gives 0.3 and fails.
  EXPECT_GT(std::fabs(lit.x - plain.x) + std::fabs(lit.y - plain.y) + std::fabs(lit.z - plain.z), 0.5f);
  OptionsScreen* screen = options_screen_create(0);
  UiInputEvent down;
  down.reserved_word = kUiKeyDown;
  const auto is = [](UiText* t, const Vec4& c) {
    return t->colour.x == c.x && t->colour.y == c.y && t->colour.z == c.z && t->colour.w == c.w;
  };
  struct Lit {
    UiText* text;
    UiToggle* check;
  };
  // The expected focus order, one row per press of down. A null check stands for the choice row,
  // and the fourth row shows that down from the second check wraps back to it.
  const Lit rows[] = {{screen->choice_text, nullptr},
                      {screen->first_check_label, screen->first_check},
                      {screen->second_check_label, screen->second_check},
                      {screen->choice_text, nullptr}};
  for (const Lit& row : rows) {
    EXPECT_EQ(screen->focused_check, row.check);
    // All three texts are compared on each pass, so a row that stays lit after losing the focus
    // fails too.
    for (UiText* t : {screen->choice_text, screen->first_check_label, screen->second_check_label})
      EXPECT_TRUE(is(t, t == row.text ? lit : plain));
    // Down comes after the checks, so the first pass sees the screen exactly as it was created.
    screen->handle_input(kUiInputList, &down);
  }
  screen->destroy(1);
}

TEST_F(SettingsTest, WithoutAControllingUserNoSettingsScreenWritesTheRecord) {
  play_phase_block().active_user_slot = -1;
  // Choice 2 is stored, so opening on choice 0 shows that the record is not read either when
  // nobody is in control.
  record().set_u32(rec::owner_tag, fc::kOptionChoices[2].value);
  // Keeping a copy of the whole record catches a write to any field, the checksum included.
  const std::vector<uint8_t> before(record().bytes.begin(), record().bytes.end());
  OptionsScreen* options = options_screen_create(0);
  EXPECT_EQ(options->choice, 0);
  click(options, options->next_button);
  ui_toggle_set_state(options->second_check, 1);
  click(options, options->close_control);
  options->destroy(1);
  OptionLayoutScreen* layout = option_screen_create(0);
  option_screen_step(layout, 1);
  // The done row still reports the event as handled, though there is no record to write.
  EXPECT_TRUE(layout->on_item_event(layout->done_item, 1, nullptr));
  layout->destroy(1);
  EXPECT_EQ(std::vector<uint8_t>(record().bytes.begin(), record().bytes.end()), before);
}

TEST_F(SettingsTest, TheLayoutOptionOpensOnTheStoredChoiceAndTogglesEitherWay) {
  struct Case {
    uint32_t stored;
    uint8_t selection;
    const char* text;  // the option row's
  };
  // The value 9 matches neither choice: the first panel is selected, but the row shows the general
  // option message instead of that choice's own.
  const Case cases[] = {{fc::kOptionLayoutChoices[1].value, 1, get_message_text(fc::kOptionLayoutChoices[1].message)},
                        {fc::kOptionLayoutChoices[0].value, 0, get_message_text(fc::kOptionLayoutChoices[0].message)},
                        {9, 0, get_message_text(fc::kOptionLayoutMessage)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    record().set_u32(rec::owner_tag, c.stored);
    OptionLayoutScreen* screen = option_screen_create(0);
    EXPECT_EQ(screen->selection, c.selection);
    EXPECT_EQ(screen->option_item->text->text, c.text);
    screen->destroy(1);
  }
  record().set_u32(rec::owner_tag, fc::kOptionLayoutChoices[0].value);
  OptionLayoutScreen* screen = option_screen_create(0);
  UiInputEvent event{};
  screen->list->selected = 0;
  // With two choices either key moves to the other one: from 0, left gives 1 and right gives 0
  // again.
  for (const uint32_t key : {kUiKeyLeft, kUiKeyRight}) {
    const uint8_t before = screen->selection;
    event.reserved_word = key;
    EXPECT_TRUE(screen->handle_input(kUiInputList, &event));
    EXPECT_NE(screen->selection, before);
    EXPECT_EQ(ui_element_get_visible_flag(screen->panels[screen->selection]), 1);
    // As selection is 0 or 1, 1 - selection is the index of the other panel, which must be hidden.
    EXPECT_EQ(ui_element_get_visible_flag(screen->panels[1 - screen->selection]), 0);
  }
  screen->list->selected = 1;
  event.reserved_word = kUiKeyLeft;
  const uint8_t kept = screen->selection;
  screen->handle_input(kUiInputList, &event);
  EXPECT_EQ(screen->selection, kept) << "only on the option row";
  // The selection is back at 0 after the two keys, so a single step makes it 1, the choice
  // expected in the record below.
  option_screen_step(screen, 0);
  EXPECT_TRUE(screen->on_item_event(screen->done_item, 1, nullptr));
  EXPECT_EQ(record().u32(rec::owner_tag), fc::kOptionLayoutChoices[1].value);
  EXPECT_EQ(profile_checksum_valid(record()), 1);
  screen->destroy(1);
}

// Counts the render front end's view rebuilds and what the record held at each.
class RefreshFlow : public AbsentFlowServices {
 public:
  // Reads the record during the call itself, so a rebuild that ran before the values were stored
  // would leave the old value in stored_first.
  void render_view_refresh() override {
    ++refreshes;
    stored_first = record->f32(rec::display_option_a);
  }
  // Not owned. It must be set before a confirm, because the refresh reads through it without a
  // check.
  const PlayerRecord* record = nullptr;
  int refreshes = 0;
  float stored_first = 0.0f;
};

TEST_F(SettingsTest, TheSlidersOpenAtTheirDefaultsAndConfirmStoresBoth) {
  RefreshFlow flow;
  flow.record = &record();
  // The services now point at a local object, so they have to be cleared before it goes out of
  // scope.
  flow_services_set(&flow);
  // These values are there to be ignored: the sliders open at the two constants, whatever the
  // record holds.
  record().set_f32(rec::display_option_a, 0.1f);
  record().set_f32(rec::display_option_b, 0.2f);
  SliderSettingsScreen* screen = slider_screen_create(0);
  EXPECT_FLOAT_EQ(ui_slider_get_value(screen->first_slider), const_float_a());
  EXPECT_FLOAT_EQ(ui_slider_get_value(screen->second_slider), const_float_b());
  ui_slider_set_value(screen->first_slider, 0.3f);
  // An event on a slider's row is not taken and stores nothing; the 0.3 stays in the widget until
  // the confirm row is chosen.
  EXPECT_FALSE(screen->on_item_event(screen->first_slider_item, 1, nullptr));
  EXPECT_FLOAT_EQ(record().f32(rec::display_option_a), 0.1f);
  EXPECT_EQ(flow.refreshes, 0);
  EXPECT_TRUE(screen->on_item_event(screen->confirm_item, 1, nullptr));
  EXPECT_FLOAT_EQ(record().f32(rec::display_option_a), 0.3f);
  // The second slider was never moved, so confirming replaces the stored 0.2 with its default.
  EXPECT_FLOAT_EQ(record().f32(rec::display_option_b), const_float_b());
  EXPECT_EQ(flow.refreshes, 1) << "the view rebuilt once";
  EXPECT_FLOAT_EQ(flow.stored_first, 0.3f) << "after the values were stored";
  screen->destroy(1);
  flow_services_set(nullptr);
}

// The values go to the local player's record, whoever controls the front
// end, and the view is rebuilt on every confirm.
TEST_F(SettingsTest, TheSlidersStoreIntoTheLocalPlayersRecordAndAlwaysRebuildTheView) {
  RefreshFlow flow;
  flow.record = &record();
  flow_services_set(&flow);
  // User 1 now controls the front end, but the confirm must write record() and leave records[1] at
  // its 0.1.
  play_phase_block().active_user_slot = 1;
  set.records[1].set_f32(rec::display_option_a, 0.1f);
  SliderSettingsScreen* screen = slider_screen_create(0);
  ui_slider_set_value(screen->first_slider, 0.3f);
  EXPECT_TRUE(screen->on_item_event(screen->confirm_item, 1, nullptr));
  EXPECT_FLOAT_EQ(record().f32(rec::display_option_a), 0.3f);
  EXPECT_FLOAT_EQ(set.records[1].f32(rec::display_option_a), 0.1f);
  screen->destroy(1);
  // Gives the refresh something to read once no record set is registered.
  PlayerRecord unstored;
  flow.record = &unstored;
  profile_store_register(nullptr);
  screen = slider_screen_create(0);
  EXPECT_TRUE(screen->on_item_event(screen->confirm_item, 1, nullptr));
  // The counter runs on from the first confirm, so 2 means one rebuild for each.
  EXPECT_EQ(flow.refreshes, 2) << "no record set: the view is rebuilt all the same";
  screen->destroy(1);
  flow_services_set(nullptr);
}

}  // namespace
}  // namespace vantor::testing
