// The spark particles: a fixed store in blocks of 128 that two worker
// threads advance once per frame (the second one woken only for a store
// larger than one worker's share), each writing one camera-facing streak quad
// per live particle straight into a locked vertex buffer. The buffers are
// double-buffered: while the workers fill one set for this frame, the
// drawing hub draws the set they finished for the previous one. Every
// operation here runs on the main thread and does nothing while no system
// exists; the workers touch the store only between a frame's start and its
// finish, and the main thread touches it only while both are parked.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "platform/maths/vector_math.h"
#include "platform/threads/phase_gate.h"
#include "platform/threads/thread.h"
#include "render/api/effect_records.h"
#include "render/batches/constants.h"

namespace vantor {

struct EffectRequest;
struct VertexBuffer;

struct Particle {
  float position[3] = {};
  float velocity[3] = {};
  float colour[3];
  float life;  // dead once its sign bit is set
  float speed;  // smoothed speed
};

// A block keeps its sparks field by field: one row per float of a Particle,
// a slot's value at its index in every row, so that a pass reads and writes
// eight neighbouring slots' field as one vector.
struct alignas(64) ParticleBlock {
  static constexpr int32_t kSlots = batch_constants::kParticlesPerBlock;
  // The rows' order: position, velocity and colour three each, then life
  // and speed.
  static constexpr int32_t kPositionRow = 0, kVelocityRow = 3, kColourRow = 6, kLifeRow = 9, kSpeedRow = 10,
                           kRows = 11;

  int32_t count = 0;  // slots 0 to count - 1 are live
  // Eight slots from a multiple of eight lie in one vector on one line, the
  // first eight on the count's. Eight spare floats end the rows, never
  // written: eight slots read from any slot stay inside the array.
  alignas(32) float values[kRows * kSlots + 8] = {};

  // Slot i's field of the given row.
  float& at(int32_t row, int32_t i) { return values[row * kSlots + i]; }
  float at(int32_t row, int32_t i) const { return values[row * kSlots + i]; }
  float& life(int32_t i) { return at(kLifeRow, i); }
  float life(int32_t i) const { return at(kLifeRow, i); }
  Particle slot(int32_t i) const {
    Particle p;
    for (int k = 0; k < 3; ++k) {
      p.position[k] = at(kPositionRow + k, i);
      p.velocity[k] = at(kVelocityRow + k, i);
      p.colour[k] = at(kColourRow + k, i);
    }
    p.life = at(kLifeRow, i);
    p.speed = at(kSpeedRow, i);
    return p;
  }
  void slot_set(int32_t i, const Particle& p) {
    for (int k = 0; k < 3; ++k) {
      at(kPositionRow + k, i) = p.position[k];
      at(kVelocityRow + k, i) = p.velocity[k];
      at(kColourRow + k, i) = p.colour[k];
    }
    at(kLifeRow, i) = p.life;
    at(kSpeedRow, i) = p.speed;
  }
};

// What the workers read during a frame, copied on the main thread at its
// start: the tuning values, the frame step and the camera's view direction.
struct ParticleFrameInputs {
  ParticleTuning tuning;
  float frame_step = 0.0f;
  float view_direction[3] = {};
};

struct VertexRun {
  VertexBuffer* buffer = nullptr;
  int32_t quad_count = 0;  // quads its worker wrote in the frame that last wrote it
};

struct ParticleSystem;

class ParticleWorkerThread : public GameThread {
 public:
  ParticleWorkerThread();
  int32_t run() override;

  int32_t index = -1;
  Particle scratch;
  ParticleSystem* owner = nullptr;
  uint8_t* write_pointer = nullptr;  // null when this frame's run could not be locked
  int32_t vertex_count = 0;
};

struct ParticleSystem {
  ParticleSystem();

  // One gate per worker: a frame wakes only the workers it hands work to.
  PhaseGate gates[2];
  std::atomic<int32_t> next_slot{0};
  int32_t* block_order = nullptr;
  float vortex_positions[batch_constants::kForcePointsMax][3] = {};
  float weighted_positions[batch_constants::kForcePointsMax][3] = {};
  float weights[batch_constants::kForcePointsMax] = {};
  int32_t vortex_count = 0;
  int32_t weighted_count = 0;
  ParticleBlock* blocks = nullptr;
  int32_t last_slot = 0;
  int32_t capacity = 0;
  int32_t block_count = 0;
  uint8_t in_flight = 0;
  uint8_t threaded = 0;
  uint8_t paused = 0;
  uint8_t woken = 0;  // the workers this frame's work went to
  // Non-zero: this frame's work went to the render-pass workers instead (the
  // ticket of their phase), in `woken` shares claimed from share_next.
  uint32_t hosted = 0;
  std::atomic<int32_t> share_next{0};
  ParticleWorkerThread workers[2];
  int32_t parity = 0;
  int32_t draw_parity = 1;
  VertexRun runs[2][2];
  ParticleFrameInputs inputs;
  // Both workers started: frames may run on them.
  uint8_t workers_running = 0;
  // Set before the last opening of the gates: the workers then end.
  std::atomic<uint8_t> stopping{0};
};

// Null while no system exists (declared with the request queue).
extern ParticleSystem* particle_system;
extern int32_t particle_max_count;
extern float particle_detail_factor;
extern float particle_step;
extern uint8_t particle_prime_pending;
// 1 runs each frame's work on the two workers, 0 on the main thread.
extern uint8_t particle_threads_enabled;
// Live blocks the first worker steps alone; a larger store wakes both.
extern int32_t particle_blocks_for_one_worker;

// The start-up row: the settings at their load values; the exit thunk shuts
// a system down that still exists.
void particle_system_globals_init();
// The loading set-up's entry: the particle count scaled by the detail mode,
// then the system made. Nothing when one exists already.
void particle_system_create_scaled();
// False for a count with no whole block, or when an allocation failed (no
// system then). A worker that cannot start leaves the system synchronous.
bool particle_system_create(int32_t count);
bool particle_system_init(ParticleSystem* system, int32_t count);
void particle_threads_start();
// Joins the previous frame's work, then starts the next one.
void particle_frame_sync();
void particle_frame_begin(float dt);
void particle_frame_start(float dt);
void particle_frame_finish();
uint8_t particle_frame_in_flight();
// Every particle and force point gone; nothing drawn until a frame has run.
void particle_system_clear();
// The finished set's quads; the particles' render state is already set.
void particle_system_draw();
// Joins the frame, stops and joins both workers, frees everything.
void particle_system_shutdown();

// Whether no particle is alive in the store (its first block in use is
// empty): a frame's pass then steps nothing.
bool particle_store_empty(const ParticleSystem* system);
// The pass of one worker over the blocks it claims; the quads it wrote.
int32_t particle_pass(ParticleSystem* system, ParticleWorkerThread* worker);
// Tests: false keeps the pass four sparks wide even where the processor has
// AVX2; answers whether the eight-wide form exists here.
bool particle_pass_allow_wide(bool allowed);
void particle_spawn(const EffectRequest* request);
// particle_spawn of each request in turn.
void particle_spawn_all(const EffectRequest* requests, size_t count);
void particle_force_points_snapshot();
// Writes one quad at write_pointer unless it is null.
void particle_update(const Particle* source, Particle* destination, uint8_t* write_pointer, Particle* scratch);
void particle_streak_emit(const float* old_position, const float* new_position, float r, float g, float b,
                          uint8_t* write_pointer);
float particle_life_step(float life, float intensity);
// Sorts the block order ascending in place (heap sort).
void block_order_sort(int32_t* order, int32_t n);
int32_t particle_last_active_slot_find(const ParticleSystem* system);

}  // namespace vantor
