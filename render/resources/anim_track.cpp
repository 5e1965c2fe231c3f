/*
 * Stores key values for shape animation, turns a time into a key position, and runs the timer that
 * supplies the time. The timer keeps the time before its last step, which is how anim_timer_moved
 * detects progress.
 */
#include "render/resources/anim_track.h"

#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>

#include "platform/maths/float_convert.h"
#include "render/resources/constants.h"
#include "render/resources/shape_definitions.h"
#include "render/resources/shape_instance.h"

namespace vantor {

void anim_track_alloc_values(ShapeKeyArray* track, int32_t count) {
  // A count of zero or less still allocates one zeroed float, so null keys do not stand for an
  // empty track.
  const size_t n = count > 0 ? size_t(count) : 0;
  auto* v = static_cast<float*>(std::calloc(n ? n : 1, sizeof(float)));
  track->keys = v;
}

void anim_track_free_values(ShapeKeyArray* track) {
  if (!track->keys) return;
  std::free(track->keys);
  track->keys = nullptr;
}

float anim_track_value(const ShapeKeyArray* track, int32_t index) { return track->keys[index]; }

void anim_track_set(ShapeParams* track, uint32_t tag, int32_t key_count, int32_t time_scale) {
  track->track_tag = tag;
  track->key_count = key_count;
  track->key_rate = time_scale;
  track->curve_flag = key_count > 2 ? 1 : 0;
}

int32_t anim_track_position(const ShapeParams* track, float* fraction, float t) {
  const float p = float(track->key_rate) * t;
  double whole = 0.0;
  const double frac = std::modf(double(p), &whole);
  *fraction = float(frac);
  return double_to_int32_saturating(whole);
}

// The record must have at least 32 bytes.
void anim_record_clear(void* record) { std::memset(record, 0, 8 * sizeof(uint32_t)); }

void anim_timer_reset(ShapeInstance* timer) {
  timer->time = 0.0f;
  timer->previous_time = 0.0f;
}
void anim_timer_pause(ShapeInstance* timer) { timer->paused = 1; }
void anim_timer_resume(ShapeInstance* timer) { timer->paused = 0; }

void anim_timer_advance(ShapeInstance* timer, float dt) {
  if (!timer->running || timer->paused) return;
  timer->previous_time = timer->time;
  timer->time = std::fma(timer->speed, dt, timer->time);
}

// Strictly greater, so a timer running backwards answers 0.
int32_t anim_timer_moved(const ShapeInstance* timer) { return timer->time > timer->previous_time ? 1 : 0; }

int32_t anim_timer_target_ready(const ShapeInstance* timer) {
  return timer->set && timer->set->state.load() == resource_constants::kStateLoaded ? 1 : 0;
}

}  // namespace vantor
