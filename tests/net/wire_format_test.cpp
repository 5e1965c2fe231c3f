// Byte-exact forms of the typed byte buffer, the bit stream and the peer
// address, written and read back.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "net/core/bit_set.h"
#include "net/core/byte_buffer.h"
#include "net/core/net_address.h"
#include "net/net_test_support.h"

namespace vantor {
namespace {

using testing::hex;

std::string written(const NetByteBuffer& b) { return hex(b.data, bytebuffer_written_size(&b)); }

TEST(ByteBufferWire, TypedWritesProduceTheirBytes) {
  struct Case {
    const char* name;
    uint8_t tagged;
    std::function<bool(NetByteBuffer*)> write;
    const char* bytes;  // empty: the write is refused and nothing is written
  };
  const uint8_t ab[2] = {0xAA, 0xBB};
  const Case cases[] = {
      {"u32 tagged", 1, [](NetByteBuffer* b) { return bytebuffer_write_u32(b, 0x12345678); }, "08 78 56 34 12"},
      {"u32 untagged", 0, [](NetByteBuffer* b) { return bytebuffer_write_u32(b, 0x12345678); }, "78 56 34 12"},
      {"u32 all ones", 1, [](NetByteBuffer* b) { return bytebuffer_write_u32(b, 0xFFFFFFFF); }, "14"},
      {"u32 all ones untagged", 0, [](NetByteBuffer* b) { return bytebuffer_write_u32(b, 0xFFFFFFFF); }, ""},
      {"u32 raw all ones", 1, [](NetByteBuffer* b) { return bytebuffer_write_u32_raw(b, 0xFFFFFFFF); },
       "08 FF FF FF FF"},
      {"i32 max", 1, [](NetByteBuffer* b) { return bytebuffer_write_i32(b, 0x7FFFFFFF); }, "14"},
      {"i32 -1", 1, [](NetByteBuffer* b) { return bytebuffer_write_i32(b, -1); }, "07 FF FF FF FF"},
      {"u8", 1, [](NetByteBuffer* b) { return bytebuffer_write_u8(b, 0x5A); }, "03 5A"},
      {"u16", 1, [](NetByteBuffer* b) { return bytebuffer_write_u16(b, 0x1234); }, "06 34 12"},
      {"u64", 1, [](NetByteBuffer* b) { return bytebuffer_write_u64(b, 0x0102030405060708ull); },
       "0A 08 07 06 05 04 03 02 01"},
      {"i64 max", 1, [](NetByteBuffer* b) { return bytebuffer_write_i64(b, INT64_MAX); }, "14"},
      {"text", 1, [](NetByteBuffer* b) { return bytebuffer_write_text(b, "abc", 16); }, "10 61 62 63 00"},
      {"text cut", 1, [](NetByteBuffer* b) { return bytebuffer_write_text(b, "abc", 3); }, "10 61 62 00"},
      {"null text", 1, [](NetByteBuffer* b) { return bytebuffer_write_text(b, nullptr, 8); }, "14"},
      {"blob", 1, [&](NetByteBuffer* b) { return bytebuffer_write_blob(b, ab, 2); }, "13 08 02 00 00 00 AA BB"},
      {"blob untagged", 0, [&](NetByteBuffer* b) { return bytebuffer_write_blob(b, ab, 2); }, "02 00 00 00 AA BB"},
      {"end tag", 1, [](NetByteBuffer* b) { return bytebuffer_write_null(b); }, "00"},
      {"end tag untagged", 0, [](NetByteBuffer* b) { return bytebuffer_write_null(b); }, ""},
  };
  for (const Case& c : cases) {
    NetByteBuffer b(32, c.tagged);
    const bool ok = c.write(&b);
    EXPECT_EQ(ok, c.bytes[0] != '\0') << c.name;
    EXPECT_EQ(written(b), c.bytes) << c.name;
  }
}

TEST(ByteBufferWire, ValuesReadBackAsWritten) {
  NetByteBuffer w(128, 1);
  const uint8_t blob[3] = {1, 2, 3};
  ASSERT_TRUE(bytebuffer_write_u8(&w, 9) && bytebuffer_write_u16(&w, 0xBEEF) && bytebuffer_write_i32(&w, -5) &&
              bytebuffer_write_u32(&w, 77) && bytebuffer_write_i64(&w, -6) && bytebuffer_write_u64(&w, 1ull << 40) &&
              bytebuffer_write_text(&w, "name", 32) && bytebuffer_write_blob(&w, blob, 3) &&
              bytebuffer_write_bool(&w, 7));
  NetByteBuffer r(w.data, bytebuffer_written_size(&w), 1);
  uint8_t u8 = 0, flag = 0;
  uint16_t u16 = 0;
  int32_t i32 = 0;
  uint32_t u32 = 0, size = 3;
  int64_t i64 = 0;
  uint64_t u64 = 0;
  char text[8];
  uint8_t out[3] = {};
  ASSERT_TRUE(bytebuffer_read_u8(&r, &u8) && bytebuffer_read_u16(&r, &u16) && bytebuffer_read_i32(&r, &i32) &&
              bytebuffer_read_u32(&r, &u32) && bytebuffer_read_i64(&r, &i64) && bytebuffer_read_u64(&r, &u64) &&
              bytebuffer_read_string(&r, text, sizeof text) && bytebuffer_read_blob(&r, out, &size) &&
              bytebuffer_read_bool(&r, &flag));
  EXPECT_EQ(u8, 9);
  EXPECT_EQ(u16, 0xBEEF);
  EXPECT_EQ(i32, -5);
  EXPECT_EQ(u32, 77u);
  EXPECT_EQ(i64, -6);
  EXPECT_EQ(u64, 1ull << 40);
  EXPECT_STREQ(text, "name");
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(hex(out, 3), "01 02 03");
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(bytebuffer_remaining(&r), 0u);
  EXPECT_FALSE(bytebuffer_read_u8(&r, &u8));
}

TEST(ByteBufferWire, ReadsStayInsideTheirInput) {
  testing::RecordingListener log;
  {
    const uint8_t bytes[] = {0x07, 1, 2, 3, 4};
    NetByteBuffer r(bytes, sizeof bytes, 1);
    uint32_t v = 0xCAFE;
    EXPECT_FALSE(bytebuffer_read_u32(&r, &v));
    EXPECT_EQ(v, 0xCAFEu);
    ASSERT_EQ(log.count(2), 1u);
    EXPECT_NE(log.records.back().message.find("u32"), std::string::npos);
    EXPECT_NE(log.records.back().message.find("i32"), std::string::npos);
  }
  {
    const uint8_t bytes[] = {0x08, 1, 2};
    NetByteBuffer r(bytes, sizeof bytes, 1);
    uint32_t v = 0;
    EXPECT_FALSE(bytebuffer_read_u32(&r, &v));
    EXPECT_EQ(log.count(1), 1u);
  }
  {
    // A text without its zero ends at the buffer's end.
    const uint8_t bytes[] = {0x10, 'h', 'e', 'l', 'l', 'o', 0x00};
    NetByteBuffer r(bytes, sizeof bytes, 1);
    char text[4];
    EXPECT_TRUE(bytebuffer_read_string(&r, text, sizeof text));
    EXPECT_STREQ(text, "hel");
    EXPECT_EQ(bytebuffer_remaining(&r), 0u);
    NetByteBuffer cut(bytes, 4, 1);
    EXPECT_FALSE(bytebuffer_read_string(&cut, text, sizeof text));
  }
  {
    // A block longer than the room is cut; one longer than the data fails.
    const uint8_t bytes[] = {0x13, 0x08, 0x04, 0, 0, 0, 1, 2, 3, 4};
    NetByteBuffer r(bytes, sizeof bytes, 1);
    uint8_t out[2];
    uint32_t size = 2;
    EXPECT_TRUE(bytebuffer_read_blob(&r, out, &size));
    EXPECT_EQ(size, 4u);
    const uint8_t huge[] = {0x13, 0x08, 0xFF, 0xFF, 0xFF, 0x7F, 1};
    NetByteBuffer h(huge, sizeof huge, 1);
    void* block = nullptr;
    uint32_t length = 0;
    EXPECT_FALSE(bytebuffer_read_blob_alloc(&h, &block, &length));
    EXPECT_EQ(block, nullptr);
  }
}

// With no input the fixed reads only measure: the offset moves past them
// and the value read is zero, not whatever the stack held.
TEST(ByteBufferWire, FixedReadsWithNoInputMeasureAndReadZero) {
  uint32_t at = 0;
  uint16_t v16 = 0xBEEF;
  uint32_t v32 = 0xCAFEF00D;
  uint64_t v64 = ~0ull;
  uint8_t v36[36];
  std::memset(v36, 0x5A, sizeof v36);
  ASSERT_TRUE(bytes_read_le16(nullptr, 0, 3, &at, &v16));
  EXPECT_EQ(at, 5u);
  ASSERT_TRUE(bytes_read_le32(nullptr, 0, at, &at, &v32));
  ASSERT_TRUE(bytes_read_le64(nullptr, 0, at, &at, &v64));
  ASSERT_TRUE(bytes_read_reversed36(nullptr, 0, at, &at, v36));
  EXPECT_EQ(at, 5u + 4u + 8u + 36u);
  EXPECT_EQ(v16, 0u);
  EXPECT_EQ(v32, 0u);
  EXPECT_EQ(v64, 0u);
  for (uint8_t b : v36) EXPECT_EQ(b, 0u);
}

TEST(ByteBufferWire, MeasuringThenWritingFillsExactly) {
  OwningByteBuffer b(0, 1);
  const uint8_t ab[2] = {0xAA, 0xBB};
  auto write = [&] { return bytebuffer_write_blob(&b, ab, 2) && bytebuffer_write_u32(&b, 5); };
  ASSERT_TRUE(write());
  EXPECT_EQ(b.capacity, 13u);
  EXPECT_EQ(b.data, nullptr);
  b.allocate();
  ASSERT_NE(b.block, nullptr);
  EXPECT_EQ(b.block_size, 13u + 55u);
  EXPECT_EQ(b.data, b.block + 31);
  ASSERT_TRUE(write());
  EXPECT_EQ(written(b), "13 08 02 00 00 00 AA BB 08 05 00 00 00");
  owning_buffer_set_header_reserve(&b, 5);
  EXPECT_EQ(owning_buffer_framed_start(&b), b.data - 5);
  owning_buffer_set_header_reserve(&b, 40);
  EXPECT_EQ(owning_buffer_framed_start(&b), b.block);
}

TEST(BitSetWire, StreamsCarryTheirBitsLeastSignificantFirst) {
  NetBitSet untagged(0, 0);
  EXPECT_EQ(untagged.end_bit, 1u);
  EXPECT_EQ(hex(untagged.store.bytes, untagged.store.byte_size), "00");
  NetBitSet tagged(0, 1);
  EXPECT_EQ(hex(tagged.store.bytes, tagged.store.byte_size), "01");

  const uint8_t ones = 0x1F, five = 0x05;
  bitset_write_bits(&untagged, &ones, 5);
  bitset_write_bits(&untagged, &five, 3);
  // One more bit, so the value 5 crosses into the second byte.
  const uint8_t zero = 0;
  bitset_write_bits(&untagged, &zero, 1);
  EXPECT_EQ(untagged.end_bit, 10u);
  EXPECT_EQ(hex(untagged.store.bytes, untagged.store.byte_size), "7E 01");
  uint8_t out = 0;
  ASSERT_TRUE(bitset_read_bits(&untagged, &out, 8));
  EXPECT_EQ(out, 0xBF);
  uint8_t more[2];
  EXPECT_FALSE(bitset_read_bits(&untagged, more, 9));
  EXPECT_EQ(untagged.read_failed, 1);
}

TEST(BitSetWire, RangedValuesTakeTheBitsTheirRangeNeeds) {
  struct Case {
    uint32_t value, min, max;
    uint8_t tagged;
    uint32_t grown_bits;
    uint32_t read_back;
  };
  const Case cases[] = {
      {7, 0, 31, 0, 5, 7},   {7, 0, 31, 1, 84, 7}, {40, 10, 20, 0, 4, 20},
      {3, 10, 20, 0, 4, 10}, {10, 10, 10, 0, 0, 10}, {0xFFFFFFFF, 0, 0xFFFFFFFF, 0, 32, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    NetBitSet s(0, c.tagged);
    const uint32_t before = s.end_bit;
    bitset_write_ranged(&s, c.value, c.min, c.max, 1);
    EXPECT_EQ(s.end_bit - before, c.grown_bits) << c.value << " in " << c.min << ".." << c.max;
    NetBitSet r(s.store.bytes, s.end_bit, 1);
    uint32_t v = 0;
    ASSERT_TRUE(bitset_read_ranged(&r, &v, c.min, c.max, 1));
    EXPECT_EQ(v, c.read_back);
  }
  // A reader with a narrower range clamps.
  NetBitSet s(0, 0);
  bitset_write_ranged(&s, 31, 0, 31, 0);
  NetBitSet r(s.store.bytes, s.end_bit, 1);
  uint32_t v = 0;
  ASSERT_TRUE(bitset_read_ranged(&r, &v, 0, 20, 0));
  EXPECT_EQ(v, 20u);
}

TEST(BitSetWire, TagsAndModesAreChecked) {
  testing::RecordingListener log;
  NetBitSet s(0, 1);
  bitset_write_u32(&s, 0xDEADBEEF);
  bitset_write_bool(&s, 2);
  NetBitSet r(s.store.bytes, s.end_bit, 1);
  EXPECT_EQ(r.tagged, 1);
  uint8_t flag = 0;
  EXPECT_FALSE(bitset_read_bool(&r, &flag));
  EXPECT_EQ(log.count(2), 1u);
  NetBitSet again(s.store.bytes, s.end_bit, 1);
  uint32_t v = 0;
  ASSERT_TRUE(bitset_read_u32(&again, &v) && bitset_read_bool(&again, &flag));
  EXPECT_EQ(v, 0xDEADBEEFu);
  EXPECT_EQ(flag, 1);

  NetBitSet dest(0, 0), src(0, 0), other(0, 1);
  const uint8_t byte = 0xA5;
  bitset_write_bits(&src, &byte, 8);
  ASSERT_TRUE(bitset_append_stream(&dest, &src));
  EXPECT_EQ(dest.end_bit, 9u);
  EXPECT_FALSE(bitset_append_stream(&other, &src));
  EXPECT_EQ(other.end_bit, 1u);
}

TEST(PeerAddressWire, TheFortyTwoByteFormRoundTrips) {
  XnAddr x;
  for (int i = 0; i < 36; ++i) x.bytes[i] = uint8_t(i + 1);
  NetPeerAddress p(x, 0x1234);
  p.value = 0x01020304;
  uint8_t wire[42];
  ASSERT_TRUE(peer_address_write(&p, wire, sizeof wire));
  EXPECT_EQ(wire[0], 36);
  EXPECT_EQ(wire[35], 1);
  EXPECT_EQ(hex(wire + 36, 6), "34 12 04 03 02 01");
  NetRef<NetPeerAddress> local = net_make<NetPeerAddress>(x, uint16_t(5));
  NetPeerAddress back;
  ASSERT_TRUE(peer_address_from_wire(&back, local, wire, sizeof wire));
  EXPECT_EQ(std::memcmp(back.xnaddr.bytes, x.bytes, 36), 0);
  EXPECT_EQ(back.port, 0x1234);
  EXPECT_EQ(back.value, 0x01020304u);
  EXPECT_EQ(back.is_local, 1);
  EXPECT_FALSE(peer_address_from_wire(&back, local, wire, 41));
  uint8_t small[41];
  EXPECT_FALSE(peer_address_write(&p, small, sizeof small));

  NetRef<NetBitSet> bits = net_make<NetBitSet>(0u, uint8_t(0));
  peer_address_write_bits(&p, bits);
  NetRef<NetBitSet> read = net_make<NetBitSet>(bits->store.bytes, bits->end_bit, uint8_t(1));
  NetPeerAddress from_bits;
  ASSERT_TRUE(peer_address_read_bits(&from_bits, NetRef<NetPeerAddress>(), read));
  EXPECT_EQ(from_bits.hash, p.hash);
  EXPECT_EQ(from_bits.is_local, 0);
}

TEST(PeerAddressWire, TheHashIsFnvFromZeroOverTheEthernetBytes) {
  struct Case {
    uint8_t enet[6];
    uint32_t hash;
  };
  const Case cases[] = {{{0x00, 0x11, 0x22, 0x33, 0x44, 0x55}, 0x637B3B59u},
                        {{0x01, 0x02, 0x03, 0x04, 0x05, 0x06}, 0x7EA494ADu},
                        {{0, 0, 0, 0, 0, 0}, 0u}};
  for (const Case& c : cases) {
    XnAddr x;
    std::memcpy(x.bytes + kXnAddrEthernetOffset, c.enet, 6);
    EXPECT_EQ(peer_address_hash_of(x), c.hash);
  }
}

TEST(SocketAddress, UnsetMarkerStaysDistinctFromTheAnyAddress) {
  NetSockAddr a;
  EXPECT_FALSE(sockaddr_is_set(&a));
  sockaddr_set_ipv4(&a, 0);
  EXPECT_TRUE(sockaddr_is_set(&a));
  NetSockAddr b, c;
  sockaddr_set_ipv4(&b, 0x0100007F);
  sockaddr_copy_with_port(&c, &b, 80);
  EXPECT_EQ(sockaddr_get_port(&c), 80);
  NetSockAddr d;
  sockaddr_copy_with_port(&d, &b, 81);
  EXPECT_TRUE(sockaddr_equal(&c, &d));
  EXPECT_FALSE(sockaddr_endpoint_equal(&c, &d));
  NetSockAddr v6;
  sockaddr_set_any(&v6, kFamilyIpv6);
  EXPECT_EQ(v6.family, kFamilyIpv6);
  EXPECT_EQ(sockaddr_ipv4(&v6), 0u);
  EXPECT_FALSE(sockaddr_equal(&c, &v6));
}

}  // namespace
}  // namespace vantor
