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

struct PairFlagRecord {
  uint32_t first = 0;
  uint32_t second = 0;
  uint8_t flag = 0;
};
void pair_flag_init(PairFlagRecord* record);

int32_t platform_value_minus_one();
int32_t platform_value_zero();
int32_t frontend_query_zero();
void frontend_hook_empty_a();
void frontend_hook_empty_b();
void action_hook_empty();

}  // namespace vantor
