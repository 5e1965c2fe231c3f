// The object event channels: small typed events sent through a shared
// object's message service, the team match's three and the positioned
// events of the scripts and the entity kinds. Each channel keeps the entries
// registered on it (event id, flag, name, option and the handler routine
// as the entry's key); a handle names an (owner, event) pair; the senders
// write the little-endian payload and the receivers read it and call the
// event's handler with the owner's game object. Also the 60-byte state
// record and the state component that carries one over the network. Main
// thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "core/shared/message_stream.h"
#include "core/shared/object_member.h"
#include "core/shared/object_message.h"
#include "core/shared/remote_methods.h"
#include "platform/maths/vector_math.h"

namespace vantor {

class Destructible;
class SharedObject;

enum class EventChannel : uint8_t { A = 0, B = 1, C = 2, D = 3 };

// The handler routines each channel calls: the owner's game object first.
using EventHandlerA = void (*)(Destructible* owner, uint8_t flag, uint32_t team);
using EventHandlerB = void (*)(Destructible* owner, uint32_t team, uint32_t value);
using EventHandlerC = void (*)(Destructible* owner, uint32_t team, uint32_t stage, uint32_t value);
using EventHandlerD = void (*)(Destructible* owner, const Vec4& vector, uint32_t argument, uint32_t time);

// The payload sizes: a byte and a word, two words, three words.
inline constexpr size_t kEventPayloadA = 5;
inline constexpr size_t kEventPayloadB = 8;
inline constexpr size_t kEventPayloadC = 12;
// A vector of four floats and two words.
inline constexpr size_t kEventPayloadD = 24;

class EventEntry : public NamedEntry {
 public:
  EventEntry(EventChannel channel, const uint32_t* id, uint8_t flag, const char* name, uint8_t option,
             const void* event_key);
  // The event delivered for a receiving object: the channel's receiver.
  bool invoke(Destructible* target, MessageStream* reader) override;

  EventChannel channel;
  const void* event_key;  // the handler routine
};

class EventHandle : public ObjectMessage {
 public:
  bool apply(MessageStream* reader) override;

  EventChannel channel = EventChannel::A;
  const void* event_key = nullptr;
  Destructible* owner_stamp = nullptr;
};

// The channel's entries, created on first use and kept until exit.
std::vector<EventEntry*>& event_channel(EventChannel channel);
EventEntry* event_entry_find(EventChannel channel, const void* key);

// Registers the event under the id in the handler map unless the channel
// already holds an entry with the key or the map already holds the id.
void event_entry_register(EventChannel channel, MethodTypeMap* map, const void* key, const uint32_t* id,
                          uint8_t flag, const char* name, uint8_t option);
void event_entry_register_a(MethodTypeMap* map, EventHandlerA key, const uint32_t* id, uint8_t flag,
                            const char* name, uint8_t option);
void event_entry_register_b(MethodTypeMap* map, EventHandlerB key, const uint32_t* id, uint8_t flag,
                            const char* name, uint8_t option);
void event_entry_register_c(MethodTypeMap* map, EventHandlerC key, const uint32_t* id, uint8_t flag,
                            const char* name, uint8_t option);
void event_entry_register_d(MethodTypeMap* map, EventHandlerD key, const uint32_t* id, uint8_t flag,
                            const char* name, uint8_t option);

// The full handle when the stamp is the owner's game object, the channel
// holds the key and the entry's flag is clear or the owner's flag bit 11
// set; otherwise the null handle (which sends nothing).
void event_handle(EventHandle* out, EventChannel channel, SharedObject* owner, Destructible* stamp,
                  const void* key);
void event_handle_a(EventHandle* out, SharedObject* owner, Destructible* stamp, EventHandlerA key);
void event_handle_b(EventHandle* out, SharedObject* owner, Destructible* stamp, EventHandlerB key);
void event_handle_c(EventHandle* out, SharedObject* owner, Destructible* stamp, EventHandlerC key);
void event_handle_d(EventHandle* out, SharedObject* owner, Destructible* stamp, EventHandlerD key);

// Senders: the payload goes to the other machines and is applied here.
bool event_send_a(EventHandle* handle, uint8_t value, uint32_t argument);
bool event_send_b(EventHandle* handle, uint32_t team, uint32_t value);
bool event_send_c(EventHandle* handle, uint32_t team, uint32_t stage, uint32_t value);
bool event_send_d(EventHandle* handle, const Vec4& vector, uint32_t argument, uint32_t time);
// The positioned event of the network part's game object, stamped with the
// session clock.
bool event_post_d(SharedObject* network, EventHandlerD key, const Vec4& vector, uint32_t argument);

// Receivers: a payload shorter than the channel's is consumed and dropped;
// a handle without a stamp or a key calls nothing.
bool event_read_a(const EventHandle* handle, MessageStream* reader);
bool event_read_b(const EventHandle* handle, MessageStream* reader);
bool event_read_c(const EventHandle* handle, MessageStream* reader);
bool event_read_d(const EventHandle* handle, MessageStream* reader);

// A state record: two vectors and seven words, 60 bytes on the wire. A
// participant's respawn request is one.
struct StateRecord {
  Vec4 position;
  Vec4 facing;
  int32_t slot_word_a = -1;
  int32_t slot_word_b = -1;
  int32_t owner_value = 0;
  int32_t entry_index = 0;
  int32_t value_a = 0;
  int32_t value_b = 0;
  int32_t kind_value = 0;
};
inline constexpr size_t kStateRecordSize = 60;

void state_record_write(const StateRecord& record, MessageStream* writer);
// The whole record or nothing: a stream too short for it is failed and the
// record stays as it was.
bool state_record_read(StateRecord* record, MessageStream* reader);

// A state record carried by a shared object under the component type's key.
class StateComponent : public ObjectMember {
 public:
  explicit StateComponent(const StateRecord& source);
  void write(MessageStream* stream) override;
  void read(MessageStream* stream, bool apply) override;
  void* value_address() override { return &record; }
  bool changed() override { return false; }
  void acknowledge() override {}

  uint8_t flag = 0;
  StateRecord record;
};

// The component type's key, computed once.
uint32_t state_component_type_key();
// A component with a copy of the source; null when it cannot be made.
StateComponent* named_component_construct(const StateRecord& source);
// An object that keeps components by their type key (a shared object's
// named registry). Registering hands the component over and answers the
// object the target made for it (null for none); a refused component stays
// the caller's.
class ComponentRegistry {
 public:
  virtual ~ComponentRegistry() = default;
  virtual bool component_register(uint32_t key, StateComponent* component, Destructible** made) = 0;
};
// A state component with a copy of the source, registered in the target
// under the component type's key; a refused one is destroyed. Answers what
// the registration made, null for nothing (or no target).
Destructible* named_component_attach(ComponentRegistry* target, const StateRecord& source);
// Reads a record's bytes: into the component's record when applying, else
// into a scratch record that is dropped. Either way exactly 60 bytes, or a
// failed stream and nothing changed.
bool state_object_read(StateComponent* component, MessageStream* reader, bool apply);

}  // namespace vantor
