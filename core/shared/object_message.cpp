/*
 * Sends calls on shared objects and runs them on this machine too. Each sender lays its arguments
 * into a stack buffer and passes the stream to object_message_send, which transmits it and then
 * reads the same bytes back through the message's apply. Argument order and widths must therefore
 * match what the message's signature reads.
 */
#include "core/shared/object_message.h"

#include <new>

#include "core/session/session_manager.h"
#include "core/session/session_messages.h"

namespace vantor {

namespace sc = session_constants;

bool object_message_send(ObjectMessage* message, MessageStream* stream) {
  if (message->kind == sc::kNoKey) return false;
  // Arguments that were cut off are neither transmitted nor applied here.
  if (stream->overflowed()) return false;
  const uint32_t target_key = message->target_id;
  const uint32_t kind = message->kind;
  SessionManager* manager = session_manager_get();
  if (manager) session_send_object_message(manager, &target_key, &kind, stream);
  // The local application sees exactly the bytes that were sent, as a call
  // of this machine's own.
  MessageStream reader = MessageStream::reader(stream->begin, stream->written());
  // Without a session manager nothing is transmitted, but the call still runs locally.
  if (!manager) return message->apply(&reader);
  // The origin is saved because a handler can itself send a call while a message is being handled;
  // after the inner apply, the outer call sees its own origin again.
  const MessageOrigin previous = manager->origin;
  manager->origin = MessageOrigin{1, 1, manager->local_slot, 0};
  const bool applied = message->apply(&reader);
  manager->origin = previous;
  return applied;
}

bool message_send_bytes(ObjectMessage* message, const uint8_t* data, uint32_t length) {
  uint8_t buffer[sc::kMessageBufferSize];
  MessageStream writer = MessageStream::writer(buffer, sizeof(buffer));
  writer.write_u32(length);
  if (data && length != 0) {
    // The room test ends the loop before the writer can overflow: 1280 bytes less the 4 of the
    // length word leave 1276.
    for (uint32_t i = 0; i < length && writer.room() >= 1; ++i) writer.write_u8(data[i]);
  }
  return object_message_send(message, &writer);
}

bool remote_call_send_u32_u32(ObjectMessage* message, uint32_t first, uint32_t second) {
  uint8_t buffer[sc::kMessageBufferSize];
  MessageStream writer = MessageStream::writer(buffer, sizeof(buffer));
  writer.write_u32(first);
  writer.write_u32(second);
  return object_message_send(message, &writer);
}

bool remote_call_send_u32(ObjectMessage* message, uint32_t value) {
  uint8_t buffer[sc::kMessageBufferSize];
  MessageStream writer = MessageStream::writer(buffer, sizeof(buffer));
  writer.write_u32(value);
  return object_message_send(message, &writer);
}

bool member_call_send_f32(ObjectMessage* message, float value) {
  uint8_t buffer[sc::kMessageBufferSize];
  MessageStream writer = MessageStream::writer(buffer, sizeof(buffer));
  writer.write_f32(value);
  return object_message_send(message, &writer);
}

bool member_call_send_words8(ObjectMessage* message, IdRecord argument) {
  uint8_t buffer[sc::kMessageBufferSize];
  MessageStream writer = MessageStream::writer(buffer, sizeof(buffer));
  words8_write(&writer, &argument);
  return object_message_send(message, &writer);
}

void words8_write(MessageStream* writer, const IdRecord* argument) {
  for (uint32_t word : argument->words) writer->write_u32(word);
}

bool words8_read(MessageStream* reader, IdRecord* argument) {
  // Checking all 32 bytes up front means the argument is never partly overwritten.
  if (!reader->need(sizeof(argument->words))) return false;
  for (uint32_t& word : argument->words) word = reader->read_u32();
  return true;
}

// Nothing is allocated: the storage must be large enough and aligned for an IdRecord, and it stays
// the caller's to release.
IdRecord* words8_copy_construct(void* storage, const IdRecord* source) {
  auto* copy = new (storage) IdRecord;
  id_record_copy(copy, source);
  return copy;
}

}  // namespace vantor
