/*
 * Runs a packed pool of flying fragments from spawn to drawing. A spawn fills the slot after the
 * last one in use; each update step ages and moves the fragments and appends draw records to
 * shatter_draw_list, which shatter_draw then draws and empties. The update does not clear that
 * list itself, so a draw has to follow each update or the records pile up. The same step can run
 * on shatter_worker, between shatter_worker_update_begin and shatter_worker_update_end, and the
 * pool and list must be left alone in that span.
 */
#include "render/play/shatter.h"

#include <cmath>
#include <new>

#include "platform/maths/random.h"
#include "platform/maths/vec4_ops.h"
#include "platform/system/exit_table.h"
#include "render/api/effect_objects.h"
#include "render/api/effect_records.h"
#include "render/batches/shape_drawing.h"
#include "render/loader/resource_constants.h"
#include "render/play/play_source.h"

namespace vantor {

namespace rc = resource_constants;

ShatterPool* shatter_pool = nullptr;
constinit std::vector<ShatterDrawRecord> shatter_draw_list;
// Constant initialisation leaves the thread and gate deferred; shatter_worker_init constructs
// both.
constinit ShatterWorker shatter_worker;

namespace {

// The record's four values, or their defaults while it does not resolve.
struct ShatterParams {
  // spin_max and life_base serve spawns that pass the default marker; speed_loss_max is a fraction
  // of the velocity.
  float spin_max, life_base, speed_loss_max, brightness;
};
// Looked up afresh on each call, so a changed record takes effect at the next spawn or update.
ShatterParams shatter_params() {
  if (const EffectParams* p = render_play_source().effect_params_get())
    return {p->shatter_spin_max, p->shatter_life_base, p->shatter_speed_loss_max, p->shatter_brightness};
  return {rc::kShatterSpinMaxDefault, rc::kShatterLifeBaseDefault, rc::kShatterSpeedLossDefault,
          rc::kShatterBrightnessDefault};
}

// Takes one output of the shared game generator. Adding, dropping or reordering calls shifts what
// later users of game_random receive.
float draw_unit() { return float(mt19937_next(&game_random())) * rc::kShatterUnit; }

void shatter_pool_exit() {
  if (shatter_pool != nullptr) {
    // ShatterPool has no destructor, so the array must be freed before the pool that points to it.
    delete[] shatter_pool->fragments;
    delete shatter_pool;
    shatter_pool = nullptr;
  }
  // Swapping with an empty vector gives the storage back, which clear() would keep.
  std::vector<ShatterDrawRecord>().swap(shatter_draw_list);
}

}  // namespace

ShatterPool* shatter_pool_create(uint32_t n) {
  auto* pool = new (std::nothrow) ShatterPool;
  if (pool == nullptr) return nullptr;
  pool->fragments = new (std::nothrow) ShatterFragment[n];
  if (pool->fragments == nullptr) {
    delete pool;
    return nullptr;
  }
  pool->count = 0;
  pool->capacity = n;
  return pool;
}

// If the creation fails the pointer stays null, which update, draw and spawn take as having
// nothing to do.
void shatter_pool_init() {
  if (shatter_pool != nullptr) return;
  shatter_pool = shatter_pool_create(rc::kShatterPoolSize);
  exit_thunk_register(&shatter_pool_exit, "shatter_pool");
}

void shatter_pool_clear() {
  // Old fragments stay in memory; this works because shatter_spawn writes every field of the slot
  // it reuses. Draw records already queued are not withdrawn.
  if (shatter_pool != nullptr) shatter_pool->count = 0;
}

void shatter_fragment_assign(ShatterFragment* destination, const ShatterFragment* source) {
  // Source and destination are the same slot when the expiring fragment is itself the last in use.
  if (destination != source) *destination = *source;
}

void shatter_update(ShatterPool* pool) {
  if (pool == nullptr) return;
  shatter_update_step(pool, frame_step_get(), shatter_params().brightness);
}

void shatter_update_step(ShatterPool* pool, float dt, float brightness) {
  if (pool == nullptr) return;
  // Example: with three fragments and the first expired, fragment 2 is copied to slot 0, end drops
  // to 2, the loop goes on at slot 1 and the count finishes at 2.
  uint32_t end = pool->count, removed = 0;
  for (uint32_t i = 0; i < end; ++i) {
    ShatterFragment& f = pool->fragments[i];
    f.life -= dt;
    if (f.life <= 0.0f) {
      // The last fragment in use takes the slot; it is next visited in the
      // following update.
      shatter_fragment_assign(&f, &pool->fragments[end - 1]);
      end -= 1;
      removed += 1;
      continue;
    }
    // Position is accumulated in world alone, while base keeps the spawn matrix. The w component
    // is integrated too, so it changes unless velocity.w is 0.
    f.world.m[3][0] += f.velocity.x * dt;
    f.world.m[3][1] += f.velocity.y * dt;
    f.world.m[3][2] += f.velocity.z * dt;
    f.world.m[3][3] += f.velocity.w * dt;
    f.angle = std::fma(f.spin_rate, dt, f.angle);
    Mat44 r;
    rotation_from_axis_angle(&r, &f.spin_axis, f.angle);
    // The rotation is rebuilt from base and the total angle each step, so rounding errors do not
    // build up in the axes. Clearing the translation row keeps the spawn position out of the
    // product.
    Mat44 a = f.base;
    for (float& v : a.m[3]) v = 0.0f;
    Mat44 w;
    matrix_multiply(&w, &a, &r);
    // Row 3 is left out because it holds the position just integrated.
    for (int row = 0; row < 3; ++row)
      for (int c = 0; c < 4; ++c) f.world.m[row][c] = w.m[row][c];
    // The fade follows the remaining life: 15 left of 30 gives 0.5. A ratio of 1, as in a first
    // update with a zero step, takes the high constant.
    const float ratio = float(double(f.life) / double(f.total_life));
    float fade = ratio;
    if (ratio <= 0.0f) fade = float(rc::kShatterFadeLow);
    if (ratio - 1.0f >= 0.0f) fade = float(rc::kShatterFadeHigh);
    ShatterDrawRecord& record = shatter_draw_list.emplace_back();
    RenderParamBlock& b = record.block;
    xform_block_init(&b);
    b.transform = f.world;
    for (int k = 0; k < 3; ++k) b.scale[k] = f.scale[k];
    b.colour = Vec4{1.0f, 1.0f, 1.0f, 1.0f};
    // The colours cross over here: second_colour goes to colour2 and first_colour to colour3, and
    // only the latter is scaled by brightness.
    b.colour2 = v4_mul(f.second_colour, fade);
    Vec4 colour_b = v4_mul(v4_mul(f.first_colour, fade), brightness);
    if (rc::kShatterBrightnessSwitch == 0) colour_b = v4_mul(colour_b, rc::kShatterBrightnessConstant);
    b.colour3 = colour_b;
    shape_geometry_words(&b, f.geometry);
    b.style_b = 0.0f;
    b.style_c = 0.0f;
    b.extra[1] = rc::kShatterDrawWidth;
    b.extra[2] = rc::kShatterDrawLast;
    record.geometry = f.geometry;
  }
  // The stored count changes only after the loop, which works on its own end.
  pool->count -= removed;
}

void shatter_update_frame() { shatter_update(shatter_pool); }
// Does the same as shatter_update_frame; calling both in one frame would step the pool twice and
// queue two sets of records.
void shatter_update_frame_b() { shatter_update(shatter_pool); }

// The pool is only tested for null. What gets drawn is the shared list, whichever pool's update
// filled it.
void shatter_draw(ShatterPool* pool) {
  if (pool == nullptr) return;
  for (size_t k = 0; k < shatter_draw_list.size(); ++k)
    shape_draw_with_block(&shatter_draw_list[k].block, shatter_draw_list[k].geometry);
  if (!shatter_draw_list.empty()) shatter_draw_list.clear();
}

void shatter_draw_pass() { shatter_draw(shatter_pool); }

// The random draws come in a fixed order: speed loss, life if it is defaulted, three for the axis,
// then spin. That makes five or six per fragment.
void shatter_spawn(ShatterPool* pool, const ShatterShape* shape, const Mat44* transform, const Vec4* velocity,
                   const float scale[3], const Vec4* first_colour, const Vec4* second_colour, float spin,
                   float lifetime) {
  if (pool == nullptr || shape->geometry == nullptr) return;
  if (pool->count >= pool->capacity) return;
  ShatterFragment& f = pool->fragments[pool->count++];
  // One factor serves all components, so the direction is kept. A draw of 0.5 with a maximum loss
  // of 0.4 gives k = 0.2, and a speed of 10 becomes 8.
  const float k = draw_unit() * shatter_params().speed_loss_max;
  f.velocity = Vec4{velocity->x - k * velocity->x, velocity->y - k * velocity->y, velocity->z - k * velocity->z,
                    velocity->w - k * velocity->w};
  f.geometry = shape->geometry;
  f.base = *transform;
  f.world = *transform;
  for (int i = 0; i < 3; ++i) f.scale[i] = scale[i];
  f.first_colour = *first_colour;
  f.second_colour = *second_colour;
  float life = lifetime;
  // At or below the marker the life is drawn upwards from life_base: base 30, spread 0.5 and draw
  // 0.5 would give 37.5.
  if (lifetime <= rc::kShatterDefaultMarker) {
    const float base = shatter_params().life_base;
    life = base * rc::kShatterLifeSpread * draw_unit() + base;
  }
  f.life = f.total_life = life;
  // Separate declarators are evaluated left to right, which fixes the order; function arguments
  // would not. The first draw goes to z and the last to x.
  const float a = draw_unit(), b = draw_unit(), c = draw_unit();
  const float z = a * rc::kShatterAxisScale - 1.0f;
  const float y = b * rc::kShatterAxisScale - 1.0f;
  // fma rounds once where y and z round twice, so swapping the forms can change the last bit.
  const float x = std::fma(c, rc::kShatterAxisScale, -1.0f);
  f.spin_axis = Vec4{x, y, z, 0.0f};
  vec4_normalize(&f.spin_axis);
  f.angle = 0.0f;
  const float d = draw_unit();
  // A given spin is an upper bound: 4 with a draw of 0.25 gives 1. d is drawn beforehand, so both
  // branches use up the same number of outputs.
  const float s = spin <= rc::kShatterDefaultMarker ? d * shatter_params().spin_max : spin * d;
  f.spin_rate = s * rc::kShatterSpinUnit;
}

void shatter_spawn_shape(const ShatterShape* shape, const Mat44* transform, const Vec4* velocity,
                         const float scale[3], const Vec4* first_colour, const Vec4* second_colour, float spin,
                         float lifetime) {
  shatter_spawn(shatter_pool, shape, transform, velocity, scale, first_colour, second_colour, spin, lifetime);
}

void shatter_spawn_plain(const ShatterShape* shape, const Vec4* velocity, const void*, const Vec4* second_colour) {
  Mat44 identity;
  mat44_identity(&identity);
  const float scale[3] = {1.0f, 1.0f, 1.0f};
  // Zero stays zero through fade and brightness, so colour3 of these records is zero.
  const Vec4 first{0.0f, 0.0f, 0.0f, 0.0f};
  shatter_spawn(shatter_pool, shape, &identity, velocity, scale, &first, second_colour, 0.0f,
                rc::kShatterPlainLife);
}

void part_debris_launch(const ShatterShape* part, const Mat44* matrix, const Vec4* velocity, const float scale[3],
                        const Vec4* colour, const Vec4* colour2, float value) {
  shatter_spawn_shape(part, matrix, velocity, scale, colour, colour2, value, rc::kShatterDefaultMarker);
}

void entity_shatter(const Mat44* transform, const ShatterSource* source, const Vec4* motion, const float scale[3]) {
  const Mat44 placement = *transform;
  const Vec4 direction = *motion;
  (void)effect_object_spawn(source->type_number(), &placement, &direction);
  for (uint32_t i = 0; i < source->shape_count(); ++i) {
    const ShatterShape s = source->shape(i);
    Vec4 v;
    // Called before shatter_spawn can turn the shape away, so shapes without geometry and a full
    // pool still reach the generator here.
    random_vector(&v, &game_random(), 1.0f);
    const float share = rc::kShatterMotionShare, speed = rc::kShatterScatterSpeed;
    const Vec4 velocity{motion->x * share + v.x * speed, motion->y * share + v.y * speed,
                        motion->z * share + v.z * speed, motion->w * share + v.w * speed};
    const Vec4 first = s.has_own_colour ? s.own_colour : source->colour_c();
    const Vec4 second = source->colour_d();
    shatter_spawn(shatter_pool, &s, transform, &velocity, scale, &first, &second, rc::kShatterDefaultMarker,
                  rc::kShatterDefaultMarker);
  }
}

namespace {
void shatter_worker_exit() {
  // The thread must be joined before the gate it waits on is released.
  shatter_worker_stop();
  phase_gate_release(shatter_worker.gate);
  thread_object_destruct(shatter_worker);
}
}  // namespace

void shatter_worker_init() {
  if (!phase_gate_init(shatter_worker.gate, 1)) return;
  (void)thread_object_construct(shatter_worker, rc::kShatterThreadName, rc::kShatterStackSize);
  shatter_worker.flag = 0;
  exit_thunk_register(&shatter_worker_exit, "shatter_worker");
}

int32_t ShatterWorker::run() {
  thread_set_priority_affinity(rc::kShatterWorkerCode);
  for (;;) {
    // Arriving tells the main thread that the worker is parked. stopping is read after the gate
    // opens because shatter_worker_stop uses that opening to wake the thread.
    phase_gate_arrive_wait_open(gate);
    if (stopping.load()) return 0;
    shatter_update_step(shatter_pool, step, brightness);
    // Without this wait the loop could pass the still open gate again and run a second update.
    phase_gate_arrive_wait_closed(gate);
  }
}

bool shatter_worker_start() {
  ShatterWorker& w = shatter_worker;
  if (w.started) return true;
  // A process that skipped start-up.
  shatter_worker_init();
  if (!thread_start(w)) {
    thread_handle_close(w);
    return false;
  }
  w.started = 1;
  return true;
}

void shatter_worker_update_begin() {
  ShatterWorker& w = shatter_worker;
  if (!w.started || w.in_phase) return;
  // step and brightness may be written only once the worker has arrived, and before the gate
  // opens.
  phase_gate_wait_arrivals(w.gate);
  w.step = frame_step_get();
  w.brightness = shatter_params().brightness;
  w.in_phase = 1;
  phase_gate_open(w.gate);
}

void shatter_worker_update_end() {
  ShatterWorker& w = shatter_worker;
  if (!w.in_phase) return;
  // The second arrival means the update has finished; closing the gate then sends the worker back
  // to its first wait.
  phase_gate_wait_arrivals_b(w.gate);
  phase_gate_close(w.gate);
  w.in_phase = 0;
}

void shatter_worker_stop() {
  ShatterWorker& w = shatter_worker;
  if (!w.started) return;
  shatter_worker_update_end();
  phase_gate_wait_arrivals(w.gate);
  // Set before the gate opens, or the woken worker would run another update instead of returning.
  w.stopping.store(1);
  phase_gate_open(w.gate);
  thread_join(w);
  thread_handle_close(w);
  // The closed gate and cleared stopping flag let shatter_worker_start run the worker again.
  phase_gate_close(w.gate);
  w.stopping.store(0);
  w.started = 0;
}

uint8_t shatter_worker_flag() { return shatter_worker.flag; }

}  // namespace vantor
