/*
 * Tears down the entity layer's global state in one fixed sequence. Lists of particular kinds are
 * emptied first, the general entity and world-object lists after them, and the resources those
 * objects draw on come last. The steps pass nothing to each other and report no failure; they are
 * tied together only by their order.
 */
#include "entities/exit_clear.h"

#include "entities/capture/capture_zone.h"
#include "entities/collectibles/collectible.h"
#include "entities/collectibles/pickup.h"
#include "entities/entity/fade_objects.h"
#include "entities/kinds/chain.h"
#include "entities/kinds/linked/charger.h"
#include "entities/kinds/linked/crawler.h"
#include "entities/kinds/linked/disguised_splitter.h"
#include "entities/kinds/gravity_ring.h"
#include "entities/kinds/linked/tethered_pair.h"
#include "entities/script_objects/direction_marker.h"
#include "entities/definitions/definition_cache.h"
#include "entities/definitions/definition_registry.h"
#include "entities/entity/entity.h"
#include "entities/entity/radius_objects.h"
#include "entities/kinds/replicator.h"
#include "entities/large_world_object.h"
#include "entities/participants/participant_ring.h"
#include "entities/world/listed_world_object.h"
#include "entities/rewards/reward_object.h"
#include "entities/script_objects/script_spawner.h"
#include "entities/script_objects/teleporter.h"
#include "platform/maths/strip.h"
#include "render/api/render_objects.h"

namespace vantor {

void world_exit_clear() {
  reward_list_clear();
  collectible_list_clear();
  spawner_delete_all();
  teleporter_list_clear();
  replicator_list_delete_all();
  chain_head_list_clear();
  kind16_list_clear();
  kind8_segment_list_clear();
  kind6_list_clear();
  kind48_list_clear();
  kind5_list_clear();
  script_zone_list_clear();
  direction_markers_clear();
  // After the markers: a ring would queue its marker for a removal the
  // marker's clear then overtakes.
  ring_list_clear();
  listed_object_list_clear();
  capture_zone_list_clear();
  pickups_clear();
  fade_object_list_clear();
  type14_list_clear();
  projectile_list_clear();
  kind43_list_clear();
  // The general lists follow the kind lists, so these two clears delete whatever objects are still
  // left.
  entity_list_clear();
  world_object_list_clear();
  // Must follow the last object clear: render objects queued by a later deletion would miss this
  // flush.
  render_objects_flush_removals();
  strip_batches_release_all(true);
  // Definitions outlast every object cleared above, so none of those destructors runs after its
  // definition is gone.
  definition_cache_destroy(definition_cache_global);
  definition_registry_clear();
}

}  // namespace vantor
