// Smooth curves through polylines of four-float points (the uniform
// Catmull-Rom spline) and their sampling, and the growable array of
// five-float records the randomised mesh set-ups collect. All arithmetic is
// single precision; every component, w included, takes part.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

struct FiveFloatRecord {
  float v[5] = {};
};

// data holds capacity records, the first count in use. Owns its storage.
struct FiveFloatArray {
  FiveFloatRecord* data = nullptr;
  int32_t count = 0;
  int32_t capacity = 0;

  FiveFloatArray() = default;
  FiveFloatArray(const FiveFloatArray&) = delete;
  FiveFloatArray& operator=(const FiveFloatArray&) = delete;
  ~FiveFloatArray();
};

// Room for at least wanted records, keeping the ones in use and their order.
void five_float_array_reserve(FiveFloatArray* array, int32_t wanted);
// Copies the record in at the end, growing the storage when it is full.
void five_float_array_append(FiveFloatArray* array, const FiveFloatRecord* record);

// One (parameter, distance from the first point) entry per point.
struct CurveLengthEntry {
  float t = 0.0f;
  float length = 0.0f;
};

// The curve segment from p1 (f = 0) to p2 (f = 1) shaped by p0 and p3.
void catmull_rom_point(Vec4* out, const Vec4* p0, const Vec4* p1, const Vec4* p2, const Vec4* p3, float f);
// The curve through all n points at t in [0, 1].
void curve_point_at(Vec4* out, const Vec4* points, int32_t n, float t);
// m samples evenly spaced in the parameter, first point to last.
void curve_resample_uniform(Vec4* out, int32_t m, const Vec4* points, int32_t n);
// n entries; entry 0 is written for every n.
void curve_length_table(CurveLengthEntry* table, const Vec4* points, int32_t n);
// The parameter at distance s; past the total length the last segment is
// extrapolated (above 1), before the start (or NaN) it is 0.
float curve_param_at_length(const CurveLengthEntry* table, int32_t count, float s);
// m samples at equal distances along the polyline, first point to last.
void curve_resample_even(Vec4* out, int32_t m, const Vec4* points, int32_t n, const CurveLengthEntry* table,
                         int32_t count);

}  // namespace vantor
