/*
 * Checks the run-length coding of bit sets and the growable byte buffer beneath it. A set is
 * filled from plain bytes, encoded, then compared with expected bytes, counted, or expanded by a
 * separate decoder written here. In the coded form a nonzero byte stands for itself, a zero is
 * followed by the length of its run, and a 255 closes the stream. Buffers are released by hand, so
 * a test that builds sets must also free them.
 */
#include "platform/bytes/bitset.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <random>
#include <vector>

namespace vantor {
namespace {

std::vector<uint8_t> bytes_of(const ByteBuffer& b) { return {b.data, b.data + b.size}; }

// Stores the bytes unmasked, even those bits of the last byte that lie past the bit count. With
// {0x00, 0xFF} and 12 bits the set still holds 0xFF, and it is the encoder that must cut it to
// 0x0F.
BitSet make_set(const std::vector<uint8_t>& bytes, int32_t bits) {
  BitSet s;
  EXPECT_TRUE(bitset_init(&s, int32_t(bytes.size()), bits));
  for (size_t i = 0; i < bytes.size(); ++i) s.bytes.data[i] = bytes[i];
  return s;
}

CodedBitSet coded_from(const std::vector<uint8_t>& stream, int32_t byte_count) {
  CodedBitSet c;
  for (uint8_t b : stream) byte_buffer_push(&c.bytes, &b);
  c.byte_count = byte_count;
  return c;
}

// Expands a coded stream back into the set's bytes; false on a malformed one.
bool decode(const CodedBitSet& c, std::vector<uint8_t>* out) {
  out->clear();
  int32_t p = 0;
  // The byte count, not the value 255, ends the loop, so a literal 255 inside the set is read as
  // data. Only the byte after the last expanded one is tested as the end mark.
  while (int32_t(out->size()) < c.byte_count) {
    if (p >= c.bytes.size) return false;
    const uint8_t v = c.bytes.data[p++];
    if (v != 0) { out->push_back(v); continue; }
    if (p >= c.bytes.size) return false;
    out->insert(out->end(), c.bytes.data[p++], 0);
  }
  // A run may overshoot the count, so the size is compared again here; a negative count skips the
  // loop and fails on the same test.
  return int32_t(out->size()) == c.byte_count && p < c.bytes.size && c.bytes.data[p] == 255;
}

TEST(BitSet, CodesTheDocumentedExamples) {
  // One run covers at most 255 zero bytes: 256 of them need a second pair, giving 0, 255, 0, 1
  // before the end mark.
  const struct { std::vector<uint8_t> set; int32_t bits; std::vector<uint8_t> coded; int32_t count; } cases[] = {
      {{0x00, 0xFF}, 12, {0, 1, 0x0F, 255}, 4},
      {{0x81, 0x00}, 16, {0x81, 0, 1, 255}, 2},
      {std::vector<uint8_t>(255, 0), 2040, {0, 255, 255}, 0},
      {std::vector<uint8_t>(256, 0), 2048, {0, 255, 0, 1, 255}, 0},
      {std::vector<uint8_t>(510, 0), 4080, {0, 255, 0, 255, 255}, 0},
      {{0xFF, 0x01}, 16, {255, 1, 255}, 9},  // a literal 255 is data, not the end
  };
  for (const auto& c : cases) {
    BitSet set = make_set(c.set, c.bits);
    CodedBitSet coded;
    ASSERT_TRUE(bitset_encode(&coded, &set));
    EXPECT_EQ(bytes_of(coded.bytes), c.coded) << c.bits;
    EXPECT_EQ(coded.byte_count, (c.bits + 7) / 8);
    EXPECT_EQ(coded_bitset_count(&coded), c.count) << c.bits;
    byte_buffer_release(&set.bytes);
    byte_buffer_release(&coded.bytes);
  }
}

TEST(BitSet, ZeroBitsWritesNothingAndEncodeAppends) {
  BitSet empty = make_set({}, 0);
  CodedBitSet coded;
  // A preset value shows that encoding zero bits leaves the count alone as well as writing no end
  // mark.
  coded.byte_count = 77;
  ASSERT_TRUE(bitset_encode(&coded, &empty));
  EXPECT_EQ(coded.bytes.size, 0);
  EXPECT_EQ(coded.byte_count, 77);

  BitSet one = make_set({0x03}, 8);
  ASSERT_TRUE(bitset_encode(&coded, &one));
  ASSERT_TRUE(bitset_encode(&coded, &one));
  EXPECT_EQ(bytes_of(coded.bytes), (std::vector<uint8_t>{3, 255, 3, 255}));
  byte_buffer_release(&one.bytes);
  byte_buffer_release(&coded.bytes);
}

TEST(BitSet, RandomSetsRoundTripByteExact) {
  std::mt19937 rng(1234);
  for (int round = 0; round < 200; ++round) {
    const int32_t bits = int32_t(rng() % 3000) + 1;
    std::vector<uint8_t> bytes(size_t((bits + 7) / 8));
    // About three bytes in four are forced to zero so that runs turn up often among the literals.
    for (auto& b : bytes) b = (rng() % 4 == 0) ? uint8_t(rng()) : 0;
    BitSet set = make_set(bytes, bits);
    // Masks the expected bytes only after the set was built, so the encoder still meets the stray
    // bits. For 13 bits the mask is 255 >> 3, or 0x1F; a multiple of 8 is skipped because a shift
    // by 8 would wipe a full byte.
    if (bits % 8) bytes.back() &= uint8_t(255u >> (8 - bits % 8));
    CodedBitSet coded;
    ASSERT_TRUE(bitset_encode(&coded, &set));
    std::vector<uint8_t> back;
    ASSERT_TRUE(decode(coded, &back));
    ASSERT_EQ(back, bytes);
    int32_t pop = 0;
    for (uint8_t b : bytes) pop += std::popcount(unsigned(b));
    ASSERT_EQ(coded_bitset_count(&coded), pop);
    // Coding the decoded set again gives the same bytes.
    BitSet again = make_set(back, bits);
    CodedBitSet recoded;
    ASSERT_TRUE(bitset_encode(&recoded, &again));
    ASSERT_EQ(bytes_of(recoded.bytes), bytes_of(coded.bytes));
    for (ByteBuffer* b : {&set.bytes, &coded.bytes, &again.bytes, &recoded.bytes}) byte_buffer_release(b);
  }
}

TEST(BitSet, ReaderAndCountRefuseMalformedStreams) {
  const struct { std::vector<uint8_t> stream; int32_t byte_count; } cases[] = {
      {{}, 3},             // no bytes at all
      {{0}, 2},            // a run without its length
      {{0, 5, 255}, 2},    // run longer than the set
      {{1, 2}, 5},         // literals stop before the count
      {{0, 1, 0, 1}, 4},   // runs stop before the count
      {{1, 0, 9, 255}, 3}, // run past the count after a literal
      {{0, 1, 255}, INT32_MIN},  // a negative size
  };
  for (const auto& c : cases) {
    CodedBitSet coded = coded_from(c.stream, c.byte_count);
    EXPECT_EQ(coded_bitset_count(&coded), -1) << c.byte_count;
    byte_buffer_release(&coded.bytes);
  }
  CodedBitSet empty;
  CodedBitSetReader reader;
  coded_bitset_reader_init(&reader, &empty);
  // Having no bytes is an error only when some are promised: the count is 0 here, but -1 for the
  // empty stream with 3 bytes above.
  EXPECT_EQ(reader.remaining, -1);
  EXPECT_EQ(coded_bitset_count(&empty), 0);
}

TEST(ByteBuffer, GrowthAndResize) {
  ByteBuffer b;
  std::vector<int32_t> caps;
  for (uint8_t i = 0; i < 8; ++i) {
    ASSERT_TRUE(byte_buffer_push(&b, &i));
    caps.push_back(b.capacity);
  }
  // A push into a full buffer grows it to twice the capacity plus one: 0, 1, 3, 7, 15.
  EXPECT_EQ(caps, (std::vector<int32_t>{1, 3, 3, 7, 7, 7, 7, 15}));
  EXPECT_EQ(b.data[5], 5);
  uint8_t* data = b.data;
  ASSERT_TRUE(byte_buffer_resize(&b, 2));
  EXPECT_EQ(b.size, 2);
  EXPECT_EQ(b.capacity, 15);
  EXPECT_EQ(b.data, data);
  // Resizing takes exactly the size asked for, 40, rather than the next growth step of 31 or 63.
  ASSERT_TRUE(byte_buffer_resize(&b, 40));
  EXPECT_EQ(b.capacity, 40);
  EXPECT_EQ(b.data[1], 1);
  EXPECT_TRUE(byte_buffer_set_capacity(&b, 10, 10));  // never shrinks
  EXPECT_EQ(b.capacity, 40);
  // Zero is the exception to never shrinking: it drops the storage.
  EXPECT_TRUE(byte_buffer_set_capacity(&b, 0, 0));
  EXPECT_EQ(b.data, nullptr);
  EXPECT_EQ(b.size, 40);  // size is the owner's
  b.size = 0;
  EXPECT_FALSE(byte_buffer_resize(&b, -1));
}

}  // namespace
}  // namespace vantor
