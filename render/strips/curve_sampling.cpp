/*
 * Samples a Catmull-Rom spline through a list of Vec4 points, evenly either in the parameter or by
 * distance, and grows an array of five-float records. Both resamplers end in curve_point_at_u,
 * which picks a segment and hands four neighbouring points to catmull_rom_point. For even
 * distances the caller first fills a table with curve_length_table and passes it to
 * curve_resample_even, which turns each distance into a parameter through curve_param_at_length.
 * Those distances follow the straight chords between points, so the spacing along the curve itself
 * is only approximate.
 */
#include "render/strips/curve_sampling.h"

#include <cmath>
#include <cstring>

namespace vantor {

FiveFloatArray::~FiveFloatArray() { delete[] data; }

void five_float_array_reserve(FiveFloatArray* array, int32_t wanted) {
  if (wanted <= array->capacity) return;
  // Doubling keeps repeated appends cheap, and a larger request wins: from capacity 4, wanting 5
  // gives 8 and wanting 20 gives 20.
  int32_t capacity = array->capacity > 0 ? array->capacity * 2 : 4;
  if (capacity < wanted) capacity = wanted;
  auto* grown = new FiveFloatRecord[capacity];
  if (array->count > 0) std::memcpy(grown, array->data, sizeof(FiveFloatRecord) * array->count);
  delete[] array->data;
  array->data = grown;
  array->capacity = capacity;
}

void five_float_array_append(FiveFloatArray* array, const FiveFloatRecord* record) {
  if (array->count >= array->capacity) five_float_array_reserve(array, array->count + 1);
  array->data[array->count] = *record;
  array->count += 1;
}

void catmull_rom_point(Vec4* out, const Vec4* p0, const Vec4* p1, const Vec4* p2, const Vec4* p3, float f) {
  // The four weights sum to 1 for every f. At f = 0 they are 0, 1, 0, 0, so the curve passes
  // through p1; at f = 0.5 they are -0.0625, 0.5625, 0.5625, -0.0625.
  const float w0 = 0.5f * f * ((2.0f - f) * f - 1.0f);
  const float w1 = 0.5f * (f * f * (3.0f * f - 5.0f) + 2.0f);
  const float w2 = 0.5f * f * ((4.0f - 3.0f * f) * f + 1.0f);
  const float w3 = 0.5f * f * f * (f - 1.0f);
  out->x = w0 * p0->x + w1 * p1->x + w2 * p2->x + w3 * p3->x;
  out->y = w0 * p0->y + w1 * p1->y + w2 * p2->y + w3 * p3->y;
  out->z = w0 * p0->z + w1 * p1->z + w2 * p2->z + w3 * p3->z;
  out->w = w0 * p0->w + w1 * p1->w + w2 * p2->w + w3 * p3->w;
}

namespace {

// Segment and fraction of u = (n - 1) t, neighbours limited to the points.
void curve_point_at_u(Vec4* out, const Vec4* points, int32_t n, float u) {
  int32_t i = 0;
  if (std::isfinite(u)) {
    const float whole = std::trunc(u);
    // The limits are applied while the value is still a float, because converting one outside the
    // int32_t range is undefined. A u that is not finite leaves i at 0.
    if (whole > 0.0f) i = whole >= static_cast<float>(n) ? n - 1 : static_cast<int32_t>(whole);
    if (whole < 0.0f) i = whole <= -static_cast<float>(n) ? -n : static_cast<int32_t>(whole);
  }
  const float f = u - static_cast<float>(i);
  // End segments lack an outer neighbour, so the end point stands in for it. With n = 4 and u =
  // 2.5 the indices are 1, 2, 3 and 3.
  auto at = [&](int32_t k) {
    if (k < 0) k = 0;
    if (k > n - 1) k = n - 1;
    return &points[k];
  };
  catmull_rom_point(out, at(i - 1), at(i), at(i + 1), at(i + 2), f);
}

}  // namespace

void curve_point_at(Vec4* out, const Vec4* points, int32_t n, float t) {
  if (n <= 0) {
    *out = Vec4{};
    return;
  }
  const float u = static_cast<float>(n - 1) * t;
  curve_point_at_u(out, points, n, u);
}

void curve_resample_uniform(Vec4* out, int32_t m, const Vec4* points, int32_t n) {
  if (n <= 0) {
    for (int32_t k = 0; k < m; ++k) out[k] = Vec4{};
    return;
  }
  // One sample asks for the first point rather than 0 / 0.
  const float step = m > 1 ? 1.0f / static_cast<float>(m - 1) : 0.0f;
  for (int32_t k = 0; k < m; ++k) {
    const float u = static_cast<float>(k) * step * static_cast<float>(n - 1);
    curve_point_at_u(&out[k], points, n, u);
  }
}

void curve_length_table(CurveLengthEntry* table, const Vec4* points, int32_t n) {
  table[0] = CurveLengthEntry{0.0f, 0.0f};
  float total = 0.0f;
  for (int32_t k = 1; k < n; ++k) {
    const float dx = points[k - 1].x - points[k].x;
    const float dy = points[k - 1].y - points[k].y;
    const float dz = points[k - 1].z - points[k].z;
    const float dw = points[k - 1].w - points[k].w;
    total = total + std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
    // With n = 1 the loop never runs, so n - 1 is never a zero divisor here.
    table[k] = CurveLengthEntry{static_cast<float>(k) / static_cast<float>(n - 1), total};
  }
}

float curve_param_at_length(const CurveLengthEntry* table, int32_t count, float s) {
  if (count <= 1) return 0.0f;
  // Starts at count - 2 so that entry k + 1 exists. For lengths 0, 2, 6 at t 0, 0.5, 1, a distance
  // of 3 stops at k = 1 and gives 0.5 + 1/4 * 0.5 = 0.625.
  for (int32_t k = count - 2; k >= 0; --k) {
    if (table[k].length <= s) {
      return table[k].t +
             (s - table[k].length) / (table[k + 1].length - table[k].length) * (table[k + 1].t - table[k].t);
    }
  }
  return 0.0f;
}

void curve_resample_even(Vec4* out, int32_t m, const Vec4* points, int32_t n, const CurveLengthEntry* table,
                         int32_t count) {
  const float total = count > 0 ? table[count - 1].length : 0.0f;
  const float step = 1.0f / static_cast<float>(m - 1);
  for (int32_t i = 0; i < m; ++i) {
    const float s = step * static_cast<float>(i) * total;
    const float t = count > 0 ? curve_param_at_length(table, count, s) : 0.0f;
    curve_point_at(&out[i], points, n, t);
  }
}

}  // namespace vantor
