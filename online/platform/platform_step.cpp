/*
 * Drives the platform side of a step: first the notifications, then the request queues, the
 * title-server lookup and the friend ranking read. Because notifications are polled before the
 * pump, a request that one of them queues is already waiting when the pump runs.
 * platform_notification_dispatch turns one notification into changed globals, new requests or
 * calls to other services, and storage changes go on to platform_storage_check, which asks the
 * system about the chosen device or the mounted packages.
 */
#include "online/platform/platform_step.h"

#include <algorithm>
#include <new>

#include "core/session/session_helpers.h"
#include "data/requests/request_module.h"
#include "kiln/kernel/kernel_objects.h"
#include "kiln/xam/content.h"
#include "kiln/xam/xam_users.h"
#include "online/constants.h"
#include "online/platform/friend_ranking.h"
#include "online/platform/content_packages.h"
#include "online/platform/notification_hub.h"
#include "online/platform/network_start.h"
#include "online/services/online_services.h"
#include "online/platform/platform_host.h"
#include "online/platform/platform_services.h"
#include "online/platform/platform_session.h"
#include "online/platform/platform_starters.h"
#include "online/platform/request_queue.h"
#include "online/platform/session_jobs.h"
#include "online/platform/signin_slots.h"
#include "online/platform/user_queries.h"
#include "online/platform/user_records.h"

namespace vantor {

namespace oc = online_constants;
namespace xam = kiln::xam;

uint8_t content_mounted_flag = 0;
uint8_t system_ui_visible = 0;
uint8_t signin_prompt_asked = 0;
uint64_t accepted_invite_id = 0;

void platform_services_step() {
  platform_notifications_poll();
  platform_requests_pump();
  title_server_lookup_complete(title_server_lookup());
  friend_ranking_read_poll(&friend_ranking);
}

void platform_notifications_poll() {
  signin_slots_refresh();
  if (content_mounted_flag) {
    platform_game_services().data_file_table_load();
    content_mounted_flag = 0;
  }
  session_jobs_step();
  uint32_t id = 0, param = 0;
  // One notification is taken per call, so a burst is spread over several steps; with none
  // waiting, no listener is called.
  if (!xam::XNotifyGetNext(notify_listener, 0, &id, &param)) return;
  platform_notification_dispatch(id, param);
  // Then the game's listeners of its area (the id's top byte; 0 the system's).
  const uint32_t area = id >> 24;
  // Example: id 0x02000003 has area 2 and goes to that area's listeners, while 0x00000009 has area
  // 0 and goes out under kNotifySystem.
  notification_hub_post(area == 0 ? kNotifySystem : area, id, param);
}

void platform_notification_dispatch(uint32_t id, uint32_t param) {
  switch (id) {
    case oc::kNotifySystemUi:
      system_ui_visible = param != 0 ? 1 : 0;
      if (system_ui_visible == 0) signin_prompt_asked = 0;
      break;
    case oc::kNotifySigninChanged:
    case oc::kNotifyProfileChanged:
      presence_mode_resend();
      break;
    case oc::kNotifyStorageChanged:
      platform_storage_check();
      break;
    case oc::kNotifyMuteListChanged: {
      auto* session = static_cast<GameSession*>(online_session_get(get_online_services()));
      if (!session) break;
      if (SessionMember* member = session_member_get(session)) session_mute_refresh(member);
      break;
    }
    case oc::kNotifyConnectionChanged:
      if (param != oc::kConnectionEstablished) break;
      if (OnlineServices* services = get_online_services()) online_services_mark_connected(services);
      break;
    case oc::kNotifyInviteAccepted: {
      // Only a record the query filled is used.
      xam::XINVITE_INFO invite;
      if (xam::XInviteGetAcceptedInfo(param, &invite) != 0) break;
      accepted_invite_id = invite.first_identity;
      if (OnlineServices* services = get_online_services())
        online_services_set_link_status(services, invite.second_identity);
      break;
    }
    case oc::kNotifyContentInstalled: {
      const UserRecord* primary = get_user_record(0);
      storage_request_enqueue(new (std::nothrow) ContentMountRequest(uint32_t(primary->slot), &content_mounted_flag));
      break;
    }
    case oc::kNotifyFriendsPresence:
    case oc::kNotifyFriendAdded:
    case oc::kNotifyFriendRemoved:
      friends_list_set_current(&friends_list, 0, 0);
      break;
    default:
      break;
  }
}

// A chosen device is checked alone: while it is connected, or right after its loss, the mounted
// packages are not looked at. With no device chosen, the first package on a missing device opens a
// dialog and ends the check.
void platform_storage_check() {
  if (selected_device != 0) {
    if (xam::XamContentGetDeviceState(selected_device, nullptr) != oc::kDeviceNotConnected) return;
    // Saved before it is cleared, because device_lost_dialog_continue needs the id later to find
    // packages on the lost device. With selected_device at 0, the next save queues a device
    // selection first.
    lost_device_id = selected_device;
    selected_device = 0;
    // One dialog at a time: a second loss only records the device.
    if (!device_lost_dialog) device_lost_dialog = platform_dialog_host().device_lost_dialog_open();
    return;
  }
  for (int32_t k = 0; k < mounted_package_count(); ++k) {
    if (xam::XamContentGetDeviceState(mounted_package_at(k)->content.device_id, nullptr) != oc::kDeviceNotConnected)
      continue;
    platform_dialog_host().content_lost_dialog_open();
    return;
  }
}

// Also clears the lost-device pair that the starters define; selected_device keeps its value.
void platform_step_reset() {
  content_mounted_flag = 0;
  system_ui_visible = 0;
  signin_prompt_asked = 0;
  accepted_invite_id = 0;
  device_lost_dialog = nullptr;
  lost_device_id = 0;
}

}  // namespace vantor
