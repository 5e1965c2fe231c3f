// The MPEG-audio decoder: a sub-sound's data are MPEG audio frames back to
// back, each found by its header and fed in turn to libmpg123, which gives
// 16-bit samples of the sub-sound's channels (an encoder's delay and
// padding, when its first frame says them, are left out). Bytes that begin
// no frame are passed over one at a time until one does.
#include <mpg123.h>

#include <cstring>
#include <mutex>

#include "kiln/soundmw/codec.h"
#include "kiln/soundmw/constants.h"

namespace kiln::soundmw {
namespace {

// Bit rates in kb/s by index, for MPEG-1 layers I, II, III and for MPEG-2
// and 2.5 layer I and layers II and III.
constexpr uint16_t kRatesV1[3][15] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
};
constexpr uint16_t kRatesV2[2][15] = {
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
};
constexpr uint32_t kSampleRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};

constexpr uint32_t kMaxFrame = 4096;
constexpr uint32_t kPendingFrames = 4608;  // four frames of 1,152

struct MpegDecoder {
  CodecState base;
  WaveFormat format;
  mpg123_handle* handle;
  uint32_t read_offset;  // bytes of the sub-sound's data consumed
  uint32_t channels;
  uint8_t* frame;        // one frame as read
  DecodedPending pending;
  bool ended;
};

MpegDecoder* from(CodecState* s) { return reinterpret_cast<MpegDecoder*>(s); }

std::once_flag g_init;

void handle_drop(MpegDecoder* d) {
  if (!d->handle) return;
  mpg123_delete(d->handle);
  d->handle = nullptr;
}

int decoder_close(CodecState* s) {
  MpegDecoder* d = from(s);
  handle_drop(d);
  mw_free(d->frame);
  mw_free(d->pending.frames);
  d->frame = nullptr;
  d->pending.frames = nullptr;
  return kOk;
}

int decoder_reset(CodecState* s) {
  MpegDecoder* d = from(s);
  d->pending.count = d->pending.at = 0;
  return kOk;
}

int decoder_set_position(CodecState* s, int32_t, uint32_t position, uint32_t unit) {
  MpegDecoder* d = from(s);
  if (unit != kTimeUnitPcm && !(unit == kTimeUnitBytes && position == 0)) return kErrFormat;
  decoder_format_keep(s, &d->format);
  d->channels = d->format.channels;
  if (d->channels < 1 || d->channels > 2) return kErrFormat;
  std::call_once(g_init, [] { mpg123_init(); });
  handle_drop(d);
  int err = MPG123_OK;
  d->handle = mpg123_new(nullptr, &err);
  if (!d->handle) return kErrMemory;
  mpg123_param(d->handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  // The sub-sound's channels at any rate: a stream of the other count is
  // mixed down or spread by the library.
  mpg123_format_none(d->handle);
  const long* rates = nullptr;
  size_t count = 0;
  mpg123_rates(&rates, &count);
  for (size_t i = 0; i < count; ++i) {
    mpg123_format(d->handle, rates[i], d->channels == 1 ? MPG123_MONO : MPG123_STEREO, MPG123_ENC_SIGNED_16);
  }
  if (mpg123_open_feed(d->handle) != MPG123_OK) {
    handle_drop(d);
    return kErrMemory;
  }
  if (!d->frame) d->frame = static_cast<uint8_t*>(mw_alloc(kMaxFrame));
  if (!d->pending.frames) {
    d->pending.frames = static_cast<int16_t*>(mw_alloc(size_t(kPendingFrames) * 2 * sizeof(int16_t)));
  }
  if (!d->frame || !d->pending.frames) return kErrMemory;
  d->read_offset = 0;
  d->pending = DecodedPending{d->pending.frames, 0, 0, 0, unit == kTimeUnitPcm ? position : 0};
  d->ended = false;
  return kOk;
}

// Takes what the library has decoded into the pending frames.
int drain(MpegDecoder* d) {
  const uint32_t frame_bytes = 2 * d->channels;
  for (;;) {
    const uint32_t room = kPendingFrames - d->pending.count;
    if (room == 0) return kOk;
    size_t done = 0;
    auto* to = reinterpret_cast<unsigned char*>(d->pending.frames + size_t(d->pending.count) * d->channels);
    const int r = mpg123_read(d->handle, to, size_t(room) * frame_bytes, &done);
    d->pending.count += uint32_t(done / frame_bytes);
    if (r == MPG123_NEW_FORMAT || (r == MPG123_OK && done > 0)) continue;
    // Needs more data, or a damaged frame: the next frame goes on.
    return kOk;
  }
}

// Feeds frames until some are pending or the data end.
int decode_more(MpegDecoder* d) {
  const uint32_t limit = d->format.length_bytes;
  while (d->pending.count == 0 && !d->ended) {
    if (d->read_offset > limit || limit - d->read_offset < 4) {
      d->ended = true;
      break;
    }
    int r = mw_file_seek(d->base.file, int64_t(d->base.data_offset) + d->read_offset, 0);
    if (r != kOk) return r;
    uint8_t header[4];
    uint32_t got = 0;
    r = mw_file_read(d->base.file, header, 1, 4, &got);
    if (r != kOk && r != kErrFileEof) return r;
    if (got != 4) {
      d->ended = true;
      break;
    }
    MpegFrame frame;
    if (!mpeg_frame_read(header, &frame)) {
      ++d->read_offset;
      continue;
    }
    if (frame.bytes > limit - d->read_offset || frame.bytes > kMaxFrame) {
      d->ended = true;
      break;
    }
    std::memcpy(d->frame, header, 4);
    r = mw_file_read(d->base.file, d->frame + 4, 1, frame.bytes - 4, &got);
    if (r != kOk && r != kErrFileEof) return r;
    if (got != frame.bytes - 4) return kErrFileBad;
    d->read_offset += frame.bytes;
    if (mpg123_feed(d->handle, d->frame, frame.bytes) != MPG123_OK) return kErrMemory;
    r = drain(d);
    if (r != kOk) return r;
  }
  return kOk;
}

int decoder_read(CodecState* s, void* dst, uint32_t size, uint32_t* bytes_read) {
  MpegDecoder* d = from(s);
  if (bytes_read) *bytes_read = 0;
  if (!d->handle) return kErrFileBad;
  return decoded_read(d->pending, d->channels, d->format.length_samples, dst, size, bytes_read,
                      [d] { return decode_more(d); });
}

}  // namespace

const CodecDescription* mpeg_decoder_description() {
  static const CodecDescription d = decoder_description("MPEG audio decoder", &decoder_close, &decoder_read,
                                                        &decoder_set_position, &decoder_reset, kSoundTypeMpeg,
                                                        sizeof(MpegDecoder));
  return &d;
}

bool mpeg_frame_read(const uint8_t header[4], MpegFrame* out) {
  if (header[0] != 0xFF || (header[1] & 0xE0) != 0xE0) return false;
  const uint32_t version = (header[1] >> 3) & 3;  // 0: 2.5, 1: none, 2: 2, 3: 1
  const uint32_t layer = (header[1] >> 1) & 3;    // 1: III, 2: II, 3: I, 0: none
  const uint32_t rate_index = header[2] >> 4;
  const uint32_t frequency_index = (header[2] >> 2) & 3;
  if (version == 1 || layer == 0 || rate_index == 0 || rate_index == 15 || frequency_index == 3) return false;
  const bool v1 = version == 3;
  const uint32_t layer_number = 4 - layer;  // 1, 2 or 3
  const uint32_t kbps = v1 ? kRatesV1[layer_number - 1][rate_index] : kRatesV2[layer_number == 1 ? 0 : 1][rate_index];
  const uint32_t rate = kSampleRates[v1 ? 0 : version == 2 ? 1 : 2][frequency_index];
  const uint32_t padding = (header[2] >> 1) & 1;
  MpegFrame f;
  f.rate = rate;
  f.channels = (header[3] >> 6) == 3 ? 1 : 2;
  if (layer_number == 1) {
    f.samples = 384;
    f.bytes = (12 * kbps * 1000 / rate + padding) * 4;
  } else {
    f.samples = layer_number == 3 && !v1 ? 576 : 1152;
    f.bytes = f.samples / 8 * kbps * 1000 / rate + padding;
  }
  if (f.bytes < 4) return false;
  *out = f;
  return true;
}

}  // namespace kiln::soundmw
