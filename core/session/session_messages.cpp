/*
 * Frames the session's messages, sends them to the other slots and applies the ones that arrive.
 * On the way out a header and a body go into one stack buffer, and the manager's send context, set
 * from the message's key for the length of one send, decides which slots get it. On the way in the
 * size and the sender slot are checked first, then the type picks a handler that works on the
 * shared object found by the header's key. Both directions share state on the session manager: the
 * joined mark, the per-slot acknowledgement marks, the send context and the origin of the call
 * being run. State asked for by another machine is not sent here; the objects concerned only get
 * the full-state flag.
 */
#include "core/session/session_messages.h"

#include "core/session/arbitrated_value.h"
#include "core/network/net_interfaces.h"
#include "core/shared/object_group.h"
#include "core/shared/remote_methods.h"
#include "core/session/session_clock.h"
#include "core/session/session_constants.h"
#include "core/session/session_manager.h"
#include "core/shared/shared_object.h"

namespace vantor {

namespace sc = session_constants;

namespace {

// The cast turns a negative slot into a very large number, so one comparison refuses both ends of
// the range, kNoSlot included.
bool slot_valid(int32_t slot) { return uint32_t(slot) < uint32_t(sc::kSlotCount); }

// Leaves the length alone: session_send_message fills it in from the body, and
// session_time_sync_send sets its own.
SessionHeader header_of(uint8_t type, uint32_t key, const SessionManager* manager) {
  SessionHeader header;
  header.type = type;
  header.key = key;
  header.sender = manager->local_slot;
  return header;
}

// An empty slot, or an object that is not a network member, makes the cast null and counts as a
// failed send. The holder is released only after the send, because the member is used through it
// until then.
bool send_to_member(const SessionManager* manager, int32_t slot, const uint8_t* data, uint32_t length, bool flag) {
  RefHolder holder;
  session_manager_slot_member(&holder, manager, slot);
  auto* member = dynamic_cast<NetworkMember*>(holder.object);
  const bool sent = member && member->send(data, length, flag);
  ref_release(&holder);
  return sent;
}

}  // namespace

// The field order is the wire format and must stay in step with message_header_read: widths of 1,
// 1, 2, 4 and 4 bytes, 12 in all. The sender travels as unsigned and is cast back on reading, so a
// negative slot survives the trip.
void message_header_write(const SessionHeader* header, MessageStream* stream) {
  stream->write_u8(header->type);
  stream->write_u8(header->byte1);
  stream->write_u16(header->length);
  stream->write_u32(header->key);
  stream->write_u32(uint32_t(header->sender));
}

bool message_header_read(SessionHeader* header, MessageStream* reader) {
  // Checked once for the whole header, so a short buffer fails before the header is touched.
  if (!reader->need(sc::kHeaderSize)) return false;
  header->type = reader->read_u8();
  header->byte1 = reader->read_u8();
  header->length = reader->read_u16();
  header->key = reader->read_u32();
  header->sender = int32_t(reader->read_u32());
  return true;
}

// A set bit in the send context leaves that slot out. With slots 0 to 3 present, slot 0 local and
// a context of 0b0100, the result is 0b1010: slots 1 and 3. The whole-session value is passed
// through as it is and must be tested before the result is read as a mask.
uint32_t session_send_recipients(const SessionManager* manager) {
  if (manager->send_context == sc::kSendToWholeSession) return sc::kSendToWholeSession;
  uint32_t recipients = 0;
  for (int32_t s = 0; s < sc::kSlotCount; ++s) {
    if (s == manager->local_slot || !manager->slot_present[s]) continue;
    if (!(manager->send_context & (1u << s))) recipients |= 1u << s;
  }
  return recipients;
}

// A valid target gets the message alone, whatever the send context says; kNoSlot means everyone
// the context allows, and other values are refused. The context is only read here, so it has to be
// set before the call.
bool session_transmit(SessionManager* manager, const MessageStream* stream, int32_t target, bool flag) {
  if (!manager->session || session_state_word(manager) < 2) return false;
  if (stream->overflowed()) return false;
  const uint8_t* data = stream->data();
  const uint32_t length = uint32_t(stream->written());
  if (slot_valid(target)) return send_to_member(manager, target, data, length, flag);
  if (target != sc::kNoSlot) return false;
  if (manager->send_context == sc::kSendToWholeSession) {
    return session_send_all(manager->session, data, length, flag);
  }
  const uint32_t recipients = session_send_recipients(manager);
  bool sent = true;
  for (int32_t s = 0; s < sc::kSlotCount; ++s) {
    // The send stands left of the &&, so one slot's failure does not keep the later slots from
    // getting the message. With no recipients the result stays true.
    if (recipients & (1u << s)) sent = send_to_member(manager, s, data, length, flag) && sent;
  }
  return sent;
}

bool session_send_message(SessionManager* manager, const SessionHeader& header, const MessageStream* body,
                          int32_t target, bool flag) {
  // A body that does not fit whole is not sent cut.
  if (body->overflowed() || body->written() > sc::kMaxBodySize) return false;
  // Out of a session nothing is transmitted: every shot's message of a play
  // alone ends here, the send context left as a send leaves it.
  if (!manager->session) {
    const uint32_t none = sc::kNoObjectId;
    session_manager_set_send_context(manager, &none);
    return false;
  }
  // Must come before session_transmit, which takes its recipients from this context.
  session_manager_set_send_context(manager, &header.key);
  uint8_t buffer[sc::kMessageBufferSize];
  MessageStream stream = MessageStream::writer(buffer, sizeof(buffer));
  // The caller's header is const and its length is not relied on: the copy takes the body's real
  // size, which the receiver uses to find the end of the message.
  SessionHeader sent_header = header;
  sent_header.length = uint16_t(body->written());
  message_header_write(&sent_header, &stream);
  stream_append(&stream, body);
  const bool sent = session_transmit(manager, &stream, target, flag);
  // Puts the context back to the one for no object, so a later send that sets none of its own,
  // such as the time sync, does not inherit this message's exclusions.
  const uint32_t none = sc::kNoObjectId;
  session_manager_set_send_context(manager, &none);
  return sent;
}

// The method key goes in front of the arguments, the order receive_object_message reads them in.
// The method's own entry decides whether the send is reliable; a key missing from the map is still
// sent, but unreliably. A call too long for the buffer is dropped whole.
void session_send_object_message(SessionManager* manager, const uint32_t* target_key, const uint32_t* kind,
                                 const MessageStream* writer) {
  const NamedEntry* method = map_find_value(static_map_get(), kind);
  const bool reliable = method && method->reliable;
  uint8_t buffer[sc::kMessageBufferSize];
  MessageStream body = MessageStream::writer(buffer, sizeof(buffer));
  body.write_u32(*kind);
  stream_append(&body, writer);
  if (body.overflowed()) return;
  session_send_message(manager, header_of(sc::kTypeObjectMessage, *target_key, manager), &body, sc::kNoSlot,
                       reliable);
}

namespace {

// The stream writes into the caller's buffer, which must hold 4 bytes and stay alive until the
// body has been sent.
MessageStream announcement_body(uint8_t* buffer, uint32_t key) {
  MessageStream body = MessageStream::writer(buffer, 4);
  body.write_u32(key);
  return body;
}

}  // namespace

// A null group announces the whole session under kNoneKey. The first such announcement also makes
// this machine joined, which is what lets receive_state take full states; group announcements and
// repeats stop after the send.
void session_manager_announce(SessionManager* manager, ObjectGroup* group) {
  const uint32_t key = group ? group->group_key : sc::kNoneKey;
  uint8_t buffer[4];
  const MessageStream body = announcement_body(buffer, key);
  const bool sent =
      session_send_message(manager, header_of(sc::kTypeAnnounce, sc::kNoObjectId, manager), &body, sc::kNoSlot, true);
  // A new announcement needs new acknowledgements, so the old ones are dropped, but only if it
  // really went out. The local slot keeps its mark, since its own messages are ignored on receipt.
  if (sent) {
    for (int32_t s = 0; s < sc::kSlotCount; ++s) {
      if (s != manager->local_slot) manager->slot_acknowledged[s] = 0;
    }
  }
  if (manager->joined || key != sc::kNoneKey) return;
  // One waiting slot is enough: the flag belongs to the objects and not to a slot, so marking
  // again for a second slot would change nothing.
  for (int32_t s = 0; s < sc::kSlotCount; ++s) {
    if (s != manager->local_slot && manager->slot_present[s] && manager->slot_awaiting_ack[s]) {
      session_mark_full_state(manager, sc::kNoneKey);
      break;
    }
  }
  if (slot_valid(manager->local_slot)) {
    for (SharedObject* o = manager->owned[manager->local_slot].first; o; o = o->next) object_set_flag_bit1(o, true);
  }
  // Set whether or not the announcement was sent, so outside a session the steps above also run
  // only once.
  manager->joined = 1;
}

// Announces the whole session to one slot, without touching the joined mark or the
// acknowledgements that session_manager_announce manages.
bool session_announce_to_slot(SessionManager* manager, int32_t slot) {
  uint8_t buffer[4];
  const MessageStream body = announcement_body(buffer, sc::kNoneKey);
  return session_send_message(manager, header_of(sc::kTypeAnnounce, sc::kNoObjectId, manager), &body, slot, true);
}

// Only raises flags; nothing is sent from here. kNoneKey covers the local slot's owned objects and
// the priority list, while another key covers just the local children of that group, and an
// unknown group changes nothing.
void session_mark_full_state(SessionManager* manager, uint32_t group_key) {
  if (group_key == sc::kNoneKey) {
    if (slot_valid(manager->local_slot)) {
      for (SharedObject* o = manager->owned[manager->local_slot].first; o; o = o->next) o->flags |= sc::kFlagFullState;
    }
    for (SharedObject* o = manager->priority_list.first; o; o = o->next) o->flags |= sc::kFlagFullState;
    return;
  }
  ObjectGroup* group = registry_find_group(manager, &group_key);
  if (!group) return;
  for (SharedObject* child : group->children) {
    if (child && object_is_local(child)) child->flags |= sc::kFlagFullState;
  }
}

bool session_send_header_only(SessionManager* manager, uint8_t type, const uint32_t* id) {
  return manager->send_header_only(type, id);
}

bool session_send_to_all(SessionManager* manager, const SessionHeader& header, const MessageStream* body,
                         bool reliable) {
  return manager->send_to_all(header, body, reliable);
}

bool session_transmit_to_all(SessionManager* manager, const MessageStream* stream) {
  return manager->transmit_to_all(stream);
}

// Goes straight to session_transmit, so the id does not set the send context: the recipients
// follow the context as it stands.
bool SessionManager::send_header_only(uint8_t type, const uint32_t* id) {
  uint8_t buffer[sc::kHeaderSize];
  MessageStream stream = MessageStream::writer(buffer, sizeof(buffer));
  const SessionHeader header = header_of(type, *id, this);
  message_header_write(&header, &stream);
  return session_transmit(this, &stream, sc::kNoSlot, true);
}

bool SessionManager::send_to_all(const SessionHeader& header, const MessageStream* body, bool reliable) {
  return session_send_message(this, header, body, sc::kNoSlot, reliable);
}

bool SessionManager::transmit_to_all(const MessageStream* stream) {
  return session_transmit(this, stream, sc::kNoSlot, true);
}

bool session_time_sync_send(SessionManager* manager) {
  const uint32_t now = session_clock_ms(manager);
  uint8_t buffer[sc::kTimeSyncMessageSize];
  MessageStream stream = MessageStream::writer(buffer, sizeof(buffer));
  SessionHeader header = header_of(sc::kTypeTimeSync, sc::kNoObjectId, manager);
  // Two 32-bit words, the sequence and the clock. It is set by hand because this message does not
  // pass through session_send_message.
  header.length = 8;
  message_header_write(&header, &stream);
  stream.write_u32(manager->sync_sequence);
  stream.write_u32(now);
  // Wraps from kSyncSeriesLength - 1 to 0, which keeps the number in the range receive_time_sync
  // accepts. It moves on even if the send below fails.
  manager->sync_sequence = (manager->sync_sequence + 1) % sc::kSyncSeriesLength;
  return session_transmit(manager, &stream, sc::kNoSlot, true);
}

void object_announce(ObjectGroup* group) {
  if (SessionManager* manager = session_manager_get()) session_manager_announce(manager, group);
}

uint32_t session_receive_message(const uint8_t* data, uint32_t length, int32_t sender_slot) {
  return session_receive_message_from(data, length, sender_slot, 0);
}

// Returns the header size plus the body bytes the handlers read, or 0 when the message is refused
// before dispatch. A time sync read in full gives kHeaderSize + 8.
uint32_t session_receive_message_from(const uint8_t* data, uint32_t length, int32_t sender_slot,
                                      uint32_t sender_hash) {
  if (!data || length < sc::kHeaderSize) return 0;
  MessageStream head = MessageStream::reader(data, sc::kHeaderSize);
  SessionHeader header;
  if (!message_header_read(&header, &head)) return 0;
  const size_t total = sc::kHeaderSize + size_t(header.length);
  // The first test refuses a header that claims more body than arrived, the second a message
  // larger than a sender's buffer could hold.
  if (total > length || total > sc::kMessageBufferSize) return 0;
  // The sender is the slot the transport knows, never what the header claims.
  if (header.sender < sc::kNoSlot || header.sender >= sc::kSlotCount || header.sender != sender_slot) return 0;
  SessionManager* manager = session_manager_get();
  if (!manager) return 0;
  // The reader ends at the declared length, so a handler cannot run on into bytes that follow this
  // message.
  MessageStream body = MessageStream::reader(data + sc::kHeaderSize, header.length);
  // Saved and restored around the dispatch, so a message received while another is being handled
  // leaves the outer one's hash intact. receive_object_message copies the hash into the call's
  // origin.
  const uint32_t previous_hash = manager->receive_hash;
  manager->receive_hash = sender_hash;
  session_message_dispatch(manager, &body, header, header.sender);
  manager->receive_hash = previous_hash;
  return uint32_t(sc::kHeaderSize + body.position);
}

// True means the type belongs to the session, not that the message was accepted: a malformed one
// is dropped and still reported as handled.
bool session_receive_callback(uint8_t type, const uint8_t* data, uint32_t length, int32_t sender_slot) {
  if (type != sc::kSessionNetMessageType) return false;
  session_receive_message(data, length, sender_slot);
  return true;
}

bool SessionManager::on_message(uint8_t type, const uint8_t* data, uint32_t length, int32_t sender_slot) {
  return session_receive_callback(type, data, length, sender_slot);
}

bool SessionManager::on_message_from(uint8_t type, const uint8_t* data, uint32_t length, int32_t sender_slot,
                                     uint32_t sender_hash) {
  if (type != sc::kSessionNetMessageType) return false;
  session_receive_message_from(data, length, sender_slot, sender_hash);
  return true;
}

// Used where a handler turns a message down, so that its remaining bytes still count as read in
// the size session_receive_message_from returns.
void reader_skip_rest(const void* object, MessageStream* reader) { reader->skip_rest(); }

namespace {

// The object's owning slot sent it.
bool sent_by_owner(const SharedObject* object, int32_t sender) {
  // The slot test is needed because an object nobody holds has kNoSlot as its owner, which a
  // sender of kNoSlot would otherwise match.
  return slot_valid(sender) && object_value_or_override(object) == sender;
}

// Types 0 and 1: member entries of an existing object, or a new object made
// by the group of the announced base key.
void receive_state(SessionManager* manager, SharedObject* object, MessageStream* reader, const SessionHeader& header,
                   int32_t sender) {
  const uint8_t count = header.byte1;
  if (header.type == sc::kTypeDelta) {
    // A delta changes an object that is already here and never creates one; from a sender other
    // than the owner it is skipped.
    if (object && sent_by_owner(object, sender)) {
      object_read_members(object, reader, count);
    } else {
      reader_skip_rest(manager, reader);
    }
    return;
  }
  if (!manager->joined || !slot_valid(sender)) return reader_skip_rest(manager, reader);
  // Read even when the object exists and the key is not needed, because the object's data comes
  // after it.
  const uint32_t base_key = reader->read_u32();
  if (reader->failed()) return;
  SharedObject* updated = nullptr;
  if (!object) {
    ObjectGroup* group = registry_find_group(manager, &base_key);
    Destructible* game = group ? replicated_class_create_from_message(group, reader, sender) : nullptr;
    SharedObject* made = game ? registry_find_by_owner(manager, game) : nullptr;
    // The new object counts only if it came out under the key the header named and its members
    // were read; otherwise the listener is not told and the rest is skipped.
    if (made && made->key == header.key && object_read_members(made, reader, count)) updated = made;
  } else {
    // An object that nobody holds yet takes its first full state from anyone.
    const int32_t owner = object_value_or_override(object);
    const bool unheld = object->primary_value && owner == sc::kNoSlot;
    if ((owner == sender || unheld) && object_header_read(object, reader, count)) updated = object;
  }
  if (!updated) return reader_skip_rest(manager, reader);
  object_listener_notify(updated);
  if (manager->joined) object_set_flag_bit1(updated, true);
}

// Type 3: the method key, then the method's arguments.
void receive_object_message(SessionManager* manager, SharedObject* object, MessageStream* reader,
                            const SessionHeader& header, int32_t sender) {
  const uint32_t kind = reader->read_u32();
  NamedEntry* method = reader->failed() ? nullptr : map_find_value(static_map_get(), &kind);
  if (!method) return reader_skip_rest(manager, reader);
  Destructible* target = nullptr;
  // An object must be replicating to be called. Without an object only kNoKey goes on, as a call
  // with a null target; a key that finds nothing here is dropped, so a handler is not run with a
  // null target by mistake.
  if (object && (object->flags & sc::kFlagReplicating)) {
    target = object->owner;
  } else if (object || header.key != sc::kNoKey) {
    return reader_skip_rest(manager, reader);
  }
  // Only the owner's machine may run what only the owner may call.
  if (method->authority_only && !(object && sent_by_owner(object, sender))) return reader_skip_rest(manager, reader);
  // The origin tells the handler which slot and hash the call came from. It is put back
  // afterwards, so a call handled inside another does not leave its own origin behind.
  const MessageOrigin previous = manager->origin;
  manager->origin = MessageOrigin{1, 0, sender, manager->receive_hash};
  method->invoke(target, reader);
  manager->origin = previous;
}

void receive_time_sync(SessionManager* manager, MessageStream* reader, int32_t sender) {
  // The host's clock is the reference, so the host takes no samples from others.
  if (session_manager_is_host(manager)) return reader_skip_rest(manager, reader);
  // Only the host's samples, and only sequences of a series, move the clock.
  if (!slot_valid(sender) || sender != session_manager_host_slot(manager)) return reader_skip_rest(manager, reader);
  if (!reader->need(8)) return;
  const uint32_t sequence = reader->read_u32();
  const uint32_t remote_time = reader->read_u32();
  if (sequence >= sc::kSyncSeriesLength) return;
  session_time_sync_sample(manager, sequence, remote_time);
}

}  // namespace

// The sender must be the slot already checked by session_receive_message_from. A machine's own
// messages are ignored here, and an object not found is passed on as null for each handler to
// judge.
void session_message_dispatch(SessionManager* manager, MessageStream* reader, const SessionHeader& header,
                              int32_t sender) {
  if (sender == manager->local_slot) return;
  // Comes before the type is looked at, so even a message its handler then refuses keeps the
  // peer's deadline from running out.
  if (slot_valid(sender)) peer_deadline_refresh(manager, sender);
  SharedObject* object = session_object_find(manager, header.key);
  switch (header.type) {
    case sc::kTypeDelta:
    case sc::kTypeFullState:
      receive_state(manager, object, reader, header, sender);
      break;
    case sc::kTypeAnnounce: {
      if (!slot_valid(sender)) return reader_skip_rest(manager, reader);
      const uint32_t key = reader->read_u32();
      if (reader->failed()) return;
      // The sender now waits for state: its slot is marked, which session_manager_announce looks
      // at, and the objects under the announced key are flagged for a full state.
      manager->slot_awaiting_ack[sender] = 1;
      session_mark_full_state(manager, key);
      break;
    }
    case sc::kTypeObjectMessage:
      receive_object_message(manager, object, reader, header, sender);
      break;
    case sc::kTypeStateRequest:
      if (!slot_valid(sender)) break;
      // Every request waits for an acknowledgement; only a local object has a state to send.
      manager->slot_awaiting_ack[sender] = 1;
      if (object && object_is_local(object)) object->flags |= sc::kFlagFullState;
      break;
    case sc::kTypeTimeSync:
      receive_time_sync(manager, reader, sender);
      break;
    case sc::kTypeValueTimed:
    case sc::kTypeValueTargeted:
      // Also protects the handlers' owner checks: a sender of kNoSlot would equal the owner of an
      // object nobody holds.
      if (!slot_valid(sender)) return reader_skip_rest(manager, reader);
      if (header.type == sc::kTypeValueTimed) {
        value_message_receive_timed(manager, object, reader, sender);
      } else {
        value_message_receive_targeted(manager, object, reader, sender);
      }
      break;
    case sc::kTypeAcknowledge:
      // Ignored until this machine has joined; the next announcement that goes out clears the mark
      // again.
      if (manager->joined && slot_valid(sender)) manager->slot_acknowledged[sender] = 1;
      break;
    default:
      break;
  }
}

namespace {

bool send_value_message(SessionManager* manager, ArbitratedValue* value, uint8_t type, MessageStream* body) {
  // The message is addressed by the owner's key, so a value without an owner cannot be sent.
  if (!value->owner) return false;
  return session_send_message(manager, header_of(type, value->owner->key, manager), body, sc::kNoSlot, true);
}

}  // namespace

// Sends a claim made by this machine: the clock, the value's context, which the receiver uses as
// its index in the object, then the claim's payload if there is one. No target is written, since
// the receiver takes the sender as the claimant.
bool value_message_send_timed(SessionManager* manager, ArbitratedValue* value) {
  const uint32_t now = session_clock_ms(manager);
  uint8_t buffer[sc::kValueBodyBufferSize];
  MessageStream body = MessageStream::writer(buffer, sizeof(buffer));
  body.write_u32(now);
  body.write_u32(value->context);
  if (value->claim_requester) value->claim_requester->write_payload(&body);
  return send_value_message(manager, value, sc::kTypeValueTimed, &body);
}

// Sends a decision: slot 2 as target gives the words 2, clock and context, then the claim payload.
// With kNoSlot it is a release and carries the release payload instead. The three words are the 12
// bytes the receiver asks for first.
bool value_message_send_targeted(SessionManager* manager, ArbitratedValue* value, int32_t target) {
  const uint32_t now = session_clock_ms(manager);
  uint8_t buffer[sc::kValueBodyBufferSize];
  MessageStream body = MessageStream::writer(buffer, sizeof(buffer));
  body.write_u32(uint32_t(target));
  body.write_u32(now);
  body.write_u32(value->context);
  ClaimRequester* payload = target == sc::kNoSlot ? value->release_requester : value->claim_requester;
  if (payload) payload->write_payload(&body);
  return send_value_message(manager, value, sc::kTypeValueTargeted, &body);
}

void value_message_receive_timed(SessionManager* manager, SharedObject* object, MessageStream* reader,
                                 int32_t sender) {
  if (!reader->need(8)) return;
  const uint32_t time = reader->read_u32();
  const uint32_t index = reader->read_u32();
  ArbitratedValue* value = object ? object_value_at(object, index) : nullptr;
  if (!value) return;
  // The sender is passed twice, as the claimant and as the source; the false marks a claim, where
  // the targeted form passes true for a decision.
  arbitrated_receive(value, time, sender, sender, false, reader);
}

void value_message_receive_targeted(SessionManager* manager, SharedObject* object, MessageStream* reader,
                                    int32_t sender) {
  if (!reader->need(12)) return;
  const int32_t target = int32_t(reader->read_u32());
  const uint32_t time = reader->read_u32();
  const uint32_t index = reader->read_u32();
  ArbitratedValue* value = object ? object_value_at(object, index) : nullptr;
  if (!value || target < sc::kNoSlot || target >= sc::kSlotCount) return;
  // A decision comes from the machine that owns the object; a release also
  // from the machine that holds the value.
  const int32_t owner = object_value_or_override(object);
  const bool from_holder = target == sc::kNoSlot && sender == value->applied_holder;
  // An object nobody holds yet here (this machine came late) learns its
  // holder from the holder's own word.
  const bool from_claimant = owner == sc::kNoSlot && target == sender && slot_valid(sender);
  // With owner 1 and holder 3, slot 3 may release the value (target kNoSlot) but may not award it
  // to itself (target 3), because the object has an owner. If nobody owned the object here, that
  // same award would be accepted.
  if (sender != owner && !from_holder && !from_claimant) return reader_skip_rest(manager, reader);
  arbitrated_receive(value, time, target, sender, true, reader);
}

}  // namespace vantor
