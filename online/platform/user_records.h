// The per-user records: index 0 the default (primary) user, 1 to the count
// the further local users, with room for three of them.
#pragma once

#include <cstdint>

#include "platform/system/user_slot.h"

namespace vantor {

// Record 0 and, behind it, records 1 to 3 (index 1 is user_records[1]).
extern UserRecord user_records[4];
extern int32_t user_record_count;
// The online id last recorded for the primary user (0 before any).
extern uint64_t primary_online_id;

// Start-up: every record cleared, with no sign-in slot.
void user_records_init();
// Index 0 the default record, 1 to the count the others; null otherwise.
UserRecord* get_user_record(int32_t index);
// The controller slot of the user's platform user index; null without a
// record or with index -1.
PadSlot* get_user_slot_entry(int32_t index);
void user_count_clear();
void user_count_reset();
// The count + 1: the exclusive end of loops over the records.
int32_t user_index_end();
uint64_t primary_online_id_get();
// The first 8 identity bytes of the default record, big-endian.
uint64_t default_user_identity_get();
// Whether the user's profile setting 0x10040024 holds exactly 1.
bool user_profile_flag_setting(int32_t index);
// Identity empty, platform user index -1, option word 0.
void user_record_default_init(UserRecord* record);
// The online id into the first 8 identity bytes (big-endian), length 8; the
// other bytes stay.
void user_record_set_identity(UserRecord* record, uint64_t xuid);
// All 128 identity bytes and the length zero.
void user_record_clear_identity(UserRecord* record);

}  // namespace vantor
