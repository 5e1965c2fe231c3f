// The real title on the sample game root, headless: the save data that game
// initialisation constructs is the set the registry slot holds, its reset
// records carry the sample data's values, play requests carry the sample
// tables' item keys, and shutdown empties the slot and frees the set.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "data/records/player_record.h"
#include "data/records/player_record_services.h"
#include "data/records/player_record_wallet.h"
#include "data/records/profile_store.h"
#include "game/flow/frame.h"
#include "gl_title_capture.h"
#include "game/flow/state_manager.h"
#include "game/flow/state_requests.h"
#include "platform/system/service_registry.h"
#include "support/temp_dir.h"
#include "tools/sample_core.h"
#include "support/source_dir.h"

namespace vantor::host {
namespace {

constexpr int kFramesBeforeLooking = 3;

struct Seen {
  bool looked = false;
  PlayerRecordSet* set = nullptr;
  PlayerRecordSet* slot = nullptr;
  PlayerRecord record;
  int32_t rank_at_250 = 0;
  uint32_t key_table0_item0 = 0;
  uint32_t key_table1_item1 = 0;
  uint32_t key_out_of_range = 12345;
  uint32_t queued_key = 0;
  uint8_t reached_item1 = 0;
  uint8_t reached_item7 = 1;
  bool service_registry_after = false;
  PlayerRecordSet* set_after = reinterpret_cast<PlayerRecordSet*>(1);
  PlayerRecordSet* slot_after = reinterpret_cast<PlayerRecordSet*>(1);
} g_seen;

// Looks at the running title from inside its frame, then asks it to end.
class LookingClock : public test::SteppedClock {
 private:
  void step() override {
    if (++frames_ == kFramesBeforeLooking) look();
  }

  void look() {
    g_seen.looked = true;
    g_seen.set = player_record_set();
    g_seen.slot = profile_store_get();
    if (g_seen.set) {
      g_seen.record = g_seen.set->records[1];
      // The local player (slot 0) reached level 2 of table 1.
      g_seen.set->records[0].set_u32(PlayerRecord::cursor(1) + rec::cursor_reached_level, 2);
    }
    g_seen.rank_at_250 = params_pick_threshold_key(250);
    play_request_item(0);
    g_seen.key_table0_item0 = selected_item_key_get();
    play_request_table1(1);
    g_seen.key_table1_item1 = selected_item_key_get();
    g_seen.reached_item1 = selected_item_reached(1);
    if (state_manager && !state_manager->pending.empty())
      if (auto* play = dynamic_cast<PlayStateRequest*>(state_manager->pending.back().get()))
        g_seen.queued_key = play->item_key;
    play_request_table1(7);
    g_seen.key_out_of_range = selected_item_key_get();
    g_seen.reached_item7 = selected_item_reached(1);
    state_manager_request_quit();
  }
  int frames_ = 0;
};

int LookingTitleMain() {
  static LookingClock clock;
  const int result = test::game_main_with_clock(clock);
  g_seen.service_registry_after = service_registry != nullptr;
  g_seen.set_after = player_record_set();
  g_seen.slot_after = profile_store_get();
  return result;
}

TEST(TitleRecordsTest, SaveDataOfTheRunningTitleOnTheSampleRoot) {
  vantor::test::TempDir dir;
  const int result = test::run_headless_title(test::sample_game_root(), dir.path(), &LookingTitleMain);

  EXPECT_EQ(result, 0);
  ASSERT_TRUE(g_seen.looked);
  ASSERT_NE(g_seen.set, nullptr);
  EXPECT_EQ(g_seen.slot, g_seen.set);
  const PlayerRecord& r = g_seen.record;
  EXPECT_EQ(r.u32(rec::record_state), 2u);
  EXPECT_EQ(r.u32(rec::charges), tools::kSampleChargeCap);
  EXPECT_EQ(r.u32(rec::tokens), tools::kSampleInitialTokens);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(r.u32(PlayerRecord::unlock(k)), tools::kSampleUnlockInitial(uint32_t(k))) << k;
  EXPECT_EQ(r.u8(rec::unlocks_changed), 1);
  EXPECT_EQ(r.u32(PlayerRecord::profile(0) + rec::pe_definition_id), tools::kCoreProfileA);
  EXPECT_EQ(g_seen.rank_at_250, 3);
  // Table 0 is the grid's level catalogue; table 1 is its own handle.
  EXPECT_EQ(g_seen.key_table0_item0, tools::kCoreLevels[0]);
  EXPECT_EQ(g_seen.key_table1_item1, tools::kSampleTeamItemKey);
  EXPECT_EQ(g_seen.queued_key, tools::kSampleTeamItemKey);
  EXPECT_EQ(g_seen.key_out_of_range, 0u);
  EXPECT_EQ(g_seen.reached_item1, 1);
  EXPECT_EQ(g_seen.reached_item7, 0);
  // After game_shutdown: the slot is empty and no set is left.
  EXPECT_TRUE(g_seen.service_registry_after);
  EXPECT_EQ(g_seen.set_after, nullptr);
  EXPECT_EQ(g_seen.slot_after, nullptr);
}

}  // namespace
}  // namespace vantor::host
