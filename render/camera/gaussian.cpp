/*
 * Computes Gaussian falloff in double precision, as a one-sided row of taps for a symmetric kernel
 * or as single values of a two-dimensional spot.
 */
#include "render/camera/gaussian.h"

#include <cmath>
#include <cstring>

#include "platform/maths/float_convert.h"
#include "render/camera/constants.h"

namespace vantor {
namespace cc = camera_constants;

void gaussian_weights(float* out, int32_t out_bytes, double sigma, double step, bool normalise) {
  if (out_bytes > 0) std::memset(out, 0, size_t(out_bytes));
  const int32_t g = double_to_int32_saturating(std::ceil(sigma));
  // g + 1 wraps for the largest g, as the count always has: no taps then.
  const int32_t g1 = int32_t(uint32_t(g) + 1u);
  // A sigma of 2.3 gives 4 taps; 7.5 would give 9 and is capped. The loop writes n floats whatever
  // out_bytes says, so out must have room for them.
  const int32_t n = g1 < cc::kGaussMaxTaps ? g1 : cc::kGaussMaxTaps;
  if (n < 1) return;
  const double s2 = sigma * sigma;
  const double a = cc::kGaussNumerator / (s2 * std::sqrt(cc::kGaussNormaliser));
  const double b = cc::kGaussNumerator / (s2 * cc::kGaussDenominator);
  double sum = 0.0;
  for (int32_t i = 0; i < n; ++i) {
    const double x = double(i) * step;
    const double w = a * std::exp(-(x * x * b));
    out[i] = float(w);
    // A side tap stands for two mirrored taps, so it enters the sum with a different factor from
    // the centre tap.
    sum = i == 0 ? cc::kGaussNumerator * w + cc::kGaussSumStart : std::fma(cc::kGaussDenominator, w, sum);
  }
  if (!normalise) return;
  const float r = 1.0f / float(sum);
  for (int32_t i = 0; i < n; ++i) out[i] = r * out[i];
}

double gaussian_2d(double x, double y, double sigma) {
  const double s2 = sigma * sigma;
  return std::exp(-std::fma(x, x, y * y) / (cc::kGaussDenominator * s2)) / std::sqrt(cc::kGaussNormaliser * s2);
}

}  // namespace vantor
