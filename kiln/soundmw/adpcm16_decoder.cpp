// The decoder of 16-byte ADPCM frames: each frame holds 28 samples of one
// channel as 4-bit steps, with a shift and one of five predictors in its
// first byte and flags in its second; a sub-sound's channels take turns
// frame by frame. Every frame's predictor reads the channel's last two
// samples, so a position is reached by decoding from the start.
#include <cstring>

#include "kiln/soundmw/codec.h"
#include "kiln/soundmw/constants.h"

namespace kiln::soundmw {
namespace {

// Predictor weights in 64ths: the last sample's and the one before.
constexpr int32_t kWeights[5][2] = {{0, 0}, {60, 0}, {115, -52}, {98, -55}, {122, -60}};
constexpr uint32_t kMostChannels = 8;

struct Adpcm16Decoder {
  CodecState base;
  WaveFormat format;
  Adpcm16History history[kMostChannels];
  uint32_t read_offset;  // bytes of the sub-sound's data consumed
  uint32_t channels;
  int16_t block[kAdpcm16FrameSamples * kMostChannels];
  DecodedPending pending;
  bool ready;
};

Adpcm16Decoder* from(CodecState* s) { return reinterpret_cast<Adpcm16Decoder*>(s); }

int decoder_close(CodecState*) { return kOk; }

int decoder_reset(CodecState* s) {
  Adpcm16Decoder* d = from(s);
  d->pending.count = d->pending.at = 0;
  return kOk;
}

int decoder_set_position(CodecState* s, int32_t, uint32_t position, uint32_t unit) {
  Adpcm16Decoder* d = from(s);
  if (unit != kTimeUnitPcm && !(unit == kTimeUnitBytes && position == 0)) return kErrFormat;
  decoder_format_keep(s, &d->format);
  d->channels = d->format.channels;
  if (d->channels < 1 || d->channels > kMostChannels) return kErrFormat;
  std::memset(d->history, 0, sizeof d->history);
  d->read_offset = 0;
  d->pending = DecodedPending{d->block, 0, 0, 0, unit == kTimeUnitPcm ? position : 0};
  d->ready = true;
  return kOk;
}

// The next block: one frame of each channel.
int decode_block(Adpcm16Decoder* d) {
  const uint32_t block = kAdpcm16FrameBytes * d->channels;
  const uint32_t limit = d->format.length_bytes;
  if (d->read_offset > limit || limit - d->read_offset < block) return kOk;
  int r = mw_file_seek(d->base.file, int64_t(d->base.data_offset) + d->read_offset, 0);
  if (r != kOk) return r;
  uint8_t bytes[kAdpcm16FrameBytes * kMostChannels];
  uint32_t got = 0;
  r = mw_file_read(d->base.file, bytes, 1, block, &got);
  if (r != kOk && r != kErrFileEof) return r;
  if (got != block) return kOk;
  for (uint32_t c = 0; c < d->channels; ++c) {
    r = adpcm16_frame_decode(bytes + kAdpcm16FrameBytes * c, &d->history[c], d->block + c, d->channels);
    if (r != kOk) return r;
  }
  d->read_offset += block;
  d->pending.count = kAdpcm16FrameSamples;
  return kOk;
}

int decoder_read(CodecState* s, void* dst, uint32_t size, uint32_t* bytes_read) {
  Adpcm16Decoder* d = from(s);
  if (bytes_read) *bytes_read = 0;
  if (!d->ready) return kErrFileBad;
  return decoded_read(d->pending, d->channels, d->format.length_samples, dst, size, bytes_read,
                      [d] { return decode_block(d); });
}

}  // namespace

int adpcm16_frame_decode(const uint8_t frame[kAdpcm16FrameBytes], Adpcm16History* history, int16_t* out,
                         uint32_t stride) {
  const uint32_t predictor = frame[0] >> 4;
  const uint32_t shift = frame[0] & 0xF;
  if (predictor > 4 || shift > 12) return kErrFileBad;
  int32_t h1 = history->last, h2 = history->before;
  for (uint32_t i = 0; i < kAdpcm16FrameSamples; ++i) {
    const uint8_t byte = frame[2 + i / 2];
    const uint32_t nibble = i % 2 == 0 ? byte & 0xF : byte >> 4;
    // The step as the top four bits of a 16-bit word, shifted down.
    const int32_t step = int32_t(int16_t(uint16_t(nibble << 12))) >> shift;
    int32_t v = step + ((h1 * kWeights[predictor][0] + h2 * kWeights[predictor][1] + 32) >> 6);
    if (v > 32767) v = 32767;
    if (v < -32768) v = -32768;
    out[size_t(i) * stride] = int16_t(v);
    h2 = h1;
    h1 = v;
  }
  history->last = h1;
  history->before = h2;
  return kOk;
}

const CodecDescription* adpcm16_decoder_description() {
  static const CodecDescription d =
      decoder_description("16-byte ADPCM decoder", &decoder_close, &decoder_read, &decoder_set_position,
                          &decoder_reset, kSoundTypeAdpcm16, sizeof(Adpcm16Decoder));
  return &d;
}

}  // namespace kiln::soundmw
