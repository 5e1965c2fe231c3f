// The magnitude spectrum of a block of mixed samples: a radix-2 FFT of
// 2 x count samples with a rectangular window, bin k at k x rate / (2 x
// count), scaled so a full-scale sine in the middle of a bin gives 1.0.
#pragma once

#include <cstdint>

namespace kiln::soundmw {

// `count` must be a power of two; `samples` holds 2 x count values. Throws
// std::bad_alloc when the middleware's memory gives out.
void spectrum_magnitudes(const float* samples, uint32_t count, float* out);

}  // namespace kiln::soundmw
