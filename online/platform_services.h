// Platform services: users, the four controller slots, notifications and
// the engagement state. Sign-in, profiles and content come later.
#pragma once

#include "platform/user_slot.h"

#include <cstdint>

namespace vantor {

// Reads one pad; 0 on success, else the platform's error (the pad is gone).
using PadReadFn = uint32_t (*)(uint32_t user_index, PadInputState* out);
// The pad read the slots use (null: every pad reads as not connected).
void pad_reader_set(PadReadFn read);

void controller_slots_init();
// Reads the four slots; answers the number connected.
int32_t pad_poll_all();
int32_t user_index_end();
const UserRecord* get_user_record(int32_t index);
const PadSlot* get_user_slot_entry(int32_t index);
float gamepad_control_value(const PadSlot& slot, int control);
uint32_t platform_engagement_state();

void platform_services_start();
void platform_services_step();
// Stops what platform_services_start started.
void platform_services_stop();
void notifications_step();
void friends_list_refresh(int32_t user);

// The name shown for a user: the gamertag of its sign-in slot once sign-in
// records exist; until then message 411, 412 or 413 for users 1 to 3 and
// 410 for any other index (-1 included). Valid after the call.
const char* user_display_name(int32_t user);
// 0 without a sign-in record, 2 signed in locally, 3 signed in online.
uint32_t user_signin_level(int32_t user);
// The platform's one fixed text that every request names.
const char* platform_text_get();

// Sign-in records (each user's level until the sign-in slots exist).
void signin_level_set(int32_t user, uint32_t level);
// Asks for the platform's sign-in screen for the user.
void signin_ui_show(int32_t user);
uint32_t signin_ui_requests();
// The program-wide byte the system-UI notifications write: 1 while the
// platform's system UI shows.
extern uint8_t system_ui_visible;
uint8_t system_ui_showing();
// 1 when the current user lacks the multiplayer privilege.
uint8_t user_lacks_multiplayer_privilege();
// Clears the start-up block's enable byte when networking must not start.
void network_settings_adjust(uint8_t* enable_byte);
// The platform sessions' clean-up at the end of an online reset.
void platform_session_cleanup();

// The slots and users as the input poll reads them.
UserSlotSource& platform_user_slots();

}  // namespace vantor
