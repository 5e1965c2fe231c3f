/*
 * Moves fixed-width values between memory and a caller's buffer, and builds the vector, user block
 * and peer descriptor transfers on them. Writes report no failure: the position counts what was
 * asked for, so one overflow test after the last write covers the whole message. Reads go through
 * need(), whose failure sticks, so reads after a failed one are refused too. The record readers
 * ask for their full size before storing anything.
 */
#include "core/shared/message_stream.h"

#include <bit>
#include <cstring>

#include "platform/bytes/byte_io.h"
#include "platform/system/user_slot.h"

namespace vantor {

MessageStream MessageStream::writer(void* buffer, size_t size) {
  MessageStream s;
  s.begin = static_cast<uint8_t*>(buffer);
  s.end = buffer ? size : 0;
  // Only this factory sets the flag, so a write on a reader or a default stream advances the
  // position and stores nothing.
  s.writable_ = buffer != nullptr;
  return s;
}

MessageStream MessageStream::reader(const void* data, size_t size) {
  MessageStream s;
  // A reader never stores through `begin`.
  s.begin = static_cast<uint8_t*>(const_cast<void*>(data));
  s.end = data ? size : 0;
  return s;
}

namespace {

template <size_t N, typename Store, typename V>
void write_fixed(MessageStream& s, bool writable, Store store, V v) {
  // With 3 bytes of room a four-byte value stores nothing and leaves the position one past the
  // end. From then on room() is 0, so a smaller value cannot land behind the gap.
  if (writable && s.room() >= N) store(s.begin + s.position, v);
  s.position += N;
}

}  // namespace

void MessageStream::write_u8(uint8_t v) {
  if (writable_ && room() >= 1) begin[position] = v;
  position += 1;
}
void MessageStream::write_u16(uint16_t v) { write_fixed<2>(*this, writable_, store_le16, v); }
void MessageStream::write_u32(uint32_t v) { write_fixed<4>(*this, writable_, store_le32, v); }
void MessageStream::write_u64(uint64_t v) { write_fixed<8>(*this, writable_, store_le64, v); }
void MessageStream::write_f32(float v) { write_u32(std::bit_cast<uint32_t>(v)); }

void MessageStream::write_raw(const void* source, size_t count) {
  // Unlike the fixed values, a block is cut: 8 bytes into 5 bytes of room store the first 5 and
  // advance by 8.
  const size_t fits = count < room() ? count : room();
  if (writable_ && fits > 0 && source) std::memcpy(begin + position, source, fits);
  position += count;
}

bool MessageStream::need(size_t count) {
  // The position is compared first because end - position is unsigned and would wrap to a huge
  // value once past the end. Comparing count with the difference also avoids a sum that a very
  // large count could overflow.
  if (failed_ || position > end || count > end - position) {
    failed_ = true;
    return false;
  }
  return true;
}

uint8_t MessageStream::read_u8() {
  if (!need(1)) return 0;
  return begin[position++];
}
uint16_t MessageStream::read_u16() {
  if (!need(2)) return 0;
  uint16_t v = load_le16(begin + position);
  position += 2;
  return v;
}
uint32_t MessageStream::read_u32() {
  if (!need(4)) return 0;
  uint32_t v = load_le32(begin + position);
  position += 4;
  return v;
}
uint64_t MessageStream::read_u64() {
  if (!need(8)) return 0;
  uint64_t v = load_le64(begin + position);
  position += 8;
  return v;
}
float MessageStream::read_f32() { return std::bit_cast<float>(read_u32()); }

bool MessageStream::read_raw(void* destination, size_t count) {
  if (!need(count)) return false;
  // An empty read succeeds without calling memcpy, whose pointers must be valid even for zero
  // bytes.
  if (count > 0) std::memcpy(destination, begin + position, count);
  position += count;
  return true;
}

bool MessageStream::skip(size_t count) {
  if (!need(count)) return false;
  position += count;
  return true;
}

void MessageStream::skip_rest() {
  // A position already beyond the end is not pulled back, so an overflow stays visible.
  if (position < end) position = end;
}

void writer_write_le_words4(const uint32_t source[4], MessageStream* stream) {
  for (int k = 0; k < 4; ++k) stream->write_u32(source[k]);
}

bool reader_read_le_words4(uint32_t out[4], MessageStream* stream) {
  // Testing all sixteen bytes here keeps out whole: with 12 left, three words would otherwise be
  // replaced before the fourth failed.
  if (!stream->need(16)) return false;
  for (int k = 0; k < 4; ++k) out[k] = stream->read_u32();
  return true;
}

void writer_write_le_words4(const Vec4& source, MessageStream* stream) {
  // The bits are carried over, not converted, so negative zero and NaN patterns reach the stream
  // unchanged.
  const uint32_t words[4] = {std::bit_cast<uint32_t>(source.x), std::bit_cast<uint32_t>(source.y),
                             std::bit_cast<uint32_t>(source.z), std::bit_cast<uint32_t>(source.w)};
  writer_write_le_words4(words, stream);
}

bool reader_read_le_words4(Vec4* out, MessageStream* stream) {
  uint32_t words[4];
  if (!reader_read_le_words4(words, stream)) return false;
  *out = Vec4{std::bit_cast<float>(words[0]), std::bit_cast<float>(words[1]), std::bit_cast<float>(words[2]),
              std::bit_cast<float>(words[3])};
  return true;
}

void stream_append(MessageStream* destination, const MessageStream* source) {
  // An overflowed source holds only the bytes up to its end.
  const size_t held = source->written() < source->end ? source->written() : source->end;
  // Clipping to the destination's room here lets the next two steps split the advance into copied
  // and uncopied bytes.
  const size_t count = held < destination->room() ? held : destination->room();
  destination->write_raw(source->begin, count);
  // A source that wrote 100 bytes into an 80-byte buffer, appended to 60 bytes of room, copies 60;
  // the other 40 are added here, so the position advances by 100.
  destination->position += source->written() - count;
}

void stream_write_raw64(MessageStream* writer, const uint8_t* source) {
  writer->write_raw(source, session_constants::kPayloadHeadSize);
}
void stream_write_raw128(MessageStream* writer, const uint8_t* source) {
  writer->write_raw(source, session_constants::kPayloadDataSize);
}
bool stream_read_raw64(MessageStream* reader, uint8_t* destination) {
  return reader->read_raw(destination, session_constants::kPayloadHeadSize);
}
bool stream_read_raw128(MessageStream* reader, uint8_t* destination) {
  return reader->read_raw(destination, session_constants::kPayloadDataSize);
}

void writer_write_le_words4(MessageStream* writer, const float words[4]) {
  for (int i = 0; i < 4; ++i) writer->write_f32(words[i]);
}
bool reader_read_le_words4(MessageStream* reader, float words[4]) {
  if (!reader->need(16)) return false;
  for (int i = 0; i < 4; ++i) words[i] = reader->read_f32();
  return true;
}

bool user_block_read(UserIdBlob* destination, MessageStream* reader) {
  // The length's 4 bytes are tested together with the block, so the block is not overwritten when
  // only the length is missing.
  if (!reader->need(sizeof(destination->block) + 4)) return false;
  stream_read_raw128(reader, destination->block);
  destination->length = reader->read_u32();
  return true;
}

bool peer_descriptor_read(PeerDescriptor* destination, MessageStream* reader) {
  // This covers the 64-byte head, the 128-byte block, its 4-byte length and the 8-byte value, 204
  // in all, which is why the results of the nested reads can be ignored.
  if (!reader->need(session_constants::kPayloadWireSize)) return false;
  stream_read_raw64(reader, destination->head);
  UserIdBlob user;
  user_block_read(&user, reader);
  std::memcpy(destination->data, user.block, sizeof(destination->data));
  destination->data_length = user.length;
  destination->value = reader->read_u64();
  return true;
}

// Copies member by member, so a field added to IdRecord must be added here too.
void id_record_copy(IdRecord* destination, const IdRecord* source) {
  for (size_t i = 0; i < 8; ++i) destination->words[i] = source->words[i];
  destination->id = NetValue64(source->id);
}

}  // namespace vantor
