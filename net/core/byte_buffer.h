// The typed byte buffer in which every service message is written and read:
// values travel least significant byte first, each optionally preceded by a
// one-byte type tag that the reader checks. A buffer without storage
// measures: writes only add their sizes to capacity.
#pragma once

#include <cstdint>

#include "net/core/net_object.h"

namespace vantor {

// Type tags of byte buffers and bit streams.
enum NetTypeTag : uint8_t {
  kTagEnd = 0,
  kTagBool = 1,
  kTagU8 = 3,
  kTagU16 = 6,
  kTagI32 = 7,
  kTagU32 = 8,
  kTagI64 = 9,
  kTagU64 = 10,
  kTagRanged = 12,
  kTagText = 16,
  kTagBlob = 19,
  kTagAbsent = 20,
};

class NetByteBuffer : public NetObject {
 public:
  // bytebuffer_construct: capacity bytes of storage (none: measuring mode).
  NetByteBuffer(uint32_t capacity, uint8_t tagged);
  // bytebuffer_construct_copy: storage holding a copy of the bytes, ready
  // to be read.
  NetByteBuffer(const void* source, uint32_t size, uint8_t tagged);
  ~NetByteBuffer() override;

  // Turns a measured buffer into one with storage of the measured size.
  virtual void allocate();

  uint32_t capacity = 0;
  uint8_t* data = nullptr;
  uint8_t* read_pos = nullptr;
  uint8_t* write_pos = nullptr;
  uint8_t tagged = 0;
  uint8_t tagged_copy = 0;
  uint8_t owns_data = 0;

 protected:
  struct NoStorage {};
  NetByteBuffer(NoStorage, uint8_t tagged);
};

bool bytes_write_bounded(void* dest, uint32_t dest_size, uint32_t offset, uint32_t* new_offset, const void* src,
                         uint32_t n);
bool bytes_read_bounded(const void* src, uint32_t src_size, uint32_t offset, uint32_t* new_offset, void* dest,
                        uint32_t n);
bool bytes_read_le16(const void* src, uint32_t src_size, uint32_t offset, uint32_t* new_offset, uint16_t* out);
bool bytes_read_le32(const void* src, uint32_t src_size, uint32_t offset, uint32_t* new_offset, uint32_t* out);
bool bytes_read_le64(const void* src, uint32_t src_size, uint32_t offset, uint32_t* new_offset, uint64_t* out);
bool bytes_read_reversed36(const void* src, uint32_t src_size, uint32_t offset, uint32_t* new_offset, uint8_t* out);

void net_tag_name(uint32_t tag, char* buffer, uint32_t size);

bool bytebuffer_write_raw(NetByteBuffer* b, const void* source, uint32_t n);
bool bytebuffer_read_raw(NetByteBuffer* b, void* destination, uint32_t n);
uint32_t bytebuffer_written_size(const NetByteBuffer* b);
// Bytes left to read.
uint32_t bytebuffer_remaining(const NetByteBuffer* b);
bool bytebuffer_check_tag(NetByteBuffer* b, uint8_t expected);
void bytebuffer_allocate(NetByteBuffer* b);

bool bytebuffer_write_null(NetByteBuffer* b);
bool bytebuffer_write_absent(NetByteBuffer* b);
bool bytebuffer_write_bool(NetByteBuffer* b, uint8_t v);
bool bytebuffer_write_u8(NetByteBuffer* b, uint8_t v);
bool bytebuffer_write_u16(NetByteBuffer* b, uint16_t v);
bool bytebuffer_write_i32(NetByteBuffer* b, int32_t v);
bool bytebuffer_write_u32(NetByteBuffer* b, uint32_t v);
// Tag 8 and the four bytes, without the absent form of all ones.
bool bytebuffer_write_u32_raw(NetByteBuffer* b, uint32_t v);
bool bytebuffer_write_i64(NetByteBuffer* b, int64_t v);
bool bytebuffer_write_u64(NetByteBuffer* b, uint64_t v);
bool bytebuffer_write_text(NetByteBuffer* b, const char* text, uint32_t bound);
bool bytebuffer_write_blob(NetByteBuffer* b, const void* bytes, uint32_t length);

bool bytebuffer_read_bool(NetByteBuffer* b, uint8_t* out);
bool bytebuffer_read_u8(NetByteBuffer* b, uint8_t* out);
bool bytebuffer_read_u16(NetByteBuffer* b, uint16_t* out);
bool bytebuffer_read_i32(NetByteBuffer* b, int32_t* out);
bool bytebuffer_read_u32(NetByteBuffer* b, uint32_t* out);
bool bytebuffer_read_i64(NetByteBuffer* b, int64_t* out);
bool bytebuffer_read_u64(NetByteBuffer* b, uint64_t* out);
bool bytebuffer_read_raw16(NetByteBuffer* b, uint16_t* out);
bool bytebuffer_read_raw32(NetByteBuffer* b, uint32_t* out);
bool bytebuffer_read_raw64(NetByteBuffer* b, uint64_t* out);
bool bytebuffer_read_string(NetByteBuffer* b, char* destination, uint32_t capacity);
bool bytebuffer_read_blob(NetByteBuffer* b, void* destination, uint32_t* size);
// The block comes from net_alloc; the caller frees it with net_free.
bool bytebuffer_read_blob_alloc(NetByteBuffer* b, void** out_bytes, uint32_t* out_length);

// The buffer every outgoing message is written into: its block keeps room
// for a frame header in front of the data and a reserve behind it.
class OwningByteBuffer : public NetByteBuffer {
 public:
  OwningByteBuffer(uint32_t capacity, uint8_t tagged);
  ~OwningByteBuffer() override;
  void allocate() override;

  uint8_t* block = nullptr;
  uint32_t block_size = 0;
  uint32_t header_reserve = 0;
  uint32_t tail_reserve = 0;
};

void owning_buffer_allocate_block(OwningByteBuffer* b, uint32_t capacity);
void owning_buffer_set_header_reserve(OwningByteBuffer* b, uint32_t n);
uint8_t* owning_buffer_framed_start(const OwningByteBuffer* b);

}  // namespace vantor
