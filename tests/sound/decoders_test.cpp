// Bank entries the middleware's decoders give back as 16-bit samples: MPEG
// audio through libmpg123 and 16-byte ADPCM frames, in both bank kinds; and
// the two kinds the stand-in has no decoder of, refused.
//
// The MPEG fixture was made once by Debian's lame from half a second of a
// 440 Hz sine at half scale, 32 kHz mono 16-bit:
//   lame -r -s 32 --bitwidth 16 --signed --little-endian -m m -b 48 --cbr
// Its first frame carries the encoder's delay and padding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "kiln/soundmw/codec.h"
#include "platform/bytes/byte_io.h"
#include "sound/formats/constants.h"
#include "sound/formats/headered_bank.h"
#include "sound/formats/packed_bank.h"
#include "support/log_capture.h"
#include "support/source_dir.h"
#include "tests/sound/sound_support.h"
#include "tools/bank4_writer.h"
#include "tools/packed_bank_writer.h"

namespace vantor {
namespace {

namespace mw = kiln::soundmw;

constexpr uint32_t kToneRate = 32000;
constexpr uint32_t kToneFrames = kToneRate / 2;

std::vector<uint8_t> mpeg_fixture() {
  std::ifstream in(std::filesystem::path(VANTOR_SOURCE_DIR) / "tests/sound/fixtures/tone_440hz.mp3", std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

double tone_at(uint32_t i) { return 0.5 * std::sin(2.0 * M_PI * 440.0 * double(i) / kToneRate); }

// The frames of the data as their headers give them, from its start.
std::vector<mw::MpegFrame> frames_of(const std::vector<uint8_t>& data, size_t* end) {
  std::vector<mw::MpegFrame> out;
  size_t at = 0;
  mw::MpegFrame f;
  while (at + 4 <= data.size() && mw::mpeg_frame_read(data.data() + at, &f)) {
    out.push_back(f);
    at += f.bytes;
  }
  *end = at;
  return out;
}

std::vector<uint8_t> headered_mpeg(const std::vector<uint8_t>& data) {
  tools::Bank4Writer b;
  tools::Bank4Entry e;
  e.name = "tone";
  e.mode = sound::kEntryMpeg;
  e.frequency = kToneRate;
  e.length_samples = kToneFrames;
  e.data = data;
  e.length_bytes = uint32_t(data.size());
  b.entries = {e};
  return b.write();
}

std::vector<uint8_t> packed_mpeg(const std::vector<uint8_t>& data) {
  tools::PackedBankWriter b;
  b.data_format = 11;
  tools::PackedRecord r;
  r.frequency_index = 7;  // 32000 Hz
  r.length_samples = kToneFrames;
  r.name = "tone";
  r.data = data;
  b.records = {r};
  return b.write();
}

std::vector<int16_t> samples_of(const std::vector<uint8_t>& bytes) {
  std::vector<int16_t> out(bytes.size() / 2);
  std::memcpy(out.data(), bytes.data(), out.size() * 2);
  return out;
}

TEST(MpegEntries, TheFixturesFramesFollowOneAnotherToItsEnd) {
  const std::vector<uint8_t> data = mpeg_fixture();
  ASSERT_FALSE(data.empty());
  size_t end = 0;
  const std::vector<mw::MpegFrame> frames = frames_of(data, &end);
  EXPECT_EQ(end, data.size());
  // Half a second of 1,152-sample frames, and the first one that only
  // carries the encoder's figures.
  ASSERT_EQ(frames.size(), 16u);
  for (const mw::MpegFrame& f : frames) {
    EXPECT_EQ(f.samples, 1152u);
    EXPECT_EQ(f.rate, kToneRate);
    EXPECT_EQ(f.channels, 1u);
    EXPECT_TRUE(f.bytes == 216 || f.bytes == 217) << f.bytes;
  }
  // Headers that begin no frame: no sync, a reserved version, layer, rate
  // or bit rate, the free bit rate.
  const uint8_t bad[][4] = {{0xFF, 0x1B, 0x50, 0xC4}, {0xFF, 0xEB, 0x50, 0xC4}, {0xFF, 0xF9, 0x50, 0xC4},
                            {0xFF, 0xFB, 0x5C, 0xC4}, {0xFF, 0xFB, 0xF0, 0xC4}, {0xFF, 0xFB, 0x00, 0xC4}};
  for (const auto& h : bad) {
    mw::MpegFrame f;
    EXPECT_FALSE(mw::mpeg_frame_read(h, &f)) << int(h[1]) << " " << int(h[2]);
  }
}

TEST(MpegEntries, AnEntryDecodesToItsSourceWithinTheCodecsErrorInBothBankKinds) {
  const std::vector<uint8_t> data = mpeg_fixture();
  ASSERT_FALSE(data.empty());
  // Bytes between two frames are passed over: the same samples come out.
  size_t end = 0;
  const std::vector<mw::MpegFrame> frames = frames_of(data, &end);
  ASSERT_GT(frames.size(), 4u);
  std::vector<uint8_t> gapped = data;
  const size_t fourth = frames[0].bytes + frames[1].bytes + frames[2].bytes;
  gapped.insert(gapped.begin() + std::ptrdiff_t(fourth), 5, uint8_t(0));
  const struct {
    const char* what;
    const mw::CodecDescription* codec;
    std::vector<uint8_t> image;
  } cases[] = {{"version-4 bank", bank4_description(), headered_mpeg(data)},
               {"packed-header bank", packed_bank_description(), packed_mpeg(data)},
               {"bytes between frames", bank4_description(), headered_mpeg(gapped)}};
  std::vector<int16_t> first;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::OpenedBank b;
    test::open_bank(b, c.codec, c.image);
    ASSERT_EQ(b.result, mw::kOk);
    mw::WaveFormat w;
    ASSERT_EQ(c.codec->get_wave_format(b.codec, 0, &w), mw::kOk);
    EXPECT_EQ(w.format, mw::kFormatPcm16);
    EXPECT_EQ(c.codec->check_decoders(b.codec), mw::kErrCannotPoint);
    int r = -1;
    const std::vector<int16_t> pcm = samples_of(test::read_subsound(b.codec, 0, kToneFrames * 2, &r));
    // Every frame decoded, the encoder's delay and padding left out.
    ASSERT_EQ(pcm.size(), kToneFrames);
    double error = 0.0, signal = 0.0;
    for (uint32_t i = 0; i < kToneFrames; ++i) {
      const double d = pcm[i] / 32768.0 - tone_at(i);
      error += d * d;
      signal += tone_at(i) * tone_at(i);
    }
    EXPECT_LT(error / signal, 0.01);
    if (first.empty()) first = pcm;
    EXPECT_EQ(pcm, first);
    // From a position: the same samples from there.
    ASSERT_EQ(mw::codec_set_position(b.codec, 0, 5000, mw::kTimeUnitPcm), mw::kOk);
    std::vector<int16_t> later(100);
    uint32_t got = 0;
    ASSERT_EQ(mw::codec_read(b.codec, later.data(), 200, &got), mw::kOk);
    ASSERT_EQ(got, 200u);
    EXPECT_TRUE(std::equal(later.begin(), later.end(), first.begin() + 5000));
  }
}

// Frames of a tone by the first predictor, so each sample leans on the one
// before: an entry of `frames` frames per channel, the channels' frames in
// turn.
std::vector<uint8_t> adpcm16_frames(uint32_t frames, uint32_t channels) {
  ByteWriter w;
  for (uint32_t f = 0; f < frames; ++f) {
    for (uint32_t c = 0; c < channels; ++c) {
      w.u8(uint8_t(1 << 4 | (4 + c)));  // predictor 1, shift 4 (channel 1: 5)
      w.u8(0);
      for (int k = 0; k < 14; ++k) w.u8(uint8_t((f + k) % 2 ? 0x1F : 0xF1));
    }
  }
  return w.take();
}

TEST(Adpcm16Entries, FramesDecodeAsTheirDecoderGivesThemInBothBankKindsAndFromAPosition) {
  constexpr uint32_t kFrames = 6, kChannels = 2;
  const std::vector<uint8_t> data = adpcm16_frames(kFrames, kChannels);
  // The expected samples: the frames through the decoder's own frame step.
  std::vector<int16_t> want(kFrames * mw::kAdpcm16FrameSamples * kChannels);
  mw::Adpcm16History history[kChannels] = {};
  for (uint32_t f = 0; f < kFrames; ++f) {
    for (uint32_t c = 0; c < kChannels; ++c) {
      ASSERT_EQ(mw::adpcm16_frame_decode(data.data() + (f * kChannels + c) * 16, &history[c],
                                         want.data() + f * mw::kAdpcm16FrameSamples * kChannels + c, kChannels),
                mw::kOk);
    }
  }
  const uint32_t length = kFrames * mw::kAdpcm16FrameSamples;
  tools::Bank4Writer headered;
  tools::Bank4Entry e;
  e.name = "frames";
  e.mode = sound::kEntryAdpcm16;
  e.channels = kChannels;
  e.length_samples = length;
  e.data = data;
  e.length_bytes = uint32_t(data.size());
  headered.entries = {e};
  tools::PackedBankWriter packed;
  packed.data_format = 8;
  tools::PackedRecord r;
  r.channel_code = 1;
  r.length_samples = length;
  r.data = data;
  packed.records = {r};
  const struct {
    const char* what;
    const mw::CodecDescription* codec;
    std::vector<uint8_t> image;
  } cases[] = {{"version-4 bank", bank4_description(), headered.write()},
               {"packed-header bank", packed_bank_description(), packed.write()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::OpenedBank b;
    test::open_bank(b, c.codec, c.image);
    ASSERT_EQ(b.result, mw::kOk);
    mw::WaveFormat w;
    ASSERT_EQ(c.codec->get_wave_format(b.codec, 0, &w), mw::kOk);
    EXPECT_EQ(w.format, mw::kFormatPcm16);
    EXPECT_EQ(w.block_align, 56u * kChannels);
    int result = -1;
    EXPECT_EQ(samples_of(test::read_subsound(b.codec, 0, length * 2 * kChannels, &result)), want);
    ASSERT_EQ(mw::codec_set_position(b.codec, 0, 40, mw::kTimeUnitPcm), mw::kOk);
    std::vector<int16_t> later(20 * kChannels);
    uint32_t got = 0;
    ASSERT_EQ(mw::codec_read(b.codec, later.data(), uint32_t(later.size() * 2), &got), mw::kOk);
    EXPECT_TRUE(std::equal(later.begin(), later.end(), want.begin() + 40 * kChannels));
  }
}

TEST(BankDecoders, TheConsolesOwnFormatAndTheFrameCodecAreRefusedWithTheirLogLine) {
  tools::PackedBankWriter xma;
  xma.data_format = 10;
  tools::PackedRecord r;
  r.length_samples = 16;
  r.data.assign(64, 0);
  xma.records = {r};
  tools::PackedBankWriter frames = xma;
  frames.data_format = 12;
  frames.codec_version = sound::kFrameCodecVersion;
  tools::Bank4Writer bank4;
  tools::Bank4Entry e;
  e.name = "x";
  e.length_samples = 16;
  e.data.assign(64, 0);
  e.length_bytes = 64;
  e.mode = sound::kEntryXma;
  e.extension.assign(16, 0);
  bank4.entries = {e};
  const struct {
    const mw::CodecDescription* codec;
    std::vector<uint8_t> image;
    const char* line;
  } cases[] = {{packed_bank_description(), xma.write(), "no decoder for data format 10"},
               {packed_bank_description(), frames.write(), "no decoder for data format 12"},
               {bank4_description(), bank4.write(), "no decoder for XMA entries"}};
  for (const auto& c : cases) {
    LogCapture log;
    test::OpenedBank b;
    test::open_bank(b, c.codec, c.image);
    EXPECT_EQ(b.result, mw::kErrNotFound) << c.line;
    EXPECT_EQ(LogCapture::count(log.take(), c.line), 1u) << c.line;
  }
}

}  // namespace
}  // namespace vantor
