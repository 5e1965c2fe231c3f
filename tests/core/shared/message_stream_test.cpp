/*
 * Drives message writers and readers over small buffers and pins down what happens at the end of
 * the room. A writer's position advances by the full size of each value even when the bytes are
 * dropped, so it tells how much room was needed and marks the overflow. Single values are stored
 * whole or not at all, while raw blocks and appended streams store the part that fits. A reader
 * does the opposite: a read that does not fit leaves the position alone and fails the stream for
 * good. The last test reads composite records on top of these rules.
 */
#include "core/shared/message_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/system/user_slot.h"

namespace vantor {
namespace {

TEST(MessageStream, SingleValuesAreWrittenWholeOrNotAtAll) {
  uint8_t buffer[7] = {};
  MessageStream w = MessageStream::writer(buffer, sizeof(buffer));
  w.write_u32(0x01020304u);
  w.write_u32(0xAABBCCDDu);  // 3 bytes of room: skipped, the position moves on
  EXPECT_EQ(w.position, 8u);
  EXPECT_TRUE(w.overflowed());
  // The position is already 8, past the 7 bytes of room, so this byte is dropped too, although
  // bytes 4 to 6 were never filled.
  w.write_u8(0x99);
  const uint8_t expected[7] = {4, 3, 2, 1, 0, 0, 0};
  EXPECT_EQ(std::memcmp(buffer, expected, 7), 0);
  // 4 + 4 + 1 bytes were asked for, of which only 4 were stored. room() stops at 0 instead of
  // wrapping round on 7 - 9.
  EXPECT_EQ(w.written(), 9u);
  EXPECT_EQ(w.room(), 0u);

  uint8_t wide[14];
  MessageStream v = MessageStream::writer(wide, sizeof(wide));
  v.write_u16(0x0102);
  v.write_u64(0x0807060504030201ull);
  v.write_f32(1.0f);
  // 2 + 8 + 4 bytes stand back to back: the 64-bit value begins at offset 2, with no alignment.
  const uint8_t le[14] = {2, 1, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0x80, 0x3F};
  EXPECT_EQ(std::memcmp(wide, le, 14), 0);
}

TEST(MessageStream, RawBlocksStoreWhatFits) {
  std::vector<uint8_t> source(128);
  for (size_t i = 0; i < source.size(); ++i) source[i] = uint8_t(i + 1);
  std::vector<uint8_t> buffer(100, 0);
  MessageStream w = MessageStream::writer(buffer.data(), buffer.size());
  stream_write_raw128(&w, source.data());
  EXPECT_EQ(w.position, 128u);
  EXPECT_EQ(std::memcmp(buffer.data(), source.data(), 100), 0);
  // No room is left at position 128, so nothing is stored and only the position grows, to 128 + 64
  // = 192.
  stream_write_raw64(&w, source.data());
  EXPECT_EQ(w.position, 192u);
}

TEST(MessageStream, AppendCopiesWhatFitsAndAdvancesByTheWholeSource) {
  uint8_t source_bytes[10];
  for (int i = 0; i < 10; ++i) source_bytes[i] = uint8_t(0x10 + i);
  MessageStream source = MessageStream::writer(source_bytes, sizeof(source_bytes));
  // Setting the position by hand makes the ten bytes filled above count as written.
  source.position = 10;

  uint8_t small[6] = {};
  MessageStream d = MessageStream::writer(small, sizeof(small));
  // Uses 2 of the 6 bytes. The append then fits only 0x10 to 0x13 at offsets 2 to 5, yet the
  // position becomes 2 + 10 = 12.
  d.write_u16(0xFFFF);
  stream_append(&d, &source);
  EXPECT_EQ(d.position, 12u);
  EXPECT_TRUE(d.overflowed());
  EXPECT_EQ(small[2], 0x10);
  EXPECT_EQ(small[5], 0x13);

  // A source that fits is copied whole.
  uint8_t roomy[32] = {};
  MessageStream fits = MessageStream::writer(roomy, sizeof(roomy));
  stream_append(&fits, &source);
  EXPECT_EQ(fits.position, 10u);
  EXPECT_FALSE(fits.overflowed());
  EXPECT_EQ(roomy[9], 0x19);

  // An overflowed source hands over only the bytes it has, and counts whole.
  MessageStream over = MessageStream::writer(source_bytes, 4);
  // Nine bytes counted but only four within the end. The array behind it does hold 0x14 at offset
  // 4, so a zero in other[4] shows that the copy stopped at the source's end.
  over.position = 9;
  uint8_t other[32] = {};
  MessageStream e = MessageStream::writer(other, sizeof(other));
  stream_append(&e, &over);
  EXPECT_EQ(e.position, 9u);
  EXPECT_EQ(other[3], 0x13);
  EXPECT_EQ(other[4], 0x00);

  // A destination already past its end takes nothing and stays overflowed.
  MessageStream full = MessageStream::writer(small, 2);
  // Four bytes into two: nothing is stored and the position is 4, so the append ends at 4 + 10 =
  // 14.
  full.write_u32(1);
  stream_append(&full, &source);
  EXPECT_EQ(full.position, 14u);
  EXPECT_TRUE(full.overflowed());
}

TEST(MessageStream, ReadsStopAtTheEndAndStayFailed) {
  const uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
  MessageStream r = MessageStream::reader(bytes, sizeof(bytes));
  EXPECT_EQ(r.read_u32(), 0x04030201u);
  // Only 2 bytes remain for a 4-byte read: it yields 0 and consumes nothing, so the position stays
  // at 4.
  EXPECT_EQ(r.read_u32(), 0u);
  EXPECT_TRUE(r.failed());
  EXPECT_EQ(r.position, 4u);
  EXPECT_EQ(r.read_u8(), 0u);  // sticky: even a byte that is there
  uint8_t out[2];
  EXPECT_FALSE(r.read_raw(out, 2));

  MessageStream s = MessageStream::reader(bytes, sizeof(bytes));
  // Skipping exactly to the end is allowed; one byte more is refused.
  EXPECT_TRUE(s.skip(6));
  EXPECT_FALSE(s.skip(1));
  MessageStream t = MessageStream::reader(bytes, sizeof(bytes));
  t.skip_rest();
  EXPECT_EQ(t.position, 6u);
  // A reader stores nothing.
  t = MessageStream::reader(bytes, sizeof(bytes));
  t.write_u8(9);
  EXPECT_EQ(bytes[0], 1);
}

// Four-word values: little-endian whatever the host, word by word into
// what room there is, and not read at all from a short stream.
TEST(MessageStream, FourWordValues) {
  uint8_t buffer[16];
  MessageStream w = MessageStream::writer(buffer, sizeof buffer);
  writer_write_le_words4(Vec4{1.0f, 2.0f, 3.0f, 4.0f}, &w);
  EXPECT_EQ(w.position, w.end);
  EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 16),
            (std::vector<uint8_t>{0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0x40, 0x40, 0, 0, 0x80, 0x40}));
  Vec4 back;
  MessageStream r = MessageStream::reader(buffer, sizeof buffer);
  EXPECT_TRUE(reader_read_le_words4(&back, &r));
  EXPECT_EQ(r.position, 16u);
  EXPECT_EQ(back.x, 1.0f);
  EXPECT_EQ(back.w, 4.0f);
  // The writer below is given only 8 of these 12 bytes, so the 0xAA at offset 8 shows whether the
  // third word spills over.
  uint8_t small[8 + 4] = {};
  small[8] = 0xAA;
  MessageStream w8 = MessageStream::writer(small, 8);
  const uint32_t words[4] = {0x11223344, 0x55667788, 0x99AABBCC, 0xDDEEFF00};
  writer_write_le_words4(words, &w8);
  // Two of the four words fit, but all 16 bytes are counted. The second write stores nothing and
  // brings the position to 32.
  EXPECT_EQ(w8.position, 24u - 8u);
  EXPECT_EQ(small[0], 0x44);
  EXPECT_EQ(small[7], 0x55);
  EXPECT_EQ(small[8], 0xAA);
  writer_write_le_words4(words, &w8);
  EXPECT_EQ(w8.position, 8u + 24u);
  // The sevens show whether a refused read stored anything. With 15 bytes three whole words are
  // present, yet none may be taken and the position stays 0.
  uint32_t out[4] = {7, 7, 7, 7};
  MessageStream shortr = MessageStream::reader(buffer, 15);
  EXPECT_FALSE(reader_read_le_words4(out, &shortr));
  EXPECT_TRUE(shortr.failed());
  EXPECT_EQ(shortr.position, 0u);
  EXPECT_EQ(out[0], 7u);
}

TEST(StreamRecords, UserBlockPeerDescriptorAndIdRecord) {
  // 64 + 128 + 4 + 8 = 204 bytes: the name at 0, the block at 64, the length at 192 and the 64-bit
  // value at 196.
  uint8_t buffer[204];
  MessageStream w = MessageStream::writer(buffer, sizeof(buffer));
  uint8_t name[64] = {'A', 'c', 'e'};
  uint8_t block[128];
  for (int i = 0; i < 128; ++i) block[i] = uint8_t(i);
  stream_write_raw64(&w, name);
  stream_write_raw128(&w, block);
  w.write_u32(0x01020304u);
  w.write_u64(0x1122334455667788ull);
  ASSERT_EQ(w.written(), 204u);
  EXPECT_EQ(buffer[192], 0x04);
  EXPECT_EQ(buffer[195], 0x01);

  MessageStream r = MessageStream::reader(buffer, sizeof(buffer));
  PeerDescriptor d;
  EXPECT_TRUE(peer_descriptor_read(&d, &r));
  EXPECT_EQ(r.position, 204u);
  EXPECT_EQ(d.head[2], 'e');
  EXPECT_EQ(d.data[127], 127);
  EXPECT_EQ(d.data_length, 0x01020304u);
  EXPECT_EQ(d.value, 0x1122334455667788ull);

  // Reads the middle of the same buffer as a user block: 128 block bytes and the 4-byte length,
  // 132 in all.
  MessageStream u = MessageStream::reader(buffer + 64, 132);
  UserIdBlob user;
  EXPECT_TRUE(user_block_read(&user, &u));
  EXPECT_EQ(user.length, 0x01020304u);
  EXPECT_EQ(user.block[5], 5);
  // Lacks just the last byte of the length, so the whole block is refused and the length keeps its
  // initial 0.
  MessageStream cut = MessageStream::reader(buffer + 64, 131);
  UserIdBlob untouched;
  EXPECT_FALSE(user_block_read(&untouched, &cut));
  EXPECT_EQ(untouched.length, 0u);

  IdRecord a;
  // Each word gets a different value, so a copy that stops early or shifts the words fails at
  // words[7], which must be 7 * 3 = 21.
  for (uint32_t i = 0; i < 8; ++i) a.words[i] = i * 3;
  a.id.value = 0xABCDEFull;
  IdRecord b;
  id_record_copy(&b, &a);
  EXPECT_EQ(b.words[7], 21u);
  EXPECT_EQ(b.id.value, 0xABCDEFull);
}

}  // namespace
}  // namespace vantor
