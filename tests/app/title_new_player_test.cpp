// What a new player meets in the running title, headless on the null
// plug-in, from a fresh record, driven by pad 0 as a player drives it:
// - the shops show their goods: from the item screen the entry shop opens on
//   its first entry with that entry's name and how it opens, and the item
//   shop on its first item with the item's name, its text and its model;
// - the buttons answer: ACHIEVEMENTS opens the system's achievements view
//   over the menu, listing the title's achievements, and B closes it; B
//   closes the rankings page the challenge grid's LB opens; Y there opens
//   the social hub with its title, the plays left and the pending requests;
// - with every pad unplugged for seconds of the title's frames, the notice
//   of a script that failed and the continue offer stay until a press;
// - back on the main menu after that play, the front end's theme plays
//   again.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/text/keyed_texts.h"
#include "core/text/message_texts.h"
#include "data/records/player_record.h"
#include "data/records/player_record_constants.h"
#include "frontend/constants.h"
#include "frontend/economy/continue_offer_screen.h"
#include "frontend/economy/entry_shop_screen.h"
#include "frontend/economy/item_shop_screen.h"
#include "frontend/info_screens/item_info_screens.h"
#include "frontend/menus/script_failure_notice.h"
#include "frontend/screens/item_screens.h"
#include "frontend/screens/main_menu_screen.h"
#include "frontend/screens/profile_entry_screen.h"
#include "frontend/screens/ranking_table_screen.h"
#include "frontend/selection/social_hub_screen.h"
#include "front_flow.h"
#include "kiln/cvar/cvar.h"
#include "kiln/input/input_system.h"
#include "kiln/soundmw/api.h"
#include "kiln/xam/xam_achievements.h"
#include "platform/threads/sync.h"
#include "sound/frontend/sound_layer.h"
#include "sound/frontend/sound_track.h"
#include "support/log_capture.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "tools/sample_core.h"
#include "tools/sample_music.h"
#include "ui/elements/ui_effect_element.h"
#include "ui/notices/notice_page.h"
#include "ui/text/ui_text.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/widgets/ui_buttons.h"
#include "ui/widgets/ui_card.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;
namespace fc = frontend_constants;
using test::idle;
using test::on_stage;

// One step of a walk: once ready, its hook runs and its buttons are
// pressed; while not ready, nav (when given) names a press that brings it
// nearer.
struct Step {
  const char* name;
  std::function<bool()> ready;
  uint16_t buttons = 0;
  std::function<void()> hook = {};
  std::function<uint16_t()> nav = {};
};

struct Walk {
  std::vector<Step> steps;
  size_t next = 0;
  test::PadWalk pad;
  std::vector<std::string> reached;
  int frame = 0;
  int frame_limit = 0;
  // Called every frame before the steps (a run's own watch).
  std::function<void()> each_frame;

  void drive(int f) {
    frame = f;
    if (each_frame) each_frame();
    if (f >= frame_limit || next == steps.size()) state_manager_request_quit();
    if (pad.busy(f) || next >= steps.size()) return;
    const Step& s = steps[next];
    if (!s.ready()) {
      if (s.nav && idle() && !ui_stage_current_busy())
        if (const uint16_t b = s.nav()) pad.press(f, b);
      return;
    }
    ++next;
    reached.emplace_back(s.name);
    if (s.hook) s.hook();
    if (s.buttons != 0) pad.press(f, s.buttons);
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const Step& s : steps) out.emplace_back(s.name);
    return out;
  }
};

Walk g_walk;

void drive(int frame) { g_walk.drive(frame); }

bool page_idle() { return idle() && !ui_stage_current_busy(); }

// The main menu stands with this entry chosen and the ring at rest.
bool menu_on(int32_t MainMenuScreen::*entry) {
  auto* m = on_stage<MainMenuScreen>();
  return test::main_menu_ready() && m != nullptr && m->selected == m->*entry && m->move_direction == 0;
}
uint16_t toward(int32_t MainMenuScreen::*entry) {
  auto* m = on_stage<MainMenuScreen>();
  return m != nullptr && test::main_menu_ready() && m->move_direction == 0 && m->selected != m->*entry
             ? uint16_t(ki::X_INPUT_GAMEPAD_DPAD_LEFT)
             : uint16_t(0);
}

// The item play screen stands with this button focused.
bool item_screen_on(UiButtonA* ItemPlayScreen::*button) {
  auto* s = on_stage<ItemPlayScreen>();
  return s != nullptr && page_idle() && item_ranking_screen_focused(s) == s->*button;
}
uint16_t item_screen_down() {
  return on_stage<ItemPlayScreen>() != nullptr && page_idle() ? uint16_t(ki::X_INPUT_GAMEPAD_DPAD_DOWN) : uint16_t(0);
}

std::string card_text(const UiCarouselItem* item) {
  return item != nullptr && item->card != nullptr && item->card->text != nullptr ? ui_text_get_string(item->card->text)
                                                                                 : "";
}
std::string caption_text(const UiCarouselItem* item) {
  return item != nullptr && item->caption_text != nullptr ? ui_text_get_string(item->caption_text) : "";
}
bool has_model(const UiCarouselItem* item) {
  const auto* view = item != nullptr ? dynamic_cast<const UiModelView*>(item->shape) : nullptr;
  return view != nullptr && ui_model_view_instance(view) != nullptr;
}

struct ShopSeen {
  bool entry_shop = false;
  int32_t entries = 0;
  std::string entry_name, entry_caption;
  bool entry_model = false;
  bool item_shop = false;
  int32_t items = 0;
  int32_t item_shown = -2;
  std::string item_name, item_caption;
  bool item_model = false;
} g_shops;

TEST(TitleNewPlayer, TheShopsShowANamedFirstEntryAndItem) {
  g_shops = ShopSeen{};
  test::boot_reset();
  g_walk = Walk{};
  g_walk.frame_limit = 4000;
  g_walk.steps = {
      {"main menu", [] { return test::main_menu_ready(); }, ki::X_INPUT_GAMEPAD_A},
      {"grid", test::grid_ready, ki::X_INPUT_GAMEPAD_A},
      {"entries button", [] { return item_screen_on(&ItemPlayScreen::entries_button); }, ki::X_INPUT_GAMEPAD_A, {},
       item_screen_down},
      {"entry shop",
       [] { return on_stage<EntryShopScreen>() != nullptr && page_idle(); }, ki::X_INPUT_GAMEPAD_B,
       [] {
         const EntryShopScreen* s = on_stage<EntryShopScreen>();
         g_shops.entry_shop = true;
         g_shops.entries = s->listed_count;
         const UiCarouselItem* shown = s->selected >= 0 && size_t(s->selected) < s->items.size()
                                           ? s->items[size_t(s->selected)]
                                           : nullptr;
         g_shops.entry_name = card_text(shown);
         g_shops.entry_caption = caption_text(shown);
         g_shops.entry_model = has_model(shown);
       }},
      {"items button", [] { return item_screen_on(&ItemPlayScreen::items_button); }, ki::X_INPUT_GAMEPAD_A, {},
       item_screen_down},
      {"item shop", [] { return on_stage<ItemShopScreen>() != nullptr && page_idle(); }, 0,
       [] {
         const ItemShopScreen* s = on_stage<ItemShopScreen>();
         g_shops.item_shop = true;
         g_shops.items = s->entry_count;
         const PlayerRecord* r = active_player_record_get();
         g_shops.item_shown = r != nullptr ? r->i32(rec::selected_upgrade_entry) : -2;
         const UiCarouselItem* shown = s->selected >= 0 && size_t(s->selected) < s->items.size()
                                           ? s->items[size_t(s->selected)]
                                           : nullptr;
         g_shops.item_name = card_text(shown);
         g_shops.item_caption = caption_text(shown);
         g_shops.item_model = has_model(shown);
       }},
  };
  vantor::test::TempDir dir;
  const test::TitleScriptRun run = test::run_sample_walk(dir.path(), g_walk.frame_limit + 1, &drive);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(g_walk.reached, g_walk.names());
  ASSERT_TRUE(g_shops.entry_shop);
  EXPECT_EQ(g_shops.entries, 6);
  // The first entry by its data's name, with how it opens, and its model.
  EXPECT_EQ(g_shops.entry_name, text_lookup_by_key("ENTRY_NAME_0"));
  EXPECT_EQ(g_shops.entry_caption, text_lookup_by_key(tools::kSampleEntryLockedText));
  EXPECT_TRUE(g_shops.entry_model);
  ASSERT_TRUE(g_shops.item_shop);
  EXPECT_EQ(g_shops.items, 6);
  EXPECT_EQ(g_shops.item_shown, 0) << "the shop shows its first item";
  EXPECT_EQ(g_shops.item_name, get_message_text(fc::kItemShopFirstNameMessage));
  EXPECT_FALSE(g_shops.item_caption.empty());
  EXPECT_TRUE(g_shops.item_model);
}

struct ButtonsSeen {
  std::optional<kiln::xam::AchievementsView> view;
  bool view_closed_on_menu = false;
  bool ranking = false;
  bool back_on_grid = false;
  bool hub = false;
  std::string hub_title, allowance, requests;
  bool hub_buttons_shown = false;
} g_buttons;

TEST(TitleNewPlayer, AchievementsTheRankingsBAndTheSocialHubAnswer) {
  g_buttons = ButtonsSeen{};
  test::boot_reset();
  g_walk = Walk{};
  g_walk.frame_limit = 5000;
  g_walk.steps = {
      {"achievements entry", [] { return menu_on(&MainMenuScreen::entry_achievements); }, ki::X_INPUT_GAMEPAD_A, {},
       [] { return toward(&MainMenuScreen::entry_achievements); }},
      {"achievements view", [] { return kiln::xam::AchievementsViewShown().has_value(); }, ki::X_INPUT_GAMEPAD_B,
       [] { g_buttons.view = kiln::xam::AchievementsViewShown(); }},
      {"view closed", [] { return !kiln::xam::AchievementsViewShown().has_value() && test::main_menu_ready(); }, 0,
       [] { g_buttons.view_closed_on_menu = on_stage<MainMenuScreen>() != nullptr; }},
      {"challenge entry", [] { return menu_on(&MainMenuScreen::entry_second); }, ki::X_INPUT_GAMEPAD_A, {},
       [] { return toward(&MainMenuScreen::entry_second); }},
      {"challenge grid", test::challenge_grid_ready, ki::X_INPUT_GAMEPAD_LEFT_SHOULDER},
      // An offline player's rankings page brings the online notice over it:
      // B leaves both.
      {"rankings", [] { return on_stage<RankingScreen>() != nullptr && idle(); }, ki::X_INPUT_GAMEPAD_B,
       [] { g_buttons.ranking = true; }},
      {"grid again", test::challenge_grid_ready, ki::X_INPUT_GAMEPAD_Y, [] { g_buttons.back_on_grid = true; }},
      {"social hub",
       [] {
         const SocialHubScreen* hub = on_stage<SocialHubScreen>();
         return hub != nullptr && page_idle() && hub->allowance_button != nullptr &&
                hub->allowance_button->visible != 0;
       },
       0,
       [] {
         const SocialHubScreen* hub = on_stage<SocialHubScreen>();
         g_buttons.hub = true;
         g_buttons.hub_title = hub->title_text != nullptr ? ui_text_get_string(hub->title_text) : "";
         g_buttons.hub_buttons_shown = hub->title_text != nullptr && hub->title_text->visible != 0 &&
                                       hub->requests_button->visible != 0 && hub->third_button->visible != 0;
         g_buttons.allowance = ui_text_get_string(hub->allowance_text);
         g_buttons.requests = ui_text_get_string(hub->count_text);
       }},
  };
  vantor::test::TempDir dir;
  const test::TitleScriptRun run = test::run_sample_walk(dir.path(), g_walk.frame_limit + 1, &drive);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(g_walk.reached, g_walk.names());
  ASSERT_TRUE(g_buttons.view.has_value());
  EXPECT_EQ(g_buttons.view->user_index, 0u);
  EXPECT_EQ(g_buttons.view->rows.size(), 30u) << "every achievement of the title";
  EXPECT_EQ(g_buttons.view->earned, 0u);
  EXPECT_TRUE(g_buttons.view_closed_on_menu);
  EXPECT_TRUE(g_buttons.ranking);
  EXPECT_TRUE(g_buttons.back_on_grid);
  ASSERT_TRUE(g_buttons.hub);
  EXPECT_EQ(g_buttons.hub_title, text_lookup_by_key(fc::kSocialHubTitleKey));
  EXPECT_TRUE(g_buttons.hub_buttons_shown);
  // The plays left of a fresh record, and the stand-in's pending requests.
  EXPECT_FALSE(g_buttons.allowance.empty());
  EXPECT_EQ(g_buttons.requests, "2");
}

// Pads 0 to 3 unplugged (none: plugged back, nothing pressed).
void pads_unplugged(bool off) {
  for (uint32_t s = 0; s < 4; ++s)
    if (off) test::pad_set(s, std::nullopt);
  if (!off) test::pad0(0);
}

// A copy of the sample root whose first level's script is the given one.
std::filesystem::path root_with_script(const vantor::test::TempDir& dir, const std::string& script) {
  namespace fs = std::filesystem;
  const fs::path root = dir.path() / "game";
  fs::copy(test::sample_game_root(), root, fs::copy_options::recursive);
  std::ofstream(root / "scripts/sample_play.lua", std::ios::trunc) << script;
  return root;
}

// Frames the pads stay unplugged: several seconds of the title's frames.
constexpr int kUnpluggedFrames = 600;

uint32_t music_theme() {
  SoundLayer* layer = sound_layer_published;
  if (layer == nullptr) return 0;
  LockGuard guard(&layer->state_lock);
  return kiln::soundmw::music_theme_playing(kiln::soundmw::event_system_get(layer->event_system));
}

struct NoticeSeen {
  int unplugged_at = -1;
  bool stayed = true;  // open and play running on every unplugged frame
  bool ended_by_ok = false;
  uint32_t theme_after = 0;
  std::string track_after;
} g_notice;

bool notice_open() {
  const ScriptFailureNotice* n = script_failure_notice();
  return n != nullptr && n->shown != 0 && n->state == kNoticeOpen;
}

TEST(TitleNewPlayer, TheFailureNoticeStaysWithThePadsUnpluggedAndTheMenusThemeComesBackAfterThePlay) {
  g_notice = NoticeSeen{};
  test::boot_reset();
  vantor::test::TempDir dir;
  const std::filesystem::path root = root_with_script(dir, "function play_main()\n  error('the level is broken')\nend\n");
  g_walk = Walk{};
  g_walk.frame_limit = 6000;
  // The sound layer mixes only when pumped: a frame's worth each frame.
  g_walk.each_frame = [] {
    if (SoundLayer* layer = sound_layer_published) kiln::soundmw::event_system_pump(layer->event_system, 800);
  };
  g_walk.steps = {
      {"main menu", [] { return test::main_menu_ready(); }, ki::X_INPUT_GAMEPAD_A},
      {"grid", test::grid_ready, ki::X_INPUT_GAMEPAD_A},
      {"item play", [] { return on_stage<ItemPlayScreen>() != nullptr && page_idle(); }, ki::X_INPUT_GAMEPAD_A},
      {"the notice over the play", [] { return test::playing() && notice_open(); }, 0,
       [] {
         g_notice.unplugged_at = g_walk.frame;
         pads_unplugged(true);
       }},
      {"seconds unplugged",
       [] {
         g_notice.stayed = g_notice.stayed && test::playing() && notice_open();
         return g_walk.frame >= g_notice.unplugged_at + kUnpluggedFrames;
       },
       0, [] { pads_unplugged(false); }},
      // Once the missing controller's page has gone with the pad back, A
      // takes the notice's OK.
      {"pad back", [] { return test::playing() && notice_open() && ui_modal_top() == nullptr; },
       ki::X_INPUT_GAMEPAD_A},
      {"back on the grid", [] { return !test::playing() && test::grid_ready(); }, ki::X_INPUT_GAMEPAD_B,
       [] { g_notice.ended_by_ok = script_failure_notice() == nullptr; }},
      {"main menu after the play", [] { return test::main_menu_ready() && music_theme() == tools::kFrontLoopTheme; },
       0,
       [] {
         g_notice.theme_after = music_theme();
         g_notice.track_after = track_name != nullptr ? track_name : "";
       }},
  };
  kiln::cvar::SetFlag("sound_null_sink", "true");
  const test::TitleScriptRun run = test::run_walk_on(root, dir.path() / "work", g_walk.frame_limit + 1, &drive);
  kiln::cvar::SetFlag("sound_null_sink", "false");
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(g_walk.reached, g_walk.names());
  EXPECT_GE(g_notice.unplugged_at, 0);
  EXPECT_TRUE(g_notice.stayed) << "the notice moved with no pad to press it";
  EXPECT_TRUE(g_notice.ended_by_ok);
  // The second front-end track: a theme of the front end's, not the play's.
  EXPECT_EQ(g_notice.track_after, fc::kFrontTrackSecond);
  EXPECT_EQ(g_notice.theme_after, tools::kFrontLoopTheme);
}

struct OfferSeen {
  int unplugged_at = -1;
  bool stayed = true;
  uint32_t rush_before = 0, rush_after = 0;
  bool taken = false;
} g_offer;

TEST(TitleNewPlayer, TheContinueOfferStaysWithThePadsUnpluggedUntilAPress) {
  g_offer = OfferSeen{};
  test::boot_reset();
  vantor::test::TempDir dir;
  // A round of the sample's rule that spawns nothing fails by its time.
  const std::filesystem::path root =
      root_with_script(dir, "game.apply_settings({timed_rule = true, timed_rule_seconds = 3})\nfunction play_main() end\n");
  LogCapture log;
  const auto rush = [] {
    const PlayerRecord* r = active_player_record_get();
    return r != nullptr ? r->u32(rec::tokens) : 0u;
  };
  const auto offer_open = [] {
    const ContinueOfferScreen* offer = on_stage<ContinueOfferScreen>();
    return offer != nullptr && offer->closed == 0;
  };
  g_walk = Walk{};
  g_walk.frame_limit = 5000;
  g_walk.steps = {
      {"main menu", [] { return test::main_menu_ready(); }, ki::X_INPUT_GAMEPAD_A},
      {"grid", test::grid_ready, ki::X_INPUT_GAMEPAD_A},
      {"item play", [] { return on_stage<ItemPlayScreen>() != nullptr && page_idle(); }, ki::X_INPUT_GAMEPAD_A},
      {"the offer", [&] { return offer_open() && play_phase_block().play_phase.load() == kPhaseHeld; }, 0,
       [&] {
         g_offer.unplugged_at = g_walk.frame;
         g_offer.rush_before = rush();
         pads_unplugged(true);
       }},
      {"seconds unplugged",
       [&] {
         g_offer.stayed = g_offer.stayed && offer_open();
         return g_walk.frame >= g_offer.unplugged_at + kUnpluggedFrames;
       },
       0,
       [&] {
         g_offer.rush_after = rush();
         pads_unplugged(false);
       }},
  };
  const test::TitleScriptRun run = test::run_walk_on(root, dir.path() / "work", g_walk.frame_limit + 1, &drive);
  g_offer.taken = log.take().find("continue offer: taken") != std::string::npos;
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(g_walk.reached, g_walk.names());
  EXPECT_TRUE(g_offer.stayed) << "the offer moved with no pad to press it";
  EXPECT_FALSE(g_offer.taken);
  EXPECT_EQ(g_offer.rush_after, g_offer.rush_before);
}

}  // namespace
}  // namespace vantor::host
