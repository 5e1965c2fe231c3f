// The Gaussian kernels of the blur and glow passes and of the render
// set-up's spot texture.
#pragma once

#include <cstdint>

namespace vantor {

// The centre tap and up to seven taps on one side of a separable kernel,
// ceil(sigma) + 1 of them (at most 8), into out; out_bytes bytes of out are
// cleared first. Normalised, the whole symmetric kernel sums to one.
void gaussian_weights(float* out, int32_t out_bytes, double sigma, double step, bool normalise);
double gaussian_2d(double x, double y, double sigma);

}  // namespace vantor
