// Shape instances: drawable uses of a named render resource, placed by a
// world matrix and a second matrix applied after it, with a colour, a speed
// and a playhead. An instance points at its resource's set and settings in
// the cache, which outlive it; its owner advances, draws and frees it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/maths/vector_math.h"
#include "render/resources/shape_cache.h"

namespace vantor {

struct ShapeInstance {
  Mat44 world_matrix;
  Mat44 second_matrix;
  ShapeDefinitionSet* set = nullptr;
  const ShapeRenderSettings* settings = nullptr;
  float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float speed = 0.0f;
  float time = 0.0f;
  float previous_time = 0.0f;
  uint8_t looping = 1;
  uint8_t finished = 0;
  uint8_t visible = 1;
  uint8_t paused = 0;   // the timer's: 1 holds the time
  uint8_t running = 1;  // the timer's: 0 holds the time
  std::string tag;
};

// Null for a name never requested, or whose file's set is not loaded or
// failed (queued and loading sets give an instance; it draws once loaded).
ShapeInstance* shape_instance_create(const char* resource_name, const Mat44* matrix, const float colour[4],
                                     float speed);
ShapeInstance* shape_cache_create_instance(ShapeResourceCache* cache, const char* name, const Mat44* matrix,
                                           const float colour[4], float speed);
void shape_instance_init(ShapeInstance* instance, ShapeDefinitionSet* set, const ShapeRenderSettings* settings,
                         const Mat44* matrix, const float colour[4], float speed);
// A null text sets the empty tag.
void shape_instance_set_tag(ShapeInstance* instance, const char* text);
const char* shape_instance_tag(const ShapeInstance* instance);
// finished 1, time and previous time 0.
void shape_instance_stop(ShapeInstance* instance);
// Frees the tag; the owner frees the record afterwards.
void shape_instance_release(ShapeInstance* instance);

// When visible and not finished: previous time = time, time += speed * step.
void shape_instance_advance(ShapeInstance* instance, float frame_step);
void shape_instance_rewind(ShapeInstance* instance);
void shape_instance_resume(ShapeInstance* instance);
void shape_instance_finish(ShapeInstance* instance);
// True when the instance has a set and the set is loaded.
bool shape_instance_ready(const ShapeInstance* instance);
bool shape_instance_runs_forward(const ShapeInstance* instance);

}  // namespace vantor
