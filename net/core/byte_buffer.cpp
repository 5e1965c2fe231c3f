/*
 * Turns typed values into bytes and back. The typed calls pass their tags, lengths and payloads
 * through bytebuffer_write_raw and bytebuffer_read_raw, which check the room and leave the copying
 * to the two bounded helpers. While data is null a write only counts, so a message can be written
 * once to measure it, given storage by allocate(), and written again with the same values. Reading
 * starts at data and is limited by capacity, not by write_pos. OwningByteBuffer puts data inside a
 * larger block, so that a header can go in front without moving the payload.
 */
#include "net/core/byte_buffer.h"

#include <cstring>

#include "net/core/net_log.h"
#include "net/net_constants.h"
#include "platform/bytes/byte_io.h"

namespace vantor {

namespace nc = net_constants;

NetByteBuffer::NetByteBuffer(NoStorage, uint8_t tagged_flag) : tagged(tagged_flag), tagged_copy(tagged_flag) {}

NetByteBuffer::NetByteBuffer(uint32_t size, uint8_t tagged_flag) : NetByteBuffer(NoStorage{}, tagged_flag) {
  capacity = size;
  if (size != 0) {
    data = static_cast<uint8_t*>(net_alloc(size));
    // A refused block leaves the buffer measuring.
    if (data) owns_data = 1;
    else capacity = 0;
  }
  read_pos = write_pos = data;
}

// write_pos stays at the start after the copy, so bytebuffer_written_size gives 0 for such a
// buffer. Readers do not need it, because capacity already equals the copied size.
NetByteBuffer::NetByteBuffer(const void* source, uint32_t size, uint8_t tagged_flag)
    : NetByteBuffer(size, tagged_flag) {
  if (data && source && size) std::memcpy(data, source, size);
}

// An OwningByteBuffer has set data to null by the time this runs, because the derived destructor
// goes first. Its inner pointer therefore never reaches net_free.
NetByteBuffer::~NetByteBuffer() {
  if (data && owns_data) net_free(data);
  data = read_pos = write_pos = nullptr;
}

void NetByteBuffer::allocate() { bytebuffer_allocate(this); }

// Ends the measuring pass: the capacity summed up by the earlier writes becomes the block size,
// and both positions go to the start of the block.
void bytebuffer_allocate(NetByteBuffer* b) {
  if (b->data) {
    NET_LOG(1, nc::kChannelBuffer, "bytebuffer_allocate: the buffer has storage already");
    return;
  }
  // Nothing was measured, so data stays null and later writes go on counting.
  if (b->capacity == 0) return;
  b->data = static_cast<uint8_t*>(net_alloc(b->capacity));
  if (!b->data) {
    b->capacity = 0;
    return;
  }
  b->owns_data = 1;
  b->read_pos = b->write_pos = b->data;
}

// The new offset is stored before any check, so it advances even when the copy is refused. A null
// pointer on either side counts as success with nothing copied.
bool bytes_write_bounded(void* dest, uint32_t dest_size, uint32_t offset, uint32_t* new_offset, const void* src,
                         uint32_t n) {
  if (new_offset) *new_offset = offset + n;
  if (dest == nullptr || src == nullptr) return true;
  // The sum is formed in 64 bits. In 32 bits an offset of 0xFFFFFFFF plus 2 bytes would wrap to 1
  // and pass.
  if (uint64_t(dest_size) < uint64_t(offset) + n) {
    NET_LOG_AT(1, nc::kChannelBuffer, 36, "bytes_write_bounded: no room for %u bytes", n);
    return false;
  }
  std::memmove(static_cast<uint8_t*>(dest) + offset, src, n);
  return true;
}

bool bytes_read_bounded(const void* src, uint32_t src_size, uint32_t offset, uint32_t* new_offset, void* dest,
                        uint32_t n) {
  if (new_offset) *new_offset = offset + n;
  if (dest == nullptr || src == nullptr) return true;
  if (uint64_t(src_size) < uint64_t(offset) + n) {
    NET_LOG_AT(1, nc::kChannelBuffer, 106, "bytes_read_bounded: fewer than %u bytes left", n);
    return false;
  }
  std::memmove(dest, static_cast<const uint8_t*>(src) + offset, n);
  return true;
}

namespace {
// The local array starts zeroed because bytes_read_bounded reports success for a null src without
// copying; the value is then 0. On failure out is left untouched.
template <typename T, T (*Load)(const uint8_t*)>
bool bytes_read_le(const void* src, uint32_t src_size, uint32_t offset, uint32_t* new_offset, T* out) {
  uint8_t b[sizeof(T)] = {};
  if (!bytes_read_bounded(src, src_size, offset, new_offset, b, sizeof(T))) return false;
  *out = Load(b);
  return true;
}
}  // namespace

bool bytes_read_le16(const void* src, uint32_t src_size, uint32_t offset, uint32_t* new_offset, uint16_t* out) {
  return bytes_read_le<uint16_t, load_le16>(src, src_size, offset, new_offset, out);
}

bool bytes_read_le32(const void* src, uint32_t src_size, uint32_t offset, uint32_t* new_offset, uint32_t* out) {
  return bytes_read_le<uint32_t, load_le32>(src, src_size, offset, new_offset, out);
}

bool bytes_read_le64(const void* src, uint32_t src_size, uint32_t offset, uint32_t* new_offset, uint64_t* out) {
  return bytes_read_le<uint64_t, load_le64>(src, src_size, offset, new_offset, out);
}

// Byte 0 of out comes from byte 35 of the source and byte 35 from byte 0. out must have room for
// 36 bytes and is written only on success.
bool bytes_read_reversed36(const void* src, uint32_t src_size, uint32_t offset, uint32_t* new_offset, uint8_t* out) {
  uint8_t b[36] = {};
  if (!bytes_read_bounded(src, src_size, offset, new_offset, b, 36)) return false;
  for (int i = 0; i < 36; ++i) out[i] = b[35 - i];
  return true;
}

// Tags above 22 share the last entry used here, so a byte of 200 found in damaged data still
// indexes inside the table.
void net_tag_name(uint32_t tag, char* buffer, uint32_t size) {
  str_copy_bounded(buffer, nc::kTagNames[tag > 22 ? 22 : tag], size);
}

// Either all n bytes fit or the position does not move. A null source with storage present skips n
// bytes, leaving their old content in place.
bool bytebuffer_write_raw(NetByteBuffer* b, const void* source, uint32_t n) {
  if (b->data == nullptr) {
    b->capacity += n;
    return true;
  }
  const uint32_t used = uint32_t(b->write_pos - b->data);
  const uint32_t room = b->capacity - used;
  if (n > room) return false;
  uint32_t next = 0;
  const bool ok = source == nullptr || bytes_write_bounded(b->data, b->capacity, used, &next, source, n);
  b->write_pos += n;
  return ok;
}

// Counts up to capacity, whether or not the bytes were written. A measuring buffer has nothing to
// read and gives 0.
uint32_t bytebuffer_remaining(const NetByteBuffer* b) {
  if (b->data == nullptr) return 0;
  return uint32_t(b->data + b->capacity - b->read_pos);
}

// A null destination skips n bytes. A request for more than is left fails without moving read_pos.
bool bytebuffer_read_raw(NetByteBuffer* b, void* destination, uint32_t n) {
  if (n > bytebuffer_remaining(b)) {
    NET_LOG(1, nc::kChannelBuffer, "bytebuffer_read_raw: %u bytes asked, %u left", n, bytebuffer_remaining(b));
    return false;
  }
  const uint32_t offset = uint32_t(b->read_pos - b->data);
  uint32_t next = 0;
  const bool ok = destination == nullptr || bytes_read_bounded(b->data, b->capacity, offset, &next, destination, n);
  b->read_pos += n;
  return ok;
}

// Gives 0 while measuring, since both pointers are null; the measured size is in capacity.
uint32_t bytebuffer_written_size(const NetByteBuffer* b) { return uint32_t(b->write_pos - b->data); }

// The tag byte is consumed even when it does not match, so a failed check cannot simply be
// repeated with another tag. Untagged buffers pass without reading anything.
bool bytebuffer_check_tag(NetByteBuffer* b, uint8_t expected) {
  if (!b->tagged) return true;
  uint8_t found = 0;
  if (!bytebuffer_read_raw(b, &found, 1)) return false;
  if (found == expected) return true;
  char want[40], got[40];
  net_tag_name(expected, want, sizeof want);
  net_tag_name(found, got, sizeof got);
  NET_LOG_AT(2, nc::kChannelBuffer, 678, "bytebuffer_check_tag: expected %s, found %s", want, got);
  return false;
}

namespace {
bool write_tag(NetByteBuffer* b, uint8_t tag) { return !b->tagged || bytebuffer_write_raw(b, &tag, 1); }

// Here the tag is the whole message. An untagged buffer has no byte to carry it, so the write is
// refused, whereas write_tag just leaves the tag out.
bool lone_tag(NetByteBuffer* b, uint8_t tag, int32_t line) {
  if (!b->tagged) {
    NET_LOG_AT(2, nc::kChannelBuffer, line, "bytebuffer: a lone tag in an untagged buffer");
    return false;
  }
  return bytebuffer_write_raw(b, &tag, 1);
}

// Shifting makes the byte order independent of the machine: 0x1234 with N = 2 gives 34 12. If the
// payload does not fit, a tag already written stays in the buffer.
template <int N>
bool write_le(NetByteBuffer* b, uint8_t tag, uint64_t v) {
  if (!write_tag(b, tag)) return false;
  uint8_t bytes[N];
  for (int i = 0; i < N; ++i) bytes[i] = uint8_t(v >> (8 * i));
  return bytebuffer_write_raw(b, bytes, N);
}

template <int N>
bool read_le(NetByteBuffer* b, uint64_t* out) {
  uint8_t bytes[N];
  if (!bytebuffer_read_raw(b, bytes, N)) return false;
  uint64_t v = 0;
  // Starts at the last byte, the most significant one: 34 12 builds 0x12, then 0x1234.
  for (int i = N - 1; i >= 0; --i) v = (v << 8) | bytes[i];
  *out = v;
  return true;
}

// read_le's word as T: the value it reads, converted (cut to the width).
template <int N, typename T>
bool read_le_as(NetByteBuffer* b, T* out) {
  uint64_t v;
  if (!read_le<N>(b, &v)) return false;
  *out = T(v);
  return true;
}

template <int N, typename T>
bool read_tagged(NetByteBuffer* b, uint8_t tag, T* out) {
  return bytebuffer_check_tag(b, tag) && read_le_as<N>(b, out);
}
}  // namespace

bool bytebuffer_write_null(NetByteBuffer* b) { return lone_tag(b, kTagEnd, 236); }
bool bytebuffer_write_absent(NetByteBuffer* b) { return lone_tag(b, kTagAbsent, 250); }
bool bytebuffer_write_bool(NetByteBuffer* b, uint8_t v) { return write_le<1>(b, kTagBool, v ? 1 : 0); }
bool bytebuffer_write_u8(NetByteBuffer* b, uint8_t v) { return write_le<1>(b, kTagU8, v); }
bool bytebuffer_write_u16(NetByteBuffer* b, uint16_t v) { return write_le<2>(b, kTagU16, v); }

// The largest value is reserved to mean absent and goes out as the lone tag 20.
// bytebuffer_read_i32 expects tag 7 and so fails on it, and an untagged buffer refuses to write
// it. The u32, i64 and u64 writers reserve their largest values in the same way.
bool bytebuffer_write_i32(NetByteBuffer* b, int32_t v) {
  if (v == 0x7FFFFFFF) return bytebuffer_write_absent(b);
  return write_le<4>(b, kTagI32, uint32_t(v));
}

bool bytebuffer_write_u32(NetByteBuffer* b, uint32_t v) {
  if (v == 0xFFFFFFFFu) return bytebuffer_write_absent(b);
  return write_le<4>(b, kTagU32, v);
}

bool bytebuffer_write_u32_raw(NetByteBuffer* b, uint32_t v) { return write_le<4>(b, kTagU32, v); }

bool bytebuffer_write_i64(NetByteBuffer* b, int64_t v) {
  if (v == INT64_MAX) return bytebuffer_write_absent(b);
  return write_le<8>(b, kTagI64, uint64_t(v));
}

bool bytebuffer_write_u64(NetByteBuffer* b, uint64_t v) {
  if (v == UINT64_MAX) return bytebuffer_write_absent(b);
  return write_le<8>(b, kTagU64, v);
}

// The terminator travels with the text, since the reader finds the end by it. The bound includes
// it: with a bound of 4, "abc" goes out whole, and "abcd" is cut to "abc" plus the zero.
bool bytebuffer_write_text(NetByteBuffer* b, const char* text, uint32_t bound) {
  if (text == nullptr) return bytebuffer_write_absent(b);
  if (!write_tag(b, kTagText)) return false;
  const uint32_t length = str_nlen(text, bound);
  if (length < bound) return bytebuffer_write_raw(b, text, length + 1);
  NET_LOG(1, nc::kChannelBuffer, "bytebuffer_write_text: a text reaches its bound of %u", bound);
  const uint8_t zero = 0;
  // With a bound of 0 or 1 there is no room for characters, and only the terminator is written.
  if (bound > 1 && !bytebuffer_write_raw(b, text, bound - 1)) return false;
  return bytebuffer_write_raw(b, &zero, 1);
}

// The length has a tag of its own, so 3 bytes take 1 + 1 + 4 + 3 = 9 in a tagged buffer and 7 in
// an untagged one. It is written with write_le because bytebuffer_write_u32 would turn a length of
// all ones into the absent form.
bool bytebuffer_write_blob(NetByteBuffer* b, const void* bytes, uint32_t length) {
  if (!write_tag(b, kTagBlob)) return false;
  if (!write_le<4>(b, kTagU32, length)) return false;
  if (length == 0) return true;
  // Measuring needs no source; with storage a missing source is refused.
  if (bytes == nullptr && b->data != nullptr) return false;
  return bytebuffer_write_raw(b, bytes, length);
}

// Any nonzero byte reads as 1, so callers only ever see 0 or 1.
bool bytebuffer_read_bool(NetByteBuffer* b, uint8_t* out) {
  uint64_t v;
  if (!bytebuffer_check_tag(b, kTagBool) || !read_le<1>(b, &v)) return false;
  *out = v ? 1 : 0;
  return true;
}

bool bytebuffer_read_u8(NetByteBuffer* b, uint8_t* out) { return read_tagged<1>(b, kTagU8, out); }
bool bytebuffer_read_u16(NetByteBuffer* b, uint16_t* out) { return read_tagged<2>(b, kTagU16, out); }
bool bytebuffer_read_i32(NetByteBuffer* b, int32_t* out) { return read_tagged<4>(b, kTagI32, out); }
bool bytebuffer_read_u32(NetByteBuffer* b, uint32_t* out) { return read_tagged<4>(b, kTagU32, out); }
bool bytebuffer_read_i64(NetByteBuffer* b, int64_t* out) { return read_tagged<8>(b, kTagI64, out); }
bool bytebuffer_read_u64(NetByteBuffer* b, uint64_t* out) { return read_tagged<8>(b, kTagU64, out); }
// The three raw readers check no tag even in a tagged buffer, so they fit only values that were
// written without one.
bool bytebuffer_read_raw16(NetByteBuffer* b, uint16_t* out) { return read_le_as<2>(b, out); }
bool bytebuffer_read_raw32(NetByteBuffer* b, uint32_t* out) { return read_le_as<4>(b, out); }
bool bytebuffer_read_raw64(NetByteBuffer* b, uint64_t* out) { return read_le<8>(b, out); }

// Reads on to the terminator even when the destination is full, so the next value starts at the
// right place. A cut text still returns true: "abcdef" with a capacity of 4 leaves "abc".
bool bytebuffer_read_string(NetByteBuffer* b, char* destination, uint32_t capacity) {
  if (!bytebuffer_check_tag(b, kTagText)) return false;
  bool ok = false;
  for (uint32_t i = 0;; ++i) {
    uint8_t c;
    if (!bytebuffer_read_raw(b, &c, 1)) break;
    if (destination && i < capacity) destination[i] = char(c);
    if (c == 0) {
      ok = true;
      break;
    }
  }
  // Also runs after a failed read, so the destination is terminated in either case.
  if (destination && capacity > 0) destination[capacity - 1] = '\0';
  return ok;
}

// size brings in the room and takes out the announced length. With a null destination only the tag
// and length are consumed, and read_pos stops at the first byte of the block.
bool bytebuffer_read_blob(NetByteBuffer* b, void* destination, uint32_t* size) {
  if (!bytebuffer_check_tag(b, kTagBlob)) return false;
  uint32_t length = 0;
  bool ok = bytebuffer_read_u32(b, &length);
  if (ok && destination) {
    const uint32_t room = size ? *size : 0;
    const uint32_t n = room < length ? room : length;
    if (room < length) NET_LOG(1, nc::kChannelBuffer, "bytebuffer_read_blob: a block of %u bytes is cut", length);
    ok = bytebuffer_read_raw(b, destination, n);
  }
  if (size) *size = length;
  return ok;
}

// The outputs are set only on success; on failure the caller has nothing to free.
bool bytebuffer_read_blob_alloc(NetByteBuffer* b, void** out_bytes, uint32_t* out_length) {
  if (!bytebuffer_check_tag(b, kTagBlob)) return false;
  uint32_t length = 0;
  if (!bytebuffer_read_u32(b, &length)) return false;
  // A length beyond the data is refused before anything is allocated.
  if (length > bytebuffer_remaining(b)) {
    NET_LOG(1, nc::kChannelBuffer, "bytebuffer_read_blob_alloc: %u bytes announced, %u left", length,
            bytebuffer_remaining(b));
    return false;
  }
  void* block = net_alloc(length);
  if (!block) return false;
  if (!bytebuffer_read_raw(b, block, length)) {
    net_free(block);
    return false;
  }
  *out_bytes = block;
  *out_length = length;
  return true;
}

// The base is built without storage, because data has to point into block. owns_data stays 0,
// which marks data as not separately allocated.
OwningByteBuffer::OwningByteBuffer(uint32_t size, uint8_t tagged_flag) : NetByteBuffer(NoStorage{}, tagged_flag) {
  owning_buffer_allocate_block(this, size);
}

OwningByteBuffer::~OwningByteBuffer() {
  if (block) net_free(block);
  block = nullptr;
  data = read_pos = write_pos = nullptr;
}

void OwningByteBuffer::allocate() {
  if (block) {
    NET_LOG(1, nc::kChannelBuffer, "owning buffer: a block exists already");
    return;
  }
  owning_buffer_allocate_block(this, capacity);
}

// The block is laid out as front reserve, size bytes of data, tail reserve. capacity covers only
// the middle part, so ordinary writes cannot run into the tail.
void owning_buffer_allocate_block(OwningByteBuffer* b, uint32_t size) {
  // The limit keeps the sum of the three parts from wrapping to a small block. A refused size
  // leaves data null.
  if (size != 0 && size <= UINT32_MAX - (nc::kFrontReserve + nc::kTailReserve)) {
    b->block_size = size + nc::kFrontReserve + nc::kTailReserve;
    b->tail_reserve = nc::kTailReserve;
    b->block = static_cast<uint8_t*>(net_alloc(b->block_size));
    if (b->block) {
      b->capacity = size;
      b->header_reserve = nc::kFrontReserve;
      b->data = b->block + nc::kFrontReserve;
    } else {
      b->block_size = 0;
      b->capacity = 0;
    }
  }
  b->read_pos = b->write_pos = b->data;
}

// A header larger than the front reserve is limited to it, since framed_start would otherwise
// point before the block.
void owning_buffer_set_header_reserve(OwningByteBuffer* b, uint32_t n) {
  b->header_reserve = n >= nc::kFrontReserve ? nc::kFrontReserve : n;
}

// Equals data minus header_reserve: the full reserve gives the start of the block, and 0 gives
// data itself.
uint8_t* owning_buffer_framed_start(const OwningByteBuffer* b) {
  if (!b->block) return nullptr;
  return b->block + nc::kFrontReserve - b->header_reserve;
}

}  // namespace vantor
