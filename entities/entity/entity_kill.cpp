#include "entities/entity/entity_kill.h"

#include "entities/entity/constants.h"
#include "entities/world/kind_params.h"
#include "entities/world_services.h"

namespace vantor {

namespace ec = entity_constants;

void entity_kill(Entity* entity, const HitRecord*, uint32_t options) {
  if (entity->flags & kObjectQueued) return;
  if (!(options & ec::kKillNoRemoval)) world_services().entity_queue_removal(entity);
}

void entity_kill_default(Entity* entity, const HitRecord* record) { entity_kill(entity, record, 0); }

void entity_refresh_cell_and_shape(Entity* entity) {
  const int32_t cell = entity_grid_cell_of(&entity->cell_link.owner->position);
  if (entity_grid && cell != entity->cell_index) {
    object_list_unlink(&entity->cell_link);
    entity->cell_index = -1;
    object_list_append(&entity_grid[cell].head, &entity->cell_link);
    entity->cell_index = cell;
  }
  if (const auto* data = static_cast<const KindDataBlock*>(data_handle_resolve(entity->kind_data))) {
    if (data_handle_resolve(data->shape)) entity->flags |= kObjectKindShape;
    else entity->flags &= ~kObjectKindShape;
  }
  if (entity->exemption == 1 && (entity->flags & ~kSpawning) != 0)
    entity_kill(entity, nullptr, ec::kKillNoEffects | ec::kKillNoReward | ec::kKillNoSound);
}

}  // namespace vantor
