/*
 * Carries four kinds of game event from a sender to a registered handler, and serialises the state
 * record held by an attachable component. Handlers are registered per channel under a message id,
 * with the handler's own address as the lookup key. To send, event_handle turns an object and a
 * handler into an EventHandle, and an event_send function writes the arguments and passes both on.
 * On receipt, EventEntry::invoke builds a handle for the target, and the matching event_read
 * function unpacks the arguments and calls the handler. Each write order has to match its read
 * order.
 */
#include "game/scoring/event_channels.h"

#include <memory>
#include <new>

#include "core/objects/hashes.h"
#include "core/session/session_clock.h"
#include "core/session/session_manager.h"

#include "core/shared/object_flags.h"
#include "core/session/session_constants.h"
#include "core/shared/shared_object.h"
#include "game/play/play_constants.h"

namespace vantor {

namespace sc = session_constants;

namespace {

// The entries live as long as the program (the handler map points at them
// to the end); the lists hold them in registration order.
struct ChannelStore {
  // Each entry is allocated separately, so its address holds when the vectors grow; the entries
  // list, the handler map and the name pointers in handles rely on that.
  std::vector<std::unique_ptr<EventEntry>> owned;
  std::vector<EventEntry*> entries;
};

ChannelStore& store(EventChannel channel) {
  static ChannelStore* stores = new ChannelStore[4];
  return stores[static_cast<int>(channel)];
}

void null_handle(EventHandle* out, EventChannel channel) {
  out->channel = channel;
  out->kind = sc::kNoKey;
  out->name = sc::kEmptyMethodName;
  out->target_id = sc::kNoObjectId;
  out->target = nullptr;
  out->event_key = nullptr;
  out->owner_stamp = nullptr;
}

bool send(EventHandle* handle, MessageStream* writer) { return object_message_send(handle, writer); }

bool receive(const EventHandle* handle, MessageStream* reader) {
  switch (handle->channel) {
    case EventChannel::A: return event_read_a(handle, reader);
    case EventChannel::B: return event_read_b(handle, reader);
    case EventChannel::C: return event_read_c(handle, reader);
    case EventChannel::D: return event_read_d(handle, reader);
  }
  return false;
}

// A short payload is consumed whole and nothing is called.
bool take(MessageStream* reader, size_t size) {
  if (reader->room() >= size) return true;
  reader->skip_rest();
  return false;
}

}  // namespace

EventEntry::EventEntry(EventChannel c, const uint32_t* id, uint8_t flag, const char* name, uint8_t option,
                       const void* key)
    : NamedEntry(id, flag, name, option), channel(c), event_key(key) {}

// The receiving side already has the object, so the handle carries no object id; the read function
// works from the key and the stamp. The handler runs before this returns, and the handle lives
// just for the call.
bool EventEntry::invoke(Destructible* target, MessageStream* reader) {
  EventHandle handle;
  handle.channel = channel;
  handle.kind = key;
  handle.name = name.c_str();
  handle.target_id = sc::kNoObjectId;
  handle.event_key = event_key;
  handle.owner_stamp = target;
  handle.target = target;
  return receive(&handle, reader);
}

bool EventHandle::apply(MessageStream* reader) { return receive(this, reader); }

std::vector<EventEntry*>& event_channel(EventChannel channel) { return store(channel).entries; }

EventEntry* event_entry_find(EventChannel channel, const void* key) {
  for (EventEntry* e : event_channel(channel))
    if (e && e->event_key == key) return e;
  return nullptr;
}

void event_entry_register(EventChannel channel, MethodTypeMap* map, const void* key, const uint32_t* id,
                          uint8_t flag, const char* name, uint8_t option) {
  // The first registration wins: a handler already on this channel or an id already in the map
  // makes the call do nothing, even if the other one is new.
  if (!map || event_entry_find(channel, key) || map_find_value(map, id)) return;
  ChannelStore& s = store(channel);
  s.owned.push_back(std::make_unique<EventEntry>(channel, id, flag, name, option, key));
  s.entries.push_back(s.owned.back().get());
  (*map)[*id] = s.entries.back();
}

void event_entry_register_a(MethodTypeMap* map, EventHandlerA key, const uint32_t* id, uint8_t flag,
                            const char* name, uint8_t option) {
  // The function address is kept as a plain pointer, which lets one registry serve four
  // signatures; event_read_a casts it back to EventHandlerA before the call.
  event_entry_register(EventChannel::A, map, reinterpret_cast<const void*>(key), id, flag, name, option);
}
void event_entry_register_b(MethodTypeMap* map, EventHandlerB key, const uint32_t* id, uint8_t flag,
                            const char* name, uint8_t option) {
  event_entry_register(EventChannel::B, map, reinterpret_cast<const void*>(key), id, flag, name, option);
}
void event_entry_register_c(MethodTypeMap* map, EventHandlerC key, const uint32_t* id, uint8_t flag,
                            const char* name, uint8_t option) {
  event_entry_register(EventChannel::C, map, reinterpret_cast<const void*>(key), id, flag, name, option);
}

void event_entry_register_d(MethodTypeMap* map, EventHandlerD key, const uint32_t* id, uint8_t flag,
                            const char* name, uint8_t option) {
  event_entry_register(EventChannel::D, map, reinterpret_cast<const void*>(key), id, flag, name, option);
}

void event_handle(EventHandle* out, EventChannel channel, SharedObject* owner, Destructible* stamp,
                  const void* key) {
  // The handle is made null first, so each early return below leaves the caller a handle with no
  // key and no target. The stamp must be the object's current owner, which rejects a pair that
  // does not belong together.
  null_handle(out, channel);
  if (!stamp || !owner || owner->owner != stamp) return;
  const EventEntry* entry = event_entry_find(channel, key);
  if (!entry || (entry->authority_only && !object_flag_bit11(owner))) return;
  out->kind = entry->key;
  out->name = entry->name.c_str();
  out->target_id = owner->key;
  out->event_key = entry->event_key;
  out->owner_stamp = stamp;
  out->target = stamp;
}

void event_handle_a(EventHandle* out, SharedObject* owner, Destructible* stamp, EventHandlerA key) {
  event_handle(out, EventChannel::A, owner, stamp, reinterpret_cast<const void*>(key));
}
void event_handle_b(EventHandle* out, SharedObject* owner, Destructible* stamp, EventHandlerB key) {
  event_handle(out, EventChannel::B, owner, stamp, reinterpret_cast<const void*>(key));
}
void event_handle_c(EventHandle* out, SharedObject* owner, Destructible* stamp, EventHandlerC key) {
  event_handle(out, EventChannel::C, owner, stamp, reinterpret_cast<const void*>(key));
}

void event_handle_d(EventHandle* out, SharedObject* owner, Destructible* stamp, EventHandlerD key) {
  event_handle(out, EventChannel::D, owner, stamp, reinterpret_cast<const void*>(key));
}

bool event_send_a(EventHandle* handle, uint8_t value, uint32_t argument) {
  uint8_t buffer[sc::kMessageBufferSize];
  MessageStream writer = MessageStream::writer(buffer, sizeof buffer);
  // Five bytes go out, the byte and then the word, in the order event_read_a takes them.
  writer.write_u8(value);
  writer.write_u32(argument);
  return send(handle, &writer);
}

bool event_send_b(EventHandle* handle, uint32_t team, uint32_t value) {
  uint8_t buffer[sc::kMessageBufferSize];
  MessageStream writer = MessageStream::writer(buffer, sizeof buffer);
  writer.write_u32(team);
  writer.write_u32(value);
  return send(handle, &writer);
}

bool event_send_c(EventHandle* handle, uint32_t team, uint32_t stage, uint32_t value) {
  uint8_t buffer[sc::kMessageBufferSize];
  MessageStream writer = MessageStream::writer(buffer, sizeof buffer);
  // Twelve bytes, where channel B sends eight: the stage sits between team and value, so the two
  // readers are not interchangeable.
  writer.write_u32(team);
  writer.write_u32(stage);
  writer.write_u32(value);
  return send(handle, &writer);
}

bool event_read_a(const EventHandle* handle, MessageStream* reader) {
  if (!take(reader, kEventPayloadA)) return false;
  // The arguments are read before the handler check, so the payload is consumed even when there is
  // nothing to call.
  const uint8_t flag = reader->read_u8();
  const uint32_t team = reader->read_u32();
  if (!handle->owner_stamp || !handle->event_key) return false;
  // The const_cast is needed because reinterpret_cast cannot drop const. The cast must restore the
  // exact type registered, since calling through another function type is undefined.
  reinterpret_cast<EventHandlerA>(const_cast<void*>(handle->event_key))(handle->owner_stamp, flag, team);
  return true;
}

bool event_read_b(const EventHandle* handle, MessageStream* reader) {
  if (!take(reader, kEventPayloadB)) return false;
  const uint32_t team = reader->read_u32();
  const uint32_t value = reader->read_u32();
  if (!handle->owner_stamp || !handle->event_key) return false;
  reinterpret_cast<EventHandlerB>(const_cast<void*>(handle->event_key))(handle->owner_stamp, team, value);
  return true;
}

bool event_read_c(const EventHandle* handle, MessageStream* reader) {
  if (!take(reader, kEventPayloadC)) return false;
  const uint32_t team = reader->read_u32();
  const uint32_t stage = reader->read_u32();
  const uint32_t value = reader->read_u32();
  if (!handle->owner_stamp || !handle->event_key) return false;
  reinterpret_cast<EventHandlerC>(const_cast<void*>(handle->event_key))(handle->owner_stamp, team, stage, value);
  return true;
}

bool event_send_d(EventHandle* handle, const Vec4& vector, uint32_t argument, uint32_t time) {
  uint8_t buffer[sc::kMessageBufferSize];
  MessageStream writer = MessageStream::writer(buffer, sizeof buffer);
  const float words[4] = {vector.x, vector.y, vector.z, vector.w};
  writer_write_le_words4(&writer, words);
  writer.write_u32(argument);
  writer.write_u32(time);
  return send(handle, &writer);
}

bool event_post_d(SharedObject* network, EventHandlerD key, const Vec4& vector, uint32_t argument) {
  if (!network) return false;
  const uint32_t clock = session_clock_ms(session_manager_get());
  EventHandle handle;
  // The object's own owner is passed as the stamp, so the ownership test in event_handle fails
  // only for a null owner. In that case, or when no entry qualifies, the handle stays null and is
  // still given to the send, whose answer is returned.
  event_handle_d(&handle, network, network->owner, key);
  return event_send_d(&handle, vector, argument, clock);
}

bool event_read_d(const EventHandle* handle, MessageStream* reader) {
  if (!take(reader, kEventPayloadD)) return false;
  float words[4];
  reader_read_le_words4(reader, words);
  const uint32_t argument = reader->read_u32();
  const uint32_t time = reader->read_u32();
  if (!handle->owner_stamp || !handle->event_key) return false;
  const Vec4 vector{words[0], words[1], words[2], words[3]};
  reinterpret_cast<EventHandlerD>(const_cast<void*>(handle->event_key))(handle->owner_stamp, vector, argument, time);
  return true;
}

void state_record_write(const StateRecord& r, MessageStream* writer) {
  const float position[4] = {r.position.x, r.position.y, r.position.z, r.position.w};
  const float facing[4] = {r.facing.x, r.facing.y, r.facing.z, r.facing.w};
  // The record goes out as two vectors and seven words, 32 + 28 = 60 bytes. The words travel as
  // unsigned and are cast back on reading, so -1 goes out as 0xFFFFFFFF and returns as -1.
  writer_write_le_words4(writer, position);
  writer_write_le_words4(writer, facing);
  for (int32_t w : {r.slot_word_a, r.slot_word_b, r.owner_value, r.entry_index, r.value_a, r.value_b, r.kind_value})
    writer->write_u32(uint32_t(w));
}

bool state_record_read(StateRecord* record, MessageStream* reader) {
  // The whole size is checked before the first read, so a short stream leaves the caller's record
  // unchanged.
  if (!reader->need(kStateRecordSize)) return false;
  float position[4], facing[4];
  reader_read_le_words4(reader, position);
  reader_read_le_words4(reader, facing);
  StateRecord r;
  r.position = Vec4{position[0], position[1], position[2], position[3]};
  r.facing = Vec4{facing[0], facing[1], facing[2], facing[3]};
  // This list must name the same members in the same order as state_record_write; a swapped pair
  // would exchange values without any error.
  for (int32_t* w : {&r.slot_word_a, &r.slot_word_b, &r.owner_value, &r.entry_index, &r.value_a, &r.value_b,
                     &r.kind_value})
    *w = int32_t(reader->read_u32());
  *record = r;
  return true;
}

StateComponent::StateComponent(const StateRecord& source)
    : ObjectMember(state_component_type_key(), false), record(source) {}

void StateComponent::write(MessageStream* stream) { state_record_write(record, stream); }
void StateComponent::read(MessageStream* stream, bool apply) { state_object_read(this, stream, apply); }

uint32_t state_component_type_key() {
  // Hashed on the first call and kept. The constructor and named_component_attach both use it, so
  // a component is registered under the key it was built with.
  static const uint32_t key = hash_string_65599(play_constants::kStateComponentName);
  return key;
}

StateComponent* named_component_construct(const StateRecord& source) {
  return new (std::nothrow) StateComponent(source);
}

Destructible* named_component_attach(ComponentRegistry* target, const StateRecord& source) {
  const uint32_t key = state_component_type_key();
  if (!target) return nullptr;
  StateComponent* component = named_component_construct(source);
  if (!component) return nullptr;
  Destructible* made = nullptr;
  // A refused component is still owned here and is deleted; after success it is left to the
  // registry, and the caller gets what the registration put in made.
  if (!target->component_register(key, component, &made)) {
    delete component;
    return nullptr;
  }
  return made;
}

bool state_object_read(StateComponent* component, MessageStream* reader, bool apply) {
  StateRecord scratch;
  // A read that is not to be applied still goes through the scratch record, so the stream moves
  // past the same 60 bytes and whatever follows is read from the right place.
  return state_record_read(apply && component ? &component->record : &scratch, reader);
}

}  // namespace vantor
