#include "online/platform/signin_slots.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/text/message_texts.h"
#include "data/records/player_record.h"
#include "data/records/profile_store.h"
#include "data/requests/request_module.h"
#include "kiln/kernel/kernel_objects.h"
#include "kiln/xam/content.h"
#include "kiln/xam/xam_users.h"
#include "online/constants.h"
#include "online/platform/network_start.h"
#include "online/platform/platform_host.h"
#include "online/platform/request_queue.h"
#include "online/platform/user_queries.h"
#include "online/platform/user_records.h"

namespace vantor {

namespace oc = online_constants;

constinit SigninSlot signin_slots[4];
constinit uint32_t notify_listener = 0;
constinit uint32_t selected_device = 0;

namespace {

void default_name(SigninSlot& slot, int32_t i) {
  std::snprintf(slot.display_name, sizeof slot.display_name, oc::kDefaultNameFormat,
                get_message_text(oc::kDefaultNameMessage), i + 1);
}

int32_t state_from(uint32_t signin) { return signin == 1 ? 1 : signin == 2 ? 2 : 0; }

void refresh_slot(int32_t i) {
  SigninSlot& slot = signin_slots[i];
  // a. The sign-in state.
  uint64_t id = 0;
  if (kiln::xam::XamUserGetXUID(uint32_t(i), oc::kXuidTypeMask, &id) != 0) id = 0;
  if (id != 0) {
    const uint32_t signin = kiln::xam::XamUserGetSigninState(uint32_t(i));
    if (signin == 1) {
      slot.state = 1;
    } else if (signin == 2) {
      const UserRecord* primary = get_user_record(0);
      // The default record is the one at this position: its content queries.
      if (slot.state != 2 && primary && primary->slot == i) user_content_queries_start(0);
      slot.state = 2;
    } else {
      slot.state = 0;
    }
  }

  // c. A change of identity.
  bool reset = false;
  if (slot.xuid == id) {
    slot.missing_steps = 0;
  } else {
    char name[oc::kNameBufferSize] = {};
    if (id != 0 && (kiln::xam::XamUserGetName(uint32_t(i), name, sizeof name) & 0x80000000u)) name[0] = '\0';
    name[sizeof name - 1] = '\0';
    if (slot.xuid != 0 && id == 0) {
      slot.missing_steps += 1;
      reset = slot.missing_steps >= oc::kSigninGraceRefreshes;
    } else if (slot.xuid != 0 && std::strcmp(name, slot.gamertag) == 0) {
      slot.xuid = id;
      slot.missing_steps = 0;
    } else {
      reset = true;
    }
    if (reset) {
      slot = SigninSlot{};
      slot.xuid = id;
      std::snprintf(slot.display_name, sizeof slot.display_name, oc::kUserNameFormat, name);
      std::snprintf(slot.gamertag, sizeof slot.gamertag, oc::kUserNameFormat, name);
      if (slot.display_name[0] == '\0') default_name(slot, i);
      slot.state = state_from(kiln::xam::XamUserGetSigninState(uint32_t(i)));
    }
  }

  // b. The records of this slot, from the slot as it is now: listeners told
  // of a change below see the new identity.
  std::vector<int32_t> changed;
  for (int32_t j = 0; j < user_index_end(); ++j) {
    UserRecord* record = get_user_record(j);
    if (!record || record->slot != i) continue;
    if (slot.state == 0)
      user_record_clear_identity(record);
    else
      user_record_set_identity(record, slot.xuid);
    if (reset) changed.push_back(j);
  }
  for (int32_t j : changed) {
    // A new user at the default record's position chooses a storage device again.
    if (j == 0) selected_device = 0;
    notify_user_changed(j);
  }
}

}  // namespace

SigninSlot* signin_slot_get(int32_t index) { return &signin_slots[index >= 0 && index <= 3 ? index : 0]; }

void signin_slots_refresh() {
  for (int32_t i = 0; i < 4; ++i) refresh_slot(i);
}

void platform_services_init() {
  // The network start-up is counted: one start-up reaches the platform.
  network_stack_start();
  // The packages of this title lie in its own folder.
  kiln::xam::content_set_title_id(oc::kTitleId);
  notify_listener = kiln::xam::XamNotifyCreateListener(oc::kNotifyAreas);
  PlayerRecordSet* store = profile_store_get();
  for (int32_t i = 0; i < 4; ++i) {
    default_name(signin_slots[i], i);
    if (store) profile_slot_reset(*store, i);
  }
  signin_slots_refresh();
}

void platform_services_start() {
  platform_services_init();
  platform_workers_start();
}

void platform_services_stop() {
  platform_workers_stop();
  // A later start (the title run again in this process) sees the users anew,
  // as at the process's start: no slot remembers who sat there.
  if (notify_listener != 0) kiln::kernel::NtClose(notify_listener);
  signin_slots_reset();
}

static bool slot_online(int32_t user) {
  const UserRecord* record = get_user_record(user);
  if (!record) return false;
  const int32_t slot = (record->slot < 0 || record->slot > 3) ? 0 : record->slot;
  return signin_slots[slot].state == 2;
}

bool active_user_online() { return slot_online(platform_game_services().active_user_index()); }
bool local_user_online() { return slot_online(platform_game_services().local_peer_index()); }

uint32_t title_id_get() { return oc::kTitleId; }

void profile_save_active() {
  PlayerRecordSet* store = profile_store_get();
  if (!store) return;
  int32_t user = platform_game_services().active_user_index();
  if (user < 0) user = 0;
  if (user >= kRecordSlots) return;
  profile_record_stamp_time(store->records[size_t(user)]);
  profile_slot_flush(*store, user);
}

void signin_slots_init() {
  for (SigninSlot& slot : signin_slots) slot = SigninSlot{};
}

void signin_slots_reset() {
  for (SigninSlot& slot : signin_slots) slot = SigninSlot{};
  notify_listener = 0;
  selected_device = 0;
}

}  // namespace vantor
