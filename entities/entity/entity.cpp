#include "entities/entity/entity.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <new>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "entities/entity/constants.h"
#include "entities/entity/entity_draw.h"
#include "entities/entity/entity_kill.h"
#include "entities/entity/grid_members.h"
#include "entities/large_world_object.h"
#include "entities/world/definition_binding.h"
#include "entities/world/entity_drawing.h"
#include "entities/participants/participant.h"
#include "entities/script_objects/direction_marker.h"
#include "entities/world_services.h"
#include "platform/system/exit_table.h"

namespace vantor {

namespace ec = entity_constants;

uint32_t active_entity_count = 0;
EntityGridCell* entity_grid = nullptr;

namespace {
uint8_t g_grid_prepared = 0;

// Runs after the owning lists' thunks: the entities leave their cells first.
void entity_grid_exit() {
  delete[] entity_grid;
  entity_grid = nullptr;
  g_grid_prepared = 0;
  entity_grid_members_release();
}
}  // namespace

void entity_grid_cells_init() { exit_thunk_register(&entity_grid_exit, "entity_grid_cells"); }

namespace {

// Every entity's cell is asked for after every move: one conversion, whose
// out-of-range answer (the least integer) is already the one for NaN and
// below the range; only above it does the answer become the greatest.
[[gnu::always_inline]] inline int32_t truncate_saturating(float f) {
#if defined(__SSE2__)
  const int32_t t = _mm_cvttss_si32(_mm_set_ss(f));
  return t == std::numeric_limits<int32_t>::min() && f > 0.0f ? std::numeric_limits<int32_t>::max() : t;
#else
  if (std::isnan(f) || f < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  if (f >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  return int32_t(f);
#endif
}

[[gnu::always_inline]] inline int32_t cell_of(const Vec4* p) {
  const int32_t column = (truncate_saturating(p->x) >> ec::kGridCellShift) & (ec::kGridSide - 1);
  const int32_t row = (truncate_saturating(p->y) >> ec::kGridCellShift) & (ec::kGridSide - 1);
  return row * ec::kGridSide + column;
}

}  // namespace

int32_t grid_truncate(float f) { return truncate_saturating(f); }

namespace {

// The entity filed in another cell, worked out by the caller. The cell is
// noted first, which the grid's calls never read, so that they end the step
// and its test for staying saves no registers.
[[gnu::always_inline]] inline void cell_move(Entity* entity, int32_t cell) {
  const int32_t from = entity->cell_index;
  entity->cell_index = cell;
  if (from >= 0) {
    entity_grid_cell_move(from, cell, &entity->cell_link, &entity->cell_slot);
  } else {
    object_list_unlink(&entity->cell_link);
    entity_grid_cell_append(cell, &entity->cell_link, &entity->cell_slot);
  }
}

}  // namespace

void entity_cell_follow(Entity* entity) {
  const int32_t cell = cell_of(&entity->cell_link.owner->position);
  if (entity_grid && cell != entity->cell_index) cell_move(entity, cell);
}

EntityWalkOrder& entity_walk_order() {
  // Never destroyed: entities may still leave during the exit-time clears.
  static EntityWalkOrder& order = *new EntityWalkOrder;
  return order;
}

OwningObjectList& entity_list() {
  static OwningObjectList list;
  return list;
}


int32_t entity_grid_cell_of(const Vec4* p) { return cell_of(p); }

void play_prepare_grids() {
  if (g_grid_prepared) return;
  g_grid_prepared = 1;
  delete[] entity_grid;
  // Each cell's head points to itself on construction.
  entity_grid = new EntityGridCell[ec::kGridCells];
  entity_grid_members_reset();
  large_object_grid_prepare();
}

Entity::Entity(const Vec4* position, int32_t type_number, const char* data_name)
    : WorldObject(position, type_number, data_name), entity_type(type_number) {
  object_list_append(&entity_list(), &entity_link);
  entity_walk_order().add(this);
  flags |= kObjectTouchB | kObjectAfterMove;
  world_services().data_handle_find_second(&kind_data, data_name);
  const int32_t cell = entity_grid_cell_of(&this->position);
  if (entity_grid && cell != cell_index) {
    object_list_unlink(&cell_link);
    entity_grid_cell_append(cell, &cell_link, &cell_slot);
    cell_index = cell;
  }
  entity_refresh_cell_and_shape(this);
}

Entity::~Entity() {
  if (cell_index >= 0) entity_grid_cell_unlink(cell_index, &cell_link, &cell_slot);
  else object_list_unlink(&cell_link);
  cell_index = -1;
  if (flags & kObjectOwner) {
    // Every world object, through the walk order with the members eight
    // ahead asked for: a walk of the list would wait on each node in turn.
    const WorldWalkOrder& order = world_walk_order();
    const std::size_t slots = order.slot_count();
    for (std::size_t slot = 0; slot < slots; ++slot) {
      if (const WorldObject* far = order.member_at(slot + 8)) __builtin_prefetch(&far->owner_link);
      WorldObject* o = order.member_at(slot);
      if (o && o->owner_link == this) o->owner_link = nullptr;
    }
  }
  if (flags & kObjectActive) active_entity_count -= 1;
  // A marker whose anchor or target goes must not keep pointing at it.
  direction_markers_forget(this);
  object_list_unlink(&entity_link);
  entity_walk_order().remove(this);
}

Entity* entity_init(void* storage, const Vec4* position, int32_t type_number, const char* data_name) {
  return new (storage) Entity(position, type_number, data_name);
}

void entity_mark_active(Entity* entity) {
  if (entity->flags & kObjectActive) return;
  entity->flags |= kObjectActive;
  active_entity_count += 1;
}

void entity_activate_kind(Entity* entity) {
  entity_mark_active(entity);
  entity_apply_kind_params(entity);
}

void object_virtual_68_call(Entity* entity, const HitRecord* record) { entity->kill(record); }

void Entity::update_after_move() {
  // Most moves leave the entity in its cell: entity_cell_follow's own test,
  // made here without the calls; a move to another cell takes the cell
  // already worked out.
  if (!entity_grid) return;
  // The cell node's owner is the entity itself: its position is read
  // without the node's line.
  if (const int32_t cell = cell_of(&position); cell != cell_index) cell_move(this, cell);
}
void Entity::hit(const HitRecord* record) { object_virtual_68_call(this, record); }
void Entity::kill(const HitRecord* record) { entity_kill_default(this, record); }

void Entity::on_destroy_request(const DestroyRecord* record) {
  // The clear's four words are a hit record: the request is the kill.
  const HitRecord hit{record->target, record->source, record->words[0], record->words[1]};
  kill(&hit);
}
void Entity::submit_shapes() { entity_submit_shapes(this); }
void Entity::prepare_draw(const Mat44* local) { entity_base_draw(this, local); }
void Entity::update_heading() { entity_base_update_heading(this); }
void Entity::glow() { entity_base_glow(this); }

void entity_claim_by_player(Entity* entity, WorldObject* other) {
  if (!(entity->flags & kObjectTouchA)) return;
  if (!other || other->type_number != 1) return;
  if (entity->owner_link == other) return;
  entity->owner_link = other;
  const float c = ec::kPartnerShare;
  const auto* player = dynamic_cast<const Participant*>(other);
  const int32_t side = player ? player->side : 0;
  if (side == 1) {
    const float tint[4] = {1.0f, c, c, 1.0f};
    for (int i = 0; i < 4; ++i) entity->colour[i] = tint[i];
  } else if (side == 2) {
    const float tint[4] = {c, c, 1.0f, 1.0f};
    for (int i = 0; i < 4; ++i) entity->colour[i] = tint[i];
  }
}

}  // namespace vantor
