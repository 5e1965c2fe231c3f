// Per-call cost of the vector and matrix routines in the mix one entity
// draw uses: the spawn pulse's scale and product, the placement copy, a
// normalisation, a point transform, the signed turn and a random draw; and
// an object's orientation from its normal; a burst's draw inside a sphere
// on the plain path (0) and the fused one (1).
#include <benchmark/benchmark.h>

#include "entities/entity/entity_draw.h"
#include "platform/maths/fma_paths.h"
#include "platform/maths/random.h"
#include "platform/maths/vector_math.h"

namespace {
using namespace vantor;

Mat44 placement() {
  Mat44 m;
  mat44_identity(&m);
  m.m[0][1] = 0.25f;
  m.m[3][0] = 12.0f;
  m.m[3][1] = -7.0f;
  return m;
}

void BM_MatrixMultiply(benchmark::State& state) {
  Mat44 a = placement(), b = placement(), out;
  for (auto _ : state) {
    matrix_multiply(&out, &a, &b);
    benchmark::DoNotOptimize(out);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MatrixMultiply);

// A rotation by an angle and a vector turned by one, over a table of axes,
// half the angles zero as in play; the time per pair.
void BM_TurnsByAngle(benchmark::State& state) {
  Vec4 axes[32], vs[32];
  float angles[32];
  for (int i = 0; i < 32; ++i) {
    axes[i] = Vec4{0.6f, float(i % 5) * 0.2f, 0.8f, 0.0f};
    vec4_normalize(&axes[i]);
    vs[i] = Vec4{1.0f, float(i) * 0.1f, -2.0f, 0.0f};
    angles[i] = i % 2 ? 0.0f : 0.05f * float(i);
  }
  Mat44 out;
  for (auto _ : state) {
    for (int i = 0; i < 32; ++i) {
      rotation_from_axis_angle(&out, &axes[i], angles[i]);
      benchmark::DoNotOptimize(out);
      Vec4 r = vec4_rotated(vs[i], axes[i], angles[i]);
      benchmark::DoNotOptimize(r);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 32);
}
BENCHMARK(BM_TurnsByAngle);

void BM_MatrixScaleAndCopy(benchmark::State& state) {
  Mat44 m = placement(), out;
  const Vec4 s{1.5f, 1.5f, 1.5f, 1.5f};
  for (auto _ : state) {
    matrix_scale(&out, &m, &s);
    matrix_copy(&m, &out);
    benchmark::DoNotOptimize(m);
  }
}
BENCHMARK(BM_MatrixScaleAndCopy);

void BM_Normalisers(benchmark::State& state) {
  Vec4 v{3.0f, 1.0f, 4.0f, 0.0f}, out;
  for (auto _ : state) {
    Vec4 w = v;
    benchmark::DoNotOptimize(vec4_normalize(&w));
    vec4_normalize_to(&out, &v);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_Normalisers);

void BM_SignedAngle(benchmark::State& state) {
  const Vec4 a{1.0f, 0.0f, 0.0f, 0.0f}, b{0.6f, 0.8f, 0.0f, 0.0f}, c{0.0f, 1.0f, 0.0f, 0.0f};
  for (auto _ : state) benchmark::DoNotOptimize(vec_angle_and_side(&a, &b, &c));
}
BENCHMARK(BM_SignedAngle);

void BM_RandomFloatUpto(benchmark::State& state) {
  RandomMt19937 gen;
  mt19937_seed(&gen, 5489);
  for (auto _ : state) benchmark::DoNotOptimize(random_float_upto(&gen, 2.0f));
}
BENCHMARK(BM_RandomFloatUpto);

void BM_RandomVectorInSphere(benchmark::State& state) {
  fma_paths_allowed = uint8_t(state.range(0));
  RandomMt19937 g{};
  mt19937_seed(&g, 94);
  Vec4 v;
  for (auto _ : state) {
    random_vector_in_sphere(&v, &g, 40.0f);
    benchmark::DoNotOptimize(v);
  }
  fma_paths_allowed = 1;
}
BENCHMARK(BM_RandomVectorInSphere)->Arg(0)->Arg(1);

// An object's matrix from its field normal, copied out at once as the
// world update keeps it; the position moves a little each time.
void BM_OrientationFromNormalKept(benchmark::State& state) {
  Vec4 p{10.0f, -4.0f, 2.0f, 1.0f};
  const Vec4 d{0.6f, 0.8f, 0.0f, 0.0f}, n{0.0f, 0.0f, 1.0f, 0.0f};
  Mat44 kept;
  for (auto _ : state) {
    Mat44 m;
    orientation_from_normal(&m, &p, &d, &n);
    kept = m;
    benchmark::DoNotOptimize(kept);
    p.x = kept.m[3][0] + 0.25f;
  }
}
BENCHMARK(BM_OrientationFromNormalKept);

// One member's spawn-pulse draw: two copies, each a scale, a product and
// the transform of one outline point.
void BM_OneEntityDrawMix(benchmark::State& state) {
  const Mat44 place = placement();
  const Vec4 point{6.0f, 0.0f, 0.0f, 1.0f};
  for (auto _ : state) {
    for (int i = 0; i < 2; ++i) {
      const float s = 0.5f + 0.75f * float(i);
      Mat44 scale, q;
      mat44_identity(&scale);
      const Vec4 k{s, s, s, s};
      matrix_scale(&scale, &scale, &k);
      matrix_multiply(&q, &scale, &place);
      Vec4 out;
      vec4_transform_mat4(&out, &point, &q);
      benchmark::DoNotOptimize(out);
    }
  }
}
BENCHMARK(BM_OneEntityDrawMix);

// A pulsing copy's matrix: the scaled identity times the placement built
// and multiplied (0), or made at once by the pulse draw's own (1).
void BM_PulseCopyMatrix(benchmark::State& state) {
  const Mat44 place = placement();
  const bool direct = state.range(0) != 0;
  float s = 0.5f;
  for (auto _ : state) {
    Mat44 q;
    if (direct) {
      entity_pulse_matrix(&q, &place, s);
    } else {
      Mat44 scale;
      mat44_identity(&scale);
      const Vec4 k{s, s, s, s};
      matrix_scale(&scale, &scale, &k);
      matrix_multiply(&q, &scale, &place);
    }
    benchmark::DoNotOptimize(q);
    s = q.m[0][0] > 4.0f ? 0.5f : s + 0.125f;
  }
}
BENCHMARK(BM_PulseCopyMatrix)->Arg(0)->Arg(1);

}  // namespace
