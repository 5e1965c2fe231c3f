// Shatter fragments: the shapes of a dying object flying off as pieces of
// their own. One pool of 1,024 fragments made at start-up; every frame the
// world update ages, moves, spins and fades them and queues one draw record
// each, which the drawing hub's shatter pass draws. Spawns take their
// randomness from game_random in a fixed order. Main thread only; the
// worker form takes the pool only while the main thread is parked in its
// hand-over (or not at all: the title updates on the main thread).
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/maths/vector_math.h"
#include "platform/threads/phase_gate.h"
#include "platform/threads/thread.h"
#include "render/batches/render_param_block.h"

namespace vantor {

struct DefinitionPart;

struct ShatterFragment {
  const DefinitionPart* geometry = nullptr;  // not owned
  float life = 0.0f;        // in units of the frame step
  float total_life = 0.0f;  // the life it was spawned with
  Mat44 base = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  Mat44 world = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  Vec4 velocity;
  Vec4 spin_axis;
  float angle = 0.0f;
  float spin_rate = 0.0f;
  float scale[3] = {};
  Vec4 first_colour{1.0f, 1.0f, 1.0f, 1.0f};   // drawn as colour B
  Vec4 second_colour{1.0f, 1.0f, 1.0f, 1.0f};  // drawn as colour A
};

// The fragments in use are always the first count entries.
struct ShatterPool {
  ShatterFragment* fragments = nullptr;
  uint32_t count = 0;
  uint32_t capacity = 0;
};

struct ShatterDrawRecord {
  RenderParamBlock block;
  const DefinitionPart* geometry = nullptr;
};

// A shape record as the spawns read it.
struct ShatterShape {
  const DefinitionPart* geometry = nullptr;  // null: the shape has nothing to shatter
  uint8_t has_own_colour = 0;
  Vec4 own_colour;
};

// What the death shatter reads of the dying object: its type number, its
// shape list (counted afresh before every shape) and its third and fourth
// colours.
class ShatterSource {
 public:
  virtual ~ShatterSource() = default;
  virtual int32_t type_number() const = 0;
  virtual uint32_t shape_count() const = 0;
  virtual ShatterShape shape(uint32_t index) const = 0;
  virtual Vec4 colour_c() const = 0;
  virtual Vec4 colour_d() const = 0;
};

// Null until the start-up set-up.
extern ShatterPool* shatter_pool;
// Filled by the update, emptied by the draw; its storage is kept.
extern std::vector<ShatterDrawRecord> shatter_draw_list;

// A pool of n default fragments (null when it cannot be had).
ShatterPool* shatter_pool_create(uint32_t n);
// The start-up row: the pool of 1,024 (once) and the thunk that frees it
// and the draw list at exit.
void shatter_pool_init();
void shatter_pool_clear();
void shatter_fragment_assign(ShatterFragment* destination, const ShatterFragment* source);

// One update of every fragment at the current frame step.
void shatter_update(ShatterPool* pool);
// The update with a given frame step and brightness (the worker form's).
void shatter_update_step(ShatterPool* pool, float frame_step, float brightness);
void shatter_update_frame();
void shatter_update_frame_b();
void shatter_draw(ShatterPool* pool);
void shatter_draw_pass();

// Nothing for no pool, a shape without geometry or a full pool (no draw is
// taken then).
void shatter_spawn(ShatterPool* pool, const ShatterShape* shape, const Mat44* transform, const Vec4* velocity,
                   const float scale[3], const Vec4* first_colour, const Vec4* second_colour, float spin,
                   float lifetime);
void shatter_spawn_shape(const ShatterShape* shape, const Mat44* transform, const Vec4* velocity,
                         const float scale[3], const Vec4* first_colour, const Vec4* second_colour, float spin,
                         float lifetime);
void shatter_spawn_plain(const ShatterShape* shape, const Vec4* velocity, const void* ignored,
                         const Vec4* second_colour);
// part_debris_launch: one part of an object thrown off as a fragment of its
// own from the owner's matrix, with the velocity, scale and two colours
// given and the value as its spin bound; its life is the pool's own.
// Nothing when the pool is full.
void part_debris_launch(const ShatterShape* part, const Mat44* matrix, const Vec4* velocity, const float scale[3],
                        const Vec4* colour, const Vec4* colour2, float value);
// The death shatter: the object's effect object, then one fragment per
// shape, pushed along the motion with a random scatter.
void entity_shatter(const Mat44* transform, const ShatterSource* source, const Vec4* motion, const float scale[3]);

// The update's worker form: a thread and a gate of one. Started, each
// hand-over runs one update on it between begin and end; the pool, the
// draw list and the spawns belong to the main thread outside them.
class ShatterWorker : public GameThread {
 public:
  constexpr ShatterWorker() : GameThread(GameThread::Deferred{}), gate(PhaseGate::Deferred{}) {}
  int32_t run() override;

  PhaseGate gate;
  uint8_t flag = 0;
  uint8_t started = 0;
  uint8_t in_phase = 0;
  // The hand-over's frame step and brightness, written while it is parked.
  float step = 0.0f;
  float brightness = 0.0f;
  std::atomic<uint8_t> stopping{0};
};

extern ShatterWorker shatter_worker;

// The start-up row: the thread object and its gate of one; the exit thunk
// stops the thread first when it runs.
void shatter_worker_init();
bool shatter_worker_start();
void shatter_worker_update_begin();
void shatter_worker_update_end();
// Ends a hand-over in progress, stops the thread and joins it.
void shatter_worker_stop();
uint8_t shatter_worker_flag();

}  // namespace vantor
