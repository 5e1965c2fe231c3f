// How a platform session's description reaches the peers: the wire form of
// the 60-byte session info (id reversed, the host address's words
// little-endian, the rest as stored) in the session layer's streams, the
// replicated members that carry the host's nonce, host address, key and id
// to every peer's platform session, and the remote call with a session-info
// argument by which a new host announces itself after a migration.
//
// Readers stop at the message's end: a value that is not all there is not
// read, and a call whose argument was not all read is not made.
#pragma once

#include <cstdint>
#include <vector>

#include "core/shared/message_stream.h"
#include "core/shared/object_member.h"
#include "core/shared/object_message.h"
#include "core/shared/remote_methods.h"
#include "kiln/xam/xam_session.h"

namespace vantor {

class PlatformSession;
class SharedObject;
using SessionInfo = kiln::xam::XSESSION_INFO;

inline constexpr uint32_t kSessionInfoWireSize = 60;
inline constexpr uint32_t kHostAddressWireSize = 36;

// The block copiers: writers store each byte that fits and always advance by
// the block's size (a write past the end measures); readers take the whole
// block or, from a short stream, nothing.
void stream_write_block6(const uint8_t* source, MessageStream* stream);
void stream_write_block16(const uint8_t* source, MessageStream* stream);
void stream_write_block20(const uint8_t* source, MessageStream* stream);
bool stream_read_block16(uint8_t* destination, MessageStream* stream);
bool stream_read_block20(uint8_t* destination, MessageStream* stream);

void stream_write_address(const uint8_t* address, MessageStream* stream);
bool stream_read_address(uint8_t* address, MessageStream* stream);
void stream_write_session_info(const SessionInfo& info, MessageStream* stream);
// False (and the info untouched) when the stream ends before all 60 bytes.
bool stream_read_session_info(SessionInfo* info, MessageStream* stream);

// A replicated member of a platform session's field: tells whether the field
// changed since the last commit, writes it and reads it back.
template <typename Kind>
class ReplicatedMember : public ObjectMember {
 public:
  using Value = typename Kind::Value;
  explicit ReplicatedMember(Value* field);

  static uint32_t class_type_key();

  void write(MessageStream* stream) override { Kind::write(*member, stream); }
  // apply set: the live field and the last-sent copy take the value and flag
  // bit 2 is set; clear: the value's bytes are consumed only.
  void read(MessageStream* stream, bool apply) override;
  void* value_address() override { return member; }
  bool changed() override;
  void acknowledge() override { sent = *member; }  // commit

  Value sent{};
  Value* member;
};

struct NonceKind {
  using Value = uint64_t;
  static constexpr const char* kTypeName = "platform session nonce";
  static void write(const Value& v, MessageStream* s) { s->write_u64(v); }
  static bool read(Value* v, MessageStream* s);
};
struct HostAddressKind {
  struct Value {
    uint8_t bytes[kHostAddressWireSize] = {};
  };
  static constexpr const char* kTypeName = "platform session host address";
  static void write(const Value& v, MessageStream* s) { stream_write_address(v.bytes, s); }
  static bool read(Value* v, MessageStream* s) { return stream_read_address(v->bytes, s); }
};
struct KeyKind {
  struct Value {
    uint8_t bytes[16] = {};
  };
  static constexpr const char* kTypeName = "platform session key";
  static void write(const Value& v, MessageStream* s) { stream_write_block16(v.bytes, s); }
  static bool read(Value* v, MessageStream* s) { return stream_read_block16(v->bytes, s); }
};
struct SessionIdKind {
  struct Value {
    uint8_t bytes[8] = {};
  };
  static constexpr const char* kTypeName = "platform session id";
  static void write(const Value& v, MessageStream* s);
  static bool read(Value* v, MessageStream* s);
};

using ReplicatedNonce = ReplicatedMember<NonceKind>;
using ReplicatedHostAddress = ReplicatedMember<HostAddressKind>;
using ReplicatedKey = ReplicatedMember<KeyKind>;
using ReplicatedSessionId = ReplicatedMember<SessionIdKind>;

// While the shared object has no id yet: the four members (nonce, host
// address, key, id) bound to the session's fields; then, in any case, the
// host-moved call registered.
void platform_session_register_members(PlatformSession* session, SharedObject* object);

// A remote call whose one argument is a session info.
using SessionInfoFunction = void (*)(SessionInfo info);

class ReplicatedCall : public NamedEntry {
 public:
  ReplicatedCall(SessionInfoFunction function, const uint32_t* key, uint8_t owner_only, const char* name,
                 uint8_t second_flag);
  // Reads the argument (always, so the stream stays in step) and calls the
  // function when the whole argument was there.
  bool invoke(Destructible* target, MessageStream* reader) override;  // replicated_call_invoke_session_info

  SessionInfoFunction function;
};

// A call bound to one object for one send; a null function makes no call.
class BoundCall : public ObjectMessage {
 public:
  bool apply(MessageStream* reader) override;  // bound_call_invoke_session_info
  SessionInfoFunction function = nullptr;
};

// The program's calls with a session-info argument: made at start-up, freed
// at exit (their keys leave the remote-call map with them).
std::vector<ReplicatedCall*>* replicated_call_list_get();
void replicated_call_list_release();
// Null when the list already has an entry for the function.
ReplicatedCall* replicated_call_create(std::vector<ReplicatedCall*>* list, SessionInfoFunction function,
                                       const uint32_t* key, uint8_t owner_only, const char* name,
                                       uint8_t second_flag);
// Once per function and key.
void replicated_call_register(MethodTypeMap* map, SessionInfoFunction function, const uint32_t* key,
                              uint8_t owner_only, const char* name, uint8_t second_flag);
// The call of the function on behalf of the object; the no-call record when
// the function is not registered, or is owner-only and the object not local.
void replicated_call_bind(BoundCall* out, const SharedObject* object, SessionInfoFunction function);
bool replicated_call_send_session_info(BoundCall* call, SessionInfo info);

// The new host's announcement: the current game session's platform session
// follows it.
void session_host_moved_handler(SessionInfo info);
uint32_t session_host_moved_key();

}  // namespace vantor
