#include "entities/world/world_submit.h"

#include "core/bases/shaped_kind.h"
#include "entities/entity/entity.h"
#include "entities/kinds/gravity_ring.h"
#include "entities/world/kind_params.h"
#include "entities/world/spawn_fly_in.h"
#include "entities/world_services.h"
#include "platform/system/platform_services.h"
#include "render/api/effect_objects.h"
#include "render/api/scene_items.h"
#include "render/api/scene_view.h"
#include "render/batches/spawn_instances.h"

namespace vantor {

std::vector<WorldObject*> spawn_piece_queue;
std::vector<PieceDrawRecord> piece_draw_list;

namespace {
// The marker hook's value before the pieces are drawn.
constexpr int32_t kPieceDrawMarker = 5;

void piece_draw_list_erase() {
  if (piece_draw_list.empty()) return;
  PieceDrawRecord* first = piece_draw_list.data();
  PieceDrawRecord* end = first + piece_draw_list.size();
  piece_record_range_copy(first, end, end);
  piece_draw_list.clear();
}

bool spawn_defaults_resolve() {
  const EntityParamLinks* links = world_services().entity_param_links();
  if (!links) return false;
  const auto* defaults = static_cast<const EntityDefaults*>(data_handle_resolve(links->entity_defaults));
  return defaults && data_handle_resolve(defaults->piece_draw_params);
}

// Once an object, out of line: an object is submitted every frame it
// spawns, and the rest of those calls need none of this one's frame.
[[gnu::noinline]] void spawn_effect_raise(WorldObject* object, const Mat44* matrix) {
  object->spawn_effect_done = 1;
  if (object->type_number == 1 || (object->flags & kObjectNoSpawnEffect)) return;
  Vec4 normal;
  if (ShapedKind* field = world_services().play_field_shape())
    field->surface_normal_at(&normal, &object->position, &object->surface_index);
  const Mat44 placement = *matrix;
  scene_spawn_line_item(scene_view(), &placement, object->colour_c, &normal, object->spawn_duration,
                        object->spawn_effect_param_b, object->spawn_effect_param_c);
  // The appearing object's scatter: its type number is the effect kind.
  const Mat44 burst = *matrix;
  (void)effect_object_spawn_scattered(object->type_number, &burst, object->spawn_duration);
}

// The SpawnSubmitWalk standing, if one does, and what it found of the
// defaults: -1 not asked yet, else 0 or 1.
bool walk_active = false;
int8_t walk_defaults = -1;
}  // namespace

SpawnSubmitWalk::SpawnSubmitWalk() : outer_active_(walk_active), outer_defaults_(walk_defaults) {
  walk_active = true;
  walk_defaults = -1;
}
SpawnSubmitWalk::~SpawnSubmitWalk() {
  walk_active = outer_active_;
  walk_defaults = outer_defaults_;
}

void spawn_submit(WorldObject* object, const Mat44* matrix) {
  bool defaults;
  if (!walk_active) {
    defaults = spawn_defaults_resolve();
  } else {
    if (walk_defaults < 0) walk_defaults = spawn_defaults_resolve() ? 1 : 0;
    defaults = walk_defaults != 0;
  }
  if (!defaults) return;
  if (!data_handle_resolve(object->kind_params)) return;
  if (object->spawn_effect_done == 0) spawn_effect_raise(object, matrix);
  if (object->no_secondary_parts != 0) return;
  queue_spawn_pieces(object);
}

void world_objects_spawn_submit(uint32_t mask) {
  // No data loads or goes in here: the draw defaults are found once. Nor
  // does an object join or leave, or have its flags written.
  const SpawnSubmitWalk walk;
  const auto submit = [mask](WorldObject* object) __attribute__((always_inline)) {
    // Only a spawning object in view submits anything: the rest are left
    // here, not called for.
    if ((object->flags & mask) != kSpawning) return;
    world_object_submit(object);
  };
  WorldWalkOrder& order = world_walk_order();
  // Rewards, fades, shots and waves never spawn: their constructors leave
  // kSpawning clear and nothing sets it on them. When they and the entities
  // are every member, the entities' order (the world's, less the others: an
  // entity joins it after the world's and leaves it first) holds all that
  // can submit. It is only read, so neither order's slots move; the world's
  // walk runs instead where it would squeeze them, and where it is empty.
  if (order.member_count() != 0 && !order.walk_squeezes() && world_members_all_listed()) {
    const EntityWalkOrder& entities = entity_walk_order();
    static_assert(16 <= EntityWalkOrder::kAheadSlots);
    // The bound and the slots are read again only after a call of
    // spawn_submit: only it could add a member and move them.
    Entity* const* base = entities.slots();
    Entity* const* stop = base + entities.slot_count();
    // One test for the mask's and world_object_submits': with kObjectHidden
    // in the mask, the flags are kSpawning under it only when both hold.
    const uint32_t through = mask | kObjectHidden;
    for (Entity* const* at = base; at < stop; ++at) {
      if (const Entity* far = at[16]) __builtin_prefetch(&far->flags);
      Entity* e = *at;
      if (!e || (e->flags & through) != kSpawning) continue;
      // The rest of world_object_submit, here so that its in-line leave
      // reads the slots no further.
      if (e->no_secondary_parts != 0 && e->spawn_effect_done != 0) continue;
      spawn_submit(e, &e->local_matrix);
      Entity* const* moved = entities.slots();
      at = moved + (at - base);
      base = moved;
      stop = base + entities.slot_count();
    }
    return;
  }
  static_assert(16 <= WorldWalkOrder::kAheadSlots);
  order.walk(submit, [&order](std::size_t slot) __attribute__((always_inline)) {
    if (const WorldObject* far = order.member_near(slot + 16)) __builtin_prefetch(&far->flags);
  });
}

void piece_draw_list_submit() {
  hook_marker(kPieceDrawMarker);
  for (size_t i = 0; i < piece_draw_list.size(); ++i) {
    const PieceDrawRecord& r = piece_draw_list[i];
    piece_instance_submit(r.kind_record, r.part != nullptr ? r.part->definition_part : nullptr, &r.block);
  }
  piece_draw_list_erase();
}

void spawn_lists_clear() {
  if (!spawn_piece_queue.empty()) spawn_piece_queue.clear();
  piece_draw_list_erase();
}

PieceDrawRecord* piece_record_range_copy(PieceDrawRecord* destination, const PieceDrawRecord* first,
                                         const PieceDrawRecord* end) {
  for (; first != end; ++first, ++destination) {
    destination->kind_record = first->kind_record;
    destination->part = first->part;
    xform_block_copy(&destination->block, &first->block);
  }
  return destination;
}

void empty_hook() {}

}  // namespace vantor
