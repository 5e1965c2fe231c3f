// The asynchronous named-resource loader service and its per-step service.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>

namespace vantor {

// pending: the resource records, their load jobs and the image decode
// entries arrive with the loader; until then its cache stays empty.
class ResourceLoader {
 public:
  std::map<uint32_t, void*> resources;  // by name hash
  std::mutex lock;
};

// The loader's slot in the service registry, taken before main.
extern uint32_t resource_loader_slot;
// The one loader, made by the drawing hub's set-up (null until then or when
// its allocation failed).
extern ResourceLoader* resource_loader_service;

ResourceLoader* resource_loader_construct(void* storage);

// Accepts an empty registry slot.
void resource_loader_step(ResourceLoader* loader);

}  // namespace vantor
