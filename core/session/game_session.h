// The game's side of one online game session. The online services create
// one around each network session they start, host or join, register it as
// a listener of the network session and step it once per online step. Its
// shared object exists on every machine of the session; the machine that
// holds its primary value owns it and publishes the slot table, the
// countdown, the started and final-phase flags and the chosen data item.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/bases/kind_object.h"
#include "core/shared/message_stream.h"
#include "core/network/net_interfaces.h"
#include "core/network/net_log_file.h"
#include "core/shared/net_value.h"
#include "core/objects/ref_counted.h"
#include "core/session/session_constants.h"
#include "core/shared/shared_object.h"

namespace vantor {

class PlatformSessionA;
class PlatformSessionB;
class Roster;
class SessionMember;

class GameSession : public NetworkSessionListener, public Destructible {
 public:
  // game_session_construct: the creator byte is set where this machine
  // created the session as its host.
  GameSession(NetworkSession* network_session, uint8_t creator);
  // game_session_destruct: every slot reported vacated, the members that
  // left released, the platform objects deleted.
  ~GameSession() override;
  // Storage from the network allocator; a refusal gives null.
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block);

  // The network session's listener operations: its state (game_session_state_set)
  // and its host role.
  void session_state_changed(int32_t old_state, int32_t new_state) override;
  void host_role_changed(uint32_t host_role) override;
  // On the machine that hands out slots, an admitted member gets one.
  void member_admitted(RefHolder* member) override;
  void member_departed(RefHolder* member) override;

  // The remote methods' targets.
  void claim_slot_remote(uint32_t hash);
  void set_deadline(float value);
  void set_slots(IdRecord slots);
  void play_mark(float value);
  void set_data_id(uint32_t id);

  NetValue64 session_id;
  // Not owned: the online services own it.
  NetworkSession* network_session = nullptr;
  // 0 on the machine that hands out slots.
  uint32_t host_role = 1;
  // The network session's last reported state (the slots are compared in 5).
  uint32_t parameter = 0;
  Roster* roster = nullptr;
  SessionMember* local_member = nullptr;
  uint32_t data_id = 0;
  std::vector<uint32_t> hash_vector;
  uint32_t slots[session_constants::kSlotCount];
  uint32_t last_seen[session_constants::kSlotCount];
  uint8_t become_host = 0;
  uint8_t started_up = 0;
  float deadline = 0.0f;
  // Cleared when a new item is picked: the selection is pending again.
  uint8_t started = 0;
  uint8_t final_phase = 0;
  // Owned; also the roster's creation listener.
  PlatformSessionA* platform_a = nullptr;
  // Owned; the roster's voice object.
  PlatformSessionB* platform_b = nullptr;
  uint8_t creator = 0;
  uint8_t keep_countdown = 0;
  NetLogFile log_file;
  uint8_t last_flags_a[session_constants::kSlotCount] = {};
  uint8_t last_flags_b[session_constants::kSlotCount] = {};
  uint8_t pending_publication = 0;
  uint8_t id_set = 0;
  // Set once this machine has begun to leave: the connect wait ends.
  uint8_t closing = 0;
  // Set when the member of the machine that hosts the session left, on
  // whatever screen: the lobby then ends the session and says so.
  uint8_t owner_left = 0;
  // A session kept to this machine's link: it is published without the
  // host's name.
  uint8_t local_only = 0;
  SharedObject shared;
};

// Registers the five remote methods once.
void game_session_register_methods();
// Memory from net_alloc, constructed; null when the allocation fails.
GameSession* game_session_create(NetworkSession* network_session, uint8_t creator);
// The deleting destructor: bit 0 returns the memory with net_free.
void game_session_delete(GameSession* session, uint32_t flags);
void game_session_delete_from_shared(SharedObject* shared);

// The network session's state word and host role (listener operations 7, 8).
void game_session_state_set(GameSession* session, int32_t old_state, int32_t new_state);
void game_session_set_host_role(GameSession* session, uint32_t value);
// A tagged 32-bit value from the network: stored with the online services.
void game_session_on_value_message(GameSession* session, RefHolder* holder);

// The platform session's id.
void game_session_set_id(GameSession* session, NetValue64 id);
void game_session_clear_id(GameSession* session);
void game_session_publish(GameSession* session);
void game_session_leave(GameSession* session);

bool game_session_is_local(const GameSession* session);
uint8_t game_session_creator_flag(const GameSession* session);
NetValue64* game_session_id_address(GameSession* session);
uint32_t game_session_data_id(const GameSession* session);
SessionMember* game_session_local_member(const GameSession* session);
uint8_t game_session_started(const GameSession* session);
uint8_t game_session_final_phase(const GameSession* session);
uint8_t game_session_keep_countdown(const GameSession* session);
void game_session_mark_pending(GameSession* session);
PlatformSessionA* game_session_platform_a(const GameSession* session);
PlatformSessionB* game_session_platform_b(const GameSession* session);
bool game_session_a_ready(const GameSession* session);
uint8_t game_session_closing(const GameSession* session);
// 1 once after the host's member left (the flag is cleared): the screen
// that takes it tells the player.
uint8_t game_session_take_owner_left(GameSession* session);
uint8_t game_session_local_only(const GameSession* session);
// 1 once play has started: the session no longer takes joins.
uint8_t game_session_open_state(const GameSession* session);
// 1 on the machine that hands out the slots.
uint8_t game_session_is_host(const GameSession* session);
bool game_session_a_idle(const GameSession* session);
bool game_session_synced(const GameSession* session);
uint32_t game_session_request_services(GameSession* session);
void game_session_flush_log(GameSession* session);
// The empty operations of the session's interfaces.
void game_session_noop(GameSession* session);

// The slot table.
void game_session_claim_slot(GameSession* session, uint32_t hash);
void game_session_claim_slot_remote(GameSession* session, uint32_t hash);
void game_session_request_slot(GameSession* session);
void game_session_on_member_joined(GameSession* session, RefHolder* member);
// Frees the first slot that holds the peer's address hash; every machine
// frees its own copy. Takes ownership of the holder.
void game_session_free_peer_slot(GameSession* session, RefHolder* peer);
void game_session_set_slots(GameSession* session, IdRecord slots);
int32_t game_session_slot_of_peer(GameSession* session, RefHolder* peer);
void game_session_sync_slots(GameSession* session);
void game_session_pick_host(GameSession* session, int32_t start);
// Frees the slot of the peer (a network member, taken by value).
void peer_hash_slot_clear(GameSession* session, RefHolder* peer);
// The slot table as the remote method's argument.
IdRecord game_session_slot_record(const GameSession* session);

void game_session_step(GameSession* session);

// The countdown, the data id and the screens' queries.
void game_session_set_deadline(GameSession* session, float value);
void game_session_clear_deadline(GameSession* session);
float game_session_seconds_left(const GameSession* session);
bool game_session_countdown_active(const GameSession* session);
void game_session_shorten_countdown(GameSession* session);
void game_session_start_once(GameSession* session);
void game_session_end_countdown(GameSession* session);
void game_session_set_data_id(GameSession* session, uint32_t id);
void game_session_broadcast_data_id(GameSession* session);
void game_session_roster_members(const GameSession* session, std::vector<SessionMember*>* out);
bool game_session_status_unused(GameSession* session, uint32_t id, bool claim);

// The lobby's locks: the countdown's final phase takes no more team changes
// or requests; the started byte is the session's start flag.
uint8_t session_locked(const GameSession* session);
uint8_t session_start_flag(const GameSession* session);
// Unlocks and marks the session started.
void session_mark_started(GameSession* session);
// 1 when every member (the local one left out with the flag) has the
// status value.
uint8_t session_all_members_in_state(const GameSession* session, uint16_t state, uint8_t exclude_local);

// The lobby operations on the same object.
bool session_lobby_is_ready(const GameSession* session);
bool online_mode_is_2();
void session_lobby_set_parameter(GameSession* session, uint32_t ignored, uint32_t value);
void session_lobby_add_local_player(GameSession* session);
void session_lobby_refresh_local_entry(GameSession* session);
void session_lobby_select(GameSession* session, uint32_t id);
void session_lobby_pick_random_selection(GameSession* session);
// The countdown's deadline on every machine; the flag keeps the countdown
// going with a lone member.
void session_lobby_schedule_deadline(GameSession* session, uint8_t flag);
void session_lobby_schedule_play_mark(GameSession* session);
// The shared start of a game: every machine's play state is given the
// session clock's time now (where the session is local).
void game_session_broadcast_time(GameSession* session);
// The play-mark method's body: the play state's time mark.
void play_mark_set(GameSession* session, float value);

// A tagged 32-bit value of the network library's bit stream.
class NetBitStream : public RefCounted {
 public:
  // True when the next value may be read as one of the tag (always, on a
  // stream without tags).
  virtual bool expect_tag(uint32_t tag) = 0;
  // Reads the bits least significant first; false when they are not there.
  virtual bool read_bits(uint8_t* out, uint32_t bit_count) = 0;
};
// False (out untouched) unless the tag is accepted and 32 bits are read.
bool bitstream_read_u32(NetBitStream* stream, uint32_t* out);

}  // namespace vantor
