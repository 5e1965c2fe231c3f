// The small operations of the shapes' key tracks and of an instance's
// animation timer: a track is a mesh's parameter block (its key count,
// curve flag and key rate) with its key arrays; the timer is the timing
// part of a shape instance (rate, time, previous time, paused, running)
// whose target is its definition set.
#pragma once

#include <cstdint>

namespace vantor {

struct ShapeInstance;
struct ShapeKeyArray;
struct ShapeParams;

// count zeroed floats; an array already held is not freed.
void anim_track_alloc_values(ShapeKeyArray* track, int32_t count);
void anim_track_free_values(ShapeKeyArray* track);
// The index must lie below the count the array was made with.
float anim_track_value(const ShapeKeyArray* track, int32_t index);
// The curve flag follows the key count (above 2).
void anim_track_set(ShapeParams* track, uint32_t tag, int32_t key_count, int32_t time_scale);
// The key index of time t (t x the key rate in single precision, split as
// modf splits it); NaN and values below the range give the lowest index,
// values past it the highest.
int32_t anim_track_position(const ShapeParams* track, float* fraction, float t);
// Eight zero words.
void anim_record_clear(void* record);

void anim_timer_reset(ShapeInstance* timer);
void anim_timer_pause(ShapeInstance* timer);
void anim_timer_resume(ShapeInstance* timer);
// While running and not paused: previous time = time, time = rate x dt +
// time in one fused multiply-add.
void anim_timer_advance(ShapeInstance* timer, float dt);
int32_t anim_timer_moved(const ShapeInstance* timer);
// 1 when the instance's definition set is loaded.
int32_t anim_timer_target_ready(const ShapeInstance* timer);

}  // namespace vantor
