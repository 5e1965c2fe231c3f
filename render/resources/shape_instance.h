// Shape instances: drawable uses of a named render resource, placed by a
// world matrix and a second matrix applied after it. The resource cache is
// only its table of requested files and their load states so far.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/vector_math.h"

namespace vantor {

struct ShapeDefinitionSet;
struct ShapeRenderSettings;

// File load states: 0 not loaded, 1 queued, 2 loading, 4 loaded, 5 failed.
struct ShapeResourceCache {
  std::map<std::string, int32_t> files;
};
ShapeResourceCache& shape_resource_cache();

struct ShapeInstance {
  Mat44 world_matrix;
  Mat44 second_matrix;
  const ShapeDefinitionSet* set = nullptr;
  const ShapeRenderSettings* settings = nullptr;
  float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float speed = 0.0f;
  float time = 0.0f;
  float previous_time = 0.0f;
  uint8_t looping = 1;
  uint8_t finished = 0;
  uint8_t visible = 1;
  std::string tag;
};

// Null for a name never requested, or whose file is not loaded or failed.
ShapeInstance* shape_instance_create(const char* resource_name, const Mat44* matrix, const float colour[4],
                                     float speed);
ShapeInstance* shape_cache_create_instance(ShapeResourceCache* cache, const char* name, const Mat44* matrix,
                                           const float colour[4], float speed);
// A null text sets the empty tag.
void shape_instance_set_tag(ShapeInstance* instance, const char* text);
const char* shape_instance_tag(const ShapeInstance* instance);
// Frees the tag; the owner frees the record afterwards.
void shape_instance_release(ShapeInstance* instance);

}  // namespace vantor
