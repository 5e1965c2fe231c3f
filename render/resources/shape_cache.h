// The named render-resource cache: a resource name stands for a shape
// definitions file and the render settings to draw it with. The cache keeps
// one definition set per file (several names may share one) and loads a
// file at once or on the background work queue, whose completion makes the
// GPU buffers on the main thread at the next fixed step. Entries are only
// added or overwritten while the program runs; their addresses stay valid.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "render/resources/shape_definitions.h"

namespace vantor {

class ShaderObject;
struct Texture;

// How a resource name is drawn.
struct ShapeRenderSettings {
  ShaderObject* shader = nullptr;
  int32_t blend_mode = 0;
  int32_t depth_mode = 0;
  int32_t cull_mode = 0;
  uint32_t filter_mode0 = 0;
  uint32_t filter_mode1 = 0;
  Texture* texture0 = nullptr;
  Texture* texture1 = nullptr;
};

// The caller's texts are copied into the keys, so any text will do.
struct ShapeResourceCache {
  std::map<std::string, ShapeDefinitionSet> sets;           // file path -> set
  std::map<std::string, std::string> files;                 // name -> file path
  std::map<std::string, ShapeRenderSettings> settings;      // name -> settings
};
ShapeResourceCache& shape_resource_cache();
// Unloads every set and forgets every name (tests; the program's cache is
// never shrunk while it runs).
void shape_resource_cache_reset(ShapeResourceCache* cache);

// One load, owned by it until its completion.
struct ShapeLoadRequest {
  const char* path = nullptr;
  ShapeDefinitionSet* set = nullptr;
  uint8_t background = 0;
};

// True when the file's set is not loaded after the call, or its background
// load's completion has not run yet (a load pending, or a failure). A set that is queued, loading or waiting for its
// upload starts nothing new; the name's file and settings are still taken.
bool shape_resource_request(const char* name, const char* path, ShapeRenderSettings settings, bool reload,
                            bool background);
bool shape_cache_request(ShapeResourceCache* cache, const char* name, const char* path,
                         ShapeRenderSettings settings, bool reload, bool background);
// The background work item's body (work-queue thread) and completion (main
// thread); the argument is the ShapeLoadRequest.
void shape_set_load_job(void* request);
void shape_set_load_done(void* request);

}  // namespace vantor
