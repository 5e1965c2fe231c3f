/*
 * Creates entities on a timer while drifting after a target, and keeps the spawners findable by
 * serial. update runs the timer, then the pull, then the grid query, and calls remove last, once
 * spawns_left is used up. remove only queues the entity; the destructor unlinks it from
 * spawner_list.
 */
#include "entities/script_objects/script_spawner.h"

#include "entities/entity/entity_helpers.h"
#include "entities/entity/grid_queries.h"
#include "entities/kinds/kind_common.h"
#include "entities/script_objects/constants.h"
#include "entities/world_services.h"
#include "platform/maths/vec4_ops.h"

namespace vantor {

namespace so = script_object_constants;

int32_t spawner_serial_counter = so::kSpawnerSerialStart;

OwningObjectList& spawner_list() {
  static OwningObjectList list;
  return list;
}

ScriptSpawner::ScriptSpawner(const Vec4* at, int32_t kind, int32_t count, float interval, float pull_value)
    : Entity(at, so::kSpawnerType, so::kSpawnerDataName) {
  object_list_append(&spawner_list(), &list_node);
  spawn_interval = spawn_timer = interval;
  spawn_kind = kind;
  spawn_count = count;
  pull = pull_value;
  flags |= so::kSpawnerFlags;
  radius = so::kSpawnerRadius;
  scale_x = scale_y = scale_z = 1.0f;
  spawner_serial_counter += 1;
  // The counter is raised before it is read, so from a start of 0 the first serial is 1.
  serial = spawner_serial_counter;
  spawns_left = count >= 1 ? count : so::kUnlimitedSpawns;
}

ScriptSpawner::~ScriptSpawner() { object_list_unlink(&list_node); }

void ScriptSpawner::update() {
  WorldServices& world = world_services();
  if (spawn_timer > 0.0f) {
    spawn_timer -= world.step_length();
    if (spawn_timer < 0.0f) {
      const Vec4 at = position;
      world.create_entity(spawn_kind, &at, so::kSpawnHeading);
      spawns_left -= 1;
      // Adding the interval keeps the overshoot: a timer of 0.01 with a step of 0.03 reaches -0.02
      // and, at an interval of 2, restarts at 1.98. One update makes at most one spawn.
      spawn_timer += spawn_interval;
    }
  }
  if (const WorldObject* target = entity_find_linked_target(this)) {
    Vec4 d = v4_sub(target->position, position);
    const float length = vec4_normalize(&d);
    if (length > so::kMinPullDistance) {
      velocity = v4_add(velocity, v4_mul(d, pull));
    }
    // Pull and damping act per update, not by step length, so under a steady pull p the speed
    // levels off at 19p, since (19p + p) * 0.95 = 19p; a pull of 0.02 gives 0.38. Without a target
    // the velocity is left alone.
    const float k = so::kDriftDamping;
    velocity = v4_mul(velocity, k);
  }
  entity_grid_query_job(this, radius, 1.0f);
  if (spawns_left < 1) remove();
}

void ScriptSpawner::on_contact(const Vec4* normal) { entity_reflect_motion(this, normal); }

void ScriptSpawner::remove() { world_services().entity_queue_removal(this); }

ScriptSpawner* spawner_find_by_serial(int32_t serial) {
  const OwningObjectList& list = spawner_list();
  for (ObjectListNode* n = list.next; n->owner; n = n->next) {
    auto* s = static_cast<ScriptSpawner*>(static_cast<Entity*>(n->owner));
    if (s->serial == serial) return s;
  }
  return nullptr;
}

void spawner_delete_all() { owning_list_clear(&spawner_list()); }

}  // namespace vantor
