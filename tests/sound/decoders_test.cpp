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

// A version-4 bank of one entry of the mode, and a packed-header bank of
// one record of the format (rate index 7 is 32000 Hz, channel code 1 two
// channels).
std::vector<uint8_t> bank4_of(uint32_t mode, uint16_t channels, uint32_t length, const std::vector<uint8_t>& data,
                              std::vector<uint8_t> extension = {}) {
  tools::Bank4Writer b;
  tools::Bank4Entry e;
  e.name = "entry";
  e.mode = mode;
  e.channels = channels;
  e.frequency = kToneRate;
  e.length_samples = length;
  e.data = data;
  e.length_bytes = uint32_t(data.size());
  e.extension = std::move(extension);
  b.entries = {e};
  return b.write();
}

std::vector<uint8_t> packed_of(uint32_t format, uint32_t channel_code, uint32_t length, const std::vector<uint8_t>& data,
                               uint32_t codec_version = 0) {
  tools::PackedBankWriter b;
  b.data_format = format;
  b.codec_version = codec_version;
  tools::PackedRecord r;
  r.frequency_index = 7;
  r.channel_code = channel_code;
  r.length_samples = length;
  r.name = "record";
  r.data = data;
  b.records = {r};
  return b.write();
}

// One bank of the cases a test runs through both bank kinds.
struct BankCase {
  const char* what;
  const mw::CodecDescription* codec;
  std::vector<uint8_t> image;
};

// The case's bank opened, and its entry's format: 16-bit samples.
void open_case(const BankCase& c, test::OpenedBank& b, mw::WaveFormat* w) {
  test::open_bank(b, c.codec, c.image);
  ASSERT_EQ(b.result, mw::kOk);
  ASSERT_EQ(c.codec->get_wave_format(b.codec, 0, w), mw::kOk);
  EXPECT_EQ(w->format, mw::kFormatPcm16);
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
  const BankCase cases[] = {{"version-4 bank", headered_bank_description(), bank4_of(sound::kEntryMpeg, 1, kToneFrames, data)},
                            {"packed-header bank", packed_bank_description(), packed_of(11, 0, kToneFrames, data)},
                            {"bytes between frames", headered_bank_description(),
                             bank4_of(sound::kEntryMpeg, 1, kToneFrames, gapped)}};
  std::vector<int16_t> first;
  for (const BankCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::OpenedBank b;
    mw::WaveFormat w;
    open_case(c, b, &w);
    if (HasFatalFailure()) return;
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
  const BankCase cases[] = {
      {"version-4 bank", headered_bank_description(), bank4_of(sound::kEntryAdpcm16, kChannels, length, data)},
      {"packed-header bank", packed_bank_description(), packed_of(8, 1, length, data)}};
  for (const BankCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::OpenedBank b;
    mw::WaveFormat w;
    open_case(c, b, &w);
    if (HasFatalFailure()) return;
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
  const std::vector<uint8_t> data(64, 0);
  const struct {
    const mw::CodecDescription* codec;
    std::vector<uint8_t> image;
    const char* line;
  } cases[] = {{packed_bank_description(), packed_of(10, 0, 16, data), "no decoder for data format 10"},
               {packed_bank_description(), packed_of(12, 0, 16, data, sound::kFrameCodecVersion),
                "no decoder for data format 12"},
               {headered_bank_description(), bank4_of(sound::kEntryXma, 1, 16, data, std::vector<uint8_t>(16, 0)),
                "no decoder for XMA entries"}};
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
