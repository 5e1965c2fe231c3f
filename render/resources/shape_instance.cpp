/*
 * Makes shape instances from the cache and moves their playhead. Creation goes from the name to
 * its file and that file's set, and separately from the name to its settings; the instance borrows
 * both. The playhead is the pair time and previous_time, whose difference tells the direction of
 * play, while finished keeps the advance from moving it.
 */
#include "render/resources/shape_instance.h"

#include <cmath>
#include <new>

#include "render/resources/constants.h"

namespace vantor {

namespace rsc = resource_constants;

ShapeInstance* shape_cache_create_instance(ShapeResourceCache* cache, const char* name, const Mat44* matrix,
                                           const float colour[4], float speed) {
  if (!name) return nullptr;
  auto file = cache->files.find(name);
  if (file == cache->files.end()) return nullptr;
  auto set = cache->sets.find(file->second);
  if (set == cache->sets.end()) return nullptr;
  const uint32_t state = set->second.state.load();
  // A queued or loading set is accepted because the instance only stores its address here;
  // shape_instance_ready tells later when the set can be used.
  if (state == rsc::kStateNotLoaded || state == rsc::kStateFailed) return nullptr;
  auto settings = cache->settings.find(name);
  if (settings == cache->settings.end()) return nullptr;
  auto* instance = new (std::nothrow) ShapeInstance;
  if (!instance) return nullptr;
  shape_instance_init(instance, &set->second, &settings->second, matrix, colour, speed);
  return instance;
}

ShapeInstance* shape_instance_create(const char* resource_name, const Mat44* matrix, const float colour[4],
                                     float speed) {
  return shape_cache_create_instance(&shape_resource_cache(), resource_name, matrix, colour, speed);
}

// Covers every field but paused and running, which keep the values they had.
void shape_instance_init(ShapeInstance* instance, ShapeDefinitionSet* set, const ShapeRenderSettings* settings,
                         const Mat44* matrix, const float colour[4], float speed) {
  instance->world_matrix = *matrix;
  mat44_identity(&instance->second_matrix);
  instance->set = set;
  instance->settings = settings;
  for (int i = 0; i < 4; ++i) instance->colour[i] = colour[i];
  instance->speed = speed;
  instance->time = 0.0f;
  instance->previous_time = 0.0f;
  instance->looping = 1;
  instance->finished = 0;
  instance->visible = 1;
  instance->tag.clear();
}

void shape_instance_set_tag(ShapeInstance* instance, const char* text) { instance->tag = text ? text : ""; }

const char* shape_instance_tag(const ShapeInstance* instance) { return instance->tag.c_str(); }

void shape_instance_stop(ShapeInstance* instance) {
  instance->finished = 1;
  instance->time = 0.0f;
  instance->previous_time = 0.0f;
}

// Swapping with an empty string gives back the tag's storage, which clear would keep.
void shape_instance_release(ShapeInstance* instance) { std::string().swap(instance->tag); }

void shape_instance_advance(ShapeInstance* instance, float frame_step) {
  if (!instance->visible || instance->finished) return;
  // Saved before the step: with time 1, speed 2 and a step of 0.5, previous_time becomes 1 and
  // time 2.
  instance->previous_time = instance->time;
  instance->time = instance->time + instance->speed * frame_step;
}

void shape_instance_rewind(ShapeInstance* instance) {
  instance->time = 0.0f;
  instance->previous_time = 0.0f;
}

void shape_instance_resume(ShapeInstance* instance) { instance->finished = 0; }
void shape_instance_finish(ShapeInstance* instance) { instance->finished = 1; }

bool shape_instance_ready(const ShapeInstance* instance) {
  return instance->set && instance->set->state.load() == rsc::kStateLoaded;
}

// Equal times, as after a rewind or stop, count as not forward.
bool shape_instance_runs_forward(const ShapeInstance* instance) { return instance->time > instance->previous_time; }

}  // namespace vantor
