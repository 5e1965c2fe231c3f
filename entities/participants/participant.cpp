/*
 * Builds, steps and tears down the participant, the object a player steers, both on the peer that
 * owns it and as a copy on the others. The constructor puts it on the target list, binds its
 * replicated fields, registers the shared part and only then asks whether it is local, since much
 * of the later work depends on that answer. Each update steps the countdowns, runs the control and
 * aim steps unless a script holds them, then settles pulse, glow and companion. Messages spawn
 * rings, spill values or make it leave. The finders at the end walk the target list, which the
 * destructor must leave before the memory goes.
 */
#include "entities/participants/participant.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include <xmmintrin.h>

#include "core/objects/hashes.h"
#include "core/shared/member_methods.h"
#include "core/shared/object_flags.h"
#include "core/shared/remote_methods.h"
#include "core/session/session_clock.h"
#include "core/session/session_constants.h"
#include "core/session/session_manager.h"
#include "core/bases/shaped_kind.h"
#include "core/shared/value_binding.h"
#include "core/text/message_texts.h"
#include "core/text/number_format.h"
#include "data/records/player_record.h"
#include "entities/entity/entity_draw.h"
#include "entities/entity/participant_tracker.h"
#include "entities/participants/participant_records.h"
#include "entities/participants/participant_defeat.h"
#include "entities/participants/participant_fire.h"
#include "entities/participants/participant_services.h"
#include "entities/participants/participant_services_absent.h"
#include "entities/participants/participant_vectors.h"
#include "entities/collectibles/collectible.h"
#include "entities/companion/companion.h"
#include "entities/participants/participant_ring.h"
#include "entities/kinds/item_object.h"
#include "entities/rewards/reward_object.h"
#include "platform/maths/ordered_distance.h"
#include "entities/script_objects/direction_marker.h"
#include "entities/script_objects/teleporter.h"
#include "entities/world/kind_params.h"
#include "entities/world/world_helpers.h"
#include "platform/maths/vec4_ops.h"
#include "render/floating_messages/floating_messages.h"
#include "render/passes/falloff_slots.h"
#include "render/resources/shape_instance.h"
#include "entities/world/definition_binding.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "platform/threads/timer.h"
#include "sound/frontend/sound_track.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace pc = participant_constants;
namespace sc = session_constants;

float world_time_scale = 1.0f;
// Rests at 1. The local participant's update raises it to 1.5 while timer slot 12 runs, and its
// destructor puts it back.
float world_glow = 1.0f;

namespace {

using namespace participant_vectors;

// Stands in until real services are set, so g_services is never null and callers need no test.
AbsentParticipantServices g_absent_services;
ParticipantServices* g_services = &g_absent_services;

void vec4_zero(Vec4* v) { *v = Vec4{}; }

// A field replicated to the copies, bound only while the shared part is
// unregistered.
template <class Binding, class Field>
void bind_while_unregistered(SharedObject* shared, Field* field) {
  // A part that already has a key gets no binding, so the constructor must bind before it
  // registers. If the allocation fails the field is simply not bound.
  if (shared->key != sc::kNoObjectId) return;
  if (auto* v = new (std::nothrow) Binding(field, true)) object_attach_child(shared, v);
}

// The keys of the seven messages, computed once.
const uint32_t* message_keys() {
  // Built on the first call, which the language makes safe between threads. Each key is the
  // complement of its text's CRC-32, and its index matches the name at the same place in
  // kMessageNames.
  static const auto keys = [] {
    struct Keys {
      uint32_t k[7];
    } out{};
    for (int i = 0; i < 7; ++i) out.k[i] = ~crc32_string(pc::kMessageKeyTexts[i]);
    return out;
  }();
  return keys.k;
}

}  // namespace

ParticipantServices& participant_services() { return *g_services; }
void participant_services_set(ParticipantServices* services) {
  g_services = services ? services : &g_absent_services;
}

namespace {
// Set before any code runs: the finders read it without a call.
constinit OwningObjectList g_targets;
}  // namespace

OwningObjectList& target_list() { return g_targets; }

// Maps thirteen ids onto fourteen slots. Ids 0 and 1 use the slots of the same number, and from 2
// on the slot is id + 1, so id 4 is slot 5 and slot 2 has no id. The map holds pointers to this
// table's own slots, so it is good only while they stay in place.
void timer_table_init(TimerTable* table) {
  for (float& slot : table->slots) slot = 0.0f;
  table->ids.clear();
  table->ids.emplace(0, &table->slots[0]);
  table->ids.emplace(1, &table->slots[1]);
  for (int32_t id = 2; id < pc::kTimerIds; ++id) table->ids.emplace(id, &table->slots[id + 1]);
}

void timer_mask_update(const TimerTable* table, uint32_t* mask) {
  *mask = 0;
  // Bits go by id, not by slot: with slot 5 above zero, bit 4 is set. Slot 2 has no id and so
  // never shows in the mask.
  for (const auto& [id, slot] : table->ids) {
    if (above_zero(*slot))
      *mask |= 1u << id;
    else
      *mask &= ~(1u << id);
  }
}

const char* participant_data_name(int32_t variant) {
  // The variant counts from 1, the table from 0. Any other variant falls through to the two player
  // names.
  if (variant >= 1 && variant <= 3) return pc::kVariantDataNames[variant - 1];
  ParticipantServices& services = participant_services();
  return services.play_single_record_test() || services.alternate_set_flag() ? pc::kPlayerDataNameShared
                                                                               : pc::kPlayerDataName;
}

// Runs in each construction, before the shared part is registered. The family named in each call
// has to fit the argument type of its method, and the key and name indices must move together.
void participant_register_messages() {
  MethodTypeMap* map = static_map_get();
  const uint32_t* keys = message_keys();
  member_method_register<WordsFloatFamily>(map, member_method_reference<&Participant::participant_spawn_ring>(),
                                           &keys[0], 1, pc::kMessageNames[0], 1);
  member_method_register<U32Family>(map, member_method_reference<&Participant::participant_spawn_here>(), &keys[1],
                                    1, pc::kMessageNames[1], 1);
  member_method_register<WordRefFamily>(map, member_method_reference<&Participant::participant_leave>(), &keys[2], 1,
                                        pc::kMessageNames[2], 1);
  member_method_register<Words4Family>(map, member_method_reference<&Participant::participant_spill_values>(),
                                       &keys[3], 1, pc::kMessageNames[3], 1);
  member_method_register<WordVectorsFamily>(map, member_method_reference<&Participant::participant_fire_spread>(),
                                            &keys[4], 1, pc::kMessageNames[4], 1);
  member_method_register<WordRecordFamily>(map, member_method_reference<&Participant::participant_multi_shot>(),
                                           &keys[5], 1, pc::kMessageNames[5], 1);
  member_method_register<F32Family>(map, member_method_reference<&Participant::companion_timer_start>(), &keys[6], 0,
                                    pc::kMessageNames[6], 1);
}

namespace {

// The result points at the caller's spawn record, which must therefore outlive the construction. A
// null name is replaced by a non-null one, so the main constructor does not choose a name by
// variant.
ParticipantInit bare_init(const Vec4* position, const char* data_name, ParticipantSpawnRecord* spawn) {
  spawn->position = *position;
  ParticipantInit init;
  init.spawn = spawn;
  init.data_name = data_name ? data_name : "";
  return init;
}

// Gives the short constructor a record that is still there after bare_init returns. The next such
// construction on the same thread overwrites its position.
thread_local ParticipantSpawnRecord t_bare_spawn;

// The participant section of the shared block, null while a handle is stale.
const float* participant_section() {
  const ParticipantParamLinks* links = participant_services().participant_param_links();
  // Missing links and a handle that does not resolve both end as null, so a reader of params_block
  // has to test it.
  const void* data = links ? data_handle_resolve(links->participant) : nullptr;
  return data ? reinterpret_cast<const float*>(static_cast<const char*>(data) + pc::kParamsSectionOffset) : nullptr;
}

const PlayerStyle* player_style_at(int32_t index) {
  return style_block_record(world_services().style_block(), false, index);
}

// Every follower of tracker_list now follows the participant.
void point_trackers_at(Participant* p) {
  // The list ends at a node without an owner, not at a null pointer. The target list is walked the
  // same way.
  const OwningObjectList& list = tracker_list();
  for (ObjectListNode* node = list.next; node->owner; node = node->next) object_set_tracked_participant(node->owner, p);
}

// The colours by mode, the appearance and the named part.
void apply_looks(Participant* p, int32_t owner_peer) {
  // With a single record the player's style is used and the team anchor set, if the peer has a
  // record. Otherwise the colour style is applied from two participants up; one alone gets
  // neither. The constructor calls this after setting protection_visible, which is copied to the
  // marker below.
  ParticipantServices& services = participant_services();
  const bool single = services.play_single_record_test() != 0;
  if (single) {
    participant_apply_player_style(p, p->player_index);
    if (ParticipantRecord* record = services.peer_record_find(owner_peer)) {
      p->team_anchor = record;
      services.team_anchor_set(record, p->colour, 0);
    }
  } else if (services.participant_count() >= 2) {
    participant_apply_colour_style(p);
  }
  participant_apply_appearance(p);
  if (!data_handle_resolve(p->kind_params)) return;
  for (ShapeInstance* follower : p->render_entries) {
    // Entries may be null. The first one tagged as the marker becomes named_part and ends the
    // search.
    if (!follower || std::strcmp(shape_instance_tag(follower), pc::kParticipantMarkerName) != 0) continue;
    p->named_part = follower;
    if (single) {
      if (const PlayerStyle* style = player_style_at(p->player_index))
        for (int i = 0; i < 4; ++i) follower->colour[i] = style->colour_a[i];
      follower->visible = p->protection_visible;
    }
    break;
  }
}

// A new local participant's slot item and hub item.
void post_spawn_items(Participant* p) {
  // Posted in any case, while the hub item below needs the links, the effects block and the style
  // to resolve.
  slot_item_post(pc::kSpawnSlotRow, &p->position, 0, 0);
  const ParticipantParamLinks* links = participant_services().participant_param_links();
  const auto* effects = links ? static_cast<const ParticipantEffects*>(data_handle_resolve(links->effects)) : nullptr;
  if (!effects) return;
  if (const auto* item = static_cast<const HubItemStyle*>(data_handle_resolve(effects->effect_item_3))) {
    const Vec4 at = p->position;
    entity_hub_item_sink(&at, item, 0, 0);
  }
}

// The message text with its one text argument put in by hand: the text is
// data and is never used as a format itself.
void show_share_notice(const Participant* p, uint32_t share) {
  const char* text = get_message_text(pc::kShareNoticeText);
  // A 32-bit share has at most ten digits, so there is ample room for the group separators.
  char number[32];
  format_number_grouped(number, sizeof number, int64_t(share));
  std::string line = text ? text : "";
  const size_t at = line.find("%s");
  // Only the first "%s" is replaced. A text without one is shown without the number.
  if (at != std::string::npos) line.replace(at, 2, number);
  message_printf(&p->position, 0.0f, pc::kShareNoticeDuration, p->colour_number, "%s", line.c_str());
}

// The share notice and the final count of a participant that goes.
void report_exit(Participant* p) {
  // Runs first in the destructor, because the steps after it set the collected counts to 1 and
  // would spoil the numbers read here.
  ParticipantServices& services = participant_services();
  if (services.play_single_record_test() && p->team_anchor && !services.exit_report_off()) {
    const int32_t collected = services.record_collected(p->team_anchor);
    if (collected >= 2 && services.shared_record_team() == services.record_team(p->team_anchor)) {
      const int32_t members = services.team_member_count(p->player_index);
      // The test also keeps the division from a zero divisor. The share is rounded down: 7
      // collected among 2 members shows 3.
      if (members >= 1) show_share_notice(p, uint32_t(collected) / uint32_t(members));
    }
  }
  if (services.alternate_set_flag() && !services.exit_report_off()) {
    // Both values are read before the entry is set to 1 below.
    const int32_t count = services.entry_collected(p->play_entry_index);
    const int32_t ranked = services.team_scan(p->player_index);
    // Takes the entry's own count out of the scanned one and puts back the 1 it is reset to, with
    // 1 as the floor. Scanned 5 and own 3 give 3; scanned 3 and own 3 give 1.
    const int32_t n = ranked - count >= 1 ? ranked - count + 1 : 1;
    services.entry_collected_set(p->play_entry_index, 1);
    services.record_set_collected(p->player_index, n);
  }
}

}  // namespace

Participant::Participant(const Vec4* position, const char* data_name)
    : Participant(bare_init(position, data_name, &t_bare_spawn)) {}

// The order matters throughout: countdowns and list link first, then placement on the field, then
// bindings, registration, the local test, the looks and last the items that need the settled
// position.
Participant::Participant(const ParticipantInit& init)
    : Entity(&init.spawn->position, 1, init.data_name ? init.data_name : participant_data_name(init.variant)) {
  ParticipantServices& services = participant_services();
  WorldServices& world = world_services();
  user_slot = init.user_slot;
  profile_slot = init.profile_slot;
  play_entry_index = init.play_entry_index;
  colour_number = init.colour_number;
  player_index = init.player_index;
  timer_table_init(&timers);
  object_list_append(&target_list(), &target_link);
  world.data_handle_find(&node_handle, pc::kPlayerDataName);
  // Without a definition the scale is plain 1 and outer_radius keeps the value it had. With one
  // the radius is 1.0 * 1.5 = 1.5.
  if (!definition) {
    scale_x = scale_y = scale_z = 1.0f;
  } else {
    scale_x = scale_y = scale_z = pc::kParticipantScale;
    outer_radius = pc::kParticipantScale * pc::kOuterRadiusFactor;
  }
  // The heading for the surface is the direction turned about the surface normal by the field's
  // own angle. With no field surface_direction is not set here.
  if (ShapedKind* field = world.play_field_shape()) {
    Vec4 axis;
    field->surface_normal_at(&axis, &position, &surface_index);
    Mat44 rotation;
    rotation_from_axis_angle(&rotation, &axis, field->param_scalar);
    vec4_transform_mat4(&surface_direction, &direction, &rotation);
  }
  if (services.spawn_report_flag() && services.alternate_set_flag())
    services.note_spawn(&position, &direction, play_entry_index);
  const uint32_t word = mt19937_next(&game_random());
  // The factor is 2^-32, so the random word adds between zero and one step to the game time:
  // 0x80000000 adds half a step. target_find_lowest orders participants by this value, and the
  // random part separates those made at the same time.
  random_phase = services.game_time() + float(word) * 2.3283064e-10f * world.step_length();
  if (services.alternate_set_flag()) colour_number += 1;
  // Stays null when companions are off, so uses of the ring test it first.
  ring = services.companion_enabled() ? services.ring_create(init.spawn, this) : nullptr;
  kind_data_copy = kind_data;
  flags |= kObjectParticipant | kSpawning | kObjectOwner | 0x2000000u | 0x4000000u;
  // The outline shape is drawn by the participant's own draw operation.
  draw_options |= 0x1;
  if (const auto* c = static_cast<const ParticipantKindData*>(
          data_handle_resolve_typed(kind_data, kParticipantKindDataType))) {
    // The intensity is multiplied into the colour, so red 0.5 at intensity 2 is stored as 1.0.
    // Alpha does not take part.
    colour[0] = c->red * c->intensity;
    colour[1] = c->green * c->intensity;
    colour[2] = c->blue * c->intensity;
    colour[3] = 1.0f;
  }
  params_block = participant_section();
  protection_time = pc::kSpawnProtection;
  radius = pc::kParticipantRadius;
  // The spawn point as given, before the field places the position on its surface. The first
  // update replaces it.
  last_position = init.spawn->position;
  entity_apply_kind_params(this);
  if (ShapedKind* field = world.play_field_shape()) {
    Vec4 motion;
    field->place_on_surface(&position, &direction, &motion, nullptr, &surface_index, 0.0f);
  }
  world_glow = 1.0f;
  vec4_zero(&follow_target);
  participant_register_messages();
  // These four must come before object_register_named, since the helper attaches nothing once the
  // part has a key.
  bind_while_unregistered<ValueBindingVec4>(&shared, &follow_target);
  bind_while_unregistered<ValueBindingVec4>(&shared, &direction);
  bind_while_unregistered<ValueBindingVec4>(&shared, &velocity);
  bind_while_unregistered<ValueBindingU32>(&shared, &peer_mask);
  object_register_named(&shared, static_cast<Destructible*>(this), pc::kParticipantNameFormat, init.owner_peer,
                        uint32_t(init.name_number), false);
  object_set_flag_bit1(&shared, true);
  // Asked only after registration, which is given the owning peer. The branches below rest on it.
  const bool local = object_is_local(&shared);
  protection_visible = local ? 1 : 0;
  object_attachment_set_flag(this, local ? 0 : 1);
  // Only the owner's peer ties the object to its play entry and lets the trackers follow it; a
  // copy must not take them over.
  if (local) {
    services.play_entry_attach(play_entry_index, this);
    point_trackers_at(this);
  }
  apply_looks(this, init.owner_peer);
  if (definition) {
    outline_point_count = 0;
    outline_points = nullptr;
  }
  // Taken after the looks have set colour_c. From here on update rewrites colour_c from
  // base_colour, so a lasting colour change has to reach base_colour.
  for (int i = 0; i < 4; ++i) base_colour[i] = colour_c[i];
  if (local) post_spawn_items(this);
  if (object_flag_bit11(&shared)) direction_markers_anchor_to(this);
  // A copy on the same team as the local player gets the local slot's bit in its mask: slot 3 sets
  // 0x8. The range test keeps the shift within 32 bits.
  if (!local && services.shot_stock_enabled() && team_anchor && services.team_anchor_same_team(team_anchor)) {
    if (SessionManager* manager = session_manager_get()) {
      const int32_t index = manager->local_slot;
      if (index >= 0 && index < 32) peer_mask |= 1u << index;
    }
  }
}

// The counts are reported while the anchor and play entry still hold their values. After that come
// the sounds and then the links others keep to this object, each of which would dangle if left.
Participant::~Participant() {
  ParticipantServices& services = participant_services();
  report_exit(this);
  if (object_is_local(&shared)) {
    services.play_entry_release(play_entry_index, &position, &surface_direction);
    if (services.play_single_record_test()) {
      services.record_set_collected(-1, 1);
      services.entry_collected_set(play_entry_index, 1);
      services.shared_record_exit(pc::kExitScaleFactor);
    }
    // The update that sets this will not run again for this object, so a raised glow would
    // otherwise stay.
    world_glow = 1.0f;
  }
  sound_command9_post(sound_handle);
  sound_command7_post(sound_handle);
  sound_handle = kNullSoundHandle;
  // The companions and the ring must not reach a participant that is gone.
  companion_owner_gone(this);
  // The ring is not deleted here, only made to forget its owner, and only if that owner is still
  // this one.
  if (ring && ring->owner_link == this) ring->owner_link = nullptr;
  object_list_unlink(&target_link);
  // No reward may follow its claim to a participant that is gone.
  rewards_release_claims(this);
  teleporters_forget(this);
  direction_markers_release_anchor(this);
  timers.ids.clear();
}

// Bit 0 of the flags destroys and frees the object. Without it only the destructor runs and the
// storage stays with the caller.
void participant_delete(Participant* participant, uint32_t flags) {
  if (!participant) return;
  if (flags & 1u) {
    delete participant;
  } else {
    participant->~Participant();
  }
}

void participant_delete_via_shared(SharedObject* shared, uint32_t flags) {
  if (!shared) return;
  // The shared part was registered with a Destructible pointer, so the cast finds the participant
  // from it. An owner of another type gives null, which participant_delete ignores.
  participant_delete(dynamic_cast<Participant*>(shared->owner), flags);
}

// The mask does not follow the slots by itself: call this after changing them.
void Participant::refresh_timer_mask() {
  timer_mask = 0;
  timer_mask_update(&timers, &timer_mask);
}

void Participant::on_touched(WorldObject* toucher) {
  // Touches count on the owning peer alone, so that one contact is not dealt with again by each
  // copy.
  if (!object_is_local(&shared)) return;
  // The toucher fills both object fields of the record, and 2 is the hit kind.
  const HitRecord record{toucher, toucher, 2, 0};
  hit(&record);
}

void Participant::on_contact(const Vec4* plane) { participant_wall_contact(this, plane); }
void Participant::hit(const HitRecord* record) { participant_hit(this, record); }
void Participant::kill(const HitRecord* record) { participant_die(this, record); }

// Runs for the local participant and for copies. Countdowns come before control so that the steps
// below see this step's timers and mask, and the glow comes after whatever may have raised it.
void Participant::update() {
  ParticipantServices& services = participant_services();
  WorldServices& world = world_services();
  const float step = world.step_length();
  // Must come before anything below moves the participant.
  last_position = position;
  Vec4 field_axis{0.0f, 0.0f, 1.0f, 0.0f};
  ShapedKind* field = world.play_field_shape();
  if (field) field->surface_normal_at(&field_axis, &position, &surface_index);
  if (!object_is_local(&shared)) {
    // The copy of a player who has gone removes itself. Passing no object id means no kill is
    // credited and no mask changed. The removal is queued, so the rest of this step still runs.
    if (team_anchor && services.team_anchor_departed(team_anchor)) participant_leave(sc::kNoObjectId);
  } else {
    // Slots 2, 9, 11 and 13 are left out; 9 and 13 are the countdowns the aim step runs.
    static constexpr int kStepped[] = {0, 1, 3, 4, 5, 7, 6, 8, 10, 12};
    bool expired = false;
    // The |= calls the step for each slot even after one has expired. A || would stop at the first
    // and leave the later ones standing still.
    for (int slot : kStepped) expired |= countdown_step_and_stamp(&timers.slots[slot], &last_timer_end) != 0;
    refresh_timer_mask();
    if (expired && data_handle_resolve(kind_params)) {
      // The plain appearance returns only when the last countdown has ended. Slot 2 counts as
      // running too, although it is not stepped here. The sound plays at each expiry, even with
      // others still running.
      bool running = above_zero(timers.slots[2]);
      for (int slot : kStepped) running = running || above_zero(timers.slots[slot]);
      if (!running) {
        participant_apply_appearance(this);
        object_parts_apply(this, nullptr);
      }
      sound_trigger(pc::kTimerExpirySound);
    }
    world_glow = above_zero(timers.slots[12]) ? pc::kGlowTimerLevel : 1.0f;
  }
  // Both are needed to take control away: a script-driven participant without script steering
  // still runs the control and aim steps, and the script step after them.
  const bool held = services.script_steering() && script_driven;
  if (!control_suspended && !held) {
    PlayerRecord* user_record = player_record_of_slot(user_slot);
    PlayerRecord* profile_record = player_record_of_slot(profile_slot);
    participant_control_step(this, user_record, profile_record, &field_axis);
    // Layout 0 is used when the slot has no record. The layout comes from the user's record, while
    // the aim step is handed the profile's.
    const uint32_t layout = user_record ? user_record->u32(rec::owner_tag) : 0;
    participant_aim_step(this, layout, profile_record, &field_axis);
  }
  if (script_driven) participant_script_step(this);
  // Counts updates, not seconds.
  if (contact_counter > 0) contact_counter -= 1;
  if (services.pulse_trigger_take()) pulse_time = pc::kPulseLength;
  double v;
  // The level moves by 2 a second, up while the pulse lasts and down after it. From 0 a pulse of 1
  // second reaches 1 after half a second, holds there, and is back at 0 half a second after the
  // end.
  if (above_zero(pulse_time)) {
    pulse_time -= step;
    v = std::fma(double(step), double(pc::kPulseRate), double(pulse_level));
  } else {
    v = std::fma(-double(step), double(pc::kPulseRate), double(pulse_level));
  }
  // Holds the level between 0 and 1, whichever way it was moving.
  pulse_level = float(v >= 1.0 ? pc::kPulseHigh : v <= 0.0 ? pc::kPulseLow : v);
  // Done after the control steps, since a changed position can leave the old direction off the
  // surface's tangent.
  if (field) field->make_tangent(&position, &surface_direction, &surface_index);
  participant_pending_item_step(this, step);
  companion_timer_update(this);
  participant_companion_step(this, step);
  // Falls by 2 a second to a floor of 1, so a glow of 3 lasts one second. At 1 the colours equal
  // base_colour.
  const float g = glow_level - step * pc::kGlowDecay;
  glow_level = g > 1.0f ? g : 1.0f;
  for (int i = 0; i < 4; ++i) colour_c[i] = base_colour[i] * glow_level;
  if (services.script_steering()) services.scripted_focus_set(&position);
  focus_time += step;
}

// The item is made on the step that takes the delay below zero. The delay then stays negative,
// which keeps the first test from passing again until it is set anew.
void participant_pending_item_step(Participant* p, float step) {
  if (!p->pending_item_armed || !above_zero(p->pending_item_delay)) return;
  p->pending_item_delay -= step;
  if (p->pending_item_delay >= 0.0f) return;
  uint32_t kind = 0;
  int32_t number_a = 0, number_b = 0;
  if (!participant_services().pending_item_find(&kind, &number_a, &number_b)) return;
  Vec4 offset;
  random_vector(&offset, &game_random(), 1.0f);
  const Vec4 at = v4_add(p->position, offset);
  // The two numbers count from 1 in the service and from 0 in the item, so 1 is passed as 0.
  new (std::nothrow) ItemObject(&at, p, kind, number_a - 1, number_b - 1);
}

namespace {

// The ring frame: the side vector across the field axis at the participant,
// turned about the axis for each slot.
struct RingFrame {
  Vec4 axis{0.0f, 0.0f, 1.0f, 0.0f};
  Vec4 side{1.0f, 0.0f, 0.0f, 0.0f};

  explicit RingFrame(Participant* p) {
    if (ShapedKind* field = world_services().play_field_shape()) field->surface_normal_at(&axis, &p->position, &p->surface_index);
    // Either vector is at right angles to the axis, and the test avoids the one that would vanish.
    // For axis (0, 1, 0) the second would be zero and the first is taken; for (0, 0, 1) the
    // differences are equal and the second gives (-1, 0, 0).
    if (std::fabs(axis.z - axis.y) > std::fabs(axis.x - axis.z)) {
      side = Vec4{0.0f, axis.z, -axis.y, 0.0f};
    } else {
      side = Vec4{-axis.z, 0.0f, axis.x, 0.0f};
    }
    vec4_normalize(&side);
  }
  // The slots are evenly spaced: slot 1 of 4 lies a quarter turn from slot 0. n must not be zero,
  // so callers return on an empty count first.
  float angle(int32_t i, int32_t n) const { return pc::kRingTurn * float(i) / float(n); }
  Vec4 direction(int32_t i, int32_t n) const { return vec4_rotated(side, axis, angle(i, n)); }
};

}  // namespace

void Participant::participant_spawn_ring(const TwoWordsAndFloat& argument) {
  RingFrame frame(this);
  const int32_t kind = int32_t(argument.first);
  int32_t n = int32_t(argument.second);
  // A count that turns negative in the cast is dropped here as well, ahead of the division in the
  // frame's angle.
  if (n < 1) return;
  // The count comes from a peer: a forged one makes no more than the limit.
  if (n > pc::kMostPerMessage) n = pc::kMostPerMessage;
  ParticipantServices& services = participant_services();
  const float r = argument.value;
  for (int32_t i = 0; i < n; ++i) {
    const Vec4 d = frame.direction(i, n);
    const Vec4 at{position.x + r * d.x, position.y + r * d.y, position.z + r * d.z, position.w + r * d.w};
    Entity* e = world_services().create_entity(kind, &at, frame.angle(i, n) + pc::kRingHeadingOffset);
    // A failed creation leaves a gap in the ring; the others keep their places.
    if (!e) continue;
    // Outside single-record play the exemption is 2. Otherwise the owner's peer uses 1, and a copy
    // uses 2 only when its team is known and differs from that of record -1.
    if (!services.play_single_record_test()) {
      e->exemption = 2;
    } else if (object_is_local(&shared)) {
      e->exemption = 1;
      // Both bits are among kAimExcludedFlags, so the auto-aim passes these entities over.
      e->flags |= 0x8040u;
    } else if (team_anchor) {
      const RecordRefs anchor = services.record_refs(team_anchor);
      const RecordRefs zero = services.record_refs(services.play_record(-1));
      if (anchor.team && zero.team && *anchor.team != *zero.team) e->exemption = 2;
    }
  }
}

void Participant::participant_spawn_here(uint32_t kind) {
  // Acts on copies only; on the owning peer the message does nothing.
  if (object_is_local(&shared)) return;
  const Vec4 at = position;
  world_services().create_entity(int32_t(kind), &at, 0.0f);
}

// The id names the participant to credit, or is kNoObjectId for leaving without credit. The object
// is unregistered at once but only queued for removal, so the caller may go on using it for the
// rest of its step.
void Participant::participant_leave(const uint32_t& object_id) {
  ParticipantServices& services = participant_services();
  if (object_id != sc::kNoObjectId) {
    const int32_t m = object_value_or_override(&shared);
    const OwningObjectList& list = target_list();
    for (ObjectListNode* node = list.next; node->owner; node = node->next) {
      auto* g = static_cast<Participant*>(node->owner);
      if (g == this || !object_is_local(&g->shared)) continue;
      // Drops the leaving peer from each local participant's mask: m = 2 clears 0x4. The range
      // test guards the shift.
      if (m >= 0 && m < 32) g->peer_mask &= ~(1u << m);
      if (g->shared.key == object_id) services.credit_kill();
    }
  }
  if (team_anchor) services.team_anchor_mark_left(team_anchor);
  if (ring) world_services().entity_queue_removal(ring);
  // Its companion leaves with it.
  if (companion) world_services().entity_queue_removal(companion);
  object_unregister(&shared);
  world_services().entity_queue_removal(this);
}

// Splits an amount into equal pieces thrown from a ring. The table indices come from the message,
// so peers that receive it pick the same throws.
void Participant::participant_spill_values(const FourWords& argument) {
  RingFrame frame(this);
  const uint32_t amount = argument.words[1];
  // A tenth of the amount, held between 1 and 50. Amount 5 gives 5 pieces of 1, 100 gives 10 of 10
  // and 1000 gives 20 of 50. The rest is dropped: 25 gives 12 pieces of 2.
  int32_t value = int32_t(float(amount) * pc::kSpillValueFactor);
  value = value < 1 ? 1 : value > 50 ? 50 : value;
  const float whole = float(amount) / float(value);
  // Converting a float beyond the int range is undefined, so such a value is replaced by the
  // largest int.
  int32_t count = whole >= 2147483648.0f ? INT32_MAX : int32_t(whole);
  // Amount 0 ends here: the value is 1 and the count 0.
  if (count < 1) return;
  // The amount comes from a peer: a forged one throws no more than the limit.
  if (count > pc::kMostPerMessage) count = pc::kMostPerMessage;
  ParticipantServices& services = participant_services();
  const RecordRefs rec = services.record_refs(team_anchor ? team_anchor : services.play_record(player_index));
  uint32_t i1 = argument.words[2] % 20u, i2 = argument.words[3] % 20u;
  ShapedKind* field = world_services().play_field_shape();
  for (int32_t i = 0; i < count; ++i) {
    const Vec4 d = frame.direction(i, count);
    Vec4 at{position.x + pc::kSpillRadius * d.x, position.y + pc::kSpillRadius * d.y,
            position.z + pc::kSpillRadius * d.z, position.w + pc::kSpillRadius * d.w};
    if (field) {
      // Copies, so that placing a piece does not alter the participant's own direction and
      // velocity.
      Vec4 heading = direction, motion = velocity;
      field->place_on_surface(&at, &heading, &motion, nullptr, &surface_index, outer_radius);
    }
    Vec4 t{pc::kThrowDirections[i1], pc::kThrowDirections[i2], 0.0f, 0.0f};
    const float length = std::sqrt(t.x * t.x + t.y * t.y);
    // If both indices are 19 the throw is (0, 0) and has no direction; it stays zero instead of
    // being divided by its length.
    if (length > pc::kLeastThrowLength) t = Vec4{t.x / length, t.y / length, 0.0f, 0.0f};
    const int32_t serial = rec.stocks ? rec.stocks->spill_serial : 0;
    // The shared part's name is the participant's, the same on every peer.
    if (auto* c = new (std::nothrow) Collectible(&at, value, serial, shared.name.c_str())) collectible_launch(c, &t);
    // Raised even when the allocation failed, so that serials keep in step with the pieces thrown
    // rather than with the memory of one peer.
    if (rec.stocks) rec.stocks->spill_serial += 1;
    // Steps of 1 and 3 give 20 different pairs before the pattern repeats. Both wrap at 20: 19
    // goes to 0, and 18 goes to 1.
    i1 = (i1 + 1u) % 20u;
    i2 = (i2 + 3u) % 20u;
  }
}

void Participant::apply_record(AwardBehaviourRecord record) {
  // A record can only raise these two. A weaker award leaves a longer protection or brighter glow
  // as it is.
  if (record.glow_level > glow_level) glow_level = record.glow_level;
  if (record.protection_time > protection_time) protection_time = record.protection_time;
}

void participant_award_records_apply(Participant* participant, int32_t slot) {
  // The slot indexes both blocks below, so it is checked once for the two. Behaviour and look
  // resolve separately, and either may be absent.
  if (slot < 0 || slot >= kAwardRecordSlots) return;
  const ParticipantParamLinks* links = participant_services().participant_param_links();
  if (!links) return;
  if (const auto* block = static_cast<const AwardRecordBlock*>(data_handle_resolve(links->participant_record_handle)))
    if (const auto* r = static_cast<const AwardBehaviourRecord*>(data_handle_resolve(block->slots[slot])))
      participant->apply_record(*r);
  if (const auto* block = static_cast<const AwardLookBlock*>(data_handle_resolve(links->participant_parts_handle)))
    if (const auto* part = static_cast<const PartDescription*>(data_handle_resolve(block->slots[slot])))
      object_parts_apply(participant, part);
}

void Participant::companion_timer_start(float duration) {
  const float now = session_clock_seconds(session_manager_get());
  // Kept as a moment on the session clock, not as a remaining time, so nothing has to step it. A
  // new start replaces the old deadline, even a later one.
  companion_deadline = now + duration;
  if (ring) ring_pulse_start(ring, duration);
}

uint8_t companion_timer_running(const Participant* participant) {
  return participant->companion_deadline > session_clock_seconds(session_manager_get()) ? 1 : 0;
}

float companion_timer_overrun(const Participant* participant) {
  // Zero while the timer still runs, then the seconds since the deadline.
  if (participant->companion_deadline > session_clock_seconds(session_manager_get())) return 0.0f;
  return session_clock_seconds(session_manager_get()) - participant->companion_deadline;
}

void companion_timer_update(Participant* participant) {
  if (companion_timer_running(participant)) return;
  // Ends a pulse that is still running once the deadline has passed; participants without a ring
  // are left alone.
  if (participant->ring && ring_pulse_running(participant->ring)) ring_clear_latch(participant->ring);
}

void participant_companion_step(Participant* p, float step) {
  ParticipantServices& services = participant_services();
  if (p->companion_respawn_enabled && p->companion_respawn_timer > 0.0f) {
    p->companion_respawn_timer -= step;
    int32_t variant = 0, level = 0, option = 0;
    // The choice is asked only on the step that takes the timer below zero. If it yields nothing,
    // no companion is made, and the negative timer keeps this from being tried again until it is
    // set anew.
    if (p->companion_respawn_timer < 0.0f && services.companion_choice(p, &variant, &level, &option)) {
      Vec4 offset;
      random_vector(&offset, &game_random(), 1.0f);
      const Vec4 at = v4_add(p->position, offset);
      companion_init(world_storage_take(sizeof(Companion)), &at, p, variant, level, option, 0);
    }
  }
  if (!object_is_local(&p->shared)) return;
  const int32_t key = services.companion_ability_take();
  // A key that arrives while there is no companion starts nothing.
  if (key >= 0 && p->companion) companion_ability_start(p->companion, uint32_t(key));
}

// Returns 1 only on the step that ends the countdown, and leaves it at exactly zero. One already
// at zero or below is not touched, so an expiry is reported once.
uint8_t countdown_step_and_stamp(float* countdown, double* stamp) {
  if (!above_zero(*countdown)) return 0;
  *countdown -= world_services().step_length();
  if (above_zero(*countdown)) return 0;
  *countdown = 0.0f;
  const double t = clock_seconds_since_start();
  // Expiries less than 0.1 seconds after the stamp share it: after one at 10.00, one at 10.05
  // changes nothing and one at 10.12 moves the stamp.
  if (!(t - *stamp < pc::kStampSpacing)) *stamp = t;
  return 1;
}

namespace {

// The visitor returns false to stop the walk. It must not unlink the node it is given, because the
// next one is read from that node afterwards.
template <typename Visit>
void for_each_target(Visit visit) {
  const OwningObjectList& list = target_list();
  for (ObjectListNode* node = list.next; node->owner; node = node->next) {
    if (!visit(static_cast<Participant*>(node->owner))) return;
  }
}

bool candidate(const Participant* p, bool require_local) {
  // An object queued for removal stays on the list until it is destroyed, so the finders have to
  // pass it over.
  if (p->flags & kObjectQueued) return false;
  return !require_local || object_is_local(&p->shared);
}

}  // namespace

bool target_any_live(bool require_local) {
  bool found = false;
  for_each_target([&](Participant* p) {
    // Overwritten at each visit, which is sound because the walk stops at the first true. An empty
    // list leaves it false.
    found = candidate(p, require_local);
    return !found;
  });
  return found;
}

Participant* target_find_lowest(bool require_local) {
  Participant* best = nullptr;
  float bound = pc::kLowestBound;
  for_each_target([&](Participant* p) {
    // Being strict, the test keeps the earlier one in the list when two values are equal. Null is
    // returned if there is no candidate.
    if (candidate(p, require_local) && bound > p->random_phase) {
      best = p;
      bound = p->random_phase;
    }
    return true;
  });
  return best;
}

namespace {

// The search for both answers, with the winner's distance.
[[gnu::always_inline]] inline TargetDistance nearest_target(const WorldObject* seeker, bool require_local) {
  const OwningObjectList& list = g_targets;
  WorldObject* best = nullptr;
  // Means something only together with a target; it is also 0 when none was found.
  float best_distance = 0.0f;
  // Every entity asks each step: the four differences and squares at once.
  const __m128 s = _mm_loadu_ps(&seeker->position.x);
  const auto visit = [&](Participant* p, float distance) __attribute__((always_inline)) {
    // The tests have no effects: one that could not win is not asked.
    if (best && !(best_distance > distance)) return;
    // Participants whose freeze timer runs are left out, and so is the seeker, which would
    // otherwise find itself at distance 0.
    if (!candidate(p, require_local) || above_zero(p->timers.slots[kFreezeTimerSlot]) || p == seeker) return;
    best = p;
    best_distance = distance;
  };
  const auto square = [&](const Participant* p) __attribute__((always_inline)) {
    // Loads x, y, z and w in one go, so w counts in the distance as well.
    const __m128 d = _mm_sub_ps(_mm_loadu_ps(&p->position.x), s);
    return _mm_mul_ps(d, d);
  };
  ObjectListNode* node = list.next;
  // Four targets at a time: their squares turned into lanes and summed x, y,
  // z, w in each, as one by one; then each met in the list's order.
  for (;;) {
    ObjectListNode* const n1 = node->next;
    // Fewer than four left go to the single loop below: six targets make one group and two
    // singles.
    if (!node->owner || !n1->owner) break;
    ObjectListNode* const n2 = n1->next;
    if (!n2->owner) break;
    ObjectListNode* const n3 = n2->next;
    if (!n3->owner) break;
    auto* const p0 = static_cast<Participant*>(node->owner);
    auto* const p1 = static_cast<Participant*>(n1->owner);
    auto* const p2 = static_cast<Participant*>(n2->owner);
    auto* const p3 = static_cast<Participant*>(n3->owner);
    __m128 q0 = square(p0), q1 = square(p1), q2 = square(p2), q3 = square(p3);
    // Afterwards q0 holds the four x squares, q1 the y, q2 the z and q3 the w. They are added in
    // that order because float sums depend on it, and a group and a single must agree on equal
    // distances.
    _MM_TRANSPOSE4_PS(q0, q1, q2, q3);
    alignas(16) float sums[4];
    _mm_store_ps(sums, _mm_add_ps(_mm_add_ps(_mm_add_ps(q0, q1), q2), q3));
    visit(p0, sums[0]);
    visit(p1, sums[1]);
    visit(p2, sums[2]);
    visit(p3, sums[3]);
    node = n3->next;
  }
  for (; node->owner; node = node->next) {
    auto* p = static_cast<Participant*>(node->owner);
    visit(p, distance_squared_ordered(s, &p->position.x));
  }
  return TargetDistance{best, best_distance};
}

}  // namespace

WorldObject* target_find_nearest(const WorldObject* seeker, bool require_local) {
  return nearest_target(seeker, require_local).target;
}

// The distance is squared, so a range compared with it has to be squared too. Test the target
// before using it.
TargetDistance target_find_nearest_squared(const WorldObject* seeker, bool require_local) {
  return nearest_target(seeker, require_local);
}

void target_lowest_protect() {
  // Sets the time outright, unlike apply_record, so a longer protection becomes 2 seconds as well.
  if (Participant* p = target_find_lowest(true)) p->protection_time = pc::kLowestProtection;
}

bool participants_all_out_of_play() {
  ParticipantServices& services = participant_services();
  const int32_t count = services.participant_count();
  for (int32_t i = 0; i < count; ++i) {
    // An entry without a participant counts as out of play, and with no entries the answer is
    // true.
    const Participant* p = services.play_entry_participant(i);
    if (p && !(p->flags & kObjectQueued)) return false;
  }
  return true;
}

}  // namespace vantor
