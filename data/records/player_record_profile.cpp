/*
 * Moves the six profile entries through their states and applies the state and price rules of the
 * six upgrade entries, in place on the big-endian record bytes. Announcing takes a profile entry
 * from 0 to 1, and 3 is ready; a run (2) or a wait (4) stores a deadline in seconds. While the
 * game timer flag is set, profile_record_tick returns entries past their deadline to 3, a finished
 * wait gaining a level on the way. State 5 is worked out for the caller and not stored. Nothing
 * here marks the slot dirty, so that stays with the caller.
 */
#include "data/records/player_record_profile.h"

#include <algorithm>

#include "data/requests/json_requests.h"
#include "data/requests/request_values.h"
#include "data/records/player_record_constants.h"
#include "data/records/player_record_services.h"

namespace vantor {

using namespace record_const;

namespace {

uint64_t now() { return record_services().time_now(); }
uint32_t state_of(const uint8_t* e) { return load_be32(e + rec::pe_state); }
void set_state(uint8_t* e, uint32_t v) { store_be32(e + rec::pe_state, v); }
uint64_t deadline_of(const uint8_t* e) { return load_be64(e + rec::pe_deadline); }
void set_deadline(uint8_t* e, uint64_t v) { store_be64(e + rec::pe_deadline, v); }
bool index_ok(int i) { return i >= 0 && i < kProfileEntries; }

std::optional<ProfileDefinition> definition_of(const uint8_t* e) {
  return record_services().definition_by_id(int32_t(load_be32(e + rec::pe_definition_id)));
}

// Gives 0 without a deadline or in another state. The difference is cut to 32 bits and read as
// signed, so a deadline that has passed but not been ticked gives a negative value: deadline 100
// at time 103 gives -3.
int32_t seconds_left(const uint8_t* e, uint32_t state) {
  uint64_t d = deadline_of(e);
  if (d == 0 || state_of(e) != state) return 0;
  return int32_t(uint32_t(d - now()));
}

}  // namespace

void profile_entry_finish_run(uint8_t* e) {
  if (state_of(e) != 2) return;
  set_state(e, 3);
  set_deadline(e, 0);
}
// Leaves a stored deadline in place; once it passes, profile_entry_tick clears it without changing
// state 3.
void profile_entry_set_ready(uint8_t* e) { set_state(e, 3); }
int32_t profile_entry_run_seconds_left(const uint8_t* e) { return seconds_left(e, 2); }
int32_t profile_entry_wait_seconds_left(const uint8_t* e) { return seconds_left(e, 4); }
int32_t profile_entry_expiry_seconds_left(const uint8_t* e) {
  uint64_t x = load_be64(e + rec::pe_expiry);
  return x ? int32_t(uint32_t(x - now())) : 0;
}
uint32_t entry_level_get(const uint8_t* e) { return load_be32(e + rec::pe_level); }

// The full length of the current run or wait, not what is left of it. A wait is looked up under
// the level it leads to: at level 2 the record for level 3 counts, and its 5 minutes give 300.
int32_t profile_entry_work_seconds(const uint8_t* e) {
  const uint32_t state = state_of(e);
  if (state != 2 && state != 4) return 0;
  auto def = definition_of(e);
  if (!def) return 0;
  if (state == 2) return int32_t(60 * def->run_minutes);
  const uint32_t next = entry_level_get(e) + 1;
  for (const auto& level : def->levels)
    if (level.level == next) return int32_t(60 * level.wait_minutes);
  return 0;
}

// Without a definition the run lasts 0 minutes, so the next tick with the timer flag set ends it.
// profile_entry_start_wait instead leaves the entry unchanged in that case.
void profile_entry_start_run(uint8_t* e) {
  auto def = definition_of(e);
  set_state(e, 2);
  set_deadline(e, now() + 60 * uint64_t(def ? def->run_minutes : 0));
}

void profile_entry_start_wait(uint8_t* e) {
  auto def = definition_of(e);
  if (!def) return;
  uint32_t next = entry_level_get(e) + 1;
  for (const auto& level : def->levels) {
    if (level.level != next) continue;
    set_state(e, 4);
    set_deadline(e, now() + 60 * uint64_t(level.wait_minutes));
    return;
  }
  // No record for the next level: there is nothing to wait for.
}

// Does at once what the tick does when a wait runs out. It does not check for state 4, so a call
// in another state also grants a level.
void profile_entry_finish_wait_now(uint8_t* e) {
  set_deadline(e, 0);
  set_state(e, 3);
  profile_entry_level_up(e);
}

void profile_entry_level_up(uint8_t* e) {
  RecordServices& s = record_services();
  uint32_t level = entry_level_get(e) + 1;
  store_be32(e + rec::pe_level, level);
  auto def = definition_of(e);
  // Reaching level_count - 1 starts a one-day expiry, after which the tick takes one level away
  // again: with a level_count of 5, level 4 is held for a day. Without the timer flag no expiry is
  // set.
  if (def && def->level_count != 0 && level == def->level_count - 1 && s.game_timer_flag())
    store_be64(e + rec::pe_expiry, now() + kOneDaySeconds);
  json_request_build_15(kEventLevelRise, int32_t(level));
  s.statistics_change_flags_or(0x40000);
}

void profile_entry_tick(uint8_t* e) {
  if (!record_services().game_timer_flag()) return;
  uint64_t t = now();
  uint64_t expiry = load_be64(e + rec::pe_expiry);
  // Expiry comes before the deadline, so a wait ending in the same tick counts up from the lowered
  // level: 4 drops to 3, then returns to 4 with a new expiry.
  if (expiry != 0 && t >= expiry) {
    store_be64(e + rec::pe_expiry, 0);
    store_be32(e + rec::pe_level, entry_level_get(e) - 1);
  }
  uint64_t d = deadline_of(e);
  if (d != 0 && t >= d) {
    if (state_of(e) == 2) {
      set_state(e, 3);
    } else if (state_of(e) == 4) {
      profile_entry_level_up(e);
      set_state(e, 3);
    }
    // Cleared in whatever state the entry is, so a passed deadline is handled once.
    set_deadline(e, 0);
  }
}

// Reports 5 in place of 1 or 3 when the context's keys hold the definition's slot; 0, 2 and 4 show
// through. profile_entry_state_simple needs no definition, as its engaged flag applies to
// whichever entry is asked about.
uint32_t entry_effective_state(const uint8_t* e, const ProfileContext* context) {
  uint32_t state = state_of(e);
  if (!context) return state;
  auto def = definition_of(e);
  if (!def) return state;
  for (uint32_t key : context->keys) {
    if (key == def->slot && (state == 1 || state == 3)) return 5;
  }
  return state;
}

uint32_t profile_entry_state_simple(const uint8_t* e, const ProfileContext* context) {
  uint32_t state = state_of(e);
  if (context && context->engaged && (state == 1 || state == 3)) return 5;
  return state;
}

// The state rises only from 0, but the event goes out on every call with a valid index.
void profile_entry_announce(PlayerRecord& r, int i) {
  if (!index_ok(i)) return;
  uint8_t* e = r.at(PlayerRecord::profile(i));
  if (state_of(e) == 0) set_state(e, 1);
  json_request_build_14(kEventAnnounced, enum_name_a(i));
}

void profile_entry_complete(PlayerRecord& r, int i) {
  if (!index_ok(i)) return;
  // Announcing first puts the announced event ahead of the completed one, even for an entry
  // announced before.
  profile_entry_announce(r, i);
  set_state(r.at(PlayerRecord::profile(i)), 3);
  json_request_build_14(kEventCompleted, enum_name_a(i));
  record_services().statistics_change_flags_or(0x20000);
}

void profile_entry_mark_seen(PlayerRecord& r, int i) {
  if (index_ok(i)) r.set_u8(PlayerRecord::profile(i) + rec::pe_seen, 1);
}

// The definition decides which entry is overwritten. Whatever that entry held, including a running
// deadline, is replaced by a ready, unseen entry at level 1.
int profile_entry_assign(PlayerRecord& r, int32_t id) {
  auto def = record_services().definition_by_id(id);
  // A definition naming no entry slot 0..5 owns nothing.
  if (!def || def->slot >= uint32_t(kProfileEntries)) return 0;
  uint8_t* e = r.at(PlayerRecord::profile(int(def->slot)));
  store_be32(e + rec::pe_definition_id, uint32_t(id));
  store_be32(e + rec::pe_level, 1);
  set_deadline(e, 0);
  store_be64(e + rec::pe_expiry, 0);
  set_state(e, 3);
  e[rec::pe_seen] = 0;
  return 1;
}

// Null when the stored index is outside 0 to 5, as with -1 for no choice. Otherwise the pointer
// leads into the record itself, so writes through it change the record.
uint8_t* profile_selected_entry32(PlayerRecord& r) {
  int32_t i = r.i32(rec::selected_profile_entry);
  return index_ok(i) ? r.at(PlayerRecord::profile(i)) : nullptr;
}

uint32_t profile_entries_max_level(const PlayerRecord& r) {
  uint32_t best = 0;
  for (int i = 0; i < kProfileEntries; ++i) best = std::max(best, r.u32(PlayerRecord::profile(i) + rec::pe_level));
  return best;
}

uint32_t profile_entries_ready_count(const PlayerRecord& r) {
  uint32_t n = 0;
  for (int i = 0; i < kProfileEntries; ++i) n += r.u32(PlayerRecord::profile(i) + rec::pe_state) == 3;
  return n;
}

int profile_entries_all_ready(const PlayerRecord& r) { return profile_entries_ready_count(r) == 6 ? 1 : 0; }

uint32_t profile_entries_ready_at_level(const PlayerRecord& r, int32_t v) {
  uint32_t n = 0;
  for (int i = 0; i < kProfileEntries; ++i) {
    size_t p = PlayerRecord::profile(i);
    n += r.u32(p + rec::pe_state) == 3 && r.i32(p + rec::pe_level) >= v;
  }
  return n;
}

int entries_any_pending(PlayerRecord& r, const ProfileContext* context) {
  for (int i = 0; i < kProfileEntries; ++i) {
    uint32_t s = entry_effective_state(r.at(PlayerRecord::profile(i)), context);
    // Ready (3) counts as well as announced, running and waiting; 0 and a blocked 5 do not.
    if (s >= 1 && s <= 4) return 1;
  }
  return 0;
}

void profile_record_tick(PlayerRecord& r) {
  RecordServices& s = record_services();
  if (!s.game_timer_flag()) return;
  // Charges come back all at once, and only from 0: with one left, nothing is added however late
  // it is. If the parameters are unavailable the count stays 0 and the next tick tries again.
  if (now() >= r.u64(rec::charge_refill_time) && r.u32(rec::charges) == 0) {
    if (auto params = s.global_params()) r.set_u32(rec::charges, params->charge_cap);
  }
  for (int i = 0; i < kProfileEntries; ++i) profile_entry_tick(r.at(PlayerRecord::profile(i)));
}

void upgrade_entry_announce(PlayerRecord& r, int i) {
  if (!index_ok(i)) return;
  if (r.u32(PlayerRecord::upgrade(i)) == 0) r.set_u32(PlayerRecord::upgrade(i), 1);
  json_request_build_14(kEventUpgradeAnnounced, enum_name_b(i));
}

void upgrade_entry_mark_done(PlayerRecord& r, int i) {
  if (!index_ok(i)) return;
  r.set_u32(PlayerRecord::upgrade(i), 3);
  json_request_build_14(kEventUpgradeDone, enum_name_b(i));
}

uint8_t* profile_selected_entry8(PlayerRecord& r) {
  int32_t i = r.i32(rec::selected_upgrade_entry);
  return index_ok(i) ? r.at(PlayerRecord::upgrade(i)) : nullptr;
}

int32_t upgrade_entry_cost(const PlayerRecord& r, int i) {
  if (!index_ok(i)) return 0;
  uint32_t level = r.u32(PlayerRecord::upgrade(i) + 4);
  // An entry not in state 3 is priced one level lower: stored level 1 is looked up as 0 in state
  // 1, and as 1 in state 3.
  if (r.u32(PlayerRecord::upgrade(i)) != 3) level -= 1;
  return record_services().upgrade_cost(uint32_t(i) + 46, level);
}

int upgrade_entry_affordable(const PlayerRecord& r, int i) {
  return r.i32(rec::credits) >= upgrade_entry_cost(r, i) ? 1 : 0;
}

// Takes the credits and reports the purchase, but leaves the entry's state and level alone. The
// price depends on both, so change them after this call, or the next step's price is charged.
int upgrade_entry_buy(PlayerRecord& r, int i) {
  if (!upgrade_entry_affordable(r, i)) return 0;
  int32_t cost = upgrade_entry_cost(r, i);
  r.set_i32(rec::credits, int32_t(uint32_t(r.i32(rec::credits)) - uint32_t(cost)));
  json_request_build_7(kPurchaseText, cost, 0, 1, kPurchaseItemText, enum_name_b(i));
  return 1;
}

int upgrade_any_active(const PlayerRecord& r, const ProfileContext* context) {
  if (context && context->engaged) return 0;
  for (int i = 0; i < kUpgradeEntries; ++i) {
    uint32_t s = r.u32(PlayerRecord::upgrade(i));
    if (s == 1 || s == 3) return 1;
  }
  return 0;
}

int upgrade_entry_usable(const PlayerRecord& r, int i, const ProfileContext* context) {
  if (context && context->engaged) return 0;
  // -1 stands for no upgrade and is usable, though an engaged context has already refused it
  // above.
  if (i == -1) return 1;
  if (!index_ok(i)) return 0;
  uint32_t s = r.u32(PlayerRecord::upgrade(i));
  return (s == 1 || s == 3) ? 1 : 0;
}

// The same replacement of 1 and 3 by 5, for a caller that holds just the entry's bytes; null reads
// as state 0.
uint32_t item_entry_state(const uint8_t* entry, bool play_item_blocks) {
  if (entry == nullptr) return 0;
  const uint32_t state = load_be32(entry);
  return play_item_blocks && (state == 1 || state == 3) ? 5u : state;
}

// The word at offset 4 is the level upgrade_entry_cost prices by; no upper limit is applied here.
void item_entry_level_up(uint8_t* entry) {
  if (entry != nullptr) store_be32(entry + 4, load_be32(entry + 4) + 1);
}

int value_is_nonzero(int32_t x) { return x != 0 ? 1 : 0; }
int value_is_not_4(int32_t x) { return x != 4 ? 1 : 0; }

}  // namespace vantor
