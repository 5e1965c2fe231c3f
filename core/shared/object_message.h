// Object messages: an operation run on a shared object on every machine of a
// session. The caller composes the arguments into a stream, fills a call
// message naming the method and the target object, and object_message_send
// transmits it (a type-3 session message) and then applies the same bytes
// locally.
#pragma once

#include <cstdint>

#include "core/shared/message_stream.h"
#include "core/session/session_constants.h"

namespace vantor {

class Destructible;

// The fields every call message has; the method is the derived class's.
class ObjectMessage {
 public:
  ObjectMessage() = default;
  virtual ~ObjectMessage() = default;
  // Reads the arguments and runs the method on the target; true when it ran.
  virtual bool apply(MessageStream* reader) = 0;

  // The method key; kNoKey when the call is not possible.
  uint32_t kind = session_constants::kNoKey;
  const char* name = session_constants::kEmptyMethodName;
  // The target shared object's key; kNoKey in a null message and in one
  // built for local application.
  uint32_t target_id = session_constants::kNoKey;
  // The game object the method runs on, the owner of the shared object.
  Destructible* target = nullptr;
};

// Transmits the payload (begin to position) and applies it locally; a null
// message or an overflowed stream does nothing. Answers the apply's result.
bool object_message_send(ObjectMessage* message, MessageStream* stream);
// The byte-string payload: the length word, then the bytes that fit (at
// most 1276).
bool message_send_bytes(ObjectMessage* message, const uint8_t* data, uint32_t length);
// The senders of the other argument shapes: the words little-endian in a
// 1280-byte stream.
bool remote_call_send_u32_u32(ObjectMessage* message, uint32_t first, uint32_t second);
bool remote_call_send_u32(ObjectMessage* message, uint32_t value);
bool member_call_send_f32(ObjectMessage* message, float value);
// The eight words; the argument's id value does not travel.
bool member_call_send_words8(ObjectMessage* message, IdRecord argument);

// The eight-word argument on the wire: 32 bytes, each word little-endian.
// The writer stores a word only when it fits and always advances by 4; the
// reader takes all 32 bytes or, on a short stream, nothing.
void words8_write(MessageStream* writer, const IdRecord* argument);
bool words8_read(MessageStream* reader, IdRecord* argument);
// Constructs a copy of the argument in the storage.
IdRecord* words8_copy_construct(void* storage, const IdRecord* source);

}  // namespace vantor
