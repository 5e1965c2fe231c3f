// IMA ADPCM as the banks store it: per channel, blocks of 36 bytes (a u16
// little-endian starting predictor, a step index 0 to 88 and a reserved
// byte, then 32 bytes of 4-bit codes, low nibble first) that decode to 64
// 16-bit samples; the predictor is the decoder's starting state and is not
// itself a sample.
#pragma once

#include <cstdint>

#include "kiln/soundmw/codec.h"

namespace vantor {

namespace mw = kiln::soundmw;

constexpr uint32_t kAdpcmBlockBytes = 36;
constexpr uint32_t kAdpcmBlockSamples = 64;
constexpr uint32_t kAdpcmMaxStepIndex = 88;

// One channel's decoder state and its step for one 4-bit code (the
// encoder of the tools tracks the decoder with the same step).
struct AdpcmState {
  int32_t predictor = 0;
  int32_t index = 0;
};
int32_t ima_adpcm_step_size(int32_t index);
void ima_adpcm_step(AdpcmState* state, uint32_t code);

// Decodes `blocks` blocks of one channel, each `block_bytes` long, into
// host-order 16-bit samples written `stride` samples apart. 0, or 19 when a
// block's step index is above 88 (that block's samples are silence).
int ima_adpcm_decode(const uint8_t* src, uint8_t* dst, uint32_t blocks, uint32_t block_bytes, uint32_t samples,
                     uint32_t stride);
// Two channels in one block of `block_bytes`: the left and the right
// header, then 4-byte groups of codes, left and right in turn; written as
// interleaved stereo frames.
int ima_adpcm_decode_stereo(const uint8_t* src, uint8_t* dst, uint32_t blocks, uint32_t block_bytes,
                            uint32_t samples);

// How a block of several channels lays them out.
enum class AdpcmLayout : uint8_t {
  kMono,     // one channel
  kStereo,   // the stereo decoder's layout above
  kGathered  // every channel's bytes in turns of two bytes
};

// A bank codec's built-in decoding: whole blocks of 36 x channels bytes
// from the file at its position, decoded and widened to the output channels
// into the codec's block buffer and handed out from there across reads. A
// block the file ends inside is dropped (its bytes never reach the output)
// and the read answers 22.
struct AdpcmReader {
  uint32_t at;      // next byte of the block buffer to hand out
  uint32_t filled;  // decoded bytes in the block buffer
};
int adpcm_read(mw::CodecState* base, AdpcmReader* reader, uint32_t channels, uint32_t out_channels,
               AdpcmLayout layout, void* dst, uint32_t size, uint32_t* bytes_read);
// Positions at sample frame `frame` of the data at `data_offset`: the
// block's start, then the frames before it in the block read and dropped
// through the codec's own read.
int adpcm_seek(mw::CodecState* base, AdpcmReader* reader, uint32_t data_offset, uint32_t channels,
               uint32_t out_channels, uint32_t frame);

// The decoder the banks create for ADPCM entries kept compressed (open mode
// 0x200): it decodes the stored blocks of the sub-sound its wave format
// describes, from its data offset.
const mw::CodecDescription* ima_adpcm_decoder_description();

}  // namespace vantor
