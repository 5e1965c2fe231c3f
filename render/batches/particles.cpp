#include "render/batches/particles.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>

#include <spdlog/spdlog.h>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "platform/maths/cpu_lanes.h"
#include "platform/maths/float_convert.h"
#include "platform/system/exit_table.h"
#include "platform/system/platform_services.h"
#include "render/api/buffers.h"
#include "render/api/draws.h"
#include "render/batches/effect_requests.h"
#include "render/batches/primitive_batches.h"
#include "render/batches/shape_drawing.h"
#include "render/camera/projection.h"
#include "render/math/lane_transpose.h"
#include "render/passes/render_workers.h"
#include "render/play/play_source.h"

namespace vantor {

namespace bc = batch_constants;

int32_t particle_max_count = bc::kParticleMaxCount;
float particle_detail_factor = bc::kParticleDetailStart;
float particle_step = 0.0f;
uint8_t particle_prime_pending = bc::kParticlePrimeStart;
uint8_t particle_threads_enabled = bc::kParticleThreadsEnabled;
// A full store of the title's count: some tens of microseconds of one
// worker's time, less than waking the second one costs.
int32_t particle_blocks_for_one_worker = 32;

namespace {

constexpr int32_t kPerBlock = bc::kParticlesPerBlock;
using Rows = ParticleBlock;

// A slot is reached by the address of its first row's value: row r's lies
// r * kPerBlock floats on, within the block's one array.
Particle slot_read(const float* at) {
  Particle p;
  for (int k = 0; k < 3; ++k) {
    p.position[k] = at[(Rows::kPositionRow + k) * kPerBlock];
    p.velocity[k] = at[(Rows::kVelocityRow + k) * kPerBlock];
    p.colour[k] = at[(Rows::kColourRow + k) * kPerBlock];
  }
  p.life = at[Rows::kLifeRow * kPerBlock];
  p.speed = at[Rows::kSpeedRow * kPerBlock];
  return p;
}

void slot_write(float* at, const Particle& p) {
  for (int k = 0; k < 3; ++k) {
    at[(Rows::kPositionRow + k) * kPerBlock] = p.position[k];
    at[(Rows::kVelocityRow + k) * kPerBlock] = p.velocity[k];
    at[(Rows::kColourRow + k) * kPerBlock] = p.colour[k];
  }
  at[Rows::kLifeRow * kPerBlock] = p.life;
  at[Rows::kSpeedRow * kPerBlock] = p.speed;
}


float length3(const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

void order_initial(ParticleSystem* s) {
  s->block_order[0] = 0;
  for (int32_t i = 1; i < s->block_count; ++i) s->block_order[i] = i + s->block_count;
  s->last_slot = 0;
}

ParticleTuning default_tuning() {
  return {bc::kDefaultRetention, bc::kDefaultLifeScale, bc::kDefaultStreakWidth, bc::kDefaultStreakExtension,
          bc::kDefaultBrightness};
}

// What the workers read this frame, taken while they are parked: they never
// read the data store, the camera block or the frame step themselves.
void frame_inputs_take(ParticleSystem* s) {
  const ParticleTuning* t = render_play_source().particle_tuning();
  s->inputs.tuning = t != nullptr ? *t : default_tuning();
  s->inputs.frame_step = frame_step_get();
  const float* row = camera_block.free_camera_matrix.m[2];
  for (int i = 0; i < 3; ++i) s->inputs.view_direction[i] = row[i];
}

void run_unlock(VertexRun& run) {
  vertex_buffer_unlock(run.buffer);
}

// Ends the started workers: each is parked at the open wait or on its way
// there, and one last opening lets it see the stop.
void workers_stop(ParticleSystem* s, int32_t started) {
  if (started == 2)
    for (PhaseGate& gate : s->gates) phase_gate_wait_arrivals(gate);
  s->stopping.store(1);
  for (int32_t k = 0; k < started; ++k) phase_gate_open(s->gates[k]);
  for (int32_t k = 0; k < started; ++k) {
    thread_join(s->workers[k]);
    thread_handle_close(s->workers[k]);
  }
  for (int32_t k = 0; k < started; ++k) phase_gate_close(s->gates[k]);
  s->stopping.store(0);
  s->workers_running = 0;
}

// A frame's shares on whichever render-pass worker gets here, each run as
// the particle worker of its index runs it.
void hosted_shares(void* context) {
  auto* s = static_cast<ParticleSystem*>(context);
  for (int32_t k = s->share_next.fetch_add(1, std::memory_order_relaxed); k < s->woken;
       k = s->share_next.fetch_add(1, std::memory_order_relaxed))
    s->runs[s->parity][k].quad_count = particle_pass(s, &s->workers[k]);
}

void members_release(ParticleSystem* s) {
  for (auto& set : s->runs)
    for (VertexRun& run : set) {
      run_unlock(run);
      vertex_buffer_destroy(&run.buffer);
      run.quad_count = 0;
    }
  delete[] s->blocks;
  s->blocks = nullptr;
  delete[] s->block_order;
  s->block_order = nullptr;
}

}  // namespace

namespace {
// The settings at their load values: a later run scales its count afresh.
void particle_settings_load() {
  particle_max_count = bc::kParticleMaxCount;
  particle_detail_factor = bc::kParticleDetailStart;
  particle_step = 0.0f;
  particle_prime_pending = bc::kParticlePrimeStart;
  particle_threads_enabled = bc::kParticleThreadsEnabled;
  effect_scale = bc::kEffectScaleStart;
}
void particle_system_exit() {
  particle_system_shutdown();
  particle_settings_load();
}
}  // namespace

void particle_system_globals_init() {
  particle_settings_load();
  exit_thunk_register(&particle_system_exit, "particle_system");
}

ParticleWorkerThread::ParticleWorkerThread() : GameThread(bc::kParticleThreadName, bc::kParticleStackSize) {}

int32_t ParticleWorkerThread::run() {
  thread_set_priority_affinity(index == 0 ? bc::kParticleWorker0Code : bc::kParticleWorkerCodeBase + uint32_t(index));
  ParticleSystem* s = owner;
  PhaseGate& gate = s->gates[index];
  for (;;) {
    phase_gate_arrive_wait_open(gate);
    if (s->stopping.load()) return 0;
    const int32_t quads = particle_pass(s, this);
    s->runs[s->parity][index].quad_count = quads;
    phase_gate_arrive_wait_closed(gate);
  }
}

ParticleSystem::ParticleSystem() : gates{PhaseGate(1), PhaseGate(1)} {}

void particle_system_create_scaled() {
  if (particle_system != nullptr) return;
  const int32_t mode = render_play_source().particle_detail_mode();
  switch (uint32_t(mode)) {
    case 0: particle_detail_factor = bc::kParticleDetailLow; break;
    case 1: particle_detail_factor = bc::kParticleDetailMedium; break;
    case 2:
    case 3:
    case 4: particle_detail_factor = 1.0f; break;
    default: break;
  }
  particle_max_count = float_to_int32_saturating(float(particle_max_count) * particle_detail_factor);
  (void)particle_system_create(particle_max_count);
}

bool particle_system_create(int32_t count) {
  // A count below one block has nowhere to spawn: no system.
  if (count < kPerBlock) return false;
  auto* s = new (std::nothrow) ParticleSystem;
  if (s == nullptr) return false;
  particle_system = s;
  if (particle_system_init(s, count)) return true;
  particle_system = nullptr;
  members_release(s);
  delete s;
  return false;
}

bool particle_system_init(ParticleSystem* s, int32_t count) {
  s->block_count = count / kPerBlock;
  s->capacity = s->block_count * kPerBlock;
  // A run holds a quad for every particle: a store whose run would not fit
  // a buffer's length cannot be had.
  if (s->block_count > std::numeric_limits<int32_t>::max() / bc::kRunBytesPerBlock) return false;
  for (auto& set : s->runs)
    for (VertexRun& run : set) {
      run.buffer = vertex_buffer_create(s->block_count * bc::kRunBytesPerBlock, bc::kParticleVertexFormat,
                                        bc::kParticleBufferUsage);
      if (run.buffer == nullptr) return false;
    }
  s->blocks = new (std::nothrow) ParticleBlock[size_t(s->block_count)];
  s->block_order = new (std::nothrow) int32_t[size_t(s->block_count)];
  if (s->blocks == nullptr || s->block_order == nullptr) return false;
  order_initial(s);
  for (int k = 0; k < 2; ++k) {
    s->workers[k].index = k;
    s->workers[k].owner = s;
  }
  particle_threads_start();
  return true;
}

void particle_threads_start() {
  ParticleSystem* s = particle_system;
  if (s == nullptr || s->workers_running) return;
  if (!thread_start(s->workers[0])) {
    thread_handle_close(s->workers[0]);
    spdlog::warn("particle_threads_start: a particle worker did not start; particles run on the main thread");
    return;
  }
  if (!thread_start(s->workers[1])) {
    // The frames are made for two: the first one is stopped again.
    thread_handle_close(s->workers[1]);
    workers_stop(s, 1);
    spdlog::warn("particle_threads_start: a particle worker did not start; particles run on the main thread");
    return;
  }
  s->workers_running = 1;
}

namespace {

// What every particle's step shares, taken once per pass: the frame's pow
// of the retention and the inputs are the same for all of them.
struct StepShared {
  const ParticleFrameInputs* inputs;
  const float (*vortex_positions)[3];
  const float (*weighted_positions)[3];
  const float* weights;
  int32_t vortex_count;
  int32_t weighted_count;
  float step;
  float decay;
  // The step's products the life step takes: its dim threshold, and the
  // life lost in a frame.
  float dim_limit;
  float life_drop;
  bool paused;
};

StepShared step_shared_take() {
  const ParticleSystem* sys = particle_system;
  StepShared k{};
  k.inputs = &sys->inputs;
  k.vortex_positions = sys->vortex_positions;
  k.weighted_positions = sys->weighted_positions;
  k.weights = sys->weights;
  k.vortex_count = sys->vortex_count;
  k.weighted_count = sys->weighted_count;
  k.step = particle_step;
  k.paused = sys->paused != 0;
  const double exponent = k.paused ? bc::kParticleC1 : double(k.step);
  k.decay = float(std::pow(double(sys->inputs.tuning.retention), exponent));
  k.dim_limit = k.step * bc::kDimThreshold;
  k.life_drop = k.step * sys->inputs.frame_step;
  return k;
}

float life_step_with(float life, float intensity, float s, float frame_step) {
  const float factor = intensity < s * bc::kDimThreshold ? bc::kDimLifeFactor : float(bc::kParticleC1);
  return factor * life - s * frame_step;
}

// Every vector below is kept in named scalars rather than small arrays: an
// array written a lane at a time and read back whole stalls the store
// forwarding on each spark. The operations and their order are those of
// the vector form.
void streak_emit_with(const ParticleFrameInputs& in, float o0, float o1, float o2, float n0, float n1, float n2,
                      float r, float g, float b, uint8_t* write_pointer) {
  auto* out = reinterpret_cast<PrimitiveVertex*>(write_pointer);
  const float w = in.tuning.streak_width, l = in.tuning.streak_extension;
  const float d0 = n0 - o0, d1 = n1 - o1, d2 = n2 - o2;
  const float length = std::sqrt(d0 * d0 + d1 * d1 + d2 * d2);
  const float view0 = in.view_direction[0], view1 = in.view_direction[1], view2 = in.view_direction[2];
  const float inv = 1.0f / length;
  const float e0 = d0 * inv * l, e1 = d1 * inv * l, e2 = d2 * inv * l;
  const float side0 = e1 * view2 - e2 * view1;
  const float side1 = e2 * view0 - e0 * view2;
  const float side2 = e0 * view1 - e1 * view0;
  const float side_length = std::sqrt(side0 * side0 + side1 * side1 + side2 * side2);
  // A streak of no length, or one along the view, has no direction to face:
  // it collapses onto the old position, unlit.
  if (!(length > 0.0f) || !(side_length > 0.0f) || !std::isfinite(inv) || !std::isfinite(1.0f / side_length)) {
    for (int k = 0; k < 4; ++k) out[k] = PrimitiveVertex{o0, o1, o2, bc::kEdgeValue, 0.0f, 0.0f, 0.0f, 0.0f};
    return;
  }
  const float inv_side = 1.0f / side_length;
  const float t0 = side0 * inv_side * w, t1 = side1 * inv_side * w, t2 = side2 * inv_side * w;
  const float edge = bc::kEdgeValue;
  out[0] = {o0 - t0 - e0, o1 - t1 - e1, o2 - t2 - e2, edge, r, g, b, edge};
  out[1] = {o0 + t0 - e0, o1 + t1 - e1, o2 + t2 - e2, 1.0f, r, g, b, edge};
  out[2] = {n0 + e0 + t0, n1 + e1 + t1, n2 + e2 + t2, 1.0f, r, g, b, 1.0f};
  out[3] = {n0 + e0 - t0, n1 + e1 - t1, n2 + e2 - t2, edge, r, g, b, 1.0f};
}

void update_with(const StepShared& k, const Particle* source, Particle* destination, uint8_t* write_pointer,
                 Particle* scratch) {
  const ParticleTuning& tuning = k.inputs->tuning;
  const float s = k.step;
  const bool paused = k.paused;
  // The source may be the destination: everything read first, straight
  // from the source (a copy on the stack read back a lane at a time stalls).
  const float x0 = source->position[0], x1 = source->position[1], x2 = source->position[2];
  const float u0 = source->velocity[0], u1 = source->velocity[1], u2 = source->velocity[2];
  const float c0 = source->colour[0], c1 = source->colour[1], c2 = source->colour[2];
  const float life = source->life, speed = source->speed;
  if (paused) *scratch = *source;
  const float d = k.decay;
  float v0 = u0 * d, v1 = u1 * d, v2 = u2 * d;
  float p_0, p_1, p_2;
  if (!paused) {
    p_0 = x0 + v0 * s;
    p_1 = x1 + v1 * s;
    p_2 = x2 + v2 * s;
  } else {
    p_0 = x0 + v0;
    p_1 = x1 + v1;
    p_2 = x2 + v2;
  }
  for (int32_t i = 0; i < k.vortex_count; ++i) {
    const float* q = k.vortex_positions[i];
    const float dx = q[0] - p_0, dy = q[1] - p_1, dz = q[2] - p_2;
    const float r2 = dx * dx + dy * dy + dz * dz;
    if (!(r2 >= 1.0f)) continue;
    const float h = std::min(bc::kVortexStrength / r2, bc::kForceMax);
    const float wx = dx + h * (dy - dx), wy = dy - h * (dx + dy), wz = dz;
    const float f = h / std::sqrt(wx * wx + wy * wy + wz * wz + bc::kVortexEpsilon);
    v0 += f * wx;
    v1 += f * wy;
    v2 += f * wz;
  }
  for (int32_t j = 0; j < k.weighted_count; ++j) {
    const float* q = k.weighted_positions[j];
    const float weight = k.weights[j];
    const float dx = q[0] - p_0, dy = q[1] - p_1, dz = q[2] - p_2;
    const float r = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(r >= 1.0f)) continue;
    const float f = std::min(bc::kWeightedStrength / r, bc::kForceMax);
    v0 -= weight * f * dx / r;
    v1 -= weight * f * dy / r;
    v2 -= f * dz / r;
  }
  destination->position[0] = p_0;
  destination->position[1] = p_1;
  destination->position[2] = p_2;
  destination->velocity[0] = v0;
  destination->velocity[1] = v1;
  destination->velocity[2] = v2;
  destination->colour[0] = c0;
  destination->colour[1] = c1;
  destination->colour[2] = c2;
  const float n = std::sqrt(v0 * v0 + v1 * v1 + v2 * v2);
  const float m = speed + (n - speed) * bc::kSpeedSmoothing;
  destination->speed = m;
  const float g = bc::kSpeedSmoothing * m;
  const float gc = std::min(g, 1.0f);
  const float h = (g - bc::kGlowHot) * bc::kForceMax;
  const float hc = h <= 0.0f ? float(bc::kParticleC0) : h >= 1.0f ? float(bc::kParticleC1) : h;
  const float boost = 1.0f + bc::kHotBoost * (hc * hc * hc);
  const float fade = std::min(bc::kLifeFade * life, bc::kLifeFadeMax);
  const float intensity = gc * gc * ((tuning.brightness * fade) * boost);
  if (!paused) destination->life = life_step_with(life, intensity, s, k.inputs->frame_step);
  if (write_pointer != nullptr) {
    streak_emit_with(*k.inputs, x0, x1, x2, p_0, p_1, p_2, c0 * intensity, c1 * intensity, c2 * intensity,
                     write_pointer);
  }
  if (paused) *destination = *scratch;
}

// update_with of one slot into another (or the same), by way of records.
void step_one(const StepShared& k, const float* source, float* destination, uint8_t* write_pointer,
              Particle* scratch) {
  const Particle from = slot_read(source);
  Particle to;
  update_with(k, &from, &to, write_pointer, scratch);
  slot_write(destination, to);
}

#if defined(__SSE2__)
// Four sparks stepped side by side: each lane runs the scalar step's IEEE
// single operations in the same order (the compares and selects stand for
// its branches), so every lane's store and quad are those of update_with.
// Only the running, unpaused step with a vertex run comes here.
struct Lanes {
  __m128 x0, x1, x2, u0, u1, u2, c0, c1, c2, life, speed;
};

inline __m128 select(__m128 mask, __m128 a, __m128 b) {
  return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
}

inline void transpose(__m128& a, __m128& b, __m128& c, __m128& d) { _MM_TRANSPOSE4_PS(a, b, c, d); }

// One row's values of four slots anywhere.
inline __m128 row_gather4(const float* const* src, int32_t row) {
  const int32_t o = row * kPerBlock;
  return _mm_setr_ps(src[0][o], src[1][o], src[2][o], src[3][o]);
}

inline void row_scatter4(float* const* dst, int32_t row, __m128 v) {
  alignas(16) float lanes[4];
  _mm_store_ps(lanes, v);
  const int32_t o = row * kPerBlock;
  for (int lane = 0; lane < 4; ++lane) dst[lane][o] = lanes[lane];
}

inline Lanes lanes_load(const float* const* src) {
  return {row_gather4(src, Rows::kPositionRow),     row_gather4(src, Rows::kPositionRow + 1),
          row_gather4(src, Rows::kPositionRow + 2), row_gather4(src, Rows::kVelocityRow),
          row_gather4(src, Rows::kVelocityRow + 1), row_gather4(src, Rows::kVelocityRow + 2),
          row_gather4(src, Rows::kColourRow),       row_gather4(src, Rows::kColourRow + 1),
          row_gather4(src, Rows::kColourRow + 2),   row_gather4(src, Rows::kLifeRow),
          row_gather4(src, Rows::kSpeedRow)};
}

inline __m128 length_of(__m128 a, __m128 b, __m128 c) {
  return _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(a, a), _mm_mul_ps(b, b)), _mm_mul_ps(c, c)));
}

inline __m128 finite(__m128 x) {
  const __m128 magnitude = _mm_andnot_ps(_mm_set1_ps(-0.0f), x);
  return _mm_cmplt_ps(magnitude, _mm_set1_ps(std::numeric_limits<float>::infinity()));
}

void update_four(const StepShared& k, const float* const* src, float* const* dst, uint8_t* write_pointer) {
  const ParticleFrameInputs& in = *k.inputs;
  const Lanes q = lanes_load(src);
  const __m128 s = _mm_set1_ps(k.step), d = _mm_set1_ps(k.decay);
  const __m128 one = _mm_set1_ps(1.0f), zero = _mm_setzero_ps(), force_max = _mm_set1_ps(bc::kForceMax);
  __m128 v0 = _mm_mul_ps(q.u0, d), v1 = _mm_mul_ps(q.u1, d), v2 = _mm_mul_ps(q.u2, d);
  const __m128 p0 = _mm_add_ps(q.x0, _mm_mul_ps(v0, s));
  const __m128 p1 = _mm_add_ps(q.x1, _mm_mul_ps(v1, s));
  const __m128 p2 = _mm_add_ps(q.x2, _mm_mul_ps(v2, s));
  for (int32_t i = 0; i < k.vortex_count; ++i) {
    const float* at = k.vortex_positions[i];
    const __m128 dx = _mm_sub_ps(_mm_set1_ps(at[0]), p0), dy = _mm_sub_ps(_mm_set1_ps(at[1]), p1),
                 dz = _mm_sub_ps(_mm_set1_ps(at[2]), p2);
    const __m128 r2 = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), _mm_mul_ps(dz, dz));
    const __m128 near = _mm_cmpge_ps(r2, one);
    if (_mm_movemask_ps(near) == 0) continue;
    // std::min(a, b) is b < a ? b : a, which minps gives with b first.
    const __m128 h = _mm_min_ps(force_max, _mm_div_ps(_mm_set1_ps(bc::kVortexStrength), r2));
    const __m128 wx = _mm_add_ps(dx, _mm_mul_ps(h, _mm_sub_ps(dy, dx)));
    const __m128 wy = _mm_sub_ps(dy, _mm_mul_ps(h, _mm_add_ps(dx, dy)));
    const __m128 wz = dz;
    const __m128 sum = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(wx, wx), _mm_mul_ps(wy, wy)), _mm_mul_ps(wz, wz)),
                                  _mm_set1_ps(bc::kVortexEpsilon));
    const __m128 f = _mm_div_ps(h, _mm_sqrt_ps(sum));
    v0 = select(near, _mm_add_ps(v0, _mm_mul_ps(f, wx)), v0);
    v1 = select(near, _mm_add_ps(v1, _mm_mul_ps(f, wy)), v1);
    v2 = select(near, _mm_add_ps(v2, _mm_mul_ps(f, wz)), v2);
  }
  for (int32_t j = 0; j < k.weighted_count; ++j) {
    const float* at = k.weighted_positions[j];
    const __m128 weight = _mm_set1_ps(k.weights[j]);
    const __m128 dx = _mm_sub_ps(_mm_set1_ps(at[0]), p0), dy = _mm_sub_ps(_mm_set1_ps(at[1]), p1),
                 dz = _mm_sub_ps(_mm_set1_ps(at[2]), p2);
    const __m128 r = length_of(dx, dy, dz);
    const __m128 near = _mm_cmpge_ps(r, one);
    if (_mm_movemask_ps(near) == 0) continue;
    const __m128 f = _mm_min_ps(force_max, _mm_div_ps(_mm_set1_ps(bc::kWeightedStrength), r));
    const __m128 wf = _mm_mul_ps(weight, f);
    v0 = select(near, _mm_sub_ps(v0, _mm_div_ps(_mm_mul_ps(wf, dx), r)), v0);
    v1 = select(near, _mm_sub_ps(v1, _mm_div_ps(_mm_mul_ps(wf, dy), r)), v1);
    v2 = select(near, _mm_sub_ps(v2, _mm_div_ps(_mm_mul_ps(f, dz), r)), v2);
  }
  const __m128 smoothing = _mm_set1_ps(bc::kSpeedSmoothing);
  const __m128 n = length_of(v0, v1, v2);
  const __m128 m = _mm_add_ps(q.speed, _mm_mul_ps(_mm_sub_ps(n, q.speed), smoothing));
  const __m128 g = _mm_mul_ps(smoothing, m);
  const __m128 gc = _mm_min_ps(one, g);
  const __m128 h = _mm_mul_ps(_mm_sub_ps(g, _mm_set1_ps(bc::kGlowHot)), force_max);
  const __m128 hc = select(_mm_cmple_ps(h, zero), _mm_set1_ps(float(bc::kParticleC0)),
                           select(_mm_cmpge_ps(h, one), _mm_set1_ps(float(bc::kParticleC1)), h));
  const __m128 boost = _mm_add_ps(one, _mm_mul_ps(_mm_set1_ps(bc::kHotBoost), _mm_mul_ps(_mm_mul_ps(hc, hc), hc)));
  const __m128 fade = _mm_min_ps(_mm_set1_ps(bc::kLifeFadeMax), _mm_mul_ps(_mm_set1_ps(bc::kLifeFade), q.life));
  const __m128 intensity =
      _mm_mul_ps(_mm_mul_ps(gc, gc), _mm_mul_ps(_mm_mul_ps(_mm_set1_ps(in.tuning.brightness), fade), boost));
  const __m128 dim = _mm_cmplt_ps(intensity, _mm_mul_ps(s, _mm_set1_ps(bc::kDimThreshold)));
  const __m128 factor = select(dim, _mm_set1_ps(bc::kDimLifeFactor), _mm_set1_ps(float(bc::kParticleC1)));
  const __m128 life = _mm_sub_ps(_mm_mul_ps(factor, q.life), _mm_mul_ps(s, _mm_set1_ps(in.frame_step)));

  row_scatter4(dst, Rows::kPositionRow, p0);
  row_scatter4(dst, Rows::kPositionRow + 1, p1);
  row_scatter4(dst, Rows::kPositionRow + 2, p2);
  row_scatter4(dst, Rows::kVelocityRow, v0);
  row_scatter4(dst, Rows::kVelocityRow + 1, v1);
  row_scatter4(dst, Rows::kVelocityRow + 2, v2);
  row_scatter4(dst, Rows::kColourRow, q.c0);
  row_scatter4(dst, Rows::kColourRow + 1, q.c1);
  row_scatter4(dst, Rows::kColourRow + 2, q.c2);
  row_scatter4(dst, Rows::kLifeRow, life);
  row_scatter4(dst, Rows::kSpeedRow, m);

  // The streaks.
  const __m128 w = _mm_set1_ps(in.tuning.streak_width), l = _mm_set1_ps(in.tuning.streak_extension);
  const __m128 d0 = _mm_sub_ps(p0, q.x0), d1 = _mm_sub_ps(p1, q.x1), d2 = _mm_sub_ps(p2, q.x2);
  const __m128 length = length_of(d0, d1, d2);
  const __m128 view0 = _mm_set1_ps(in.view_direction[0]), view1 = _mm_set1_ps(in.view_direction[1]),
               view2 = _mm_set1_ps(in.view_direction[2]);
  const __m128 inv = _mm_div_ps(one, length);
  const __m128 e0 = _mm_mul_ps(_mm_mul_ps(d0, inv), l), e1 = _mm_mul_ps(_mm_mul_ps(d1, inv), l),
               e2 = _mm_mul_ps(_mm_mul_ps(d2, inv), l);
  const __m128 side0 = _mm_sub_ps(_mm_mul_ps(e1, view2), _mm_mul_ps(e2, view1));
  const __m128 side1 = _mm_sub_ps(_mm_mul_ps(e2, view0), _mm_mul_ps(e0, view2));
  const __m128 side2 = _mm_sub_ps(_mm_mul_ps(e0, view1), _mm_mul_ps(e1, view0));
  const __m128 side_length = length_of(side0, side1, side2);
  const __m128 inv_side = _mm_div_ps(one, side_length);
  const __m128 faces = _mm_and_ps(_mm_and_ps(_mm_cmpgt_ps(length, zero), _mm_cmpgt_ps(side_length, zero)),
                                  _mm_and_ps(finite(inv), finite(inv_side)));
  const __m128 t0 = _mm_mul_ps(_mm_mul_ps(side0, inv_side), w), t1 = _mm_mul_ps(_mm_mul_ps(side1, inv_side), w),
               t2 = _mm_mul_ps(_mm_mul_ps(side2, inv_side), w);
  const __m128 edge = _mm_set1_ps(bc::kEdgeValue);
  // A lane with nothing to face gets four vertices on its old position, unlit.
  const __m128 r = select(faces, _mm_mul_ps(q.c0, intensity), zero);
  const __m128 gr = select(faces, _mm_mul_ps(q.c1, intensity), zero);
  const __m128 b = select(faces, _mm_mul_ps(q.c2, intensity), zero);
  __m128 vx[4], vy[4], vz[4], ve[4], va[4];
  vx[0] = _mm_sub_ps(_mm_sub_ps(q.x0, t0), e0);
  vy[0] = _mm_sub_ps(_mm_sub_ps(q.x1, t1), e1);
  vz[0] = _mm_sub_ps(_mm_sub_ps(q.x2, t2), e2);
  vx[1] = _mm_sub_ps(_mm_add_ps(q.x0, t0), e0);
  vy[1] = _mm_sub_ps(_mm_add_ps(q.x1, t1), e1);
  vz[1] = _mm_sub_ps(_mm_add_ps(q.x2, t2), e2);
  vx[2] = _mm_add_ps(_mm_add_ps(p0, e0), t0);
  vy[2] = _mm_add_ps(_mm_add_ps(p1, e1), t1);
  vz[2] = _mm_add_ps(_mm_add_ps(p2, e2), t2);
  vx[3] = _mm_sub_ps(_mm_add_ps(p0, e0), t0);
  vy[3] = _mm_sub_ps(_mm_add_ps(p1, e1), t1);
  vz[3] = _mm_sub_ps(_mm_add_ps(p2, e2), t2);
  ve[0] = edge, ve[1] = one, ve[2] = one, ve[3] = edge;
  va[0] = edge, va[1] = edge, va[2] = one, va[3] = one;
  for (int v = 0; v < 4; ++v) {
    __m128 x = select(faces, vx[v], q.x0), y = select(faces, vy[v], q.x1), z = select(faces, vz[v], q.x2);
    __m128 e = select(faces, ve[v], edge);
    __m128 cr = r, cg = gr, cb = b, ca = select(faces, va[v], zero);
    transpose(x, y, z, e);
    transpose(cr, cg, cb, ca);
    const __m128 first[4] = {x, y, z, e}, second[4] = {cr, cg, cb, ca};
    for (int lane = 0; lane < 4; ++lane) {
      float* at = reinterpret_cast<float*>(write_pointer + lane * bc::kQuadBytes + v * int32_t(sizeof(PrimitiveVertex)));
      _mm_storeu_ps(at, first[lane]);
      _mm_storeu_ps(at + 4, second[lane]);
    }
  }
}
#endif

#if defined(__x86_64__)
// Eight sparks side by side for processors with AVX2: update_four's
// operations lane for lane, sparks 0 to 3 in the low halves and 4 to 7 in
// the high ones, so that the in-half transposes of the four-wide form load
// and store them; every lane's store and quad are those of update_with.
#define W8 [[gnu::target("avx2"), gnu::always_inline]] inline

// Every mask here is a compare's, or an and of them: whole lanes set or
// clear, so the blend by the lanes' sign bits picks as the and-or would.
W8 __m256 select8(__m256 mask, __m256 a, __m256 b) { return _mm256_blendv_ps(b, a, mask); }

W8 __m256 length8(__m256 a, __m256 b, __m256 c) {
  return _mm256_sqrt_ps(_mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(a, a), _mm256_mul_ps(b, b)), _mm256_mul_ps(c, c)));
}

// transpose_halves4 of (r g b a) with the (r g) halves of its first step
// given: the four corners differ only in alpha.
W8 void colours_transpose(__m256 rg_low, __m256 rg_high, __m256 b, __m256 a, __m256 (&out)[4]) {
  const __m256d t1 = _mm256_castps_pd(_mm256_unpacklo_ps(b, a)), t3 = _mm256_castps_pd(_mm256_unpackhi_ps(b, a));
  const __m256d t0 = _mm256_castps_pd(rg_low), t2 = _mm256_castps_pd(rg_high);
  out[0] = _mm256_castpd_ps(_mm256_unpacklo_pd(t0, t1));
  out[1] = _mm256_castpd_ps(_mm256_unpackhi_pd(t0, t1));
  out[2] = _mm256_castpd_ps(_mm256_unpacklo_pd(t2, t3));
  out[3] = _mm256_castpd_ps(_mm256_unpackhi_pd(t2, t3));
}

// Lane k's and lane k + 4's vertex of one corner: its (x y z e) beside its
// colour words, a whole 32-byte store each.
W8 void corner_pair_store(uint8_t* at, int32_t lane, __m256 position, __m256 colour_words) {
  _mm256_storeu_ps(reinterpret_cast<float*>(at + lane * bc::kQuadBytes),
                   _mm256_permute2f128_ps(position, colour_words, 0x20));
  _mm256_storeu_ps(reinterpret_cast<float*>(at + (lane + 4) * bc::kQuadBytes),
                   _mm256_permute2f128_ps(position, colour_words, 0x31));
}

// One corner of each of the eight quads.
W8 void corners_store(uint8_t* at, __m256 x, __m256 y, __m256 z, __m256 e, const __m256 (&colour)[4]) {
  transpose_halves4(x, y, z, e);
  corner_pair_store(at, 0, x, colour[0]);
  corner_pair_store(at, 1, y, colour[1]);
  corner_pair_store(at, 2, z, colour[2]);
  corner_pair_store(at, 3, e, colour[3]);
}

// The eight sparks of a batch gathered from anywhere, or eight in a row
// going to eight places in a row: the latter a whole vector per row.
struct ScatteredEight {
  const float* const* sources;
  float* const* destinations;
  W8 __m256 load(int32_t row) const {
    const int32_t o = row * kPerBlock;
    const float* const* s = sources;
    return _mm256_setr_ps(s[0][o], s[1][o], s[2][o], s[3][o], s[4][o], s[5][o], s[6][o], s[7][o]);
  }
  W8 __m256 stored(int32_t, __m256 v) const { return v; }
  W8 __m256 colour(int32_t, __m256 v) const { return v; }
  W8 void store(int32_t row, __m256 v) const {
    alignas(32) float lanes[8];
    _mm256_store_ps(lanes, v);
    const int32_t o = row * kPerBlock;
    for (int lane = 0; lane < 8; ++lane) destinations[lane][o] = lanes[lane];
  }
};
// kInPlace: the run's places are its slots, where the colours already are.
template <bool kInPlace>
struct RunOfEight {
  const float* sources;
  float* destinations;
  W8 __m256 load(int32_t row) const { return _mm256_loadu_ps(sources + row * kPerBlock); }
  W8 void store(int32_t row, __m256 v) const {
    if (kInPlace && row >= Rows::kColourRow && row < Rows::kColourRow + 3) return;
    _mm256_storeu_ps(destinations + row * kPerBlock, v);
  }
  // A row's value as stored, read back: its register is free until then.
  W8 __m256 stored(int32_t row, __m256) const { return _mm256_loadu_ps(destinations + row * kPerBlock); }
  // In place, a colour is read where it stays, only when the quads need it.
  W8 __m256 colour(int32_t k, __m256 v) const {
    if constexpr (kInPlace)
      return _mm256_loadu_ps(sources + (Rows::kColourRow + k) * kPerBlock);
    else
      return v;
  }
};
// A gathered batch going to eight places in a row whose sources lie in two
// windows of eight slots, the first from its first source and the second
// from the first source past that one, as a run with a few dead among it
// or a block's last sparks with the next one's first mostly do: a row is
// read as the two windows, and each lane picked from the one that holds
// its source. A window's reads stay inside the block's spare floats.
struct WindowOfEight {
  const float* low;
  const float* high;
  float* destinations;
  __m256i low_lane, high_lane;
  __m256 from_high;
  W8 __m256 load(int32_t row) const {
    const __m256 a = _mm256_permutevar8x32_ps(_mm256_loadu_ps(low + row * kPerBlock), low_lane);
    const __m256 b = _mm256_permutevar8x32_ps(_mm256_loadu_ps(high + row * kPerBlock), high_lane);
    return _mm256_blendv_ps(a, b, from_high);
  }
  W8 void store(int32_t row, __m256 v) const { _mm256_storeu_ps(destinations + row * kPerBlock, v); }
  W8 __m256 stored(int32_t, __m256 v) const { return v; }
  W8 __m256 colour(int32_t, __m256 v) const { return v; }
};
#undef W8

// A gathered batch's windows, or false when it has none. A slot less than
// eight floats past another is of the same block and row (a row holds all
// of a block's slots); any other address compares as far.
[[gnu::target("avx2")]] inline bool window_fits(const float* const* sources, float* const* destinations,
                                                WindowOfEight* w) {
  const auto address = [](const void* p) { return reinterpret_cast<uintptr_t>(p); };
  constexpr uintptr_t kWindow = 8 * sizeof(float);
  if (address(destinations[7]) - address(destinations[0]) != 7 * sizeof(float)) return false;
  int32_t split = 1;
  while (split < 8 && address(sources[split]) - address(sources[0]) < kWindow) ++split;
  const float* high = split < 8 ? sources[split] : sources[0];
  alignas(32) int32_t low_lane[8] = {}, high_lane[8] = {}, from_high[8] = {};
  for (int32_t k = 0; k < split; ++k) low_lane[k] = int32_t((address(sources[k]) - address(sources[0])) / 4);
  for (int32_t k = split; k < 8; ++k) {
    const uintptr_t d = address(sources[k]) - address(high);
    if (d >= kWindow) return false;
    high_lane[k] = int32_t(d / 4);
    from_high[k] = -1;
  }
  w->low = sources[0];
  w->high = high;
  w->destinations = destinations[0];
  w->low_lane = _mm256_load_si256(reinterpret_cast<const __m256i*>(low_lane));
  w->high_lane = _mm256_load_si256(reinterpret_cast<const __m256i*>(high_lane));
  w->from_high = _mm256_castsi256_ps(_mm256_load_si256(reinterpret_cast<const __m256i*>(from_high)));
  return true;
}

// A batch's selects by its facing lanes; with every lane facing, each is
// its first operand.
template <bool kAllFace>
struct Facing {
  __m256 faces;
  [[gnu::target("avx2"), gnu::always_inline]] __m256 pick(__m256 a, __m256 b) const {
    if constexpr (kAllFace)
      return a;
    else
      return select8(faces, a, b);
  }
  [[gnu::target("avx2"), gnu::always_inline]] __m256 keep(__m256 a) const {
    if constexpr (kAllFace)
      return a;
    else
      return _mm256_and_ps(faces, a);
  }
};

// The eight quads of a batch from its streaks' terms. kAllFace: every lane
// of faces is set, and each select by it is its first operand.
template <bool kAllFace, class Eight>
[[gnu::target("avx2"), gnu::always_inline]] inline void quads_store(
    const Eight& at, __m256 faces, __m256 x0, __m256 x1, __m256 x2, __m256 p0, __m256 p1, __m256 p2, __m256 t0,
    __m256 t1, __m256 t2, __m256 g0, __m256 g1, __m256 g2, __m256 c0, __m256 c1, __m256 c2, __m256 intensity,
    uint8_t* write_pointer) {
  const Facing<kAllFace> facing{faces};
  const __m256 one = _mm256_set1_ps(1.0f), edge = _mm256_set1_ps(bc::kEdgeValue);
  // A lane with nothing to face gets four vertices on its old position, unlit.
  // (A select of zero is the and with the mask: its lanes are whole.)
  const __m256 r = facing.keep(_mm256_mul_ps(at.colour(0, c0), intensity));
  const __m256 gr = facing.keep(_mm256_mul_ps(at.colour(1, c1), intensity));
  const __m256 b = facing.keep(_mm256_mul_ps(at.colour(2, c2), intensity));
  // Only alpha tells the corners' colours apart, and (x y z) are the old
  // position on a lane that faces nothing, edge its edge word at every corner.
  const __m256 rg_low = _mm256_unpacklo_ps(r, gr), rg_high = _mm256_unpackhi_ps(r, gr);
  __m256 old_colour[4], new_colour[4];
  colours_transpose(rg_low, rg_high, b, facing.keep(edge), old_colour);
  if constexpr (!kAllFace) colours_transpose(rg_low, rg_high, b, facing.keep(one), new_colour);
  const __m256 lit_edge = facing.pick(one, edge);
  constexpr int32_t kVertex = int32_t(sizeof(PrimitiveVertex));
  corners_store(write_pointer, facing.pick(_mm256_sub_ps(_mm256_sub_ps(x0, t0), g0), x0),
                facing.pick(_mm256_sub_ps(_mm256_sub_ps(x1, t1), g1), x1),
                facing.pick(_mm256_sub_ps(_mm256_sub_ps(x2, t2), g2), x2), edge, old_colour);
  corners_store(write_pointer + kVertex, facing.pick(_mm256_sub_ps(_mm256_add_ps(x0, t0), g0), x0),
                facing.pick(_mm256_sub_ps(_mm256_add_ps(x1, t1), g1), x1),
                facing.pick(_mm256_sub_ps(_mm256_add_ps(x2, t2), g2), x2), lit_edge, old_colour);
  // Every lane lit: the new end's colours are the old end's with alpha one,
  // words 3 and 7, rather than four more held through the first two corners.
  if constexpr (kAllFace) {
    new_colour[0] = _mm256_blend_ps(old_colour[0], one, 0x88);
    new_colour[1] = _mm256_blend_ps(old_colour[1], one, 0x88);
    new_colour[2] = _mm256_blend_ps(old_colour[2], one, 0x88);
    new_colour[3] = _mm256_blend_ps(old_colour[3], one, 0x88);
  }
  // The new ends as stored: a run reads them back rather than holding them
  // through the first two corners.
  p0 = at.stored(Rows::kPositionRow, p0);
  p1 = at.stored(Rows::kPositionRow + 1, p1);
  p2 = at.stored(Rows::kPositionRow + 2, p2);
  corners_store(write_pointer + 2 * kVertex, facing.pick(_mm256_add_ps(_mm256_add_ps(p0, g0), t0), x0),
                facing.pick(_mm256_add_ps(_mm256_add_ps(p1, g1), t1), x1),
                facing.pick(_mm256_add_ps(_mm256_add_ps(p2, g2), t2), x2), lit_edge, new_colour);
  corners_store(write_pointer + 3 * kVertex, facing.pick(_mm256_sub_ps(_mm256_add_ps(p0, g0), t0), x0),
                facing.pick(_mm256_sub_ps(_mm256_add_ps(p1, g1), t1), x1),
                facing.pick(_mm256_sub_ps(_mm256_add_ps(p2, g2), t2), x2), edge, new_colour);
  // The two forms' stores stay in their own branches: merged past the
  // branch, every vertex would be held until all were made.
  asm volatile("" ::: "memory");
}

template <class Eight>
[[gnu::target("avx2"), gnu::always_inline]] inline void update_eight(const StepShared& k, Eight at,
                                                                     uint8_t* write_pointer) {
  const ParticleFrameInputs& in = *k.inputs;
  const __m256 x0 = at.load(Rows::kPositionRow), x1 = at.load(Rows::kPositionRow + 1),
               x2 = at.load(Rows::kPositionRow + 2);
  const __m256 u0 = at.load(Rows::kVelocityRow), u1 = at.load(Rows::kVelocityRow + 1),
               u2 = at.load(Rows::kVelocityRow + 2);
  const __m256 s = _mm256_set1_ps(k.step), d = _mm256_set1_ps(k.decay);
  const __m256 one = _mm256_set1_ps(1.0f), zero = _mm256_setzero_ps(), force_max = _mm256_set1_ps(bc::kForceMax);
  __m256 v0 = _mm256_mul_ps(u0, d), v1 = _mm256_mul_ps(u1, d), v2 = _mm256_mul_ps(u2, d);
  const __m256 p0 = _mm256_add_ps(x0, _mm256_mul_ps(v0, s));
  const __m256 p1 = _mm256_add_ps(x1, _mm256_mul_ps(v1, s));
  const __m256 p2 = _mm256_add_ps(x2, _mm256_mul_ps(v2, s));
  for (int32_t i = 0; i < k.vortex_count; ++i) {
    const float* at = k.vortex_positions[i];
    const __m256 dx = _mm256_sub_ps(_mm256_set1_ps(at[0]), p0), dy = _mm256_sub_ps(_mm256_set1_ps(at[1]), p1),
                 dz = _mm256_sub_ps(_mm256_set1_ps(at[2]), p2);
    const __m256 r2 = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(dx, dx), _mm256_mul_ps(dy, dy)), _mm256_mul_ps(dz, dz));
    const __m256 near = _mm256_cmp_ps(r2, one, _CMP_GE_OQ);
    if (_mm256_movemask_ps(near) == 0) continue;
    const __m256 h = _mm256_min_ps(force_max, _mm256_div_ps(_mm256_set1_ps(bc::kVortexStrength), r2));
    const __m256 wx = _mm256_add_ps(dx, _mm256_mul_ps(h, _mm256_sub_ps(dy, dx)));
    const __m256 wy = _mm256_sub_ps(dy, _mm256_mul_ps(h, _mm256_add_ps(dx, dy)));
    const __m256 wz = dz;
    const __m256 sum = _mm256_add_ps(
        _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(wx, wx), _mm256_mul_ps(wy, wy)), _mm256_mul_ps(wz, wz)),
        _mm256_set1_ps(bc::kVortexEpsilon));
    const __m256 f = _mm256_div_ps(h, _mm256_sqrt_ps(sum));
    v0 = select8(near, _mm256_add_ps(v0, _mm256_mul_ps(f, wx)), v0);
    v1 = select8(near, _mm256_add_ps(v1, _mm256_mul_ps(f, wy)), v1);
    v2 = select8(near, _mm256_add_ps(v2, _mm256_mul_ps(f, wz)), v2);
  }
  for (int32_t j = 0; j < k.weighted_count; ++j) {
    const float* at = k.weighted_positions[j];
    const __m256 weight = _mm256_set1_ps(k.weights[j]);
    const __m256 dx = _mm256_sub_ps(_mm256_set1_ps(at[0]), p0), dy = _mm256_sub_ps(_mm256_set1_ps(at[1]), p1),
                 dz = _mm256_sub_ps(_mm256_set1_ps(at[2]), p2);
    const __m256 r = length8(dx, dy, dz);
    const __m256 near = _mm256_cmp_ps(r, one, _CMP_GE_OQ);
    if (_mm256_movemask_ps(near) == 0) continue;
    const __m256 f = _mm256_min_ps(force_max, _mm256_div_ps(_mm256_set1_ps(bc::kWeightedStrength), r));
    const __m256 wf = _mm256_mul_ps(weight, f);
    v0 = select8(near, _mm256_sub_ps(v0, _mm256_div_ps(_mm256_mul_ps(wf, dx), r)), v0);
    v1 = select8(near, _mm256_sub_ps(v1, _mm256_div_ps(_mm256_mul_ps(wf, dy), r)), v1);
    v2 = select8(near, _mm256_sub_ps(v2, _mm256_div_ps(_mm256_mul_ps(f, dz), r)), v2);
  }
  // The other rows are read only now, past the force points, so that they
  // are not held through them: no spark is written before this.
  const __m256 c0 = at.load(Rows::kColourRow), c1 = at.load(Rows::kColourRow + 1),
               c2 = at.load(Rows::kColourRow + 2);
  const __m256 q_life = at.load(Rows::kLifeRow), q_speed = at.load(Rows::kSpeedRow);
  const __m256 smoothing = _mm256_set1_ps(bc::kSpeedSmoothing);
  const __m256 n = length8(v0, v1, v2);
  const __m256 m = _mm256_add_ps(q_speed, _mm256_mul_ps(_mm256_sub_ps(n, q_speed), smoothing));
  const __m256 g = _mm256_mul_ps(smoothing, m);
  const __m256 gc = _mm256_min_ps(one, g);
  const __m256 h = _mm256_mul_ps(_mm256_sub_ps(g, _mm256_set1_ps(bc::kGlowHot)), force_max);
  // The clamp to [0, 1] as minps(1, maxps(0, h)): each gives its second
  // operand when unordered, so a NaN h passes as the branches pass it. Only
  // a -0 h would come out as -0 rather than +0, and its cube adds to one as
  // +0 does.
  static_assert(bc::kParticleC0 == 0.0 && bc::kParticleC1 == 1.0);
  const __m256 hc = _mm256_min_ps(one, _mm256_max_ps(zero, h));
  const __m256 boost =
      _mm256_add_ps(one, _mm256_mul_ps(_mm256_set1_ps(bc::kHotBoost), _mm256_mul_ps(_mm256_mul_ps(hc, hc), hc)));
  const __m256 fade = _mm256_min_ps(_mm256_set1_ps(bc::kLifeFadeMax), _mm256_mul_ps(_mm256_set1_ps(bc::kLifeFade), q_life));
  const __m256 intensity = _mm256_mul_ps(
      _mm256_mul_ps(gc, gc), _mm256_mul_ps(_mm256_mul_ps(_mm256_set1_ps(in.tuning.brightness), fade), boost));
  const __m256 dim = _mm256_cmp_ps(intensity, _mm256_set1_ps(k.dim_limit), _CMP_LT_OQ);
  const __m256 factor = select8(dim, _mm256_set1_ps(bc::kDimLifeFactor), _mm256_set1_ps(float(bc::kParticleC1)));
  const __m256 life = _mm256_sub_ps(_mm256_mul_ps(factor, q_life), _mm256_set1_ps(k.life_drop));

  at.store(Rows::kPositionRow, p0);
  at.store(Rows::kPositionRow + 1, p1);
  at.store(Rows::kPositionRow + 2, p2);
  at.store(Rows::kVelocityRow, v0);
  at.store(Rows::kVelocityRow + 1, v1);
  at.store(Rows::kVelocityRow + 2, v2);
  at.store(Rows::kColourRow, c0);
  at.store(Rows::kColourRow + 1, c1);
  at.store(Rows::kColourRow + 2, c2);
  at.store(Rows::kLifeRow, life);
  at.store(Rows::kSpeedRow, m);

  // The streaks.
  const __m256 w = _mm256_set1_ps(in.tuning.streak_width), l = _mm256_set1_ps(in.tuning.streak_extension);
  const __m256 d0 = _mm256_sub_ps(p0, x0), d1 = _mm256_sub_ps(p1, x1), d2 = _mm256_sub_ps(p2, x2);
  const __m256 length = length8(d0, d1, d2);
  const __m256 view0 = _mm256_set1_ps(in.view_direction[0]), view1 = _mm256_set1_ps(in.view_direction[1]),
               view2 = _mm256_set1_ps(in.view_direction[2]);
  const __m256 inv = _mm256_div_ps(one, length);
  const __m256 g0 = _mm256_mul_ps(_mm256_mul_ps(d0, inv), l), g1 = _mm256_mul_ps(_mm256_mul_ps(d1, inv), l),
               g2 = _mm256_mul_ps(_mm256_mul_ps(d2, inv), l);
  const __m256 side0 = _mm256_sub_ps(_mm256_mul_ps(g1, view2), _mm256_mul_ps(g2, view1));
  const __m256 side1 = _mm256_sub_ps(_mm256_mul_ps(g2, view0), _mm256_mul_ps(g0, view2));
  const __m256 side2 = _mm256_sub_ps(_mm256_mul_ps(g0, view1), _mm256_mul_ps(g1, view0));
  const __m256 side_length = length8(side0, side1, side2);
  const __m256 inv_side = _mm256_div_ps(one, side_length);
  // Both lengths are square roots of sums of squares: +0, positive, +inf or
  // NaN. Of those, the reciprocal is below +inf for exactly the positive
  // lengths whose reciprocal is finite, which is the whole test.
  const __m256 infinity = _mm256_set1_ps(std::numeric_limits<float>::infinity());
  const __m256 faces =
      _mm256_and_ps(_mm256_cmp_ps(inv, infinity, _CMP_LT_OQ), _mm256_cmp_ps(inv_side, infinity, _CMP_LT_OQ));
  const __m256 t0 = _mm256_mul_ps(_mm256_mul_ps(side0, inv_side), w),
               t1 = _mm256_mul_ps(_mm256_mul_ps(side1, inv_side), w),
               t2 = _mm256_mul_ps(_mm256_mul_ps(side2, inv_side), w);
  // Most batches face in every lane: their quads need none of the selects.
  if (_mm256_movemask_ps(faces) == 0xFF) [[likely]]
    quads_store<true>(at, faces, x0, x1, x2, p0, p1, p2, t0, t1, t2, g0, g1, g2, c0, c1, c2, intensity, write_pointer);
  else
    quads_store<false>(at, faces, x0, x1, x2, p0, p1, p2, t0, t1, t2, g0, g1, g2, c0, c1, c2, intensity, write_pointer);
}

// A gathered batch of eight, read through its window where it has one.
[[gnu::target("avx2")]] void update_gathered_eight(const StepShared& k, const float* const* sources,
                                                   float* const* destinations, uint8_t* write_pointer) {
  WindowOfEight w;
  if (window_fits(sources, destinations, &w))
    update_eight(k, w, write_pointer);
  else
    update_eight(k, ScatteredEight{sources, destinations}, write_pointer);
}

// A run of batches of eight live sparks in a row, each batch going to the
// eight places after the last one's: one call for the whole run. kInPlace:
// the places are the sparks' own slots (about half the runs), whose colour
// rows would only be written back as they are.
template <bool kInPlace>
[[gnu::target("avx2")]] void update_run(const StepShared& shared, const float* sources, float* destinations,
                                        uint8_t* write_pointer, int32_t batches) {
  // The run's own copies of the step's values: as far as the compiler
  // knows, the sparks' stores could write the caller's, and every batch
  // would load them again.
  const ParticleFrameInputs inputs = *shared.inputs;
  StepShared k = shared;
  k.inputs = &inputs;
  for (int32_t b = 0; b < batches; ++b)
    update_eight(k, RunOfEight<kInPlace>{sources + 8 * b, destinations + 8 * b},
                 write_pointer + b * 8 * bc::kQuadBytes);
}

std::atomic<bool> eight_wide_allowed{true};
#endif

}  // namespace

#if defined(__x86_64__)
namespace {
// Whether none of the eight sparks whose lives start at life is dead: their
// sign bits or-ed together.
inline bool run_alive(const float* life) {
  return _mm_movemask_ps(_mm_or_ps(_mm_loadu_ps(life), _mm_loadu_ps(life + 4))) == 0;
}
}  // namespace
#endif

int32_t particle_pass(ParticleSystem* s, ParticleWorkerThread* worker) {
  const StepShared shared = step_shared_take();
  // The worker's pointer, count and scratch kept here for the pass: written
  // back once, not per spark next to the other worker's.
  uint8_t* write_pointer = worker->write_pointer;
  Particle scratch = worker->scratch;
  ParticleBlock* out = nullptr;
  int32_t fill = 0, quads = 0;
#if defined(__SSE2__)
  // The running step goes four sparks at a time: every source is read
  // before any of the four is written, and no source of a later spark is
  // ever a destination of an earlier one, so this is the one-by-one order.
  const bool four_wide = !shared.paused && write_pointer != nullptr;
  // Eight at a time where the processor has AVX2, by the same argument.
#if defined(__x86_64__)
  const int32_t batch = four_wide && cpu_has_avx2() && eight_wide_allowed.load(std::memory_order_relaxed) ? 8 : 4;
#else
  const int32_t batch = 4;
#endif
  const float* pending_source[8];
  float* pending_destination[8];
  int32_t pending = 0;
#endif
  for (;;) {
    const int32_t slot = s->next_slot.fetch_add(1);
    if (slot > s->last_slot) break;
    ParticleBlock* block = &s->blocks[s->block_order[slot]];
    if (out == nullptr) {
      out = block;
      fill = 0;
    }
    // Only an earlier block is closed full below: this one's count stands.
    const int32_t count = block->count;
    // A live spark's place: the block being filled, or this one once that is
    // full (a block keeps no more sparks than it read).
    const auto place = [&]() __attribute__((always_inline)) -> float* {
      if (fill == kPerBlock) {
        out->count = kPerBlock;
        out = block;
        fill = 0;
      }
      return &out->values[fill++];
    };
    // This block's sparks went to earlier ones: it is empty, and last in order.
    const auto settle = [&]() __attribute__((always_inline)) {
      if (block != out) {
        block->count = 0;
        s->block_order[slot] += s->block_count;
      }
    };
#if defined(__SSE2__)
    if (four_wide) {
      // The batches' quads go from write_pointer on; it and the count move
      // on a batch at a time. The lines are written in order, which the
      // processor's own prefetch follows: asking for them ahead cost time.
      for (int32_t i = 0; i < count; ++i) {
#if defined(__x86_64__)
        // With no batch begun, eight live sparks in a row are the next batch.
        // Their places are eight in a row too: the sparks placed, and so
        // fill, are then a multiple of eight, or a full block that place()
        // closes first.
        static_assert(kPerBlock % 8 == 0);
        if (batch == 8 && pending == 0) {
          while (count - i >= 8 && run_alive(&block->life(i))) {
            float* first = place();
            // The batches after this one that are live and whole, up to the
            // one that fills its place's block. No batch of the run writes
            // a slot a later one reads: its places lie at or below its slots.
            const int32_t room = (kPerBlock - fill + 1) / 8;
            const int32_t most = std::min(room, (count - i) / 8);
            int32_t batches = 1;
            while (batches < most && run_alive(&block->life(i + 8 * batches))) ++batches;
            fill += 8 * batches - 1;
            if (first == &block->values[i])
              update_run<true>(shared, first, first, write_pointer, batches);
            else
              update_run<false>(shared, &block->values[i], first, write_pointer, batches);
            write_pointer += 8 * batches * bc::kQuadBytes;
            quads += 8 * batches;
            i += 8 * batches;
          }
          if (i == count) break;
        }
#endif
        if (std::signbit(block->life(i))) continue;
        pending_source[pending] = &block->values[i];
        pending_destination[pending] = place();
        if (++pending == batch) {
#if defined(__x86_64__)
          if (batch == 8) {
            update_gathered_eight(shared, pending_source, pending_destination, write_pointer);
            write_pointer += 8 * bc::kQuadBytes;
          } else
#endif
          {
            update_four(shared, pending_source, pending_destination, write_pointer);
            write_pointer += 4 * bc::kQuadBytes;
          }
          quads += batch;
          pending = 0;
        }
      }
      settle();
      continue;
    }
#endif
    for (int32_t i = 0; i < count; ++i) {
      if (std::signbit(block->life(i))) continue;
      step_one(shared, &block->values[i], place(), write_pointer, &scratch);
      if (write_pointer != nullptr) {
        write_pointer += bc::kQuadBytes;
        ++quads;
      }
    }
    settle();
  }
#if defined(__SSE2__)
  int32_t k = 0;
  if (pending >= 4) {
    update_four(shared, pending_source, pending_destination, write_pointer);
    k = 4;
  }
  for (; k < pending; ++k)
    step_one(shared, pending_source[k], pending_destination[k], write_pointer + k * bc::kQuadBytes, &scratch);
  write_pointer += pending * bc::kQuadBytes;
  quads += pending;
#endif
  if (out != nullptr) out->count = fill;
  worker->write_pointer = write_pointer;
  worker->vertex_count += 4 * quads;
  worker->scratch = scratch;
  return quads;
}

bool particle_pass_allow_wide(bool allowed) {
#if defined(__x86_64__)
  eight_wide_allowed.store(allowed, std::memory_order_relaxed);
  return cpu_has_avx2();
#else
  (void)allowed;
  return false;
#endif
}

bool particle_store_empty(const ParticleSystem* s) {
  if (s->last_slot != 0) return false;
  const int32_t first = s->block_order[0];
  return first >= 0 && first < s->block_count && s->blocks[first].count == 0;
}

void particle_frame_start(float dt) {
  ParticleSystem* s = particle_system;
  if (s == nullptr) return;
  if (s->in_flight) particle_frame_finish();
  particle_step = bc::kParticleStepScale * dt;
  s->paused = render_play_source().suspended_latch();
  s->threaded = particle_threads_enabled && s->workers_running ? 1 : 0;
  if (s->threaded)
    for (PhaseGate& gate : s->gates) phase_gate_wait_arrivals(gate);
  s->next_slot.store(0);
  s->draw_parity = s->parity;
  s->parity = (s->parity + 1) % 2;
  frame_inputs_take(s);
  particle_force_points_snapshot();
  for (int k = 0; k < 2; ++k) {
    VertexRun& run = s->runs[s->parity][k];
    s->workers[k].write_pointer = static_cast<uint8_t*>(vertex_buffer_lock(run.buffer, 0, 0));
    s->workers[k].vertex_count = 0;
  }
  if (!effect_request_queue.empty()) {
    particle_spawn_all(effect_request_queue.data(), effect_request_queue.size());
    effect_request_queue.clear();
  }
  // Nothing alive and nothing spawned: the pass has nothing to step, and the
  // workers are left asleep rather than woken for it.
  if (s->threaded && particle_store_empty(s)) s->threaded = 0;
  s->in_flight = 1;
  if (s->threaded) {
    // The blocks go to whichever worker claims them first, so one worker
    // may take them all: the second is woken only for a store larger than
    // one worker steps in a small part of a frame, and a worker left
    // asleep wrote nothing, as one that found every block claimed.
    s->woken = s->last_slot + 1 > particle_blocks_for_one_worker ? 2 : 1;
    if (s->woken == 1) s->runs[s->parity][1].quad_count = 0;
    // The render-pass workers, woken this frame already, take the shares
    // when they are still at their tasks: the particle workers sleep on.
    s->share_next.store(0, std::memory_order_relaxed);
    s->hosted = render_passes_take_after(&hosted_shares, s);
    if (!s->hosted)
      for (int32_t k = 0; k < s->woken; ++k) phase_gate_open(s->gates[k]);
  } else {
    for (int k = 0; k < 2; ++k) s->runs[s->parity][k].quad_count = particle_pass(s, &s->workers[k]);
  }
}

void particle_frame_finish() {
  ParticleSystem* s = particle_system;
  if (s == nullptr || !s->in_flight) return;
  if (s->hosted) {
    render_passes_after_wait(s->hosted);
  } else if (s->threaded) {
    for (int32_t k = 0; k < s->woken; ++k) phase_gate_wait_arrivals_b(s->gates[k]);
  }
  for (int k = 0; k < 2; ++k) run_unlock(s->runs[s->parity][k]);
  if (s->threaded && !s->hosted)
    for (int32_t k = 0; k < s->woken; ++k) phase_gate_close(s->gates[k]);
  s->woken = 0;
  s->hosted = 0;
  block_order_sort(s->block_order, s->block_count);
  s->last_slot = particle_last_active_slot_find(s);
  s->in_flight = 0;
  s->threaded = 0;
}

void particle_frame_sync() {
  if (particle_system == nullptr) return;
  particle_frame_finish();
  particle_sync_flag_set();
}

void particle_frame_begin(float dt) {
  if (particle_system == nullptr) return;
  if (particle_prime_pending) {
    particle_prime_pending = 0;
    particle_frame_start(dt);
    particle_frame_finish();
  }
  particle_frame_start(dt);
}

uint8_t particle_frame_in_flight() { return particle_system != nullptr ? particle_system->in_flight : 0; }

void particle_system_clear() {
  ParticleSystem* s = particle_system;
  if (s == nullptr) return;
  particle_frame_finish();
  particle_sync_flag_set();
  s->next_slot.store(0);
  order_initial(s);
  s->vortex_count = s->weighted_count = 0;
  for (int32_t b = 0; b < s->block_count; ++b) s->blocks[b].count = 0;
  s->parity = 0;
  s->draw_parity = 1;
  for (auto& set : s->runs)
    for (VertexRun& run : set) run.quad_count = 0;
}

void particle_system_draw() {
  ParticleSystem* s = particle_system;
  if (s == nullptr) return;
  for (int k = 0; k < 2; ++k) {
    const VertexRun& run = s->runs[s->draw_parity][k];
    if (run.quad_count > 0) draw_quads(run.buffer, int32_t(sizeof(PrimitiveVertex)), run.quad_count * 4, 0);
  }
}

void particle_system_shutdown() {
  ParticleSystem* s = particle_system;
  if (s == nullptr) return;
  particle_frame_finish();
  if (s->workers_running) workers_stop(s, 2);
  members_release(s);
  delete s;
  particle_system = nullptr;
}

namespace {
// False when the store is full: the request is dropped and nothing changes,
// so every later one is dropped as well.
inline bool spawn_into(ParticleSystem* s, const EffectRequest* request) {
  ParticleBlock* block = &s->blocks[s->block_order[s->last_slot]];
  if (block->count >= kPerBlock) {
    if (s->last_slot + 1 >= s->block_count) return false;
    s->last_slot += 1;
    s->block_order[s->last_slot] -= s->block_count;
    block = &s->blocks[s->block_order[s->last_slot]];
  }
  Particle p;
  const Vec4& pos = request->position;
  const Vec4& vel = request->velocity;
  const Vec4& col = request->colour;
  p.position[0] = pos.x, p.position[1] = pos.y, p.position[2] = pos.z;
  p.velocity[0] = vel.x, p.velocity[1] = vel.y, p.velocity[2] = vel.z;
  p.colour[0] = col.x, p.colour[1] = col.y, p.colour[2] = col.z;
  p.life = particle_detail_factor * (s->inputs.tuning.life_scale * effect_scale);
  p.speed = length3(p.velocity);
  block->slot_set(block->count++, p);
  return true;
}
}  // namespace

void particle_spawn(const EffectRequest* request) { (void)spawn_into(particle_system, request); }

void particle_spawn_all(const EffectRequest* requests, size_t count) {
  ParticleSystem* s = particle_system;
  if (count == 0) return;
  // spawn_into of each in turn, with what they share taken once: the life
  // every new spark starts with, and the block being filled with its count.
  const float life = particle_detail_factor * (s->inputs.tuning.life_scale * effect_scale);
  ParticleBlock* block = &s->blocks[s->block_order[s->last_slot]];
  int32_t n = block->count;
  for (size_t i = 0; i < count; ++i) {
    if (n >= kPerBlock) {
      block->count = n;
      // A full store drops this request and every later one.
      if (s->last_slot + 1 >= s->block_count) return;
      s->last_slot += 1;
      s->block_order[s->last_slot] -= s->block_count;
      block = &s->blocks[s->block_order[s->last_slot]];
      n = block->count;
    }
    const EffectRequest& r = requests[i];
    float* at = &block->values[n];
    const float v[3] = {r.velocity.x, r.velocity.y, r.velocity.z};
    at[(Rows::kPositionRow + 0) * kPerBlock] = r.position.x;
    at[(Rows::kPositionRow + 1) * kPerBlock] = r.position.y;
    at[(Rows::kPositionRow + 2) * kPerBlock] = r.position.z;
    at[(Rows::kVelocityRow + 0) * kPerBlock] = v[0];
    at[(Rows::kVelocityRow + 1) * kPerBlock] = v[1];
    at[(Rows::kVelocityRow + 2) * kPerBlock] = v[2];
    at[(Rows::kColourRow + 0) * kPerBlock] = r.colour.x;
    at[(Rows::kColourRow + 1) * kPerBlock] = r.colour.y;
    at[(Rows::kColourRow + 2) * kPerBlock] = r.colour.z;
    at[Rows::kLifeRow * kPerBlock] = life;
    at[Rows::kSpeedRow * kPerBlock] = length3(v);
    ++n;
  }
  block->count = n;
}

namespace {
struct SnapshotWalk {
  ParticleSystem* system;
};
void snapshot_point(void* context, const ForcePointView& point) {
  ParticleSystem* s = static_cast<SnapshotWalk*>(context)->system;
  if (!point.active) return;
  if (point.first_weight || point.second_weight) {
    if (s->weighted_count >= bc::kForcePointsMax) return;
    float* at = s->weighted_positions[s->weighted_count];
    for (int i = 0; i < 3; ++i) at[i] = point.position[i];
    s->weights[s->weighted_count++] = point.first_weight ? bc::kWeightFirst : bc::kWeightSecond;
    return;
  }
  if (s->vortex_count >= bc::kForcePointsMax) return;
  float* at = s->vortex_positions[s->vortex_count++];
  for (int i = 0; i < 3; ++i) at[i] = point.position[i];
}
}  // namespace

void particle_force_points_snapshot() {
  ParticleSystem* s = particle_system;
  if (s == nullptr) return;
  s->vortex_count = 0;
  s->weighted_count = 0;
  SnapshotWalk walk{s};
  render_play_source().force_points_visit(&snapshot_point, &walk);
}

void particle_update(const Particle* source, Particle* destination, uint8_t* write_pointer, Particle* scratch) {
  update_with(step_shared_take(), source, destination, write_pointer, scratch);
}

float particle_life_step(float life, float intensity) {
  const float frame_step = particle_system != nullptr ? particle_system->inputs.frame_step : frame_step_get();
  return life_step_with(life, intensity, particle_step, frame_step);
}

void particle_streak_emit(const float* o, const float* n, float r, float g, float b, uint8_t* write_pointer) {
  streak_emit_with(particle_system->inputs, o[0], o[1], o[2], n[0], n[1], n[2], r, g, b, write_pointer);
}

namespace {
void sift_down(int32_t* a, int32_t start, int32_t end) {
  int32_t root = start;
  for (;;) {
    int32_t child = 2 * root + 1;
    if (child >= end) return;
    if (child + 1 < end && a[child + 1] > a[child]) child += 1;
    if (!(a[root] < a[child])) return;
    const int32_t t = a[root];
    a[root] = a[child];
    a[child] = t;
    root = child;
  }
}
}  // namespace

void block_order_sort(int32_t* a, int32_t n) {
  // A frame's pass on one worker, and the spawns, leave the order ascending:
  // the sort of a sorted list is that list.
  if (std::is_sorted(a, a + n)) return;
  for (int32_t i = n / 2 - 1; i >= 0; --i) sift_down(a, i, n);
  for (int32_t end = n - 1; end > 0; --end) {
    const int32_t t = a[0];
    a[0] = a[end];
    a[end] = t;
    sift_down(a, 0, end);
  }
}

int32_t particle_last_active_slot_find(const ParticleSystem* s) {
  int32_t h = s->last_slot;
  if (h <= 0) return 0;
  int32_t lo = 0, result = 0;
  while (lo < h) {
    const int32_t mid = (lo + h + 1) / 2;
    const int32_t v = s->block_order[mid];
    if (v < s->block_count) {
      result = mid;
      lo = mid;
    } else if (v == s->block_count) {
      return mid - 1;
    } else {
      h = mid - 1;
    }
  }
  return result;
}

}  // namespace vantor
