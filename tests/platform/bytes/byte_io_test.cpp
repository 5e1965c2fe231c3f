/*
 * Checks the byte writer and reader against each other and against a hand-written byte list, so a
 * mistake shared by both sides cannot pass as a round trip. The reads must follow the order of the
 * writes, because the bytes carry no types. Further tests cover reads past the end and patches
 * into bytes already written.
 */
#include "platform/bytes/byte_io.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(ByteIo, WriterAndReaderRoundTripBothOrders) {
  ByteWriter w;
  w.u8(0xAB);
  w.u16be(0x1234);
  w.u16le(0x1234);
  w.u32be(0xDEADBEEF);
  w.u32le(0xDEADBEEF);
  w.u64be(0x0102030405060708ull);
  w.f32be(1.5f);
  w.f32le(-2.25f);
  w.text("XTLO");
  const std::vector<uint8_t> expected = {
      0xAB, 0x12, 0x34, 0x34, 0x12, 0xDE, 0xAD, 0xBE, 0xEF, 0xEF, 0xBE, 0xAD, 0xDE,
      1, 2, 3, 4, 5, 6, 7, 8, 0x3F, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x10, 0xC0, 'X', 'T', 'L', 'O'};
  ASSERT_EQ(w.bytes(), expected);

  ByteReader r(w.bytes());
  EXPECT_EQ(r.u8(), 0xAB);
  EXPECT_EQ(r.u16be(), 0x1234);
  EXPECT_EQ(r.u16le(), 0x1234);
  EXPECT_EQ(r.u32be(), 0xDEADBEEFu);
  EXPECT_EQ(r.u32le(), 0xDEADBEEFu);
  EXPECT_EQ(r.u64be(), 0x0102030405060708ull);
  EXPECT_EQ(r.f32be(), 1.5f);
  EXPECT_EQ(r.f32le(), -2.25f);
  EXPECT_EQ(r.text(4), "XTLO");
  EXPECT_TRUE(r.ok());
  EXPECT_TRUE(r.at_end());
}

TEST(ByteIo, OverrunFailsStickyAndReadsNothing) {
  const uint8_t data[3] = {1, 2, 3};
  ByteReader r(data, sizeof data);
  EXPECT_EQ(r.u16be(), 0x0102);
  EXPECT_EQ(r.u32be(), 0u);  // only one byte left
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.u8(), 0);  // still failed, even though a byte is there
  EXPECT_EQ(r.remaining(), 0u);
  EXPECT_TRUE(r.take(1).empty());

  ByteReader s(data, sizeof data);
  EXPECT_FALSE(s.skip(size_t(-1)));  // no wrap-around on huge lengths
  EXPECT_FALSE(s.ok());
}

TEST(ByteIo, PatchRewritesOnlyInside) {
  ByteWriter w;
  w.u32be(0);
  w.u16le(0);
  EXPECT_TRUE(w.patch_u32be(0, 0x11223344));
  EXPECT_TRUE(w.patch_u16le(4, 0xAABB));
  // Four bytes from offset 3 would end at 7, past the 6 written, so the patch is refused. With
  // size_t(-1) the end would wrap to 1 if it were worked out by adding.
  EXPECT_FALSE(w.patch_u32be(3, 1));
  EXPECT_FALSE(w.patch_u16be(size_t(-1), 1));
  EXPECT_EQ(w.bytes(), (std::vector<uint8_t>{0x11, 0x22, 0x33, 0x44, 0xBB, 0xAA}));
}

}  // namespace
}  // namespace vantor
