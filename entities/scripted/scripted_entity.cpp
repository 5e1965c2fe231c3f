/*
 * Builds a scripted entity from the parameter table on the script stack, keeps its link to the
 * script's behaviour functions and takes it all down again. The constructor reads the top-level
 * values, binds a definition, publishes shared state, reads the stages and starts the chosen one;
 * that order matters, since each part uses what the one before has set. Afterwards the script is
 * reached through two registry references, one to the parameter table and one to the behaviour
 * table, which the destructor releases. Serial and run counters, the shared outline and the
 * services pointer are global to all entities.
 */
#include "entities/scripted/scripted_entity.h"

#include <cmath>
#include <new>

#include "core/bases/entity_script_bridge.h"
#include "core/objects/hashes.h"
#include "core/shared/object_flags.h"
#include "core/shared/remote_methods.h"
#include "core/shared/value_binding.h"
#include "entities/hit_wave/hit_wave.h"
#include "entities/participants/participant.h"
#include "entities/script_objects/direction_marker.h"
#include "core/bases/object_definition.h"
#include "core/bases/shaped_kind.h"
#include "entities/kinds/kind_common.h"
#include "entities/scripted/constants.h"
#include "entities/scripted/scripted_services.h"
#include "entities/world/definition_binding.h"
#include "entities/entity/entity_helpers.h"
#include "entities/world_services.h"
#include "entities/scripted/scripted_services_absent.h"
#include "platform/maths/float_convert.h"
#include "platform/maths/random.h"
#include "sound/frontend/sound_track.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace sc = scripted_constants;

int32_t scripted_serial_counter = 0;
int32_t run_count = 0;
int32_t run_sequence = 0;
float scripted_ring_outline[64][3] = {};
uint8_t scripted_ring_outline_built = 0;

namespace {

AbsentScriptedServices g_absent_services;
// Points at the absent services until others are set, and a null passed to the setter brings them
// back, so callers need no null test.
ScriptedEntityServices* g_services = &g_absent_services;

// Computed on first use and kept in a static, because registration is given the key's address and
// not just its value.
const uint32_t& stage_end_key() {
  static const uint32_t key = ~crc32_string(sc::kStageEndKey);
  return key;
}
const uint32_t& flow_hit_key() {
  static const uint32_t key = ~crc32_string(sc::kFlowHitKey);
  return key;
}

// One registry reference of the top value: when it is a table.
bool behaviour_field_is_table(EntityScriptBridge& b, void* state) { return b.push_table_field(state, sc::kBehaviourKey); }

// The outline shared by every scripted entity: its segments at the depth
// of the first entity's stage count.
void build_shared_outline(int32_t stages_left) {
  // Built once for all entities, so later ones with another stage count reuse the first one's
  // depth: 3 stages left give 0.5 * 3 = 1.5. With no stage left the points stay as they are, but
  // the outline still counts as built.
  if (scripted_ring_outline_built) return;
  if (stages_left >= 1) {
    const float z = sc::kRingDepthStep * float(stages_left);
    const float a = sc::kOutlineAngleStep * sc::kAngleFactor;
    for (int k = 0; k < 32; ++k) {
      scripted_ring_outline[2 * k][0] = sc::kRingRadius * std::cos(float(k) * a);
      scripted_ring_outline[2 * k][1] = sc::kRingRadius * std::sin(float(k) * a);
      scripted_ring_outline[2 * k][2] = z;
      scripted_ring_outline[2 * k + 1][0] = sc::kRingRadius * std::cos(float(k + 1) * a);
      scripted_ring_outline[2 * k + 1][1] = sc::kRingRadius * std::sin(float(k + 1) * a);
      scripted_ring_outline[2 * k + 1][2] = z;
    }
  }
  scripted_ring_outline_built = 1;
}

// Null stands for both a part without a definition and one with an empty name, so callers have one
// test to make.
const char* part_name(const ObjectPart& p) {
  return p.definition_part && !p.definition_part->name.empty() ? p.definition_part->name.c_str() : nullptr;
}

}  // namespace

ScriptedEntityServices& scripted_entity_services() { return *g_services; }
void scripted_entity_services_set(ScriptedEntityServices* s) { g_services = s ? s : &g_absent_services; }

// A stage starts with this time bank, which holds unless the script's stage table gives another.
ScriptedStage::ScriptedStage() : value_g(sc::kProvisionalRadius) {}

OwningObjectList& scripted_entity_list() {
  static OwningObjectList list;
  return list;
}

void scripted_entity_list_clear() { owning_list_clear(&scripted_entity_list()); }

// Clearing the built flag lets the next entity lay the outline out again at its own depth.
void scripted_entity_globals_reset() {
  scripted_serial_counter = 0;
  run_count = 0;
  run_sequence = 0;
  scripted_ring_outline_built = 0;
  for (auto& p : scripted_ring_outline) p[0] = p[1] = p[2] = 0.0f;
}

ScriptedEntity::ScriptedEntity(const Vec4* at, void* state) : Entity(at, sc::kType, sc::kDataName) {
  EntityScriptBridge& b = entity_script_bridge();
  ScriptedEntityServices& g = scripted_entity_services();
  object_list_append(&scripted_entity_list(), &list_link);
  radius = sc::kProvisionalRadius;
  radius_copy = sc::kRadiusCopyStart;
  status_word |= sc::kStatusBit;
  flags |= sc::kSetUpFlags;
  scale_x = scale_y = scale_z = sc::kScale;
  spin_angle = 0.0f;
  const float u = float(mt19937_next(&game_random())) * (1.0f / 4294967296.0f);
  // Spreads the random fraction over about -0.02 to 0.02: 0.75 gives 0.75 * 0.04 - 0.02 = 0.01.
  // The script may replace it below.
  spin_rate = u * sc::kSpinRange + sc::kSpinBase;
  velocity = Vec4{};
  scripted_serial_counter += 1;
  serial = scripted_serial_counter;

  float scale = 0.0f;
  b.get_number(state, sc::kScaleKey, &scale);
  if (scale > sc::kScaleThreshold) scale_x = scale_y = scale_z = scale;
  b.get_number(state, sc::kSpinAngleKey, &spin_angle);
  b.get_number(state, sc::kSpinRateKey, &spin_rate);
  b.get_bool(state, sc::kInRunKey, &in_run);
  b.get_string(state, sc::kDefinitionKey, &definition_name);
  // Members of a run count up together, and a lone entity ends the run by setting both counters
  // back, so the next run numbers its members from 0 again.
  if (in_run) {
    run_count += 1;
  } else {
    run_count = 0;
    run_sequence = 0;
  }
  stages_left = 1;
  current_stage = 0;
  b.get_int(state, sc::kStageCountKey, &stages_left);
  stage_count = stages_left;
  step_index = 0;
  int32_t start = 0;
  b.get_int_cut(state, sc::kStartStageKey, &start);
  // The start stage counts from 1; one beyond the stages the list holds
  // starts the last of them.
  if (b.push_table_field(state, sc::kStagesKey)) {
    stages_read = b.entry_count(state);
    b.pop(state, 1);
  }
  // The stages usable as a start are bounded by the list's length, the script's own count and the
  // size of the stages array; a negative count leaves none.
  if (stages_read > stage_count) stages_read = stage_count < 0 ? 0 : stage_count;
  if (stages_read > kScriptedStageCount) stages_read = kScriptedStageCount;
  if (start != 0) {
    int32_t first = start - 1;
    const int32_t last = stages_read > 0 ? stages_read - 1 : 0;
    if (first < 0) first = 0;
    if (first > last) first = last;
    current_stage = first;
    // Comes to stages_left - first. With 5 stages and a start of 3, first is 2 and 3 stages are
    // left; a start of 9 is cut to the last stage, index 4, and leaves 1.
    stages_left = stages_left - (first + 1) + 1;
  }
  Vec4 c = v4_from(colour);
  if (b.get_vector4(state, sc::kColourKey, &c)) v4_store(colour, c);

  // Needs stages_left in its final form, after the start stage has been taken off.
  build_shared_outline(stages_left);
  entity_apply_kind_params(this);
  const bool named = !definition_name.empty();
  // A name from the script wins; otherwise the default depends on whether the entity belongs to a
  // run.
  const char* bind_name = named ? definition_name.c_str() : in_run ? sc::kRunDefinitionName : sc::kDefinitionName;
  const char* handle_name =
      named ? definition_name.c_str() : in_run ? sc::kRunDefinitionHandleName : sc::kDefinitionHandleName;
  object_bind_definition(this, bind_name);
  world_services().data_handle_find(&definition_handle, handle_name);
  if (in_run) {
    if (WorldObject* target = entity_find_linked_target(this)) {
      if (void* storage = world_storage_take(sizeof(DirectionMarker), std::nothrow)) {
        companion = direction_marker_init(storage, &position, dynamic_cast<Entity*>(target), this, 2);
        direction_marker_set_colours(companion, -1);
      }
    }
  }
  object_apply_params(this, static_cast<const KindParamRecord*>(data_handle_resolve(definition_handle)));
  outline_point_count = 64;
  outline_points = scripted_ring_outline;
  // Set after the definition's parameters are applied, so the entity ends with this collision
  // radius whatever they contain.
  radius = radius_copy = sc::kCollisionRadius;
  const bool single = g.single_record() != 0;
  notify_pending = single ? 0 : 1;

  // Allocation may fail without stopping the set-up: the entity then goes on with no shared state,
  // and the destructor tests for that.
  shared_state = new (std::nothrow) SharedObject;
  MethodTypeMap* map = static_map_get();
  remote_method_register_int(map, &scripted_stage_end, &stage_end_key(), 1, sc::kStageEndName, 1);
  remote_method_register_int(map, &scripted_flow_hit, &flow_hit_key(), 0, sc::kFlowHitName, 1);
  if (shared_state) {
    auto attach = [&](ObjectMember* m) {
      if (m) object_attach_child(shared_state, m);
    };
    // The bindings hold addresses of this entity's own fields, so the shared object must be
    // deleted before the entity is.
    attach(new (std::nothrow) ValueBindingVec4(&shared_position, true));
    attach(new (std::nothrow) ValueBindingVec4(&velocity, true));
    attach(new (std::nothrow) ValueBindingVec4(&direction, true));
    attach(new (std::nothrow) ValueBindingFloat(&spin_rate, true));
    attach(new (std::nothrow) ValueBindingFloat(&target_heading, true));
    attach(new (std::nothrow) ValueBindingU32(reinterpret_cast<uint32_t*>(&stage_strength), true));
    uint32_t id = uint32_t(serial);
    if (single) {
      id = uint32_t(g.record0_side() + 1);
      if (in_run) {
        // Joins side and place in the run into one id: side 1 with sequence 4 gives 2 * 1000 + 4 =
        // 2004. The ids of two sides stay apart as long as the sequence is below 1000.
        id = id * sc::kRunIdBase + uint32_t(run_sequence);
        run_sequence += 1;
      }
    }
    object_register_named(shared_state, static_cast<Destructible*>(this), single ? sc::kSideBaseName : sc::kBaseName,
                          single ? -1 : 0, id, true);
    object_set_flag_bit1(shared_state, true);
  }

  // Has to precede the strengths and the first stage below, which would otherwise work from
  // default records.
  scripted_read_stages(this, state, sc::kStagesKey, stage_count);

  const int32_t n = stage_count < 0 ? 0 : stage_count > kScriptedStageCount ? kScriptedStageCount : stage_count;
  if (!in_run) {
    const int32_t s0 = g.record0_side();
    const int32_t s1 = s0 == 0 ? 1 : 0;
    // Publishes two strengths per stage, one counted for the record's own side and one for the
    // opposite side, which is 1 when the own side is 0 and 0 otherwise. Members of a run publish
    // neither.
    int32_t own[kScriptedStageCount] = {}, other[kScriptedStageCount] = {};
    for (int32_t i = 0; i < n; ++i) {
      own[i] = stage_strength_for(this, &stages[i], true);
      other[i] = stage_strength_for(this, &stages[i], false);
    }
    g.side_stages_publish(s0, own, n);
    g.side_stages_publish(s1, other, n);
  }

  ScriptedStage& first = stages[current_stage];
  Vec4 d;
  random_vector(&d, &game_random(), 1.0f);
  const float len = std::sqrt(vec4_dot(d, d));
  // A random vector too short to divide by is used as it is, which leaves the entity almost at
  // rest.
  if (len > sc::kEpsilon) d = Vec4{d.x / len, d.y / len, d.z / len, d.w / len};
  velocity = v4_mul(d, first.speed);
  // The current and full strength start equal, so scripted_strength_fraction begins at 1 for a
  // non-zero strength.
  stage_strength = stage_strength_full = stage_strength_for(this, &first, true);
  // The starting stage's colour and spin replace those read from the top level of the table.
  v4_store(colour, first.colour);
  stage_colour = first.colour;
  spin_rate = first.spin_rate;
  // Only lone entities carry a time bank and the loop sound. An override from the services goes
  // before the stage's own bank.
  if (!in_run) {
    float bank = first.value_g;
    float override_value = 0.0f;
    if (g.time_bank_override(&override_value)) bank = override_value;
    time_bank = bank;
    g.time_bank_show(bank);
    time_bank_inflow = 0.0f;
    sound_instance_create(&loop_sound, sc::kSoundLoop);
    sound_instance_restart(loop_sound);
  }
  spawn_timer = sc::kSpawnInTime;
  scripted_ring_build(this);
  entity_mark_active(this);
  counter_b = 0;

  // Taking a reference uses up the top value, so the behaviour table goes first and the parameter
  // table beneath it second. Without a behaviour table both fields share one reference, and hooks
  // are looked up in the parameter table itself. Reads from the table must come before this point.
  if (behaviour_field_is_table(b, state)) {
    behaviour_table_ref = b.reference_take(state);
    param_table_ref = b.reference_take(state);
  } else {
    param_table_ref = behaviour_table_ref = b.reference_take(state);
  }

  if (ShapedKind* field = world_services().play_field_shape()) field->make_tangent(&position, &field_point, &surface_index);
  sound_trigger_at(sc::kSoundSpawnIn, &position);
  block_value_a = sc::kBaseFloat;

  // Waits until here because it needs the bound definition and its parts.
  scripted_match_parts(this);
  if (!in_run) g.point_effect_start(&position);
  marker_clock = sc::kMarkerClockStart;
  shared_position = Vec4{};
  scripted_surface_frame(&local_matrix, this);
}

// Runs once per entity, but a call made before a definition is bound leaves the flag clear so that
// a later call can do the work. The lists hold pointers into primary_parts, whose elements must
// therefore stay where they are. One part can be listed under several stages.
void scripted_match_parts(ScriptedEntity* e) {
  const ObjectDefinition* d = e->definition;
  if (e->parts_matched || !d) return;
  e->parts_matched = 1;
  // A definition of ten sections or more names no stage parts.
  if (d->sections.size() < size_t(kScriptedStageCount))
    for (size_t i = 0; i < d->sections.size(); ++i)
      for (const std::string& fragment : d->sections[i].hide_names)
        for (ObjectPart& p : e->primary_parts) {
          const char* name = part_name(p);
          if (name && std::string(name).find(fragment) != std::string::npos) e->stages[i].parts.push_back(&p);
        }
  for (ObjectPart& p : e->primary_parts) {
    const char* name = part_name(p);
    if (!name) continue;
    if (std::string(name).find(sc::kMarkerFragment) != std::string::npos) e->marked_parts.push_back(&p);
    // Unlike the fragments above, the marker needs its exact name; the first such part is taken
    // and starts hidden.
    if (!e->marker_child && std::string(name) == sc::kMarkerName) {
      e->marker_child = &p;
      p.part_visible = 0;
    }
  }
}

ScriptedEntity* scripted_entity_setup(void* storage, const Vec4* position, void* state) {
  return new (storage) ScriptedEntity(position, state);
}

ScriptedEntity::~ScriptedEntity() {
  EntityScriptBridge& b = entity_script_bridge();
  // The hook runs first, while the references it is called through and the rest of the entity are
  // still whole.
  if (b.has_function(behaviour_table_ref, sc::kDestroyHook)) scripted_call_hook(this, sc::kDestroyHook);
  if (shared_state) {
    object_refresh_if_stale(shared_state);
    if (shared_state) shared_object_delete(shared_state, 1);
    shared_state = nullptr;
  }
  // The world's exit may have cleared the markers first.
  bool listed = false;
  // Only compares addresses, so a companion that has already been deleted is not read; one not
  // found in the list is just dropped.
  for (ObjectListNode* n = direction_markers().next; companion && n->owner; n = n->next)
    if (n->owner == companion) listed = true;
  if (companion && !listed) companion = nullptr;
  if (companion) {
    direction_marker_set_target(companion, nullptr);
    world_services().entity_queue_removal(companion);
    companion = nullptr;
  }
  if (sound_handle_valid(loop_sound)) {
    sound_command9_post(loop_sound);
    sound_command7_post(loop_sound);
    loop_sound = kNullSoundHandle;
  }
  ScriptedEntityServices& g = scripted_entity_services();
  // Other code may ask the services for the current entity, so a pointer to this one must not stay
  // behind.
  if (g.current_entity() == this) g.current_entity_set(nullptr);
  for (int i = kScriptedStageCount - 1; i >= 0; --i) {
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    std::vector<ObjectPart*>().swap(stages[i].parts);
    std::vector<Vec4>().swap(stages[i].path);
  }
  std::vector<ObjectPart*>().swap(marked_parts);
  // The references taken at set-up go back to the registry.
  if (param_table_ref != behaviour_table_ref) b.reference_release(behaviour_table_ref);
  // When both fields hold the same reference, only this call releases it, matching the single take
  // at set-up.
  b.reference_release(param_table_ref);
  param_table_ref = behaviour_table_ref = EntityScriptRef{};
  object_list_unlink(&list_link);
}

ScriptedEntity* scripted_find_by_serial(int32_t serial) {
  for (ObjectListNode* n = scripted_entity_list().next; n->owner; n = n->next) {
    auto* e = static_cast<ScriptedEntity*>(static_cast<Entity*>(n->owner));
    if (e->serial == serial) return e;
  }
  return nullptr;
}

// Leaves one value on the script stack, so each use must be matched by scripted_pop_value.
void scripted_push_param_table(ScriptedEntity* e, void* state) {
  (void)entity_script_bridge().push_reference(state, e->param_table_ref);
}

void scripted_pop_value(ScriptedEntity*, void* state) { entity_script_bridge().pop(state, 1); }

bool scripted_behaviour_has(const ScriptedEntity* e, const char* name) {
  return entity_script_bridge().has_function(e->behaviour_table_ref, name);
}

// Hands the behaviour table to its own function as the argument, where scripted_call_hook hands
// over the parameter table.
bool scripted_behaviour_call(ScriptedEntity* e, const char* name) {
  return entity_script_bridge().call_function(e->behaviour_table_ref, name, e->behaviour_table_ref);
}

void ScriptedEntity::push_param_table(void* state) { scripted_push_param_table(this, state); }
void ScriptedEntity::pop_value(void* state) { scripted_pop_value(this, state); }
bool ScriptedEntity::behaviour_has(const char* name) const { return scripted_behaviour_has(this, name); }
bool ScriptedEntity::behaviour_call(const char* name) { return scripted_behaviour_call(this, name); }

// Looks the function up in the behaviour table but passes the parameter table, so a hook sees the
// values the entity was set up with. The result is 1 when the bridge reports the call as made,
// else 0.
int32_t scripted_call_hook(const ScriptedEntity* e, const char* name) {
  return entity_script_bridge().call_function(e->behaviour_table_ref, name, e->param_table_ref) ? 1 : 0;
}

void scripted_spawn_owned_at(ScriptedEntity* e, float value) {
  ScriptedEntityServices& g = scripted_entity_services();
  g.slot_item_add(4, &e->position);
  const float step = world_services().step_length();
  // Scales the rate by the step, so 4 at a step of 0.02 gives 200; a zero step gives 0 in place of
  // a division by zero.
  const float rate = step > 0.0f ? sc::kOwnedSpawnSecond / step : 0.0f;
  if (void* storage = world_storage_take(sizeof(HitWave), std::nothrow))
    owned_object_init(storage, &e->position, nullptr, sc::kOwnedSpawnMode, e, value, rate);
}

void scripted_entity_effect(ScriptedEntity* e, float value) { scripted_spawn_owned_at(e, value); }

// Keeps the script stack level: a failed push_table_field leaves nothing to pop, while push_entry
// leaves a value even when it is not a table, so that one is popped in both cases. Fails only when
// the list is missing; a count of 0 or less reads nothing and still gives true.
bool scripted_read_stages(ScriptedEntity* e, void* state, const char* list_name, int32_t count) {
  EntityScriptBridge& b = entity_script_bridge();
  if (!b.push_table_field(state, list_name)) return false;
  // Ten records at most.
  const int32_t n = count > kScriptedStageCount ? kScriptedStageCount : count;
  for (int32_t k = 0; k < n; ++k) {
    // Script lists count from 1 and the stages array from 0. An entry that is no table is skipped,
    // and its stage keeps the defaults without moving later ones up.
    const bool table = b.push_entry(state, k + 1);
    if (!table) {
      b.pop(state, 1);
      continue;
    }
    ScriptedStage& s = e->stages[k];
    b.get_vector4(state, sc::kStageColourKey, &s.colour);
    b.get_number(state, sc::kStageSpinKey, &s.spin_rate);
    b.get_number(state, sc::kStageStrengthKey, &s.value_a);
    b.get_bool(state, sc::kStageChaseKey, &s.chase_target);
    b.get_number(state, sc::kStageSpeedKey, &s.speed);
    b.get_bool(state, sc::kStageOptionAKey, &s.option_a);
    b.get_number(state, sc::kStageValueBKey, &s.value_b);
    b.get_bool(state, sc::kStageSeekKey, &s.seek_point);
    b.get_xyz(state, sc::kStageTargetKey, &s.target_point);
    s.target_point.w = 1.0f;
    b.get_bool(state, sc::kStageSpawnOnEndKey, &s.spawn_on_end);
    b.get_number(state, sc::kStageValueEKey, &s.value_e);
    b.get_number(state, sc::kStageValueFKey, &s.value_f);
    b.get_bool(state, sc::kStageOptionFKey, &s.option_f);
    b.get_number(state, sc::kStageTimeBankKey, &s.value_g);
    b.get_bool(state, sc::kStagePathKey, &s.follow_path);
    if (s.follow_path) {
      b.get_int_cut(state, sc::kStagePathCountKey, &s.path_count);
      if (b.push_table_field(state, sc::kStagePointsKey)) {
        // Only the point lists that are there: the count is at most them.
        for (int32_t j = 1; j <= s.path_count; ++j) {
          if (!b.push_entry(state, j)) {
            b.pop(state, 1);
            break;
          }
          const Vec4 p{float(b.entry_number(state, 1)), float(b.entry_number(state, 2)),
                       float(b.entry_number(state, 3)), 1.0f};
          // Points are added to what the path already holds, so a stage should be read only once.
          s.path.push_back(p);
          b.pop(state, 1);
        }
        b.pop(state, 1);
      }
      // Brings the count down to the points really read: a path_count of 5 with 3 entries ends as
      // 3, and an index below path_count is then valid in path.
      if (s.path_count > int32_t(s.path.size())) s.path_count = int32_t(s.path.size());
    }
    b.pop(state, 1);
  }
  b.pop(state, 1);
  return true;
}

// Outside single-record play the stage's value is used as it stands. Otherwise it is multiplied by
// the number of entries on the chosen side, inactive ones included: 50 with three members gives
// 150. A side with no entry keeps the plain value and not 0.
int32_t stage_strength_for(const ScriptedEntity*, const ScriptedStage* stage, bool same_side) {
  const int32_t v = float_to_int32_saturating(stage->value_a);
  ScriptedEntityServices& g = scripted_entity_services();
  if (!g.single_record()) return v;
  std::vector<ScriptedSideEntry> map;
  g.participant_map(&map);
  int32_t count = 0;
  for (const ScriptedSideEntry& entry : map) {
    const bool same = entry.side == g.record0_side();
    if (same == same_side) count += 1;
  }
  // Multiplied as unsigned, since a signed overflow would be undefined.
  return count >= 1 ? int32_t(uint32_t(v) * uint32_t(count)) : v;
}

// Picks the side's member at the cursor, passing over inactive participants. A hit leaves the
// cursor alone, so the same member is returned on the next call. When the member is not on the
// target list, the cursor moves on by one and this call gives null, so the caller has to ask
// again: with 3 members the cursor goes 0, 1, 2 and back to 0.
WorldObject* scripted_next_team_target(ScriptedEntity* e) {
  ScriptedEntityServices& g = scripted_entity_services();
  const int32_t s = g.record0_side();
  const int32_t n = g.side_member_count(s);
  std::vector<ScriptedSideEntry> map;
  g.participant_map(&map);
  int32_t i = 0;
  for (const ScriptedSideEntry& entry : map) {
    if (entry.side != s) continue;
    if (entry.participant && entry.inactive) continue;
    if (i != e->team_target_cursor) {
      i += 1;
      continue;
    }
    // The list ends at a node with no owner, so an entry without a participant matches nothing and
    // counts as a miss.
    for (ObjectListNode* node = target_list().next; node->owner; node = node->next)
      if (node->owner == entry.participant) return entry.participant;
    break;
  }
  // With no member on the side the cursor stays at 0.
  e->team_target_cursor = n > 0 ? (e->team_target_cursor + 1) % n : 0;
  return nullptr;
}

// Converts before dividing, so 30 of 120 gives 0.25 and not 0. Callers need a full strength other
// than 0.
float scripted_strength_fraction(const ScriptedEntity* e) {
  return float(e->stage_strength) / float(e->stage_strength_full);
}

int32_t scripted_stages_left(const ScriptedEntity* e) { return e->stages_left; }

}  // namespace vantor
