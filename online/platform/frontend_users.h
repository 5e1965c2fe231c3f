// The front end's user binding: the start by a press of A binds the default
// user record to that controller (asking the system to sign a user in when
// nobody is signed in there), the re-binding after sign-in changes, further
// local players joining and leaving, one control read over every
// controller, the rumble and a few empty hooks.
#pragma once

#include <cstdint>

#include "platform/system/user_slot.h"

namespace vantor {

// 1 waiting for a controller, 2 for no A held, 3 for A, 4 sign-in screen
// asked for, 5 sign-in screen shown, 6 bound and signed in, 8 not signed in.
extern int32_t frontend_user_state;

void frontend_user_reset();
void frontend_user_step();
void default_user_rebind();
// A different identity first drops the online link status.
void default_user_set_identity(uint64_t identity);
// At most one join (A) or leave (B) per call; true when the records changed.
bool local_players_join_step();
int32_t frontend_user_state_get();
// The control summed over the four controllers, held within its bounds.
float gamepad_control_sum(uint32_t control);
// Levels 0 to 1 for the two motors.
void controller_rumble_set(PadSlot* slot, float left, float right);

// The name the platform holds for one of the ten assignable entries.
struct SlotNameRecord {
  const char* name = nullptr;  // null: the entry has none
  uint32_t second = 0;
  uint8_t flag = 0;
  char text[16] = {};  // where name points
};
// The entry-name query for the entry at (row, column) of the label table,
// read from an entry block; without one the name is null.
void pair_flag_init(SlotNameRecord* record, int32_t row = -1, int32_t column = -1, const uint8_t* block = nullptr);

// The assignable entries' platform operations, for the front end's user:
// the platform's entry block (144 bytes, null when it has none), the start
// of an entry's change and its status (0 while it runs; the entry's new
// name lands in the block given), the notices after it, the store of a
// changed block, and the notice that the information box closed.
inline constexpr uint32_t kSlotBlockBytes = 144;
const uint8_t* platform_slot_block_get();
void platform_slot_change_begin(void* screen, int32_t index);
int32_t platform_slot_change_status(int32_t row, int32_t column, uint8_t* block);
void platform_slot_change_succeeded();
void platform_slot_change_failed();
void platform_slot_block_commit(const uint8_t* block);
void platform_slot_info_closed();

int32_t platform_value_minus_one();
int32_t platform_value_zero();
int32_t frontend_query_zero();
void frontend_hook_empty_a();
void frontend_hook_empty_b();
void action_hook_empty();

}  // namespace vantor
