/*
 * Converts small value records to and from bytes. Some forms go through a byte buffer, whose
 * position moves on with each call, so fields must be read in a fixed order; the length code works
 * on a plain region with explicit offsets. The peer record holds either a complete wire address or
 * zeros with a length of 0, and that length is what the reverse conversion tests.
 */
#include "net/core/net_values.h"

#include <cstring>

#include "net/core/net_log.h"
#include "net/net_constants.h"

namespace vantor {

namespace nc = net_constants;

bool net_value64_write(const NetValue64* v, NetByteBuffer* b) {
  uint8_t bytes[8];
  // The shift runs from 56 down to 0, so 0x0102 goes out as six zero bytes, then 1, then 2,
  // whatever the machine's byte order.
  for (int i = 0; i < 8; ++i) bytes[i] = uint8_t(v->value >> (56 - 8 * i));
  return bytebuffer_write_blob(b, bytes, 8);
}

bool net_value64_read(NetValue64* v, NetRef<NetByteBuffer> b) {
  uint8_t bytes[8];
  // The bytes start out as the current value, because the value is rebuilt from them even after a
  // failed read: whatever the blob read does not fill stays as it was.
  for (int i = 0; i < 8; ++i) bytes[i] = uint8_t(v->value >> (56 - 8 * i));
  uint32_t size = 8;
  const bool ok = b && bytebuffer_read_blob(b.get(), bytes, &size);
  uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value = (value << 8) | bytes[i];
  v->value = value;
  return ok;
}

bool net_named_record_write(const NetNamedRecord* r, NetByteBuffer* b) {
  // A length beyond the name array is cut to its 255 bytes, so the write stays inside the record.
  const uint32_t length = r->name_length < sizeof r->name ? r->name_length : uint32_t(sizeof r->name);
  return bytebuffer_write_blob(b, r->name, length) && bytebuffer_write_u32(b, r->first) &&
         bytebuffer_write_u32(b, r->second);
}

bool net_named_record_read(NetNamedRecord* r, NetRef<NetByteBuffer> buffer) {
  NetByteBuffer* b = buffer.get();
  uint32_t name_size = sizeof r->name;
  uint32_t id_size = sizeof r->id;
  // Cleared up front, so that a read that fails early does not leave numbers of an earlier record
  // behind.
  r->first = r->second = r->third = 0;
  bool ok = b && bytebuffer_read_blob(b, r->name, &name_size);
  if (ok) r->name_length = name_size;
  ok = ok && bytebuffer_read_blob(b, r->id, &id_size) && bytebuffer_read_u32(b, &r->first) &&
       bytebuffer_read_u32(b, &r->second) && bytebuffer_read_u32(b, &r->third);
  if (!ok) NET_LOG(2, nc::kChannelBuffer, "named record: a read failed");
  return ok;
}

bool u15_write(uint8_t* region, uint32_t size, uint32_t offset, uint32_t* next, uint32_t value) {
  if (value < 128) {
    const uint8_t one = uint8_t(value);
    return bytes_write_bounded(region, size, offset, next, &one, 1);
  }
  // 300 is 0x012C: the high byte becomes 0x81 and the low byte 0x2C, and u15_read gives back 1 *
  // 256 + 44. Values must stay below 32,768, as the mask drops higher bits.
  const uint8_t high = uint8_t(((value >> 8) & 0x7F) | 0x80), low = uint8_t(value);
  return bytes_write_bounded(region, size, offset, next, &high, 1) &&
         bytes_write_bounded(region, size, *next, next, &low, 1);
}

bool u15_read(const uint8_t* region, uint32_t size, uint32_t offset, uint32_t* next, uint32_t* value) {
  uint8_t first = 0, second = 0;
  bool ok = bytes_read_bounded(region, size, offset, next, &first, 1);
  if (ok && (first & 0x80)) {
    ok = bytes_read_bounded(region, size, *next, next, &second, 1);
    *value = uint32_t(first & 0x7F) * 256 + second;
  } else {
    *value = first;
  }
  return ok;
}

void text_triple_copy(NetTextBlocks* t, const char* first, const char* second, const char* third) {
  str_copy_bounded(t->texts[0], first, sizeof t->texts[0]);
  str_copy_bounded(t->texts[1], second, sizeof t->texts[1]);
  str_copy_bounded(t->texts[2], third, sizeof t->texts[2]);
}

void peer_record_fill(NetPeerRecord* r, NetRef<NetPeerAddress> peer) {
  if (peer && peer_address_write(peer.get(), r->area, kPeerWireSize)) {
    r->used_length = kPeerWireSize;
    return;
  }
  std::memset(r->area, 0, sizeof r->area);
  r->used_length = 0;
}

void text_blocks_clear(NetTextBlocks* blocks) {
  // The loop variable is a pointer, so the size is taken from the array itself: 1,024 bytes for
  // each text.
  for (char* block : blocks->texts) std::memset(block, 0, sizeof blocks->texts[0]);
}

void peer_address_from_record(NetRef<NetPeerAddress>* result, const NetPeerRecord& record,
                              NetRef<NetPeerAddress> local_peer) {
  // Released before the length test, so an incomplete record leaves the result empty and not
  // holding the previous peer.
  result->release();
  if (record.used_length != kPeerWireSize) {
    NET_LOG_AT(2, nc::kChannelCore, 92, "peer record: no complete peer address");
    return;
  }
  result->reset(new NetPeerAddress());
  if (NetPeerAddress* p = result->get()) (void)peer_address_from_wire(p, local_peer, record.area, kPeerWireSize);
  if (!local_peer) NET_LOG_AT(1, nc::kChannelCore, 87, "peer record: no local peer");
}

}  // namespace vantor
