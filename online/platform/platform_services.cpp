/*
 * Joins the platform layer to the title through replaceable service pointers and one adapter
 * object, and holds small operations on shared platform state. The game and dialog pointers start
 * on neutral objects and go back to them when null is installed, so the getters return a usable
 * reference at any time. Sign-in prompts, user identities and the queue of session jobs are
 * changed in place, with no waiting. friends_list_init registers the exit thunk, so it has to run
 * before shutdown for the friends records to be released there.
 */
#include "online/platform/platform_services.h"

#include "online/constants.h"
#include "online/platform/platform_host.h"
#include "online/platform/session_jobs.h"
#include "online/platform/system_dialogs.h"
#include "platform/system/exit_table.h"
#include "kiln/xam/xam_users.h"

namespace vantor {

constinit FriendsList friends_list;

namespace {
void friends_list_exit() {
  // Swapping with an empty temporary gives the storage back at once; clear would keep the
  // capacity.
  std::vector<TextRecord128>().swap(friends_list.entries);
  friends_max_release();
}
}  // namespace

void friends_list_init() {
  friends_list.enumeration_complete = 0;
  exit_thunk_register(&friends_list_exit, "friends_list");
}

namespace {

class PlatformUserSlots : public UserSlotSource {
 public:
  // The vantor:: qualifier is needed here and in the overrides below: the bare name would find the
  // member itself and recurse without end.
  void pad_poll_all() override { vantor::pad_poll_all(); }
  int32_t user_index_end() override { return vantor::user_index_end(); }
  const UserRecord* get_user_record(int32_t i) override { return vantor::get_user_record(i); }
  const PadSlot* get_user_slot_entry(int32_t i) override { return vantor::get_user_slot_entry(i); }
  float gamepad_control_value(const PadSlot& s, int c) override {
    return vantor::gamepad_control_value(s, uint32_t(c));
  }
  uint32_t platform_engagement_state() override { return vantor::platform_engagement_state(); }
};

// Before the title installs its own: no users, no dialogs.
class NoPlatformGame final : public PlatformGameServices {
 public:
  int32_t active_user_index() override { return -1; }
  int32_t local_peer_index() override { return 0; }
  int32_t active_user_slot() override { return 0; }
  int32_t flow_state_id() override { return 0; }
  void state_request_first(uint8_t reason) override {}
  void data_file_table_load() override {}
  int32_t participant_count() override { return 0; }
  int32_t participant_user(int32_t k) override { return -1; }
};
class NoPlatformDialogs final : public PlatformDialogHost {
 public:
  void* device_lost_dialog_open() override { return nullptr; }
  bool content_lost_dialog_open() override { return false; }
  bool content_error_dialog_open(const char* message) override { return false; }
  void dialog_pop(void* dialog) override {}
  void dialog_close_with_sound(void* dialog) override {}
};
NoPlatformGame g_neutral_game;
// The address is a constant, so the pointer is set before dynamic initialisers run and start-up
// code may already use the getter.
PlatformGameServices* g_game = &g_neutral_game;
NoPlatformDialogs g_neutral_dialogs;
PlatformDialogHost* g_dialogs = &g_neutral_dialogs;

}  // namespace

PlatformGameServices& platform_game_services() { return *g_game; }
// The pointer is kept without ownership: an installed object must outlive its use or be replaced
// first, and null brings the neutral one back.
void platform_game_services_set(PlatformGameServices* services) { g_game = services ? services : &g_neutral_game; }
PlatformDialogHost& platform_dialog_host() { return *g_dialogs; }
void platform_dialog_host_set(PlatformDialogHost* host) { g_dialogs = host ? host : &g_neutral_dialogs; }

uint32_t platform_engagement_state() { return uint32_t(frontend_user_state); }

const char* platform_text_get() { return kPlatformText; }

void signin_ui_show(int32_t user) {
  // One sign-in screen at a time: a second ask while one is up is the same.
  if (signin_prompt_asked != 0) return;
  // Zero means the screen was accepted. On another answer the flag stays clear, so the next ask
  // tries again.
  if (show_signin_ui() == 0) signin_prompt_asked = 1;
}
uint8_t signin_prompt_pending() { return signin_prompt_asked; }
void platform_user_take(int32_t user) {
  UserRecord* record = get_user_record(user);
  // A negative slot means no controller is bound, so it must not reach the slot lookup.
  if (record == nullptr || record->slot < 0) return;
  const SigninSlot* signin = signin_slot_get(record->slot);
  if (signin == nullptr || (signin->state != 1 && signin->state != 2)) return;
  if (user == 0)
    default_user_set_identity(signin->xuid);
  else
    user_record_set_identity(record, signin->xuid);
}
uint8_t system_ui_showing() { return system_ui_visible; }
// Nothing turns networking off yet.
void network_settings_adjust(uint8_t* enable_byte) {}
// The reset ended the online session: migrations not yet started have no
// session left to move; leaves stay queued, so the users still leave.
void platform_session_cleanup() {
  // The queue holds raw pointers, so a job is deleted before its entry is erased. erase returns
  // the following entry, which is why the iterator advances only when a job is kept.
  for (auto it = session_jobs.begin(); it != session_jobs.end();) {
    if ((*it)->kind == 2 && (*it)->state == 0) {
      delete *it;
      it = session_jobs.erase(it);
    } else {
      ++it;
    }
  }
}

UserSlotSource& platform_user_slots() {
  static PlatformUserSlots slots;
  return slots;
}

}  // namespace vantor
