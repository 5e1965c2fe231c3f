// The game's named, replicated object. A game object (an entity, the game
// session, a session member) owns one and registers it under a name; the
// session manager keeps it by key and slot and sends its members' state to
// the other machines. It is not reference-counted: its owner deletes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/bases/kind_object.h"
#include "core/session/rate_meter.h"
#include "core/session/session_constants.h"

namespace vantor {

class ArbitratedValue;
class CreationRecord;
class MessageStream;
class ObjectMember;

// The handler a shared object tells that it was created or refreshed.
class ObjectListener : public Destructible {
 public:
  virtual void notify(Destructible* owner, MessageStream* stream) = 0;
};

class SharedObject : public Destructible {
 public:
  // shared_object_construct: unregistered, flags 0x0002, the next serial.
  SharedObject();
  // shared_object_destruct: unregisters, then deletes what the object owns.
  ~SharedObject() override;

  // Links of the session manager's intrusive lists.
  SharedObject* next = nullptr;
  SharedObject* prev = nullptr;
  uint32_t key;
  uint32_t base_key;
  int32_t slot;
  uint16_t flags = 0;
  uint8_t watched_count = 0;
  float rate;
  float priority;
  // One of the object's own values; not deleted through this field.
  ArbitratedValue* primary_value = nullptr;
  // The game object this one replicates; null while unregistered.
  Destructible* owner = nullptr;
  // Owned; the watched members stand first.
  std::vector<ObjectMember*> members;
  uint32_t serial;
  // The factory type that made the object from a creation payload; 0 otherwise.
  uint32_t type_key = 0;
  // Owned.
  CreationRecord* creation_record = nullptr;
  RateMeter meter;
  // Owned.
  std::vector<ArbitratedValue*> values;
  // Owned.
  ObjectListener* handler = nullptr;
  std::string name;
  uint32_t mask = 0;
  // Set for objects left out of team counts and averages.
  uint8_t excluded = 0;
  // The byte the object that holds this part sets when it departs (a
  // member's leaving byte); null for objects that never depart.
  const uint8_t* departed = nullptr;
};

// The deleting destructors: destroy, and free the memory when bit 0 is set.
void shared_object_delete(SharedObject* object, uint32_t flags);
void root_object_delete(Destructible* object, uint32_t flags);

uint8_t shared_object_excluded_get(const SharedObject* object);
// The departed byte of the object holding this part; 0 when it has none.
uint8_t object_departed_byte_get(const SharedObject* object);

// Adds a member (the object takes it): a watched one at the front, others at
// the back. Beyond the list's limits the member is refused and deleted.
bool object_attach_child(SharedObject* object, ObjectMember* member);

// Registers an unregistered object under the full name's key and the base
// key, for a slot (outside 0..7: none) and an owner; a refused registration
// leaves the object unregistered. With want_primary the object gets a
// primary value first.
void object_register(SharedObject* object, const uint32_t* key, const char* full_name, int32_t slot,
                     const uint32_t* base_key, Destructible* owner, bool want_primary);
// Formats the full name from the base name, the slot and the second argument
// (at most 511 characters) and registers under both names' keys.
void object_register_named(SharedObject* object, Destructible* owner, const char* base_name,
                           int32_t slot, uint32_t second, bool want_primary);
// Takes a registered object out of the session manager and clears its name,
// keys, slot and owner; flags and members stay.
void object_unregister(SharedObject* object);

// Inline: the entity worker asks it of every candidate target.
inline bool object_is_local(const SharedObject* object) {
  return (object->flags & session_constants::kFlagLocal) != 0;
}
void object_set_local(SharedObject* object, bool local);
void object_set_flag_bit1(SharedObject* object, bool set);
// The owning slot: the primary value's applied holder when there is one.
int32_t object_value_or_override(const SharedObject* object);
// The primary value is requested for this machine.
void object_primary_call1(SharedObject* object);
// 1 while some slot holds the primary value; 0 without one.
uint32_t object_primary_call8(SharedObject* object);
// Null when the index is not below the number of values.
ArbitratedValue* object_value_at(const SharedObject* object, uint32_t index);
// Makes a value with the next index and appends it (null when that fails).
ArbitratedValue* object_child_record_create(SharedObject* object, void (*on_acquire)(Destructible*, uint32_t),
                                            void (*on_release)(Destructible*, uint32_t), float timeout);

uint32_t object_mask_get(const SharedObject* object);
void object_mask_clear(SharedObject* object);
void object_mask_set(SharedObject* object, uint32_t value);
uint8_t object_mask_test(const SharedObject* object, uint32_t bits);
// n is taken modulo 64; 32..63 change nothing. Both answer the new mask.
uint32_t object_mask_set_bit(SharedObject* object, uint32_t n);
uint32_t object_mask_clear_bit(SharedObject* object, uint32_t n);

// Replaces (and deletes) the creation record and stores the type key.
void object_set_creation(SharedObject* object, CreationRecord* record, uint32_t type_key);
void object_set_identity(SharedObject* object, CreationRecord* record, uint32_t type_key, uint32_t serial);

// True at the first watched member that changed (marked changed and pending).
bool object_scan_watched_members(SharedObject* object);
// The state record: base key, serial, type key, the creation payload, then
// an index byte and the value of every member to send. Answers the entries.
uint8_t object_write_state(SharedObject* object, MessageStream* stream);
// The changed watched members as index byte and value. Answers the entries.
uint8_t object_children_write_changed(SharedObject* object, MessageStream* writer);
// Reads `count` member entries, stopping at an index beyond the list. A
// record that ends early is not applied at all and fails the stream.
bool object_read_members(SharedObject* object, MessageStream* stream, uint8_t count);
// The rest of a state record after its base key: serial, the skipped type
// key, the creation payload, then the member entries; all or nothing.
bool object_header_read(SharedObject* object, MessageStream* reader, uint8_t count);
// Commits every watched member that was sent.
void object_acknowledge_members(SharedObject* object);
// Tells the handler with the owner and an empty stream.
void object_listener_notify(SharedObject* object);
// Brings an object whose stamp is behind the session's current one up to
// date; stamps come with the session layer, until then every object is current.
void object_refresh_if_stale(SharedObject* object);

}  // namespace vantor
