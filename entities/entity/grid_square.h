// The cells a grid query's square spans: the columns of x - r and x + r and
// the rows of y - r and y + r, each edge truncated as grid_truncate does,
// shifted and wrapped to the grid's side. Every query works these out
// first, so the four edges go through the lanes together.
#pragma once

#include <cstdint>
#include <limits>
#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "entities/entity/constants.h"
#include "platform/maths/vector_math.h"

namespace vantor {

struct GridSquare {
  int32_t c0, c1, r0, r1;
};

inline GridSquare grid_square(const Vec4& p, float r) {
  constexpr int32_t kShift = entity_constants::kGridCellShift, kMask = entity_constants::kGridSide - 1;
#if defined(__SSE2__)
  const __m128 edges = _mm_setr_ps(p.x - r, p.x + r, p.y - r, p.y + r);
  // The truncation gives the lowest integer for a NaN and past either end;
  // at or past 2^31 that is flipped to the highest.
  const __m128 high = _mm_cmpge_ps(edges, _mm_set1_ps(2147483648.0f));
  const __m128i whole = _mm_xor_si128(_mm_cvttps_epi32(edges), _mm_castps_si128(high));
  const __m128i cells = _mm_and_si128(_mm_srai_epi32(whole, kShift), _mm_set1_epi32(kMask));
  alignas(16) int32_t at[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(at), cells);
  return {at[0], at[1], at[2], at[3]};
#else
  const auto cell = [](float f) {
    int32_t t = std::numeric_limits<int32_t>::min();
    if (f >= 2147483648.0f) t = std::numeric_limits<int32_t>::max();
    else if (f >= -2147483648.0f) t = int32_t(f);
    return (t >> kShift) & kMask;
  };
  return {cell(p.x - r), cell(p.x + r), cell(p.y - r), cell(p.y + r)};
#endif
}

}  // namespace vantor
