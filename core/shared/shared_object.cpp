/*
 * Holds the state of one replicated object: its registration in the session, the members and
 * arbitrated values it owns, and the reading and writing of its state. Registration gives it a
 * key, and a key equal to kNoKey marks it as unregistered. Watched members form a prefix of the
 * member list, so the change scan and the delta writer stop at watched_count, while a full state
 * walks the whole list. Each written entry is a member's position followed by its data, which the
 * readers use to find the member again. After a message has gone out, send_object_updates calls
 * object_acknowledge_members to settle the changes it carried.
 */
#include "core/shared/shared_object.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "core/session/arbitrated_value.h"
#include "core/objects/hashes.h"
#include "core/shared/message_stream.h"
#include "core/shared/object_member.h"
#include "core/session/session_constants.h"
#include "core/session/session_context.h"
#include "core/session/session_manager.h"

namespace vantor {

namespace sc = session_constants;

// The serial comes from a counter in the current session context, so a context has to exist before
// an object is built. Starting with kNoKey is what lets object_register accept the object later.
SharedObject::SharedObject()
    : key(sc::kNoKey),
      base_key(sc::kNoBaseKey),
      slot(sc::kNoSlot),
      rate(sc::kObjectRateDefault),
      priority(sc::kObjectRateDefault),
      serial(session_context_current()->object_serial_counter++) {
  rate_meter_init(&meter);
  flags |= sc::kFlagReplicating;
}

SharedObject::~SharedObject() {
  // Unregistering comes first, while the key and the members are still in place for the registry
  // to work with.
  object_unregister(this);
  for (size_t i = 0; i < members.size(); ++i) delete members[i];
  members.clear();
  watched_count = 0;
  for (size_t i = 0; i < values.size(); ++i) delete values[i];
  values.clear();
  // The primary value is also an entry of values, created through object_child_record_create, so
  // the loop above has already deleted it and only the pointer is reset.
  primary_value = nullptr;
  delete handler;
  handler = nullptr;
  // The object owns its creation record.
  delete creation_record;
  creation_record = nullptr;
  name.clear();
}

void shared_object_delete(SharedObject* object, uint32_t flags) { destroy_with_flags(object, flags); }
void root_object_delete(Destructible* object, uint32_t flags) { destroy_with_flags(object, flags); }

uint8_t shared_object_excluded_get(const SharedObject* object) { return object->excluded; }
uint8_t object_departed_byte_get(const SharedObject* object) { return object->departed ? *object->departed : 0; }

// Takes ownership of the member in every case: when a limit is reached the member is deleted, so
// after false the caller must not touch it again.
bool object_attach_child(SharedObject* object, ObjectMember* member) {
  if (!member) return false;
  const bool watched = (member->flags & sc::kMemberWatched) != 0;
  if (object->members.size() >= sc::kMaxMembers ||
      (watched && object->watched_count >= sc::kMaxWatchedMembers)) {
    delete member;
    return false;
  }
  if (watched) {
    // Going in at the front keeps the watched members at positions 0 to watched_count - 1.
    // Attaching plain A, then watched B, then watched C gives C, B, A with a count of 2. Earlier
    // members shift, and positions are what messages carry, so both ends need the same attach
    // order.
    object->members.insert(object->members.begin(), member);
    object->watched_count += 1;
    object->flags |= sc::kFlagWatchedMembers;
  } else {
    object->members.push_back(member);
  }
  return true;
}

namespace {

void clear_registration(SharedObject* object) {
  object->name.clear();
  object->slot = sc::kNoSlot;
  object->base_key = sc::kNoBaseKey;
  object->owner = nullptr;
  object->key = sc::kNoKey;
}

}  // namespace

void object_register(SharedObject* object, const uint32_t* key, const char* full_name, int32_t slot,
                     const uint32_t* base_key, Destructible* owner, bool want_primary) {
  if (object->key != sc::kNoKey) return;
  object->name = full_name ? full_name : "";
  // The unsigned comparison rejects negative slots as well: -1 becomes 4294967295, is not below
  // kSlotCount, and is stored as kNoSlot.
  object->slot = uint32_t(slot) < uint32_t(sc::kSlotCount) ? slot : sc::kNoSlot;
  object->base_key = *base_key;
  object->owner = owner;
  if (want_primary && !object->primary_value) {
    object->primary_value = object_child_record_create(object, nullptr, nullptr, sc::kPrimaryValueTimeout);
  }
  // The key has to be set before registry_register sees the object. If registration fails,
  // clear_registration puts kNoKey back so that a later attempt is accepted; a primary value
  // created above stays and is reused then.
  object->key = *key;
  for (ArbitratedValue* value : object->values) {
    if (value) arbitrated_set_applied(value, object->slot);
  }
  SessionManager* manager = session_manager_get();
  if (object->key == sc::kNoKey || !manager || !registry_register(manager, object)) {
    clear_registration(object);
    return;
  }
  object->flags |= sc::kFlagRegistered;
}

void object_register_named(SharedObject* object, Destructible* owner, const char* base_name,
                           int32_t slot, uint32_t second, bool want_primary) {
  char full_name[sc::kRegisterNameBuffer] = {};
  std::snprintf(full_name, sizeof(full_name), sc::kRegisterNameFormat, base_name ? base_name : "", slot,
                second);
  const uint32_t key = name_key(full_name);
  const uint32_t base_key = name_key(base_name);
  object_register(object, &key, full_name, slot, &base_key, owner, want_primary);
}

// Calling this twice is harmless, since the first call resets the key and the second returns at
// once. The destructor relies on that after an explicit unregister.
void object_unregister(SharedObject* object) {
  if (object->key == sc::kNoKey) return;
  if (SessionManager* manager = session_manager_get()) registry_unregister(manager, object);
  clear_registration(object);
}


void object_set_local(SharedObject* object, bool local) {
  object->flags &= uint16_t(~sc::kFlagLocal);
  if (local) object->flags |= sc::kFlagLocal;
}

void object_set_flag_bit1(SharedObject* object, bool set) {
  if (set) {
    object->flags |= sc::kFlagReplicating;
  } else {
    object->flags &= uint16_t(~sc::kFlagReplicating);
  }
}

int32_t object_value_or_override(const SharedObject* object) {
  if (!object->primary_value) return object->slot;
  return object->primary_value->applied_holder_get();
}

void object_primary_call1(SharedObject* object) {
  if (object->primary_value) object->primary_value->request(nullptr);
}

uint32_t object_primary_call8(SharedObject* object) {
  return object->primary_value ? object->primary_value->has_holder() : 0;
}

ArbitratedValue* object_value_at(const SharedObject* object, uint32_t index) {
  return index < object->values.size() ? object->values[index] : nullptr;
}

ArbitratedValue* object_child_record_create(SharedObject* object, HoldHook on_acquire, HoldHook on_release,
                                            float timeout) {
  // The index handed to the value is its position in the list. A failed allocation still takes a
  // position, as a null entry, which is why object_register tests each value.
  const uint32_t index = uint32_t(object->values.size());
  auto* value = new (std::nothrow)
      ArbitratedValue(object, index, nullptr, nullptr, timeout, on_acquire, on_release, true);
  object->values.push_back(value);
  return value;
}

uint32_t object_mask_get(const SharedObject* object) { return object->mask; }
void object_mask_clear(SharedObject* object) { object->mask = 0; }
void object_mask_set(SharedObject* object, uint32_t value) { object->mask = value; }
uint8_t object_mask_test(const SharedObject* object, uint32_t bits) { return (object->mask & bits) ? 1 : 0; }

// The bit number wraps at 64, but the mask has only 32 bits: 65 sets bit 1, while 33 changes
// nothing. The guard also avoids a shift by 32 or more, which is undefined for this type.
uint32_t object_mask_set_bit(SharedObject* object, uint32_t n) {
  n &= 63;
  if (n < 32) object->mask |= 1u << n;
  return object->mask;
}

uint32_t object_mask_clear_bit(SharedObject* object, uint32_t n) {
  n &= 63;
  if (n < 32) object->mask &= ~(1u << n);
  return object->mask;
}

void object_set_creation(SharedObject* object, CreationRecord* record, uint32_t type_key) {
  // Setting the record the object already holds must not delete it, or the object would keep a
  // dangling pointer.
  if (object->creation_record != record) delete object->creation_record;
  object->creation_record = record;
  object->type_key = type_key;
}

void object_set_identity(SharedObject* object, CreationRecord* record, uint32_t type_key, uint32_t serial) {
  object_set_creation(object, record, type_key);
  // Replaces the serial drawn at construction. Full states are ordered by it, lowest first, so a
  // change made while the object is listed shows when the priority list is next advanced.
  object->serial = serial;
}

bool object_scan_watched_members(SharedObject* object) {
  if (!(object->flags & sc::kFlagWatchedMembers)) return false;
  for (size_t i = 0; i < object->watched_count && i < object->members.size(); ++i) {
    ObjectMember* member = object->members[i];
    if (!member || !(member->flags & sc::kMemberWatched)) continue;
    if (member->changed()) {
      member->flags |= sc::kMemberChanged | sc::kMemberSendPending;
      // Stops at the first change found, so the flags of the watched members behind it stay as
      // they were.
      return true;
    }
    member->flags &= uint8_t(~sc::kMemberChanged);
  }
  return false;
}

uint8_t object_write_state(SharedObject* object, MessageStream* stream) {
  stream->write_u32(object->base_key);
  stream->write_u32(object->serial);
  stream->write_u32(object->type_key);
  if (object->creation_record) object->creation_record->write(stream);
  uint8_t written = 0;
  for (size_t i = 0; i < object->members.size(); ++i) {
    ObjectMember* member = object->members[i];
    if (!member) continue;
    // A pending member is written without asking whether it changed again, so a full state also
    // carries values that earlier deltas already sent.
    if (!(member->flags & sc::kMemberSendPending)) {
      if (!member->changed()) {
        member->flags &= uint8_t(~sc::kMemberChanged);
        continue;
      }
      member->flags |= sc::kMemberChanged | sc::kMemberSendPending;
    }
    stream->write_u8(uint8_t(i));
    member->write(stream);
    ++written;
  }
  return written;
}

// When nothing changed, nothing is written and the message stays at header size, which
// send_object_updates takes as a reason to transmit nothing.
uint8_t object_children_write_changed(SharedObject* object, MessageStream* writer) {
  uint8_t written = 0;
  for (size_t i = 0; i < object->watched_count && i < object->members.size(); ++i) {
    ObjectMember* member = object->members[i];
    if (!member || !(member->flags & sc::kMemberWatched)) continue;
    if (!member->changed()) {
      member->flags &= uint8_t(~sc::kMemberChanged);
      continue;
    }
    member->flags |= sc::kMemberChanged | sc::kMemberSendPending;
    writer->write_u8(uint8_t(i));
    member->write(writer);
    ++written;
  }
  return written;
}

namespace {

// Reads the entries with or without applying them; stops at an index beyond
// the list, as the writer never sends one.
void read_entries(SharedObject* object, MessageStream* stream, uint8_t count, bool apply) {
  for (uint32_t n = 0; n < count && !stream->failed(); ++n) {
    const uint8_t index = stream->read_u8();
    if (stream->failed() || index >= object->members.size()) return;
    ObjectMember* member = object->members[index];
    if (!member) return;
    member->read(stream, apply);
  }
}

}  // namespace

bool object_read_members(SharedObject* object, MessageStream* stream, uint8_t count) {
  // A peer's record is checked whole before any member takes a value.
  MessageStream probe = *stream;
  // The dry run moves only the copy, so the second pass starts again from the same position. A
  // failure is passed on to the caller's stream, which the probe does not touch.
  read_entries(object, &probe, count, false);
  if (probe.failed()) {
    stream->fail();
    return false;
  }
  read_entries(object, stream, count, true);
  return !stream->failed();
}

bool object_header_read(SharedObject* object, MessageStream* reader, uint8_t count) {
  MessageStream probe = *reader;
  // The 8 bytes are the serial and the type key. The base key that object_write_state puts before
  // them must already have been consumed by the caller.
  probe.skip(8);
  // The record is read only if this object has one, so it must be set before the call whenever the
  // writer's object had one; otherwise the entries would be read from the wrong offset.
  if (object->creation_record) object->creation_record->read(&probe, false);
  read_entries(object, &probe, count, false);
  if (probe.failed()) {
    reader->fail();
    return false;
  }
  object->serial = reader->read_u32();
  reader->skip(4);
  if (object->creation_record) object->creation_record->read(reader, true);
  read_entries(object, reader, count, true);
  return !reader->failed();
}

void object_acknowledge_members(SharedObject* object) {
  for (ObjectMember* member : object->members) {
    if (!member) continue;
    const uint8_t both = sc::kMemberWatched | sc::kMemberChanged;
    // Pending stays set here and only the changed mark is cleared, so the next full state still
    // includes the member.
    if ((member->flags & both) != both) continue;
    member->acknowledge();
    member->flags &= uint8_t(~sc::kMemberChanged);
  }
}

void object_listener_notify(SharedObject* object) {
  if (!object->handler) return;
  uint8_t byte = 0;
  // The handler gets a valid stream with nothing written to it, backed by a local byte, so it must
  // not keep the pointer after returning.
  MessageStream empty = MessageStream::writer(&byte, 1);
  object->handler->notify(object->owner, &empty);
}

void object_refresh_if_stale(SharedObject*) {}

}  // namespace vantor
