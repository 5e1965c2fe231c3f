// Members of a shared object: small objects bound to one game variable each
// that tell whether it changed, write it into a stream and read it back;
// and the creation record, which carries an object's creation payload.
#pragma once

#include <cstdint>

#include "core/shared/message_stream.h"

namespace vantor {

class Destructible;
class ObjectGroup;

// Every member class keeps its type key (the 65599 hash of its type name,
// computed once per class) and a flags byte: 0x01 watched, 0x02 changed,
// 0x04 send pending.
class ObjectMember {
 public:
  ObjectMember(uint32_t type_key, bool watched);
  ObjectMember(const ObjectMember&) = delete;
  ObjectMember& operator=(const ObjectMember&) = delete;
  virtual ~ObjectMember() = default;

  virtual void write(MessageStream* stream) = 0;
  // apply set: store the value; clear: consume the same bytes only. A stream
  // too short for the value is marked failed and nothing is stored.
  virtual void read(MessageStream* stream, bool apply) = 0;
  // The address of the member's value (a creation record answers its payload).
  virtual void* value_address() = 0;
  // True when the bound variable differs from what was last sent.
  virtual bool changed() = 0;
  // After a send: what was sent becomes the last sent value.
  virtual void acknowledge() = 0;

  uint32_t type_key;
  uint8_t flags;
};

// One byte of game state, one byte on the wire.
class ByteMember : public ObjectMember {
 public:
  // byte_member_construct: last_sent starts as the bound byte's value.
  ByteMember(uint8_t* bound, bool watched);

  static uint32_t class_type_key();

  void write(MessageStream* stream) override;
  void read(MessageStream* stream, bool apply) override;
  void* value_address() override { return bound; }
  bool changed() override { return *bound != last_sent; }
  void acknowledge() override { last_sent = *bound; }

  uint8_t last_sent;
  uint8_t* bound;

 protected:
  ByteMember(uint32_t type_key, uint8_t* bound, bool watched);
};

// An object's creation payload with the member interface: written into a
// state record after its three head words and read back with it.
class CreationRecord : public ObjectMember {
 public:
  // creation_record_construct: flags 0, the payload copied from the source
  // (a null source leaves it zero).
  explicit CreationRecord(const PeerDescriptor* source);

  static uint32_t class_type_key();

  void write(MessageStream* stream) override;
  void read(MessageStream* stream, bool apply) override;
  void* value_address() override { return &payload; }
  bool changed() override { return false; }
  void acknowledge() override {}

  PeerDescriptor payload;
};

// Copies head, length and value; the data bytes only when the length is at
// most 128 (the rest of the data stays zero, and so does all of it otherwise).
void creation_payload_copy(PeerDescriptor* destination, const PeerDescriptor* source);
// The 204-byte wire form; each field stored only when it fits, the position
// advancing by 204 in any case.
void creation_payload_write(MessageStream* stream, const PeerDescriptor* payload);
// The 128 data bytes, then the length.
void data_block_write(MessageStream* stream, const uint8_t* data, uint32_t data_length);
// apply set: reads the wire form into the record's payload; clear: consumes
// it. A short stream is marked failed and the payload stays as it was.
void creation_record_read(CreationRecord* record, MessageStream* stream, bool apply);
PeerDescriptor* creation_record_payload(CreationRecord* record);

// The local path of creation: a record is made from the payload and the
// registry's factory for the record class makes the game object for the
// local slot. Answers the game object, or null.
Destructible* object_create_from_payload(ObjectGroup* registry, const PeerDescriptor* payload);
// The factory filed under the key makes the game object; when it registered
// a shared object, the record becomes that object's creation record and a
// full state is due. Takes the record: one that is not stored is deleted.
Destructible* object_create_by_factory(ObjectGroup* registry, uint32_t type_key, CreationRecord* record);

}  // namespace vantor
