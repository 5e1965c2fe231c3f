// The shots' use of the play records: what a record has available to spend
// (its carried items, and its team's pool where pools are shared) and the
// bank of the carried items into the pool; the reset clears them.
#include <gtest/gtest.h>

#include "game/services/participant_fire_services_game.h"
#include "game/play/play_state.h"
#include "script/script_game_vars.h"

namespace vantor {
namespace {

TEST(PlayPools, AvailableItemsAddTheSharedPoolAndTheBankEmptiesTheCarriedCount) {
  PlayState state;
  ParticipantRecord& r = state.records[1];
  struct Case {
    uint8_t shared;
    int32_t carried, pool, available;
  };
  const Case cases[] = {{0, 2, 6, 2}, {1, 2, 6, 8}, {1, 0, -3, -3}, {1, 2147483647, 1, 2147483647}};
  for (const Case& c : cases) {
    script_game_vars.play_mode_shared_pool = c.shared;
    r.carried_count() = c.carried;
    r.pool_count() = c.pool;
    EXPECT_EQ(play_carried_available(state, 1), c.available) << c.carried << " " << c.pool;
  }
  script_game_vars.play_mode_shared_pool = 0;
  EXPECT_EQ(play_carried_available(state, 9), 0);  // no such record

  r.carried_count() = 4;
  r.pool_count() = -1;
  r.banked_total = 2;
  play_record_bank(&r);
  EXPECT_EQ(r.carried_count(), 0);
  EXPECT_EQ(r.pool_count(), 3);
  EXPECT_EQ(r.banked_total, 6);
  play_record_bank(nullptr);

  r.shot_gate_count = 5;
  r.first_shot_time = 2.0f;
  r.power_shot_mark = 1;
  participant_reset(r, state);
  EXPECT_EQ(r.carried_count(), 0);
  EXPECT_EQ(r.pool_count(), 0);
  EXPECT_EQ(r.banked_total, 0);
  EXPECT_EQ(r.shot_gate_count, 0);
  EXPECT_EQ(r.first_shot_time, 0.0f);
  EXPECT_EQ(r.power_shot_mark, 0);
}

TEST(PlayPools, TheFireServicesCountShotsInRecordZero) {
  play_state_reset_global();
  ParticipantFireServices& fire = game_participant_fire_services();
  ParticipantRecord* first = play_record_get(play_state(), -1);
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(fire.shot_record_present());
  fire.shot_gate_count_set(7);
  fire.first_shot_time_set(1.5f);
  EXPECT_EQ(first->shot_gate_count, 7);
  EXPECT_EQ(fire.shot_gate_count(), 7);
  EXPECT_EQ(first->first_shot_time, 1.5f);
  fire.power_shot_mark(0);
  EXPECT_EQ(play_record_get(play_state(), 0)->power_shot_mark, 1);
  EXPECT_EQ(fire.carried_count(9), nullptr);
  play_state_reset_global();
}

}  // namespace
}  // namespace vantor
