#include "render/passes/mesh_node_pass.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/maths/cpu_lanes.h"
#include "platform/maths/float_sine.h"
#include "platform/maths/float_sine_fused.h"
#include "platform/maths/fma_paths.h"
#include "platform/maths/grid_wave_plan.h"
#include "platform/maths/vec4_ops.h"
#include "platform/system/exit_table.h"
#include "render/api/frame_step.h"
#include "render/math/lane_transpose.h"
#include "render/passes/constants.h"
#include "render/passes/falloff_slots.h"
#include "render/passes/field_blocks.h"
#include "render/passes/mesh_geometry_pass.h"
#include "render/passes/render_pass_setup.h"
#include "render/play/play_source.h"
#include "render/sim/item_grid.h"

namespace vantor {

namespace wc = worker_constants;

MeshPassParams mesh_pass_params;
float mesh_step_scale = 0.0f;

namespace {

void neighbour_sums() {
  for (int32_t i = 0; i < mesh_node_count; ++i) {
    mesh_nodes[i].normal_offset.w = 0.0f;
    mesh_nodes[i].accumulator = Vec4{};
  }
  for (int32_t i = 0; i < mesh_link_count; ++i) {
    ShapePartRecord* a = mesh_links[i].point_a;
    ShapePartRecord* b = mesh_links[i].point_b;
    a->accumulator = v4_add(a->accumulator, b->normal_offset);
    a->accumulator.w += 1.0f;
    b->accumulator = v4_add(b->accumulator, a->normal_offset);
    b->accumulator.w += 1.0f;
  }
}

// Velocity, integration, relaxation towards the neighbours and the height
// limit by the nearest focus point.
#if defined(__x86_64__)
// a.b summed as dot sums it, x first.
[[gnu::always_inline]] inline float dot4(__m128 a, __m128 b) {
  const __m128 m = _mm_mul_ps(a, b);
  __m128 s = _mm_add_ss(m, _mm_shuffle_ps(m, m, 1));
  s = _mm_add_ss(s, _mm_movehl_ps(m, m));
  return _mm_cvtss_f32(_mm_add_ss(s, _mm_shuffle_ps(m, m, 3)));
}

// The same single operations lane by lane in vector registers. maxps and
// minps answer their second operand unless the first is above (below) it,
// NaN included: clamp_velocity's rule.
VANTOR_FMA_BODY void node_motion(ShapePartRecord* n, const MeshPassParams* params) {
  const __m128 dt = _mm_set1_ps(mesh_step_scale);
  const __m128 m = _mm_set1_ps(n->weight);
  __m128 v = _mm_loadu_ps(&n->aux_vector.x);
  __m128 d = _mm_loadu_ps(&n->normal_offset.x);
  const __m128 c =
      _mm_min_ps(_mm_max_ps(v, _mm_set1_ps(wc::kVelocityLower)), _mm_set1_ps(wc::kVelocityUpper));
  // x, y and z clamped, w as it was.
  v = _mm_shuffle_ps(c, _mm_unpackhi_ps(c, v), _MM_SHUFFLE(3, 0, 1, 0));
  v = _mm_mul_ps(v, _mm_set1_ps(wc::kVelocityDamping));
  v = _mm_sub_ps(v, _mm_mul_ps(d, _mm_set1_ps(wc::kSpringConstant)));
  d = _mm_add_ps(d, _mm_mul_ps(_mm_mul_ps(v, m), dt));
  _mm_storeu_ps(&n->aux_vector.x, v);
  const float count = n->accumulator.w;
  if (count > 0.0f) {
    const __m128 a = _mm_mul_ps(_mm_loadu_ps(&n->accumulator.x), _mm_set1_ps(1.0f / count));
    _mm_storeu_ps(&n->accumulator.x, a);
    d = _mm_add_ps(d, _mm_mul_ps(_mm_mul_ps(_mm_sub_ps(a, d), m), _mm_set1_ps(wc::kCouplingConstant)));
    d = _mm_and_ps(d, _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0)));
  }
  float d2min = wc::kFocusDistanceStart;
  const __m128 r = _mm_loadu_ps(&n->position.x);
  for (int32_t k = 0; k < params->focus_count; ++k) {
    const __m128 e = _mm_sub_ps(_mm_loadu_ps(&params->focus_points[k].x), r);
    const float d2 = dot4(e, e);
    if (!(d2 > d2min)) d2min = d2;
  }
  const __m128 nv = _mm_loadu_ps(&n->normal.x);
  const float h = dot4(d, nv);
  const float limit = std::fma(d2min, wc::kHeightLimitSlope, wc::kHeightLimitBase);
  float e;
  if (limit < h) e = h - limit;
  else if (h < -limit) e = h + limit;
  else {
    _mm_storeu_ps(&n->normal_offset.x, d);
    return;
  }
  _mm_storeu_ps(&n->normal_offset.x, _mm_sub_ps(d, _mm_mul_ps(nv, _mm_set1_ps(e))));
}
#else
// Not above the lower bound (NaN included) gives the lower bound.
float clamp_velocity(float v) {
  if (!(v > wc::kVelocityLower)) return wc::kVelocityLower;
  if (!(v < wc::kVelocityUpper)) return wc::kVelocityUpper;
  return v;
}

VANTOR_FMA_BODY void node_motion(ShapePartRecord* n, const MeshPassParams* params) {
  const float dt = mesh_step_scale;
  Vec4& v = n->aux_vector;
  Vec4& d = n->normal_offset;
  v.x = clamp_velocity(v.x);
  v.y = clamp_velocity(v.y);
  v.z = clamp_velocity(v.z);
  v = v4_mul(v, wc::kVelocityDamping);
  v = v4_sub(v, v4_mul(d, wc::kSpringConstant));
  d = v4_add(d, v4_mul(v4_mul(v, n->weight), dt));
  if (n->accumulator.w > 0.0f) {
    const float r = 1.0f / n->accumulator.w;
    n->accumulator = v4_mul(n->accumulator, r);
    d = v4_add(d, v4_mul(v4_mul(v4_sub(n->accumulator, d), n->weight), wc::kCouplingConstant));
    d.w = 0.0f;
  }
  float d2min = wc::kFocusDistanceStart;
  for (int32_t k = 0; k < params->focus_count; ++k) {
    const Vec4 e = v4_sub(params->focus_points[k], n->rest_position);
    const float d2 = v4_dot(e, e);
    if (!(d2 > d2min)) d2min = d2;
  }
  const float h = v4_dot(d, n->rest_normal);
  const float limit = std::fma(d2min, wc::kHeightLimitSlope, wc::kHeightLimitBase);
  float e;
  if (limit < h) e = h - limit;
  else if (h < -limit) e = h + limit;
  else return;
  d = v4_sub(d, v4_mul(n->rest_normal, e));
}

#endif

// What one call's node steps share.
struct NodeStepInputs {
  const MeshPassParams* params = nullptr;
  Vec4 colour_a, colour_b;
  float heat_decay = 0.0f;
  const float* tint = nullptr;  // null: tint items tint nothing
  GridWaveList waves;
  GridWavePlan wave_plan;  // the waves' search, once a call
  void (*cell_items)(ShapePartRecord*, const NodeStepInputs&, const ItemGridCell&, const Vec4&) = nullptr;
  // cell_items for two nodes at once, each of its own cell (they may be
  // the one cell); null: one at a time.
  void (*cell_pair)(ShapePartRecord*, ShapePartRecord*, const NodeStepInputs&, const ItemGridCell&,
                    const ItemGridCell&, const Vec4&, const Vec4&) = nullptr;
  struct ItemLanes* lanes = nullptr;  // the AVX2 path's laid-out cells
};

// The direction from the distance of d (zero below the epsilon, as is the
// distance then).
[[gnu::always_inline]] inline float direction(const Vec4& d, Vec4* dir) {
  float dist = std::sqrt(v4_dot(d, d));
  if (std::fabs(dist) > wc::kDirectionEpsilon) {
    *dir = v4_mul(d, 1.0f / dist);
  } else {
    dist = 0.0f;
    *dir = Vec4{};
  }
  return dist;
}

// What a batch of a cell's items gives the node at q: for each item the
// change of the displacement per unit of t (the node's weight times the
// item's strength) and the force factor. None of them depends on another
// item's, so they are worked out side by side; they are applied in the
// cell's order.
struct RippleBatch {
  Vec4 u[kFloatSineBatch];
  float t[kFloatSineBatch];
  float a[kFloatSineBatch];
};

// The position of the item in lane i.
Vec4 lane_position(const GridItemLanes& g, int i) { return Vec4{g.x[i], g.y[i], g.z[i], g.w[i]}; }

void ripple_batch(const Vec4& q, const Vec4& nv, float m, const GridItemLanes& items, uint32_t n, RippleBatch* out) {
  float x[kFloatSineBatch], arg[kFloatSineBatch];
  for (int i = 0; i < kFloatSineBatch; ++i) {
    // Lanes past the cell's items repeat its first.
    const int at = uint32_t(i) < n ? i : 0;
    Vec4 dir;
    const float dist = direction(v4_sub(q, lane_position(items, at)), &dir);
    out->u[i] = v4_sub(v4_mul(dir, wc::kRadialWeight), nv);
    out->t[i] = m * items.strength[at];
    x[i] = dist + wc::kDistanceOffset;
    arg[i] = x[i] * wc::kRippleFrequency;
  }
  float s[kFloatSineBatch];
  float_sine_batch(arg, s);
  for (int i = 0; i < kFloatSineBatch; ++i) out->a[i] = (s[i] * wc::kCouplingConstant) / (x[i] * wc::kFalloffScale);
}

// The node's cell's items in their order: the ripples move the node, tint
// items within reach tint it. The displacement and velocity stay in
// registers over the items.
void cell_items(ShapePartRecord* n, const NodeStepInputs& in, const ItemGridCell& cell, const Vec4& q) {
  const Vec4 r = n->position;
  const Vec4 nv = n->normal;
  Vec4 moved = n->normal_offset, speed = n->aux_vector;
  RippleBatch batch;
  static_assert(kFloatSineBatch == 8, "a batch is one lane group");
  for (uint32_t first = 0; first < cell.count; first += kFloatSineBatch) {
    const GridItemLanes& items = cell.lanes[first / 8];
    const uint32_t count = cell.count - first < uint32_t(kFloatSineBatch) ? cell.count - first : kFloatSineBatch;
    ripple_batch(q, nv, n->weight, items, count, &batch);
    for (uint32_t i = 0; i < count; ++i) {
      if (items.strength[i] > 0.0f) {
        moved = v4_add(moved, v4_mul(v4_mul(batch.u[i], batch.t[i]), batch.a[i]));
        speed = v4_mul(speed, wc::kRippleDamping);
      }
      if (items.kind[i] == wc::kTintItemKind && items.reach[i] > 0.0f && in.tint) {
        const Vec4 e = v4_sub(lane_position(items, int(i)), r);
        if (!(v4_dot(e, e) > items.reach[i])) {
          for (int c = 0; c < 3; ++c) n->highlight_colour[c] = in.tint[c];
          n->highlight_on = 1;
        }
      }
    }
  }
  n->normal_offset = moved;
  n->aux_vector = speed;
}

#if defined(__x86_64__)
// What the AVX2 path works out per item of a node's cell before it applies
// them, eight items a lane group: the direction term, the distance plus the
// offset and the sine's argument, then the sine.
struct ItemTerms {
  alignas(32) float u[4][8];
  float x[8];
  float s[8];  // the argument, then its sine
};

// Kept between calls and only grown: no allocation once large enough.
struct ItemLanes {
  std::vector<ItemTerms> terms;  // one node's, reused by the next
};

thread_local ItemLanes item_lanes;

// The terms of the blocks' items for the node at q with rest normal nv,
// each lane the same single operations in the same order as ripple_batch.
// One component of an item's direction term.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256 direction_term(__m256 d, __m256 inverse, __m256 has_direction,
                                                                        __m256 radial, __m256 n) {
  return _mm256_sub_ps(_mm256_mul_ps(_mm256_and_ps(has_direction, _mm256_mul_ps(d, inverse)), radial), n);
}
// The same where every lane has a direction.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256 direction_term(__m256 d, __m256 inverse, __m256 radial,
                                                                        __m256 n) {
  return _mm256_sub_ps(_mm256_mul_ps(_mm256_mul_ps(d, inverse), radial), n);
}

// With kLargest, it answers the largest of the sines' arguments (else 0).
template <bool kLargest>
[[gnu::target("avx2")]] __m256 wide_terms(const GridItemLanes* b, uint32_t blocks, const Vec4& q, const Vec4& nv,
                                          ItemTerms* out) {
  const __m256 qx = _mm256_set1_ps(q.x), qy = _mm256_set1_ps(q.y), qz = _mm256_set1_ps(q.z), qw = _mm256_set1_ps(q.w);
  const __m256 nx = _mm256_set1_ps(nv.x), ny = _mm256_set1_ps(nv.y), nz = _mm256_set1_ps(nv.z),
               nw = _mm256_set1_ps(nv.w);
  const __m256 radial = _mm256_set1_ps(wc::kRadialWeight);
  __m256 largest = _mm256_setzero_ps();
  // Named values, not arrays, so that they stay in registers.
  for (uint32_t k = 0; k < blocks; ++k) {
    const GridItemLanes& bk = b[k];
    const __m256 dx = _mm256_sub_ps(qx, _mm256_load_ps(bk.x)), dy = _mm256_sub_ps(qy, _mm256_load_ps(bk.y)),
                 dz = _mm256_sub_ps(qz, _mm256_load_ps(bk.z)), dw = _mm256_sub_ps(qw, _mm256_load_ps(bk.w));
    const __m256 dd = _mm256_add_ps(
        _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(dx, dx), _mm256_mul_ps(dy, dy)), _mm256_mul_ps(dz, dz)),
        _mm256_mul_ps(dw, dw));
    const __m256 root = _mm256_sqrt_ps(dd);
    // A sum of squares is never -0.0, so its root is its own magnitude.
    const __m256 has_direction = _mm256_cmp_ps(root, _mm256_set1_ps(wc::kDirectionEpsilon), _CMP_GT_OQ);
    const __m256 inverse = _mm256_div_ps(_mm256_set1_ps(1.0f), root);
    __m256 x;
    // As good as always every item of the group lies off the node: the
    // masks would keep every lane, so they are left out.
    if (_mm256_movemask_ps(has_direction) == 0xff) [[likely]] {
      x = _mm256_add_ps(root, _mm256_set1_ps(wc::kDistanceOffset));
      _mm256_store_ps(out[k].u[0], direction_term(dx, inverse, radial, nx));
      _mm256_store_ps(out[k].u[1], direction_term(dy, inverse, radial, ny));
      _mm256_store_ps(out[k].u[2], direction_term(dz, inverse, radial, nz));
      _mm256_store_ps(out[k].u[3], direction_term(dw, inverse, radial, nw));
    } else {
      x = _mm256_add_ps(_mm256_and_ps(has_direction, root), _mm256_set1_ps(wc::kDistanceOffset));
      _mm256_store_ps(out[k].u[0], direction_term(dx, inverse, has_direction, radial, nx));
      _mm256_store_ps(out[k].u[1], direction_term(dy, inverse, has_direction, radial, ny));
      _mm256_store_ps(out[k].u[2], direction_term(dz, inverse, has_direction, radial, nz));
      _mm256_store_ps(out[k].u[3], direction_term(dw, inverse, has_direction, radial, nw));
    }
    _mm256_store_ps(out[k].x, x);
    const __m256 arg = _mm256_mul_ps(x, _mm256_set1_ps(wc::kRippleFrequency));
    _mm256_store_ps(out[k].s, arg);
    if constexpr (kLargest) largest = _mm256_max_ps(largest, arg);
  }
  return largest;
}

// The sines of the terms' arguments, two blocks at a time: four would not
// fit the sixteen vector registers and spill their steps to the stack.
[[gnu::target("avx2")]] void wide_sines(ItemTerms* t, uint32_t blocks) {
  uint32_t k = 0;
  for (; k + 2 <= blocks; k += 2) {
    const __m256 arg[2] = {_mm256_load_ps(t[k].s), _mm256_load_ps(t[k + 1].s)};
    __m256 s[2];
    float_sine_x8<2>(arg, s);
    for (int g = 0; g < 2; ++g) _mm256_store_ps(t[k + g].s, s[g]);
  }
  if (k < blocks) {
    const __m256 arg = _mm256_load_ps(t[k].s);
    __m256 s;
    float_sine_x8<1>(&arg, &s);
    _mm256_store_ps(t[k].s, s);
  }
}

// One block's sines, the lanes whose bit in short_ok is clear from the
// library, the others from lo.
[[gnu::target("avx2")]] inline void sines_where(ItemTerms* t, __m256 lo, __m256 short_ok) {
  const int ok = _mm256_movemask_ps(short_ok);
  _mm256_store_ps(t->s, ok == 0xff ? lo : float_sine_detail::library_where_not(_mm256_load_ps(t->s), lo, ok));
}

// sines_where for one block or two: rare, so out of the way, with the
// values in registers.
[[gnu::target("avx2"), gnu::noinline, gnu::cold]] void sines_where_not(ItemTerms* t, __m256 lo0, __m256 ok0,
                                                                     __m256 lo1, __m256 ok1, bool two) {
  sines_where(t, lo0, ok0);
  if (two) sines_where(t + 1, lo1, ok1);
}

// float_sine_x8_fused on the terms of N blocks, each half read straight
// into doubles. The pass's arguments, (distance + 1) times the frequency
// with a distance that has no direction taken as 0, are at least 0.8 and
// never NaN, so the sines' range test, 0 < |x| < 65536, is x < 65536, and
// where every argument of a call lies below that (kInRange) it holds
// without a test.
template <int N, bool kInRange>
[[gnu::target("avx2,fma"), gnu::always_inline]] inline void terms_sines(ItemTerms* t) {
  static_assert(N == 1 || N == 2);
  __m256d d[2 * N];
#pragma GCC unroll 4
  for (int h = 0; h < 2 * N; ++h) d[h] = _mm256_cvtps_pd(_mm_load_ps(t[h / 2].s + 4 * (h % 2)));
  __m128 low[2 * N], high[2 * N];
  float_sine_fused_ends<2 * N>(d, low, high);
  __m256 lo[N], short_ok[N];
#pragma GCC unroll 2
  for (int v = 0; v < N; ++v) {
    lo[v] = _mm256_set_m128(low[2 * v + 1], low[2 * v]);
    short_ok[v] = _mm256_cmp_ps(lo[v], _mm256_set_m128(high[2 * v + 1], high[2 * v]), _CMP_EQ_OQ);
    if constexpr (!kInRange)
      short_ok[v] =
          _mm256_and_ps(short_ok[v], _mm256_cmp_ps(_mm256_set1_ps(65536.0f), _mm256_load_ps(t[v].s), _CMP_GT_OQ));
  }
  // One test for all N blocks.
  __m256 all_ok = short_ok[0];
#pragma GCC unroll 2
  for (int v = 1; v < N; ++v) all_ok = _mm256_and_ps(all_ok, short_ok[v]);
  if (_mm256_movemask_ps(all_ok) == 0xff) [[likely]] {
#pragma GCC unroll 2
    for (int v = 0; v < N; ++v) _mm256_store_ps(t[v].s, lo[v]);
  } else {
    sines_where_not(t, lo[0], short_ok[0], lo[N - 1], short_ok[N - 1], N == 2);
  }
}

template <bool kInRange>
[[gnu::target("avx2,fma")]] void fused_sines_of(ItemTerms* t, uint32_t blocks) {
  uint32_t k = 0;
  for (; k + 2 <= blocks; k += 2) terms_sines<2, kInRange>(t + k);
  if (k < blocks) terms_sines<1, kInRange>(t + k);
}

// wide_sines through the fused sines: the same bits in fewer steps. The
// largest argument tells whether any needs the range test.
[[gnu::target("avx2,fma")]] void fused_sines(ItemTerms* t, uint32_t blocks, __m256 largest) {
  if (_mm256_movemask_ps(_mm256_cmp_ps(largest, _mm256_set1_ps(65536.0f), _CMP_LT_OQ)) == 0xff)
    fused_sines_of<true>(t, blocks);
  else
    fused_sines_of<false>(t, blocks);
}

// wide_sines through the AVX-512 sines, four blocks at a time: their 32
// vector registers hold them.
[[gnu::target("avx2,avx512f,avx512vl")]] void wider_sines(ItemTerms* t, uint32_t blocks) {
  uint32_t k = 0;
  for (; k + 4 <= blocks; k += 4) {
    const __m256 arg[4] = {_mm256_load_ps(t[k].s), _mm256_load_ps(t[k + 1].s), _mm256_load_ps(t[k + 2].s),
                           _mm256_load_ps(t[k + 3].s)};
    __m256 s[4];
    float_sine_x8_avx512<4>(arg, s);
    for (int g = 0; g < 4; ++g) _mm256_store_ps(t[k + g].s, s[g]);
  }
  for (; k < blocks; ++k) {
    const __m256 arg = _mm256_load_ps(t[k].s);
    __m256 s;
    float_sine_x8_avx512<1>(&arg, &s);
    _mm256_store_ps(t[k].s, s);
  }
}

// The item paths' sines: whether they take the largest argument of a call,
// and the sines of a call's blocks.
struct WideSines {
  static constexpr bool kLargest = false;
  [[gnu::target("avx2"), gnu::always_inline]] static void run(ItemTerms* t, uint32_t blocks, __m256) {
    wide_sines(t, blocks);
  }
};
struct FusedSines {
  static constexpr bool kLargest = true;
  [[gnu::target("avx2"), gnu::always_inline]] static void run(ItemTerms* t, uint32_t blocks, __m256 largest) {
    fused_sines(t, blocks, largest);
  }
};
struct WiderSines {
  static constexpr bool kLargest = false;
  [[gnu::target("avx2"), gnu::always_inline]] static void run(ItemTerms* t, uint32_t blocks, __m256) {
    wider_sines(t, blocks);
  }
};

// The inverse of a 4x8 transpose: rows r04 to r37 hold the items of lanes
// 0 to 3 in their low halves and of lanes 4 to 7 in their high ones.
[[gnu::target("avx2"), gnu::always_inline]] inline void transpose_out(__m256 c0, __m256 c1, __m256 c2, __m256 c3,
                                                                      __m256& r04, __m256& r15, __m256& r26,
                                                                      __m256& r37) {
  r04 = c0, r15 = c1, r26 = c2, r37 = c3;
  transpose_halves4(r04, r15, r26, r37);
}

// An item's force factor for the node: its sine over its falloff.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256 item_factor(const ItemTerms& t) {
  return _mm256_div_ps(_mm256_mul_ps(_mm256_load_ps(t.s), _mm256_set1_ps(wc::kCouplingConstant)),
                       _mm256_mul_ps(_mm256_load_ps(t.x), _mm256_set1_ps(wc::kFalloffScale)));
}

// The items' four move components for the node, each its term times the
// node's share of the strength times the factor.
[[gnu::target("avx2"), gnu::always_inline]] inline void item_moves(const ItemTerms& t, __m256 share, __m256 factor,
                                                                   __m256& m0, __m256& m1, __m256& m2, __m256& m3) {
  m0 = _mm256_mul_ps(_mm256_mul_ps(_mm256_load_ps(t.u[0]), share), factor);
  m1 = _mm256_mul_ps(_mm256_mul_ps(_mm256_load_ps(t.u[1]), share), factor);
  m2 = _mm256_mul_ps(_mm256_mul_ps(_mm256_load_ps(t.u[2]), share), factor);
  m3 = _mm256_mul_ps(_mm256_mul_ps(_mm256_load_ps(t.u[3]), share), factor);
}

// One lane group of wide_apply, the first items of its lanes in the cell
// (8 for every group but a cell's last).
[[gnu::target("avx2"), gnu::always_inline]] inline void node_group(const GridItemLanes& bk, const ItemTerms& tk,
                                                                   uint32_t items, __m256 m, __m128& moved,
                                                                   __m128& speed) {
  const __m128 damping = _mm_set1_ps(wc::kRippleDamping);
  const __m256 strength = _mm256_load_ps(bk.strength);
  const __m256 a = item_factor(tk);
  const __m256 tt = _mm256_mul_ps(m, strength);
  const __m256 moves = _mm256_cmp_ps(strength, _mm256_setzero_ps(), _CMP_GT_OQ);
  // Named values, not arrays, so that they stay in registers.
  __m256 c0, c1, c2, c3;
  item_moves(tk, tt, a, c0, c1, c2, c3);
  __m256 r04, r15, r26, r37;
  if (items == 8 && _mm256_movemask_ps(moves) == 0xff) {
    // Every item moves the node: each damps the velocity by the one factor.
    transpose_out(c0, c1, c2, c3, r04, r15, r26, r37);
    moved = _mm_add_ps(moved, _mm256_castps256_ps128(r04));
    speed = _mm_mul_ps(speed, damping);
    moved = _mm_add_ps(moved, _mm256_castps256_ps128(r15));
    speed = _mm_mul_ps(speed, damping);
    moved = _mm_add_ps(moved, _mm256_castps256_ps128(r26));
    speed = _mm_mul_ps(speed, damping);
    moved = _mm_add_ps(moved, _mm256_castps256_ps128(r37));
    speed = _mm_mul_ps(speed, damping);
    moved = _mm_add_ps(moved, _mm256_extractf128_ps(r04, 1));
    speed = _mm_mul_ps(speed, damping);
    moved = _mm_add_ps(moved, _mm256_extractf128_ps(r15, 1));
    speed = _mm_mul_ps(speed, damping);
    moved = _mm_add_ps(moved, _mm256_extractf128_ps(r26, 1));
    speed = _mm_mul_ps(speed, damping);
    moved = _mm_add_ps(moved, _mm256_extractf128_ps(r37, 1));
    speed = _mm_mul_ps(speed, damping);
    return;
  }
  const __m256 none = _mm256_set1_ps(-0.0f);
  c0 = _mm256_blendv_ps(none, c0, moves);
  c1 = _mm256_blendv_ps(none, c1, moves);
  c2 = _mm256_blendv_ps(none, c2, moves);
  c3 = _mm256_blendv_ps(none, c3, moves);
  transpose_out(c0, c1, c2, c3, r04, r15, r26, r37);
  const __m128 rows[8] = {_mm256_castps256_ps128(r04),   _mm256_castps256_ps128(r15),
                          _mm256_castps256_ps128(r26),   _mm256_castps256_ps128(r37),
                          _mm256_extractf128_ps(r04, 1), _mm256_extractf128_ps(r15, 1),
                          _mm256_extractf128_ps(r26, 1), _mm256_extractf128_ps(r37, 1)};
  // The ripple damping for an item with strength, else 1.0.
  alignas(32) float item_damping[8];
  _mm256_store_ps(item_damping, _mm256_blendv_ps(_mm256_set1_ps(1.0f), _mm256_set1_ps(wc::kRippleDamping), moves));
  for (uint32_t i = 0; i < items; ++i) {
    moved = _mm_add_ps(moved, rows[i]);
    speed = _mm_mul_ps(speed, _mm_broadcast_ss(&item_damping[i]));
  }
}

// The items' moves applied in the cell's order. An item without strength
// adds -0.0 to the displacement and multiplies the velocity by 1.0, which
// leave every value as it is. The full groups step on their own, the
// cell's last (if partial) after them.
[[gnu::target("avx2")]] void wide_apply(const GridItemLanes* b, const ItemTerms* t, uint32_t count, float weight,
                                        __m128* moved_io, __m128* speed_io) {
  const __m256 m = _mm256_set1_ps(weight);
  __m128 moved = *moved_io, speed = *speed_io;
  const uint32_t full = count / 8;
  for (uint32_t k = 0; k < full; ++k) node_group(b[k], t[k], 8, m, moved, speed);
  if (count % 8) node_group(b[full], t[full], count % 8, m, moved, speed);
  *moved_io = moved;
  *speed_io = speed;
}

// Eight items that all move both nodes, node a's moves in a0 to a3 and
// node b's in b0 to b3 lane by lane: item k of both (lanes 0 to 3 from the
// low halves, 4 to 7 from the high ones) added as each row is made, so that
// the rows stay in registers.
[[gnu::target("avx2"), gnu::always_inline]] inline void pair_rows_add(__m256 a0, __m256 a1, __m256 a2, __m256 a3,
                                                                      __m256 b0, __m256 b1, __m256 b2, __m256 b3,
                                                                      __m256 damping, __m256& moved, __m256& speed) {
  transpose_halves4(a0, a1, a2, a3);
  transpose_halves4(b0, b1, b2, b3);
  moved = _mm256_add_ps(moved, _mm256_permute2f128_ps(a0, b0, 0x20));
  speed = _mm256_mul_ps(speed, damping);
  moved = _mm256_add_ps(moved, _mm256_permute2f128_ps(a1, b1, 0x20));
  speed = _mm256_mul_ps(speed, damping);
  moved = _mm256_add_ps(moved, _mm256_permute2f128_ps(a2, b2, 0x20));
  speed = _mm256_mul_ps(speed, damping);
  moved = _mm256_add_ps(moved, _mm256_permute2f128_ps(a3, b3, 0x20));
  speed = _mm256_mul_ps(speed, damping);
  moved = _mm256_add_ps(moved, _mm256_permute2f128_ps(a0, b0, 0x31));
  speed = _mm256_mul_ps(speed, damping);
  moved = _mm256_add_ps(moved, _mm256_permute2f128_ps(a1, b1, 0x31));
  speed = _mm256_mul_ps(speed, damping);
  moved = _mm256_add_ps(moved, _mm256_permute2f128_ps(a2, b2, 0x31));
  speed = _mm256_mul_ps(speed, damping);
  moved = _mm256_add_ps(moved, _mm256_permute2f128_ps(a3, b3, 0x31));
  speed = _mm256_mul_ps(speed, damping);
}

// A group's rows for two nodes, item k's in rows[k]: the items that do not
// move a node (clear in its mask) give it -0.0, which adds nothing.
[[gnu::target("avx2"), gnu::always_inline]] inline void pair_rows(__m256 a0, __m256 a1, __m256 a2, __m256 a3,
                                                                  __m256 moves_a, __m256 b0, __m256 b1, __m256 b2,
                                                                  __m256 b3, __m256 moves_b, __m256 (&rows)[8]) {
  const __m256 none = _mm256_set1_ps(-0.0f);
  a0 = _mm256_blendv_ps(none, a0, moves_a);
  a1 = _mm256_blendv_ps(none, a1, moves_a);
  a2 = _mm256_blendv_ps(none, a2, moves_a);
  a3 = _mm256_blendv_ps(none, a3, moves_a);
  b0 = _mm256_blendv_ps(none, b0, moves_b);
  b1 = _mm256_blendv_ps(none, b1, moves_b);
  b2 = _mm256_blendv_ps(none, b2, moves_b);
  b3 = _mm256_blendv_ps(none, b3, moves_b);
  transpose_halves4(a0, a1, a2, a3);
  transpose_halves4(b0, b1, b2, b3);
  rows[0] = _mm256_permute2f128_ps(a0, b0, 0x20);
  rows[1] = _mm256_permute2f128_ps(a1, b1, 0x20);
  rows[2] = _mm256_permute2f128_ps(a2, b2, 0x20);
  rows[3] = _mm256_permute2f128_ps(a3, b3, 0x20);
  rows[4] = _mm256_permute2f128_ps(a0, b0, 0x31);
  rows[5] = _mm256_permute2f128_ps(a1, b1, 0x31);
  rows[6] = _mm256_permute2f128_ps(a2, b2, 0x31);
  rows[7] = _mm256_permute2f128_ps(a3, b3, 0x31);
}

// One lane group of wide_apply_pair, the first items of its lanes in the
// cell (8 for every group but a cell's last).
[[gnu::target("avx2"), gnu::always_inline]] inline void pair_group(const GridItemLanes& bk, const ItemTerms& tak,
                                                                   const ItemTerms& tbk, uint32_t items, __m256 ma,
                                                                   __m256 mb, __m256 damping, __m256& moved,
                                                                   __m256& speed) {
  const __m256 strength = _mm256_load_ps(bk.strength);
  const __m256 aa = item_factor(tak), ab = item_factor(tbk);
  const __m256 tta = _mm256_mul_ps(ma, strength), ttb = _mm256_mul_ps(mb, strength);
  const __m256 moves = _mm256_cmp_ps(strength, _mm256_setzero_ps(), _CMP_GT_OQ);
  __m256 a0, a1, a2, a3, b0, b1, b2, b3;
  item_moves(tak, tta, aa, a0, a1, a2, a3);
  item_moves(tbk, ttb, ab, b0, b1, b2, b3);
  if (items == 8 && _mm256_movemask_ps(moves) == 0xff) {
    pair_rows_add(a0, a1, a2, a3, b0, b1, b2, b3, damping, moved, speed);
    return;
  }
  __m256 rows[8];
  pair_rows(a0, a1, a2, a3, moves, b0, b1, b2, b3, moves, rows);
  alignas(32) float item_damping[8];
  _mm256_store_ps(item_damping, _mm256_blendv_ps(_mm256_set1_ps(1.0f), damping, moves));
  for (uint32_t i = 0; i < items; ++i) {
    moved = _mm256_add_ps(moved, rows[i]);
    speed = _mm256_mul_ps(speed, _mm256_broadcast_ss(&item_damping[i]));
  }
}

// wide_apply for two nodes of the cell at once, node a's values in the low
// halves and node b's in the high ones: each half takes its node's moves in
// the cell's order, and the two chains of sums step side by side. The full
// groups step on their own, the cell's last (if partial) after them.
[[gnu::target("avx2")]] void wide_apply_pair(const GridItemLanes* b, const ItemTerms* ta, const ItemTerms* tb,
                                             uint32_t count, float weight_a, float weight_b, __m256* moved_io,
                                             __m256* speed_io) {
  const __m256 ma = _mm256_set1_ps(weight_a), mb = _mm256_set1_ps(weight_b);
  const __m256 damping = _mm256_set1_ps(wc::kRippleDamping);
  __m256 moved = *moved_io, speed = *speed_io;
  const uint32_t full = count / 8;
  for (uint32_t k = 0; k < full; ++k) pair_group(b[k], ta[k], tb[k], 8, ma, mb, damping, moved, speed);
  if (count % 8) pair_group(b[full], ta[full], tb[full], count % 8, ma, mb, damping, moved, speed);
  *moved_io = moved;
  *speed_io = speed;
}

// One lane group of wide_apply_two, the first left_a and left_b items of
// its lanes in the two cells (8 and 8 for every group but the last).
[[gnu::target("avx2"), gnu::always_inline]] inline void two_group(const GridItemLanes& bak, const GridItemLanes& bbk,
                                                                  const ItemTerms& tak, const ItemTerms& tbk,
                                                                  uint32_t left_a, uint32_t left_b, __m256 ma,
                                                                  __m256 mb, __m256 damping, __m256& moved,
                                                                  __m256& speed) {
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256 strength_a = _mm256_load_ps(bak.strength), strength_b = _mm256_load_ps(bbk.strength);
  const __m256 aa = item_factor(tak), ab = item_factor(tbk);
  const __m256 tta = _mm256_mul_ps(ma, strength_a), ttb = _mm256_mul_ps(mb, strength_b);
  __m256 moves_a = _mm256_cmp_ps(strength_a, _mm256_setzero_ps(), _CMP_GT_OQ);
  __m256 moves_b = _mm256_cmp_ps(strength_b, _mm256_setzero_ps(), _CMP_GT_OQ);
  __m256 a0, a1, a2, a3, b0, b1, b2, b3;
  item_moves(tak, tta, aa, a0, a1, a2, a3);
  item_moves(tbk, ttb, ab, b0, b1, b2, b3);
  if ((left_a & left_b) == 8 && _mm256_movemask_ps(_mm256_and_ps(moves_a, moves_b)) == 0xff) {
    pair_rows_add(a0, a1, a2, a3, b0, b1, b2, b3, damping, moved, speed);
    return;
  }
  // Only an item of the node's cell (not a lane past it) moves it.
  moves_a = _mm256_and_ps(moves_a, _mm256_castsi256_ps(_mm256_cmpgt_epi32(_mm256_set1_epi32(int32_t(left_a)), lane)));
  moves_b = _mm256_and_ps(moves_b, _mm256_castsi256_ps(_mm256_cmpgt_epi32(_mm256_set1_epi32(int32_t(left_b)), lane)));
  __m256 rows[8];
  pair_rows(a0, a1, a2, a3, moves_a, b0, b1, b2, b3, moves_b, rows);
  alignas(32) float damping_a[8], damping_b[8];
  _mm256_store_ps(damping_a, _mm256_blendv_ps(_mm256_set1_ps(1.0f), damping, moves_a));
  _mm256_store_ps(damping_b, _mm256_blendv_ps(_mm256_set1_ps(1.0f), damping, moves_b));
  const uint32_t items = std::max(left_a, left_b);
  for (uint32_t i = 0; i < items; ++i) {
    moved = _mm256_add_ps(moved, rows[i]);
    speed = _mm256_mul_ps(speed, _mm256_set_m128(_mm_broadcast_ss(&damping_b[i]), _mm_broadcast_ss(&damping_a[i])));
  }
}

// wide_apply_pair for two nodes of different cells, node a's count_a items
// in the low halves and node b's count_b in the high ones, over the lane
// groups both reach; answers how many that was. In a group where one node
// has fewer items, or an item without strength, that half adds -0.0 and
// damps by 1.0 for it, which leave its values as they are. The groups full
// in both cells step on their own, the last one both reach (if not) after
// them.
[[gnu::target("avx2")]] uint32_t wide_apply_two(const GridItemLanes* ba, const GridItemLanes* bb, const ItemTerms* ta,
                                              const ItemTerms* tb, uint32_t count_a, uint32_t count_b, float weight_a,
                                              float weight_b, __m256* moved_io, __m256* speed_io) {
  const __m256 ma = _mm256_set1_ps(weight_a), mb = _mm256_set1_ps(weight_b);
  const __m256 damping = _mm256_set1_ps(wc::kRippleDamping);
  const uint32_t common = std::min(count_a, count_b);
  __m256 moved = *moved_io, speed = *speed_io;
  const uint32_t full = common / 8;
  for (uint32_t k = 0; k < full; ++k) two_group(ba[k], bb[k], ta[k], tb[k], 8, 8, ma, mb, damping, moved, speed);
  if (common % 8) {
    const uint32_t first = 8 * full;
    two_group(ba[full], bb[full], ta[full], tb[full], std::min(count_a - first, 8u), std::min(count_b - first, 8u), ma,
              mb, damping, moved, speed);
  }
  *moved_io = moved;
  *speed_io = speed;
  return (common + 7) / 8;
}

// Whether a tint item of the cell's count items reaches the rest place r.
[[gnu::target("avx2")]] bool wide_tinted(const GridItemLanes* b, uint32_t count, const Vec4& r) {
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  for (uint32_t first = 0; first < count; first += 8) {
    const GridItemLanes& bk = b[first / 8];
    // A tint item with a reach, of the cell's items (not a lane past them).
    const __m256 reach = _mm256_load_ps(bk.reach);
    const __m256i kind = _mm256_load_si256(reinterpret_cast<const __m256i*>(bk.kind));
    const __m256i held = _mm256_cmpgt_epi32(_mm256_set1_epi32(int32_t(std::min(count - first, 8u))), lane);
    const __m256 tints = _mm256_and_ps(
        _mm256_and_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(kind, _mm256_set1_epi32(int32_t(wc::kTintItemKind)))),
                      _mm256_castsi256_ps(held)),
        _mm256_cmp_ps(reach, _mm256_setzero_ps(), _CMP_GT_OQ));
    if (_mm256_testz_ps(tints, tints)) continue;
    const __m256 ex = _mm256_sub_ps(_mm256_load_ps(bk.x), _mm256_set1_ps(r.x));
    const __m256 ey = _mm256_sub_ps(_mm256_load_ps(bk.y), _mm256_set1_ps(r.y));
    const __m256 ez = _mm256_sub_ps(_mm256_load_ps(bk.z), _mm256_set1_ps(r.z));
    const __m256 ew = _mm256_sub_ps(_mm256_load_ps(bk.w), _mm256_set1_ps(r.w));
    const __m256 ee = _mm256_add_ps(
        _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(ex, ex), _mm256_mul_ps(ey, ey)), _mm256_mul_ps(ez, ez)),
        _mm256_mul_ps(ew, ew));
    const __m256 hit = _mm256_and_ps(tints, _mm256_cmp_ps(ee, reach, _CMP_NGT_UQ));
    if (_mm256_movemask_ps(hit)) return true;
  }
  return false;
}

// The tint on the node where a tint item of the cell reaches its rest
// place. Only an item with a reach tints: most cells hold none.
[[gnu::target("avx2"), gnu::always_inline]] inline void wide_tint(ShapePartRecord* n, const NodeStepInputs& in,
                                                                  const ItemGridCell& cell) {
  if (!in.tint || !cell.reach || !wide_tinted(cell.lanes, cell.count, n->position)) return;
  for (int c = 0; c < 3; ++c) n->highlight_colour[c] = in.tint[c];
  n->highlight_on = 1;
}

// cell_items over the cell's lane groups in three passes: the items'
// terms, their sines, then their moves in order. Tint items all write the
// same tint, so one hit is enough, and it does not matter where in the
// cell's order it comes.
template <class Sines>
[[gnu::target("avx2"), gnu::always_inline]] inline void cell_items_lanes(ShapePartRecord* n, const NodeStepInputs& in,
                                                                         const ItemGridCell& cell, const Vec4& q) {
  ItemLanes& lanes = *in.lanes;
  const GridItemLanes* blocks = cell.lanes;
  const uint32_t block_count = (cell.count + 7) / 8;
  if (lanes.terms.size() < block_count) lanes.terms.resize(block_count + block_count / 2);
  ItemTerms* terms = lanes.terms.data();
  Sines::run(terms, block_count, wide_terms<Sines::kLargest>(blocks, block_count, q, n->normal, terms));
  __m128 moved = _mm_loadu_ps(&n->normal_offset.x);
  __m128 speed = _mm_loadu_ps(&n->aux_vector.x);
  wide_apply(blocks, terms, cell.count, n->weight, &moved, &speed);
  _mm_storeu_ps(&n->normal_offset.x, moved);
  _mm_storeu_ps(&n->aux_vector.x, speed);
  wide_tint(n, in, cell);
}

// cell_items_lanes for nodes a and b, of cells ca and cb (the one cell or
// two), at qa and qb: the groups both nodes' cells reach side by side, then
// the longer cell's rest on its own.
template <class Sines>
[[gnu::target("avx2"), gnu::always_inline]] inline void cell_pair_lanes(ShapePartRecord* a, ShapePartRecord* b,
                                                                        const NodeStepInputs& in,
                                                                        const ItemGridCell& ca, const ItemGridCell& cb,
                                                                        const Vec4& qa, const Vec4& qb) {
  ItemLanes& lanes = *in.lanes;
  const uint32_t blocks_a = (ca.count + 7) / 8, blocks_b = (cb.count + 7) / 8;
  const uint32_t block_count = blocks_a + blocks_b;
  if (lanes.terms.size() < block_count) lanes.terms.resize(block_count + block_count / 2);
  ItemTerms* ta = lanes.terms.data();
  ItemTerms* tb = ta + blocks_a;
  const __m256 largest_a = wide_terms<Sines::kLargest>(ca.lanes, blocks_a, qa, a->normal, ta);
  const __m256 largest_b = wide_terms<Sines::kLargest>(cb.lanes, blocks_b, qb, b->normal, tb);
  Sines::run(ta, block_count, _mm256_max_ps(largest_a, largest_b));
  __m256 moved = _mm256_set_m128(_mm_loadu_ps(&b->normal_offset.x), _mm_loadu_ps(&a->normal_offset.x));
  __m256 speed = _mm256_set_m128(_mm_loadu_ps(&b->aux_vector.x), _mm_loadu_ps(&a->aux_vector.x));
  uint32_t done = blocks_a;
  if (ca.lanes == cb.lanes && ca.count == cb.count)
    wide_apply_pair(ca.lanes, ta, tb, ca.count, a->weight, b->weight, &moved, &speed);
  else
    done = wide_apply_two(ca.lanes, cb.lanes, ta, tb, ca.count, cb.count, a->weight, b->weight, &moved, &speed);
  __m128 moved_a = _mm256_castps256_ps128(moved), moved_b = _mm256_extractf128_ps(moved, 1);
  __m128 speed_a = _mm256_castps256_ps128(speed), speed_b = _mm256_extractf128_ps(speed, 1);
  if (done < blocks_a)
    wide_apply(ca.lanes + done, ta + done, ca.count - 8 * done, a->weight, &moved_a, &speed_a);
  if (done < blocks_b)
    wide_apply(cb.lanes + done, tb + done, cb.count - 8 * done, b->weight, &moved_b, &speed_b);
  _mm_storeu_ps(&a->normal_offset.x, moved_a);
  _mm_storeu_ps(&b->normal_offset.x, moved_b);
  _mm_storeu_ps(&a->aux_vector.x, speed_a);
  _mm_storeu_ps(&b->aux_vector.x, speed_b);
  wide_tint(a, in, ca);
  wide_tint(b, in, cb);
}

[[gnu::target("avx2")]] void cell_items_wide(ShapePartRecord* n, const NodeStepInputs& in, const ItemGridCell& cell,
                                             const Vec4& q) {
  cell_items_lanes<WideSines>(n, in, cell, q);
}
[[gnu::target("avx2")]] void cell_pair_wide(ShapePartRecord* a, ShapePartRecord* b, const NodeStepInputs& in,
                                            const ItemGridCell& ca, const ItemGridCell& cb, const Vec4& qa,
                                            const Vec4& qb) {
  cell_pair_lanes<WideSines>(a, b, in, ca, cb, qa, qb);
}
// The same with the fused sines.
[[gnu::target("avx2")]] void cell_items_fused(ShapePartRecord* n, const NodeStepInputs& in, const ItemGridCell& cell,
                                              const Vec4& q) {
  cell_items_lanes<FusedSines>(n, in, cell, q);
}
[[gnu::target("avx2")]] void cell_pair_fused(ShapePartRecord* a, ShapePartRecord* b, const NodeStepInputs& in,
                                             const ItemGridCell& ca, const ItemGridCell& cb, const Vec4& qa,
                                             const Vec4& qb) {
  cell_pair_lanes<FusedSines>(a, b, in, ca, cb, qa, qb);
}
// The same with the sines of AVX-512.
[[gnu::target("avx2")]] void cell_items_wider(ShapePartRecord* n, const NodeStepInputs& in, const ItemGridCell& cell,
                                              const Vec4& q) {
  cell_items_lanes<WiderSines>(n, in, cell, q);
}
[[gnu::target("avx2")]] void cell_pair_wider(ShapePartRecord* a, ShapePartRecord* b, const NodeStepInputs& in,
                                             const ItemGridCell& ca, const ItemGridCell& cb, const Vec4& qa,
                                             const Vec4& qb) {
  cell_pair_lanes<WiderSines>(a, b, in, ca, cb, qa, qb);
}

std::atomic<bool> wide_items_allowed{true};
std::atomic<bool> wider_sines_allowed{true};

bool wider_sines_there() { return cpu_has_avx2() && cpu_has_avx512(); }

// The cell items' paths for one node and for a pair (none on the baseline):
// the fused sines where the processor and fma_fused allow them.
void cell_items_paths(NodeStepInputs* in) {
  if (!cpu_has_avx2() || !wide_items_allowed.load(std::memory_order_relaxed)) {
    in->cell_items = &cell_items;
    in->cell_pair = nullptr;
  } else if (wider_sines_there() && wider_sines_allowed.load(std::memory_order_relaxed)) {
    in->cell_items = &cell_items_wider;
    in->cell_pair = &cell_pair_wider;
  } else if (fma_fused()) {
    in->cell_items = &cell_items_fused;
    in->cell_pair = &cell_pair_fused;
  } else {
    in->cell_items = &cell_items_wide;
    in->cell_pair = &cell_pair_wide;
  }
}
bool wide_items_there() { return cpu_has_avx2(); }
#else
std::atomic<bool> wide_items_allowed{true};
std::atomic<bool> wider_sines_allowed{true};
bool wider_sines_there() { return false; }
void cell_items_paths(NodeStepInputs* in) {
  in->cell_items = &cell_items;
  in->cell_pair = nullptr;
}
bool wide_items_there() { return false; }
#endif

// Push sources, heat, colours, grid items' ripples and tints, the wave and
// push sources, then the node's place this frame and its light from the
// wave that reaches it: node_forces_before, the items of the cell at q
// (the node's place after its motion), then node_forces_after.
void node_forces_before(ShapePartRecord* n, const NodeStepInputs& in, ItemGridCell* cell, Vec4* q) {
  const MeshPassParams* params = in.params;
  const Vec4 r = n->position;
  const Vec4 nv = n->normal;
  Vec4& v = n->aux_vector;
  *q = v4_add(r, n->normal_offset);
  (void)item_grid_cell_get(&mesh_item_grid, q, cell);
  for (int32_t i = 0; i < params->source_count; ++i) {
    const Vec4 e = v4_sub(r, params->sources[i].position);
    const float d2 = v4_dot(e, e);
    // A source on the node's rest place has no direction to push along.
    if (!(d2 > 0.0f)) continue;
    const float k = wc::kCouplingConstant * (wc::kSourceNumerator / (d2 * wc::kSourceDistanceScale));
    v = Vec4{std::fma(nv.x, k, v.x), std::fma(nv.y, k, v.y), std::fma(nv.z, k, v.z), std::fma(nv.w, k, v.w)};
  }
  n->fade = n->fade - in.heat_decay;
  if (!(n->fade > 0.0f)) n->fade = 0.0f;
  for (int c = 0; c < 4; ++c) {
    n->colour[c] = (&in.colour_a.x)[c];
    n->base_colour[c] = (&in.colour_b.x)[c];
  }
}

void node_forces_after(ShapePartRecord* n, const NodeStepInputs& in) {
  const MeshPassParams* params = in.params;
  const Vec4 r = n->position;
  const Vec4 nv = n->normal;
  const float m = n->weight;
  Vec4& d = n->normal_offset;
  Vec4& v = n->aux_vector;
  if (params->wave_enable) {
    Vec4 dir;
    const float x = direction(v4_sub(r, params->wave_position), &dir) + wc::kDistanceOffset;
    const float s = float_sine(x * wc::kWaveFrequency);
    const float g = (wc::kWaveAmplitude * s) / (x * wc::kFalloffScale);
    v = v4_add(v, v4_mul(v4_sub(v4_mul(dir, wc::kRadialWeight), nv), g));
  }
  if (params->push_enable) {
    Vec4 dir;
    const float dist = direction(v4_sub(r, params->push_position), &dir);
    const float k = wc::kPushAmplitude / ((dist + wc::kDistanceOffset) * wc::kFalloffScale);
    v = v4_add(v, v4_mul(v4_mul(v4_sub(v4_mul(dir, wc::kRadialWeight), nv), m), k));
  }
  n->step_input[0] = 1.0f;
  n->step_input[1] = 1.0f;
  n->step_flag = 0;
  n->frame_position = v4_add(r, d);
  Vec4 light;
  (void)grid_wave_apply_planned(in.wave_plan, &n->frame_position, int32_t(n->tag), &n->step_input[0], &n->step_input[1],
                                &light, &n->step_flag);
  n->tint[0] = light.x;
  n->tint[1] = light.y;
  n->tint[2] = light.z;
  n->tint[3] = light.w;
}

}  // namespace

void mesh_pass_params_init(MeshPassParams* p) {
  p->wave_position = Vec4{};
  p->push_position = Vec4{};
  for (Vec4& f : p->focus_points) f = Vec4{};
  for (PushSource& s : p->sources) s.position = Vec4{};
  for (Vec4& c : p->link_colours) c = Vec4{1.0f, 1.0f, 1.0f, 1.0f};
}

namespace {
void mesh_pass_params_exit() { mesh_pass_params = MeshPassParams{}; }
}  // namespace

void mesh_pass_params_start() {
  mesh_pass_params_init(&mesh_pass_params);
  // A run starts with the ribbons faded out; play fades them in.
  ribbon_width_scale.store(0.0f, std::memory_order_relaxed);
  exit_thunk_register(&mesh_pass_params_exit, "mesh_pass_params");
}

bool mesh_node_pass_allow_wide(bool allowed) {
  wide_items_allowed.store(allowed, std::memory_order_relaxed);
  return wide_items_there();
}

bool mesh_node_pass_allow_wider(bool allowed) {
  wider_sines_allowed.store(allowed, std::memory_order_relaxed);
  return wider_sines_there();
}

namespace {

// What every node step of one call shares; false when the pass does nothing.
bool node_step_inputs(MeshPassParams* params, NodeStepInputs* in) {
  if (params->skip) return false;
  const MeshColourBlockA* block_a = mesh_colour_block_a();
  const MeshColourBlockB* block_b = mesh_colour_block_b();
  if (!block_a || !block_b) return false;
  in->params = params;
  in->colour_a = v4_from(block_a->colour);
  in->colour_b = v4_from(block_b->colour);
  in->heat_decay = mesh_step_scale * params->step_length * wc::kHeatDecayRate;
  in->tint = render_play_source().tint_colour();
  in->waves = active_falloff_list();
  grid_wave_plan(in->waves, &in->wave_plan);
  cell_items_paths(in);
#if defined(__x86_64__)
  in->lanes = &item_lanes;
#endif
  return true;
}

VANTOR_FMA_TARGET void node_motion_fused(ShapePartRecord* n, const MeshPassParams* params) { node_motion(n, params); }
void node_motion_plain(ShapePartRecord* n, const MeshPassParams* params) { node_motion(n, params); }

// Whether a grid wave of the list reads node b when it lights node a: its
// link for a's tag points there.
bool wave_reads(const GridWaveList& waves, const ShapePartRecord* a, const ShapePartRecord* b) {
  const int32_t index = int32_t(a->tag);
  for (int32_t k = 0; k < waves.count; ++k) {
    const GridWave* w = waves.waves[k];
    if (index >= 0 && index < w->link_count && w->links[index].point == b) return true;
  }
  return false;
}

// Node by node, each one's motion, then its forces. Where the AVX2 path
// has pairs, a node's items wait for the next node's motion and first
// forces: neither reads the other's record (unless a wave links the first
// one's light to the next), so the order changes nothing; the two nodes
// then take their cells' items together, whether one cell or two.
void nodes_step(const NodeStepInputs& in, int32_t start, int32_t end) {
  const bool fused = fma_fused();
  // The node whose items wait, if any.
  ShapePartRecord* waiting = nullptr;
  ItemGridCell waiting_cell;
  Vec4 waiting_q;
  for (int32_t i = start; i < end; ++i) {
    ShapePartRecord* n = &mesh_nodes[i];
    if (fused)
      node_motion_fused(n, in.params);
    else
      node_motion_plain(n, in.params);
    ItemGridCell cell;
    Vec4 q;
    node_forces_before(n, in, &cell, &q);
    if (waiting) {
      if (cell.count > 0) {
        in.cell_pair(waiting, n, in, waiting_cell, cell, waiting_q, q);
        node_forces_after(waiting, in);
        node_forces_after(n, in);
        waiting = nullptr;
        continue;
      }
      in.cell_items(waiting, in, waiting_cell, waiting_q);
      node_forces_after(waiting, in);
      waiting = nullptr;
    }
    if (in.cell_pair && cell.count > 0 && i + 1 < end && !wave_reads(in.waves, n, n + 1)) {
      waiting = n;
      waiting_cell = cell;
      waiting_q = q;
      continue;
    }
    if (cell.count > 0) in.cell_items(n, in, cell, q);
    node_forces_after(n, in);
  }
}

}  // namespace

void mesh_node_pass(MeshPassParams* params, int32_t task) {
  if (task >= wc::kFirstGeometryTask) return;
  if (params->skip) return;
  if (!mesh_colour_block_a() || !mesh_colour_block_b()) return;
  if (task == -1 || task == 0) {
    neighbour_sums();
    if (task == 0) return;
  }
  int32_t start = 0;
  int32_t end = mesh_node_count;
  if (task != -1) {
    start = (task - 1) * wc::kNodesPerTask;
    end = task * wc::kNodesPerTask;
    if (mesh_node_count < end || task == 2) end = mesh_node_count;
  }
  if (start >= end) return;
  NodeStepInputs in;
  if (!node_step_inputs(params, &in)) return;
  nodes_step(in, start, end);
}

void mesh_node_pass_chunks(MeshPassParams* params, std::atomic<int32_t>& next_chunk) {
  NodeStepInputs in;
  if (!node_step_inputs(params, &in)) return;
  for (;;) {
    const int32_t start = next_chunk.fetch_add(1, std::memory_order_relaxed) * wc::kNodesPerChunk;
    if (start >= mesh_node_count) return;
    nodes_step(in, start, std::min(start + wc::kNodesPerChunk, mesh_node_count));
  }
}

}  // namespace vantor
