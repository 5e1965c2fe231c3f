// The named-texture loader: a name becomes a primary path under the asset
// variant's prefix and a fallback path, and a cache keyed by the path's hash
// keeps every load attempt with its texture. A miss loads at once on the
// calling thread (resource_request) or as a job of the shared work queue
// (resource_preload_list), whose texture is made on the main thread when
// the queue's completions run at the start of the next fixed step.
#pragma once

#include <cstdint>
#include <map>

#include "render/loader/resource_constants.h"

namespace vantor {

class Lock;
struct ResourceRequest;
struct Texture;

// One load attempt of one path; never freed, a later attempt for the same
// hash only replaces the cache's pointer.
struct ResourceCacheEntry {
  char name[resource_constants::kNameBytes] = {};
  char path[resource_constants::kNameBytes] = {};
  Texture* texture = nullptr;  // null while the attempt runs and when it gave nothing
  uint8_t flag = 0;
};

class ResourceLoader {
 public:
  ResourceLoader();
  ~ResourceLoader();  // resource_loader_destroy
  ResourceLoader(const ResourceLoader&) = delete;
  ResourceLoader& operator=(const ResourceLoader&) = delete;

  // By path hash only: two paths of one hash share an entry.
  std::map<uint32_t, ResourceCacheEntry*> cache;
  Lock* lock = nullptr;  // guards the cache and the entries' textures
};

// The loader's slot in the service registry, taken before main.
extern uint32_t resource_loader_slot;  // handed out by service_slot_id_init
// The registered loader (null when none is).
ResourceLoader* resource_loader_get();

ResourceLoader* resource_loader_construct(void* storage);
int resource_loader_start(ResourceLoader* loader);
// Destroys the lock and the map; the entries and their textures stay.
void resource_loader_destroy(ResourceLoader* loader);
// The drawing hub's set-up: the one loader made, started and entered in the
// service registry (the one made before is destroyed first); null when its
// memory cannot be had.
ResourceLoader* resource_loader_create();
// Destroys the loader made there and takes it out of the registry.
void resource_loader_release();

// The asset variants' path prefixes and scales (the variant is the game's
// run mode, as the play source tells it); null and 1.0 outside the table.
const char* variant_prefix_get(int32_t index);
float variant_scale_get(int32_t index);

// A path with its scale stored behind the text.
struct ResourcePath {
  char text[resource_constants::kNameBytes];
  float scale;
};
// False when the path does not fit its buffer, or (primary) when the
// current variant has no prefix.
bool resource_path_primary(ResourcePath* out, const char* name);
bool resource_path_fallback(ResourcePath* out, const char* name);

// A texture of the name with one use raised for the caller, or null.
// Names and paths that do not fit their 260-byte buffers give null.
Texture* resource_request(ResourceLoader* loader, const char* name, uint8_t flag);
void resource_request_async(ResourceLoader* loader, const char* name, uint8_t flag);
struct ResourcePreload {
  const char* name;
  uint8_t flag;
};
// One background acquisition of the registered loader per pair, in order.
void resource_preload_list(const ResourcePreload* list, int32_t count);
Texture* resource_acquire(ResourceLoader* loader, uint8_t async, const char* name, uint8_t flag);
// The work of a load (the work queue's thread, or the caller's).
void resource_request_run(ResourceRequest* request);
// Its completion (the main thread, or the caller's).
void resource_request_complete(ResourceRequest* request);
// One attempt at the path.
void resource_load_by_kind(ResourceLoader* loader, const ResourcePath* path, ResourceRequest* request);
void image_texture_create(ResourceRequest* request);

// The three shared textures, filled once by shared_textures_request (which
// logs each with its size).
extern Texture* shared_texture_1;
extern Texture* shared_texture_2;
extern Texture* shared_texture_3;
void shared_textures_request();

// Called every fixed step; nothing to do. Accepts an empty registry slot.
void resource_loader_step(ResourceLoader* loader);
void resource_loader_idle();
int resource_loader_none();
void resource_cache_walk(ResourceLoader* loader);

}  // namespace vantor
