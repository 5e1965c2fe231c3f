/*
 * Turns a session description into stream bytes and back, and gets it to the peers by two paths.
 * Replicated members compare a live session field with the value last sent and write or read that
 * field. A replicated call carries a whole session info as its argument: it is registered once in
 * an owned list and in the remote-call map, then bound to an object and sent, and on arrival its
 * function is run. The host-moved call uses the second path, and its handler makes the current
 * platform session follow the new host.
 */
#include "online/platform/session_replication.h"

#include <algorithm>
#include <cstring>

#include "core/objects/hashes.h"
#include "core/session/game_session.h"
#include "core/session/session_constants.h"
#include "core/session/session_services.h"
#include "core/shared/shared_object.h"
#include "online/constants.h"
#include "online/platform/platform_session.h"
#include "platform/bytes/byte_io.h"

namespace vantor {

namespace oc = online_constants;
namespace sc = session_constants;

void stream_write_block6(const uint8_t* source, MessageStream* stream) { stream->write_raw(source, 6); }
void stream_write_block16(const uint8_t* source, MessageStream* stream) { stream->write_raw(source, 16); }
void stream_write_block20(const uint8_t* source, MessageStream* stream) { stream->write_raw(source, 20); }
bool stream_read_block16(uint8_t* destination, MessageStream* stream) { return stream->read_raw(destination, 16); }
bool stream_read_block20(uint8_t* destination, MessageStream* stream) { return stream->read_raw(destination, 20); }

// The 36 bytes split as 4 + 4 + 2 + 6 + 20. The three numbers are loaded as big-endian and written
// as values, so stored bytes 0A 00 00 01 load as 0x0A000001 and leave as 01 00 00 0A; the two
// blocks keep their order. The reader must mirror these offsets exactly.
void stream_write_address(const uint8_t* a, MessageStream* stream) {
  stream->write_u32(load_be32(a));
  stream->write_u32(load_be32(a + 4));
  stream->write_u16(load_be16(a + 8));
  stream_write_block6(a + 10, stream);
  stream_write_block20(a + 16, stream);
}

bool stream_read_address(uint8_t* a, MessageStream* stream) {
  // Checking for the whole 36 bytes first is what lets the reads below ignore their own results.
  if (!stream->need(kHostAddressWireSize)) return false;
  // Filled aside and copied at the end, so a short stream leaves the caller's address as it was.
  uint8_t read[kHostAddressWireSize];
  store_be32(read, stream->read_u32());
  store_be32(read + 4, stream->read_u32());
  store_be16(read + 8, stream->read_u16());
  stream->read_raw(read + 10, 6);
  stream_read_block20(read + 16, stream);
  std::memcpy(a, read, sizeof read);
  return true;
}

void stream_write_session_info(const SessionInfo& info, MessageStream* stream) {
  stream->write_u64(load_be64(info.session_id));
  stream_write_address(info.host_address, stream);
  stream_write_block16(info.key_exchange_key, stream);
}

bool stream_read_session_info(SessionInfo* info, MessageStream* stream) {
  // 8 id bytes + 36 address bytes + 16 key bytes = 60; with all of them present, none of the
  // nested reads can come up short.
  if (!stream->need(kSessionInfoWireSize)) return false;
  SessionInfo read;
  store_be64(read.session_id, stream->read_u64());
  stream_read_address(read.host_address, stream);
  stream_read_block16(read.key_exchange_key, stream);
  *info = read;
  return true;
}

bool NonceKind::read(Value* v, MessageStream* s) {
  if (!s->need(8)) return false;
  *v = s->read_u64();
  return true;
}

void SessionIdKind::write(const Value& v, MessageStream* s) { s->write_u64(load_be64(v.bytes)); }

bool SessionIdKind::read(Value* v, MessageStream* s) {
  if (!s->need(8)) return false;
  store_be64(v->bytes, s->read_u64());
  return true;
}

template <typename Kind>
ReplicatedMember<Kind>::ReplicatedMember(Value* field) : ObjectMember(class_type_key(), true), member(field) {}

// The hash is computed on first use and kept once per kind, so members of the same kind share a
// key and different type names keep the kinds apart.
template <typename Kind>
uint32_t ReplicatedMember<Kind>::class_type_key() {
  static const uint32_t key = hash_string_65599(Kind::kTypeName);
  return key;
}

template <typename Kind>
void ReplicatedMember<Kind>::read(MessageStream* stream, bool apply) {
  // Read into a local first: a short stream leaves the field, the sent copy and the flags alone,
  // and a call without apply still moves the stream past the value.
  Value value{};
  if (!Kind::read(&value, stream)) return;
  if (!apply) return;
  *member = value;
  // With both copies equal, changed() answers false, so a value received from a peer does not look
  // like a local change.
  sent = value;
  flags |= oc::kReplicatedReadFlag;
}

template <typename Kind>
bool ReplicatedMember<Kind>::changed() {
  // A byte comparison is exact here because the values are a plain 64-bit number or byte arrays,
  // without padding. A kind with padded values would need another test.
  return std::memcmp(member, &sent, sizeof(Value)) != 0;
}

// The template's bodies are in this source file, so a new kind needs its own line here to link
// elsewhere.
template class ReplicatedMember<NonceKind>;
template class ReplicatedMember<HostAddressKind>;
template class ReplicatedMember<KeyKind>;
template class ReplicatedMember<SessionIdKind>;

void platform_session_register_members(PlatformSession* s, SharedObject* object) {
  // Tested again before each attachment, so attaching stops as soon as the object has an id.
  auto unnamed = [object] { return object->key == sc::kNoObjectId; };
  if (unnamed()) object_attach_child(object, new ReplicatedNonce(&s->nonce));
  if (unnamed())
    object_attach_child(object, new ReplicatedHostAddress(reinterpret_cast<HostAddressKind::Value*>(s->info.host_address)));
  // The casts view the raw arrays as the kinds' byte structs, so each array must be at least as
  // long as its struct: 36, 16 and 8 bytes. The members point into the session, which must outlive
  // their use.
  if (unnamed()) object_attach_child(object, new ReplicatedKey(reinterpret_cast<KeyKind::Value*>(s->info.key_exchange_key)));
  if (unnamed()) object_attach_child(object, new ReplicatedSessionId(reinterpret_cast<SessionIdKind::Value*>(s->info.session_id)));
  // Calling this for another session is harmless: registration ignores a function it already has.
  const uint32_t key = session_host_moved_key();
  replicated_call_register(static_map_get(), &session_host_moved_handler, &key, 1, oc::kHostMovedCallName, 1);
}

ReplicatedCall::ReplicatedCall(SessionInfoFunction f, const uint32_t* key, uint8_t owner_only, const char* name,
                               uint8_t second_flag)
    : NamedEntry(key, owner_only, name, second_flag), function(f) {}

namespace {

// The session details read from the stream, then handed to the function.
bool call_with_session_info(SessionInfoFunction function, MessageStream* reader) {
  SessionInfo info;
  // The argument is consumed before the function is tested, so a null function still leaves the
  // stream after the 60 bytes.
  if (!stream_read_session_info(&info, reader)) return false;
  if (!function) return false;
  function(info);
  return true;
}

}  // namespace

bool ReplicatedCall::invoke(Destructible*, MessageStream* reader) { return call_with_session_info(function, reader); }

bool BoundCall::apply(MessageStream* reader) { return call_with_session_info(function, reader); }

namespace {

// Made on first request and null again after release, so a later request starts a new list.
std::vector<ReplicatedCall*>* g_calls = nullptr;

ReplicatedCall* find(const std::vector<ReplicatedCall*>* list, SessionInfoFunction function) {
  for (ReplicatedCall* c : *list)
    if (c && c->function == function) return c;
  return nullptr;
}

}  // namespace

std::vector<ReplicatedCall*>* replicated_call_list_get() {
  if (!g_calls) g_calls = new std::vector<ReplicatedCall*>;
  return g_calls;
}

void replicated_call_list_release() {
  if (!g_calls) return;
  // The remote-call map may have gone first (at exit); a map still there
  // keeps no key of a freed entry.
  MethodTypeMap* map = static_map_existing();
  for (ReplicatedCall* c : *g_calls) {
    if (map) {
      // Erased only when the map's entry is this very object; another entry under the same key
      // stays.
      auto it = map->find(c->key);
      if (it != map->end() && it->second == c) map->erase(it);
    }
    delete c;
  }
  delete g_calls;
  g_calls = nullptr;
}

// Null also when memory runs out. The list owns the new entry; the map is left to the caller.
ReplicatedCall* replicated_call_create(std::vector<ReplicatedCall*>* list, SessionInfoFunction function,
                                       const uint32_t* key, uint8_t owner_only, const char* name,
                                       uint8_t second_flag) {
  if (find(list, function)) return nullptr;
  auto* entry = new (std::nothrow) ReplicatedCall(function, key, owner_only, name, second_flag);
  if (entry) list->push_back(entry);
  return entry;
}

void replicated_call_register(MethodTypeMap* map, SessionInfoFunction function, const uint32_t* key,
                              uint8_t owner_only, const char* name, uint8_t second_flag) {
  std::vector<ReplicatedCall*>* list = replicated_call_list_get();
  if (find(list, function)) return;
  // A key already taken ends the registration before an entry is made, so binding this function
  // then gives the no-call record.
  if (map_find_value(map, key)) return;
  if (ReplicatedCall* entry = replicated_call_create(list, function, key, owner_only, name, second_flag))
    map->emplace(*key, entry);
}

void replicated_call_bind(BoundCall* out, const SharedObject* object, SessionInfoFunction function) {
  *out = BoundCall();
  const ReplicatedCall* entry = g_calls ? find(g_calls, function) : nullptr;
  if (!entry || !object || (entry->authority_only && !object_is_local(object))) {
    out->name = oc::kNoCallName;
    return;
  }
  out->kind = entry->key;
  // Borrowed from the entry, so the bound call must not be used after the list is released.
  out->name = entry->name.c_str();
  out->target_id = object->key;
  out->function = entry->function;
}

bool replicated_call_send_session_info(BoundCall* call, SessionInfo info) {
  // The stream writes into this local buffer, which is gone once the function returns.
  uint8_t buffer[oc::kReplicatedCallBuffer];
  MessageStream stream = MessageStream::writer(buffer, sizeof buffer);
  stream_write_session_info(info, &stream);
  return object_message_send(call, &stream);
}

uint32_t session_host_moved_key() {
  static const uint32_t key = name_key(oc::kHostMovedCallKey);
  return key;
}

void session_host_moved_handler(SessionInfo info) {
  GameSession* game = online_services_record()->game_session;
  if (!game) return;
  // A missing platform session, or one of another type, gives null from the cast and the
  // announcement is ignored.
  if (auto* s = dynamic_cast<PlatformSession*>(game_session_platform_a(game))) platform_session_follow_host(s, info);
}

}  // namespace vantor
