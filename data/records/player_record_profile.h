// Profile entries and upgrade entries of a record with their timed states.
#pragma once

#include <cstdint>
#include <vector>

#include "data/records/player_record.h"

namespace vantor {

// A context handed in by the screens: an engaged byte and definition keys.
struct ProfileContext {
  uint8_t engaged = 0;
  std::vector<uint32_t> keys;
};

// Operations on one profile entry (its address in the record image).
void profile_entry_finish_run(uint8_t* entry);
void profile_entry_set_ready(uint8_t* entry);
int32_t profile_entry_run_seconds_left(const uint8_t* entry);
int32_t profile_entry_wait_seconds_left(const uint8_t* entry);
// The whole length of the entry's running unlock or upgrade; 0 when none runs.
int32_t profile_entry_work_seconds(const uint8_t* entry);
int32_t profile_entry_expiry_seconds_left(const uint8_t* entry);
uint32_t entry_level_get(const uint8_t* entry);
void profile_entry_start_run(uint8_t* entry);
void profile_entry_start_wait(uint8_t* entry);
void profile_entry_finish_wait_now(uint8_t* entry);
void profile_entry_level_up(uint8_t* entry);
void profile_entry_tick(uint8_t* entry);
uint32_t entry_effective_state(const uint8_t* entry, const ProfileContext* context);
uint32_t profile_entry_state_simple(const uint8_t* entry, const ProfileContext* context);

// Operations on the record.
void profile_entry_announce(PlayerRecord& r, int i);
void profile_entry_complete(PlayerRecord& r, int i);
void profile_entry_mark_seen(PlayerRecord& r, int i);
int profile_entry_assign(PlayerRecord& r, int32_t id);
uint8_t* profile_selected_entry32(PlayerRecord& r);
uint32_t profile_entries_max_level(const PlayerRecord& r);
int profile_entries_all_ready(const PlayerRecord& r);
uint32_t profile_entries_ready_count(const PlayerRecord& r);
uint32_t profile_entries_ready_at_level(const PlayerRecord& r, int32_t v);
int entries_any_pending(PlayerRecord& r, const ProfileContext* context);
void profile_record_tick(PlayerRecord& r);
void upgrade_entry_announce(PlayerRecord& r, int i);
void upgrade_entry_mark_done(PlayerRecord& r, int i);
uint8_t* profile_selected_entry8(PlayerRecord& r);
int32_t upgrade_entry_cost(const PlayerRecord& r, int i);
int upgrade_entry_affordable(const PlayerRecord& r, int i);
int upgrade_entry_buy(PlayerRecord& r, int i);
int upgrade_any_active(const PlayerRecord& r, const ProfileContext* context);
int upgrade_entry_usable(const PlayerRecord& r, int i, const ProfileContext* context);
// An upgrade entry's state word as the item screens see it: 0 locked, 1 for
// sale, 2 and 4 owned, 3 owned and upgradable; 5 when the play item blocks
// items and the state is 1 or 3. A null entry reads as locked.
uint32_t item_entry_state(const uint8_t* entry, bool play_item_blocks);
void item_entry_level_up(uint8_t* entry);
int value_is_nonzero(int32_t x);
int value_is_not_4(int32_t x);

}  // namespace vantor
