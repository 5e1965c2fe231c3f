#include "render/drawing_hub.h"

#include <new>

#include "platform/handler_records.h"
#include "platform/service_registry.h"
#include "render/api/device_setup.h"
#include "render/batches/primitive_batches.h"
#include "render/passes/hub_create.h"
#include "render/play_source.h"
#include "render/resource_loader.h"

namespace vantor {

DisplayDescriptor display_descriptor;

namespace {

void registry_store(uint32_t slot, void* service) {
  if (service_registry != nullptr && slot < service_registry->slots.size()) service_registry->slots[slot] = service;
}

// pending: the message-text service and its tables (the font name stack and
// the text context holder) arrive with the fonts and their text layout.
void text_services_setup() {}

}  // namespace

uint32_t drawing_hub_setup(int32_t passes_enabled) {
  display_descriptor = DisplayDescriptor{display_info.width, display_info.height, 1.0f};
  primitive_batches_setup();

  void* loader_memory = ::operator new(sizeof(ResourceLoader), std::nothrow);
  resource_loader_service = loader_memory ? resource_loader_construct(loader_memory) : nullptr;
  registry_store(resource_loader_slot, resource_loader_service);
  render_play_source().keyed_map_service_create();
  text_services_setup();

  if (passes_enabled == 1) hub_create();
  return platform_handler_records_setup();
}

void drawing_hub_release() {
  if (drawing_hub != nullptr) {
    hub_render_release(drawing_hub);
    delete drawing_hub;
    drawing_hub = nullptr;
  }
  if (resource_loader_service != nullptr) {
    if (service_registry != nullptr && resource_loader_slot < service_registry->slots.size() &&
        service_registry->slots[resource_loader_slot] == resource_loader_service)
      service_registry->slots[resource_loader_slot] = nullptr;
    resource_loader_service->~ResourceLoader();
    ::operator delete(resource_loader_service);
    resource_loader_service = nullptr;
  }
  render_play_source().keyed_map_service_release();
}

void drawing_hub_step() {}

void pass_driver_hook(int32_t passes_enabled) {
  if (passes_enabled == 1) render_frame_passes();
}

// No render worker runs yet.
void render_worker_wait_idle() {}

}  // namespace vantor
