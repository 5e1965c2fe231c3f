/*
 * Reads value objects out of a byte buffer and writes the blob payload into one. Both reads go
 * through one checked 64-bit read, which fills a local first so that a failure leaves the object's
 * value alone; the blob read then carries on where that read ended.
 */
#include "net/core/net_payload_values.h"

#include "net/core/net_log.h"
#include "net/net_constants.h"

namespace vantor {

namespace nc = net_constants;

bool net_value64ex_read(NetValue64Ex* value, NetRef<NetByteBuffer> buffer) {
  uint64_t read = 0;
  if (!buffer || !bytebuffer_read_u64(buffer.get(), &read)) {
    NET_LOG(1, nc::kChannelBuffer, "net_value64ex_read: no 64-bit value");
    return false;
  }
  value->value = read;
  return true;
}

bool NetValue64Ex::read(NetRef<NetByteBuffer> buffer) { return net_value64ex_read(this, buffer); }

bool NetBlobValue::write(NetByteBuffer* buffer) const {
  return bytebuffer_write_blob(buffer, payload, kNetBlobPayloadSize);
}

bool NetBlobValue::read(NetRef<NetByteBuffer> buffer) {
  if (!net_value64ex_read(this, buffer)) return false;
  uint32_t size = kNetBlobPayloadSize;
  return bytebuffer_read_blob(buffer.get(), payload, &size);
}

}  // namespace vantor
