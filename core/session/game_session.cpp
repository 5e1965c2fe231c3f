/*
 * Builds and ends one game session, takes in its network events and remote calls, and answers
 * small queries about it. Construction ties the platform objects, the roster and the shared object
 * to the session, and the destructor undoes those ties before the memory goes. The listener and
 * remote-method members hand their work to free functions that act on the session's fields. Two
 * separate tests decide what a machine does: host_role, 0 where slots are handed out, and whether
 * the shared object is local. Publishing clears the platform id first, and id_set then stays 0
 * until game_session_set_id is called.
 */
#include "core/session/game_session.h"

#include <new>

#include "core/objects/hashes.h"
#include "core/shared/member_methods.h"
#include "core/network/net_memory.h"
#include "core/shared/object_member.h"
#include "core/shared/remote_methods.h"
#include "core/session/roster.h"
#include "core/session/session_clock.h"
#include "core/session/session_context.h"
#include "core/session/session_helpers.h"
#include "core/session/session_manager.h"
#include "core/session/session_member.h"
#include "core/session/session_services.h"
#include "core/shared/value_binding.h"

namespace vantor {

namespace sc = session_constants;

namespace {

// The shared object's listener needs a handler, but messages that reach it this way change
// nothing.
void session_handler_noop(Destructible*, MessageStream*) {}

}  // namespace

void game_session_register_methods() {
  // Once per map: a map built again after its release is given them again.
  static std::atomic<uint64_t> done{0};
  // The register variant follows the argument type of the target: a for uint32_t, b for float, c
  // for IdRecord. A method whose parameter type changes needs the matching variant. The key must
  // be computed from the same name that is passed beside it.
  static_map_register_once(&done, [](MethodTypeMap* map) {
    uint32_t key = name_key(sc::kSessionClaimSlotMethod);
    member_method_register_a(map, member_method_reference<&GameSession::claim_slot_remote>(), &key, 0,
                               sc::kSessionClaimSlotMethod, 1);
    key = name_key(sc::kSessionDeadlineMethod);
    member_method_register_b(map, member_method_reference<&GameSession::set_deadline>(), &key, 1,
                               sc::kSessionDeadlineMethod, 1);
    key = name_key(sc::kSessionSlotsMethod);
    member_method_register_c(map, member_method_reference<&GameSession::set_slots>(), &key, 1,
                                  sc::kSessionSlotsMethod, 1);
    key = name_key(sc::kSessionPlayMarkMethod);
    member_method_register_b(map, member_method_reference<&GameSession::play_mark>(), &key, 1,
                               sc::kSessionPlayMarkMethod, 1);
    key = name_key(sc::kSessionDataIdMethod);
    member_method_register_a(map, member_method_reference<&GameSession::set_data_id>(), &key, 1,
                               sc::kSessionDataIdMethod, 1);
  });
}

// The network session is only borrowed. Either platform object may be missing, so later code has
// to test platform_a and platform_b before use.
GameSession::GameSession(NetworkSession* session, uint8_t creator_flag) : network_session(session) {
  roster = session_layer_get();
  SessionServices* services = session_services();
  if (PlatformSessionA* a = services->platform_object_a_create()) {
    a->set_session(this);
    platform_a = a;
  }
  if (PlatformSessionB* b = services->platform_object_b_create()) {
    platform_b = b;
    b->set_up();
    b->set_session(this);
  }
  // Runs after both creation attempts, so the roster gets the final pointers, null for an object
  // that was not created.
  if (roster) session_layer_set_observers(roster, platform_a, platform_b);
  // This machine does not hand out slots until the network session reports role 0 through
  // host_role_changed.
  host_role = 1;
  session_id.value = 0;
  creator = creator_flag;
  game_session_register_methods();
  data_id = 0;
  online_tell_data_id_changed();
  // The children are attached only while the shared object has no key. Each is built on the
  // address of a field in this session, so those fields must stay in place as long as the children
  // use them.
  if (shared.key == sc::kNoKey) {
    object_attach_child(&shared, new ValueBindingU32(&data_id, true));
    object_attach_child(&shared, new ByteMember(&started, true));
    object_attach_child(&shared, new ByteMember(&final_phase, true));
    object_attach_child(&shared, new ValueBindingFloat(&deadline, true));
  }
  if (ListenerEntry* entry = object_set_listener(&shared, &session_handler_noop)) entry->name = sc::kSessionHandlerName;
  // The two tables have no initialisers in the class, so this is their first write. Filling both
  // with the same value means that the first comparison finds no slot changed.
  for (int32_t i = 0; i < sc::kSlotCount; ++i) {
    slots[i] = sc::kSlotFree;
    last_seen[i] = sc::kSlotFree;
  }
  // The platform object adds its own members before the shared object is registered by name below.
  if (platform_a) platform_a->register_members(&shared);
  object_register_named(&shared, this, sc::kGameSessionName, sc::kNoSlot, 0, true);
  if (SessionManager* manager = session_manager_get()) session_manager_attach_session(manager, network_session);
  object_set_flag_bit1(&shared, true);
  become_host = 0;
  started_up = 0;
  pending_publication = 0;
}

// Order matters here: the manager hears of the vacated slots while it is still attached to the
// network session, and the roster drops its pointers before the platform objects are deleted.
GameSession::~GameSession() {
  SessionManager* manager = session_context_current()->manager;
  if (manager) {
    for (int32_t i = 0; i < sc::kSlotCount; ++i) session_manager_slot_vacated(manager, i);
  }
  if (roster) session_layer_release_members(roster, true);
  local_member = nullptr;
  if (manager) session_manager_attach_session(manager, nullptr);
  // The roster must not keep the objects that end here.
  if (roster && roster->creation_listener == platform_a) roster->creation_listener = nullptr;
  // The pointer is cleared only if it is still this session's object; one set by someone else
  // stays.
  if (roster && roster->voice == platform_b) roster->voice = nullptr;
  delete platform_a;
  platform_a = nullptr;
  if (platform_b) {
    // The voice object is shut down while it is still whole, then deleted.
    platform_b->shut_down();
    delete platform_b;
    platform_b = nullptr;
  }
  OnlineSessionRecord* services = online_services_record();
  online_services_set_host_identity(services, 0);
  // If the services already point to another session, that pointer is kept.
  if (services->game_session == this) services->game_session = nullptr;
  // Swapping with an empty temporary gives up the storage at once, where clear() would keep the
  // capacity.
  std::vector<uint32_t>().swap(hash_vector);
}

// Being noexcept, a null return makes the new expression skip the constructor and yield null, so
// game_session_create can return null.
void* GameSession::operator new(size_t size) noexcept { return net_alloc(uint32_t(size)); }
void GameSession::operator delete(void* block) { net_free(block); }

void GameSession::session_state_changed(int32_t old_state, int32_t new_state) {
  game_session_state_set(this, old_state, new_state);
}

void GameSession::host_role_changed(uint32_t value) { game_session_set_host_role(this, value); }

// Takes over the holder. Both branches release it exactly once, the first inside
// game_session_on_member_joined.
void GameSession::member_admitted(RefHolder* member) {
  // Elsewhere the host's next slot table places the member.
  if (host_role == 0) game_session_on_member_joined(this, member);
  else ref_release(member);
}

// Each machine frees the departed peer's slot on its own copy; the next
// comparison reports it vacated.
void GameSession::member_departed(RefHolder* member) { game_session_free_peer_slot(this, member); }

// These five run when a remote call arrives. They are members because the registration and the
// outgoing messages refer to them by member pointer.
void GameSession::claim_slot_remote(uint32_t hash) { game_session_claim_slot_remote(this, hash); }
void GameSession::set_deadline(float value) { game_session_set_deadline(this, value); }
void GameSession::set_slots(IdRecord argument) { game_session_set_slots(this, argument); }
void GameSession::play_mark(float value) { play_mark_set(this, value); }
void GameSession::set_data_id(uint32_t id) { game_session_set_data_id(this, id); }

GameSession* game_session_create(NetworkSession* network_session, uint8_t creator) {
  return new GameSession(network_session, creator);
}

// With bit 0 set, the destructor runs and the memory is freed; flags 2, for example, only runs the
// destructor and leaves the memory to the caller. A null session is ignored.
void game_session_delete(GameSession* session, uint32_t flags) {
  if (!session) return;
  if (flags & 1u) {
    delete session;
  } else {
    session->~GameSession();
  }
}

void game_session_delete_from_shared(SharedObject* shared) {
  // A null shared object, or an owner of another type, gives a null cast and nothing is deleted.
  if (auto* session = dynamic_cast<GameSession*>(shared ? shared->owner : nullptr)) game_session_delete(session, 1);
}

void game_session_state_set(GameSession* session, int32_t, int32_t new_state) {
  session->parameter = uint32_t(new_state);
}

// Role 0 also raises become_host; another role leaves that flag as it was.
void game_session_set_host_role(GameSession* session, uint32_t value) {
  session->host_role = value;
  if (value == 0) session->become_host = 1;
}

// The bytes are joined least significant first: 78 56 34 12 (hex) gives 0x12345678. A null stream,
// a refused tag or a short read returns before out is written.
bool bitstream_read_u32(NetBitStream* stream, uint32_t* out) {
  if (!stream || !stream->expect_tag(sc::kValueTag32)) return false;
  uint8_t bytes[4] = {};
  if (!stream->read_bits(bytes, 32)) return false;
  *out = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
  return true;
}

void game_session_on_value_message(GameSession*, RefHolder* holder) {
  uint32_t value = 0;
  // A holder without a bit stream, or a failed read, stores 0 with the services instead of leaving
  // the earlier value there.
  if (!bitstream_read_u32(dynamic_cast<NetBitStream*>(holder->object), &value)) value = 0;
  online_services_store_value(online_services_record(), value);
  // The holder is released last because the stream is read through it.
  ref_release(holder);
}

// The value is written before id_set, which is what other code tests to learn whether there is an
// id.
void game_session_set_id(GameSession* session, NetValue64 id) {
  session->session_id.value = id.value;
  session->id_set = 1;
}

void game_session_clear_id(GameSession* session) {
  session->id_set = 0;
  session->session_id.value = 0;
}

// The old id is dropped before a new platform session is asked for, so id_set cannot vouch for the
// previous one in the meantime.
void game_session_publish(GameSession* session) {
  game_session_clear_id(session);
  online_services_record()->create_platform_session();
  if (session->platform_a) session->platform_a->start();
}

void game_session_leave(GameSession* session) {
  // Set before anything is closed, so code that runs during the closing already sees that this
  // machine is leaving.
  session->closing = 1;
  net_session_close(session->network_session);
  if (session->platform_a) session->platform_a->leave(session->local_member);
  // Only the machine where the shared object is local queues this, and only while a platform id is
  // set.
  if (game_session_is_local(session) && session->id_set) online_services_record()->queue_owner_operation();
}

bool game_session_is_local(const GameSession* session) { return object_is_local(&session->shared); }
uint8_t game_session_creator_flag(const GameSession* session) { return session->creator; }
NetValue64* game_session_id_address(GameSession* session) { return &session->session_id; }
uint32_t game_session_data_id(const GameSession* session) { return session->data_id; }
SessionMember* game_session_local_member(const GameSession* session) { return session->local_member; }
uint8_t game_session_started(const GameSession* session) { return session->started; }
uint8_t game_session_final_phase(const GameSession* session) { return session->final_phase; }
uint8_t game_session_keep_countdown(const GameSession* session) { return session->keep_countdown; }
// Only a request: game_session_sync_slots acts on it and clears it once its other conditions hold.
void game_session_mark_pending(GameSession* session) { session->pending_publication = 1; }
PlatformSessionA* game_session_platform_a(const GameSession* session) { return session->platform_a; }
PlatformSessionB* game_session_platform_b(const GameSession* session) { return session->platform_b; }
// A null session reads as not the host.
uint8_t game_session_is_host(const GameSession* session) { return session && session->host_role == 0 ? 1 : 0; }
// A session without this platform object counts as ready, so nobody waits for an object that will
// not come.
bool game_session_a_ready(const GameSession* session) { return !session->platform_a || session->platform_a->ready(); }
uint8_t game_session_closing(const GameSession* session) { return session->closing; }
// Reading clears the flag: after one departure the first call returns 1 and the next returns 0, so
// only one caller gets to act on it.
uint8_t game_session_take_owner_left(GameSession* session) {
  const uint8_t left = session->owner_left;
  session->owner_left = 0;
  return left;
}
uint8_t game_session_local_only(const GameSession* session) { return session->local_only; }
uint8_t game_session_open_state(const GameSession* session) { return session->started; }
bool game_session_a_idle(const GameSession* session) { return !session->platform_a || session->platform_a->idle(); }

// The answer comes from the current session manager, not from the session passed in; without a
// manager it is false.
bool game_session_synced(const GameSession*) {
  SessionManager* manager = session_manager_get();
  return manager && session_manager_synced(manager);
}

uint32_t game_session_request_services(GameSession*) {
  return online_services_raise_request(online_services_record());
}

void game_session_flush_log(GameSession* session) { net_log_file_flush(&session->log_file); }

void game_session_noop(GameSession*) {}

// Without a roster, out is left untouched.
void game_session_roster_members(const GameSession* session, std::vector<SessionMember*>* out) {
  if (session->roster) roster_members(session->roster, out);
}

}  // namespace vantor
