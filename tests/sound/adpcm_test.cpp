// IMA ADPCM through both bank codecs: blocks of one and two channels in
// their layouts decode to the values of the algorithm, a bad step index and
// a block the data ends inside, positions inside a block, and an encoded
// tone that comes back as the tone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "kiln/soundmw/constants.h"
#include "platform/bytes/byte_io.h"
#include "sound/formats/constants.h"
#include "sound/formats/headered_bank.h"
#include "sound/formats/packed_bank.h"
#include "tests/sound/sound_support.h"
#include "tools/bank4_writer.h"
#include "tools/ima_adpcm_encode.h"
#include "tools/packed_bank_writer.h"
#include "tools/sample_sound.h"

namespace vantor {
namespace {

namespace mw = kiln::soundmw;

// One 36-byte block: header {predictor, index}, then the codes low nibble
// first, the rest 0.
std::vector<uint8_t> block(int16_t predictor, uint8_t index, std::vector<uint8_t> codes) {
  // A block is 4 header bytes and 32 code bytes, so it holds 64 codes and decodes to 64 samples.
  // Callers must pass no more than 64 codes, each from 0 to 15.
  std::vector<uint8_t> b(36, 0);
  // The predictor is stored low byte first. Going through uint16_t keeps the bit pattern of a
  // negative value, so -2 is written as FE FF.
  b[0] = uint8_t(uint16_t(predictor) & 0xFF);
  b[1] = uint8_t(uint16_t(predictor) >> 8);
  b[2] = index;
  // Even codes fill the low half of a byte and odd ones the high half: codes 7, 15, 0, 8, 3 become
  // bytes F7, 80, 03 from offset 4. The OR relies on the buffer starting at zero.
  for (size_t n = 0; n < codes.size(); ++n) b[4 + n / 2] |= uint8_t(codes[n] << ((n & 1) * 4));
  return b;
}

// For two channels, flags picks how they share the data: kEntryAdpcmStereo for the stereo layout,
// 0 for two-byte turns. The frame count is declared apart from the data, so a bank can promise 64
// frames over 18 bytes.
std::vector<uint8_t> headered_adpcm(const std::vector<uint8_t>& data, uint16_t channels, uint32_t flags,
                                    uint32_t frames) {
  tools::Bank4Writer w;
  tools::Bank4Entry e;
  e.name = "adpcm";
  e.channels = channels;
  e.mode = sound::kEntryAdpcm36 | flags;
  e.length_samples = frames;
  e.data = data;
  e.length_bytes = uint32_t(data.size());
  w.entries = {e};
  return w.write();
}

// The channel code is not a count: the tests pass 0 for one channel and 1 for two.
std::vector<uint8_t> packed_adpcm(const std::vector<uint8_t>& data, uint32_t channel_code, uint32_t frames) {
  tools::PackedBankWriter w;
  w.data_format = 7;
  tools::PackedRecord r;
  r.frequency_index = 6;
  r.channel_code = channel_code;
  r.length_samples = frames;
  r.data = data;
  r.name = "adpcm";
  w.records = {r};
  return w.write();
}

// Everything the sub-sound delivers from `frame` on, read by reads of
// `ask` bytes; the last read's result in `result`.
std::vector<int16_t> decode(mw::CodecState* codec, uint32_t frame, int* result, uint32_t ask = 1000) {
  std::vector<int16_t> out;
  *result = mw::codec_set_position(codec, 0, frame, mw::kTimeUnitPcm);
  // A failed seek gives an empty vector, with the error left in the caller's result.
  if (*result != mw::kOk) return out;
  // The cap ends the loop even if a codec keeps answering kOk with data and never reports an end.
  for (int reads = 0; reads < 10000; ++reads) {
    std::vector<uint8_t> buffer(ask);
    uint32_t got = 0;
    *result = mw::codec_read(codec, buffer.data(), ask, &got);
    // Samples are taken before the result is checked, because a read that reports an error can
    // still deliver bytes, as the bad block's 128 bytes of silence do.
    for (uint32_t i = 0; i + 1 < got; i += 2) {
      int16_t v;
      std::memcpy(&v, buffer.data() + i, 2);
      out.push_back(v);
    }
    if (*result != mw::kOk || got == 0) break;
  }
  return out;
}

TEST(AdpcmBlocks, DecodeToTheValuesOfTheAlgorithm) {
  // From predictor 100 and step 7: codes 7, 15, 0, 8, 3 give 111, 81, 85,
  // 82, 106 (the step index moving 0, 8, 16, 15, 14, 13).
  const std::vector<uint8_t> mono = block(100, 0, {7, 15, 0, 8, 3});
  // The largest steps clamp at both ends.
  const std::vector<uint8_t> loud = block(32760, 88, {7, 15, 15});
  // Two channels in the stereo decoder's layout: left from 0 with code 7,
  // right from 1000 with code 1 (11 and 1001).
  std::vector<uint8_t> stereo(72, 0);
  // Only the 4 header bytes are copied. Both headers come first, then the codes alternate in
  // groups of four bytes, left from offset 8 and right from offset 12.
  std::memcpy(stereo.data(), block(0, 0, {}).data(), 4);
  std::memcpy(stereo.data() + 4, block(1000, 0, {}).data(), 4);
  stereo[8] = 7;
  stereo[12] = 1;
  // The same two channels as two-byte turns.
  std::vector<uint8_t> gathered(72, 0);
  const std::vector<uint8_t> left = block(0, 0, {7}), right = block(1000, 0, {1});
  // 18 turns of two bytes carry each channel's whole 36-byte block, headers included. The first
  // codes travel in turn 2, so left's 7 lands at byte 8 and right's 1 at byte 10.
  for (size_t u = 0; u < 18; ++u) {
    std::memcpy(gathered.data() + 4 * u, left.data() + 2 * u, 2);
    std::memcpy(gathered.data() + 4 * u + 2, right.data() + 2 * u, 2);
  }
  struct Case {
    const char* what;
    std::vector<uint8_t> bank;
    const mw::CodecDescription* codec;
    // The leading samples expected, interleaved by channel. The header's predictor is not among
    // them: the first sample already has the first code applied, 100 + 11 = 111.
    std::vector<int16_t> first;
  };
  const Case cases[] = {
      {"headered mono", headered_adpcm(mono, 1, 0, 64), headered_bank_description(), {111, 81, 85, 82, 106}},
      {"packed mono", packed_adpcm(mono, 0, 64), packed_bank_description(), {111, 81, 85, 82, 106}},
      {"clamped", headered_adpcm(loud, 1, 0, 64), headered_bank_description(), {32767, -28669, -32768}},
      {"headered stereo layout", headered_adpcm(stereo, 2, sound::kEntryAdpcmStereo, 64), headered_bank_description(),
       {11, 1001}},
      {"packed stereo layout", packed_adpcm(stereo, 1, 64), packed_bank_description(), {11, 1001}},
      {"headered two-byte turns", headered_adpcm(gathered, 2, 0, 64), headered_bank_description(), {11, 1001}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::OpenedBank b;
    test::open_bank(b, c.codec, c.bank);
    // A failed ASSERT leaves the whole test, not just this case, so the codec is not used after a
    // failed open.
    ASSERT_EQ(b.result, mw::kOk);
    mw::WaveFormat w;
    ASSERT_EQ(b.codec->description->get_wave_format(b.codec, 0, &w), mw::kOk);
    EXPECT_EQ(w.format, mw::kFormatPcm16);  // decoded here
    int result = -1;
    const std::vector<int16_t> samples = decode(b.codec, 0, &result);
    // Guards the iterator range below, which would run past the end of a shorter result.
    ASSERT_GE(samples.size(), c.first.size());
    EXPECT_EQ(std::vector<int16_t>(samples.begin(), samples.begin() + std::ptrdiff_t(c.first.size())), c.first);
    // One block per channel gives 64 frames, so 64 samples for mono and 128 for stereo.
    EXPECT_EQ(samples.size(), size_t(64) * w.channels);
  }
}

TEST(AdpcmBlocks, ABadStepIndexAnswers19AndABlockCutShortIsDropped) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bank;
    const mw::CodecDescription* codec;
    int first_read;
    uint32_t first_bytes;
  };
  std::vector<uint8_t> two = block(5, 3, {1, 2, 3});
  // The step table has 89 entries, 0 to 88, so 89 is the smallest index outside it.
  const std::vector<uint8_t> bad = block(5, 89, {1, 2, 3});
  two.insert(two.end(), bad.begin(), bad.end());
  // Half a block: the file ends inside it.
  std::vector<uint8_t> half = block(5, 3, {1});
  // Leaves the header and 14 code bytes, while the bank still declares 64 frames.
  half.resize(18);
  const Case cases[] = {
      {"headered, index 89", headered_adpcm(bad, 1, 0, 64), headered_bank_description(), mw::kErrFileBad, 128},
      {"packed, index 89", packed_adpcm(bad, 0, 64), packed_bank_description(), mw::kErrFileBad, 128},
      {"headered, cut short", headered_adpcm(half, 1, 0, 64), headered_bank_description(), mw::kErrFileEof, 0},
      {"packed, cut short", packed_adpcm(half, 0, 64), packed_bank_description(), mw::kErrFileEof, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::OpenedBank b;
    test::open_bank(b, c.codec, c.bank);
    ASSERT_EQ(b.result, mw::kOk);
    ASSERT_EQ(mw::codec_set_position(b.codec, 0, 0, mw::kTimeUnitPcm), mw::kOk);
    std::vector<uint8_t> out(256, 0xAB);
    // Starts at a value no case expects, so a read that leaves the count unset fails even where 0
    // bytes are due.
    uint32_t got = 99;
    EXPECT_EQ(mw::codec_read(b.codec, out.data(), 256, &got), c.first_read);
    EXPECT_EQ(got, c.first_bytes);
    // A bad block is silence; nothing of a dropped one reaches the output.
    for (uint32_t i = 0; i < got; ++i) EXPECT_EQ(out[i], 0) << i;
    // The 0xAB fill must survive past the reported count, which shows that the codec wrote nothing
    // beyond what it claims.
    for (uint32_t i = got; i < out.size(); ++i) ASSERT_EQ(out[i], 0xAB) << i;
  }
  // A good block before a bad one still decodes.
  test::OpenedBank b;
  test::open_bank(b, headered_bank_description(), headered_adpcm(two, 1, 0, 128));
  ASSERT_EQ(b.result, mw::kOk);
  int result = -1;
  // Reads of 128 bytes match one decoded mono block, so the good block arrives in its own read
  // before the bad one ends the loop.
  const std::vector<int16_t> samples = decode(b.codec, 0, &result, 128);
  EXPECT_EQ(result, mw::kErrFileBad);
  ASSERT_EQ(samples.size(), 128u);
  // Predictor 5 with step 10 (index 3) and code 1 gives 5 + 1 + 2 = 8.
  EXPECT_NE(samples[0], 0);
  // Sample 64 is the first of the second block, which is silent although its header holds
  // predictor 5.
  EXPECT_EQ(samples[64], 0);
}

TEST(AdpcmRead, AnEncodedToneComesBackAsTheToneAtEveryPosition) {
  const std::vector<int16_t> tone = tools::sample_sine16(440.0f, 0.5f, 1000, tools::kToneRate);
  const std::vector<int16_t> pair =
      tools::interleave(tone, tools::sample_sine16(660.0f, 0.25f, 1000, tools::kToneRate));
  // 1000 frames do not fill whole blocks of 64: they take 16 blocks, which decode to 1024 frames.
  const auto bank_mono = headered_adpcm(tools::ima_adpcm_encode(tone, 1), 1, 0, 1000);
  const auto bank_pair =
      headered_adpcm(tools::ima_adpcm_encode(pair, 2, tools::AdpcmBlockLayout::kStereo), 2, sound::kEntryAdpcmStereo, 1000);
  const auto packed_pair = packed_adpcm(tools::ima_adpcm_encode(pair, 2, tools::AdpcmBlockLayout::kStereo), 1, 1000);
  // The banks and sources are held by reference, so they must be named locals that outlive the
  // case table.
  struct Case {
    const char* what;
    const std::vector<uint8_t>& bank;
    const mw::CodecDescription* codec;
    const std::vector<int16_t>& source;
    uint32_t channels;
    // The frame to start from. Frame 100 is 36 frames into the second block, so the decoder has to
    // work through the block's earlier codes to reach the right predictor and step.
    uint32_t frame;
  };
  const Case cases[] = {
      {"mono from the start", bank_mono, headered_bank_description(), tone, 1, 0},
      {"mono inside the second block", bank_mono, headered_bank_description(), tone, 1, 100},
      {"stereo inside the second block", bank_pair, headered_bank_description(), pair, 2, 100},
      {"packed stereo near the end", packed_pair, packed_bank_description(), pair, 2, 950},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::OpenedBank b;
    test::open_bank(b, c.codec, c.bank);
    ASSERT_EQ(b.result, mw::kOk);
    int result = -1;
    // 300 bytes is no multiple of a decoded block (128 bytes mono, 256 stereo), so the requests do
    // not line up with block boundaries.
    const std::vector<int16_t> got = decode(b.codec, c.frame, &result, 300);
    EXPECT_EQ(result, mw::kErrFileEof);
    // Whole blocks: the last one runs past the tone's end.
    ASSERT_GE(got.size(), (1000 - c.frame) * c.channels);
    double worst = 0.0;
    for (size_t i = 0; i < (1000 - c.frame) * c.channels; ++i) {
      // The source is interleaved, so the start frame is scaled by the channel count: frame 950 of
      // the pair begins at sample 1900.
      worst = std::max(worst, std::fabs(double(got[i]) - c.source[c.frame * c.channels + i]));
    }
    // ADPCM is lossy, so the samples need only stay within 3% of full scale, about 983.
    EXPECT_LT(worst, 0.03 * 32768) << "worst error " << worst;
  }
}

TEST(AdpcmRead, AKeptCompressedEntryReportsItsFormatAndHasItsDecoder) {
  const auto bank = headered_adpcm(block(0, 0, {1, 2}), 1, 0, 64);
  test::OpenedBank b;
  test::open_bank(b, headered_bank_description(), bank, mw::kModeCompressed);
  ASSERT_EQ(b.result, mw::kOk);
  mw::WaveFormat w;
  ASSERT_EQ(b.codec->description->get_wave_format(b.codec, 0, &w), mw::kOk);
  EXPECT_EQ(w.format, 7u);
  EXPECT_EQ(w.block_align, 36u);
  EXPECT_EQ(b.codec->description->check_decoders(b.codec), mw::kErrCannotPoint);
  // Three channels cannot be played compressed.
  std::vector<uint8_t> three(108, 0);
  test::OpenedBank c;
  test::open_bank(c, headered_bank_description(), headered_adpcm(three, 3, 0, 64), mw::kModeCompressed);
  EXPECT_EQ(c.result, mw::kErrTooManyChannels);
}

}  // namespace
}  // namespace vantor
