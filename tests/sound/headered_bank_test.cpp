// Version-4 banks: the open's result codes, data offsets, inclusion lists,
// the cipher modes, the wave formats, reads and positions, sync points and
// the writer's round trip.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <memory>

#include "kiln/soundmw/constants.h"
#include "platform/bytes/byte_io.h"
#include "sound/formats/constants.h"
#include "sound/formats/headered_bank.h"
#include "tests/sound/sound_support.h"
#include "tools/bank4_writer.h"
#include "tools/sample_sound.h"

namespace vantor {
namespace {

namespace mw = kiln::soundmw;
using tools::Bank4Entry;
using tools::Bank4Writer;
using namespace bank4_field;

// Holds only for a bank opened through headered_bank_description(); the codec of another bank kind
// would be read with the wrong layout.
HeaderedBankCodec* codec_of(test::OpenedBank& b) { return reinterpret_cast<HeaderedBankCodec*>(b.codec); }

// Counts samples as 16-bit ones, so 33 mono bytes give 16 samples and an odd byte over. A test
// that changes the mode or the channels afterwards must set the lengths itself where they matter.
Bank4Entry entry(std::string name, uint32_t bytes, uint16_t channels = 1) {
  Bank4Entry e;
  e.name = std::move(name);
  e.channels = channels;
  e.data.assign(bytes, 0x11);
  e.length_bytes = bytes;
  e.length_samples = bytes / (2 * channels);
  return e;
}

// The valid bank most tests start from. The 33-byte entry is one byte over a 32-byte step, so its
// data takes 64 bytes in the file.
Bank4Writer three_entries() {
  Bank4Writer w;
  w.entries = {entry("one", 64), entry("two", 33), entry("three", 100)};
  return w;
}

// The bank is closed again on return, so this suits tests that need the result code alone; those
// that look into the codec keep an OpenedBank of their own.
int open_result(const std::vector<uint8_t>& image, uint32_t mode = 0, mw::SoundCreateInfo* info = nullptr) {
  test::OpenedBank b;
  test::open_bank(b, headered_bank_description(), image, mode, info);
  return b.result;
}

// Changes the finished image, for values that contradict what the writer laid out. The image is
// taken by value, so the caller's copy stays as it was.
std::vector<uint8_t> patched_u32(std::vector<uint8_t> image, size_t at, uint32_t v) {
  store_le32(image.data() + at, v);
  return image;
}

// The image is a function, so a row can build it in several steps and it is made only when the row
// runs. The mode is the one given to the open.
struct Row {
  const char* what;
  int expected;
  std::function<std::vector<uint8_t>()> image;
  uint32_t mode = 0;
};

TEST(HeaderedBankOpen, EachFailureRowAnswersItsCode) {
  // Starts from the valid bank and applies one change, so a row's code can be traced to that
  // change. The inner lambda captures f by value because it runs later, in the loop at the end,
  // when the argument is gone.
  const auto with = [](std::function<void(Bank4Writer&)> f) {
    return [f] {
      Bank4Writer w = three_entries();
      f(w);
      return w.write();
    };
  };
  const std::vector<Row> rows = {
      {"fewer than 48 header bytes", 19, [] {
         std::vector<uint8_t> image = three_entries().write();
         image.resize(40);
         return image;
       }},
      {"entry count 0", 19, with([](Bank4Writer& w) { w.entry_count = 0; })},
      {"entry count with the top bit", 19, with([](Bank4Writer& w) { w.entry_count = 0x80000000u; })},
      {"header area past the file", 19, with([](Bank4Writer& w) { w.header_area_size = 1u << 20; })},
      {"an entry of 0 channels", 19, with([](Bank4Writer& w) { w.entries[1].channels = 0; })},
      {"first entry without a name", 19, with([](Bank4Writer& w) { w.entries[0].name.clear(); })},
      {"header size below 80", 19, with([](Bank4Writer& w) { w.entries[1].header_size = 40; })},
      {"header size 0", 19, [] {
         // The size is the first field of an entry header, and the first entry header directly
         // follows the bank header. It is patched in the image because a header_size of 0 in the
         // model leaves the writer to work out the size.
         std::vector<uint8_t> image = three_entries().write();
         store_le16(image.data() + sound::kBank4HeaderSize, 0);
         return image;
       }},
      {"headers past the area", 19, [] {
         // The word at offset 8 is the size of the header area. At 170 bytes it holds two headers
         // of 80, while the third would end at 240.
         Bank4Writer w = three_entries();
         const std::vector<uint8_t> full = w.write();
         return patched_u32(full, 8, 80 * 2 + 10);
       }},
      {"basic header past the area", 19, [] {
         // A full header of 80 bytes and two basic ones of 8 need 96 bytes. An area of 92 cuts the
         // last one in half.
         Bank4Writer w = three_entries();
         w.flags |= sound::kBankFlagBasicHeaders;
         return patched_u32(w.write(), 8, 80 + 8 + 4);
       }},
      {"sync block count past the area", 19, with([](Bank4Writer& w) {
         // The word at offset 4 of the block is its point count. The block holds one point, so a
         // count of 1000 runs far past the header area.
         w.entries[0].mode |= sound::kEntrySync;
         w.entries[0].extension = tools::bank4_sync_block({{1, "a"}}, true);
         store_le32(w.entries[0].extension.data() + 4, 1000);
       })},
      {"sync block header past the area", 19, [] {
         Bank4Writer w;
         w.entries = {entry("one", 64)};
         w.entries[0].mode |= sound::kEntrySync;
         return w.write();  // the block would start at the area's end
       }},
      {"magic not accepted", 25, with([](Bank4Writer& w) { w.magic = "XXXX"; })},
      {"older magic", 25, with([](Bank4Writer& w) { w.magic = sound::kBank4OlderMagic; })},
      {"bank flag 0x1", 25, with([](Bank4Writer& w) { w.flags = sound::kBankFlagRejected; })},
      {"output-format bank opened as a stream", 25, with([](Bank4Writer& w) { w.flags = sound::kBankFlagOutputFormat; }), 0x80},
      {"output-format bank opened with 0x40", 25, with([](Bank4Writer& w) { w.flags = sound::kBankFlagOutputFormat; }), 0x40},
      {"entry mode 0x02000000", 25, with([](Bank4Writer& w) { w.entries[2].mode |= sound::kEntryRejected; })},
      {"XMA seek table above the limit", 25, with([](Bank4Writer& w) {
         // The word at offset 12 of the extension is the seek table size. One above the limit is
         // the first refused value, and it answers 25 rather than the 33 of an acceptable XMA
         // entry, so the limit is checked ahead of the decoder.
         w.entries[0].mode = sound::kEntryXma;
         w.entries[0].extension.assign(16, 0);
         store_le32(w.entries[0].extension.data() + 12, sound::kXmaSeekTableLimit + 1);
       })},
      {"frame codec of another version", 25, with([](Bank4Writer& w) {
         w.entries[0].mode = sound::kEntryFrameCodec;
         w.entries[0].extension.assign(4, 0);
       })},
      {"XMA: no decoder", 33, with([](Bank4Writer& w) { w.entries[0].mode = sound::kEntryXma; w.entries[0].extension.assign(16, 0); })},
      {"frame codec: no decoder", 33, with([](Bank4Writer& w) {
         // With the expected codec version the entry gets past the version check that answers 25
         // and fails only for want of a decoder.
         w.entries[0].mode = sound::kEntryFrameCodec;
         w.entries[0].extension.assign(4, 0);
         store_le32(w.entries[0].extension.data(), sound::kFrameCodecVersion);
       })},
      {"extended size below 0xFFFF", 80, with([](Bank4Writer& w) { w.entries[1].header_size = 0xFFFF; w.entries[1].extended_size = 0xFFFE; })},
      {"version 0x00030000", 82, with([](Bank4Writer& w) { w.version = 0x00030000; })},
  };
  // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it.
  for (const Row& row : rows) EXPECT_EQ(open_result(row.image(), row.mode), row.expected) << row.what;
}

// An XMA bank's basic headers are each followed by 16 bytes without seek
// tables, else by (n + 6) x 4 bytes, n = ceil(length / 2048), or with a
// non-zero extended size in entry 0 by (n + 7) x 4, n = ceil(length / 32768).
// The walk steps over 8 plus those bytes; the trailer's last word (seek-table
// data) would be read as the next entry's length by a walk 8 bytes short.
TEST(HeaderedBankOpen, XmaBasicHeadersStepOverTheirTrailers) {
  // The lengths and trailers belong to the second and third entries; the first has a full header
  // and carries the seek size and the extended size for the whole bank.
  struct XmaRow {
    const char* what;
    uint32_t seek_size, extended_size, length1, trailer1, length2, trailer2;
    int expected;
  };
  // In the second row 4096 samples make n = 2 and a trailer of (2 + 6) x 4 = 32 bytes, and 2048
  // make n = 1 and 28. In the third, 40000 samples make n = 2 and (2 + 7) x 4 = 36. The last row
  // gives 24 bytes where 28 are due. kErrNotFound means the walk fitted and only the decoder was
  // missing; kErrFileBad means the walk left the area.
  const XmaRow rows[] = {
      {"no seek tables", 0, 0, 4096, 16, 2048, 16, mw::kErrNotFound},
      {"2048-byte seek blocks", 8, 0, 4096, 32, 2048, 28, mw::kErrNotFound},
      {"32768-byte seek blocks", 8, 1, 40000, 36, 32768, 32, mw::kErrNotFound},
      {"last trailer short of the area", 8, 0, 4096, 32, 2048, 24, mw::kErrFileBad},
  };
  for (const XmaRow& row : rows) {
    Bank4Writer w;
    w.flags |= sound::kBankFlagBasicHeaders;
    Bank4Entry first = entry("one", 64);
    first.mode = sound::kEntryXma;
    first.extended_size = row.extended_size;
    first.extension.assign(16, 0);
    // Zero here means no seek tables and fixed 16-byte trailers; any other value in these rows
    // selects the computed trailer size.
    store_le32(first.extension.data() + 12, row.seek_size);
    Bank4Entry second, third;
    second.length_bytes = row.length1;
    second.basic_trailer.assign(row.trailer1, 0);
    // A basic header is two words, samples and then bytes. A walk 8 bytes short would start on the
    // trailer's last two words and take this one as a byte length of nearly 4 GB.
    store_le32(second.basic_trailer.data() + row.trailer1 - 4, 0xFFFFFF00u);
    third.length_bytes = row.length2;
    third.basic_trailer.assign(row.trailer2, 0);
    w.entries = {first, second, third};
    EXPECT_EQ(open_result(w.write()), row.expected) << row.what;
  }
}

TEST(HeaderedBankOpen, ManyChannelsWithTheLimitModeAnswer77) {
  // The same bank is opened twice, so the difference in the answers comes from mode 0x40 and not
  // from the nine channels alone.
  Bank4Writer w = three_entries();
  w.entries[2].channels = 9;
  EXPECT_EQ(open_result(w.write(), 0x40), mw::kErrTooManyChannels);
  EXPECT_EQ(open_result(w.write(), 0), mw::kOk);
}

TEST(HeaderedBankOpen, AnInclusionValueAtTheEntryCountAnswers37) {
  // Three entries have the indices 0 to 2, so 3 is the first value out of range. The valid 0
  // before it shows that the whole list is checked.
  const int32_t list[2] = {0, 3};
  mw::SoundCreateInfo info;
  info.inclusion_list = list;
  info.inclusion_count = 2;
  info.subsound_count = 2;
  EXPECT_EQ(open_result(three_entries().write(), 0, &info), mw::kErrInvalidParam);
}

TEST(HeaderedBankOpen, EveryAllocationFailureAnswers43AndLeavesNothing) {
  // Built once outside the lambda, so the repeated runs cover just the file open, the codec's
  // creation and the bank's open.
  const std::vector<uint8_t> image = tools::sample_sfx_bank().write();
  test::for_each_allocation_failure([&] {
    mw::MwFile* file = nullptr;
    int r = mw::mw_file_open_memory(image.data(), uint32_t(image.size()), &file);
    if (r != mw::kOk) return r;
    // A failed creation gives null instead of a code, so it is turned into kErrMemory here. Both
    // paths go on to close the file, or the run itself would leave something behind.
    mw::CodecState* codec = mw::codec_create(headered_bank_description());
    if (codec) {
      codec->file = file;
      r = headered_bank_description()->open(codec, 0, nullptr);
      // Released even when the open failed, so a half-opened codec has to be in a state that
      // release can clean up. The file is closed after it because the codec still points to it.
      mw::codec_release(codec);
    } else {
      r = mw::kErrMemory;
    }
    mw::mw_file_close(file);
    return r;
  });
}

TEST(HeaderedBankOpen, DataOffsetsAdvanceBy32ByteStepsAndOverExcludedEntries) {
  Bank4Writer w;
  // The sizes 1, 32, 33 and 2 sit on both sides of the 32-byte step. The first three take 32, 32
  // and 64 bytes, which puts the later entries at 32, 64 and 128 from the start.
  w.entries = {entry("a", 1), entry("b", 32), entry("c", 33), entry("d", 2)};
  test::OpenedBank all;
  test::open_bank(all, headered_bank_description(), w.write());
  ASSERT_EQ(all.result, mw::kOk);
  HeaderedBankCodec* c = codec_of(all);
  const uint32_t start = c->base.data_start;
  EXPECT_EQ(start, sound::kBank4HeaderSize + 4 * 80);
  const uint32_t expected[4] = {start, start + 32, start + 64, start + 128};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(c->data_offsets[i], expected[i]) << i;

  // Given out of order on purpose: the codec keeps entries 1 and 3 in bank order. Entry 3 stays at
  // start + 128, since the skipped entries still take up their room in the file.
  const int32_t list[2] = {3, 1};
  mw::SoundCreateInfo info;
  info.inclusion_list = list;
  info.inclusion_count = 2;
  info.subsound_count = 2;
  test::OpenedBank some;
  test::open_bank(some, headered_bank_description(), w.write(), 0, &info);
  ASSERT_EQ(some.result, mw::kOk);
  HeaderedBankCodec* s = codec_of(some);
  ASSERT_EQ(s->base.subsound_count, 2);
  EXPECT_EQ(s->data_offsets[0], expected[1]);  // stored in entry order
  EXPECT_EQ(s->data_offsets[1], expected[3]);
  EXPECT_EQ(s->header.entry_count, 2u);
  // The open clears the list in the caller's info, so an info used for a second open has to have
  // its list set again.
  EXPECT_EQ(info.inclusion_list, nullptr);
  EXPECT_EQ(info.inclusion_count, 0);
}

TEST(HeaderedBankOpen, ALaterEntryWithoutANameSharesThePreviousData) {
  Bank4Writer w;
  // The unnamed entry has no data of its own and takes no room. The 40 bytes of a round up to 64,
  // which is where c begins.
  w.entries = {entry("a", 40), entry("", 0), entry("c", 8)};
  test::OpenedBank b;
  test::open_bank(b, headered_bank_description(), w.write());
  ASSERT_EQ(b.result, mw::kOk);
  HeaderedBankCodec* c = codec_of(b);
  EXPECT_EQ(c->data_offsets[1], c->data_offsets[0]);
  EXPECT_EQ(c->data_offsets[2], c->data_offsets[0] + 64);
}

TEST(HeaderedBankOpen, HeaderSizesVersionsAndDistances) {
  Bank4Writer w = three_entries();
  // 0xFFFF marks that the real size is in extended_size. The distance between the first two header
  // pointers shows that the walk stepped by that size.
  w.entries[0].header_size = 0xFFFF;
  w.entries[0].extended_size = 0x10000;
  // Zero distances are stored as they are in the bank; the defaults come in when the sound is
  // created from the entry.
  w.entries[1].min_distance = w.entries[1].max_distance = 0.0f;
  test::OpenedBank b;
  test::open_bank(b, headered_bank_description(), w.write());
  ASSERT_EQ(b.result, mw::kOk);
  HeaderedBankCodec* c = codec_of(b);
  EXPECT_EQ(c->full_headers[1] - c->full_headers[0], 0x10000);
  mw::MwSound sound;
  mw::sound_init(&sound);
  ASSERT_EQ(headered_bank_sound_created(c, 1, &sound), mw::kOk);
  EXPECT_EQ(sound.min_distance, 1.0f);
  EXPECT_EQ(sound.max_distance, sound::kDefaultMaxDistance);
  mw::sound_release(&sound);

  // 0x00030001 is the lowest accepted version, one above the 0x00030000 that answers 82. These
  // versions count the data start from a different base, and reading the third name shows that the
  // entry headers are still found.
  for (uint32_t version : {0x00030001u, 0x00034567u}) {
    Bank4Writer old = three_entries();
    old.version = version;
    test::OpenedBank o;
    test::open_bank(o, headered_bank_description(), old.write());
    ASSERT_EQ(o.result, mw::kOk) << std::hex << version;
    EXPECT_EQ(codec_of(o)->base.data_start, sound::kBank4Version3DataBase + 3 * 80);
    mw::WaveFormat f;
    ASSERT_EQ(headered_bank_get_wave_format(codec_of(o), 2, &f), mw::kOk);
    EXPECT_STREQ(f.name, "three");
  }
}

TEST(HeaderedBankOpen, CipherModesReadBackThePlainBank) {
  const Bank4Writer plain = tools::sample_sfx_bank();
  for (char mode : {'A', 'B'}) {
    Bank4Writer keyed = plain;
    keyed.key = "a key text";
    keyed.cipher = mode;
    mw::SoundCreateInfo info;
    // Points into keyed.key, so the writer has to outlive the open.
    info.key_text = keyed.key.c_str();
    test::OpenedBank b;
    test::open_bank(b, headered_bank_description(), keyed.write(), 0, &info);
    ASSERT_EQ(b.result, mw::kOk) << mode;
    EXPECT_EQ(mw::mw_file_decipher_mode(b.file), mode == 'A' ? mw::DecipherMode::kA : mw::DecipherMode::kB);
    int r = 0;
    const std::vector<uint8_t> tone = test::read_subsound(b.codec, 0, uint32_t(plain.entries[0].data.size()), &r);
    // Compared with the data of the unkeyed bank, so a key that was accepted but deciphered
    // wrongly would still fail here.
    EXPECT_EQ(tone, plain.entries[0].data) << mode;
  }
}

TEST(HeaderedBankOpen, OpensOfABankWithAHashShareOneHeaderRecordUntilTheLastClose) {
  Bank4Writer hashed = three_entries();
  // One non-zero byte is enough to make the hash count as present.
  hashed.hash[3] = 0x33;
  // The count covers the whole process, so the checks are relative to what other banks may have
  // left open.
  const uint32_t before = headered_bank_shared_count();
  // Held by pointer so the test can close the two opens one at a time, in an order it chooses.
  auto a = std::make_unique<test::OpenedBank>();
  auto b = std::make_unique<test::OpenedBank>();
  test::open_bank(*a, headered_bank_description(), hashed.write());
  test::open_bank(*b, headered_bank_description(), hashed.write());
  ASSERT_EQ(a->result, mw::kOk);
  ASSERT_EQ(b->result, mw::kOk);
  // One record: one header area and one set of tables for both.
  EXPECT_EQ(headered_bank_shared_count(), before + 1);
  EXPECT_EQ(codec_of(*a)->shared_record, codec_of(*b)->shared_record);
  EXPECT_EQ(codec_of(*a)->header_area, codec_of(*b)->header_area);
  EXPECT_EQ(codec_of(*a)->data_offsets, codec_of(*b)->data_offsets);
  // A subset is another key; an all-zero hash shares nothing.
  const int32_t list[] = {0, 2};
  mw::SoundCreateInfo subset;
  subset.inclusion_list = list;
  subset.inclusion_count = subset.subsound_count = 2;
  test::OpenedBank c;
  test::open_bank(c, headered_bank_description(), hashed.write(), 0, &subset);
  ASSERT_EQ(c.result, mw::kOk);
  EXPECT_NE(codec_of(c)->shared_record, codec_of(*a)->shared_record);
  test::OpenedBank plain;
  test::open_bank(plain, headered_bank_description(), three_entries().write());
  EXPECT_EQ(codec_of(plain)->shared_record, nullptr);
  EXPECT_EQ(headered_bank_shared_count(), before + 2);
  // The first close leaves the record to the second open, whose reads still
  // find the entries; the last close frees it.
  a.reset();
  EXPECT_EQ(headered_bank_shared_count(), before + 2);
  int r = -1;
  EXPECT_EQ(test::read_subsound(b->codec, 1, 32, &r), std::vector<uint8_t>(32, 0x11));
  EXPECT_EQ(r, mw::kOk);
  b.reset();
  // Of the two records added, the one for the subset remains, because c is still open.
  EXPECT_EQ(headered_bank_shared_count(), before + 1);
}

TEST(HeaderedBankWaveFormat, FullAndBasicHeaders) {
  Bank4Writer w = three_entries();
  // Thirty characters fill the name field and leave no room for a terminator, so the codec has to
  // bound the copy and end the string itself.
  w.entries[0].name = std::string(30, 'n');
  w.entries[0].mode = sound::kEntryPcm16 | sound::kEntryLoopNormal | sound::kEntryLayout32;
  // An empty loop, with start equal to end, is replaced by the whole entry: 64 bytes are 32
  // samples, so the loop runs from 0 to 31. The next entry's loop from 2 to 9 is valid and stays.
  w.entries[0].loop_start = 100;
  w.entries[0].loop_end = 100;
  w.entries[1].mode = sound::kEntryPcmFloat | sound::kEntryLoopBidi;
  w.entries[1].loop_start = 2;
  w.entries[1].loop_end = 9;
  w.entries[2].channels = 6;
  test::OpenedBank b;
  test::open_bank(b, headered_bank_description(), w.write());
  ASSERT_EQ(b.result, mw::kOk);
  mw::WaveFormat f;
  ASSERT_EQ(headered_bank_get_wave_format(codec_of(b), 0, &f), mw::kOk);
  EXPECT_EQ(std::string(f.name), std::string(30, 'n'));
  EXPECT_EQ(f.format, mw::kFormatPcm16);
  EXPECT_EQ(f.mode, mw::kModeDefault | mw::kModeLoopNormal);
  EXPECT_EQ(f.loop_start, 0u);
  EXPECT_EQ(f.loop_end, w.entries[0].length_samples - 1);
  EXPECT_EQ(f.channel_mask, 32u);
  EXPECT_EQ(f.block_align, 2u);
  ASSERT_EQ(headered_bank_get_wave_format(codec_of(b), 1, &f), mw::kOk);
  EXPECT_EQ(f.format, mw::kFormatPcmFloat);
  EXPECT_EQ(f.mode, mw::kModeDefault | mw::kModeLoopBidi);
  EXPECT_EQ(f.loop_start, 2u);
  EXPECT_EQ(f.loop_end, 9u);
  ASSERT_EQ(headered_bank_get_wave_format(codec_of(b), 2, &f), mw::kOk);
  // Six channels without a layout flag give a mask of the six lowest bits.
  EXPECT_EQ(f.channel_mask, 0x3Fu);
  // The index equals the entry count, the first one out of range.
  EXPECT_EQ(headered_bank_get_wave_format(codec_of(b), 3, &f), mw::kErrInvalidSubsound);

  // With basic headers only the first entry has a full header. Entry 1 takes its name from there
  // and its length from its own eight bytes, but it does not inherit the loop end of 5.
  Bank4Writer basic = three_entries();
  basic.flags |= sound::kBankFlagBasicHeaders;
  basic.entries[0].loop_end = 5;
  basic.entries[1].length_samples = 7;
  test::OpenedBank bb;
  test::open_bank(bb, headered_bank_description(), basic.write());
  ASSERT_EQ(bb.result, mw::kOk);
  ASSERT_EQ(headered_bank_get_wave_format(codec_of(bb), 1, &f), mw::kOk);
  EXPECT_STREQ(f.name, "one");
  EXPECT_EQ(f.length_samples, 7u);
  EXPECT_EQ(f.loop_end, 0u);
  ASSERT_EQ(headered_bank_get_wave_format(codec_of(bb), 0, &f), mw::kOk);
  EXPECT_EQ(f.length_samples, basic.entries[0].length_samples);  // from the first header
}

TEST(HeaderedBankWaveFormat, MpegLoopStartsRoundDownInCompressedMode) {
  Bank4Writer w = three_entries();
  w.entries[1].mode = sound::kEntryMpeg;
  // The start falls between 576 and 1152 and comes back as 576, so the step is 576 samples. Only
  // the header is read here, so the entry's data need not be MPEG.
  w.entries[1].loop_start = 1000;
  w.entries[1].loop_end = 5000;
  test::OpenedBank b;
  test::open_bank(b, headered_bank_description(), w.write(), mw::kModeCompressed);
  ASSERT_EQ(b.result, mw::kOk);
  mw::WaveFormat f;
  ASSERT_EQ(headered_bank_get_wave_format(codec_of(b), 1, &f), mw::kOk);
  EXPECT_EQ(f.loop_start, 576u);
  EXPECT_EQ(f.format, 11u);
  EXPECT_EQ(f.mode, mw::kModeDefault | mw::kModeCompressed);
}

TEST(HeaderedBankRead, SamplesArriveSignedAndInHostOrder) {
  Bank4Writer w;
  Bank4Entry bytes8 = entry("eight", 3);
  bytes8.mode = sound::kEntryPcm8;
  // Stored unsigned and read back signed: silence at 0x80 becomes 0x00, and the two extremes
  // become 0x80 and 0x7F.
  bytes8.data = {0x00, 0x80, 0xFF};
  bytes8.length_samples = 3;
  w.entries = {bytes8};
  test::OpenedBank b;
  test::open_bank(b, headered_bank_description(), w.write());
  ASSERT_EQ(b.result, mw::kOk);
  int r = 0;
  EXPECT_EQ(test::read_subsound(b.codec, 0, 3, &r), (std::vector<uint8_t>{0x80, 0x00, 0x7F}));

  const std::vector<int16_t> tone = {1, -2, 300, -32768};
  // The bank flag and the stored sample order change together, so both banks must give the same
  // values. 300 is 0x012C and would read as 0x2C01 if the bytes stayed swapped.
  for (bool big : {false, true}) {
    Bank4Writer p;
    if (big) p.flags |= sound::kBankFlagBigEndian;
    p.entries = {tools::pcm16_entry("tone", tone, 1, big)};
    test::OpenedBank o;
    test::open_bank(o, headered_bank_description(), p.write());
    ASSERT_EQ(o.result, mw::kOk);
    const std::vector<uint8_t> got = test::read_subsound(o.codec, 0, 8, &r);
    ASSERT_EQ(got.size(), 8u);
    std::vector<int16_t> values(4);
    std::memcpy(values.data(), got.data(), 8);
    EXPECT_EQ(values, tone) << big;
  }
}

TEST(HeaderedBankRead, AMonoEntryWidensToTheBanksChannelsAndTheEndAnswers22) {
  Bank4Writer w;
  // The two-channel entry makes the whole bank two channels wide, so a read of 8 bytes from the
  // mono entry uses 4 stored bytes and doubles each sample.
  w.entries = {tools::pcm16_entry("mono", {10, 20}, 1), tools::pcm16_entry("pair", {1, 2, 3, 4}, 2)};
  test::OpenedBank b;
  test::open_bank(b, headered_bank_description(), w.write());
  ASSERT_EQ(b.result, mw::kOk);
  ASSERT_EQ(headered_bank_set_position(codec_of(b), 0, 0, mw::kTimeUnitPcm), mw::kOk);
  int16_t out[8] = {};
  uint32_t got = 0;
  ASSERT_EQ(headered_bank_read(codec_of(b), out, 8, &got), mw::kOk);
  EXPECT_EQ(got, 8u);
  EXPECT_EQ(std::vector<int16_t>(out, out + 4), (std::vector<int16_t>{10, 10, 20, 20}));
  // The last entry's data and its padding end the file.
  ASSERT_EQ(headered_bank_set_position(codec_of(b), 1, 0, mw::kTimeUnitPcm), mw::kOk);
  // The entry has 8 bytes of data padded to 32. A read does not stop at the entry's end, so 64
  // bytes are asked for and 32 come back, together with the end-of-file code.
  uint8_t more[64];
  EXPECT_EQ(headered_bank_read(codec_of(b), more, 64, &got), mw::kErrFileEof);
  EXPECT_EQ(got, 32u);
}

TEST(HeaderedBankPosition, SetAndGetPosition) {
  Bank4Writer w;
  w.entries = {entry("a", 64), tools::pcm16_entry("pair", std::vector<int16_t>(1000), 2)};
  test::OpenedBank b;
  test::open_bank(b, headered_bank_description(), w.write());
  ASSERT_EQ(b.result, mw::kOk);
  HeaderedBankCodec* c = codec_of(b);
  // A position in samples is scaled by the frame size: 100 frames of two 16-bit channels are 400
  // bytes.
  ASSERT_EQ(headered_bank_set_position(c, 1, 100, mw::kTimeUnitPcm), mw::kOk);
  uint32_t at = 0;
  mw::mw_file_tell(b.file, &at);
  EXPECT_EQ(at, c->data_offsets[1] + 400);
  // A byte position is added to the data offset unscaled.
  ASSERT_EQ(headered_bank_set_position(c, 1, 1000, mw::kTimeUnitBytes), mw::kOk);
  mw::mw_file_tell(b.file, &at);
  EXPECT_EQ(at, c->data_offsets[1] + 1000);
  // A refused index must leave the codec as it was, which the check of current_subsound confirms.
  EXPECT_EQ(headered_bank_set_position(c, -1, 0, mw::kTimeUnitPcm), mw::kErrInvalidSubsound);
  EXPECT_EQ(headered_bank_set_position(c, 2, 0, mw::kTimeUnitPcm), mw::kErrInvalidSubsound);
  EXPECT_EQ(c->current_subsound, 1);
  uint32_t position = 0;
  EXPECT_EQ(headered_bank_get_position(c, &position, mw::kTimeUnitPcm), mw::kErrInvalidParam);
  EXPECT_EQ(headered_bank_check_decoders(c), mw::kOk);
}

TEST(HeaderedBankSync, NamedAndShortSyncPointsReachTheSound) {
  Bank4Writer w;
  w.entries = {entry("a", 64), entry("b", 64)};
  w.entries[0].mode |= sound::kEntrySync;
  w.entries[0].extension = tools::bank4_sync_block({{10, "start"}, {50, "end"}}, true);
  w.entries[1].mode |= sound::kEntrySync | sound::kEntryShortSync;
  // Short points hold offsets alone, so the sounds made from them must report their points as
  // unnamed.
  w.entries[1].extension = tools::bank4_sync_block({{1, ""}, {2, ""}, {3, ""}}, false);
  // Byte 0 is the most significant: 0x01 there and 0x42 in byte 7 give 0x0100000000000042 on any
  // host.
  w.extra[7] = 0x42;
  w.extra[0] = 0x01;
  test::OpenedBank b;
  test::open_bank(b, headered_bank_description(), w.write());
  ASSERT_EQ(b.result, mw::kOk);
  HeaderedBankCodec* c = codec_of(b);
  EXPECT_EQ(headered_bank_header_value(c), 0x0100000000000042ull);
  mw::MwSound named;
  mw::sound_init(&named);
  ASSERT_EQ(headered_bank_sound_created(c, 0, &named), mw::kOk);
  ASSERT_EQ(named.sync_count, 2u);
  EXPECT_EQ(named.sync_points[1].offset, 50u);
  EXPECT_STREQ(named.sync_points[1].name, "end");
  EXPECT_EQ(named.sync_points[1].index, 1u);
  mw::MwSound plain;
  mw::sound_init(&plain);
  ASSERT_EQ(headered_bank_sound_created(c, 1, &plain), mw::kOk);
  ASSERT_EQ(plain.sync_count, 3u);
  EXPECT_EQ(plain.sync_points[2].offset, 3u);
  EXPECT_FALSE(plain.sync_points[2].named);
  EXPECT_EQ(named.default_pan, 0.0f);
  mw::sound_release(&named);
  mw::sound_release(&plain);
}

// ----- round trip

// The values the open reports, as a writer of the same bank.
Bank4Writer model_of(test::OpenedBank& b, const std::string& key, char cipher) {
  // Rebuilds a writer from what the open codec holds, so writing it again tests the reader and the
  // writer against each other. The key and cipher come from the caller because they are not read
  // back from the codec.
  HeaderedBankCodec* c = codec_of(b);
  Bank4Writer w;
  w.key = key;
  w.cipher = cipher;
  w.magic = std::string(reinterpret_cast<const char*>(c->header.magic), 4);
  w.version = c->header.version;
  w.flags = c->header.bank_flags;
  std::memcpy(w.extra, c->header.bank_extra, 8);
  std::memcpy(w.hash, c->header.content_hash, 16);
  const bool basic = (w.flags & sound::kBankFlagBasicHeaders) != 0;
  for (int32_t j = 0; j < c->base.subsound_count; ++j) {
    Bank4Entry e;
    // Later entries of a basic bank have two lengths and nothing else. The remaining fields keep
    // the model's defaults.
    if (basic && j > 0) {
      e.length_samples = load_le32(c->basic_headers[j]);
      e.length_bytes = load_le32(c->basic_headers[j] + 4);
    } else {
      const uint8_t* h = basic ? c->first_header : c->full_headers[j];
      // Bounded at 30 because a name that fills its field has no terminator.
      e.name = std::string(reinterpret_cast<const char*>(h + kName), strnlen(reinterpret_cast<const char*>(h + kName), 30));
      e.length_samples = load_le32(h + kLengthSamples);
      e.length_bytes = load_le32(h + kLengthBytes);
      e.loop_start = load_le32(h + kLoopStart);
      e.loop_end = load_le32(h + kLoopEnd);
      e.mode = load_le32(h + kMode);
      e.frequency = int32_t(load_le32(h + kFrequency));
      e.volume = load_le16(h + kVolume);
      e.pan = int16_t(load_le16(h + kPan));
      e.priority = load_le16(h + kPriority);
      e.channels = load_le16(h + kChannels);
      e.min_distance = load_le_f32(h + kMinDistance);
      e.max_distance = load_le_f32(h + kMaxDistance);
      e.header_size = load_le16(h + kHeaderSize);
      e.extended_size = load_le32(h + kExtendedSize);
      e.variation_volume = load_le16(h + kVariationVolume);
      e.variation_pan = int16_t(load_le16(h + kVariationPan));
      const uint32_t size = e.header_size == 0xFFFF ? e.extended_size : e.header_size;
      // The extension is whatever follows the fixed 80 bytes. For an extended size of 0x10000 that
      // is 65456 bytes.
      e.extension.assign(h + 80, h + size);
      // A size the writer would work out by itself goes back to 0. The 0xFFFF marker does not
      // match the sum and stays, so the extended form is written again.
      if (e.header_size == 80 + e.extension.size()) e.header_size = 0;
    }
    // An unnamed entry shares the data of the one before it, and copying that here would write it
    // twice. Later entries of a basic bank have no name either but do own data, hence the second
    // condition.
    if (!e.name.empty() || (basic && j > 0)) {
      e.data.resize(e.length_bytes);
      uint32_t got = 0;
      // Read through the bank's file, which deciphers a keyed bank, so the model holds plain data
      // and write() applies the cipher again.
      mw::mw_file_seek(b.file, c->data_offsets[j], 0);
      mw::mw_file_read(b.file, e.data.data(), 1, e.length_bytes, &got);
    }
    w.entries.push_back(e);
  }
  return w;
}

TEST(HeaderedBankRoundTrip, WhatTheWriterWritesReadsBackAndWritesTheSameBytes) {
  std::vector<std::pair<const char*, Bank4Writer>> banks;
  banks.emplace_back("sample", tools::sample_sfx_bank());
  banks.emplace_back("big endian", tools::sample_sfx_bank(true));
  Bank4Writer basic = tools::sample_sfx_bank();
  basic.flags |= sound::kBankFlagBasicHeaders;
  banks.emplace_back("basic headers", basic);
  Bank4Writer wide = tools::sample_sfx_bank();
  wide.entries[1].header_size = 0xFFFF;
  wide.entries[1].extended_size = 0x10000;
  // The non-zero hash also sends this bank through the shared header record.
  wide.hash[3] = 9;
  banks.emplace_back("extended header", wide);
  Bank4Writer synced = tools::sample_sfx_bank();
  synced.entries[2].mode |= sound::kEntrySync;
  synced.entries[2].extension = tools::bank4_sync_block({{5, "x"}}, true);
  banks.emplace_back("sync block", synced);
  Bank4Writer keyed_a = tools::sample_sfx_bank();
  keyed_a.key = "k";
  banks.emplace_back("cipher A", keyed_a);
  Bank4Writer keyed_b = keyed_a;
  keyed_b.cipher = 'B';
  banks.emplace_back("cipher B", keyed_b);
  for (const auto& [what, writer] : banks) {
    const std::vector<uint8_t> bytes = writer.write();
    mw::SoundCreateInfo info;
    // A bank without a key gets a null key text, not an empty string.
    info.key_text = writer.key.empty() ? nullptr : writer.key.c_str();
    test::OpenedBank b;
    test::open_bank(b, headered_bank_description(), bytes, 0, &info);
    ASSERT_EQ(b.result, mw::kOk) << what;
    // Compares whole images, so a header field that model_of dropped would show up here as soon as
    // a bank gives it a value other than the default.
    EXPECT_EQ(model_of(b, writer.key, writer.cipher).write(), bytes) << what;
  }
}

}  // namespace
}  // namespace vantor
