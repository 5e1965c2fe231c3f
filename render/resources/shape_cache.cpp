#include "render/resources/shape_cache.h"

#include <new>

#include <spdlog/spdlog.h>

#include "platform/system/exit_table.h"
#include "platform/threads/work_queue.h"
#include "render/resources/constants.h"

namespace vantor {

namespace rsc = resource_constants;

namespace {
// Built at its first use; at exit every loaded set (with its GPU buffers)
// is unloaded before the device's lists go.
constinit FirstUseObject<ShapeResourceCache, &shape_resource_cache_reset> g_cache("shape_resource_cache");
}  // namespace

ShapeResourceCache& shape_resource_cache() { return g_cache.get(); }

void shape_resource_cache_reset(ShapeResourceCache* cache) {
  for (auto& [path, set] : cache->sets) shape_set_destroy(&set);
  cache->sets.clear();
  cache->files.clear();
  cache->settings.clear();
}

bool shape_resource_request(const char* name, const char* path, ShapeRenderSettings settings, bool reload,
                            bool background) {
  return shape_cache_request(&shape_resource_cache(), name, path, settings, reload, background);
}

bool shape_cache_request(ShapeResourceCache* cache, const char* name, const char* path,
                         ShapeRenderSettings settings, bool reload, bool background) {
  if (!name || !path) return true;
  auto [entry, added] = cache->sets.try_emplace(path);
  ShapeDefinitionSet& set = entry->second;
  if (added) shape_set_init(&set);
  cache->files.insert_or_assign(name, path);
  cache->settings.insert_or_assign(name, settings);

  const uint32_t state = set.state.load();
  bool load = state == rsc::kStateNotLoaded || state == rsc::kStateFailed || (state == rsc::kStateLoaded && reload);
  // While a background load's upload is pending its meshes are not to be
  // unloaded under it.
  if (set.load_in_flight) load = false;
  if (load) {
    auto* request = new (std::nothrow) ShapeLoadRequest{entry->first.c_str(), &set, uint8_t(background ? 1 : 0)};
    if (request) {
      set.state.store(rsc::kStateQueued);
      bool posted = false;
      if (background) {
        WorkItem item;
        work_item_set(item, &shape_set_load_job, &shape_set_load_done, request, 0);
        set.load_in_flight = 1;
        posted = work_queue_post(work_queue_holder, &item) != nullptr;
        if (!posted) {
          set.load_in_flight = 0;
          spdlog::warn(rsc::kMsgNoQueue, request->path);
        }
      }
      if (!posted) {
        shape_set_load(&set, request->path, false);
        delete request;
      }
    }
  }
  // A posted load counts as pending until its completion has run, however
  // far the worker got meanwhile.
  return set.state.load() != rsc::kStateLoaded || set.load_in_flight != 0;
}

void shape_set_load_job(void* argument) {
  auto* request = static_cast<ShapeLoadRequest*>(argument);
  if (request && request->set) shape_set_load(request->set, request->path, request->background != 0);
}

void shape_set_load_done(void* argument) {
  auto* request = static_cast<ShapeLoadRequest*>(argument);
  if (!request) return;
  if (request->set) {
    if (request->background) shape_set_upload(request->set);
    request->set->load_in_flight = 0;
  }
  delete request;
}

}  // namespace vantor
