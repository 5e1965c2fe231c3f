#include "render/loader/resource_loader.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <mutex>
#include <new>
#include <strings.h>
#include <vector>

#include <spdlog/spdlog.h>

#include "core/objects/hashes.h"
#include "platform/bytes/byte_order.h"
#include "platform/system/file_layer.h"
#include "platform/system/service_registry.h"
#include "platform/threads/sync.h"
#include "platform/threads/thread.h"
#include "platform/threads/work_queue.h"
#include "render/api/textures.h"
#include "render/loader/image_files.h"
#include "render/loader/resource_names.h"
#include "render/play/play_source.h"
#include "render/loader/resource_request.h"
#include "render/device/surfaces.h"

namespace vantor {

namespace resc = resource_constants;

Texture* shared_texture_1 = nullptr;
Texture* shared_texture_2 = nullptr;
Texture* shared_texture_3 = nullptr;

namespace {

// The loader the drawing hub's set-up made; it lives until it is released,
// whatever becomes of the registry that shows it.
ResourceLoader* g_loader = nullptr;

// Every attempt's entry lives as long as the program: a request still in
// flight may complete after the loader that listed it is gone.
std::mutex& entries_lock() {
  static std::mutex lock;
  return lock;
}
std::vector<ResourceCacheEntry*>& all_entries() {
  static auto* entries = new std::vector<ResourceCacheEntry*>();
  return *entries;
}

ResourceCacheEntry* entry_create(const ResourceRequest& r) {
  auto* e = new (std::nothrow) ResourceCacheEntry();
  if (e == nullptr) return nullptr;
  std::memcpy(e->name, r.name, sizeof e->name);
  std::memcpy(e->path, r.path, sizeof e->path);
  e->flag = r.flag;
  std::lock_guard<std::mutex> guard(entries_lock());
  all_entries().push_back(e);
  return e;
}

bool path_format(ResourcePath* out, int written, float scale) {
  if (written < 0 || size_t(written) >= sizeof out->text) return false;
  out->scale = scale;
  return true;
}

void run_job(void* request) { resource_request_run(static_cast<ResourceRequest*>(request)); }
void complete_job(void* request) { resource_request_complete(static_cast<ResourceRequest*>(request)); }

}  // namespace

ResourceLoader::ResourceLoader() : lock(new Lock()) {}
ResourceLoader::~ResourceLoader() { resource_loader_destroy(this); }

ResourceLoader* resource_loader_get() {
  return static_cast<ResourceLoader*>(service_registry_get(resource_loader_slot));
}

ResourceLoader* resource_loader_construct(void* storage) { return new (storage) ResourceLoader(); }
int resource_loader_start(ResourceLoader*) { return 1; }

void resource_loader_destroy(ResourceLoader* loader) {
  loader->cache.clear();
  delete loader->lock;
  loader->lock = nullptr;
}

ResourceLoader* resource_loader_create() {
  resource_loader_release();
  void* memory = ::operator new(sizeof(ResourceLoader), std::nothrow);
  g_loader = memory ? resource_loader_construct(memory) : nullptr;
  if (g_loader) (void)resource_loader_start(g_loader);
  service_registry_set(resource_loader_slot, g_loader);
  return g_loader;
}

void resource_loader_release() {
  if (g_loader == nullptr) return;
  if (resource_loader_get() == g_loader) service_registry_set(resource_loader_slot, nullptr);
  g_loader->~ResourceLoader();
  ::operator delete(g_loader);
  g_loader = nullptr;
}

const char* variant_prefix_get(int32_t index) {
  constexpr int32_t n = int32_t(std::size(resc::kVariantPrefixes));
  return index >= 0 && index < n ? resc::kVariantPrefixes[index] : nullptr;
}

float variant_scale_get(int32_t index) {
  constexpr int32_t n = int32_t(std::size(resc::kVariantScales));
  return index >= 0 && index < n ? resc::kVariantScales[index] : 1.0f;
}

namespace {
bool primary_path_of(ResourcePath* out, const char* name, int32_t variant) {
  const char* prefix = variant_prefix_get(variant);
  if (prefix == nullptr) return false;
  return path_format(out, std::snprintf(out->text, sizeof out->text, resc::kPrimaryPathFormat, prefix, name),
                     variant_scale_get(variant));
}
}  // namespace

bool resource_path_primary(ResourcePath* out, const char* name) {
  return primary_path_of(out, name, render_play_source().run_mode());
}

bool resource_path_fallback(ResourcePath* out, const char* name) {
  return path_format(out, std::snprintf(out->text, sizeof out->text, resc::kFallbackPathFormat, name),
                     resc::kFallbackScale);
}

bool resource_name_keys(ResourceNameKeys* out, const char* name, int32_t variant) {
  if (!path_to_forward_slashes(out->normal, sizeof out->normal, name)) return false;
  ResourcePath primary, fallback;
  out->has_primary = primary_path_of(&primary, out->normal, variant);
  out->has_fallback = resource_path_fallback(&fallback, out->normal);
  out->primary_hash = out->has_primary ? string_hash31(primary.text) : 0;
  out->fallback_hash = out->has_fallback ? string_hash31(fallback.text) : 0;
  return true;
}

namespace {
// The last few names asked for on this thread, with their keys: the same
// names come again and again (two for every spawn line), and formatting
// and hashing their paths cost more than the cache's look-up.
struct KeptName {
  bool used;
  int32_t variant;
  const char* asked;  // the text last found here, where it lay
  char name[resc::kNameBytes];
  ResourceNameKeys keys;
};
constexpr int kKeptNames = 4;
thread_local KeptName kept_names[kKeptNames];
thread_local int kept_next;
}  // namespace

const ResourceNameKeys* resource_name_keys_kept(const char* name, int32_t variant) {
  // The two line names share their first twelve bytes: the place a text was
  // last found is proved with one compare before any other is tried.
  for (KeptName& k : kept_names)
    if (k.used && k.asked == name && k.variant == variant && std::strcmp(k.name, name) == 0) return &k.keys;
  for (KeptName& k : kept_names)
    if (k.used && k.variant == variant && std::strcmp(k.name, name) == 0) {
      k.asked = name;
      return &k.keys;
    }
  KeptName& k = kept_names[kept_next];
  k.used = false;
  if (!resource_name_keys(&k.keys, name, variant)) return nullptr;
  // The name fits: its normal form, as long, did.
  std::strcpy(k.name, name);
  k.variant = variant;
  k.asked = name;
  k.used = true;
  kept_next = (kept_next + 1) % kKeptNames;
  return &k.keys;
}

Texture* resource_acquire(ResourceLoader* loader, uint8_t async, const char* name, uint8_t flag) {
  if (loader == nullptr || name == nullptr) return nullptr;
  const ResourceNameKeys* keys = resource_name_keys_kept(name, render_play_source().run_mode());
  if (keys == nullptr) return nullptr;
  // A name whose paths do not fit their buffers is refused, never cut into
  // another file's name.
  const bool has_primary = keys->has_primary;
  if (!keys->has_fallback) return nullptr;
  if (!has_primary && variant_prefix_get(render_play_source().run_mode()) != nullptr) return nullptr;
  const uint32_t primary_hash = keys->primary_hash, fallback_hash = keys->fallback_hash;
  int found = 0;
  {
    LockGuard guard(loader->lock);
    ResourceCacheEntry* entry = nullptr;
    auto it = has_primary ? loader->cache.find(primary_hash) : loader->cache.end();
    if (it != loader->cache.end()) {
      entry = it->second;
      found = 1;
      if (entry->texture != nullptr) return entry->texture;
    }
    it = loader->cache.find(fallback_hash);
    if (it != loader->cache.end()) {
      entry = it->second;
      found += 1;
    }
    if (entry != nullptr && entry->texture != nullptr) return entry->texture;
  }
  // Both paths were tried already: still loading, or nothing there.
  if (found == (has_primary ? 2 : 1)) return nullptr;
  // A load may ask for other names, which reuse the kept keys' places.
  char normal[resc::kNameBytes];
  std::memcpy(normal, keys->normal, sizeof normal);
  auto* request = new (std::nothrow) ResourceRequest();
  if (request == nullptr) return nullptr;
  resource_request_construct(request, async, normal, flag);
  if (!async) {
    resource_request_run(request);
    resource_request_complete(request);
    Texture* texture = request->texture;
    // Said once: a later request finds both attempts and reads nothing.
    if (texture == nullptr) spdlog::warn(resc::kNoImageLog, normal);
    delete request;
    return texture;
  }
  WorkItem item;
  work_item_set(item, &run_job, &complete_job, request, 0);
  if (work_queue_post(work_queue_holder, &item) == nullptr) delete request;  // no queue runs
  return nullptr;
}

Texture* resource_request(ResourceLoader* loader, const char* name, uint8_t flag) {
  Texture* texture = resource_acquire(loader, 0, name, flag);
  if (texture != nullptr) texture_add_ref(texture);
  return texture;
}

void resource_request_async(ResourceLoader* loader, const char* name, uint8_t flag) {
  (void)resource_acquire(loader, 1, name, flag);
}

void resource_preload_list(const ResourcePreload* list, int32_t count) {
  ResourceLoader* loader = resource_loader_get();
  for (int32_t i = 0; i < count; ++i) (void)resource_acquire(loader, 1, list[i].name, list[i].flag);
}

void resource_request_run(ResourceRequest* request) {
  if (current_thread_id() != main_thread_id()) request->workspace = decode_slot_acquire();
  ResourceLoader* loader = resource_loader_get();
  ResourcePath path;
  if (resource_path_primary(&path, request->name)) resource_load_by_kind(loader, &path, request);
  if (request->decoded == 0 && resource_path_fallback(&path, request->name))
    resource_load_by_kind(loader, &path, request);
}

void resource_load_by_kind(ResourceLoader* loader, const ResourcePath* path, ResourceRequest* request) {
  std::memcpy(request->path, path->text, sizeof request->path);
  request->scale = path->scale;
  request->hash = string_hash31(request->path);
  request->entry = entry_create(*request);
  if (loader != nullptr && request->entry != nullptr) {
    LockGuard guard(loader->lock);
    loader->cache[request->hash] = request->entry;
  }
  char extension[resc::kNameBytes];
  if (!path_copy_extension(extension, sizeof extension, request->path)) return;
  if (std::strstr(request->path, resc::kPairMarker) != nullptr && strcasecmp(extension, resc::kPairExtension) == 0)
    png_pair_image_load(request);
  else if (strcasecmp(extension, resc::kImageExtension) == 0)
    png_image_load(request);  // whatever the flag: the file's signature decides
}

void resource_request_complete(ResourceRequest* request) {
  if (request->decoded == 1) {
    image_texture_create(request);
    if (request->entry != nullptr) {
      // Lookups on other threads read the texture under the same lock.
      ResourceLoader* loader = resource_loader_get();
      LockGuard guard(loader ? loader->lock : nullptr);
      request->entry->texture = request->texture;
    }
    if (request->texture != nullptr) texture_add_ref(request->texture);  // the cache's use
  }
  if (request->workspace != nullptr) {
    decode_slot_release(request->workspace);
    request->workspace = nullptr;
  }
  resource_request_free_pixels(request);
  if (request->async) delete request;
}

void image_texture_create(ResourceRequest* request) {
  TextureDesc d;
  texture_desc_init(&d);
  d.reverse_pixels = request->convert;  // the descriptor's conversion flag
  d.width = {nullptr, float(request->width)};
  d.height = {nullptr, float(request->height)};
  // An image of no pixels has nothing to copy into its one texel.
  const bool any = uint64_t(request->width) * request->height != 0;
  texture_desc_set_image32(&d, any ? request->pixels : nullptr);
  d.scale = request->scale;
  request->texture = texture_create(d);
  // The pixels go now: the texture must not keep pointing at them.
  if (request->texture != nullptr) request->texture->desc.initial_data = nullptr;
  if (request->pixels_owned) resource_request_free_pixels(request);
}

void shared_textures_request() {
  ResourceLoader* loader = resource_loader_get();
  Texture** slots[3] = {&shared_texture_1, &shared_texture_2, &shared_texture_3};
  for (int i = 0; i < 3; ++i) {
    const char* name = resc::kSharedTextureNames[i];
    Texture* texture = resource_request(loader, name, 0);
    *slots[i] = texture;
    if (texture != nullptr)
      spdlog::info(resc::kSharedTextureLog, i + 1, name, surface_size_resolve(texture->desc.width),
                   surface_size_resolve(texture->desc.height));
    else
      spdlog::warn(resc::kSharedTextureMissingLog, i + 1, name);
  }
}

void resource_loader_step(ResourceLoader* loader) {
  if (!loader) return;
}

void resource_loader_idle() {}
int resource_loader_none() { return 0; }

void resource_cache_walk(ResourceLoader* loader) {
  if (loader == nullptr) return;
  LockGuard guard(loader->lock);
  for (auto it = loader->cache.begin(); it != loader->cache.end(); ++it) {
  }
}

}  // namespace vantor
