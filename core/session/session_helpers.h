// Small services of the session layer for the online services and the
// network library: the accessors of the online services' session fields,
// the id list, two record writers of the typed byte buffer, the start of a
// network request, the text records, the online-services component, the
// counter block and a few one-line operations.
#pragma once

#include <cstdint>
#include <vector>

#include "core/network/net_member.h"
#include "core/objects/ref_counted.h"
#include "core/session/session_constants.h"
#include "core/session/session_services.h"
#include "platform/system/user_slot.h"

namespace vantor {

class GameSession;
class ObjectGroup;
class Roster;
class SessionManager;

class SessionMember;

// The game session's member that processes mute-list changes, and the one
// that receives a session-details result; null while there is none.
SessionMember* session_member_get(GameSession* session);
SessionMember* session_details_target_get(GameSession* session);

// Accessors of the online services' fields.
GameSession* online_game_session(const OnlineSessionRecord* services);
uint64_t online_local_id(const OnlineSessionRecord* services);
// Stores the value and its program-wide mirror.
void online_set_front_state(OnlineSessionRecord* services, uint32_t value);
uint32_t online_front_state_mirror();
void online_services_set_mode(OnlineSessionRecord* services, uint32_t mode);
uint32_t online_services_mode(const OnlineSessionRecord* services);
void online_services_store_value(OnlineSessionRecord* services, uint32_t value);
void online_mark_notified(OnlineSessionRecord* services);
void online_services_set_host_identity(OnlineSessionRecord* services, uint64_t identity);
uint32_t online_services_raise_request(OnlineSessionRecord* services);
uint32_t online_config_word(const OnlineSessionRecord* services);
void online_set_config_word(OnlineSessionRecord* services, uint32_t value);
// Steps the current game session, when there is one.
void online_session_forward(OnlineSessionRecord* services);
// Every session listener of the online services told that the session's
// data id changed.
void online_tell_data_id_changed();

// The local online id first, then every record's non-zero id; answers the
// number stored.
uint32_t online_ids_build(OnlineSessionRecord* services, const std::vector<TextRecord128>& records);

// The network library's typed byte buffer as the record writers use it.
class NetTypedWriter {
 public:
  virtual ~NetTypedWriter() = default;
  virtual bool write_u32(uint32_t value) = 0;
  virtual bool write_u64(uint64_t value) = 0;
  virtual bool write_blob(const void* data, uint32_t length) = 0;
  // A text of at most `limit` characters.
  virtual bool write_text(const char* text, uint32_t limit) = 0;
};

struct NetPairRecord {
  uint32_t first = 0;
  uint32_t second = 0;
};
void net_pair_write(const NetPairRecord* record, NetTypedWriter* buffer);

// A record with the base part {data block and its length, two words}, then
// a word, a 16- and an 8-byte block, a text of up to 32 bytes, two words and
// eight 64-bit values.
struct NetProfileRecord {
  uint8_t data[128] = {};
  uint32_t data_length = 0;
  uint32_t base_words[2] = {};
  uint32_t word = 0;
  uint8_t block16[16] = {};
  uint8_t block8[8] = {};
  char text[33] = {};
  uint32_t words[2] = {};
  uint64_t values[8] = {};
};
// The base part's data block goes out as a blob of at most its 128 bytes.
void net_profile_write(const NetProfileRecord* record, NetTypedWriter* buffer);

// The network library's request object and what owns one.
class NetRequestObject {
 public:
  virtual ~NetRequestObject() = default;
  virtual void build() = 0;
  virtual void start() = 0;
};

class NetRequestOwner {
 public:
  virtual ~NetRequestOwner() = default;
  // A request object pointing back at the owner (memory from net_alloc);
  // null when the allocator refuses.
  virtual NetRequestObject* request_create() { return nullptr; }
  // The platform services part of the owner and its configuration.
  virtual void platform_part_set_up() {}
  virtual void configure() {}
  // The owner's socket address holds a real address.
  virtual bool socket_address_set() { return false; }

  NetRequestObject* request = nullptr;
  uint8_t platform_part_ready = 0;
  uint32_t config_word = 0;
};

// The owner's request, made and started once; the first time also the
// platform part's set-up and configuration (configuration word 5517).
void net_request_start(NetRequestOwner* owner);
// A request whose status word turns 3 once the owner's address is set.
struct NetStatusRequest {
  uint32_t header = 0;
  int32_t status = 0;
};
void net_socket_ready_mark(NetRequestOwner* owner, NetStatusRequest* request);

// The online services' two text records from the title's six texts.
void online_text_records_init(OnlineSessionRecord* services);

void online_component_init(OnlineComponent* component);
// The deleting destructor of the classes on the counted base whose storage
// came from net_alloc: bit 0 frees it.
void online_component_delete(RefCounted* object, uint32_t flags);

// One word created on first use with 100; null while its allocation fails.
uint32_t* counter_block_get();
// The companion of the holder's network context while the context is
// ready, else null.
void* net_context_companion(const NetMember* holder);
bool online_services_has_records(const OnlineSessionRecord* services);
// A finished request: state 3 once the lobby is ready, and the services'
// request word cleared once the request is in state 2 or 3.
void online_request_finished(OnlineSessionRecord* services, NetStatusRequest* request);
// Writes the poison word into the first word of a destroyed object.
void net_object_poison_call(void* object);

// One-line operations of the online services' classes.
void online_noop(void* object);
uint8_t* online_status_block(OnlineSessionRecord* services, uint32_t* size);
// The embedded part of the online services, and the group part of the roster.
OnlineComponent* online_part_address(OnlineSessionRecord* services);
ObjectGroup* layer_part_address(Roster* roster);

// The deleting destructor of the session manager (memory from net_alloc).
void session_manager_delete(SessionManager* manager, uint32_t flags);

}  // namespace vantor
