// The kinds' overlap scans four objects at a time: which of four objects lie
// within reach of a point, each lane with the one-by-one test's operations in
// its order (the squares of object - point summed x, y, z, w, against the
// square of own + the object's radius), so that a lane answers what that
// test answers. Written out in full: nothing goes through memory.
#pragma once

#include <cstdint>

#include "entities/world/world_object.h"
#include "platform/maths/cpu_lanes.h"
#include "platform/system/layer_constants.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace vantor {

#if defined(__SSE2__)

// An object's place and radius for a lane; an absent object reads as zeros,
// a lane the caller masks off.
alignas(16) inline constexpr float kEmptyLane[4] = {};
[[gnu::always_inline]] inline __m128 lane_place(const WorldObject* o) {
  return _mm_loadu_ps(o ? &o->position.x : kEmptyLane);
}
[[gnu::always_inline]] inline float lane_radius(const WorldObject* o) { return *(o ? &o->radius : kEmptyLane); }

// The lanes' places (one object a register) and radii against p and own.
[[gnu::always_inline]] inline uint32_t reach4(__m128 x, __m128 y, __m128 z, __m128 w, __m128 radii, const Vec4& p,
                                              float own) {
  _MM_TRANSPOSE4_PS(x, y, z, w);
  const __m128 dx = _mm_sub_ps(x, _mm_set1_ps(p.x)), dy = _mm_sub_ps(y, _mm_set1_ps(p.y));
  const __m128 dz = _mm_sub_ps(z, _mm_set1_ps(p.z)), dw = _mm_sub_ps(w, _mm_set1_ps(p.w));
  const __m128 d2 = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), _mm_mul_ps(dz, dz)),
                               _mm_mul_ps(dw, dw));
  const __m128 reach = _mm_add_ps(_mm_set1_ps(own), radii);
  return uint32_t(_mm_movemask_ps(_mm_cmplt_ps(d2, _mm_mul_ps(reach, reach))));
}

// Bit i: object i is within reach of p; an absent object's lane is left
// unmasked and answers as an object of radius 0 at the origin would, for a
// caller that passes over such lanes itself among the few within reach.
[[gnu::always_inline]] inline uint32_t within_reach4_unmasked(const WorldObject* a, const WorldObject* b,
                                                              const WorldObject* c, const WorldObject* d,
                                                              const Vec4& p, float own) {
  return reach4(lane_place(a), lane_place(b), lane_place(c), lane_place(d),
                _mm_setr_ps(lane_radius(a), lane_radius(b), lane_radius(c), lane_radius(d)), p, own);
}

// Bit i: object i (not null) is within reach of p.
[[gnu::always_inline]] inline uint32_t within_reach4(const WorldObject* a, const WorldObject* b, const WorldObject* c,
                                                     const WorldObject* d, const Vec4& p, float own) {
  const uint32_t present = uint32_t(a != nullptr) | uint32_t(b != nullptr) << 1 | uint32_t(c != nullptr) << 2 |
                           uint32_t(d != nullptr) << 3;
  return within_reach4_unmasked(a, b, c, d, p, own) & present;
}

// The same for four objects none of which is null: no lane to mask off.
[[gnu::always_inline]] inline uint32_t within_reach4_all(const WorldObject* a, const WorldObject* b,
                                                         const WorldObject* c, const WorldObject* d, const Vec4& p,
                                                         float own) {
  return reach4(_mm_loadu_ps(&a->position.x), _mm_loadu_ps(&b->position.x), _mm_loadu_ps(&c->position.x),
                _mm_loadu_ps(&d->position.x), _mm_setr_ps(a->radius, b->radius, c->radius, d->radius), p, own);
}

// Four lanes' worth of x, y, z and w turned into eight vectors, lane i at 4 * i:
// the pushers' and the shells' eight pushes as whole vectors.
[[gnu::target("avx2"), gnu::always_inline]] inline void lane_vectors8(__m256 x, __m256 y, __m256 z, __m256 w,
                                                                     float* out) {
  const __m256 xy0 = _mm256_unpacklo_ps(x, y), xy1 = _mm256_unpackhi_ps(x, y);
  const __m256 zw0 = _mm256_unpacklo_ps(z, w), zw1 = _mm256_unpackhi_ps(z, w);
  const __m256 l04 = _mm256_shuffle_ps(xy0, zw0, 0x44), l15 = _mm256_shuffle_ps(xy0, zw0, 0xee);
  const __m256 l26 = _mm256_shuffle_ps(xy1, zw1, 0x44), l37 = _mm256_shuffle_ps(xy1, zw1, 0xee);
  _mm256_store_ps(out, _mm256_permute2f128_ps(l04, l15, 0x20));
  _mm256_store_ps(out + 8, _mm256_permute2f128_ps(l26, l37, 0x20));
  _mm256_store_ps(out + 16, _mm256_permute2f128_ps(l04, l15, 0x31));
  _mm256_store_ps(out + 24, _mm256_permute2f128_ps(l26, l37, 0x31));
}

// Whether the scans take eight objects at a time: where the processor can,
// unless a test holds them to four.
inline bool reach_lanes_eight = cpu_has_avx2();

// reach4 over eight lanes, with what it works out on the way: place k is
// object k, and every lane takes reach4's operations in its order, so that
// it answers as there.
struct Reach8 {
  __m256 dx, dy, dz, dw;  // object - point
  __m256 d2;              // the squares summed x, y, z, w
  __m256 reach;           // own + the object's radius
  uint32_t near;          // bit k: d2 < reach * reach
};
[[gnu::target("avx2"), gnu::always_inline]] inline Reach8 reach8_lanes(__m128 a0, __m128 a1, __m128 a2, __m128 a3,
                                                                       __m128 a4, __m128 a5, __m128 a6, __m128 a7,
                                                                       __m256 radii, const Vec4& p, float own) {
  // Objects 0-3 in the low halves, 4-7 in the high: each half a 4x4 turn.
  const __m256 r0 = _mm256_set_m128(a4, a0), r1 = _mm256_set_m128(a5, a1);
  const __m256 r2 = _mm256_set_m128(a6, a2), r3 = _mm256_set_m128(a7, a3);
  const __m256 t0 = _mm256_unpacklo_ps(r0, r1), t1 = _mm256_unpacklo_ps(r2, r3);
  const __m256 t2 = _mm256_unpackhi_ps(r0, r1), t3 = _mm256_unpackhi_ps(r2, r3);
  const __m256 x = _mm256_shuffle_ps(t0, t1, 0x44), y = _mm256_shuffle_ps(t0, t1, 0xee);
  const __m256 z = _mm256_shuffle_ps(t2, t3, 0x44), w = _mm256_shuffle_ps(t2, t3, 0xee);
  Reach8 r;
  r.dx = _mm256_sub_ps(x, _mm256_set1_ps(p.x));
  r.dy = _mm256_sub_ps(y, _mm256_set1_ps(p.y));
  r.dz = _mm256_sub_ps(z, _mm256_set1_ps(p.z));
  r.dw = _mm256_sub_ps(w, _mm256_set1_ps(p.w));
  r.d2 = _mm256_add_ps(
      _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(r.dx, r.dx), _mm256_mul_ps(r.dy, r.dy)), _mm256_mul_ps(r.dz, r.dz)),
      _mm256_mul_ps(r.dw, r.dw));
  r.reach = _mm256_add_ps(_mm256_set1_ps(own), radii);
  r.near = uint32_t(_mm256_movemask_ps(_mm256_cmp_ps(r.d2, _mm256_mul_ps(r.reach, r.reach), _CMP_LT_OS)));
  return r;
}
[[gnu::target("avx2"), gnu::always_inline]] inline uint32_t reach8(__m128 a0, __m128 a1, __m128 a2, __m128 a3,
                                                                   __m128 a4, __m128 a5, __m128 a6, __m128 a7,
                                                                   __m256 radii, const Vec4& p, float own) {
  return reach8_lanes(a0, a1, a2, a3, a4, a5, a6, a7, radii, p, own).near;
}

// The lanes of eight objects, any of them null.
[[gnu::target("avx2"), gnu::always_inline]] inline Reach8 reach8_of(const WorldObject* const o[8], const Vec4& p,
                                                                    float own) {
  return reach8_lanes(lane_place(o[0]), lane_place(o[1]), lane_place(o[2]), lane_place(o[3]), lane_place(o[4]),
                      lane_place(o[5]), lane_place(o[6]), lane_place(o[7]),
                      _mm256_setr_ps(lane_radius(o[0]), lane_radius(o[1]), lane_radius(o[2]), lane_radius(o[3]),
                                     lane_radius(o[4]), lane_radius(o[5]), lane_radius(o[6]), lane_radius(o[7])),
                      p, own);
}

// within_reach4_unmasked over eight objects, any of them null.
[[gnu::target("avx2"), gnu::always_inline]] inline uint32_t within_reach8_unmasked(const WorldObject* const o[8],
                                                                                   const Vec4& p, float own) {
  return reach8_of(o, p, own).near;
}

// The pushes of eight lanes within reach as whole vectors, lane i at 4 * i:
// each lane's difference normalised where its length is past the epsilon,
// times (reach - length) * first * second, as the one-by-one push has it.
[[gnu::target("avx2"), gnu::always_inline]] inline void reach_pushes8(const Reach8& r, __m256 first, __m256 second,
                                                                      float* out) {
  const __m256 len = _mm256_sqrt_ps(r.d2);
  const __m256 inv = _mm256_div_ps(_mm256_set1_ps(1.0f), len);
  const __m256 longer = _mm256_cmp_ps(len, _mm256_set1_ps(kNormalizeEpsilon), _CMP_GT_OS);
  const __m256 scale = _mm256_mul_ps(_mm256_mul_ps(_mm256_sub_ps(r.reach, len), first), second);
  const auto part = [&](__m256 d) __attribute__((always_inline, target("avx2"))) {
    return _mm256_mul_ps(_mm256_blendv_ps(d, _mm256_mul_ps(d, inv), longer), scale);
  };
  lane_vectors8(part(r.dx), part(r.dy), part(r.dz), part(r.dw), out);
}

// within_reach4_all over eight objects, none of them null.
[[gnu::target("avx2"), gnu::always_inline]] inline uint32_t within_reach8_all(const WorldObject* const o[8],
                                                                              const Vec4& p, float own) {
  const auto at = [&](int k) __attribute__((always_inline)) { return _mm_loadu_ps(&o[k]->position.x); };
  return reach8(at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7),
                _mm256_setr_ps(o[0]->radius, o[1]->radius, o[2]->radius, o[3]->radius, o[4]->radius, o[5]->radius,
                               o[6]->radius, o[7]->radius),
                p, own);
}

#else

inline bool reach_lanes_eight = false;

inline uint32_t within_reach4(const WorldObject* a, const WorldObject* b, const WorldObject* c, const WorldObject* d,
                              const Vec4& p, float own) {
  const WorldObject* const o[4] = {a, b, c, d};
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) {
    if (!o[i]) continue;
    const float dx = o[i]->position.x - p.x, dy = o[i]->position.y - p.y, dz = o[i]->position.z - p.z,
                dw = o[i]->position.w - p.w;
    const float reach = own + o[i]->radius;
    if (((dx * dx + dy * dy) + dz * dz) + dw * dw < reach * reach) bits |= 1u << i;
  }
  return bits;
}

inline uint32_t within_reach4_unmasked(const WorldObject* a, const WorldObject* b, const WorldObject* c,
                                       const WorldObject* d, const Vec4& p, float own) {
  return within_reach4(a, b, c, d, p, own);
}

inline uint32_t within_reach4_all(const WorldObject* a, const WorldObject* b, const WorldObject* c,
                                  const WorldObject* d, const Vec4& p, float own) {
  return within_reach4(a, b, c, d, p, own);
}

#endif

}  // namespace vantor
