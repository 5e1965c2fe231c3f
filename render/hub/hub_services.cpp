/*
 * Holds one constructor, which must be installed before the create call runs it and registers the
 * result.
 */
#include "render/hub/hub_services.h"

#include "platform/system/service_registry.h"

namespace vantor {

namespace {
HubServiceConstructor g_map_construct = nullptr;
}  // namespace

void hub_service_map_install(HubServiceConstructor construct) { g_map_construct = construct; }

void hub_services_create() {
  if (!g_map_construct) return;
  void* service = g_map_construct();
  // A null result is passed on too.
  service_registry_set(menu_service_slot, service);
}

}  // namespace vantor
