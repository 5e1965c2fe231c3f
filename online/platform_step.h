// The platform services' once-per-fixed-step entry: the sign-in refresh,
// the pending content reload, one session job, one system notification,
// the request queues and the title-server lookup's completion.
#pragma once

#include <cstdint>

#include "kiln/kernel/net.h"
#include "kiln/xam/xam_async.h"
#include "kiln/xam/xam_enum.h"
#include "online/constants.h"

namespace vantor {

// Set by a mount request when its packages are mounted; the next step
// reloads the data-file table and clears it.
extern uint8_t content_mounted_flag;
// 1 while the system's own screens are shown over the game.
extern uint8_t system_ui_visible;
// The first identity word of the last accepted invitation.
extern uint64_t accepted_invite_id;

// One title-server lookup at a time: started by the online services,
// completed here.
struct TitleServerLookup {
  kiln::kernel::XSockAddrIn* requester = nullptr;  // null: no lookup running
  kiln::xam::XTITLE_SERVER_INFO servers[10];
  kiln::xam::XOVERLAPPED overlapped;
  uint32_t count = 0;
  uint32_t service_id = online_constants::kTitleServerServiceId;
  uint32_t enumerator = 0;  // 0 none
  uint8_t listening = 0;
  uint32_t resolved_address = 0;
};
extern TitleServerLookup server_lookup;

void platform_services_step();
void platform_notifications_poll();
// Reacts to one notification.
void platform_notification_dispatch(uint32_t id, uint32_t param);
void platform_storage_check();
// Once the enumeration completed: the chosen server's address with port
// 1020 into the requester, or the listeners told (1, 272); the lookup is
// then idle in every case.
void server_lookup_complete(TitleServerLookup* lookup);
// Starts a lookup for the requester; none runs before the online services
// enumerate the title servers, so the listeners are told (1, 272) at once.
void title_server_lookup_start(TitleServerLookup* lookup, kiln::kernel::XSockAddrIn* requester);

// Tests: the step's globals and the lookup back to their start.
void platform_step_reset();

}  // namespace vantor
