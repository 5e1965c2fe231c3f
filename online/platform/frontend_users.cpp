/*
 * Decides which controller and which signed-in identity drive the title. frontend_user_step is a
 * state machine run step by step: it waits for a controller, for A to be released, then for a
 * fresh press of A, and goes through the system's sign-in screen if that controller has no user.
 * The result lands in user record 0, which the rebind and identity functions also write, while
 * further local players join and leave in the records after it. The rest covers rumble, summed
 * controls and the platform's slot entries.
 */
#include "online/platform/frontend_users.h"

#include <cmath>
#include <cstdint>

#include <spdlog/spdlog.h>

#include "core/text/action_queue.h"
#include "kiln/xam/xam_input.h"
#include "kiln/xam/xam_slots.h"
#include "kiln/xam/xam_users.h"
#include "online/constants.h"
#include "online/services/online_services.h"
#include "online/platform/pad_slots.h"
#include "online/platform/platform_step.h"
#include "online/platform/signin_slots.h"
#include "online/platform/user_records.h"

namespace vantor {

namespace oc = online_constants;

int32_t frontend_user_state = 1;

namespace {

// False as well when the slot has no input state to look at.
bool held(const PadSlot& slot, uint16_t mask) { return slot.state && (slot.state->gamepad.buttons & mask) != 0; }

bool signed_in(int32_t state) { return state == 1 || state == 2; }

// Truncated toward zero, saturated to 32 bits; the low 16 bits are the speed.
uint16_t motor_speed(float level) {
  float speed = level * oc::kRumbleScale;
  if (speed < 0.0f)
    speed = oc::kRumbleLowSpeed;
  else if (speed >= oc::kRumbleScale)
    speed = oc::kRumbleHighSpeed;
  int64_t whole = 0;
  // NaN passes both range checks above, as its comparisons are false; it is kept from the integer
  // cast and gives speed 0.
  if (!std::isnan(speed)) whole = int64_t(std::trunc(std::fmax(std::fmin(speed, 2147483647.0f), -2147483648.0f)));
  return uint16_t(uint32_t(int32_t(whole)) & 0xFFFFu);
}

}  // namespace

void frontend_user_reset() {
  UserRecord* primary = get_user_record(0);
  user_record_clear_identity(primary);
  primary->slot = -1;
  primary->active = 0;
  // With a controller connected the start is state 2, so an A still held from before does not bind
  // anyone.
  frontend_user_state = connected_pad_count > 0 ? 2 : 1;
}

void frontend_user_step() {
  UserRecord* primary = get_user_record(0);
  switch (frontend_user_state) {
    case 1:
      if (connected_pad_count > 0) frontend_user_state = 2;
      break;
    case 2: {
      bool any_a = false;
      for (PadSlot& slot : pad_slots) {
        pad_poll_slot(&slot);
        if (slot.connected && held(slot, oc::kButtonA)) any_a = true;
      }
      // Moves on only when no connected controller holds A, which makes the press seen in state 3
      // a new one.
      if (!any_a) frontend_user_state = 3;
      break;
    }
    case 3:
      if (connected_pad_count == 0) frontend_user_state = 1;
      // Every controller is looked at: of several pressing A together the last is bound.
      for (int32_t i = 0; i < 4; ++i) {
        PadSlot& slot = pad_slots[i];
        pad_poll_slot(&slot);
        if (!slot.connected || !held(slot, oc::kButtonA)) continue;
        const SigninSlot* signin = signin_slot_get(i);
        if (signed_in(signin->state)) {
          frontend_user_state = 6;
          default_user_set_identity(signin->xuid);
        } else if (signin->state == 0) {
          kiln::xam::XamShowSigninUI(oc::kSigninPanes, 0);
          // State 4 waits for the screen to appear before state 5 waits for it to go. Without it,
          // the steps before the screen opens would look like a screen already closed.
          frontend_user_state = 4;
          user_record_clear_identity(primary);
        }
        primary->slot = i;
        primary->active = 1;
      }
      break;
    case 4:
      if (system_ui_visible == 1) frontend_user_state = 5;
      break;
    case 5: {
      if (system_ui_visible) break;
      const SigninSlot* signin = signin_slot_get(primary->slot);
      if (signed_in(signin->state)) {
        frontend_user_state = 6;
        default_user_set_identity(signin->xuid);
      } else if (signin->state == 0) {
        // The screen was closed without a sign-in: state 8 keeps the controller bound but without
        // an identity.
        frontend_user_state = 8;
        user_record_clear_identity(primary);
      }
      break;
    }
    default:
      break;
  }
}

// Looks for the user position that now holds the default identity and moves record 0 there. If no
// position has it, nothing changes.
void default_user_rebind() {
  const uint64_t identity = default_user_identity_get();
  int32_t found = -1;
  for (int32_t u = 0; u < 4 && found < 0; ++u) {
    uint64_t xuid = 0;
    if (kiln::xam::XamUserGetXUID(uint32_t(u), oc::kXuidTypeMask, &xuid) == 0 && xuid == identity) found = u;
  }
  if (found < 0) return;
  UserRecord* primary = get_user_record(0);
  // Has to come before the slot is overwritten: it asks whether the old position still carries the
  // identity, and drops the selected device if not.
  if (signin_slot_get(primary->slot)->xuid != identity) selected_device = 0;
  primary->slot = found;
  primary->active = 1;
  frontend_user_state = 6;
  default_user_set_identity(signin_slot_get(found)->xuid);
}

void default_user_set_identity(uint64_t identity) {
  // Compared before the new identity is stored, since afterwards the two would be equal. Setting
  // the same identity again leaves the link status alone.
  if (identity != default_user_identity_get()) online_services_set_link_status(get_online_services(), 0);
  user_record_set_identity(get_user_record(0), identity);
  primary_online_id = identity;
}

// Handles at most one join or leave per call and returns true for it; controllers further on wait
// for the next call. A held together with B counts as A.
bool local_players_join_step() {
  for (int32_t i = 0; i < 4; ++i) {
    PadSlot& slot = pad_slots[i];
    pad_poll_slot(&slot);
    const bool a = held(slot, oc::kButtonA);
    const bool b = held(slot, oc::kButtonB) && !a;
    if (!slot.connected || (!a && !b)) continue;
    int32_t k = -1;
    // user_record_count leaves out the default record, hence the <=: with a count of 2, records 0
    // to 2 are searched.
    for (int32_t j = 0; j <= user_record_count; ++j) {
      const UserRecord* record = get_user_record(j);
      if (record && record->slot == i) k = j;
    }
    if (a && k == -1) {
      // The table has room for three records after the default one.
      if (user_record_count >= oc::kUserRecordRoom) continue;
      UserRecord& joined = user_records[user_record_count + 1];
      joined.slot = i;
      const SigninSlot* signin = signin_slot_get(i);
      if (signin->state != 0)
        user_record_set_identity(&joined, signin->xuid);
      else
        user_record_clear_identity(&joined);
      joined.active = 1;
      user_record_count += 1;
      return true;
    }
    // Record 0 cannot leave this way. The last record fills the gap: with a count of 3 and k = 1,
    // record 3 is copied to 1 and the count becomes 2, so a player's index can change when another
    // leaves.
    if (b && k > 0) {
      user_records[k] = user_records[user_record_count];
      user_record_count -= 1;
      return true;
    }
  }
  return false;
}

int32_t frontend_user_state_get() { return frontend_user_state; }

// Adds the control over all four slots and limits the sum: two controllers giving 0.7 each make
// 1.4, which returns the upper value.
float gamepad_control_sum(uint32_t control) {
  float sum = 0.0f;
  for (const PadSlot& slot : pad_slots) sum += gamepad_control_value(slot, control);
  if (sum <= oc::kControlSumLowerBound) return oc::kControlSumLowerValue;
  if (sum >= 1.0f) return oc::kControlSumUpperValue;
  return sum;
}

void controller_rumble_set(PadSlot* slot, float left, float right) {
  kiln::xam::X_INPUT_VIBRATION vibration;
  vibration.left_motor_speed = motor_speed(left);
  vibration.right_motor_speed = motor_speed(right);
  kiln::xam::XamInputSetState(uint32_t(slot->system_user_index), &vibration);
}

namespace {
namespace xam = kiln::xam;
// The entry of a (row, column) pair: two to a row.
int32_t slot_entry_of(int32_t row, int32_t column) {
  if (row < 0 || column < 0 || column > 1) return -1;
  // Row 3, column 1 is entry 7; a pair outside the table gives -1.
  const int32_t entry = row * 2 + column;
  return entry < int32_t(xam::kSlotEntryCount) ? entry : -1;
}
uint32_t slot_user() { return uint32_t(active_user_index_or_zero()); }
}  // namespace

void pair_flag_init(SlotNameRecord* record, int32_t row, int32_t column, const uint8_t* block) {
  record->second = 0;
  record->flag = 1;
  const int32_t entry = slot_entry_of(row, column);
  // A pair outside the table gets a null name, so readers of the record have to allow for one.
  record->name = entry < 0 ? nullptr
                           : xam::XamSlotName(block, uint32_t(entry), record->text, uint32_t(sizeof record->text));
}

const uint8_t* platform_slot_block_get() { return xam::XamSlotBlockGet(slot_user()); }

void platform_slot_change_begin(void*, int32_t index) {
  // A negative index is stopped before the unsigned cast could turn it into a huge entry number;
  // it ends in the same warning as a refused change.
  if (index < 0 || xam::XamSlotChangeBegin(slot_user(), uint32_t(index)) != 0)
    spdlog::warn("slots: the change of entry {} did not start", index);
}

// Both indexes are ignored: the poll takes only the block.
int32_t platform_slot_change_status(int32_t, int32_t, uint8_t* block) {
  return int32_t(xam::XamSlotChangePoll(block));
}

void platform_slot_change_succeeded() { spdlog::info("slots: entry changed"); }
void platform_slot_change_failed() { spdlog::info("slots: entry change failed"); }
// Stores for the user active at this moment, looked up anew on each call rather than remembered
// from the start of the change.
void platform_slot_block_commit(const uint8_t* block) { xam::XamSlotBlockStore(slot_user(), block); }
void platform_slot_info_closed() {}

// From here on the answers are fixed and the hooks do nothing, whatever the state of the users.
int32_t platform_value_minus_one() { return -1; }
int32_t platform_value_zero() { return 0; }
int32_t frontend_query_zero() { return 0; }
void frontend_hook_empty_a() {}
void frontend_hook_empty_b() {}
void action_hook_empty() {}

}  // namespace vantor
