// The platform services' start-up and the four sign-in slots: the game's
// view of the console's user positions, refreshed every fixed step so that
// sign-ins, sign-outs, profile switches and lost connections show without
// callbacks.
#pragma once

#include <cstdint>

namespace vantor {

struct SigninSlot {
  uint64_t xuid = 0;  // the user last seen at this position; 0 nobody
  int32_t state = 0;  // 0 signed out, 1 signed in locally, 2 online
  char display_name[16] = {};
  char gamertag[16] = {};  // the name exactly as last read
  uint64_t values[6] = {};
  int32_t missing_steps = 0;  // refreshes in a row without an identity
};

extern SigninSlot signin_slots[4];
// The system notification listener made at start-up.
extern uint32_t notify_listener;
// The storage device chosen for the default user (0 none).
extern uint32_t selected_device;

// Start-up: the four slots cleared (no user); no exit thunk.
void signin_slots_init();
// Index 0-3; any other index gives slot 0.
SigninSlot* signin_slot_get(int32_t index);
void signin_slots_refresh();
// Network start-up, the listener, the default names and a reset of the four
// player records, then one refresh.
void platform_services_init();
// The start-up, then the handle-close thread and the two queue workers.
void platform_services_start();
// Stops and joins the three threads, closes the listener and clears the
// four slots.
void platform_services_stop();
bool active_user_online();
bool local_user_online();
uint32_t title_id_get();
// Stamps and writes back the active user's player record.
void profile_save_active();

// Tests: the four slots and the listener back to their state before start-up.
void signin_slots_reset();

}  // namespace vantor
