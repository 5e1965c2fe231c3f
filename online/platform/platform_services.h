// Platform services: the adapter through which the platform layer's input
// poll reads the controller slots and user records, the friends list, the
// engagement state and the platform text. The slots, records, sign-in,
// requests and the per-step service are in the headers included here.
#pragma once

#include <cstdint>

#include "online/people/friends.h"
#include "online/platform/frontend_users.h"
#include "online/platform/pad_slots.h"
#include "online/platform/platform_step.h"
#include "online/platform/signin_slots.h"
#include "online/platform/user_queries.h"
#include "online/platform/user_records.h"
#include "platform/system/user_slot.h"

namespace vantor {

// The user's friends as the platform enumerates them (rebuilt by
// friends_list_refresh, online/people/friends.h).
extern FriendsList friends_list;
// Start-up: not ready, and the exit thunk that frees the records.
void friends_list_init();

// The front end's binding state: the missing-controller page is wanted only
// while it is 6 or 7.
uint32_t platform_engagement_state();
// The platform's one fixed text that every request names.
const char* platform_text_get();

// Asks for the platform's sign-in screen for the user; nothing while one
// it asked for is still up.
void signin_ui_show(int32_t user);
// 1 from a sign-in screen that signin_ui_show asked for until the system's
// screens close again: the sign-in is the system's then.
uint8_t signin_prompt_pending();
// The platform takes the user as the title's: the user's record gets the
// identity signed in at its controller (the default record through
// default_user_set_identity); nothing when nobody is signed in there.
void platform_user_take(int32_t user);
// 1 while the platform's system UI shows.
uint8_t system_ui_showing();
// Clears the start-up block's enable byte when networking must not start.
void network_settings_adjust(uint8_t* enable_byte);
// The platform sessions' clean-up at the end of an online reset.
void platform_session_cleanup();

// The slots and users as the input poll reads them.
UserSlotSource& platform_user_slots();

}  // namespace vantor
