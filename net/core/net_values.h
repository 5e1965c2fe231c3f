// Value records and small codecs: the 64-bit identifier's byte-buffer form,
// the named record, the one-or-two-byte length code, the text triple and the
// peer-address record.
#pragma once

#include <cstdint>

#include "core/shared/net_value.h"
#include "net/core/byte_buffer.h"
#include "net/core/net_address.h"

namespace vantor {

// The eight identifier bytes as a blob, most significant first.
bool net_value64_write(const NetValue64* value, NetByteBuffer* buffer);
bool net_value64_read(NetValue64* value, NetRef<NetByteBuffer> buffer);

class NetNamedRecord : public RefInterface {
 public:
  uint32_t value_size() const override { return 284; }
  uint8_t id[8] = {};
  char name[255] = {};
  uint32_t name_length = 0;
  uint32_t first = 0;
  uint32_t second = 0;
  uint32_t third = 0;
};
bool net_named_record_write(const NetNamedRecord* record, NetByteBuffer* buffer);
bool net_named_record_read(NetNamedRecord* record, NetRef<NetByteBuffer> buffer);

// A 15-bit value: one byte below 128, else two (high byte with bit 7 set).
bool u15_write(uint8_t* region, uint32_t size, uint32_t offset, uint32_t* next, uint32_t value);
bool u15_read(const uint8_t* region, uint32_t size, uint32_t offset, uint32_t* next, uint32_t* value);

struct NetTextBlocks {
  char texts[3][1024] = {};
};
void text_triple_copy(NetTextBlocks* triple, const char* first, const char* second, const char* third);
void text_blocks_clear(NetTextBlocks* blocks);

// A peer's 42-byte wire form in a 255-byte area, or nothing.
struct NetPeerRecord : RefInterface {
  uint8_t area[255] = {};
  uint32_t used_length = 0;
};
void peer_record_fill(NetPeerRecord* record, NetRef<NetPeerAddress> peer);
// A live peer address from a record holding a complete wire form (empty
// otherwise); the local peer decides whether it is this machine.
void peer_address_from_record(NetRef<NetPeerAddress>* result, const NetPeerRecord& record,
                              NetRef<NetPeerAddress> local_peer);

}  // namespace vantor
