#include "entities/world_services.h"

#include "entities/style_block.h"
#include "entities/world/kind_params.h"

namespace vantor {

namespace {
WorldServices g_none;
WorldServices* g_services = &g_none;
}  // namespace

const StyleBlock* WorldServices::style_block() {
  const EntityParamLinks* links = entity_param_links();
  return links ? static_cast<const StyleBlock*>(data_handle_resolve(links->style_block)) : nullptr;
}

WorldServices& world_services() { return *g_services; }
void world_services_set(WorldServices* services) { g_services = services ? services : &g_none; }

}  // namespace vantor
