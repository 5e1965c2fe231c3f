/*
 * Pairs each motor start with a later stop through one countdown per pad slot. A defeat sets the
 * levels and the slot's time, and the step or the stop-all call later zeroes both. A slot with no
 * time left is skipped, so rumble started elsewhere is left alone.
 */
#include "game/play/pad_rumble.h"

#include "data/records/player_record.h"
#include "game/play/play_constants.h"
#include "online/platform/frontend_users.h"
#include "online/platform/pad_slots.h"
#include "online/platform/user_records.h"

namespace vantor {

namespace pc = play_constants;

namespace {

// Seconds left of each pad's rumble; 0: not rumbling.
float g_left[4] = {};

// A missing record set or a user index out of range counts as off.
bool vibration_on(int32_t user) {
  const PlayerRecordSet* set = player_record_set();
  if (set == nullptr || user < 0 || user >= kRecordSlots) return false;
  return set->records[size_t(user)].u8(rec::front_flag_b) != 0;
}

}  // namespace

void pad_rumble_defeat(int32_t user) {
  const UserRecord* record = get_user_record(user);
  if (record == nullptr || record->slot < 0 || record->slot >= 4 || !vibration_on(user)) return;
  controller_rumble_set(&pad_slots[record->slot], pc::kDefeatRumbleLeft, pc::kDefeatRumbleRight);
  // A defeat during a rumble restarts the full time instead of adding to it.
  g_left[record->slot] = pc::kDefeatRumbleSeconds;
}

void pad_rumble_step(float dt) {
  for (int32_t i = 0; i < 4; ++i) {
    if (g_left[i] <= 0.0f) continue;
    g_left[i] -= dt;
    // With 0.4 s left and steps of 0.25 s, the first leaves 0.15 and returns here; the second goes
    // below zero and stops the motors.
    if (g_left[i] > 0.0f) continue;
    g_left[i] = 0.0f;
    controller_rumble_set(&pad_slots[i], 0.0f, 0.0f);
  }
}

void pad_rumble_stop_all() {
  for (int32_t i = 0; i < 4; ++i) {
    if (g_left[i] <= 0.0f) continue;
    g_left[i] = 0.0f;
    controller_rumble_set(&pad_slots[i], 0.0f, 0.0f);
  }
}

}  // namespace vantor
