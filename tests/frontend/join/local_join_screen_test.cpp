// The local join screen against the stand-in's virtual pads: the slot
// states follow the pads and the joined records (A on a free pad joins in
// the same frame, a lost pad of a further player resets every join), the
// start row follows the joined count, and a start needs two players: with
// one it refuses with sound 26, with two it records the count and the mask.
// Over the sample's fonts and texts the slots and the start row stand
// between the bars, apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../screen_band.h"
#include "core/text/action_queue.h"
#include "core/text/message_texts.h"
#include "frontend/constants.h"
#include "frontend/join/local_join_screen.h"
#include "frontend/model_views/model_view.h"
#include "ui/elements/ui_effect_element.h"
#include "game/flow/state_requests.h"
#include "kiln/xam/xam_input.h"
#include "online/constants.h"
#include "online/platform/pad_slots.h"
#include "online/platform/user_records.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/text/ui_text.h"
#include "ui/ui_content_support.h"
#include "ui/ui_test_support.h"
#include "ui/widgets/nine_image_frame.h"
#include "ui/widgets/ui_list_widget.h"

namespace vantor {
namespace {

namespace fc = frontend_constants;
namespace oc = online_constants;
namespace xam = kiln::xam;

std::vector<int32_t> g_sounds;

class LocalJoinTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    xam::ClearVirtualPads();
    controller_slots_init();
    user_records_init();
    user_records[0].slot = 0;
    user_records[0].active = 1;
    g_sounds.clear();
    sound_trigger_observer_set([](int32_t id) { g_sounds.push_back(id); });
    action_queue_clear(action_queue_get());
  }
  void TearDown() override {
    sound_trigger_observer_set(nullptr);
    xam::ClearVirtualPads();
    pad_poll_all();
    user_records_init();
    frontend_request_set(0, 0);
    UiTest::TearDown();
  }
  static void pad(uint32_t slot, uint16_t buttons) {
    kiln::input::X_INPUT_GAMEPAD p;
    p.buttons = buttons;
    xam::SetVirtualPad(slot, p);
  }
  static void unplug(uint32_t slot) { xam::SetVirtualPad(slot, std::nullopt); }
  void frame() {
    pad_poll_all();
    screen->update(0.0f);
  }
  std::vector<int32_t> states() const {
    std::vector<int32_t> out;
    for (const JoinSlotPanel* p : screen->slots) out.push_back(p->state);
    return out;
  }
  int count(int32_t sound) const {
    int n = 0;
    for (int32_t s : g_sounds) n += s == sound ? 1 : 0;
    return n;
  }
  LocalJoinScreen* screen = nullptr;
};

TEST_F(LocalJoinTest, SlotsFollowThePadsAndTheJoinsAndTheStartNeedsTwo) {
  pad(0, 0);
  pad(1, 0);
  pad_poll_all();
  screen = join_screen_create(0);
  EXPECT_EQ(states(), (std::vector<int32_t>{2, 1, 0, 0}));
  EXPECT_EQ(screen->joined_count, 1);
  EXPECT_EQ(screen->start_item->text->text, get_message_text(fc::kJoinWaitMessage));
  EXPECT_EQ(ui_element_is_enabled(screen->start_item), 0);
  EXPECT_EQ(screen->slots[0]->primary, 1);
  EXPECT_EQ(ui_element_get_visible_flag(screen->slots[0]->hint), 0) << "the primary slot shows no hint";

  g_sounds.clear();
  EXPECT_FALSE(screen->on_item_event(screen->start_item, 1, nullptr));
  EXPECT_EQ(count(fc::kSoundRefused), 1);
  EXPECT_EQ(screen->launched, 0);

  // A on pad 1 joins it in the same frame, with the join sound.
  pad(1, oc::kButtonA);
  frame();
  EXPECT_EQ(states(), (std::vector<int32_t>{2, 2, 0, 0}));
  EXPECT_EQ(count(fc::kJoinSound), 1);
  EXPECT_EQ(screen->start_item->text->text, get_message_text(fc::kJoinStartMessage));
  EXPECT_EQ(ui_element_is_enabled(screen->start_item), 1);
  EXPECT_EQ(ui_element_get_visible_flag(screen->slots[1]->hint), 1);

  // The further player's pad goes: its slot is empty and every join is reset.
  unplug(1);
  frame();
  EXPECT_EQ(states(), (std::vector<int32_t>{2, 0, 0, 0}));
  EXPECT_EQ(user_record_count, 0);
  EXPECT_EQ(screen->joined_count, 1);

  // Back, joined again, started: the count and the mask are recorded.
  pad(1, 0);
  frame();
  EXPECT_EQ(states(), (std::vector<int32_t>{2, 1, 0, 0}));
  pad(1, oc::kButtonA);
  frame();
  EXPECT_EQ(screen->joined_count, 2);
  EXPECT_TRUE(screen->on_item_event(screen->start_item, 1, nullptr));
  EXPECT_EQ(screen->launched, 1);
  EXPECT_EQ(frontend_request_flag_get(), 2);
  EXPECT_EQ(frontend_request_value_get(), 0b11u);
  // After the start further frames change nothing.
  unplug(1);
  frame();
  EXPECT_EQ(states(), (std::vector<int32_t>{2, 2, 0, 0}));
  screen->destroy(1);
}

TEST_F(LocalJoinTest, APanelsLookFollowsItsState) {
  pad(0, 0);
  pad_poll_all();
  screen = join_screen_create(0);
  JoinSlotPanel* panel = screen->slots[2];
  const struct {
    int32_t state;
    uint8_t marks[3];
    uint8_t upper;
    uint8_t extra;
  } cases[] = {{0, {0, 0, 0}, 1, 0}, {1, {0, 1, 0}, 1, 0}, {2, {0, 0, 1}, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    panel->state = c.state;
    join_slot_apply_state(panel);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(ui_element_get_visible_flag(panel->marks[k]), c.marks[k]) << k;
    EXPECT_EQ(ui_element_get_visible_flag(join_slot_upper_frame(panel)), c.upper);
    EXPECT_EQ(ui_element_get_visible_flag(join_slot_second_frame(panel)), c.upper);
    EXPECT_EQ(ui_element_get_visible_flag(panel->badge->extra), c.extra);
    EXPECT_EQ(ui_element_get_visible_flag(panel->hint), c.extra) << "not the primary slot";
  }
  screen->destroy(1);
}

// Model views for the badges, made in place of the title's model-view list.
class ViewGame : public FakeUiGame {
 public:
  ModelView* model_view_add(const char* model, uint8_t) override {
    names.push_back(model);
    views.push_back(std::make_unique<ModelView>());
    model_view_construct(views.back().get());
    return views.back().get();
  }
  std::vector<std::string> names;
  std::vector<std::unique_ptr<ModelView>> views;
};

TEST_F(LocalJoinTest, TheBadgeIsAStillModelViewInTheColourOfItsState) {
  ViewGame views;
  ui_game_services_set(&views);
  pad(0, 0);
  pad_poll_all();
  screen = join_screen_create(0);
  ASSERT_EQ(views.views.size(), 4u) << "one badge model per slot";
  for (const std::string& name : views.names) EXPECT_EQ(name, fc::kJoinBadgeModel);
  JoinSlotPanel* panel = screen->slots[1];
  ModelView* view = ui_model_view_instance(panel->badge->view);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(ui_element_get_parent(panel->badge->view), panel->badge);
  EXPECT_EQ(view->style, 1);
  EXPECT_EQ(view->spinning, 0);
  for (UiElement* child : panel->badge->children)
    EXPECT_TRUE(dynamic_cast<UiText*>(child) == nullptr || child == panel->badge->extra) << "no tinted number";
  const struct {
    int32_t state;
    const Vec4& colour;
  } cases[] = {{0, fc::kJoinWaitingColours[1]}, {1, fc::kJoinWaitingColours[1]}, {2, fc::kJoinJoinedColours[1]}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    panel->state = c.state;
    join_slot_apply_state(panel);
    EXPECT_EQ(view->colour.x, c.colour.x);
    EXPECT_EQ(view->colour.y, c.colour.y);
    EXPECT_EQ(view->colour.z, c.colour.z);
  }
  screen->destroy(1);
  ui_game_services_set(&game_);
}

// Three of four pads joined, as the four-player walk leaves the screen.
class LocalJoinLayoutTest : public LocalJoinTest {
 protected:
  void SetUp() override {
    LocalJoinTest::SetUp();
    ui_setup_fonts_and_persistent_element();
    message_texts_load();
  }
  void TearDown() override {
    message_texts_reset();
    LocalJoinTest::TearDown();
  }
  UiServicesScope services_{sample_game_root()};
};

TEST_F(LocalJoinLayoutTest, TheSlotsAndTheStartRowStandBetweenTheBarsAndApart) {
  for (uint32_t k = 0; k < 4; ++k) pad(k, 0);
  pad_poll_all();
  screen = join_screen_create(0);
  for (uint32_t k : {1u, 2u}) {
    pad(k, oc::kButtonA);
    frame();
    pad(k, 0);
    frame();
  }
  ASSERT_EQ(states(), (std::vector<int32_t>{2, 2, 2, 1}));
  std::vector<testing::NamedElement> parts = {{"start row", screen->list}};
  for (int32_t i = 0; i < 4; ++i) {
    JoinSlotPanel* p = screen->slots[i];
    const std::string n = "slot " + std::to_string(i + 1);
    // The frames as drawn: they stand where the framed label puts them,
    // not inside the panel's own bounds.
    parts.push_back({n, p});
    parts.push_back({n + " caption", p->title});
    for (UiFrame* f : {p->body_rim, p->body_fill, p->header_rim, p->header_fill})
      if (ui_element_is_visible(f)) parts.push_back({n + " frame", f});
  }
  testing::expect_between_bars(parts, "three joined");
  const testing::ScreenRect start = testing::screen_rect_of(screen->list);
  for (size_t i = 1; i < parts.size(); ++i) {
    const testing::ScreenRect r = testing::screen_rect_of(parts[i].element);
    EXPECT_FALSE(testing::rects_meet(start, r)) << "the start row " << testing::rect_text(start) << " over "
                                               << parts[i].name << " " << testing::rect_text(r);
  }
  screen->destroy(1);
}

// Whatever the slot's state, its caption stands inside the box its shown
// frames draw, under the rim's top edge.
TEST_F(LocalJoinLayoutTest, ASlotsCaptionStandsInsideItsBoxInEveryState) {
  pad(0, 0);
  pad_poll_all();
  screen = join_screen_create(0);
  JoinSlotPanel* panel = screen->slots[1];
  for (const int32_t state : {0, 1, 2}) {
    SCOPED_TRACE(state);
    panel->state = state;
    join_slot_apply_state(panel);
    screen->layout();
    testing::ScreenRect box{1e9f, 1e9f, -1e9f, -1e9f};
    int shown = 0;
    for (UiFrame* f : {panel->body_fill, panel->body_rim, panel->header_rim, panel->header_fill}) {
      if (!ui_element_is_visible(f)) continue;
      const testing::ScreenRect r = testing::screen_rect_of(f);
      box = {std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
             std::max(box.bottom, r.bottom)};
      ++shown;
    }
    ASSERT_GT(shown, 0);
    const testing::ScreenRect caption = testing::screen_rect_of(panel->title);
    EXPECT_GE(caption.top, box.top) << testing::rect_text(caption) << " in " << testing::rect_text(box);
    EXPECT_LE(caption.bottom, box.bottom) << testing::rect_text(caption) << " in " << testing::rect_text(box);
    EXPECT_GE(caption.left, box.left) << testing::rect_text(caption) << " in " << testing::rect_text(box);
    EXPECT_LE(caption.right, box.right) << testing::rect_text(caption) << " in " << testing::rect_text(box);
  }
  screen->destroy(1);
}

}  // namespace
}  // namespace vantor
