/*
 * Runs an in-place complex FFT over real samples and writes the scaled magnitudes of the first
 * half of the bins.
 */
#include "kiln/soundmw/spectrum.h"

#include <cmath>
#include <complex>
#include <vector>

#include "kiln/soundmw/memory.h"

namespace kiln::soundmw {

void spectrum_magnitudes(const float* samples, uint32_t count, float* out) {
  const uint32_t n = 2 * count;
  std::vector<std::complex<double>, MwAllocator<std::complex<double>>> x(n);
  for (uint32_t i = 0; i < n; ++i) x[i] = samples[i];
  // Bit-reversed order, then the butterflies.
  for (uint32_t i = 1, j = 0; i < n; ++i) {
    // j counts in bit-reversed order, its carry moving down from the top bit: with n = 8, i = 1,
    // 2, 3 gives j = 4, 2, 6.
    uint32_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    // Without this test each pair would be swapped twice and end up where it began.
    if (i < j) std::swap(x[i], x[j]);
  }
  constexpr double kPi = 3.14159265358979323846;
  for (uint32_t len = 2; len <= n; len <<= 1) {
    const double angle = -2.0 * kPi / double(len);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (uint32_t at = 0; at < n; at += len) {
      std::complex<double> w(1.0, 0.0);
      for (uint32_t k = 0; k < len / 2; ++k) {
        const std::complex<double> u = x[at + k];
        const std::complex<double> v = x[at + k + len / 2] * w;
        x[at + k] = u + v;
        x[at + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
  // A full-scale sine centred on a bin sums to n / 2, so 2 / n brings it to 1.0.
  for (uint32_t k = 0; k < count; ++k) out[k] = float(std::abs(x[k]) * 2.0 / double(n));
}

}  // namespace kiln::soundmw
