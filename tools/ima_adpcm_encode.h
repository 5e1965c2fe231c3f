// Encodes 16-bit samples as the banks' IMA ADPCM: per channel, 36-byte
// blocks of 64 samples (u16 starting predictor, step index, a reserved
// byte, then 32 bytes of codes, low nibble first). Several channels share a
// block in one of two layouts. The encoder steps the decoder's own state,
// so it tracks exactly the predictor the decoder will have.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <vector>

#include "sound/formats/ima_adpcm.h"

namespace vantor::tools {

using AdpcmChannelState = AdpcmState;

// How a block of several channels lays them out: the stereo decoder's
// (both headers, then 4-byte groups of codes in turn) or every channel's
// 36 bytes in turns of two bytes.
enum class AdpcmBlockLayout { kStereo, kGathered };

inline uint32_t adpcm_code(const AdpcmChannelState& s, int32_t sample) {
  int32_t diff = sample - s.predictor;
  uint32_t code = 0;
  if (diff < 0) {
    code = 8;
    diff = -diff;
  }
  int32_t step = ima_adpcm_step_size(s.index);
  if (diff >= step) {
    code |= 4;
    diff -= step;
  }
  step >>= 1;
  if (diff >= step) {
    code |= 2;
    diff -= step;
  }
  step >>= 1;
  if (diff >= step) code |= 1;
  return code;
}

// One channel's 36-byte block of the 64 samples at `samples` (stride
// apart); the state carries on into the next block.
inline void adpcm_encode_block(AdpcmChannelState& s, const int16_t* samples, uint32_t stride, uint8_t out[36]) {
  out[0] = uint8_t(uint16_t(int16_t(s.predictor)) & 0xFF);
  out[1] = uint8_t(uint16_t(int16_t(s.predictor)) >> 8);
  out[2] = uint8_t(s.index);
  out[3] = 0;
  for (uint32_t n = 0; n < 64; ++n) {
    const uint32_t code = adpcm_code(s, samples[size_t(n) * stride]);
    ima_adpcm_step(&s, code);
    if (n & 1) {
      out[4 + n / 2] = uint8_t(out[4 + n / 2] | code << 4);
    } else {
      out[4 + n / 2] = uint8_t(code);
    }
  }
}

// Interleaved samples of `channels` channels; the last block is padded with
// silence.
inline std::vector<uint8_t> ima_adpcm_encode(std::vector<int16_t> interleaved, uint32_t channels,
                                             AdpcmBlockLayout layout = AdpcmBlockLayout::kGathered) {
  const size_t frames = interleaved.size() / channels;
  const size_t blocks = (frames + 63) / 64;
  interleaved.resize(blocks * 64 * channels, 0);
  std::vector<AdpcmChannelState> state(channels);
  // Each channel starts at its first sample with a step near its first
  // change, so the decoder does not have to catch up.
  for (uint32_t c = 0; c < channels && frames; ++c) {
    state[c].predictor = interleaved[c];
    const int32_t change = frames > 1 ? std::abs(int32_t(interleaved[channels + c]) - interleaved[c]) : 0;
    while (state[c].index < 88 && ima_adpcm_step_size(state[c].index) < change) ++state[c].index;
  }
  std::vector<uint8_t> out;
  for (size_t b = 0; b < blocks; ++b) {
    std::vector<std::vector<uint8_t>> per(channels, std::vector<uint8_t>(36, 0));
    for (uint32_t c = 0; c < channels; ++c) {
      adpcm_encode_block(state[c], interleaved.data() + b * 64 * channels + c, channels, per[c].data());
    }
    if (channels == 1) {
      out.insert(out.end(), per[0].begin(), per[0].end());
    } else if (layout == AdpcmBlockLayout::kStereo && channels == 2) {
      out.insert(out.end(), per[0].begin(), per[0].begin() + 4);
      out.insert(out.end(), per[1].begin(), per[1].begin() + 4);
      for (size_t g = 0; g < 8; ++g) {
        for (uint32_t c = 0; c < 2; ++c) out.insert(out.end(), per[c].begin() + 4 + 4 * g, per[c].begin() + 8 + 4 * g);
      }
    } else {
      for (size_t u = 0; u < 18; ++u) {
        for (uint32_t c = 0; c < channels; ++c) out.insert(out.end(), per[c].begin() + 2 * u, per[c].begin() + 2 * u + 2);
      }
    }
  }
  return out;
}

}  // namespace vantor::tools
