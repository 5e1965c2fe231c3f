/*
 * Turns 4-bit IMA ADPCM codes into 16-bit PCM, one self-contained block at a time. Both in-memory
 * block layouts run through the same block decoder and step function, differing only in where a
 * channel's codes lie. The streaming read decodes one block from the file into the codec's block
 * buffer and hands it out in pieces, tracked by the reader's consumed and filled byte counts. A
 * seek empties that reader, moves the file to a block start and reads forward to the wanted frame.
 * The codec description at the end wraps this read and seek as a standalone decoder.
 */
#include "sound/formats/ima_adpcm.h"

#include <algorithm>
#include <cstring>

#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/file.h"
#include "platform/bytes/byte_io.h"
#include "sound/formats/codec_common.h"

namespace vantor {

namespace {

constexpr int16_t kStepTable[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Indexed by the low three bits of a code: small magnitudes lower the step index by one, large
// ones raise it by up to eight. The sign bit plays no part.
constexpr int8_t kIndexTable[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

// Takes a sample index, not a byte offset; memcpy allows an unaligned destination.
void put16(uint8_t* dst, uint32_t sample, int16_t v) { std::memcpy(dst + size_t(sample) * 2, &v, 2); }

// One block of one channel: the 4-byte header, then `samples` codes read
// from `code` (nibble n at code(n)).
template <typename CodeAt>
int decode_block(const uint8_t* header, CodeAt code, uint8_t* dst, uint32_t samples, uint32_t stride) {
  AdpcmState state;
  state.predictor = int16_t(load_le16(header));
  state.index = header[2];
  // The step function indexes its table unchecked, so a bad starting index has to be stopped here.
  // The channel's samples become silence and the caller still gets an error.
  if (state.index > int32_t(kAdpcmMaxStepIndex)) {
    for (uint32_t n = 0; n < samples; ++n) put16(dst, n * stride, 0);
    return mw::kErrFileBad;
  }
  // The header's predictor only seeds the state and is not output itself, so each code yields
  // exactly one sample.
  for (uint32_t n = 0; n < samples; ++n) {
    ima_adpcm_step(&state, code(n));
    put16(dst, n * stride, int16_t(state.predictor));
  }
  return mw::kOk;
}

}  // namespace

int32_t ima_adpcm_step_size(int32_t index) {
  return kStepTable[std::clamp(index, 0, int32_t(kAdpcmMaxStepIndex))];
}

// The state's index must already be in range; the final clamp keeps it so for the next code.
// Example: predictor 0, index 0 (step 7) and code 7 give a difference of 0 + 1 + 3 + 7 = 11, so
// the predictor becomes 11 and the index 8, whose step is 16.
void ima_adpcm_step(AdpcmState* s, uint32_t nibble) {
  const int32_t step = kStepTable[s->index];
  int32_t diff = step >> 3;
  if (nibble & 1) diff += step >> 2;
  if (nibble & 2) diff += step >> 1;
  if (nibble & 4) diff += step;
  s->predictor = std::clamp(s->predictor + ((nibble & 8) ? -diff : diff), -32768, 32767);
  s->index = std::clamp(s->index + kIndexTable[nibble & 7], 0, int32_t(kAdpcmMaxStepIndex));
}

int ima_adpcm_decode(const uint8_t* src, uint8_t* dst, uint32_t blocks, uint32_t block_bytes, uint32_t samples,
                     uint32_t stride) {
  int status = mw::kOk;
  const uint32_t codes = (block_bytes - 4) * 2;
  // The limited count also spaces the blocks in dst, so the output stays packed without gaps.
  if (samples > codes) samples = codes;
  for (uint32_t b = 0; b < blocks; ++b) {
    const uint8_t* block = src + size_t(b) * block_bytes;
    // The low nibble of a byte comes first: 0x21 gives code 1, then code 2.
    const int r = decode_block(
        block, [&](uint32_t n) { return (block[4 + n / 2] >> ((n & 1) * 4)) & 0xF; },
        dst + size_t(b) * samples * stride * 2, samples, stride);
    // A bad block does not stop the loop; later blocks are still decoded and the error is returned
    // at the end.
    if (r != mw::kOk) status = r;
  }
  return status;
}

int ima_adpcm_decode_stereo(const uint8_t* src, uint8_t* dst, uint32_t blocks, uint32_t block_bytes,
                            uint32_t samples) {
  int status = mw::kOk;
  const uint32_t codes = (block_bytes - 8);  // nibbles per channel: half the data bytes, two each
  if (samples > codes) samples = codes;
  for (uint32_t b = 0; b < blocks; ++b) {
    const uint8_t* block = src + size_t(b) * block_bytes;
    for (uint32_t ch = 0; ch < 2; ++ch) {
      // Code n of a channel: group n / 8, byte (n % 8) / 2 of the group.
      const int r = decode_block(
          block + 4 * ch,
          [&](uint32_t n) {
            // Example: code 13 of channel 1 is in group 1, at byte 8 + 8 + 4 + 2 = 22, and being
            // odd takes the high nibble.
            const uint8_t byte = block[8 + (n / 8) * 8 + ch * 4 + (n % 8) / 2];
            return uint32_t(byte >> ((n & 1) * 4)) & 0xF;
          },
          dst + size_t(b) * samples * 4 + ch * 2, samples, 2);
      if (r != mw::kOk) status = r;
    }
  }
  return status;
}

int adpcm_read(mw::CodecState* base, AdpcmReader* reader, uint32_t channels, uint32_t out_channels,
               AdpcmLayout layout, void* dst, uint32_t size, uint32_t* bytes_read) {
  // This limit also bounds the block read into the fixed stack array below.
  if (channels == 0 || channels > mw::kPerSoundChannelLimit || out_channels > mw::kPerSoundChannelLimit) {
    return mw::kErrFileBad;
  }
  if (out_channels < channels) out_channels = channels;
  int status = mw::kOk;
  if (reader->at >= reader->filled) {
    const uint32_t block_bytes = kAdpcmBlockBytes * channels;
    const uint32_t decoded = kAdpcmBlockSamples * 2 * out_channels;
    if (!base->block_buffer || base->block_size < decoded) {
      const int r = mw::codec_block_buffer_alloc(base, decoded);
      if (r != mw::kOk) return r;
    }
    uint8_t block[kAdpcmBlockBytes * mw::kPerSoundChannelLimit];
    uint32_t got = 0;
    int r = mw::mw_file_read(base->file, block, 1, block_bytes, &got);
    if (r != mw::kOk && r != mw::kErrFileEof) return r;
    reader->at = reader->filled = 0;
    // An incomplete last block is dropped, and the reader stays empty.
    if (got < block_bytes) {
      if (bytes_read) *bytes_read = 0;
      return mw::kErrFileEof;
    }
    uint8_t* out = base->block_buffer;
    if (layout == AdpcmLayout::kMono || channels == 1) {
      status = ima_adpcm_decode(block, out, 1, kAdpcmBlockBytes, kAdpcmBlockSamples, 1);
    } else if (layout == AdpcmLayout::kStereo && channels == 2) {
      status = ima_adpcm_decode_stereo(block, out, 1, kAdpcmBlockBytes * 2, kAdpcmBlockSamples);
    } else {
      for (uint32_t j = 0; j < channels; ++j) {
        uint8_t gathered[kAdpcmBlockBytes];
        for (uint32_t u = 0; u < kAdpcmBlockBytes / 2; ++u) {
          // Channels alternate in 2-byte units, block headers included. With three channels, unit
          // 2 of channel 1 comes from byte 2 + 2 * 2 * 3 = 14.
          std::memcpy(gathered + 2 * u, block + 2 * j + size_t(u) * 2 * channels, 2);
        }
        const int d = ima_adpcm_decode(gathered, out + 2 * j, 1, kAdpcmBlockBytes, kAdpcmBlockSamples, channels);
        if (d != mw::kOk) status = d;
      }
    }
    // Channels are widened within the same buffer, which is why it was sized for out_channels
    // before decoding.
    reader->filled = codec_expand_channels(out, kAdpcmBlockSamples * 2 * channels, channels, out_channels, 2);
    if (status == mw::kOk) status = r;
  }
  // A call returns at most the rest of one decoded block, so larger requests need repeated calls.
  // A null dst still consumes the bytes.
  const uint32_t n = std::min(size, reader->filled - reader->at);
  if (dst && n) std::memcpy(dst, base->block_buffer + reader->at, n);
  reader->at += n;
  if (bytes_read) *bytes_read = n;
  return status;
}

int adpcm_seek(mw::CodecState* base, AdpcmReader* reader, uint32_t data_offset, uint32_t channels,
               uint32_t out_channels, uint32_t frame) {
  reader->at = reader->filled = 0;
  // Decoding can only start at a block header. If a block held 64 samples, frame 150 would mean
  // seeking to block 2 and discarding 22 frames.
  const uint64_t block = uint64_t(frame / kAdpcmBlockSamples) * kAdpcmBlockBytes * channels;
  int r = mw::mw_file_seek(base->file, int64_t(data_offset) + int64_t(block), 0);
  if (r != mw::kOk) return r;
  if (out_channels < channels) out_channels = channels;
  uint32_t skip = (frame % kAdpcmBlockSamples) * 2 * out_channels;
  uint8_t scratch[1000];
  while (skip > 0) {
    uint32_t got = 0;
    r = mw::codec_read(base, scratch, std::min<uint32_t>(skip, sizeof scratch), &got);
    if (r != mw::kOk) return r;
    // Without this, a read that succeeds with no bytes would loop forever.
    if (got == 0) return mw::kErrFileEof;
    skip -= got;
  }
  return mw::kOk;
}

namespace {

struct ImaAdpcmDecoder {
  // Must stay the first member, because the callbacks cast the CodecState pointer to this struct.
  mw::CodecState base;
  AdpcmReader reader;
};

int decoder_read(mw::CodecState* s, void* dst, uint32_t size, uint32_t* bytes_read) {
  if (!s || !s->wave_format) return mw::kErrInvalidParam;
  auto* d = reinterpret_cast<ImaAdpcmDecoder*>(s);
  const uint32_t channels = s->wave_format->channels;
  return adpcm_read(s, &d->reader, channels, channels,
                    channels == 2 ? AdpcmLayout::kStereo : AdpcmLayout::kGathered, dst, size, bytes_read);
}

int decoder_set_position(mw::CodecState* s, int32_t, uint32_t position, uint32_t unit) {
  if (!s || !s->wave_format) return mw::kErrInvalidParam;
  auto* d = reinterpret_cast<ImaAdpcmDecoder*>(s);
  if (unit != mw::kTimeUnitPcm) return mw::kErrFormat;
  const uint32_t channels = s->wave_format->channels;
  return adpcm_seek(s, &d->reader, s->data_offset, channels, channels, position);
}

int decoder_close(mw::CodecState* s) {
  if (s) mw::codec_block_buffer_free(s);
  return mw::kOk;
}

int decoder_open(mw::CodecState*, uint32_t, mw::SoundCreateInfo*) { return mw::kOk; }

}  // namespace

const mw::CodecDescription* ima_adpcm_decoder_description() {
  // Built once on the first call; the returned pointer stays valid afterwards.
  static const mw::CodecDescription d = [] {
    mw::CodecDescription x{};
    x.name = "ima adpcm";
    x.version = 0x00010100;
    x.time_units = mw::kTimeUnitPcm;
    x.open = &decoder_open;
    x.close = &decoder_close;
    x.read = &decoder_read;
    x.set_position = &decoder_set_position;
    x.sound_type = mw::kSoundTypeImaAdpcm;
    // Covers the reader state behind the base, not just the CodecState.
    x.object_size = sizeof(ImaAdpcmDecoder);
    return x;
  }();
  return &d;
}

}  // namespace vantor
