/*
 * Gives the game thin entry points to the console's system services: sign-in and gamer card
 * panels, privilege checks, presence, voice and title launch. Where a call needs a console user,
 * most take the one behind user slot entry 0. Three shared flags track a content scan from start
 * to settling, and a row of hooks answers fixed values or does nothing.
 */
#include "online/platform/system_dialogs.h"

#include <cstring>

#include "core/session/session_helpers.h"
#include "core/text/message_texts.h"
#include "kiln/xam/xam_people.h"
#include "kiln/xam/xam_users.h"
#include "online/constants.h"
#include "online/platform/platform_starters.h"
#include "online/platform/user_queries.h"
#include "online/platform/user_records.h"
#include "online/services/online_services.h"
#include "platform/bytes/byte_io.h"

namespace vantor {

namespace oc = online_constants;
namespace xam = kiln::xam;

uint8_t content_scan_found = 0;
uint8_t content_scan_done = 0;
uint8_t content_scan_busy = 0;

namespace {

// The console position behind entry 0, with position 0 standing in when there is no entry or its
// index is negative: index 2 gives 2, index -1 gives 0.
uint32_t primary_system_user() {
  const PadSlot* entry = get_user_slot_entry(0);
  return entry && entry->system_user_index >= 0 ? uint32_t(entry->system_user_index) : 0;
}

bool granted(uint32_t user, uint32_t privilege) {
  uint32_t answer = 0;
  // A failed check counts as not granted.
  if (xam::XamUserCheckPrivilege(user, privilege, &answer) != 0) return false;
  return answer != 0;
}

}  // namespace

uint32_t show_signin_ui() { return xam::XamShowSigninUI(oc::kSigninPanes, 0); }

// An identity of length zero asks for the card of id 0; otherwise the id is the first eight bytes
// of the block, read as big-endian.
uint32_t show_gamer_card_ui(const UserIdBlob& identity) {
  const uint64_t online_id = identity.length != 0 ? load_be64(identity.block) : 0;
  return xam::XamShowGamerCardUIForXUID(primary_system_user(), online_id);
}

// Answers 1 only when neither the general nor the friends-only privilege is granted, so a user
// limited to friends counts as not blocked. A failed check counts against the user, while a
// missing entry gives 0.
uint8_t user_communications_blocked() {
  const PadSlot* entry = get_user_slot_entry(0);
  if (!entry) return 0;
  const uint32_t user = uint32_t(entry->system_user_index);
  if (granted(user, oc::kCommunicationsPrivilege)) return 0;
  return granted(user, oc::kFriendsOnlyPrivilege) ? 0 : 1;
}

void user_set_presence_mode(uint32_t mode, uint32_t system_user) {
  // The mode indexes the value table, so 0 to 6 pass and 7 or more leaves the presence unchanged.
  if (mode > 6) return;
  xam::XamUserSetContext(system_user, oc::kPresenceContext, oc::kPresenceValues[mode]);
}

void user_slots_resend_mode() { presence_mode_resend(); }

// The first two arguments are ignored; the save goes to the console user behind entry 0.
void save_data_store_request(uint32_t, uint32_t, PlatformRequestListener* listener) {
  content_save_request(int32_t(primary_system_user()), listener);
}

const char* user_display_name_entry(int32_t user) { return user_display_name(user); }
const char* request_client_text() { return kPlatformText; }

int32_t id_pair_lookup(int32_t key) {
  for (const auto& [k, v] : oc::kIdPairTable) {
    // The end marker is tested before the match, so looking up the marker's own value gives -1
    // like any unknown key. With duplicate keys the first pair wins.
    if (k == oc::kIdPairEnd) break;
    if (k == key) return v;
  }
  return -1;
}

// Clears the last scan's results before a new one counts as busy.
void content_scan_start() {
  content_scan_found = 0;
  content_scan_done = 0;
  content_scan_busy = 1;
}
void content_scan_settle() {
  // Busy outlasts the scan's end: it drops only when this is called after done has become 1.
  if (content_scan_done == 1) content_scan_busy = 0;
}
uint8_t content_scan_found_get() { return content_scan_found; }
uint8_t content_scan_busy_get() { return content_scan_busy; }

void voice_primary_user_call() {
  OnlineServices* online = online_services_existing();
  const PadSlot* entry = get_user_slot_entry(0);
  if (!online || !online_game_session(&online->record) || !entry) return;
  (void)xam::XamVoiceOptionalEntryB(uint32_t(entry->system_user_index));
}

uint32_t voice_state_query() {
  alignas(4) uint8_t record[xam::kVoiceStateRecordSize] = {};
  // Zero is returned both for a state that is not ready and for a record whose first word is zero,
  // so callers cannot tell the two apart.
  if (xam::XamVoiceOptionalEntryA(record) == oc::kVoiceStateNotReady) return 0;
  uint32_t first = 0;
  std::memcpy(&first, record, sizeof first);
  return first;
}

void title_launch() { xam::XamLoaderLaunchTitle(oc::kTitleLaunchPath, 0); }
void title_launch_noop() {}

int32_t hook_answer_zero() { return 0; }
int32_t hook_answer_minus_one() { return -1; }
int32_t hook_answer_zero_second() { return 0; }
void hook_screen_value(void*, uint32_t) {}
void hook_screen_enter(void*) {}
void hook_screen_leave(void*) {}
void hook_value_reset(uint32_t* word) {
  if (word) *word = 0;
}
void hook_screen_step(void*) {}
void hook_entity_feedback(void*, float, float, float) {}
void hook_text_before(void*) {}
void hook_text_after() {}
void hook_flow_step() {}
// Compares all 64 bits: 0x100000001 and 1 share their low half but give 0.
uint32_t hook_u64_equal(uint64_t a, uint64_t b) { return a == b ? 1 : 0; }
int32_t hook_answer_minus_one_second() { return -1; }
int32_t hook_answer_zero_third() { return 0; }
int32_t hook_answer_zero_fourth() { return 0; }
void hook_screen_noop(void*) {}
void hook_screen_noop_second(void*) {}
void hook_request_noop(void*) {}
void hook_empty_operation() {}

// The page is set up before its text is placed; confirming it later closes it with a sound and
// returns 1.
void notice_page_open(NoticePageOps* page, int32_t argument) {
  page->set_up(argument);
  page->set_text(get_message_text(oc::kNoticePageText));
}

int32_t notice_page_confirm(NoticePageOps* page) {
  page->close_with_sound(oc::kNoticePageSound);
  return 1;
}

}  // namespace vantor
