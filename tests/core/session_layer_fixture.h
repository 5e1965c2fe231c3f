// Machines of an online session with everything the session layer asks of
// the layers around it: scripted platform objects (settable ready and idle,
// recording their calls), a voice object with a settable voice flag, two
// signed-in users per machine, a play state with participant records, a few
// data items of two kinds with linked items, and an online-services record
// with recording listeners. Each machine of a loopback hub gets its own set,
// installed in its context.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/objects/callback_list.h"
#include "core/session/game_session.h"
#include "core/session/roster.h"
#include "core/session/session_member.h"
#include "core/session/session_services.h"
#include "support/neutral_session_services.h"
#include "support/loopback_hub.h"

namespace vantor {

// The play state's participant record as these tests keep it.
struct PlayParticipant {
  int32_t team = 0;
  char name[64] = {};
  SessionMember* member = nullptr;
  int32_t session_clears = 0;
  bool local = false;
};

}  // namespace vantor

namespace vantor::testing {

using Calls = std::vector<std::string>;

class ScriptedPlatformA : public test::NeutralPlatformSessionA {
 public:
  explicit ScriptedPlatformA(Calls* log) : log_(log) {}
  ~ScriptedPlatformA() override { log_->push_back("a.deleted"); }
  void set_session(GameSession*) override { log_->push_back("a.set_session"); }
  void start() override { log_->push_back("a.start"); }
  void leave(SessionMember*) override { log_->push_back("a.leave"); }
  void step() override { log_->push_back("a.step"); }
  bool ready() override { return ready_answer; }
  bool idle() override { return idle_answer; }
  void member_created(SessionMember*) override { log_->push_back("a.member_created"); }
  void member_left(SessionMember*) override { log_->push_back("a.member_left"); }

  bool ready_answer = true;
  bool idle_answer = true;

 private:
  Calls* log_;
};

class ScriptedVoice : public PlatformSessionB {
 public:
  explicit ScriptedVoice(Calls* log) : log_(log) {}
  ~ScriptedVoice() override { log_->push_back("b.deleted"); }
  void set_up() override { log_->push_back("b.set_up"); }
  void set_session(GameSession*) override { log_->push_back("b.set_session"); }
  void shut_down() override { log_->push_back("b.shut_down"); }
  void step() override { log_->push_back("b.step"); }
  void register_member(SessionMember*) override { log_->push_back("b.register"); }
  void local_mute(SessionMember*) override { log_->push_back("b.local_mute"); }
  void playback(SessionMember*, const uint8_t* data, uint32_t count) override {
    played.push_back(std::vector<uint8_t>(data, data + count));
  }
  uint32_t voice_data(const uint8_t*, uint32_t) override { return voice_flag; }
  uint32_t exclusion_mask() override { return mask; }
  void member_left(SessionMember*) override { log_->push_back("b.member_left"); }

  uint32_t voice_flag = 0;
  uint32_t mask = 0;
  std::vector<std::vector<uint8_t>> played;

 private:
  Calls* log_;
};

class FakeSessionServices : public SessionServices {
 public:
  FakeSessionServices(int machine, uint32_t address_hash);
  ~FakeSessionServices() override;

  PlatformSessionA* platform_object_a_create() override;
  PlatformSessionB* platform_object_b_create() override;
  const char* user_display_name(int32_t user) override;
  bool user_record_identity(int32_t index, UserIdBlob* out) override;
  bool user_communications_blocked() override { return blocked; }
  int32_t find_user_index_by_identity(const UserIdBlob& identity) override;
  PlayParticipant* play_record_local() override { return &local_record; }
  PlayParticipant* participant_record_create() override;
  void participant_record_release(PlayParticipant* record) override;
  void participant_bind(PlayParticipant* record, SessionMember* member) override { record->member = member; }
  int32_t participant_team(const PlayParticipant* record) override { return record->team; }
  void participant_set_team(PlayParticipant* record, int32_t team) override { record->team = team; }
  void participant_set_name(PlayParticipant* record, const char* name) override;
  void participant_clear_session(PlayParticipant* record) override;
  int32_t active_user_index() override { return active_user; }
  int32_t local_user_index() override { return local_user; }
  void play_request(int32_t user) override { play_requests.push_back(user); }
  void play_time_mark_set(float value) override { time_mark = value; }
  uint32_t player_rank(int32_t user) override { return rank; }
  bool data_item_find(uint32_t id, DataItemInfo* out) override;
  void data_registry(std::vector<DataRegistryEntry>* out) override { *out = registry; }
  void game_flow_request_play_data(uint32_t id) override { play_data.push_back(id); }
  void participants_changed(const std::map<uint32_t, PlayParticipant*>& map) override { participants = map; }

  // Items 10, 11, 12 of kind 1 (10 links to 20), 20 and 21 of kind 2 (21's
  // link is stale), 13 of kind 1 disabled.
  void add_standard_items();

  Calls calls;
  bool make_platform_objects = true;
  ScriptedPlatformA* last_a = nullptr;
  ScriptedVoice* last_b = nullptr;
  bool blocked = false;
  std::string names[2];
  UserIdBlob identities[2];
  PlayParticipant local_record;
  // The team a remote member's new record starts on.
  int32_t new_record_team = 0;
  std::vector<std::unique_ptr<PlayParticipant>> records;
  int released = 0;
  int32_t active_user = 0;
  int32_t local_user = 0;
  std::vector<int32_t> play_requests;
  float time_mark = 0.0f;
  uint32_t rank = 0;
  std::map<uint32_t, DataItemInfo> items;
  std::vector<DataRegistryEntry> registry;
  std::vector<uint32_t> play_data;
  // What the play state was last told of the networked participants.
  std::map<uint32_t, PlayParticipant*> participants;
};

// Records what the session listeners are told, as "event:name".
class RecordingListener : public LobbyServiceListener {
 public:
  void data_id_changed() override { events.push_back("data_id"); }
  void member_time_stamp_behind(SessionMember* m) override { add("behind", m); }
  void member_started_talking(SessionMember* m) override { add("talking", m); }
  void member_created(SessionMember* m) override { add("created", m); }
  void roster_changed() override { events.push_back("roster"); }
  void member_departed(SessionMember* m) override { add("left", m); }
  void member_request_refused(SessionMember* m) override { add("active", m); }
  void member_request_posted(SessionMember* m) override { add("requested", m); }
  void member_value_changed(SessionMember* m, uint32_t v) override { add("value" + std::to_string(v), m); }
  size_t count(const std::string& event) const;

  Calls events;

 private:
  void add(const std::string& what, SessionMember* m);
};

class RecordingLobby : public LobbyListener {
 public:
  void selection_changed(GameSession* session) override { selections.push_back(game_session_data_id(session)); }
  std::vector<uint32_t> selections;
};

class FakeOnlineRecord : public OnlineSessionRecord {
 public:
  uint32_t notify_listeners(uint32_t code, uint32_t value) override {
    notified_pairs.push_back({code, value});
    return 7;
  }
  uint32_t create_platform_session() override { return ++platform_sessions; }
  uint32_t queue_session_update() override { return ++session_updates; }
  void queue_owner_operation() override { owner_operations += 1; }
  void queue_member_enumeration(uint32_t entry) override { member_enumerations.push_back(entry); }

  std::vector<std::pair<uint32_t, uint32_t>> notified_pairs;
  uint32_t platform_sessions = 0;
  uint32_t session_updates = 0;
  uint32_t owner_operations = 0;
  std::vector<uint32_t> member_enumerations;
};

// One machine's doubles.
struct SessionSide {
  SessionSide(int machine, uint32_t address_hash) : services(machine, address_hash) {
    online.session_listeners.push_back(&listener);
    online.lobby_listeners.push_back(&lobby);
    online.local_online_id = 0xA000 + uint64_t(machine);
  }
  FakeSessionServices services;
  FakeOnlineRecord online;
  RecordingListener listener;
  RecordingLobby lobby;
};

// A joining record: the name, a 6-byte identity and the online id.
PeerDescriptor joining_record(const char* name, uint64_t online_id);
// Slot and hash words of a session message's object-message body.
uint32_t load_le32_at(const std::vector<uint8_t>& bytes, size_t at);

// A loopback hub whose machines have the doubles installed. Nothing is
// placed: the game sessions place the machines through their slot tables,
// and the hub's transport learns each machine's slot as its manager does.
class SessionWorld {
 public:
  explicit SessionWorld(int machines);
  ~SessionWorld();

  SessionContext* context(int i) { return &hub.machine(i).context; }
  SessionManager* manager(int i) { return hub.manager(i); }
  SessionSide& side(int i) { return *sides[size_t(i)]; }
  GameSession* session(int i) { return sessions[size_t(i)]; }
  Roster* roster(int i);

  // The online services make machine i's game session around its network
  // session and listen to it; machine 0 hosts (host role 0, member 0 selected).
  GameSession* create_session(int i, uint8_t creator);
  void create_sessions();
  // The host sees every network member join.
  void host_sees_members();
  // Sessions on every machine, the host's slot table filled, and steps until
  // every machine is placed and synchronised and knows every member (false
  // when that does not happen within the steps).
  bool join(int max_steps = 1000);
  // Online steps on every machine with the hub's time moving on, the
  // transport learning the slots and the hub pumping after each round.
  void run(int steps, uint32_t ms_per_step = 20);
  void learn_slots();
  // Deletes machine i's game session in its context.
  void end_session(int i);
  // Machine 0 (the host) goes silent: nothing passes between it and the
  // others, and every other machine frees its slot.
  void host_goes_silent();
  // A member the machine's roster made for the slot.
  SessionMember* member_on(int machine, int32_t slot);

  // The doubles outlive the machines' contexts.
  std::vector<std::unique_ptr<SessionSide>> sides;
  testing::LoopbackHub hub;
  std::vector<GameSession*> sessions;
};

// A single machine whose manager is placed in slot 0 (host) of a one-member
// session, with the doubles installed: enough for the roster and members.
class RosterMachine {
 public:
  RosterMachine();
  ~RosterMachine();
  // A member for the slot, made by the roster's factory as a received
  // creation would.
  SessionMember* make(int32_t slot, const char* name);
  Roster* roster();

  SessionSide side{0, 0x5EED0000u};
  testing::LoopbackHub hub{1};
  SessionContextScope scope{&hub.machine(0).context};
  std::vector<SessionMember*> made;
};

// Destroys every member the roster knows (lists, group, pending).
void roster_release_everyone(Roster* roster);

}  // namespace vantor::testing
