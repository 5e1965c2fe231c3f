#include "entities/world_services.h"

namespace vantor {

namespace {
WorldServices g_none;
WorldServices* g_services = &g_none;
}  // namespace

WorldServices& world_services() { return *g_services; }
void world_services_set(WorldServices* services) { g_services = services ? services : &g_none; }

}  // namespace vantor
