/*
 * Changes and queries the spendable and unlockable parts of a player record: balances, unlock
 * words, masks, charges, fractions and rank points. The functions work directly on the fields of
 * the record image and keep no state of their own; prices, caps, clocks and definitions come from
 * record_services() at the time of the call. A purchase tests price and balance before it changes
 * a field, so one refused on those grounds leaves the record as it was.
 */
#include "data/records/player_record_wallet.h"

#include <algorithm>
#include <ctime>

#include "data/requests/json_requests.h"
#include "data/records/player_record_constants.h"
#include "data/records/player_record_services.h"
#include "data/records/player_record_statistics.h"
#include "data/records/progress_tables.h"

namespace vantor {

using namespace record_const;

namespace {
uint64_t now() { return record_services().time_now(); }
// Adds through unsigned because signed overflow is undefined in C++; 2147483647 plus 1 wraps to
// -2147483648.
int32_t wrap_add(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }
// An index outside the unlock words is ignored. The changed mark is raised even when the word was
// already 1.
void unlock_word_set(PlayerRecord& r, int32_t i) {
  if (i < 0 || i >= kUnlockWords) return;
  r.set_u32(PlayerRecord::unlock(i), 1);
  r.set_u8(rec::unlocks_changed, 1);
}
uint32_t charge_cap() {
  auto p = record_services().global_params();
  return p ? p->charge_cap : 0;
}
}  // namespace

int32_t credits_add(PlayerRecord& r, int32_t amount) {
  int32_t v = wrap_add(r.i32(rec::credits), amount);
  r.set_i32(rec::credits, v);
  return v;
}

// Besides the balance this raises tally_d of the running game, when there is one; credits_add
// alone leaves the statistics untouched.
int32_t credits_earn(PlayerRecord& r, int32_t amount) {
  int32_t v = credits_add(r, amount);
  if (StatsRecord* run = record_services().run_statistics()) stats_add_tally_d(run->data(), uint32_t(amount));
  return v;
}

int counter_try_deduct(PlayerRecord& r, int32_t amount) {
  if (r.i32(rec::credits) < amount) return 0;
  r.set_i32(rec::credits, wrap_add(r.i32(rec::credits), -amount));
  return 1;
}

uint32_t tokens_add(PlayerRecord& r, uint32_t amount) {
  uint32_t v = r.u32(rec::tokens) + amount;
  r.set_u32(rec::tokens, v);
  return v;
}

// The balance is unsigned, so the comparison must come before the subtraction: taking 5 from 3
// would wrap to 4294967294.
int tokens_try_deduct(PlayerRecord& r, uint32_t amount) {
  if (r.u32(rec::tokens) < amount) return 0;
  r.set_u32(rec::tokens, r.u32(rec::tokens) - amount);
  return 1;
}

int32_t consumable_count(const PlayerRecord& r, int32_t index) {
  return index >= 0 && index < 6 ? r.i32(rec::consumable_counts + 4 * size_t(index)) : 0;
}

void consumable_count_set(PlayerRecord& r, int32_t index, int32_t count) {
  if (index >= 0 && index < 6) r.set_i32(rec::consumable_counts + 4 * size_t(index), count);
}

int consumable_buy(PlayerRecord& r, int32_t index) {
  if (index < 0 || index >= 6) return 0;
  auto params = record_services().global_params();
  const int32_t price = params ? params->consumable_prices[index] : 0;
  // tokens_try_deduct already takes the tokens inside this condition, so it has to stay the last
  // test. The price test before it also keeps a negative price from turning into a huge unsigned
  // one.
  if (price <= 0 || tokens_try_deduct(r, uint32_t(price)) == 0) return 0;
  consumable_count_set(r, index, 1);
  r.set_u8(rec::consumables_shown, 1);
  return 1;
}

// Stores an absolute time in calendar seconds, so a second call starts the whole delay again.
void charge_refill_arm(PlayerRecord& r) { r.set_u64(rec::charge_refill_time, now() + kChargeRefillDelaySeconds); }

int unlock_set(PlayerRecord& r, int32_t i) {
  unlock_word_set(r, i);
  return 1;
}

int unlock_any(const PlayerRecord& r) {
  for (int i = 0; i < kUnlockWords; ++i)
    if (r.u32(PlayerRecord::unlock(i))) return 1;
  return 0;
}

// The price is read as signed, so no parameter block, an index outside 0 to 5 and a price word
// above 2147483647 all end in a refusal. With 10 tokens and a price of 4, 6 tokens remain.
int unlock_buy(PlayerRecord& r, int32_t i) {
  auto params = record_services().global_params();
  int32_t price = (params && i >= 0 && i < 6) ? int32_t(params->unlock_price[i]) : 0;
  if (price <= 0 || r.u32(rec::tokens) < uint32_t(price)) return 0;
  r.set_u32(rec::tokens, r.u32(rec::tokens) - uint32_t(price));
  unlock_word_set(r, i);
  return 1;
}

void reward_mask_set(PlayerRecord& r, int32_t bit) {
  if (bit >= 0 && bit < 32) r.set_u32(rec::reward_mask, r.u32(rec::reward_mask) | (1u << bit));
}

// Bit -1 answers 1 whatever the mask holds; other values outside 0 to 31 answer 0, as a shift by
// 32 or more is undefined. With mask 0x24, bit 5 answers 1 and bit 3 answers 0.
int reward_mask_test(const PlayerRecord& r, int32_t bit) {
  if (bit == -1) return 1;
  if (bit < 0 || bit >= 32) return 0;
  return int((r.u32(rec::reward_mask) >> bit) & 1);
}

// Needs the armed byte set and the fired byte clear, then sets fired, so the next call answers 0
// until fired is cleared again, as level_result_commit does after a grant.
int one_shot_take(PlayerRecord& r) {
  if (r.u8(rec::one_shot_armed) == 0 || r.u8(rec::one_shot_fired) != 0) return 0;
  r.set_u8(rec::one_shot_fired, 1);
  return 1;
}

int one_shot_buy(PlayerRecord& r) {
  auto params = record_services().global_params();
  int32_t price = params ? params->one_shot_price : 0;
  if (price <= 0 || r.i32(rec::credits) < price) return 0;
  r.set_i32(rec::credits, wrap_add(r.i32(rec::credits), -price));
  json_request_build_7(kPurchaseText, price, 0, 1, kPurchaseOfferText, kPurchaseItemText);
  return one_shot_take(r);
}

int any_item_available(const PlayerRecord& r) {
  for (const ItemDefinition& item : record_services().item_definitions()) {
    if (!item.resolves || !item.second_resolves) continue;
    if (item.needs_unlock == 0) return 1;
    // The index is tested before the shift, which is undefined from 32 up.
    if (item.bit_index < 32 && ((r.u32(rec::item_mask) >> item.bit_index) & 1)) return 1;
  }
  return 0;
}

// Amounts of 0 or less are ignored, so a grant with a negative amount cannot take credits or
// charges away.
void reward_item_grant(PlayerRecord& r, const RewardItem& item) {
  switch (item.kind) {
    case 1: unlock_word_set(r, item.unlock_index); break;
    case 2:
      if (item.amount > 0) credits_add(r, item.amount);
      break;
    case 3:
      // The sum is clamped to the cap: 4 charges plus 3 under a cap of 5 give 5.
      if (item.amount > 0) r.set_u32(rec::charges, std::min(r.u32(rec::charges) + uint32_t(item.amount), charge_cap()));
      break;
    default: break;
  }
}

// An entry is an id word with its float 4 bytes further on. The stored count is limited to the
// capacity so that a count that is too large cannot lead the loop past the table. An unknown id
// answers 0.
int fraction_complete(const PlayerRecord& r, uint32_t id) {
  uint32_t count = std::min<uint32_t>(r.u32(rec::fraction_count), kFractionCapacity);
  for (uint32_t i = 0; i < count; ++i) {
    if (r.u32(PlayerRecord::fraction(int(i))) == id) return r.f32(PlayerRecord::fraction(int(i)) + 4) >= 1.0f ? 1 : 0;
  }
  return 0;
}

// Keeps the highest value per id and answers 1 only when the record changed. An id at 0.4 moves up
// when 0.6 arrives and stays when 0.3 does; from 1.0 on it is closed.
int fraction_record(PlayerRecord& r, uint32_t id, float value) {
  if (fraction_complete(r, id)) return 0;
  uint32_t count = r.u32(rec::fraction_count);
  if (count >= uint32_t(kFractionCapacity)) return 0;
  for (uint32_t i = 0; i < count; ++i) {
    size_t f = PlayerRecord::fraction(int(i));
    if (r.u32(f) != id) continue;
    if (r.f32(f + 4) < value) {
      r.set_f32(f + 4, value);
      return 1;
    }
    return 0;
  }
  // A new id goes behind the last entry; the capacity test above ensures that this index lies
  // inside the table.
  r.set_u32(PlayerRecord::fraction(int(count)), id);
  r.set_f32(PlayerRecord::fraction(int(count)) + 4, value);
  r.set_u32(rec::fraction_count, count + 1);
  return 1;
}

void day_stamp_now(PlayerRecord& r) { r.set_u64(rec::day_stamp, now()); }

// Compares local calendar days, not elapsed hours, so 23:59 to 00:01 counts as a change. A time
// that cannot be converted answers 0.
int day_changed(const PlayerRecord& r) {
  std::time_t a = std::time_t(r.u64(rec::day_stamp));
  std::time_t b = std::time_t(now());
  std::tm stamp{}, current{};
  if (!local_time_forward(&a, &stamp) || !local_time_forward(&b, &current)) return 0;
  // The year goes first because day numbers restart: from 31 December (tm_yday 364) to 1 January
  // (0) the day test alone would answer 0.
  if (stamp.tm_year < current.tm_year) return 1;
  return stamp.tm_yday < current.tm_yday ? 1 : 0;
}

uint8_t record_unlock_set(PlayerRecord& r, int32_t k) {
  if (k < 0 || k > 5) return 1;
  r.set_u32(PlayerRecord::unlock(k), 1);
  r.set_u8(rec::unlocks_changed, 1);
  return 1;
}

// Overwrites balances instead of adding to them, so earlier credits, tokens and charges are lost.
void record_unlock_everything(PlayerRecord& r) {
  RecordServices& s = record_services();
  for (uint32_t t = 0; t < 3; ++t) {
    // Levels count from 0, so a table of 12 levels puts both cursor words on 11.
    uint32_t last = s.params_table_levels(t).value_or(0) - 1;
    r.set_u32(PlayerRecord::cursor(t) + rec::cursor_reached_level, last);
    r.set_u32(PlayerRecord::cursor(t) + rec::cursor_selected_level, last);
  }
  progress_table_unlock_all_levels(r, 0);
  progress_table_unlock_all_levels(r, 1);
  for (int i = 0; i < kProfileEntries; ++i) r.set_u32(PlayerRecord::profile(i) + rec::pe_state, 3);
  for (int i = 0; i < kUpgradeEntries; ++i) r.set_u32(PlayerRecord::upgrade(i), 3);
  r.set_u32(rec::reward_mask, 0xFFFFFFFFu);
  r.set_u32(rec::item_mask, 0xFFFFFFFFu);
  r.set_i32(rec::credits, kUnlockAllCredits);
  for (int i = 0; i < kUnlockWords; ++i) r.set_u32(PlayerRecord::unlock(i), 1);
  r.set_u8(rec::unlocks_changed, 1);
  r.set_u32(rec::charges, charge_cap());
  r.set_u32(rec::tokens, kUnlockAllTokens);
}

int32_t params_pick_threshold_key(int32_t points) { return record_services().rank_threshold_key(points); }

// Looks up the rank key before and after the addition. A move from key 2 to key 4 fires the
// actions of keys 3 and 4 and returns 2; a falling key returns a negative number and fires
// nothing.
int32_t rank_points_add(uint32_t* points, int32_t amount, void* context) {
  RecordServices& s = record_services();
  const int32_t old_key = s.rank_threshold_key(int32_t(*points));
  *points += uint32_t(amount);
  const int32_t new_key = s.rank_threshold_key(int32_t(*points));
  const int32_t rise = new_key - old_key;
  if (rise > 0) s.rank_thresholds_fire(nullptr, old_key, new_key, context);
  return rise;
}

// Works on a copy in host byte order, since the image is big-endian, and stores it last. Actions
// fired in between still find the old points in the record, and a change they made to that field
// would be overwritten.
int32_t rank_points_add(PlayerRecord& r, int32_t amount, void* context) {
  uint32_t points = r.u32(rec::rank_points);
  int32_t rise = rank_points_add(&points, amount, context);
  r.set_u32(rec::rank_points, points);
  return rise;
}

void* data_handle_get_by_id(const uint32_t* id) { return id ? record_services().definition_data(*id) : nullptr; }

// localtime_r fills the caller's buffer, which lets day_changed hold two breakdowns at once, and
// returns null on failure, which day_changed tests.
std::tm* local_time_forward(const std::time_t* time, std::tm* out) { return localtime_r(time, out); }
std::time_t time64_forward(std::time_t* out) { return std::time(out); }

float const_float_a() { return kConstFloatA; }
float const_float_b() { return kConstFloatB; }

}  // namespace vantor
