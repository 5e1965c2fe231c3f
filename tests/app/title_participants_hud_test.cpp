// The real title on the sample game root, headless, plays the sample item
// in game flow 6 for the first user: the HUD layer shows the participants
// HUD with one card, the user's, in its bottom region, and the general
// panel's match clock counts the round's time down.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/flow/frame.h"
#include "game/flow/state_manager.h"
#include "game/flow/state_requests.h"
#include "gl_title_capture.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "ui/hud/hud_cards.h"
#include "ui/hud/hud_layer.h"
#include "ui/hud/hud_mode_panels.h"
#include "ui/hud/hud_participants.h"
#include "ui/hud/hud_roster.h"
#include "ui/hud/hud_slot.h"
#include "ui/text/ui_text.h"

namespace vantor::host {
namespace {

constexpr int kFrameLimit = 1500;

struct Seen {
  bool participants_hud = false;
  int32_t cards = -1;
  bool card_in_slot4 = false;
  std::string clock_first;
  std::string clock_later;
  uint8_t clock_visible = 0;
  int frames = 0;
} g_seen;

std::string clock_of(const UiHudGeneralPanel* panel) {
  return std::string(ui_text_get_string(panel->clock_parts[0])) + ":" + ui_text_get_string(panel->clock_parts[2]);
}

class FlowSixClock : public test::SteppedClock {
 public:
  FlowSixClock() : SteppedClock(2.0 / 60.0) {}

 private:
  void step() override {
    ++g_seen.frames;
    if (g_seen.frames >= kFrameLimit) state_manager_request_quit();
    if (stage_ == 0) {
      if (g_seen.frames < 3) return;
      frontend_request_set(1, 0x1);  // user 0 takes part
      play_request_from_table(0, 0, 6);
      stage_ = 1;
      return;
    }
    UiHudLayer* layer = hud_layer_current;
    if (layer == nullptr || hud_shown == 0) return;
    auto* hud = dynamic_cast<UiHudParticipants*>(layer->display_root);
    g_seen.participants_hud = hud != nullptr;
    if (hud == nullptr) {
      state_manager_request_quit();
      return;
    }
    auto* clock = dynamic_cast<UiHudGeneralPanel*>(hud->mode_panel);
    ++shown_frames_;
    if (shown_frames_ == 2 && clock != nullptr) g_seen.clock_first = clock_of(clock);
    if (shown_frames_ == 60) {
      g_seen.cards = hud->card_list != nullptr ? hud->card_list->entry_count : -1;
      g_seen.card_in_slot4 = ui_hud_slot_get_content(hud->slots[4]) == hud->card_list;
      if (clock != nullptr) {
        g_seen.clock_later = clock_of(clock);
        g_seen.clock_visible = clock->clock_text->visible;
      }
      state_manager_request_quit();
    }
  }
  int stage_ = 0;
  int shown_frames_ = 0;
};

TEST(TitleParticipantsHudTest, FlowSixShowsACardPerTakingPartUserAndTheMatchClock) {
  vantor::test::TempDir dir;
  const int result =
      test::run_headless_title(test::sample_game_root(), dir.path(), &test::game_main_with<FlowSixClock>);
  EXPECT_EQ(result, 0);
  ASSERT_TRUE(g_seen.participants_hud) << "after " << g_seen.frames << " frames";
  EXPECT_EQ(g_seen.cards, 1);
  EXPECT_TRUE(g_seen.card_in_slot4);
  EXPECT_EQ(g_seen.clock_visible, 1);
  EXPECT_FALSE(g_seen.clock_first.empty());
  // 60 frames of two steps each: two seconds off the clock.
  EXPECT_NE(g_seen.clock_first, g_seen.clock_later);
}

}  // namespace
}  // namespace vantor::host
