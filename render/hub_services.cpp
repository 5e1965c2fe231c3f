/*
 * Holds one service constructor and the registry slot for its result. Install has to run before
 * create, which does nothing while no constructor is set.
 */
#include "render/hub_services.h"

#include "platform/service_registry.h"

namespace vantor {

namespace {
HubServiceConstructor g_map_construct = nullptr;
uint32_t g_map_slot = 0;
}  // namespace

void hub_service_map_install(HubServiceConstructor construct, uint32_t slot) {
  g_map_construct = construct;
  g_map_slot = slot;
}

void hub_services_create() {
  if (!g_map_construct) return;
  void* service = g_map_construct();
  if (service_registry && g_map_slot < service_registry->slots.size()) service_registry->slots[g_map_slot] = service;
}

}  // namespace vantor
