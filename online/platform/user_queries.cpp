/*
 * Answers questions about a user by turning the user index into a UserRecord and the record's slot
 * into a sign-in or controller slot, and starts platform requests from the same records. An index
 * without a record gets a default answer or no request. The presence functions share
 * presence_mode, which keeps the last mode sent so that it can be repeated. The request builders
 * get their HTTP transport here as one shared client or one of their own, each wrapping a
 * network-library job.
 */
#include "online/platform/user_queries.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "core/text/message_texts.h"
#include "data/requests/request_services.h"
#include "kiln/xam/xam_users.h"
#include "online/constants.h"
#include "online/platform/network_start.h"
#include "online/services/online_services.h"
#include "online/platform/platform_host.h"
#include "online/platform/platform_starters.h"
#include "online/platform/platform_step.h"
#include "online/platform/signin_slots.h"
#include "online/platform/user_records.h"
#include "platform/system/exit_table.h"

#include "net/http/http_client.h"

namespace vantor {

namespace oc = online_constants;

uint32_t presence_mode = 0;

namespace {

constexpr char kHttpExtraLines[] = "Connection: close\r\n";
constexpr char kContentTypeFormat[] = "Content-Type: %s";

// The request builders' HTTP client: the network library's request job.
class JobHttpClient : public RequestHttpClient {
 public:
  // The job can be null when it could not be made. The client stays usable: status() answers 3,
  // the counts answer 0, and fetch and post leave the response untouched.
  JobHttpClient() : job_(net_make<HttpRequestJob>()) {}
  uint32_t status() override { return job_ ? http_job_status(job_.get()) : 3; }
  void release() override {
    if (job_) http_job_reset_progress(job_.get());
  }
  uint32_t finish() override { return job_ ? http_job_transfer_count(job_.get()) : 0; }
  uint32_t status_code() override { return job_ ? http_job_result_code(job_.get()) : 0; }
  void fetch(const char* address, uint8_t* response, uint32_t capacity) override {
    if (job_) http_job_start_kind0(job_.get(), address, response, capacity, nullptr, kHttpExtraLines, nullptr, nullptr);
  }
  void post(const char* address, const uint8_t* body, uint32_t length, uint8_t* response, uint32_t capacity,
            const char* type_text, uint64_t request_number) override {
    if (!job_) return;
    // Room for 81 characters of type text: 95 before the terminator less the 14 of the prefix.
    // snprintf cuts a longer text.
    char type_line[96];
    std::snprintf(type_line, sizeof type_line, kContentTypeFormat, type_text ? type_text : "");
    // A request without a body is sent with an empty chunked body.
    http_job_start_kind2(job_.get(), address, body, int32_t(length), nullptr, kHttpExtraLines, type_line, response,
                         capacity, nullptr, nullptr);
  }

 private:
  NetRef<HttpRequestJob> job_;
};

// Built at its first use; its exit thunk ends the request job and joins its
// thread.
constinit FirstUseObject<JobHttpClient> g_platform_net_object("platform_net_object");

}  // namespace

uint32_t user_signin_level(int32_t user) {
  const UserRecord* record = get_user_record(user);
  if (!record) return 0;
  // Slot states 1 and 2 become levels 2 and 3, so level 1 is never answered; other states read
  // like a missing record.
  switch (signin_slot_get(record->slot)->state) {
    case 1: return 2;
    case 2: return 3;
    default: return 0;
  }
}

const char* user_display_name(int32_t user) {
  if (const UserRecord* record = get_user_record(user)) return signin_slot_get(record->slot)->display_name;
  return get_message_text(user >= 1 && user <= 3 ? int32_t(kUserNameMessageFirst) + user
                                                  : int32_t(kUserNameMessageFirst));
}

uint32_t user_lacks_multiplayer_privilege() {
  const PadSlot* entry = get_user_slot_entry(0);
  if (!entry) return 0;
  // Starts at 0 because the call's result is not looked at: if the call leaves it unwritten, the
  // user counts as lacking the privilege.
  uint32_t held = 0;
  kiln::xam::XamUserCheckPrivilege(uint32_t(entry->system_user_index), oc::kMultiplayerPrivilege, &held);
  return held == 0 ? 1 : 0;
}

uint32_t user_multiplayer_status() { return user_lacks_multiplayer_privilege() != 0 ? 1 : 0; }

void local_player_info_fill(LocalPlayerInfo* info) {
  const UserRecord* record = get_user_record(platform_game_services().active_user_slot());
  if (!record) return;
  const SigninSlot* slot = signin_slot_get(record->slot);
  info->title_value = oc::kLocalPlayerTitleValue;
  info->user_id = slot->xuid;
  // Counts the terminator and is capped at 15, so name[n] stays inside the 16 bytes. "Bob" gives n
  // = 4; a 15-character name gives 16, cut to 15, and is terminated at name[15].
  size_t n = strnlen(slot->display_name, sizeof slot->display_name) + 1;
  if (n > 15) n = 15;
  std::memcpy(info->name, slot->display_name, n);
  info->name[n] = '\0';
}

uint32_t title_id_get_forward() { return title_id_get(); }

void user_slots_send_mode(uint32_t mode) {
  presence_mode = mode;
  for (int32_t s = 0; s < 4; ++s) {
    uint8_t active = 0;
    // Looks for the user who owns slot s. A signed-in slot without a record keeps active at 0 and
    // gets the inactive value.
    for (int32_t i = 0; i < user_index_end(); ++i) {
      const UserRecord* record = get_user_record(i);
      if (record && record->slot == s) active = record->active;
    }
    if (signin_slot_get(s)->state == 0) continue;
    uint32_t value = oc::kPresenceInactive;
    if (active == 1) {
      // Keeps the table index within 0 to 6. A larger mode leaves an active slot's presence as it
      // was, while inactive slots are still updated.
      if (mode > 6) continue;
      value = oc::kPresenceValues[mode];
    }
    kiln::xam::XamUserSetContext(uint32_t(s), oc::kPresenceContext, value);
  }
}

void presence_mode_resend() { user_slots_send_mode(presence_mode); }

void friends_ui_show() {
  if (!online_session_get(get_online_services())) return;
  const PadSlot* entry = get_user_slot_entry(0);
  if (entry) kiln::xam::XamShowFriendsUI(uint32_t(entry->system_user_index));
}

void achievements_ui_show(int32_t user) {
  const UserRecord* record = get_user_record(user);
  if (record) kiln::xam::XamShowAchievementsUI(uint32_t(record->slot), title_id_get());
}

void user_group_request_for(int32_t user) { user_group_request_start(user, user_signin_level(user) == 3 ? 1 : 0); }

void session_end_request() { session_end_request_start(); }

void primary_value_request(uint64_t value) {
  if (const UserRecord* record = get_user_record(0)) value_request_start(record->slot, value, 1);
}

void primary_save_request(const PlayerRecord*, uint32_t, PlatformRequestListener* owner) {
  if (const UserRecord* record = get_user_record(0)) profile_save_request_start(record->slot, owner);
}

void user_content_queries_start(int32_t user) {
  const UserRecord* record = get_user_record(user);
  if (!record) return;
  // Cleared before the start because the request is handed the flag's address; clearing it
  // afterwards could wipe out a mount already reported.
  content_mounted_flag = 0;
  user_queries_start(record->slot, &content_mounted_flag);
}

int32_t server_lookup_start(NetSockAddr* requester) {
  title_server_lookup_start(title_server_lookup(), requester);
  return 1;
}

RequestHttpClient* platform_net_object_get() { return &g_platform_net_object.get(); }

// The caller owns the client. Null means the client itself could not be allocated; one without a
// job is still returned.
std::unique_ptr<RequestHttpClient> platform_net_client_create() {
  return std::unique_ptr<RequestHttpClient>(new (std::nothrow) JobHttpClient);
}

void platform_noop() {}
void platform_hook_init() {}
void platform_hook_step() {}
void platform_hook_save_idle() {}
void platform_hook_screen_a() {}
void platform_hook_screen_b() {}
void platform_hook_screen_c() {}
void platform_hook_screen_d() {}
int32_t platform_query_none_a() { return 0; }
int32_t platform_query_none_b() { return 0; }
void platform_callback_empty() {}

}  // namespace vantor
