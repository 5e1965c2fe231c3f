// The small questions the game asks about its users (sign-in level, name,
// multiplayer privilege, the local player's info), the presence every
// signed-in user shows, the system's friends and achievements screens, and
// the starters of the per-user platform requests.
#pragma once

#include <cstdint>
#include <memory>

#include "net/core/net_address.h"

namespace vantor {

class PlatformRequestListener;
class RequestHttpClient;
class PlayerRecord;

struct LocalPlayerInfo {
  uint32_t title_value = 0;
  uint64_t user_id = 0;
  char name[16] = {};
};

// The mode the last broadcast sent.
extern uint32_t presence_mode;

// 0 without a record, 2 signed in locally, 3 online.
uint32_t user_signin_level(int32_t user);
// The name of the record's sign-in slot; without a record message 411, 412
// or 413 for users 1 to 3 and 410 for any other index. Valid until the slot
// is refreshed.
const char* user_display_name(int32_t user);
uint32_t user_lacks_multiplayer_privilege();
// Why online play is not there: 1 when user 0 lacks the multiplayer
// privilege, else 0.
uint32_t user_multiplayer_status();
void local_player_info_fill(LocalPlayerInfo* info);
uint32_t title_id_get_forward();

// Every signed-in slot's presence: the mode's value for an active user, 6
// for another one.
void user_slots_send_mode(uint32_t mode);
void presence_mode_resend();

void friends_ui_show();
void achievements_ui_show(int32_t user);

void user_group_request_for(int32_t user);
void session_end_request();
void primary_value_request(uint64_t value);
void primary_save_request(const PlayerRecord* record, uint32_t size, PlatformRequestListener* owner);
void user_content_queries_start(int32_t user);
// Starts the title-server lookup for the requester; returns 1.
int32_t server_lookup_start(NetSockAddr* requester);

// The network-library client the request builders send through, made on
// first use; null when it could not be made.
RequestHttpClient* platform_net_object_get();
// A client of its own for a request that runs beside the others.
std::unique_ptr<RequestHttpClient> platform_net_client_create();

void platform_noop();
void platform_hook_init();
void platform_hook_step();
void platform_hook_save_idle();
void platform_hook_screen_a();
void platform_hook_screen_b();
void platform_hook_screen_c();
void platform_hook_screen_d();
int32_t platform_query_none_a();
int32_t platform_query_none_b();
void platform_callback_empty();

}  // namespace vantor
