/*
 * Colours a point from six lights circling with the effect time, and turns bursts of sparks into
 * posted effect requests. A typical burst stops first if particles are suppressed, takes its two
 * colours from the field or the caller, scales its count, then draws vectors and blend fractions
 * and posts one request per spark. The emitters share game_random with other code, so the order
 * and number of draws are part of their behaviour: one draw added, dropped or moved changes every
 * later result. global_time and effect_palette feed every field sample, and only
 * random_in_ball_lcg uses effect_lcg_state.
 */
#include "game/world/effect_emitters.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "platform/maths/float_convert.h"
#include "game/data/data_params.h"
#include "game/flow/constants.h"
#include "platform/maths/random.h"
#include "platform/maths/random_many.h"
#include "platform/maths/vec4_ops.h"
#include "platform/system/exit_table.h"
#include "render/api/effect_records.h"
#include "render/api/frame_step.h"
#include "render/batches/effect_requests.h"

namespace vantor {

namespace fc = flow_constants;

float global_time = fc::kEffectTimeStart;
uint32_t effect_lcg_state = fc::kEffectLcgStart;

namespace {
constexpr EffectPalette palette_load() {
  EffectPalette p{};
  for (int i = 0; i < 6; ++i) {
    p.red[i] = fc::kPaletteRed[i];
    p.green[i] = fc::kPaletteGreen[i];
    p.blue[i] = fc::kPaletteBlue[i];
  }
  return p;
}

// Runs at both ends of a run, called by the init and registered as its exit thunk, so it must set
// every value the module keeps between calls.
void effect_values_load() {
  global_time = fc::kEffectTimeStart;
  effect_lcg_state = fc::kEffectLcgStart;
  effect_palette = palette_load();
}
}  // namespace

EffectPalette effect_palette = palette_load();

void effect_time_and_palette_init() {
  effect_values_load();
  exit_thunk_register(&effect_values_load, "effect_time_and_palette");
}

namespace {

// f of 0 gives a and f of 1 gives b, w included; f is not clamped. Components 0.2 and 0.6 at f
// 0.25 give 0.3.
Vec4 blend(const Vec4& a, const Vec4& b, float f) {
  return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f, a.w + (b.w - a.w) * f};
}

float effect_brightness() {
  const EffectParams* p = effect_params_get();
  return p != nullptr ? p->effect_brightness : fc::kEffectBrightnessDefault;
}

// The two wave samples around a spread drawn from game_random.
struct ColourPair {
  Vec4 a, b;
};
// A single draw picks a centre phase, and the samples are taken kHalfSpread to either side, so
// they stay the same phase distance apart whatever the draw. b is dimmed further than a. Clamp 0
// and saturation 1.0 leave the raw field colour.
ColourPair wave_pair(const Vec4* position, bool brightness) {
  const float u = float(mt19937_next(&game_random()));
  const float a = std::fma(u, fc::kSpreadScale, -1.0f);
  const float o = fc::kSpreadAmplitude * a;
  Vec4 c1, c2;
  wave_vectors_compute(&c1, position, o - fc::kHalfSpread, 0, 1.0f);
  wave_vectors_compute(&c2, position, o + fc::kHalfSpread, 0, 1.0f);
  const float k = brightness ? effect_brightness() : 1.0f;
  return {v4_mul(c1, k), v4_mul(v4_mul(c2, fc::kSecondColourDim), k)};
}

// The result can be zero, and the callers differ on that: some raise it to one volley, some emit
// nothing. A count of 48 at scale 0.5 gives 24.
int32_t particle_number(int32_t count) {
  return float_to_int32_saturating(float(count) * particle_emit_scale_get());
}

float fraction() { return float(mt19937_next(&game_random())) * fc::kFractionScale; }

void ball(Vec4* v, float speed) { random_vector_in_sphere(v, &game_random(), fc::kBallRadiusFactor * speed); }

void post(const Vec4* position, float x, float y, float z, const Vec4& colour) {
  const Vec4 velocity{x, y, z, 0.0f};
  effect_request_post(position, &velocity, &colour);
}

// V; a fraction; the six permutations; a fraction; the six negated.
void full_volley(const Vec4* position, float speed, const ColourPair& c) {
  Vec4 v;
  ball(&v, speed);
  const Vec4 first = blend(c.a, c.b, fraction());
  const float x = v.x, y = v.y, z = v.z;
  // Permuting or negating the axes keeps the length, so all twelve sparks share one speed and
  // their velocities cancel out. For v = (1, 2, 3) the six are (1,2,3), (2,1,3), (1,3,2), (2,3,1),
  // (3,1,2) and (3,2,1).
  const float axes[6][3] = {{x, y, z}, {y, x, z}, {x, z, y}, {y, z, x}, {z, x, y}, {z, y, x}};
  for (const auto& a : axes) post(position, a[0], a[1], a[2], first);
  const Vec4 second = blend(c.a, c.b, fraction());
  for (const auto& a : axes) post(position, -a[0], -a[1], -a[2], second);
}

// Anything below 24, zero and negatives included, gives one volley; 35 gives 2, the remainder
// being dropped.
int32_t volleys_at_least_one(int32_t n) { return n >= 24 ? n / 12 : 1; }
}  // namespace

namespace {

// The clamp and the saturation, on the summed colour.
[[gnu::always_inline]] inline void wave_colour_finish(Vec4* out, Vec4 c, uint8_t clamp, float saturation) {
  // Only a component above 1.0 triggers the scaling: (3, 4, 0) becomes (0.6, 0.8, 0), while (0.9,
  // 0.9, 0.9) stays although it is longer than 1. The copy has w at 0 so that the weight sum in
  // c.w neither counts in the length nor changes.
  if (clamp && (c.x > 1.0f || c.y > 1.0f || c.z > 1.0f)) {
    Vec4 v{c.x, c.y, c.z, 0.0f};
    vec4_normalize(&v);
    c.x = v.x, c.y = v.y, c.z = v.z;
  }
  // Exactly 1.0 skips the step, since subtracting the grey level and adding it back could round.
  // It follows the clamp, so a saturation above 1 can lift a component past 1.0 again.
  if (!(saturation == 1.0f)) colour_saturation_apply(&c, saturation);
  *out = c;
}

}  // namespace

void wave_vectors_compute_plain(Vec4* out, const Vec4* point, float phase, uint8_t clamp, float saturation) {
  const float s = fc::kFullTurn * fc::kLightSpacing;
  float weight[6];
  float total = 0.0f;
  for (int i = 0; i < 6; ++i) {
    const float t = global_time;
    float base;
    // The multiplier table starts at the third light: light 2 reads element 0 and light 5 reads
    // element 3.
    if (i == 0) base = t + s * 0.0f;
    else if (i == 1) base = t + s;
    else base = t + s * fc::kLightMultipliers[i - 2];
    const float angle = base + phase;
    const double sine = std::sin(double(angle));
    const double cosine = std::cos(double(angle));
    // The lights lie on a circle of radius kFieldRadius around (0, kFieldRadius), at z 0 and w 1.
    // The product is formed in double and rounded to float once; the vector form has to do the
    // same to match.
    const float x = float(double(fc::kFieldRadius) * cosine);
    const float y = float(double(fc::kFieldRadius) * (sine + 1.0));
    const float dx = point->x - x, dy = point->y - y, dw = point->w - 1.0f;
    const float d2 = dx * dx + dy * dy + point->z * point->z + dw * dw;
    weight[i] = 1.0f / d2;
    total += weight[i];
  }
  // Dividing by the total makes the weights shares of one, so the colour is a weighted mean of the
  // palette and w comes out near 1. A light of weight 5 beside five of weight 1 has a share of
  // 0.5.
  const float inverse = 1.0f / total;
  Vec4 c;
  for (int i = 0; i < 6; ++i) {
    const float n = weight[i] * inverse;
    c.x += n * effect_palette.red[i];
    c.y += n * effect_palette.green[i];
    c.z += n * effect_palette.blue[i];
    c.w += n;
  }
  wave_colour_finish(out, c, clamp, saturation);
}

void wave_vectors_compute(Vec4* out, const Vec4* point, float phase, uint8_t clamp, float saturation) {
#if !defined(__SSE2__)
  wave_vectors_compute_plain(out, point, phase, clamp, saturation);
#else
  const float s = fc::kFullTurn * fc::kLightSpacing;
  const float t = global_time;
  double sine[6], cosine[6];
#pragma GCC unroll 6
  // The sines and cosines stay scalar library calls, as in the plain form; a vector approximation
  // could differ in the last bits.
  for (int i = 0; i < 6; ++i) {
    float base;
    if (i == 0) base = t + s * 0.0f;
    else if (i == 1) base = t + s;
    else base = t + s * fc::kLightMultipliers[i - 2];
    const float angle = base + phase;
    sine[i] = std::sin(double(angle));
    cosine[i] = std::cos(double(angle));
  }
  const float dw = point->w - 1.0f;
  const float zz = point->z * point->z, ww = dw * dw;
  Vec4 c;
  // The lights' weights four and two at a time, each lane as one light's
  // sums go, and the colour's four sums side by side: each sum in the
  // lights' order, as wave_vectors_compute_plain takes them.
  const __m128d radius = _mm_set1_pd(double(fc::kFieldRadius));
  const __m128d one = _mm_set1_pd(1.0);
  // Gives the x of lights i and i + 1 in the low two lanes and zeros in the upper two; i may be at
  // most 4, because two doubles are loaded.
  const auto light_x = [&](int i) __attribute__((always_inline)) {
    return _mm_cvtpd_ps(_mm_mul_pd(radius, _mm_loadu_pd(&cosine[i])));
  };
  const auto light_y = [&](int i) __attribute__((always_inline)) {
    return _mm_cvtpd_ps(_mm_mul_pd(radius, _mm_add_pd(_mm_loadu_pd(&sine[i]), one)));
  };
  const __m128 px = _mm_set1_ps(point->x), py = _mm_set1_ps(point->y);
  const __m128 z2 = _mm_set1_ps(zz), w2 = _mm_set1_ps(ww), unit = _mm_set1_ps(1.0f);
  const auto weights = [&](__m128 x, __m128 y) __attribute__((always_inline)) {
    const __m128 dx = _mm_sub_ps(px, x);
    const __m128 dy = _mm_sub_ps(py, y);
    // The additions nest in the plain form's left-to-right order. Regrouping them, or fusing them
    // with the products, could change the rounding.
    const __m128 d2 = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), z2), w2);
    return _mm_div_ps(unit, d2);
  };
  const __m128 first = weights(_mm_movelh_ps(light_x(0), light_x(2)), _mm_movelh_ps(light_y(0), light_y(2)));
  // Only lanes 0 and 1 hold lights, 4 and 5. The upper two come from the zero padding and must
  // stay out of the total and the colour sums.
  const __m128 last = weights(light_x(4), light_y(4));
  const auto lane = [](__m128 v, int k) __attribute__((always_inline)) {
    switch (k) {
      case 0: return _mm_cvtss_f32(v);
      case 1: return _mm_cvtss_f32(_mm_shuffle_ps(v, v, 1));
      case 2: return _mm_cvtss_f32(_mm_movehl_ps(v, v));
      default: return _mm_cvtss_f32(_mm_shuffle_ps(v, v, 3));
    }
  };
  // Lanes are added one by one, since a pairwise horizontal add would round differently from the
  // plain running total.
  float total = 0.0f;
  for (int i = 0; i < 4; ++i) total += lane(first, i);
  for (int i = 0; i < 2; ++i) total += lane(last, i);
  const float inverse = 1.0f / total;
  const __m128 n_first = _mm_mul_ps(first, _mm_set1_ps(inverse));
  const __m128 n_last = _mm_mul_ps(last, _mm_set1_ps(inverse));
  // Each light's colour as a column, its fourth word 1.
  __m128 c0 = _mm_loadu_ps(effect_palette.red), c1 = _mm_loadu_ps(effect_palette.green);
  __m128 c2 = _mm_loadu_ps(effect_palette.blue), c3 = unit;
  _MM_TRANSPOSE4_PS(c0, c1, c2, c3);
  // Lights 4 and 5 are built by hand: a four-float load starting at element 4 would run past the
  // six entries of a channel.
  const __m128 c4 = _mm_setr_ps(effect_palette.red[4], effect_palette.green[4], effect_palette.blue[4], 1.0f);
  const __m128 c5 = _mm_setr_ps(effect_palette.red[5], effect_palette.green[5], effect_palette.blue[5], 1.0f);
  __m128 sum = _mm_setzero_ps();
  // Each shuffle spreads one light's share over all lanes: 0x00 picks lane 0, 0x55 lane 1, 0xaa
  // lane 2 and 0xff lane 3. The column's fourth word of 1 turns w into the sum of the shares.
  sum = _mm_add_ps(sum, _mm_mul_ps(_mm_shuffle_ps(n_first, n_first, 0x00), c0));
  sum = _mm_add_ps(sum, _mm_mul_ps(_mm_shuffle_ps(n_first, n_first, 0x55), c1));
  sum = _mm_add_ps(sum, _mm_mul_ps(_mm_shuffle_ps(n_first, n_first, 0xaa), c2));
  sum = _mm_add_ps(sum, _mm_mul_ps(_mm_shuffle_ps(n_first, n_first, 0xff), c3));
  sum = _mm_add_ps(sum, _mm_mul_ps(_mm_shuffle_ps(n_last, n_last, 0x00), c4));
  sum = _mm_add_ps(sum, _mm_mul_ps(_mm_shuffle_ps(n_last, n_last, 0x55), c5));
  // Writes four floats starting at x, so Vec4 must keep x, y, z and w adjacent and in that order.
  _mm_storeu_ps(&c.x, sum);
  wave_colour_finish(out, c, clamp, saturation);
#endif
}

void colour_saturation_apply(Vec4* c, float saturation) {
  // The weights are stored in the order red, blue, green, so w[1] belongs to z and w[2] to y.
  const float* w = fc::kLuminanceWeights;
  float l = std::fma(c->x * c->x, w[0], c->z * c->z * w[1]);
  l = std::fma(c->y * c->y, w[2], l);
  l = std::sqrt(l);
  // Each channel moves along the line through the grey level: saturation 0 gives l, and 0.8 with l
  // 0.5 at saturation 2 gives 1.1. Nothing is clamped, and w stays as it was. l must be complete
  // before x is overwritten.
  c->x = std::fma(c->x - l, saturation, l);
  c->y = std::fma(c->y - l, saturation, l);
  c->z = std::fma(c->z - l, saturation, l);
}

void palette_colour_random(Vec4* out, float alpha) {
  const uint32_t i = mt19937_next(&game_random()) % 6u;
  *out = Vec4{effect_palette.red[i], effect_palette.green[i], effect_palette.blue[i], alpha};
}

void global_time_advance() { global_time = std::fma(step_length, fc::kEffectTimeRate, global_time); }

void effect_burst_emit(const Vec4* position, float speed, int32_t count) {
  // Tested before wave_pair, so a suppressed burst takes nothing from game_random.
  if (particles_suppressed()) return;
  const ColourPair c = wave_pair(position, true);
  const int32_t volleys = volleys_at_least_one(particle_number(count));
  for (int32_t i = 0; i < volleys; ++i) full_volley(position, speed, c);
}

void effect_burst_emit_small(const Vec4* position, float speed, int32_t count) {
  if (particles_suppressed()) return;
  const ColourPair c = wave_pair(position, true);
  // The count is still divided by twelve though a volley posts six, which is what halves the
  // burst: 48 gives 4 volleys and 24 sparks.
  const int32_t volleys = volleys_at_least_one(particle_number(count));
  for (int32_t i = 0; i < volleys; ++i) {
    Vec4 v;
    ball(&v, speed);
    const float x = v.x, y = v.y, z = v.z;
    const Vec4 first = blend(c.a, c.b, fraction());
    post(position, x, y, z, first);
    post(position, x, z, y, first);
    post(position, z, x, y, first);
    const Vec4 second = blend(c.a, c.b, fraction());
    post(position, -x, -y, -z, second);
    post(position, -x, -z, -y, second);
    post(position, -z, -x, -y, second);
  }
}

void effect_burst_emit_blend(const Vec4* position, float speed, int32_t count, const Vec4* first,
                             const Vec4* second) {
  if (particles_suppressed()) return;
  const float k = effect_brightness();
  const ColourPair c{v4_mul(*first, k), v4_mul(*second, k)};
  const int32_t n = particle_number(count);
  // Unlike effect_burst_emit there is no minimum volley: 11 emits nothing, while 30 gives two
  // volleys, 24 sparks.
  if (n < 12) return;
  for (int32_t i = 0; i < n / 12; ++i) full_volley(position, speed, c);
}

void effect_pair_emit(const Vec4* position, float speed, int32_t count) {
  if (particles_suppressed()) return;
  const ColourPair c = wave_pair(position, false);
  const int32_t n = particle_number(count);
  // n counts pairs, so 10 posts 20 sparks, and each spark of a pair draws its own blend fraction.
  for (int32_t i = 0; i < n; ++i) {
    Vec4 v;
    ball(&v, speed);
    post(position, v.x, v.y, v.z, blend(c.a, c.b, fraction()));
    post(position, -v.x, -v.y, -v.z, blend(c.a, c.b, fraction()));
  }
}

void effect_ring_emit(const Mat44* transform, float, int32_t count, const Vec4*, const Vec4*) {
  if (particles_suppressed()) return;
  const Vec4 origin{transform->m[3][0], transform->m[3][1], transform->m[3][2], transform->m[3][3]};
  const ColourPair c = wave_pair(&origin, true);
  Mat44 local = *transform;
  // The origin has been read already; overwriting the translation row of the copy keeps the
  // position out of the velocities, and the caller's matrix is untouched.
  local.m[3][0] = local.m[3][1] = local.m[3][2] = fc::kRingFill;
  local.m[3][3] = 1.0f;
  // Three sparks go to each sector, so 100 gives 33 sectors and 99 sparks. Below 3 nothing is
  // emitted, though wave_pair has already taken its draw.
  const int32_t v = particle_number(count) / 3;
  if (v <= 0) return;
  const float turn = fc::kFullTurn;
  const float width = turn / float(v);
  for (int32_t i = 0; i < v; ++i) {
    for (int k = 0; k < 3; ++k) {
      // The start of sector i; the fraction then places the spark within the sector. With 4
      // sectors, sector 1 covers the second quarter of the turn. Each spark takes three draws in
      // order: angle, jitter, colour.
      const float base = (turn * float(i)) / float(v);
      const float angle = std::fma(fraction(), width, base);
      const double cosine = std::cos(double(angle));
      const double sine = std::sin(double(angle));
      const float e = fc::kRingJitter[k] * fraction();
      const float rho = fc::kRingSpeeds[k];
      const Vec4 in{float(double(rho) * cosine) + e, float(double(rho) * sine) + e, e, e};
      Vec4 world;
      vec4_transform_mat4(&world, &in, &local);
      const Vec4 velocity{world.x, world.y, world.z, fc::kRingFill};
      const Vec4 colour = blend(c.a, c.b, fraction());
      effect_request_post(&origin, &velocity, &colour);
    }
  }
}

void random_in_ball_lcg(Vec4* out, float radius) {
  auto draw = [] {
    // The state wraps modulo 2^32 and 15 of its upper bits are the output: from state 0 it becomes
    // 2531011, which yields 38.
    effect_lcg_state = effect_lcg_state * 214013u + 2531011u;
    const uint32_t r = (effect_lcg_state >> 16) & 0x7FFFu;
    return std::fma(float(r), fc::kLcgOutputScale, -1.0f);
  };
  float x, y, z;
  do {
    // Points outside the unit ball are rejected and all three coordinates drawn again, z first, so
    // a call uses a varying number of steps in multiples of three.
    z = draw();
    y = draw();
    x = draw();
  } while (x * x + y * y + z * z > 1.0f);
  *out = Vec4{x * radius, y * radius, z * radius, 0.0f * radius};
}

void effect_draw_hook() {}

// The colours the wrappers form are given their use: the blend emitter
// takes them.
void effect_emit_record(const BurstRecord* r, const Vec4* position) {
  // The fourth component is folded into the other three and w is set to 1; the blend emitter
  // multiplies the effect brightness in on top.
  const float k = r->first_colour[3];
  const Vec4 colour{k * r->first_colour[0], k * r->first_colour[1], k * r->first_colour[2], 1.0f};
  const float k2 = r->second_colour[3];
  const Vec4 second{k2 * r->second_colour[0], k2 * r->second_colour[1], k2 * r->second_colour[2], 1.0f};
  effect_burst_emit_blend(position, r->speed, r->count, &colour, &second);
}

namespace {
Vec4 dimmed_palette_colour() {
  Vec4 c;
  palette_colour_random(&c, 1.0f);
  c.x *= fc::kSecondColourDim;
  c.y *= fc::kSecondColourDim;
  c.z *= fc::kSecondColourDim;
  return c;
}
}  // namespace

void effect_emit_record_palette(const BurstRecord* r, const Vec4* position) {
  // The palette draw comes before the emitter's suppression test, so it is spent even when no
  // spark follows. Passing one colour twice makes the blend constant, yet its fractions are still
  // drawn.
  const Vec4 c = dimmed_palette_colour();
  effect_burst_emit_blend(position, r->speed, r->count, &c, &c);
}

void effect_emit_palette(const Vec4* position, float speed, int32_t count) {
  const Vec4 c = dimmed_palette_colour();
  effect_burst_emit_blend(position, speed, count, &c, &c);
}

void effect_emit_palette_ring(const Mat44* transform, float speed, int32_t count) {
  // The ring ignores this colour, but the draw advances game_random, so dropping it would shift
  // all later draws.
  const Vec4 c = dimmed_palette_colour();
  effect_ring_emit(transform, speed, count, &c, &c);
}

void effect_burst_emit_coloured(const Vec4* position, float speed, int32_t count, const Vec4* colour) {
  if (particles_suppressed()) return;
  const int32_t n = particle_number(count);
  if (n < 12) return;
  const float r = fc::kBallRadiusFactor * speed;
  // The volleys' draws a batch at a time, then their twelve requests each
  // into the queue together: the queue and the generator share nothing, so
  // each keeps its own order. A kill's burst is one batch and one resize.
  constexpr int32_t kBatch = 16;
  alignas(Vec4) unsigned char storage[kBatch * sizeof(Vec4)];
  Vec4* const drawn = reinterpret_cast<Vec4*>(storage);
  const Vec4 from = *position;
  const Vec4 tint = *colour;
  const int32_t volleys = n / 12;
  for (int32_t first = 0; first < volleys; first += kBatch) {
    const int32_t m = std::min(kBatch, volleys - first);
    random_vectors_in_sphere(drawn, m, &game_random(), r);
    // The vectors are drawn before this test, and the loop goes on to the next batch, so
    // game_random advances equally with or without a particle system.
    if (particle_system == nullptr) continue;
    // Room made as a resize to the batch's end would make it, so that the
    // pushes never grow the queue: pushed whole, the requests are not first
    // built as default ones.
    std::vector<EffectRequest>& queue = effect_request_queue;
    const std::size_t at = queue.size(), more = 12 * std::size_t(m);
    // Growing to at least double keeps repeated bursts from reallocating each time: with 192 more,
    // a full queue of 100 reserves 292 and one of 500 reserves 1000.
    if (queue.capacity() - at < more) queue.reserve(at + std::max(at, more));
    for (int32_t volley = 0; volley < m; ++volley) {
      const Vec4 v = drawn[volley];
      const Vec4 axes[6] = {{v.x, v.y, v.z, 0.0f}, {v.y, v.x, v.z, 0.0f}, {v.x, v.z, v.y, 0.0f},
                            {v.y, v.z, v.x, 0.0f}, {v.z, v.x, v.y, 0.0f}, {v.z, v.y, v.x, 0.0f}};
      for (const Vec4& a : axes) queue.push_back(EffectRequest{from, a, tint});
      for (const Vec4& a : axes) queue.push_back(EffectRequest{from, Vec4{-a.x, -a.y, -a.z, 0.0f}, tint});
    }
  }
}

void effect_burst_two_colour(const Vec4* position, int32_t count, const Vec4* colour_a, const Vec4* colour_b,
                             float scale) {
  if (particles_suppressed()) return;
  const int32_t n = particle_number(count);
  const float radius = fc::kTwoColourBurstSpeed * scale;
  // The draws a batch at a time, then their requests: the queue and the
  // generator share nothing, so each keeps its own order.
  // Bytes rather than Vec4s, whose members would all be zeroed first.
  constexpr int32_t kBatch = 64;
  alignas(Vec4) unsigned char storage[kBatch * sizeof(Vec4)];
  Vec4* const v = reinterpret_cast<Vec4*>(storage);
  // Read once: the stores into the queue could otherwise be taken to change
  // them. A batch starts on an even spark, so its sparks alternate a, b.
  const Vec4 from = *position, a = *colour_a, b = *colour_b;
  // There is no volley rounding or minimum here: 100 sparks go as batches of 64 and 36, and a
  // count of zero or less emits nothing.
  for (int32_t first = 0; first < n; first += kBatch) {
    const int32_t m = std::min(kBatch, n - first);
    random_vectors_in_sphere(v, m, &game_random(), radius);
    if (particle_system == nullptr) continue;
    // Pushed whole: a resize would first build each as a default request.
    for (int32_t k = 0; k < m; ++k)
      effect_request_queue.push_back(EffectRequest{from, Vec4{v[k].x, v[k].y, v[k].z, 0.0f}, (k & 1) ? b : a});
  }
}

// Returns 1 even if the burst posted nothing, so 1 means the effect was played, not that sparks
// appeared.
int32_t BurstRecord::play(const Vec4* point) const {
  effect_emit_record(this, point);
  return 1;
}

int32_t hook_notify_if_set(const KindEffect* object, const Vec4* point) {
  return object != nullptr ? object->play(point) : 0;
}

}  // namespace vantor
