#include "render/batches/particles.h"

#include <cmath>
#include <limits>
#include <new>

#include <spdlog/spdlog.h>

#include "platform/maths/float_convert.h"
#include "platform/system/exit_table.h"
#include "platform/system/platform_services.h"
#include "render/api/buffers.h"
#include "render/api/draws.h"
#include "render/batches/effect_requests.h"
#include "render/batches/primitive_batches.h"
#include "render/batches/shape_drawing.h"
#include "render/camera/projection.h"
#include "render/play/play_source.h"

namespace vantor {

namespace bc = batch_constants;

int32_t particle_max_count = bc::kParticleMaxCount;
float particle_detail_factor = bc::kParticleDetailStart;
float particle_step = 0.0f;
uint8_t particle_prime_pending = bc::kParticlePrimeStart;
uint8_t particle_threads_enabled = bc::kParticleThreadsEnabled;

namespace {

constexpr int32_t kPerBlock = bc::kParticlesPerBlock;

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
  if (run.buffer != nullptr && run.buffer->locked) vertex_buffer_unlock(run.buffer);
}

// Ends the started workers: each is parked at the open wait or on its way
// there, and one last opening lets it see the stop.
void workers_stop(ParticleSystem* s, int32_t started) {
  if (started == 2) phase_gate_wait_arrivals(s->gate);
  s->stopping.store(1);
  phase_gate_open(s->gate);
  for (int32_t k = 0; k < started; ++k) {
    thread_join(s->workers[k]);
    thread_handle_close(s->workers[k]);
  }
  phase_gate_close(s->gate);
  s->stopping.store(0);
  s->workers_running = 0;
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
  for (;;) {
    phase_gate_arrive_wait_open(s->gate);
    if (s->stopping.load()) return 0;
    const int32_t quads = particle_pass(s, this);
    s->runs[s->parity][index].quad_count = quads;
    phase_gate_arrive_wait_closed(s->gate);
  }
}

ParticleSystem::ParticleSystem() : gate(2) {}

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
    // The first one alone would never fill the gate: it is stopped again.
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
  return k;
}

float life_step_with(float life, float intensity, float s, float frame_step) {
  const float factor = intensity < s * bc::kDimThreshold ? bc::kDimLifeFactor : float(bc::kParticleC1);
  return factor * life - s * frame_step;
}

void streak_emit_with(const ParticleFrameInputs& in, const float* o, const float* n, float r, float g, float b,
                      uint8_t* write_pointer) {
  auto* out = reinterpret_cast<PrimitiveVertex*>(write_pointer);
  const float w = in.tuning.streak_width, l = in.tuning.streak_extension;
  float d[3] = {n[0] - o[0], n[1] - o[1], n[2] - o[2]};
  const float length = length3(d);
  const float* view = in.view_direction;
  float e[3], side[3];
  const float inv = 1.0f / length;
  for (int i = 0; i < 3; ++i) e[i] = d[i] * inv * l;
  side[0] = e[1] * view[2] - e[2] * view[1];
  side[1] = e[2] * view[0] - e[0] * view[2];
  side[2] = e[0] * view[1] - e[1] * view[0];
  const float side_length = length3(side);
  // A streak of no length, or one along the view, has no direction to face:
  // it collapses onto the old position, unlit.
  if (!(length > 0.0f) || !(side_length > 0.0f) || !std::isfinite(inv) || !std::isfinite(1.0f / side_length)) {
    for (int k = 0; k < 4; ++k) out[k] = PrimitiveVertex{o[0], o[1], o[2], bc::kEdgeValue, 0.0f, 0.0f, 0.0f, 0.0f};
    return;
  }
  float t[3];
  const float inv_side = 1.0f / side_length;
  for (int i = 0; i < 3; ++i) t[i] = side[i] * inv_side * w;
  const float edge = bc::kEdgeValue;
  out[0] = {o[0] - t[0] - e[0], o[1] - t[1] - e[1], o[2] - t[2] - e[2], edge, r, g, b, edge};
  out[1] = {o[0] + t[0] - e[0], o[1] + t[1] - e[1], o[2] + t[2] - e[2], 1.0f, r, g, b, edge};
  out[2] = {n[0] + e[0] + t[0], n[1] + e[1] + t[1], n[2] + e[2] + t[2], 1.0f, r, g, b, 1.0f};
  out[3] = {n[0] + e[0] - t[0], n[1] + e[1] - t[1], n[2] + e[2] - t[2], edge, r, g, b, 1.0f};
}

void update_with(const StepShared& k, const Particle* source, Particle* destination, uint8_t* write_pointer,
                 Particle* scratch) {
  const ParticleTuning& tuning = k.inputs->tuning;
  const float s = k.step;
  const bool paused = k.paused;
  // The source may be the destination: everything read first.
  const Particle p0 = *source;
  float v[3], p[3];
  const float d = k.decay;
  if (!paused) {
    for (int i = 0; i < 3; ++i) {
      v[i] = p0.velocity[i] * d;
      p[i] = p0.position[i] + v[i] * s;
    }
  } else {
    *scratch = p0;
    for (int i = 0; i < 3; ++i) {
      v[i] = p0.velocity[i] * d;
      p[i] = p0.position[i] + v[i];
    }
  }
  for (int32_t i = 0; i < k.vortex_count; ++i) {
    const float* q = k.vortex_positions[i];
    const float dx = q[0] - p[0], dy = q[1] - p[1], dz = q[2] - p[2];
    const float r2 = dx * dx + dy * dy + dz * dz;
    if (!(r2 >= 1.0f)) continue;
    const float h = std::min(bc::kVortexStrength / r2, bc::kForceMax);
    const float wx = dx + h * (dy - dx), wy = dy - h * (dx + dy), wz = dz;
    const float f = h / std::sqrt(wx * wx + wy * wy + wz * wz + bc::kVortexEpsilon);
    v[0] += f * wx;
    v[1] += f * wy;
    v[2] += f * wz;
  }
  for (int32_t j = 0; j < k.weighted_count; ++j) {
    const float* q = k.weighted_positions[j];
    const float weight = k.weights[j];
    const float dx = q[0] - p[0], dy = q[1] - p[1], dz = q[2] - p[2];
    const float r = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(r >= 1.0f)) continue;
    const float f = std::min(bc::kWeightedStrength / r, bc::kForceMax);
    v[0] -= weight * f * dx / r;
    v[1] -= weight * f * dy / r;
    v[2] -= f * dz / r;
  }
  for (int i = 0; i < 3; ++i) {
    destination->position[i] = p[i];
    destination->velocity[i] = v[i];
    destination->colour[i] = p0.colour[i];
  }
  const float n = length3(v);
  const float m = p0.speed + (n - p0.speed) * bc::kSpeedSmoothing;
  destination->speed = m;
  const float g = bc::kSpeedSmoothing * m;
  const float gc = std::min(g, 1.0f);
  const float h = (g - bc::kGlowHot) * bc::kForceMax;
  const float hc = h <= 0.0f ? float(bc::kParticleC0) : h >= 1.0f ? float(bc::kParticleC1) : h;
  const float boost = 1.0f + bc::kHotBoost * (hc * hc * hc);
  const float fade = std::min(bc::kLifeFade * p0.life, bc::kLifeFadeMax);
  const float intensity = gc * gc * ((tuning.brightness * fade) * boost);
  if (!paused) destination->life = life_step_with(p0.life, intensity, s, k.inputs->frame_step);
  if (write_pointer != nullptr)
    streak_emit_with(*k.inputs, p0.position, p, p0.colour[0] * intensity, p0.colour[1] * intensity,
                     p0.colour[2] * intensity, write_pointer);
  if (paused) *destination = *scratch;
}

}  // namespace

int32_t particle_pass(ParticleSystem* s, ParticleWorkerThread* worker) {
  const StepShared shared = step_shared_take();
  ParticleBlock* out = nullptr;
  int32_t fill = 0, quads = 0;
  for (;;) {
    const int32_t slot = s->next_slot.fetch_add(1);
    if (slot > s->last_slot) break;
    ParticleBlock* block = &s->blocks[s->block_order[slot]];
    if (out == nullptr) {
      out = block;
      fill = 0;
    }
    for (int32_t i = 0; i < block->count; ++i) {
      const Particle* source = &block->slots[i];
      if (std::signbit(source->life)) continue;
      if (fill == kPerBlock) {
        out->count = kPerBlock;
        out = block;
        fill = 0;
      }
      update_with(shared, source, &out->slots[fill], worker->write_pointer, &worker->scratch);
      if (worker->write_pointer != nullptr) {
        worker->write_pointer += bc::kQuadBytes;
        worker->vertex_count += 4;
        ++quads;
      }
      ++fill;
    }
    if (block != out) {
      block->count = 0;
      s->block_order[slot] += s->block_count;
    }
  }
  if (out != nullptr) out->count = fill;
  return quads;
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
  if (s->threaded) phase_gate_wait_arrivals(s->gate);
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
    for (size_t i = 0; i < effect_request_queue.size(); ++i) particle_spawn(&effect_request_queue[i]);
    effect_request_queue.clear();
  }
  // Nothing alive and nothing spawned: the pass has nothing to step, and the
  // workers are left asleep rather than woken for it.
  if (s->threaded && particle_store_empty(s)) s->threaded = 0;
  s->in_flight = 1;
  if (s->threaded) {
    phase_gate_open(s->gate);
  } else {
    for (int k = 0; k < 2; ++k) s->runs[s->parity][k].quad_count = particle_pass(s, &s->workers[k]);
  }
}

void particle_frame_finish() {
  ParticleSystem* s = particle_system;
  if (s == nullptr || !s->in_flight) return;
  if (s->threaded) phase_gate_wait_arrivals_b(s->gate);
  for (int k = 0; k < 2; ++k) run_unlock(s->runs[s->parity][k]);
  if (s->threaded) phase_gate_close(s->gate);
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

void particle_spawn(const EffectRequest* request) {
  ParticleSystem* s = particle_system;
  ParticleBlock* block = &s->blocks[s->block_order[s->last_slot]];
  if (block->count >= kPerBlock) {
    if (s->last_slot + 1 >= s->block_count) return;
    s->last_slot += 1;
    s->block_order[s->last_slot] -= s->block_count;
    block = &s->blocks[s->block_order[s->last_slot]];
  }
  Particle& p = block->slots[block->count++];
  const Vec4& pos = request->position;
  const Vec4& vel = request->velocity;
  const Vec4& col = request->colour;
  p.position[0] = pos.x, p.position[1] = pos.y, p.position[2] = pos.z;
  p.velocity[0] = vel.x, p.velocity[1] = vel.y, p.velocity[2] = vel.z;
  p.colour[0] = col.x, p.colour[1] = col.y, p.colour[2] = col.z;
  p.life = particle_detail_factor * (s->inputs.tuning.life_scale * effect_scale);
  p.speed = length3(p.velocity);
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
  streak_emit_with(particle_system->inputs, o, n, r, g, b, write_pointer);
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
