// The record object maker: a named record whose name is a peer's 42-byte
// wire address becomes an object of the address, the record's identifier
// and values and a reference to the held object; a record of any other name
// makes nothing and leaves the result as it was. The holder is released
// either way.
#include <gtest/gtest.h>

#include <cstring>

#include "net/core/net_record_object.h"

namespace vantor {
namespace {

TEST(NetRecordObject, OnlyAnAddressNameMakesAnObjectAndTheHolderIsAlwaysReleased) {
  NetPeerAddress host;
  for (uint8_t i = 0; i < 36; ++i) host.xnaddr.bytes[i] = uint8_t(i + 1);
  host.port = 1001;
  host.value = 0xA5A5;
  NetNamedRecord record;
  ASSERT_TRUE(peer_address_write(&host, reinterpret_cast<uint8_t*>(record.name), kPeerWireSize));
  for (uint8_t i = 0; i < 8; ++i) record.id[i] = uint8_t(0xF0 + i);
  record.first = 7;
  record.second = 8;
  NetRef<NetObject> held = net_make<NetObject>();
  const NetRef<NetObject> previous = net_make<NetObject>();

  struct Case {
    uint32_t name_length;
    bool made;
  };
  for (const Case c : {Case{41, false}, Case{0, false}, Case{255, false}, Case{kPeerWireSize, true}}) {
    record.name_length = c.name_length;
    NetRef<NetObject> result = previous;
    const uint32_t before = held->ref_count.load();
    net_make_record_object(&result, record, NetRef<NetObject>(held.get()));
    if (!c.made) {
      EXPECT_EQ(result.get(), previous.get()) << c.name_length;
      EXPECT_EQ(held->ref_count.load(), before) << c.name_length;
      continue;
    }
    auto* made = dynamic_cast<NetRecordObject*>(result.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(std::memcmp(made->address.xnaddr.bytes, host.xnaddr.bytes, 36), 0);
    EXPECT_EQ(made->address.port, 1001);
    EXPECT_EQ(made->address.value, 0xA5A5u);
    EXPECT_EQ(std::memcmp(made->id, record.id, 8), 0);
    EXPECT_EQ(made->first, 7u);
    EXPECT_EQ(made->second, 8u);
    EXPECT_EQ(made->held.get(), held.get());
    // The object keeps one reference of its own, the argument's went.
    EXPECT_EQ(held->ref_count.load(), before + 1);
  }
}

}  // namespace
}  // namespace vantor
