// The running title's entry shop, headless on the null plug-in, driven by
// pad 0 over a saved record with the first profile entry owned at level 1:
// from the item play screen's entries row the shop opens on that entry, and
// its action row buys the next level for its coins. Leaving the shop saves
// the file, and a restart reads the lowered balance; with too few coins the
// row takes no press and the file stays as it was. A failed sample play is held
// for the continue offer, which counts its seconds down and declines by
// itself (the round then ends), or, taken with enough rush, resumes play
// with the price paid.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/text/action_queue.h"
#include "data/records/player_record.h"
#include "data/records/player_record_constants.h"
#include "data/records/profile_store.h"
#include "frontend/economy/continue_offer_screen.h"
#include "frontend/economy/entry_shop_screen.h"
#include "frontend/screens/economy_dialogs.h"
#include "frontend/screens/item_screens.h"
#include "frontend/screens/main_menu_screen.h"
#include "game/flow/state_manager.h"
#include "game/play/play_continue.h"
#include "game/play/play_phase.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "kiln/input/input_system.h"
#include "kiln/xam/xam_users.h"
#include "online/constants.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "title_boot.h"
#include "tools/sample_core.h"
#include "ui/toolkit/ui_modal_stack.h"

namespace vantor::host {
namespace {

namespace ki = kiln::input;

constexpr int kFrameLimit = 7500;
constexpr int32_t kUpgradePrice = 90;  // the sample's first profile, level 2


// A saved record with entry 0 of the sample's first profile owned at level 1.
void record_write(const std::filesystem::path& file, int32_t coins) {
  PlayerRecord r;
  profile_default_image(r);
  const size_t e = PlayerRecord::profile(0);
  r.set_u32(e + rec::pe_definition_id, tools::kCoreProfileA);
  r.set_u32(e + rec::pe_level, 1);
  r.set_u32(e + rec::pe_state, 3);
  r.set_i32(rec::credits, coins);
  r.set_i32(rec::charges, 5);
  profile_checksum_store(r);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(r.bytes.data()), std::streamsize(r.bytes.size()));
}

const PlayerRecord* active_record() {
  PlayerRecordSet* set = profile_store_get();
  return set != nullptr ? &set->records[0] : nullptr;
}

bool idle() { return test::front_idle(); }

struct Run {
  test::PadWalk pad;
  std::filesystem::path file;
  std::vector<uint8_t> before;
  int stage = 0;
  bool shop = false;
  int32_t shop_entry = -1;
  bool file_changed = false;
  bool shortfall = false;
  bool row_enabled = false;
  bool paid_in_memory = false;
  bool back_on_item = false;
  bool saved_in_shop = false;
  int32_t coins_at_menu = -1;
  bool restart = false;
} g;

template <class List, class Entry>
bool on(List* list, Entry* entry) {
  return list != nullptr && list->selected >= 0 && list->entries[list->selected] == entry;
}

void quit() {
  g.stage = 99;
  state_manager_request_quit();
}

void drive(int frame) {
  if (g.stage == 99 || g.pad.busy(frame)) return;
  if (frame >= kFrameLimit) return quit();
  switch (g.stage) {
    case 0: {
      if (!test::on_stage<MainMenuScreen>() || !idle()) return;
      // The saved record may reach the store a few frames after the menu
      // stands: until then the slot holds its reset balance, none.
      const PlayerRecord* r = active_record();
      if (r == nullptr || r->i32(rec::credits) == 0) return;
      g.coins_at_menu = r->i32(rec::credits);
      if (g.restart) return quit();
      g.pad.press(frame, ki::X_INPUT_GAMEPAD_A);
      g.stage = 1;
      return;
    }
    case 1:
      if (!test::on_stage<GridItemDetailsScreen>() || !idle()) return;
      g.pad.press(frame, ki::X_INPUT_GAMEPAD_A);
      g.stage = 2;
      return;
    case 2: {
      auto* item = test::on_stage<ItemPlayScreen>();
      if (item == nullptr || !idle()) return;
      const bool there = item_ranking_screen_focused(item) == item->entries_button;
      g.pad.press(frame, there ? ki::X_INPUT_GAMEPAD_A : ki::X_INPUT_GAMEPAD_DPAD_DOWN);
      if (there) g.stage = 3;
      return;
    }
    case 3: {
      auto* shop = test::on_stage<EntryShopScreen>();
      if (shop == nullptr || !idle()) return;
      g.shop = true;
      g.shop_entry = entry_shop_shown_entry(shop);
      const bool there = on(shop->list, shop->action_row);
      if (there) {
        g.before = test::file_bytes(g.file);
        g.row_enabled = ui_element_is_enabled(shop->action_row) != 0;
      }
      g.pad.press(frame, there ? ki::X_INPUT_GAMEPAD_A : ki::X_INPUT_GAMEPAD_DPAD_DOWN);
      if (there) g.stage = 4;
      return;
    }
    case 4: {
      if (dynamic_cast<ShortfallDialog*>(ui_modal_top()) != nullptr) g.shortfall = true;
      auto* shop = test::on_stage<EntryShopScreen>();
      if (shop == nullptr || !idle() || shop->list->pending != -1) return;
      // Paid in memory only: the file waits for the shop to leave. A row
      // that takes the press pays once the list lets it go.
      const PlayerRecord* r = active_record();
      g.paid_in_memory = r != nullptr && r->i32(rec::credits) != g.coins_at_menu;
      if (g.row_enabled && !g.paid_in_memory) return;
      g.saved_in_shop = test::file_bytes(g.file) != g.before;
      g.pad.press(frame, ki::X_INPUT_GAMEPAD_B);
      g.stage = 5;
      return;
    }
    case 5:
      if (!test::on_stage<ItemPlayScreen>() || !idle()) return;
      g.back_on_item = true;
      // The save lands some frames after the shop left.
      if (!g.paid_in_memory || test::file_bytes(g.file) != g.before) {
        g.file_changed = test::file_bytes(g.file) != g.before;
        return quit();
      }
      return;
    default: return;
  }
}

void run_over(const std::filesystem::path& work, bool restart) {
  const auto file = g.file;
  g = Run{};
  g.file = file;
  g.restart = restart;
  const test::TitleScriptRun run = test::run_sample_walk(work, kFrameLimit + 1, &drive);
  EXPECT_EQ(run.result, 0);
}

TEST(TitleEntryShop, AnUpgradeBoughtInTheShopLowersTheSavedCoinBalance) {
  vantor::test::TempDir dir;
  const std::filesystem::path file = test::saved_record_path(dir.path() / "user");
  record_write(file, 500);
  g.file = file;
  run_over(dir.path(), false);
  EXPECT_EQ(g.coins_at_menu, 500);
  EXPECT_TRUE(g.shop);
  EXPECT_EQ(g.shop_entry, 0);
  EXPECT_TRUE(g.row_enabled);
  EXPECT_TRUE(g.paid_in_memory);
  EXPECT_FALSE(g.saved_in_shop);
  EXPECT_FALSE(g.shortfall);
  EXPECT_TRUE(g.back_on_item);
  ASSERT_TRUE(g.file_changed);

  // The restart reads the balance the purchase left.
  run_over(dir.path(), true);
  EXPECT_EQ(g.coins_at_menu, 500 - kUpgradePrice);
}

TEST(TitleEntryShop, TooFewCoinsLeaveTheRowDisabledAndTheFileAsItWas) {
  vantor::test::TempDir dir;
  const std::filesystem::path file = test::saved_record_path(dir.path() / "user");
  record_write(file, kUpgradePrice - 1);
  g.file = file;
  run_over(dir.path(), false);
  EXPECT_TRUE(g.shop);
  EXPECT_FALSE(g.row_enabled);
  EXPECT_FALSE(g.paid_in_memory);
  EXPECT_FALSE(g.shortfall);
  EXPECT_TRUE(g.back_on_item);
  EXPECT_FALSE(g.file_changed);
}

// The continue offer of the sample play, which fails by its timed rule.
constexpr int kPlayFrameLimit = 12000;

struct OfferRun {
  bool accept = false;
  int stage = 0;
  int release_at = -1;
  bool offer = false;
  float first_time = -1.0f;
  float last_time = -1.0f;
  uint32_t rush_before = 0;
  uint32_t rush_after = 0;
  int32_t price_before = 0;
  int32_t price_after = 0;
  bool resumed = false;
  uint8_t refused = 0;
  bool ended = false;
} o;

void offer_quit() {
  o.stage = 99;
  state_manager_request_quit();
}

void offer_drive(int frame);

// The sample play's rule under a script that spawns nothing, so no kill can
// lift the score to the item's goal and the round fails by its time.
test::TitleScriptRun run_quiet_play(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  const fs::path root = dir / "game";
  fs::copy(fs::path(VANTOR_SOURCE_DIR) / "sample/game", root, fs::copy_options::recursive);
  std::ofstream(root / "scripts/sample_play.lua", std::ios::trunc)
      << "game.apply_settings({timed_rule = true, timed_rule_seconds = 3})\n"
         "function play_main() end\n";
  return test::run_walk_on(root, dir / "work", kPlayFrameLimit + 1, &offer_drive);
}

void offer_drive(int frame) {
  if (o.stage == 99) return;
  if (frame >= kPlayFrameLimit) return offer_quit();
  if (!test::boot_to_item_play(frame)) return;
  if (o.release_at >= 0 && frame >= o.release_at) {
    test::pad0(0);
    o.release_at = -1;
  }
  auto* offer = test::on_stage<ContinueOfferScreen>();
  const PlayerRecord* r = active_record();
  switch (o.stage) {
    case 0:
      if (offer == nullptr || offer->closed || play_phase_block().play_phase.load() != kPhaseHeld) return;
      o.offer = true;
      o.first_time = offer->offer_time;
      o.rush_before = r != nullptr ? r->u32(rec::tokens) : 0;
      o.price_before = continue_offer_price(play_session_current());
      if (o.accept) {
        test::pad0(ki::X_INPUT_GAMEPAD_A);  // the continue row is the first
        o.release_at = frame + 2;
      }
      o.stage = 1;
      return;
    case 1:
      if (offer != nullptr && !offer->closed) o.last_time = offer->offer_time;
      if (play_phase_block().play_phase.load() != kPhaseRunning) return;
      o.resumed = true;
      o.refused = play_state().play_continue_refused;
      o.rush_after = r != nullptr ? r->u32(rec::tokens) : 0;
      o.price_after = continue_offer_price(play_session_current());
      if (o.accept) return offer_quit();
      o.stage = 2;
      return;
    case 2:
      // Refused, the failed round ends and the title goes back to its front end.
      if (!test::front_end() || play_phase_block().play_phase.load() != kPhaseIdle) return;
      o.ended = true;
      return offer_quit();
    default: return;
  }
}

TEST(TitleContinueOffer, TheOfferCountsDownAndDeclinesByItself) {
  o = OfferRun{};
  vantor::test::TempDir dir;
  const test::TitleScriptRun run = run_quiet_play(dir.path());
  EXPECT_EQ(run.result, 0);
  ASSERT_TRUE(o.offer);
  // Seen once the stage brought it in, a little after it opened.
  EXPECT_LE(o.first_time, float(tools::kSampleContinueSeconds));
  EXPECT_GT(o.first_time, float(tools::kSampleContinueSeconds) - 1.0f);
  EXPECT_LT(o.last_time, 1.0f);
  EXPECT_TRUE(o.resumed);
  EXPECT_EQ(o.refused, 1);
  EXPECT_TRUE(o.ended);
  EXPECT_EQ(o.rush_after, o.rush_before);
}

TEST(TitleContinueOffer, TakingItWithEnoughRushResumesPlayWithThePricePaid) {
  o = OfferRun{};
  o.accept = true;
  vantor::test::TempDir dir;
  const test::TitleScriptRun run = run_quiet_play(dir.path());
  EXPECT_EQ(run.result, 0);
  ASSERT_TRUE(o.offer);
  EXPECT_EQ(o.price_before, tools::kSampleContinuePrice);
  EXPECT_GE(o.rush_before, uint32_t(tools::kSampleContinuePrice));
  EXPECT_TRUE(o.resumed);
  EXPECT_EQ(o.refused, 0);
  EXPECT_EQ(o.rush_after, o.rush_before - uint32_t(tools::kSampleContinuePrice));
  EXPECT_EQ(o.price_after, 2 * tools::kSampleContinuePrice);
}

}  // namespace
}  // namespace vantor::host
