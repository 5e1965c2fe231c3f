// The byte stream every session message is composed in and read from, and
// the fixed records that travel in it: raw blocks, the user block, the peer
// descriptor and the eight-word id record. Values are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/shared/net_value.h"
#include "core/session/session_constants.h"
#include "platform/maths/vector_math.h"

namespace vantor {

struct UserIdBlob;

// A stream over a caller's buffer: `begin` and two offsets from it. Writers
// may run past `end` to measure; readers never read past it.
//
// Writing: a single value is stored only when all its bytes fit and the
// position always advances by its size, so an overflowed stream ends with
// `position` beyond `end`. Raw blocks store the bytes that fit, one by one.
// Reading: a value that is not all there is not read; the stream is marked
// failed (sticky), the position stays and the value reads as 0.
class MessageStream {
 public:
  MessageStream() = default;
  static MessageStream writer(void* buffer, size_t size);
  static MessageStream reader(const void* data, size_t size);

  size_t written() const { return position; }
  // Bytes between the position and the end; 0 once overflowed.
  size_t room() const { return position < end ? end - position : 0; }
  bool overflowed() const { return position > end; }
  bool failed() const { return failed_; }
  void fail() { failed_ = true; }
  const uint8_t* data() const { return begin; }

  void write_u8(uint8_t v);
  void write_u16(uint16_t v);
  void write_u32(uint32_t v);
  void write_u64(uint64_t v);
  void write_f32(float v);
  // Stores the bytes that fit, byte by byte; advances by `count` in any case.
  void write_raw(const void* source, size_t count);

  // True when `count` bytes remain to be read; marks the stream failed otherwise.
  bool need(size_t count);
  uint8_t read_u8();
  uint16_t read_u16();
  uint32_t read_u32();
  uint64_t read_u64();
  float read_f32();
  bool read_raw(void* destination, size_t count);
  bool skip(size_t count);
  // Moves the position to the end.
  void skip_rest();

  uint8_t* begin = nullptr;
  size_t position = 0;
  size_t end = 0;

 private:
  bool writable_ = false;
  bool failed_ = false;
};

// A sixteen-byte value as four little-endian words. The writer stores each
// word that fits whole and advances by 16 in any case. The reader reads
// nothing when fewer than 16 bytes remain: `out` stays as it was and the
// stream is marked failed.
void writer_write_le_words4(const uint32_t source[4], MessageStream* stream);
bool reader_read_le_words4(uint32_t out[4], MessageStream* stream);
void writer_write_le_words4(const Vec4& source, MessageStream* stream);
bool reader_read_le_words4(Vec4* out, MessageStream* stream);

// Appends the source's written bytes: what fits is copied, and the position
// advances by the source's whole length, so a body too long for the
// destination leaves it overflowed.
void stream_append(MessageStream* destination, const MessageStream* source);

void stream_write_raw64(MessageStream* writer, const uint8_t* source);
void stream_write_raw128(MessageStream* writer, const uint8_t* source);
bool stream_read_raw64(MessageStream* reader, uint8_t* destination);
bool stream_read_raw128(MessageStream* reader, uint8_t* destination);
// Four little-endian words (a vector's floats): written one by one like any
// word; read all four or none (fewer than 16 bytes left fail the stream).
void writer_write_le_words4(MessageStream* writer, const float words[4]);
bool reader_read_le_words4(MessageStream* reader, float words[4]);

// Describes a player of a session and is the creation payload of a shared
// object: display name, user block (identity data and its length), online id.
struct PeerDescriptor {
  uint8_t head[session_constants::kPayloadHeadSize] = {};
  uint8_t data[session_constants::kPayloadDataSize] = {};
  uint32_t data_length = 0;
  uint64_t value = 0;
};

// Reads 128 bytes and a 32-bit value; a short stream leaves `destination` as it was.
bool user_block_read(UserIdBlob* destination, MessageStream* reader);
// Reads exactly 204 bytes; a short stream leaves `destination` as it was.
bool peer_descriptor_read(PeerDescriptor* destination, MessageStream* reader);

// Eight words and a 64-bit id value object.
struct IdRecord {
  uint32_t words[8] = {};
  NetValue64 id;
};

void id_record_copy(IdRecord* destination, const IdRecord* source);

}  // namespace vantor
