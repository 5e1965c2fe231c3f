#include "init/title_session_services.h"

#include <cstring>
#include <map>
#include <new>

#include "core/session/session_member.h"
#include "core/session/session_services.h"
#include "game/data/data_lookup.h"
#include "game/data/data_store.h"
#include "game/flow/constants.h"
#include "game/flow/state_requests.h"
#include "game/play/participant_binding.h"
#include "game/play/play_item.h"
#include "game/play/play_phase.h"
#include "game/play/play_state.h"
#include "game/services/record_services.h"
#include "data/records/player_record.h"
#include "data/records/profile_store.h"
#include "online/platform/platform_services.h"
#include "online/platform/platform_session.h"
#include "online/platform/system_dialogs.h"
#include "online/voice/platform_voice_chat.h"
#include "platform/system/user_slot.h"
#include "script/script_game_vars.h"

namespace vantor {

namespace {

// The session layer keeps the play state's records by address only.
PlayParticipant* as_participant(ParticipantRecord* record) { return reinterpret_cast<PlayParticipant*>(record); }
ParticipantRecord* as_record(PlayParticipant* record) { return reinterpret_cast<ParticipantRecord*>(record); }
const ParticipantRecord* as_record(const PlayParticipant* record) {
  return reinterpret_cast<const ParticipantRecord*>(record);
}

class TitleSessionServices : public SessionServices {
 public:
  // Platform object A: the game session's platform session.
  PlatformSessionA* platform_object_a_create() override { return platform_session_create(); }
  // Platform object B: the session's voice chat.
  PlatformSessionB* platform_object_b_create() override { return platform_voice_chat_create(); }
  const char* user_display_name(int32_t user) override { return vantor::user_display_name(user); }
  bool user_communications_blocked() override { return vantor::user_communications_blocked() != 0; }
  bool user_record_identity(int32_t index, UserIdBlob* out) override {
    const UserRecord* record = get_user_record(index);
    if (!record) return false;
    *out = record->identity;
    return true;
  }
  int32_t find_user_index_by_identity(const UserIdBlob& identity) override {
    return vantor::find_user_index_by_identity(identity);
  }
  PlayParticipant* play_record_local() override { return as_participant(play_record_get(play_state(), -1)); }
  PlayParticipant* participant_record_create() override {
    return as_participant(new (std::nothrow) ParticipantRecord());
  }
  void participant_record_release(PlayParticipant* record) override {
    // The play state keeps no address of a freed record.
    auto& participants = play_state().participants;
    std::erase_if(participants, [&](const auto& entry) { return entry.second == as_record(record); });
    delete as_record(record);
  }
  void participant_bind(PlayParticipant* record, SessionMember* member) override {
    participant_bind_network(as_record(record), &member->shared);
  }
  int32_t participant_team(const PlayParticipant* record) override { return as_record(record)->team; }
  void participant_set_team(PlayParticipant* record, int32_t team) override { as_record(record)->team = team; }
  void participant_set_name(PlayParticipant* record, const char* name) override {
    char* field = as_record(record)->name;
    std::memset(field, 0, sizeof as_record(record)->name);
    if (name) std::memcpy(field, name, strnlen(name, sizeof as_record(record)->name));
  }
  void participant_clear_session(PlayParticipant* record) override {
    ParticipantRecord* r = as_record(record);
    r->team = 0;
    r->owner = nullptr;
  }
  void participants_changed(const std::map<uint32_t, PlayParticipant*>& map) override {
    auto& participants = play_state().participants;
    participants.clear();
    for (const auto& [slot, record] : map) participants.emplace(slot, as_record(record));
  }
  int32_t active_user_index() override { return active_user_index_get(); }
  int32_t local_user_index() override { return local_peer_index_get(); }
  void play_request(int32_t user) override { vantor::play_request(user); }
  // The key of the rank threshold entry the record's rank points reach.
  uint32_t player_rank(int32_t user) override {
    const PlayerRecordSet* set = player_record_set();
    if (!set || user < 0 || user >= kRecordSlots) return 0;
    const ThresholdEntry* e = params_pick_threshold_entry(set->records[size_t(user)].i32(rec::rank_points));
    return e ? uint32_t(e->key) : 0;
  }
  // The session's shared start: the online rules time the game from it,
  // and from it on each shared object follows its owner.
  void play_time_mark_set(float value) override {
    script_game_vars.shared_start_time = value;
    online_flow_deadline_set(value);
  }

  // The session's items are the played items of the keyed registry; an
  // item's kind is its mode word, which holds the online game kind.
  bool data_item_find(uint32_t id, DataItemInfo* out) override {
    const PlayItemRecord* item = play_item_find(int32_t(id));
    if (item == nullptr) return false;
    *out = DataItemInfo{};
    out->kind = uint32_t(item->mode_id);
    return true;
  }
  void data_registry(std::vector<DataRegistryEntry>* out) override {
    const DataEntryList& list = data_store().lists[2];
    for (int32_t i = 0; i < list.count; ++i) {
      const PlayItemRecord* item = play_item_resolve(list.entries[i].handle);
      if (item == nullptr) continue;
      DataRegistryEntry entry;
      entry.enabled = item->closed == 0 ? 1 : 0;
      entry.resolvable = 1;
      entry.kind = uint32_t(item->mode_id);
      entry.id = data_handle_block_id(list.entries[i].handle);
      out->push_back(entry);
    }
  }
  // Every machine plays the session's item as a team match.
  // The session's play: an online game is in progress until the play ends.
  void game_flow_request_play_data(uint32_t id) override {
    game_kind_word = flow_constants::kGameKindOnline;
    play_request_match(id);
  }
};

}  // namespace

SessionServices& title_session_services() {
  static TitleSessionServices services;
  return services;
}

}  // namespace vantor
