// Two small record objects: the operation record, the reference-counted base
// of the library's links (an owner, a target, a list of listeners and a
// status word), and the message payload, the application message the links
// carry (a kind byte, an optional bit stream and an optional byte buffer).
#pragma once

#include <cstdint>

#include "net/containers/net_containers.h"
#include "net/core/bit_set.h"
#include "net/core/byte_buffer.h"
#include "net/core/net_object.h"

namespace vantor {

class NetOpRecord : public NetObject {
 public:
  NetOpRecord() = default;
  // The record keeps its own reference to the owner.
  explicit NetOpRecord(NetRef<NetObject> owner_ref) : owner(std::move(owner_ref)) {}
  ~NetOpRecord() override = default;

  virtual uint32_t op_record_status() const { return status; }
  virtual void op_record_set_status3() { status = 3; }
  virtual void op_record_set_status4() { status = 4; }

  NetRef<NetObject> owner;
  NetRef<NetObject> target;
  NetPtrArray<void> listeners;
  uint32_t word = 0;
  uint32_t status = 0;
};

// Duplicates are kept; one removal takes every copy out.
void op_record_add_listener(NetOpRecord* r, void* listener);
void op_record_remove_listener(NetOpRecord* r, void* listener);

class NetPayload : public NetObject {
 public:
  NetPayload(uint8_t kind, uint8_t flag);
  // The bit data (with its leading mode bit) becomes the bit stream, the
  // bytes the byte buffer; an empty part stays absent.
  NetPayload(uint8_t kind, const uint8_t* bit_data, uint32_t bit_data_bytes, uint8_t bits_include_flag,
             const void* byte_data, uint32_t byte_count);
  ~NetPayload() override = default;

  uint8_t kind = 0;
  NetRef<NetBitSet> bits;
  uint8_t bits_tagged = 0;
  NetRef<NetByteBuffer> bytes;
};

bool payload_has_bits(const NetPayload* p);
// The payload's bit stream, made (empty, in the payload's mode) when it has
// none; never empty afterwards unless the allocation failed.
NetRef<NetBitSet> payload_bits_get_or_create(NetPayload* p);
// The bytes the payload's byte buffer holds (written part).
uint32_t payload_byte_count(const NetPayload* p);

}  // namespace vantor
