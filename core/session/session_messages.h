// Session messages: a 12-byte little-endian header {type, byte 1, body
// length, object key, sender slot} and a body, at most 1280 bytes in all,
// each carried in one network message of type 30. Types: 0 delta state,
// 1 full state, 2 announcement, 3 object message, 4 full-state request,
// 5 time sync, 6 and 7 arbitrated values, 8 acknowledgement. Byte 1 is the
// member entry count of types 0 and 1 and 0 otherwise.
#pragma once

#include <cstdint>

#include "core/shared/message_stream.h"

namespace vantor {

class ArbitratedValue;
class ObjectGroup;
class SessionManager;
class SharedObject;

struct SessionHeader {
  uint8_t type = 0;
  uint8_t byte1 = 0;
  uint16_t length = 0;
  uint32_t key = 0;
  int32_t sender = -1;
};

// Writes the five fields, each only when it fits; the position advances by
// 12 in any case.
void message_header_write(const SessionHeader* header, MessageStream* stream);
// Reads the five fields; a stream without 12 bytes is marked failed and
// nothing is read.
bool message_header_read(SessionHeader* header, MessageStream* reader);

// The slots a message to all peers goes to: kSendToWholeSession while the
// send context is 0, else the bit of every present remote slot that the
// context does not exclude. Every send to all peers asks this.
uint32_t session_send_recipients(const SessionManager* manager);
// Hands a finished stream to the network: to one slot's member (target
// 0..7) or to all peers (-1). False without a session, below state 2, for an
// overflowed stream or when the network refused it. The flag is passed on.
bool session_transmit(SessionManager* manager, const MessageStream* stream, int32_t target, bool flag);
// Header (its length replaced by the body's) and body in one message, with
// the send context of the header's object around the transmission. A body
// over 1268 bytes, or one that overflowed, is refused: false.
bool session_send_message(SessionManager* manager, const SessionHeader& header, const MessageStream* body,
                          int32_t target, bool flag);
// Type 3: the kind, then the writer's bytes, to all peers; reliable when the
// kind's method says so.
void session_send_object_message(SessionManager* manager, const uint32_t* target_key, const uint32_t* kind,
                                 const MessageStream* writer);
// Type 2 of a group, or of this machine itself for null; the first
// announcement of the machine joins it.
void session_manager_announce(SessionManager* manager, ObjectGroup* group);
// The machine's own announcement to one slot only.
bool session_announce_to_slot(SessionManager* manager, int32_t slot);
// kNoneKey: every local object is due for a full state; else the local
// children of the group under the key.
void session_mark_full_state(SessionManager* manager, uint32_t group_key);
bool session_send_header_only(SessionManager* manager, uint8_t type, const uint32_t* id);
bool session_send_to_all(SessionManager* manager, const SessionHeader& header, const MessageStream* body,
                         bool reliable);
bool session_transmit_to_all(SessionManager* manager, const MessageStream* stream);
// The host's time-sync sample {sequence, session clock}; the sequence then
// advances modulo 5.
bool session_time_sync_send(SessionManager* manager);
// Passes a group to the manager's announcement.
void object_announce(ObjectGroup* group);

// One received message in a block of `length` bytes, from the slot the
// transport knows (-1 when unknown). A block shorter than the header or its
// body, a header over 1280 bytes, a sender outside -1..7 or other than the
// transport's is dropped. Answers 12 plus the body bytes the handler read,
// 0 for a dropped block.
uint32_t session_receive_message(const uint8_t* data, uint32_t length, int32_t sender_slot);
// The same with the address hash of the sending member, when the transport
// knows it (0 otherwise); the methods that check who asked read it.
uint32_t session_receive_message_from(const uint8_t* data, uint32_t length, int32_t sender_slot,
                                      uint32_t sender_hash);
// A network message of type 30 goes to the receive path; true for type 30.
bool session_receive_callback(uint8_t type, const uint8_t* data, uint32_t length, int32_t sender_slot);
// Handles one received message by its type; the sender slot is verified.
void session_message_dispatch(SessionManager* manager, MessageStream* reader, const SessionHeader& header,
                              int32_t sender);
// Moves the reader to its end.
void reader_skip_rest(const void* object, MessageStream* reader);

// Type 6: {session clock, value index, the claim requester's payload}.
bool value_message_send_timed(SessionManager* manager, ArbitratedValue* value);
// Type 7: {target slot, session clock, value index, the release requester's
// payload for target -1, else the claim requester's}.
bool value_message_send_targeted(SessionManager* manager, ArbitratedValue* value, int32_t target);
void value_message_receive_timed(SessionManager* manager, SharedObject* object, MessageStream* reader,
                                 int32_t sender);
void value_message_receive_targeted(SessionManager* manager, SharedObject* object, MessageStream* reader,
                                    int32_t sender);

}  // namespace vantor
