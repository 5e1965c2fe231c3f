// The online services' payload values in the tagged byte buffer: the blob
// value writes exactly its payload as one blob (not its 64-bit value) and
// reads a value and a blob back byte for byte; the plain value writes
// nothing and reads one tagged value; a buffer that starts with a blob is no
// value and leaves the payload alone.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "net/core/net_payload_values.h"

namespace vantor {
namespace {

TEST(NetPayloadValues, BlobAndPlainValuesOnTheWire) {
  auto blob = std::make_unique<NetBlobValue>();
  EXPECT_EQ(blob->value_size(), 16400u);
  NetPlainValue plain;
  EXPECT_EQ(plain.value_size(), 16u);
  blob->value = 0x1122334455667788ull;

  NetByteBuffer out(kNetBlobPayloadSize + 64, 1);
  ASSERT_TRUE(blob->write(&out));
  std::vector<uint8_t> expected = {0x13, 0x08, 0x00, 0x40, 0x00, 0x00};
  expected.resize(6 + kNetBlobPayloadSize, 0);
  ASSERT_EQ(bytebuffer_written_size(&out), expected.size());
  EXPECT_EQ(std::memcmp(out.data, expected.data(), expected.size()), 0);
  ASSERT_TRUE(plain.write(&out));
  EXPECT_EQ(bytebuffer_written_size(&out), expected.size());

  // A value, then a payload: read back byte for byte.
  NetByteBuffer in(kNetBlobPayloadSize + 64, 1);
  ASSERT_TRUE(bytebuffer_write_u64(&in, 0xA1A2A3A4A5A6A7A8ull));
  std::vector<uint8_t> payload(kNetBlobPayloadSize);
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = uint8_t(i * 7);
  ASSERT_TRUE(bytebuffer_write_blob(&in, payload.data(), uint32_t(payload.size())));
  auto back = std::make_unique<NetBlobValue>();
  ASSERT_TRUE(back->read(net_make<NetByteBuffer>(in.data, bytebuffer_written_size(&in), uint8_t(1))));
  EXPECT_EQ(back->value, 0xA1A2A3A4A5A6A7A8ull);
  EXPECT_EQ(std::memcmp(back->payload, payload.data(), payload.size()), 0);
  NetByteBuffer again(kNetBlobPayloadSize + 64, 1);
  ASSERT_TRUE(back->write(&again));
  EXPECT_EQ(std::memcmp(again.data + 6, payload.data(), payload.size()), 0);

  // The plain value consumes exactly one tagged value.
  auto buffer = net_make<NetByteBuffer>(in.data, bytebuffer_written_size(&in), uint8_t(1));
  ASSERT_TRUE(plain.read(buffer));
  EXPECT_EQ(plain.value, 0xA1A2A3A4A5A6A7A8ull);
  uint32_t length = 0;
  EXPECT_TRUE(bytebuffer_read_blob(buffer.get(), nullptr, &length));
  EXPECT_EQ(length, kNetBlobPayloadSize);

  // A blob first is no value: the payload stays.
  NetByteBuffer wrong(64, 1);
  ASSERT_TRUE(bytebuffer_write_blob(&wrong, "xy", 2));
  back->payload[0] = 0x5A;
  EXPECT_FALSE(back->read(net_make<NetByteBuffer>(wrong.data, bytebuffer_written_size(&wrong), uint8_t(1))));
  EXPECT_EQ(back->payload[0], 0x5A);
}

}  // namespace
}  // namespace vantor
