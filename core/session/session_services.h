// What the session layer (the roster, its members and the game session)
// needs of the subsystems above and beside it: the platform session objects
// and the voice object, the signed-in users, the play state and the game's
// data, and the fields and operations of the online services. core/ only
// declares them; the title installs implementations at start-up, tests
// install doubles per machine (a context's services win over the program's).
// Until something is installed neutral answers apply: no platform objects,
// no users, no data, nothing online.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "core/objects/callback_list.h"
#include "core/bases/kind_object.h"
#include "core/network/net_member.h"
#include "core/objects/ref_counted.h"
#include "core/session/session_constants.h"
#include "platform/system/user_slot.h"

namespace vantor {

class GameSession;
class SessionMember;
class SharedObject;

// The play state's record of one participant (the game's own type; the
// session layer only passes its address around).
struct PlayParticipant;

// The game session's first platform session object: it is told of every
// created member and of departures, started after publication and stepped.
class PlatformSessionA : public Destructible {
 public:
  virtual void set_session(GameSession* session) = 0;
  virtual void start() = 0;
  virtual void leave(SessionMember* local_member) = 0;
  virtual void step() = 0;
  virtual bool ready() = 0;
  virtual bool idle() = 0;
  // The roster's creation listener.
  virtual void member_created(SessionMember* member) = 0;
  virtual void member_left(SessionMember* member) = 0;
  // While the game session's shared object is set up: members of its own.
  virtual void register_members(SharedObject* object) = 0;
  // This machine was chosen to take the session over from a departed host.
  virtual void take_host() = 0;
};

// The second platform session object: the session's voice object, handed to
// every member.
class PlatformSessionB : public Destructible {
 public:
  // Once after creation, before the back pointer.
  virtual void set_up() = 0;
  virtual void set_session(GameSession* session) = 0;
  // Before deletion.
  virtual void shut_down() = 0;
  virtual void step() = 0;
  virtual void register_member(SessionMember* member) = 0;
  // Applies this machine's mute setting of the member.
  virtual void local_mute(SessionMember* member) = 0;
  // Plays a remote member's voice data.
  virtual void playback(SessionMember* member, const uint8_t* data, uint32_t count) = 0;
  // Takes a member's voice data; 0 counts as speech.
  virtual uint32_t voice_data(const uint8_t* data, uint32_t count) = 0;
  // Slots that voice and chat leave out (bit n: slot n).
  virtual uint32_t exclusion_mask() = 0;
  virtual void member_left(SessionMember* member) = 0;
};

// One data item as the lobby's selection reads it.
struct DataItemInfo {
  uint32_t kind = 0;
  // The item's linked item; its id is 0 while the handle is stale.
  uint8_t linked_valid = 0;
  uint32_t linked_id = 0;
};

// One entry of the data registry, in registry order.
struct DataRegistryEntry {
  uint8_t enabled = 0;
  uint8_t resolvable = 0;
  uint32_t kind = 0;
  // 0 while the entry's handle is stale.
  uint32_t id = 0;
};

class SessionServices {
 public:
  virtual ~SessionServices() = default;

  // Platform session objects; null when the platform gives none.
  virtual PlatformSessionA* platform_object_a_create() = 0;
  virtual PlatformSessionB* platform_object_b_create() = 0;

  // Users: the name of a user slot, the identity block of a user record
  // (false past the users), the primary user's communications privilege and
  // the signed-in user with an identity (-1 for none).
  virtual const char* user_display_name(int32_t user) = 0;
  virtual bool user_record_identity(int32_t index, UserIdBlob* out) = 0;
  virtual bool user_communications_blocked() = 0;
  virtual int32_t find_user_index_by_identity(const UserIdBlob& identity) = 0;

  // The play state: the local player's participant record, a record of its
  // own for a remote member (null when none can be made) and its release
  // (which also unlinks the participant object that points at it).
  virtual PlayParticipant* play_record_local() = 0;
  virtual PlayParticipant* participant_record_create() = 0;
  virtual void participant_record_release(PlayParticipant* record) = 0;
  virtual void participant_bind(PlayParticipant* record, SessionMember* member) = 0;
  virtual int32_t participant_team(const PlayParticipant* record) = 0;
  virtual void participant_set_team(PlayParticipant* record, int32_t team) = 0;
  virtual void participant_set_name(PlayParticipant* record, const char* name) = 0;
  // Clears the team and the record's other session fields.
  virtual void participant_clear_session(PlayParticipant* record) = 0;
  // The play state's networked participants are the session's peer-slot
  // map: told each time the map is rebuilt for play or emptied.
  virtual void participants_changed(const std::map<uint32_t, PlayParticipant*>& map) = 0;
  virtual int32_t active_user_index() = 0;
  virtual int32_t local_user_index() = 0;
  virtual void play_request(int32_t user) = 0;
  virtual void play_time_mark_set(float value) = 0;
  // The first word of the rank threshold that the user's record reaches.
  virtual uint32_t player_rank(int32_t user) = 0;

  // Game data: an item by id (false when there is none or its handle is
  // stale), the registry in order, and the play request for an item.
  virtual bool data_item_find(uint32_t id, DataItemInfo* out) = 0;
  virtual void data_registry(std::vector<DataRegistryEntry>* out) = 0;
  virtual void game_flow_request_play_data(uint32_t id) = 0;
};

// Told when the game session's selection changes.
class LobbyListener {
 public:
  virtual ~LobbyListener() = default;
  // No part of the title listens: the walk tells whoever registered.
  virtual void selection_changed(GameSession* session) {}
};

// Three texts of at most 1024 bytes each.
struct NetTextRecord {
  char texts[3][session_constants::kTextRecordTextSize] = {};
};
void text_record_make(NetTextRecord* record, const char* a, const char* b, const char* c);

// A component of the online services on the network library's counted
// base (storage from net_alloc): its fields are all zero after construction.
class OnlineComponent : public RefCounted {
 public:
  OnlineComponent() = default;
  static void* operator new(size_t size) noexcept;
  static void* operator new(size_t, void* place) noexcept { return place; }
  static void operator delete(void* block);

  uint32_t words_a[2] = {};
  uint64_t values_a[7] = {};
  uint32_t words_b[2] = {};
  uint64_t values_b[8] = {};
};

// The online services' fields that the session layer reads and writes, and
// the services' operations it calls. The online services' object embeds one
// (overriding the operations) and installs it.
class OnlineSessionRecord {
 public:
  virtual ~OnlineSessionRecord() = default;

  // Tells the services' listeners unless notifications are suspended.
  virtual uint32_t notify_listeners(uint32_t code, uint32_t value) = 0;
  // Queues the services' publication of the held game session (their
  // session task); the platform session is the platform object's to make.
  virtual uint32_t create_platform_session() = 0;
  // Queues the asynchronous session update.
  virtual uint32_t queue_session_update() = 0;
  // Queues the owner's operation (the services' id task) while the held
  // game session is local.
  virtual void queue_owner_operation() = 0;
  // Queues the enumeration of the session's players from the entry on.
  virtual void queue_member_enumeration(uint32_t entry) = 0;

  NetMember network;
  GameSession* game_session = nullptr;
  std::vector<LobbyServiceListener*> session_listeners;
  std::vector<LobbyListener*> lobby_listeners;
  uint32_t mode = 0;
  uint64_t local_online_id = 0;
  uint64_t host_identity = 0;
  uint8_t request_byte = 0;
  uint32_t front_state = 0;
  uint32_t stored_value = 0;
  uint8_t notified = 0;
  uint32_t config_word = 0;
  std::vector<uint64_t> ids;
  NetTextRecord text_record_a;
  NetTextRecord text_record_b;
  uint32_t setup_word = 0;
  uint32_t request_word = 0;
  std::vector<TextRecord128> records;
  uint8_t status_block[session_constants::kStatusBlockSize] = {};
  OnlineComponent component;
};

// The services of the current machine: its context's, else the installed
// program-wide ones, else the neutral ones. Never null.
SessionServices* session_services();
OnlineSessionRecord* online_services_record();
// Program-wide installation (null restores the neutral ones); not owned.
void session_services_install(SessionServices* services);
void online_services_record_install(OnlineSessionRecord* record);

// Calls the function for every session listener of the current machine's
// online services, in list order (elements appended meanwhile included).
void session_listeners_notify(void (*function)(LobbyServiceListener*, SessionMember*), SessionMember* member);

}  // namespace vantor
