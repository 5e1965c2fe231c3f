// Packed-header banks: the open's result codes, the records and their
// chunks, subsets, names, the shared record cache, reads, positions and the
// writer's round trip.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "kiln/soundmw/constants.h"
#include "platform/bytes/byte_io.h"
#include "sound/formats/constants.h"
#include "sound/formats/packed_bank.h"
#include "tests/sound/sound_support.h"
#include "tools/packed_bank_writer.h"
#include "tools/sample_sound.h"

namespace vantor {
namespace {

namespace mw = kiln::soundmw;
using tools::PackedBankWriter;
using tools::PackedChunk;
using tools::PackedRecord;

// The cast holds only for a bank opened with packed_bank_description(), whose codec state sits in
// the PackedBankCodec as its base; another kind of bank would be read as the wrong type.
PackedBankCodec* codec_of(test::OpenedBank& b) { return reinterpret_cast<PackedBankCodec*>(b.codec); }

// Values go out little-endian whatever the host, as chunk payloads are stored: u32s({100, 100})
// gives the eight bytes 64 00 00 00 64 00 00 00.
std::vector<uint8_t> u32s(std::initializer_list<uint32_t> values) {
  ByteWriter w;
  for (uint32_t v : values) w.u32le(v);
  return w.take();
}

// The data size and the sample count are independent, so a test can state a length that its bytes
// do not bear out. Rate, channel code and chunks keep the writer's defaults until the caller sets
// them.
PackedRecord record(std::string name, uint32_t bytes, uint32_t samples) {
  PackedRecord r;
  r.name = std::move(name);
  r.data.assign(bytes, 0x22);
  r.length_samples = samples;
  return r;
}

// Data start on 32-byte boundaries, so the 40, 64 and 10 bytes begin at offsets 0, 64 and 128. As
// 16-bit mono the sizes match the sample counts, for instance 40 bytes for 20 samples.
PackedBankWriter three_records() {
  PackedBankWriter w;
  w.records = {record("zero", 40, 20), record("one", 64, 32), record("two", 10, 5)};
  return w;
}

// The bank is closed again when b leaves scope, so just the result code survives. When info is
// given, the open may write to it, as it does when it takes an inclusion list.
int open_result(const std::vector<uint8_t>& image, uint32_t mode = 0, mw::SoundCreateInfo* info = nullptr) {
  test::OpenedBank b;
  test::open_bank(b, packed_bank_description(), image, mode, info);
  return b.result;
}

// One failing open: the change is applied to a fresh three-record bank, which is then written and
// opened with the mode. The expected code is a plain number, so a renumbered constant would fail
// the test too.
struct Row {
  const char* what;
  int expected;
  std::function<void(PackedBankWriter&)> change;
  uint32_t mode = 0;
};

TEST(PackedBankOpen, EachFailureRowAnswersItsCode) {
  // Adds the chunk to the middle record, which has a neighbour on each side. The type and data are
  // captured by value because the returned function runs after this call's arguments are gone.
  const auto chunk = [](uint32_t type, std::vector<uint8_t> data) {
    return [type, data](PackedBankWriter& w) { w.records[1].chunks.push_back(PackedChunk{type, data}); };
  };
  const auto format = [](uint32_t f) { return [f](PackedBankWriter& w) { w.data_format = f; }; };
  // Each row departs from a bank that opens, so its own change or mode decides the code. For
  // example a count of 4 over three records runs past the record area, 0x80000000 is negative as a
  // signed count, and a type 3 chunk of 7 bytes is one short of its two 32-bit values.
  const std::vector<Row> rows = {
      {"no sub-sounds", 19, [](PackedBankWriter& w) { w.subsound_count = 0; }},
      {"a negative count", 19, [](PackedBankWriter& w) { w.subsound_count = 0x80000000u; }},
      {"records past the area", 19, [](PackedBankWriter& w) { w.subsound_count = 4; }},
      {"signature mismatch", 25, [](PackedBankWriter& w) { w.signature = "XXXX"; }},
      {"header version 2", 25, [](PackedBankWriter& w) { w.version = 2; }},
      {"format 0", 25, format(0)},
      {"format 3", 25, format(3)},
      {"format 4", 25, format(4)},
      {"format 6", 25, format(6)},
      {"format 9", 25, format(9)},
      {"format 13", 25, format(13)},
      {"format 16", 25, format(16)},
      {"chunk type 7", 25, chunk(7, {1, 2})},
      {"chunk type 9", 25, chunk(9, {})},
      {"chunk type 12", 25, chunk(12, {})},
      {"chunk type 127", 25, chunk(127, {})},
      {"format 12 of another version", 25, [](PackedBankWriter& w) { w.data_format = 12; w.codec_version = 0; }},
      {"output-accepted bank as a stream", 25, [](PackedBankWriter& w) { w.flags = sound::kPackedFlagOutputAccepted; }, 0x80},
      {"output-accepted bank with 0x40", 25, [](PackedBankWriter& w) { w.flags = sound::kPackedFlagOutputAccepted; }, 0x40},
      {"type 0 of 3 bytes", 33, chunk(0, {1, 2, 3})},
      {"type 1 of 2 bytes", 33, chunk(1, {1, 2})},
      {"type 2 of 3 bytes", 33, chunk(2, {1, 2, 3})},
      {"type 3 of 7 bytes", 33, chunk(3, {1, 2, 3, 4, 5, 6, 7})},
      {"type 8 of 0 bytes", 33, chunk(8, {})},
      {"type 10: no engine", 33, chunk(10, std::vector<uint8_t>(12))},
      {"format 10: no decoder", 33, format(10)},
      {"format 14: no decoder", 33, format(14)},
      {"format 12: no decoder", 33, [](PackedBankWriter& w) { w.data_format = 12; w.codec_version = sound::kFrameCodecVersion; }},
      {"an unknown set-up key", 33, [](PackedBankWriter& w) {
         w.data_format = 15;
         w.codec_version = 1;
         // Records of this format name their decoder set-up by key, so all three get a type 11
         // chunk. The key matches no set-up, which answers 33; set-up data that are present but
         // damaged answer kErrFileBad instead, as the decoder test shows.
         for (PackedRecord& r : w.records) r.chunks.push_back(PackedChunk{11, u32s({0xABCD, 0})});
       }},
      {"memory-point open of 16-bit data", 44, [](PackedBankWriter&) {}, 0x10000000},
      {"six channels of MPEG audio outside a stream", 77, [](PackedBankWriter& w) {
         w.data_format = 11;
         // The channel code is not a count: code 1 means two channels and code 2 means six.
         w.records[0].channel_code = 2;
       }},
      {"more channels than a sound may have", 77, chunk(1, {9}), 0x40},
  };
  for (const Row& row : rows) {
    // The writer is rebuilt for each row, so one row's change cannot carry over into the next.
    PackedBankWriter w = three_records();
    row.change(w);
    EXPECT_EQ(open_result(w.write(), row.mode), row.expected) << row.what;
  }
  std::vector<uint8_t> cut = three_records().write();
  // Thirty bytes are fewer than even the 64-byte header of version 0, so the header itself cannot
  // be read whole.
  cut.resize(30);
  EXPECT_EQ(open_result(cut), mw::kErrFileBad) << "a header cut short";
  // The records are numbered 0 to 2, so 5 names none of them. The two counts below must be equal:
  // a list whose length differs from the count asked for is ignored, and the bad value would go
  // unnoticed.
  const int32_t list[2] = {0, 5};
  mw::SoundCreateInfo info;
  info.inclusion_list = list;
  info.inclusion_count = info.subsound_count = 2;
  EXPECT_EQ(open_result(three_records().write(), 0, &info), mw::kErrInvalidParam) << "inclusion value 5";
}

TEST(PackedBankOpen, EveryAllocationFailureAnswers43AndLeavesNothing) {
  PackedBankWriter w = three_records();
  w.records[0].chunks.push_back(PackedChunk{5, u32s({1, 2})});
  w.hash[0] = 1;  // a shared record area too
  const std::vector<uint8_t> image = w.write();
  test::for_each_allocation_failure([&] {
    mw::MwFile* file = nullptr;
    int r = mw::mw_file_open_memory(image.data(), uint32_t(image.size()), &file);
    // Opening the file allocates as well, so it can be the step that fails. Nothing else exists
    // yet, so there is nothing to give back.
    if (r != mw::kOk) return r;
    mw::CodecState* codec = mw::codec_create(packed_bank_description());
    // Set before the null check, so that a codec_create that returns null is answered as a memory
    // failure too.
    r = mw::kErrMemory;
    if (codec) {
      codec->file = file;
      r = packed_bank_description()->open(codec, 0, nullptr);
      // The codec is released even when its open failed, since a partly finished open must give
      // back what it had obtained. It goes before the file, which the codec uses but this function
      // owns and closes.
      mw::codec_release(codec);
    }
    mw::mw_file_close(file);
    return r;
  });
}

TEST(PackedBankOpen, HeaderVersionsAndTheDataStart) {
  PackedBankWriter w = three_records();
  std::vector<uint8_t> image = w.write();
  // The open must accept bytes beyond what the header accounts for.
  image.resize(image.size() + 100);  // sizes that do not add up to the file
  test::OpenedBank b;
  test::open_bank(b, packed_bank_description(), image);
  ASSERT_EQ(b.result, mw::kOk);
  const PackedBankCodec* c = codec_of(b);
  // The data follow the header, the record area and the name table directly, so their start comes
  // from the sizes in the header and not from the length of the file.
  EXPECT_EQ(c->base.data_start, sound::kPackedHeaderSize + c->header.record_area_size + c->header.name_table_size);

  PackedBankWriter v0 = three_records();
  // A version 0 header is shorter, which moves all that follows it. Reading the name of the last
  // record below checks that the records and the name table are found from the shorter size.
  v0.version = 0;
  v0.identifier[0] = 7;
  v0.hash[15] = 3;
  test::OpenedBank b0;
  test::open_bank(b0, packed_bank_description(), v0.write());
  ASSERT_EQ(b0.result, mw::kOk);
  EXPECT_EQ(codec_of(b0)->header_size, sound::kPackedHeaderSizeV0);
  EXPECT_EQ(codec_of(b0)->header.identifier[0], 7);
  EXPECT_EQ(codec_of(b0)->header.content_hash[15], 3);
  // The first identifier byte becomes the most significant one of the 64-bit value, so 7 there
  // gives 0x07 followed by seven zero bytes.
  EXPECT_EQ(packed_bank_header_value(codec_of(b0)), 0x0700000000000000ull);
  mw::WaveFormat f;
  ASSERT_EQ(packed_bank_get_wave_format(codec_of(b0), 2, &f, false), mw::kOk);
  EXPECT_STREQ(f.name, "two");
}

TEST(PackedBankWaveFormat, RecordsAndChunksGiveTheFormat) {
  PackedBankWriter w;
  PackedRecord a = record("a", 96, 48);
  a.frequency_index = 8;
  a.channel_code = 1;
  // Both loop points lie past the end of a 48-sample sound, and the format then reports the whole
  // sound as the loop, 0 to 47.
  a.chunks = {PackedChunk{0, u32s({999})}, PackedChunk{3, u32s({100, 100})}};
  PackedRecord b = record("b", 224, 112);
  b.frequency_index = 3;
  // Chunks override the record's own word: type 2 replaces the rate that index 3 would give with
  // 32000, and type 1 replaces the channel count with 4.
  b.chunks = {PackedChunk{2, u32s({32000})}, PackedChunk{8, {1}}, PackedChunk{1, {4}}};
  PackedRecord c = record("c", 8, 4);
  c.frequency_index = 12;
  w.records = {a, b, c};
  test::OpenedBank o;
  test::open_bank(o, packed_bank_description(), w.write());
  ASSERT_EQ(o.result, mw::kOk);
  mw::WaveFormat f;
  ASSERT_EQ(packed_bank_get_wave_format(codec_of(o), 0, &f, false), mw::kOk);
  EXPECT_EQ(f.frequency, 44100u);
  EXPECT_EQ(f.channels, 2u);
  EXPECT_EQ(f.length_samples, 48u);  // a type-0 chunk does not change the length
  EXPECT_EQ(f.loop_start, 0u);
  EXPECT_EQ(f.loop_end, 47u);
  EXPECT_EQ(f.length_bytes, 96u);
  EXPECT_EQ(f.mode, mw::kModeDefault);
  ASSERT_EQ(packed_bank_get_wave_format(codec_of(o), 1, &f, false), mw::kOk);
  EXPECT_EQ(f.frequency, 32000u);
  EXPECT_EQ(f.channels, 4u);
  EXPECT_EQ(f.channel_mask, 32u);
  EXPECT_EQ(f.length_bytes, 224u);  // offsets 3 and 10 in 32-byte units
  // Index 12 has no rate, so the call fails, but the channel count has been filled in by then: f
  // still held 4 from the record before and now holds 1. A caller must not take f as untouched
  // after this error.
  EXPECT_EQ(packed_bank_get_wave_format(codec_of(o), 2, &f, false), mw::kErrNotFound);
  EXPECT_EQ(f.channels, 1u);

  // Kept MPEG audio: a loop start goes down to a multiple of 576, large ones too.
  PackedBankWriter mpeg;
  PackedRecord m = record("m", 96, 48);
  // 1000 lies between 576 and 1152, so the loop start goes down to 576.
  m.chunks = {PackedChunk{3, u32s({1000, 2000})}};
  PackedRecord big = record("big", 96, 48);
  // 3000000000 is above the signed 32-bit range, so rounding in signed arithmetic would go wrong.
  // Unsigned, it holds 5208333 whole blocks of 576, which gives 2999999808.
  big.chunks = {PackedChunk{3, u32s({3000000000u, 3000000100u})}};
  mpeg.records = {m, big};
  mpeg.data_format = 11;
  test::OpenedBank k;
  test::open_bank(k, packed_bank_description(), mpeg.write(), mw::kModeCompressed);
  ASSERT_EQ(k.result, mw::kOk);
  ASSERT_EQ(packed_bank_get_wave_format(codec_of(k), 0, &f, false), mw::kOk);
  EXPECT_EQ(f.loop_start, 576u);
  ASSERT_EQ(packed_bank_get_wave_format(codec_of(k), 1, &f, false), mw::kOk);
  EXPECT_EQ(f.loop_start, 2999999808u);

  PackedBankWriter names_off = three_records();
  test::OpenedBank n;
  // With this mode bit a name is reported as an empty string and not as null, although the bank
  // does hold names.
  test::open_bank(n, packed_bank_description(), names_off.write(), 0x08000000);
  ASSERT_EQ(n.result, mw::kOk);
  ASSERT_EQ(packed_bank_get_wave_format(codec_of(n), 1, &f, false), mw::kOk);
  EXPECT_STREQ(f.name, "");
}

TEST(PackedBankOpen, ASubsetPresentsTheListedRecordsInBankOrder) {
  // Deliberately out of order: the list only selects. Index 0 presents bank record 0 and index 1
  // presents record 2, whichever way round they are listed.
  const int32_t list[2] = {2, 0};
  mw::SoundCreateInfo info;
  info.inclusion_list = list;
  info.inclusion_count = info.subsound_count = 2;
  test::OpenedBank b;
  test::open_bank(b, packed_bank_description(), three_records().write(), 0, &info);
  ASSERT_EQ(b.result, mw::kOk);
  EXPECT_EQ(b.codec->subsound_count, 2);
  // The open clears the pointer to show that it used the list. The ignored list further down keeps
  // its pointer, which is how a caller can tell the two cases apart.
  EXPECT_EQ(info.inclusion_list, nullptr);
  mw::WaveFormat f;
  ASSERT_EQ(packed_bank_get_wave_format(codec_of(b), 0, &f, false), mw::kOk);
  EXPECT_STREQ(f.name, "zero");
  ASSERT_EQ(packed_bank_get_wave_format(codec_of(b), 1, &f, false), mw::kOk);
  EXPECT_STREQ(f.name, "two");

  // A list whose length differs from the count asked for is not used.
  mw::SoundCreateInfo ignored;
  ignored.inclusion_list = list;
  ignored.inclusion_count = 2;
  ignored.subsound_count = 3;
  test::OpenedBank all;
  test::open_bank(all, packed_bank_description(), three_records().write(), 0, &ignored);
  ASSERT_EQ(all.result, mw::kOk);
  EXPECT_EQ(all.codec->subsound_count, 3);
  EXPECT_NE(ignored.inclusion_list, nullptr);

  // The last record presented takes its length from the next bank record.
  const int32_t first_two[2] = {0, 1};
  mw::SoundCreateInfo head;
  head.inclusion_list = first_two;
  head.inclusion_count = head.subsound_count = 2;
  test::OpenedBank h;
  test::open_bank(h, packed_bank_description(), three_records().write(), 0, &head);
  ASSERT_EQ(h.result, mw::kOk);
  ASSERT_EQ(packed_bank_get_wave_format(codec_of(h), 1, &f, false), mw::kOk);
  EXPECT_EQ(f.length_bytes, 64u);
}

TEST(PackedBankOpen, OpensOfABankWithAHashShareOneRecordArea) {
  PackedBankWriter hashed = three_records();
  hashed.hash[5] = 0x55;
  // The cache is shared by the whole process, so the test compares against the size it finds and
  // does not assume an empty cache.
  const uint32_t before = packed_bank_cache_size();
  {
    test::OpenedBank a, b;
    test::open_bank(a, packed_bank_description(), hashed.write());
    test::open_bank(b, packed_bank_description(), hashed.write());
    ASSERT_EQ(a.result, mw::kOk);
    ASSERT_EQ(b.result, mw::kOk);
    // The same pointer, not just equal contents: the second open uses the area the first one
    // loaded, and one cache entry serves both.
    EXPECT_EQ(codec_of(a)->records, codec_of(b)->records);
    EXPECT_EQ(packed_bank_cache_size(), before + 1);
    mw::WaveFormat f;
    ASSERT_EQ(packed_bank_get_wave_format(codec_of(b), 2, &f, false), mw::kOk);
    EXPECT_STREQ(f.name, "two");
  }
  // The entry goes away with the last bank that uses it.
  EXPECT_EQ(packed_bank_cache_size(), before);
  // The images are equal here too, but without the hash set above each open keeps a record area of
  // its own and the cache does not grow.
  test::OpenedBank x, y;
  test::open_bank(x, packed_bank_description(), three_records().write());
  test::open_bank(y, packed_bank_description(), three_records().write());
  EXPECT_NE(codec_of(x)->records, codec_of(y)->records);
  EXPECT_EQ(packed_bank_cache_size(), before);
}

TEST(PackedBankRead, SamplesArriveSignedAndInHostOrder) {
  PackedBankWriter eight;
  eight.data_format = 1;
  PackedRecord r = record("e", 3, 3);
  // Stored 8-bit samples are unsigned and reads give signed ones, so 128 is taken off each: 0x00
  // becomes 0x80 (-128), 0x80 becomes 0 and 0xFF becomes 0x7F (127).
  r.data = {0x00, 0x80, 0xFF};
  eight.records = {r};
  test::OpenedBank b;
  test::open_bank(b, packed_bank_description(), eight.write());
  ASSERT_EQ(b.result, mw::kOk);
  int result = 0;
  EXPECT_EQ(test::read_subsound(b.codec, 0, 3, &result), (std::vector<uint8_t>{0x80, 0x00, 0x7F}));

  for (bool platform_order : {false, true}) {
    PackedBankWriter w;
    w.flags = platform_order ? sound::kPackedFlagPlatformOrder : 0;
    PackedRecord s = record("s", 4, 2);
    // The two bytes of each value differ, so a missing or doubled swap shows: 0x1234 would come
    // out as 0x3412 and -2 (0xFFFE) as 0xFEFF.
    s.data = tools::pcm16_bytes({0x1234, -2}, platform_order);
    w.records = {s};
    test::OpenedBank o;
    test::open_bank(o, packed_bank_description(), w.write());
    ASSERT_EQ(o.result, mw::kOk);
    const std::vector<uint8_t> got = test::read_subsound(o.codec, 0, 4, &result);
    ASSERT_EQ(got.size(), 4u);
    int16_t v[2];
    std::memcpy(v, got.data(), 4);
    EXPECT_EQ(v[0], 0x1234) << platform_order;
    EXPECT_EQ(v[1], -2) << platform_order;
  }
}

// Everything one sub-sound's reads give: each read's result, count and
// bytes, from a position inside its data until a read fails or comes back
// empty. With `plain` the kept format is dropped before every read, so the
// read works it out again from the records as it did before it was kept.
std::vector<uint8_t> read_through(test::OpenedBank& b, int32_t s, uint32_t position, std::mt19937& rng,
                                  bool plain) {
  PackedBankCodec* c = codec_of(b);
  ByteWriter out;
  // The result of the positioning is part of the output, so a sub-sound that cannot be positioned
  // must fail in the same way in both runs.
  out.u32le(uint32_t(packed_bank_set_position(c, s, position, mw::kTimeUnitPcm)));
  std::vector<uint8_t> buffer(4096);
  for (int k = 0; k < 64; ++k) {
    // Sizes run from 1 to 700, odd ones included, so reads may end inside a sample or a frame.
    // Both runs must pass generators in the same state, or they would ask for different sizes and
    // not be comparable.
    const uint32_t ask = 1 + rng() % 700;
    // Clearing the flag makes the next read look the format up again.
    if (plain) c->current_format_set = 0;
    uint32_t got = 0;
    const int r = packed_bank_read(c, buffer.data(), ask, &got);
    out.u32le(uint32_t(r));
    out.u32le(got);
    out.bytes(buffer.data(), got < ask ? got : ask);
    if (r != mw::kOk || got == 0) break;
  }
  return out.take();
}

// Seeded banks of every format the codec reads itself, sub-sounds of
// several channel counts, rates and chunks, opened plain and compressed:
// reads that take the format the position kept give what reads that work
// it out each time give.
TEST(PackedBankRead, AKeptFormatReadsAsWorkingItOutEveryRead) {
  std::vector<PackedBankWriter> banks;
  for (uint32_t seed = 1; seed <= 24; ++seed) {
    std::mt19937 rng(seed);
    PackedBankWriter w;
    const uint32_t formats[] = {1, 2, 5, 7};
    // The seed picks the format, so 24 seeds use each of the four formats six times.
    w.data_format = formats[seed % 4];
    w.flags = rng() % 2 ? sound::kPackedFlagPlatformOrder : 0;
    const uint32_t count = 1 + rng() % 4;
    for (uint32_t i = 0; i < count; ++i) {
      PackedRecord r = record("r" + std::to_string(i), 16 + rng() % 3000, 0);
      for (uint8_t& v : r.data) v = uint8_t(rng());
      r.length_samples = uint32_t(r.data.size() / 2);
      r.frequency_index = rng() % 12;  // 11: no such rate, the read fails
      r.channel_code = rng() % 3;
      // The start is at most 63 and the end at least 64, so the loop points are always in order,
      // though they can lie past the end of a short record.
      if (rng() % 2) r.chunks.push_back(PackedChunk{3, u32s({uint32_t(rng() % 64), uint32_t(64 + rng() % 512)})});
      if (rng() % 3 == 0) r.chunks.push_back(PackedChunk{1, {uint8_t(1 + rng() % 2)}});
      if (rng() % 3 == 0) r.chunks.push_back(PackedChunk{2, u32s({uint32_t(8000 + rng() % 40000)})});
      w.records.push_back(r);
    }
    banks.push_back(w);
  }
  banks.push_back(tools::sample_pause_bank());
  PackedBankWriter music;
  ASSERT_TRUE(tools::sample_music_bank(&music));
  banks.push_back(music);
  size_t compared = 0;
  for (size_t i = 0; i < banks.size(); ++i) {
    const std::vector<uint8_t> image = banks[i].write();
    for (uint32_t mode : {0u, uint32_t(mw::kModeCompressed)}) {
      SCOPED_TRACE(testing::Message() << "bank " << i << " mode " << mode);
      test::OpenedBank kept;
      test::OpenedBank plain;
      // Two separate opens of one image, since each codec has its own file position and kept
      // format; a shared one would let either run disturb the other.
      test::open_bank(kept, packed_bank_description(), image, mode);
      test::open_bank(plain, packed_bank_description(), image, mode);
      ASSERT_EQ(kept.result, mw::kOk);
      ASSERT_EQ(plain.result, mw::kOk);
      for (int32_t s = 0; s < kept.codec->subsound_count; ++s) {
        std::mt19937 a(uint32_t(i * 100 + s));
        std::mt19937 b(uint32_t(i * 100 + s));
        const uint32_t position = a() % 300;
        // Drops one draw to match the one that a spent on the position, so both generators enter
        // read_through in the same state.
        b();
        const std::vector<uint8_t> got = read_through(kept, s, position, a, false);
        EXPECT_EQ(got, read_through(plain, s, position, b, true)) << s;
        compared += got.size();
      }
    }
  }
  EXPECT_GT(compared, 100000u);  // the reads gave samples, not only failures
}

TEST(PackedBankPosition, SetAndGetPosition) {
  PackedBankWriter w;
  PackedRecord a = record("a", 64, 16);
  PackedRecord s = record("s", 4000, 1000);
  s.channel_code = 1;
  w.records = {a, a, s};
  test::OpenedBank b;
  test::open_bank(b, packed_bank_description(), w.write());
  ASSERT_EQ(b.result, mw::kOk);
  PackedBankCodec* c = codec_of(b);
  ASSERT_EQ(packed_bank_set_position(c, 2, 100, mw::kTimeUnitPcm), mw::kOk);
  uint32_t at = 0;
  mw::mw_file_tell(b.file, &at);
  // The two records before this one hold 64 bytes each, so its data begin 128 bytes in. Sample 100
  // is then 100 x 2 channels x 2 bytes = 400 bytes further on, while a position in bytes is added
  // as it is.
  const uint32_t start = c->base.data_start + 128;
  EXPECT_EQ(at, start + 400);
  ASSERT_EQ(packed_bank_set_position(c, 2, 2048, mw::kTimeUnitBytes), mw::kOk);
  mw::mw_file_tell(b.file, &at);
  EXPECT_EQ(at, start + 2048);
  // Valid sub-sounds are 0 to 2, so 3 is the first one past the end.
  EXPECT_EQ(packed_bank_set_position(c, 3, 0, mw::kTimeUnitPcm), mw::kErrInvalidSubsound);
  EXPECT_EQ(packed_bank_set_position(c, -1, 0, mw::kTimeUnitPcm), mw::kErrInvalidSubsound);
  uint32_t position = 0;
  // Asking for the position is refused even after positions have been set successfully, so a
  // caller has to keep track of it.
  EXPECT_EQ(packed_bank_get_position(c, &position, mw::kTimeUnitPcm), mw::kErrInvalidParam);
  EXPECT_EQ(packed_bank_check_decoders(c), mw::kOk);
}

TEST(PackedBankSync, NamedAndPlainSyncChunks) {
  PackedBankWriter w;
  PackedRecord named = record("n", 8, 4);
  // A named sync point takes 260 bytes: a 32-bit offset and a 256-byte name. Two make 520, with
  // the second at 260 and its name at 264. The zero fill also ends the names, which are copied
  // without a terminator.
  std::vector<uint8_t> points(520, 0);
  store_le32(points.data(), 11);
  std::memcpy(points.data() + 4, "first", 5);
  store_le32(points.data() + 260, 22);
  std::memcpy(points.data() + 264, "second", 6);
  named.chunks = {PackedChunk{4, points}};
  PackedRecord plain = record("p", 8, 4);
  // A type 5 chunk holds bare offsets, so its size gives the count: three 32-bit values make three
  // points without names.
  plain.chunks = {PackedChunk{5, u32s({1, 2, 3})}};
  w.records = {named, plain};
  test::OpenedBank b;
  test::open_bank(b, packed_bank_description(), w.write());
  ASSERT_EQ(b.result, mw::kOk);
  mw::MwSound s;
  mw::sound_init(&s);
  ASSERT_EQ(packed_bank_sound_created(codec_of(b), 0, &s), mw::kOk);
  ASSERT_EQ(s.sync_count, 2u);
  EXPECT_EQ(s.sync_points[1].offset, 22u);
  EXPECT_STREQ(s.sync_points[1].name, "second");
  mw::sound_release(&s);
  // Initialised again after the release, so that the second record's points are counted from an
  // empty sound.
  mw::sound_init(&s);
  ASSERT_EQ(packed_bank_sound_created(codec_of(b), 1, &s), mw::kOk);
  ASSERT_EQ(s.sync_count, 3u);
  EXPECT_FALSE(s.sync_points[0].named);
  mw::sound_release(&s);
}

TEST(PackedBankDecoder, SetUpsAreSharedByKeyAndGivenBackAtClose) {
  PackedBankWriter music;
  ASSERT_TRUE(tools::sample_music_bank(&music));
  const uint32_t before = mw::decoder_setup_count();
  {
    test::OpenedBank a, b;
    test::open_bank(a, packed_bank_description(), music.write());
    test::open_bank(b, packed_bank_description(), music.write());
    ASSERT_EQ(a.result, mw::kOk);
    ASSERT_EQ(b.result, mw::kOk);
    // Every entry of the music bank decodes with the set-up its first
    // entry carries.
    EXPECT_EQ(mw::decoder_setup_count(), before + 1);
    const uint32_t last = uint32_t(music.records.size() - 1);
    const uint32_t frames = music.records[last].length_samples;
    int r = 0;
    // The last entry is read through the second bank, so its samples depend on a set-up that both
    // banks share. The output is 16-bit mono, two bytes for each frame.
    const std::vector<uint8_t> pcm = test::read_subsound(b.codec, int32_t(last), frames * 2, &r);
    EXPECT_EQ(pcm.size(), frames * 2);
  }
  EXPECT_EQ(mw::decoder_setup_count(), before);
  // Damaged set-up data do not parse.
  PackedBankWriter damaged = music;
  // The good set-up was given back when both banks closed, so this open has to parse the damaged
  // data and cannot fall back on one already held under the same key.
  damaged.records[0].chunks[0].data[16 + 8 + 4] ^= 0xFF;
  EXPECT_EQ(open_result(damaged.write()), mw::kErrFileBad);
  EXPECT_EQ(mw::decoder_setup_count(), before);
}

// ----- round trip

PackedBankWriter model_of(test::OpenedBank& b) {
  PackedBankCodec* c = codec_of(b);
  PackedBankWriter w;
  w.signature = std::string(reinterpret_cast<const char*>(c->header.signature), 4);
  w.version = c->header.version;
  w.data_format = c->header.data_format;
  w.codec_version = c->header.codec_version;
  w.flags = c->header.bank_flags;
  std::memcpy(w.identifier, c->header.identifier, 8);
  std::memcpy(w.hash, c->header.content_hash, 16);
  // The model keeps a flag and not the table itself; the writer builds the table again from the
  // record names.
  w.names = c->header.name_table_size != 0;
  for (int32_t j = 0; j < b.codec->subsound_count; ++j) {
    const uint8_t* rec = c->header_table[j];
    const PackedSampleWord x = packed_word_decode(load_le64(rec));
    PackedRecord r;
    r.frequency_index = x.frequency_index;
    r.channel_code = x.channel_code;
    r.length_samples = x.length_samples;
    const uint8_t* p = rec + 8;
    // Each chunk starts with a 32-bit word: bit 0 says that another chunk follows, the next 24
    // bits are the size and the top 7 the type. 0x06000011 is type 3 with 8 bytes and a successor.
    // Chunks are not padded, so the next word lies 4 + 8 = 12 bytes on.
    for (bool more = x.chunks; more;) {
      const uint32_t h = load_le32(p);
      const uint32_t size = (h >> 1) & 0xFFFFFF;
      r.chunks.push_back(PackedChunk{h >> 25, std::vector<uint8_t>(p + 4, p + 4 + size)});
      more = h & 1;
      p += 4 + size;
    }
    mw::WaveFormat f;
    packed_bank_get_wave_format(c, j, &f, false);
    r.name = f.name;
    // The length reaches to the start of the next record, so any padding after a record's data
    // comes back as part of them.
    r.data.resize(f.length_bytes);
    uint32_t got = 0;
    // Reads the stored bytes straight from the file. packed_bank_read would convert or decode the
    // samples, and the bank could not be written back unchanged from those.
    mw::mw_file_seek(b.file, int64_t(c->base.data_start) + x.data_offset, 0);
    mw::mw_file_read(b.file, r.data.data(), 1, f.length_bytes, &got);
    w.records.push_back(r);
  }
  return w;
}

TEST(PackedBankRoundTrip, WhatTheWriterWritesReadsBackAndWritesTheSameBytes) {
  std::vector<std::pair<const char*, PackedBankWriter>> banks;
  PackedBankWriter chunks = three_records();
  chunks.records[0].chunks = {PackedChunk{3, u32s({1, 9})}, PackedChunk{8, {2}}};
  chunks.records[2].chunks = {PackedChunk{5, u32s({4})}};
  chunks.identifier[2] = 0x99;
  banks.emplace_back("records with chunks", chunks);
  PackedBankWriter unnamed = three_records();
  unnamed.names = false;
  banks.emplace_back("no names", unnamed);
  PackedBankWriter v0 = three_records();
  v0.version = 0;
  banks.emplace_back("64-byte header", v0);
  PackedBankWriter music;
  ASSERT_TRUE(tools::sample_music_bank(&music));
  banks.emplace_back("set-up-keyed", music);
  for (auto& [what, writer] : banks) {
    // Record data fill their 32-byte slots, as a read gives them back.
    for (size_t i = 0; i + 1 < writer.records.size(); ++i) {
      writer.records[i].data.resize((writer.records[i].data.size() + 31) & ~size_t(31));
    }
    const std::vector<uint8_t> bytes = writer.write();
    test::OpenedBank b;
    test::open_bank(b, packed_bank_description(), bytes);
    ASSERT_EQ(b.result, mw::kOk) << what;
    // Whole images are compared, so a header field, chunk or offset that the model lost or altered
    // would show here.
    EXPECT_EQ(model_of(b).write(), bytes) << what;
  }
}

}  // namespace
}  // namespace vantor
