/*
 * Queues the platform work the game asks for and answers the storage-loss dialogs. The starters
 * build request objects and hand them to one of two queues: storage requests for device selection,
 * mounts and saves, session requests for the start, statistics and end of a session. Session
 * requests share session_member_set, so a statistics write or an end works on the members a start
 * put there. The dialog handlers use device_lost_dialog and lost_device_id, which
 * platform_storage_check fills when the chosen device goes missing.
 */
#include "online/platform/platform_starters.h"

#include <new>

#include "data/records/player_record.h"
#include "data/records/profile_store.h"
#include "online/platform/content_packages.h"
#include "online/services/online_services.h"
#include "online/platform/platform_host.h"
#include "online/platform/request_kinds.h"
#include "online/platform/signin_slots.h"

namespace vantor {

void* device_lost_dialog = nullptr;
uint32_t lost_device_id = 0;

// Stops at the first package on the device, so several packages there still give one dialog.
void content_lost_dialog_open_for(uint32_t device) {
  for (int32_t k = 0; k < mounted_package_count(); ++k) {
    if (mounted_package_at(k)->content.device_id != device) continue;
    platform_dialog_host().content_lost_dialog_open();
    return;
  }
}

int32_t device_lost_dialog_restart(void* dialog) {
  online_services_set_link_status(get_online_services(), 0);
  platform_game_services().state_request_first(0);
  platform_dialog_host().dialog_pop(dialog);
  device_lost_dialog = nullptr;
  storage_request_enqueue(new (std::nothrow) ContentCloseAllRequest);
  return 1;
}

int32_t device_lost_dialog_continue(void* dialog) {
  if (PlayerRecordSet* store = profile_store_get()) profile_clear_storage_byte(*store, 0);
  platform_dialog_host().dialog_pop(dialog);
  device_lost_dialog = nullptr;
  // Covers packages still mounted from the lost device. The id comes from lost_device_id because
  // platform_storage_check has already set selected_device to 0.
  content_lost_dialog_open_for(lost_device_id);
  return 1;
}

int32_t device_lost_dialog_forget(void* dialog) {
  // Compared first, so that the end of some other dialog does not clear the handle of the open
  // one.
  if (device_lost_dialog == dialog) device_lost_dialog = nullptr;
  return 1;
}

int32_t content_removed_dialog_confirm(void* dialog) {
  platform_dialog_host().dialog_close_with_sound(dialog);
  platform_game_services().data_file_table_load();
  online_services_set_link_status(get_online_services(), 0);
  storage_request_enqueue(new (std::nothrow) ContentCloseAllRequest);
  platform_game_services().state_request_first(0);
  return 1;
}

int32_t user_group_request_start(int32_t first_user, uint8_t uses_stats) {
  int32_t users[4] = {first_user, -1, -1, -1};
  int32_t length = 1;
  PlatformGameServices& game = platform_game_services();
  for (int32_t k = 0; k < game.participant_count(); ++k) {
    const int32_t v = game.participant_user(k);
    bool known = false;
    for (int32_t i = 0; i < length; ++i) known = known || users[i] == v;
    // Keeps each user once, drops negative positions and holds at most four: first user 1 with
    // participants 1, 0, -1 gives {1, 0, -1, -1}.
    if (!known && v >= 0 && length < 4) users[length++] = v;
  }
  session_request_enqueue(new (std::nothrow) SessionStartRequest(&session_member_set, users, uses_stats));
  return 1;
}

void content_save_request(int32_t user_index, PlatformRequestListener* listener, PlayerRecord* record,
                          std::span<const uint8_t> image, bool set_aside_stored) {
  // A second save while none is chosen asks again: the selection clears the
  // device when it opens.
  if (selected_device == 0) storage_request_enqueue(new (std::nothrow) DeviceSelectRequest(user_index));
  auto* save = new (std::nothrow) ListenerUserRequest(user_index, listener, record, image);
  // The constructor does not take this flag, so it is set before the request is queued.
  if (save) save->set_aside_stored = set_aside_stored ? 1 : 0;
  storage_request_enqueue(save);
}

void profile_save_request_start(int32_t slot, PlatformRequestListener* owner, PlayerRecord* record,
                                std::span<const uint8_t> image, bool set_aside_stored) {
  content_save_request(slot, owner, record, image, set_aside_stored);
}

void user_queries_start(int32_t slot, uint8_t* done) {
  if (selected_device == 0) storage_request_enqueue(new (std::nothrow) DeviceSelectRequest(slot));
  storage_request_enqueue(new (std::nothrow) ContentCloseAllRequest);
  storage_request_enqueue(new (std::nothrow) ContentMountRequest(uint32_t(slot), done));
}

void value_request_start(int32_t slot, uint64_t value, int32_t view_id) {
  // A negative id stands for no view; the cast below would turn -1 into 4294967295.
  if (view_id < 0) return;
  session_request_enqueue(new (std::nothrow) SessionStatsWriteRequest(&session_member_set, uint32_t(view_id), value));
}

void session_end_request_start() {
  session_request_enqueue(new (std::nothrow) SessionEndRequest(&session_member_set));
}

}  // namespace vantor
