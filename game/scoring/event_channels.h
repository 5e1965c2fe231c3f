// The object event channels of the team match: small typed events sent
// through a shared object's message service. Each channel keeps the entries
// registered on it (event id, flag, name, option and the handler routine
// as the entry's key); a handle names an (owner, event) pair; the senders
// write the little-endian payload and the receivers read it and call the
// event's handler with the owner's game object. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "core/shared/message_stream.h"
#include "core/shared/object_message.h"
#include "core/shared/remote_methods.h"

namespace vantor {

class Destructible;
class SharedObject;

enum class EventChannel : uint8_t { A = 0, B = 1, C = 2 };

// The handler routines each channel calls: the owner's game object first.
using EventHandlerA = void (*)(Destructible* owner, uint8_t flag, uint32_t team);
using EventHandlerB = void (*)(Destructible* owner, uint32_t team, uint32_t value);
using EventHandlerC = void (*)(Destructible* owner, uint32_t team, uint32_t stage, uint32_t value);

// The payload sizes: a byte and a word, two words, three words.
inline constexpr size_t kEventPayloadA = 5;
inline constexpr size_t kEventPayloadB = 8;
inline constexpr size_t kEventPayloadC = 12;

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

// The full handle when the stamp is the owner's game object, the channel
// holds the key and the entry's flag is clear or the owner's flag bit 11
// set; otherwise the null handle (which sends nothing).
void event_handle(EventHandle* out, EventChannel channel, SharedObject* owner, Destructible* stamp,
                  const void* key);
void event_handle_a(EventHandle* out, SharedObject* owner, Destructible* stamp, EventHandlerA key);
void event_handle_b(EventHandle* out, SharedObject* owner, Destructible* stamp, EventHandlerB key);
void event_handle_c(EventHandle* out, SharedObject* owner, Destructible* stamp, EventHandlerC key);

// Senders: the payload goes to the other machines and is applied here.
bool event_send_a(EventHandle* handle, uint8_t value, uint32_t argument);
bool event_send_b(EventHandle* handle, uint32_t team, uint32_t value);
bool event_send_c(EventHandle* handle, uint32_t team, uint32_t stage, uint32_t value);

// Receivers: a payload shorter than the channel's is consumed and dropped;
// a handle without a stamp or a key calls nothing.
bool event_read_a(const EventHandle* handle, MessageStream* reader);
bool event_read_b(const EventHandle* handle, MessageStream* reader);
bool event_read_c(const EventHandle* handle, MessageStream* reader);

}  // namespace vantor
