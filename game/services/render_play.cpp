#include "game/services/render_play.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "entities/collectibles/pickup.h"
#include "game/world/effect_emitters.h"
#include "entities/definitions/definition_cache.h"
#include "entities/entity/entity.h"
#include "entities/entity/entity_draw.h"
#include "core/shared/object_flags.h"
#include "entities/entity/fade_objects.h"
#include "entities/entity/radius_objects.h"
#include "entities/hit_wave/hit_wave.h"
#include "entities/kind_modules/turn_traveller.h"
#include "entities/kinds/gravity_ring.h"
#include "entities/kinds/linked/linked_node.h"
#include "entities/kinds/linked/tethered_pair.h"
#include "entities/large_world_object.h"
#include "entities/participants/participant.h"
#include "entities/rewards/reward_object.h"
#include "entities/style_block.h"
#include "entities/world/entity_drawing.h"
#include "entities/world/world_submit.h"
#include "game/world/camera_framing.h"
#include "game/world/world_frame.h"
#include "game/data/data_constants.h"
#include "game/data/data_lookup.h"
#include "game/data/data_params.h"
#include "game/data/data_records.h"
#include "game/data/data_store.h"
#include "game/flow/game_object.h"
#include "game/play/play_phase.h"
#include "game/play/play_session.h"
#include "game/play/play_state.h"
#include "game/props/script_prop.h"
#include "game/world/effect_emitters.h"
#include "platform/maths/vec4_ops.h"
#include "render/play/field_object_runs.h"
#include "script/script_game_vars.h"

namespace vantor {

namespace {

// Where a world object's Entity and Participant parts lie, by its class:
// the pass reads them for every object each frame, and a cast asked anew
// each time compares class names. Null offsets: not one.
struct ClassParts {
  const std::type_info* type = nullptr;
  bool entity = false, participant = false;
  std::ptrdiff_t entity_at = 0, participant_at = 0;
};

// The classes met so far, each also in a slot by its type's address: a
// frame's objects are of a few dozen classes in no order, which a walk of
// the list would compare one by one.
std::vector<ClassParts> known_classes;
constexpr std::size_t kClassSlots = 64;
std::array<uint32_t, kClassSlots> class_slot_of{};  // index + 1; 0: empty

// Out of line: the field view, inlined in the walks, keeps only the slot's
// test, without this path's saved registers.
[[gnu::noinline]] const ClassParts& class_parts_find(const WorldObject* o, const std::type_info* type,
                                                      std::size_t slot) {
  std::vector<ClassParts>& known = known_classes;
  for (std::size_t i = 0; i < known.size(); ++i)
    if (known[i].type == type) {
      class_slot_of[slot] = uint32_t(i + 1);
      return known[i];
    }
  ClassParts k;
  k.type = type;
  const char* base = reinterpret_cast<const char*>(o);
  if (const auto* e = dynamic_cast<const Entity*>(o)) {
    k.entity = true;
    k.entity_at = reinterpret_cast<const char*>(e) - base;
  }
  if (const auto* p = dynamic_cast<const Participant*>(o)) {
    k.participant = true;
    k.participant_at = reinterpret_cast<const char*>(p) - base;
  }
  known.push_back(k);
  class_slot_of[slot] = uint32_t(known.size());
  return known.back();
}

// The class found last: the spawns make an entity's class in runs, so the
// next object is mostly of it and needs no slot. Kept as where it lies, not
// copied: the crowd's classes alternate often enough that a copy a change
// costs more than the loads. Only class_parts_find moves the list, and its
// answer is taken at once.
const ClassParts no_class;
const ClassParts* last_class = &no_class;

[[gnu::always_inline]] inline const ClassParts& class_parts(const WorldObject* o) {
  const std::type_info* type = &typeid(*o);
  if (type == last_class->type) return *last_class;
  const auto at = reinterpret_cast<std::uintptr_t>(type);
  const std::size_t slot = ((at >> 3) ^ (at >> 9)) & (kClassSlots - 1);
  if (const uint32_t i = class_slot_of[slot]; i != 0 && known_classes[i - 1].type == type)
    return *(last_class = &known_classes[i - 1]);
  return *(last_class = &class_parts_find(o, type, slot));
}

// The cache lines of an object the field view reads, fetched ahead.
constexpr int kFieldViewLines = 10;

// What the play field's main-side pass reads of a world object. Of an
// Entity the pass knows its Entity part already: it is the object itself,
// as Entity is a single base of every class that has it.
template <class Object>
[[gnu::always_inline]] inline FieldObjectView field_view(const Object* o) {
  FieldObjectView v;
  const float radius = o->radius;
  v.position = o->position;
  v.position_copy = o->previous_position;
  v.radius = radius;
  v.object_flags = o->flags;
  for (int i = 0; i < 3; ++i) {
    v.colour[i] = o->colour[i];
    v.colour2[i] = o->colour_b[i];
  }
  v.type_number = o->type_number;
  v.item_radius = radius;
  if constexpr (std::is_base_of_v<Entity, Object>) {
    v.entity_type = o->entity_type;
    // Every participant carries 0x2 from its making on, and nothing takes
    // it off: an entity without it has no Participant part, and its class
    // (and the line of its table pointer) is not needed.
    if (!(v.object_flags & kObjectParticipant)) return v;
  }
  const ClassParts& parts = class_parts(o);
  const char* base = reinterpret_cast<const char*>(static_cast<const WorldObject*>(o));
  if constexpr (!std::is_base_of_v<Entity, Object>)
    if (parts.entity) v.entity_type = reinterpret_cast<const Entity*>(base + parts.entity_at)->entity_type;
  if (parts.participant) {
    const auto* p = reinterpret_cast<const Participant*>(base + parts.participant_at);
    v.status_bit11 = object_flag_bit11(&p->shared) ? 1 : 0;
  }
  return v;
}

// The lines of an entity the field view reads, not the whole of its first
// lines: an entity's own part lies past them, and lines it does not read
// would take the place of those it does. Not its first: only a
// participant's class is read, from its table pointer there.
[[gnu::always_inline]] inline void field_view_ahead(const Entity* e) {
  __builtin_prefetch(&e->position);
  __builtin_prefetch(&e->previous_position);
  __builtin_prefetch(&e->radius);
  __builtin_prefetch(&e->flags);
  __builtin_prefetch(&e->colour);
  __builtin_prefetch(&e->colour_b[2]);
  __builtin_prefetch(&e->type_number);
  __builtin_prefetch(&e->entity_type);
}

void walk_list(const ObjectListNode& list, FieldObjectVisitor& visitor) {
  for (ObjectListNode* node = list.next; node->owner; node = node->next) {
    object_walk_ahead(node, kFieldViewLines);
    if (!visitor.visit(field_view(node->owner))) return;
  }
}

// The gravity rings as push sources: a struck ring is a well, a quieted one
// holds, one pushing its neighbours pushes the mesh at the fixed values,
// and its pulse scales the ordinary push.
void walk_push_sources(FieldObjectVisitor& visitor) {
  const OwningObjectList& rings = kind5_list();
  for (ObjectListNode* node = rings.next; node->owner; node = node->next) {
    const auto* ring = static_cast<const EntityKind5*>(static_cast<Entity*>(node->owner));
    FieldObjectView v = field_view(ring);
    v.source_enable = ring->struck;
    v.source_hold = ring->silent_death;
    v.source_variant = ring->pushed;
    v.source_level = ring->pulse_value;
    if (!visitor.visit(v)) return;
  }
}

// The lines of an entity its run view reads, in the order it reads them:
// the flags', the type's (the same line for an entity starting on a line or
// a quarter along one), the copied position's, the colour's beside it (its
// first and last apart for an entity starting a quarter along a line) and
// the entity type's. A source's radius and second colour are left to the
// miss.
[[gnu::always_inline]] inline void entity_view_ahead(const Entity* e) {
  __builtin_prefetch(&e->flags);
  __builtin_prefetch(&e->type_number);
  __builtin_prefetch(&e->previous_position);
  __builtin_prefetch(&e->colour[0]);
  __builtin_prefetch(&e->colour[2]);
  __builtin_prefetch(&e->entity_type);
}

// An entity's run view, built in its place: as field_entity_view of its
// field view, read in the order of its lines.
[[gnu::always_inline]] inline void entity_view_build(FieldEntityView* v, const Entity* e) {
  const int32_t type = e->type_number;
  v->object_flags = e->flags;
  v->type_number = type;
  v->position_copy = e->previous_position;
  for (int i = 0; i < 3; ++i) v->colour[i] = e->colour[i];
  v->entity_type = e->entity_type;
  if (type == kFieldRunSourceType) [[unlikely]] {
    v->radius = e->radius;
    for (int i = 0; i < 3; ++i) v->colour2[i] = e->colour_b[i];
  }
}

// A run visitor takes the views a run at a time, in the order the walk
// below visits them; its visits change nothing the views read.
void walk_entity_runs(FieldObjectRunVisitor& visitor) {
  const EntityWalkOrder& order = entity_walk_order();
  FieldEntityView views[kFieldObjectRunLength];
  FieldEntityView* next = views;
  // The views the run has room for still, counted down.
  std::size_t left = kFieldObjectRunLength;
  // The views' stores cannot move the slots, a visit might: the slots and
  // their count are read again after each visit only, the walk going on
  // from the same slot. Walked by pointer: no index to scale.
  static_assert(8 <= EntityWalkOrder::kAheadSlots);
  Entity* const* at = order.slots();
  Entity* const* end = at + order.slot_count();
  for (; at < end; ++at) {
    if (const Entity* far = at[8]) entity_view_ahead(far);
    if (const Entity* e = *at) {
      entity_view_build(next++, e);
      if (--left == 0) {
        const std::ptrdiff_t slot = at - order.slots();
        if (!visitor.visit_run(views, kFieldObjectRunLength)) return;
        next = views;
        left = kFieldObjectRunLength;
        at = order.slots() + slot;
        end = order.slots() + order.slot_count();
      }
    }
  }
  if (next != views) visitor.visit_run(views, std::size_t(next - views));
}

// The entities, as walk_list walks entity_list, from the array of the same
// members: it can ask for them further ahead. It only reads the array, so
// the visitor may stop it.
void walk_entities(FieldObjectVisitor& visitor) {
  if (auto* runs = dynamic_cast<FieldObjectRunVisitor*>(&visitor)) return walk_entity_runs(*runs);
  const EntityWalkOrder& order = entity_walk_order();
  for (std::size_t slot = 0; slot < order.slot_count(); ++slot) {
    if (const Entity* far = order.member_at(slot + 8)) field_view_ahead(far);
    if (const Entity* e = order.member_at(slot))
      if (!visitor.visit(field_view(e))) return;
  }
}

// Every member of the list not queued draws itself; the walk fetches the
// members ahead, as each is read only here in the frame's draw.
void submit_members(const ObjectListNode& list) {
  for (ObjectListNode* node = list.next; node->owner; node = node->next) {
    world_walk_ahead(node);
    if (!(node->owner->flags & kObjectQueued)) node->owner->submit_shapes();
  }
}

// Every entity without 0x1 or 0x2 glows, draws itself and hands the hub
// its markers, whose shared defaults are found once for the walk.
void entities_submit() {
  const EntityHubWalk hub_walk;
  entities_order_submit(entity_walk_order());
}

class GamePlaySource final : public RenderPlaySource {
 public:
  uint8_t play_is_suspended(uint8_t flag) override { return vantor::play_is_suspended(flag); }
  uint8_t play_phase_is_running(uint8_t flag) override { return vantor::play_phase_is_running(flag); }
  uint8_t play_single_record_test() override { return vantor::play_single_record_test(play_state()); }
  void wave_vectors_compute(Vec4* out, const Vec4* point, float phase, uint8_t clamp, float factor) override {
    vantor::wave_vectors_compute(out, point, phase, clamp, factor);
  }

  const DataHandle* world_pass_params_handle() override {
    const auto* params = static_cast<const SharedParams*>(global_params_get());
    return params != nullptr ? &params->world_pass : nullptr;
  }
  const DataHandle* field_render_handle() override {
    const auto* params = static_cast<const SharedParams*>(global_params_get());
    return params != nullptr ? &params->field_render : nullptr;
  }
  const DataHandle* scene_default_handle() override {
    const auto* params = static_cast<const SharedParams*>(global_params_get());
    return params != nullptr ? &params->scene_default : nullptr;
  }

  const DataHandle* falloff_kind_handle(int32_t kind) override {
    const auto* params = static_cast<const SharedParams*>(global_params_get());
    if (params == nullptr || kind < 0 || kind >= 24) return nullptr;
    return &params->falloff_kinds[kind];
  }
  // Ring waves push harder while several participants share the screen or
  // the play keeps a single record.
  uint8_t grid_wave_amplify() override {
    return script_game_vars.shared_screen != 0 || vantor::play_single_record_test(play_state()) ? 1 : 0;
  }
  const float* tint_colour() override {
    const auto* params = static_cast<const SharedParams*>(global_params_get());
    return params != nullptr ? static_cast<const float*>(data_handle_resolve(params->tint_block)) : nullptr;
  }
  // The push sources are the gravity rings, the tint objects the turn
  // travellers (entity type 66, the tint item's kind).
  void field_objects_walk(FieldObjectList list, FieldObjectVisitor& visitor) override {
    switch (list) {
      case FieldObjectList::Players: return walk_list(target_list(), visitor);
      case FieldObjectList::Owned: return walk_list(hit_wave_list, visitor);
      case FieldObjectList::Entities: return walk_entities(visitor);
      case FieldObjectList::RadiusObjects: return walk_list(script_zone_list(), visitor);
      case FieldObjectList::LargeObjects: return walk_list(large_object_list(), visitor);
      case FieldObjectList::PushSources: return walk_push_sources(visitor);
      case FieldObjectList::TintObjects: return walk_list(kind47_list(), visitor);
    }
  }

  HubParamBlock named_block_cached_get() override {
    const NamedSet* set = vantor::named_block_cached_get();
    return set != nullptr ? HubParamBlock{set->first, set->second} : HubParamBlock{};
  }

  int32_t participant_count() override { return play_state().entries_in_play; }
  void play_entry_get(int32_t index, PlayEntryView* out) override {
    *out = PlayEntryView{};
    PlayEntry* e = vantor::play_entry_get(play_state(), index);
    if (!e) return;
    if (const Participant* p = e->participant_link) {
      out->has_object = true;
      out->object.position = p->position;
      out->object.camera_up = p->surface_direction;
      out->object.surface_hint = p->surface_index;
      out->object.focus_active = p->focus_active;
      out->object.focus_point = p->focus_point;
      out->object.focus_time = p->focus_time;
    }
    out->fade_in_time = e->entry_value_a();
    out->fade_out_time = e->entry_value_b();
    out->last_position = v4_from(e->exit_position());
    out->last_up = v4_from(e->exit_direction());
  }
  int32_t record_team() override {
    const ParticipantRecord* r = play_record_get(play_state(), -1);
    return r != nullptr ? r->team : 0;
  }
  // The game object's variant word: 2 runs play without pausing.
  int32_t run_mode() override { return int32_t(game_object_get()->variant_word); }
  uint8_t framing_mode() override { return script_game_vars.shared_screen; }
  void frame_point(float* x, float* y) override {
    *x = camera_framing.centre_x;
    *y = camera_framing.centre_y;
  }
  // The play session is the game service the focus event reads.
  bool focus_camera(uint8_t* on, float* distance_floor) override {
    const PlaySessionObject* s = play_session_current();
    if (!s) return false;
    *on = s->focus_camera_on;
    *distance_floor = s->focus_distance_floor;
    return true;
  }

  // Every pickup not queued; every entity without 0x1 or 0x2 glows, draws
  // itself and hands the hub its markers; the pairs' tethers, then the
  // beams; every member not queued of the hit waves, the large objects, the
  // fade objects, the participants (with their glow) and the rewards, in
  // that order; then the props.
  void world_objects_submit() override {
    // No data loads or goes in here: each kind's records are found once.
    const EntityDrawWalk kinds;
    submit_members(pickups());
    // The lists' walk orders hold the same members in the same order.
    entities_submit();
    kind16_tether_draw();
    entity_kind43_draw_beams();
    submit_members(hit_wave_list);
    submit_members(large_object_list());
    entity_order_submit(fade_walk_order());
    const OwningObjectList& targets = target_list();
    for (ObjectListNode* node = targets.next; node->owner; node = node->next) {
      world_walk_ahead(node);
      auto* p = static_cast<Entity*>(node->owner);
      if (p->flags & kObjectQueued) continue;
      p->glow();
      p->submit_shapes();
    }
    entity_order_submit(reward_walk_order());
    PropListNode& props = prop_list();
    for (PropListNode* node = props.next; node != &props; node = node->next) prop_draw(node->owner);
  }
  // The spawn pieces the frame's world update queued, drawn and emptied.
  void model_instances_collect() override { piece_draw_list_submit(); }

  void registry_part_descriptions(std::vector<const RenderObjectDef*>* out) override {
    const DataEntryList& list = data_store().lists[0];
    for (int32_t i = 0; i < list.count; ++i) {
      const auto* kind = static_cast<const KindParamRecord*>(
          data_handle_resolve_typed(list.entries[i].handle, game_data::kKindParamRecordType));
      if (kind == nullptr || kind->part_descriptions.data == nullptr) continue;
      const auto* parts = static_cast<const PartDescription*>(kind->part_descriptions.data);
      for (uint32_t k = 0; k < kind->part_descriptions.count; ++k) out->push_back(&parts[k]);
    }
  }
  // Only the kind blocks of the registry carry a prop item list (their
  // fixed scenery); the effect and participant blocks end before it.
  void registry_prop_item_defs(std::vector<DataHandle>* out) override {
    const DataEntryList& list = data_store().lists[0];
    for (int32_t i = 0; i < list.count; ++i) {
      const auto* kind = static_cast<const KindParamRecord*>(
          data_handle_resolve_typed(list.entries[i].handle, game_data::kKindParamRecordType));
      if (kind == nullptr || kind->entry_descriptions.data == nullptr) continue;
      const auto* items = static_cast<const EntryDescription*>(kind->entry_descriptions.data);
      for (uint32_t j = 0; j < kind->entry_descriptions.count; ++j) out->push_back(items[j].entry_resource);
    }
  }
  // The players' styles, table A then table B.
  void shared_part_descriptions(std::vector<const RenderObjectDef*>* out) override {
    const auto* params = static_cast<const SharedParams*>(global_params_get());
    const auto* block = params ? static_cast<const StyleBlock*>(data_handle_resolve(params->participant.style)) : nullptr;
    if (block == nullptr) return;
    for (const DataArray* table : {&block->table_a, &block->table_b}) {
      const auto* styles = static_cast<const PlayerStyle*>(table->data);
      for (uint32_t k = 0; styles != nullptr && k < table->count; ++k)
        out->push_back(static_cast<const PartDescription*>(data_handle_resolve(styles[k].part_resource)));
    }
  }
  const EffectDefinitionBlock* effect_definition_find(const char* name) override {
    DataHandle h;
    data_handle_find(&h, name);
    return static_cast<const EffectDefinitionBlock*>(data_handle_resolve_typed(h, game_data::kEffectDefinitionType));
  }
  const ObjectDefinition* effect_mesh_definition(const char* name) override {
    DefinitionCache* cache = definition_cache_service();
    return cache != nullptr ? definition_cache_get(cache, name, 0) : nullptr;
  }
  const DataHandle* instanced_params_handle() override {
    const auto* params = static_cast<const SharedParams*>(global_params_get());
    return params != nullptr ? &params->instanced_params : nullptr;
  }
  // The tag is the kind parameter record of the entity that submitted the
  // instance: its draw parameters, or the shared block's render parameters
  // when the kind names none that resolve.
  const DataHandle* instance_tag_params_handle(const void* tag) override {
    const auto* record = static_cast<const KindParamRecord*>(tag);
    if (record != nullptr && data_handle_resolve(record->piece_draw_params) != nullptr)
      return &record->piece_draw_params;
    return instanced_params_handle();
  }
  const EffectScatterParams* params_link128_link80_get() override { return vantor::params_link128_link80_get(); }
  void wave_vectors_compute(Vec4* out, const Vec4* position, uint8_t flag, float phase) override {
    vantor::wave_vectors_compute(out, position, phase, flag, 1.0f);
  }
  void target_transform_last(Mat44* out) override {
    for (ObjectListNode* node = target_list().next; node->owner; node = node->next) node->owner->compute_matrix(out);
  }
  const EffectBurstParams* params_link128_link88_get() override { return vantor::params_link128_link88_get(); }
  void entity_lists_reset() override { spawn_lists_clear(); }
  void effect_burst_at(const Mat44* transform, int32_t count, float size) override {
    effect_emit_palette_ring(transform, size, count);
  }
  const ParticleTuning* particle_tuning() override { return particle_tuning_get(); }
  const EffectParams* effect_params_get() override { return vantor::effect_params_get(); }
  int32_t particle_detail_mode() override { return vantor::named_block_cached_get()->detail_mode; }
  uint8_t suspended_latch() override { return vantor::suspended_latch; }
  // The gravity rings bend the sparks: a struck ring swirls them round it,
  // pushes them off while it pushes its neighbours and draws them in while
  // it absorbs one.
  void force_points_visit(ForcePointVisit visit, void* context) override {
    const OwningObjectList& rings = kind5_list();
    for (const ObjectListNode* node = rings.next; node != &rings; node = node->next) {
      visit(context, gravity_ring_force_point(*static_cast<const EntityKind5*>(node->owner)));
    }
  }
};

}  // namespace

RenderPlaySource& game_render_play_source() {
  static GamePlaySource source;
  return source;
}

}  // namespace vantor
