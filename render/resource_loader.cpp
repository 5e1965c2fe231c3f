#include "render/resource_loader.h"

#include <new>

#include "platform/service_registry.h"

namespace vantor {

uint32_t resource_loader_slot = service_slot_id_next();
ResourceLoader* resource_loader_service = nullptr;

ResourceLoader* resource_loader_construct(void* storage) { return new (storage) ResourceLoader(); }

void resource_loader_step(ResourceLoader* loader) {
  if (!loader) return;
}

}  // namespace vantor
