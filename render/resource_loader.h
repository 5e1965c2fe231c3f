// The named-resource loader: textures by name. A name becomes a primary path
// (the asset variant's folder) and a fallback path; a cache keyed by each
// path's hash remembers every load attempt and its texture. Loads run on the
// calling thread: the file is read through the search roots and decoded at
// once.
#pragma once

#include <cstdint>
#include <map>

#include "render/constants.h"

namespace vantor {

struct Texture;

struct ResourceCacheEntry {
  char name[render_constants::kResourcePathSize] = {};
  char path[render_constants::kResourcePathSize] = {};
  Texture* texture = nullptr;  // null while nothing was decoded for this path
  uint8_t flag = 0;
};

class ResourceLoader {
 public:
  ResourceLoader() = default;
  ResourceLoader(const ResourceLoader&) = delete;
  ResourceLoader& operator=(const ResourceLoader&) = delete;
  // Frees the entries; their textures stay, handed out textures outlive it.
  ~ResourceLoader();

  std::map<uint32_t, ResourceCacheEntry*> cache;  // path hash -> latest attempt, owned
};

// The loader's slot in the service registry.
extern const uint32_t resource_loader_slot;

// Makes the loader and enters it in the service registry; the one made
// before is destroyed.
ResourceLoader* resource_loader_create();
// The loader in the service registry; null before resource_loader_create.
ResourceLoader* resource_loader_get();
// Destroys the loader and takes it out of the registry.
void resource_loader_release();

// The texture of the name with one use count raised for the caller, or null
// when neither path gives an image (logged at the first attempt; later
// requests for the name answer null without reading a file). A null loader
// or name answers null. '\' in the name counts as '/'.
Texture* resource_request(ResourceLoader* loader, const char* name, uint8_t flag);

// The asset variants' folder prefixes and scales; null and 1.0 outside the
// table.
const char* variant_prefix_get(int32_t index);
float variant_scale_get(int32_t index);

// Accepts an empty registry slot.
void resource_loader_step(ResourceLoader* loader);

}  // namespace vantor
