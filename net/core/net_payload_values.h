// The value objects the online services hand to the network library: the
// base with a 64-bit value (read as one tagged value, never written by the
// objects), one with a fixed 16,384-byte payload written as a blob, and one
// with nothing of its own.
#pragma once

#include <cstdint>

#include "core/shared/net_value.h"
#include "net/core/byte_buffer.h"
#include "net/core/net_object.h"

namespace vantor {

inline constexpr uint32_t kNetBlobPayloadSize = 16384;

class NetValue64Ex : public RefInterface {
 public:
  uint32_t value_size() const override { return 16; }
  // The value objects' operations.
  virtual bool write(NetByteBuffer* buffer) const { return true; }
  virtual bool read(NetRef<NetByteBuffer> buffer);

  uint64_t value = 0;
};
// One tagged 64-bit value; a failure is logged and leaves the value.
bool net_value64ex_read(NetValue64Ex* value, NetRef<NetByteBuffer> buffer);

class NetBlobValue : public NetValue64Ex {
 public:
  uint32_t value_size() const override { return 16 + kNetBlobPayloadSize; }
  // The payload as one blob (tag 19, its length, the bytes).
  bool write(NetByteBuffer* buffer) const override;
  // The base's value, then the blob into the payload; a failed value read
  // leaves the payload as it was.
  bool read(NetRef<NetByteBuffer> buffer) override;

  uint8_t payload[kNetBlobPayloadSize] = {};
};

class NetPlainValue : public NetValue64Ex {};

}  // namespace vantor
