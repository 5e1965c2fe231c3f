/*
 * Chooses which implementation answers the session layer's calls to the subsystems around it. Both
 * lookups try the current context first, then the program-wide pointer, then a neutral object
 * built on first use, so callers always get an object. The listener walk uses the same lookup and
 * so reads the list of whichever record is current. Installing only swaps a pointer, so an
 * installed object must outlive its use here.
 */
#include "core/session/session_services.h"

#include <cstring>

#include "core/session/session_context.h"

namespace vantor {

namespace {

SessionServices* installed_services = nullptr;
OnlineSessionRecord* installed_record = nullptr;

// Clearing the whole field first leaves no old bytes behind and supplies the terminator, as at
// most size - 1 bytes are copied. Longer text is cut; null gives an empty text.
void copy_text(char* destination, const char* text) {
  const size_t size = session_constants::kTextRecordTextSize;
  std::memset(destination, 0, size);
  if (text) std::memcpy(destination, text, strnlen(text, size - 1));
}

}  // namespace

// A text must not point into the field it fills, which is cleared before the text is read.
void text_record_make(NetTextRecord* record, const char* a, const char* b, const char* c) {
  copy_text(record->texts[0], a);
  copy_text(record->texts[1], b);
  copy_text(record->texts[2], c);
}

namespace {

// Before the title installs its own: no platform objects, no users, no
// data, nothing online.
class NoSessionServices final : public SessionServices {
 public:
  PlatformSessionA* platform_object_a_create() override { return nullptr; }
  PlatformSessionB* platform_object_b_create() override { return nullptr; }
  const char* user_display_name(int32_t) override { return ""; }
  // The output block stays untouched, so callers must test the result before reading it.
  bool user_record_identity(int32_t, UserIdBlob*) override { return false; }
  bool user_communications_blocked() override { return false; }
  int32_t find_user_index_by_identity(const UserIdBlob&) override { return -1; }
  PlayParticipant* play_record_local() override { return nullptr; }
  PlayParticipant* participant_record_create() override { return nullptr; }
  void participant_record_release(PlayParticipant*) override {}
  void participant_bind(PlayParticipant*, SessionMember*) override {}
  int32_t participant_team(const PlayParticipant*) override { return 0; }
  void participant_set_team(PlayParticipant*, int32_t) override {}
  void participant_set_name(PlayParticipant*, const char*) override {}
  void participant_clear_session(PlayParticipant*) override {}
  void participants_changed(const std::map<uint32_t, PlayParticipant*>&) override {}
  int32_t active_user_index() override { return -1; }
  int32_t local_user_index() override { return 0; }
  void play_request(int32_t) override {}
  void play_time_mark_set(float) override {}
  uint32_t player_rank(int32_t) override { return 0; }
  bool data_item_find(uint32_t, DataItemInfo*) override { return false; }
  // Appends nothing and does not clear the vector; entries already in it stay.
  void data_registry(std::vector<DataRegistryEntry>*) override {}
  void game_flow_request_play_data(uint32_t) override {}
};

// The fields live somewhere even before the online services install theirs;
// nothing is queued or told.
class NoOnlineRecord final : public OnlineSessionRecord {
 public:
  uint32_t notify_listeners(uint32_t, uint32_t) override { return 0; }
  uint32_t create_platform_session() override { return 0; }
  uint32_t queue_session_update() override { return 0; }
  void queue_owner_operation() override {}
  void queue_member_enumeration(uint32_t) override {}
};

}  // namespace

SessionServices* session_services() {
  if (SessionServices* own = session_context_current()->services) return own;
  if (installed_services) return installed_services;
  // Has no fields, so one instance can serve every machine.
  static NoSessionServices neutral;
  return &neutral;
}

OnlineSessionRecord* online_services_record() {
  if (OnlineSessionRecord* own = session_context_current()->online) return own;
  if (installed_record) return installed_record;
  // Allocated once and not deleted, so it stays usable during program exit. Unlike the neutral
  // services it holds state: machines without a record of their own share its fields.
  static OnlineSessionRecord* neutral = new NoOnlineRecord;
  return neutral;
}

void session_services_install(SessionServices* services) { installed_services = services; }
void online_services_record_install(OnlineSessionRecord* record) { installed_record = record; }

void session_listeners_notify(void (*function)(LobbyServiceListener*, SessionMember*), SessionMember* member) {
  CallbackList<LobbyServiceListener, SessionMember*> list;
  // Points at the record's own vector, not a copy, so that elements appended during the walk are
  // reached.
  list.elements = &online_services_record()->session_listeners;
  list.function = function;
  callback_list_each_arg(&list, member);
}

}  // namespace vantor
