// Wallet, unlocks, grants, completion fractions, the daily stamp and the
// rank thresholds of a record.
#pragma once

#include <cstdint>
#include <ctime>

#include "data/records/player_record.h"

namespace vantor {

struct RewardItem {
  uint32_t kind = 0;  // 1 unlock, 2 credits, 3 charges
  int32_t amount = 0;
  int32_t unlock_index = 0;
};

int32_t credits_add(PlayerRecord& r, int32_t amount);
int32_t credits_earn(PlayerRecord& r, int32_t amount);
int counter_try_deduct(PlayerRecord& r, int32_t amount);
uint32_t tokens_add(PlayerRecord& r, uint32_t amount);
int tokens_try_deduct(PlayerRecord& r, uint32_t amount);
void charge_refill_arm(PlayerRecord& r);
// The plays left: the charges word, read signed (play starts only above 0).
inline int32_t play_allowance(const PlayerRecord& r) { return r.i32(rec::charges); }

int unlock_set(PlayerRecord& r, int32_t i);
int unlock_any(const PlayerRecord& r);
int unlock_buy(PlayerRecord& r, int32_t i);
void reward_mask_set(PlayerRecord& r, int32_t bit);
int reward_mask_test(const PlayerRecord& r, int32_t bit);
int one_shot_take(PlayerRecord& r);
int one_shot_buy(PlayerRecord& r);
int any_item_available(const PlayerRecord& r);

void reward_item_grant(PlayerRecord& r, const RewardItem& item);
int fraction_complete(const PlayerRecord& r, uint32_t id);
int fraction_record(PlayerRecord& r, uint32_t id, float value);

void day_stamp_now(PlayerRecord& r);
int day_changed(const PlayerRecord& r);

void record_unlock_everything(PlayerRecord& r);
// Sets unlock flag k (0 to 5) and marks the unlocks changed; any other k
// changes nothing. Saving is the record set's own step. Answers 1.
uint8_t record_unlock_set(PlayerRecord& r, int32_t k);

// The six consumables. A unit of one is bought for its rush price from the
// shared block when the price is above 0 and the balance covers it: the
// count becomes 1 and the tiles show labels from then on (1); otherwise
// nothing changes (0).
int consumable_buy(PlayerRecord& r, int32_t index);
int32_t consumable_count(const PlayerRecord& r, int32_t index);
void consumable_count_set(PlayerRecord& r, int32_t index, int32_t count);

// Rank thresholds.
// Rank key picked for a points value, 0 when none qualifies or the table is stale.
int32_t params_pick_threshold_key(int32_t points);
// Adds the points and fires every rank crossed; returns the rise in rank key.
int32_t rank_points_add(uint32_t* points, int32_t amount, void* context);
int32_t rank_points_add(PlayerRecord& r, int32_t amount, void* context);

// The definition block registered under the id word; null when none is or
// its handle is stale.
void* data_handle_get_by_id(const uint32_t* id);

// Handed out as callbacks: the local-time breakdown and the calendar clock,
// unchanged, and two fixed values of the game's data.
std::tm* local_time_forward(const std::time_t* time, std::tm* out);
std::time_t time64_forward(std::time_t* out);
float const_float_a();
float const_float_b();

}  // namespace vantor
