/*
 * Carries out what scripts ask of the running play: spawning, moving views and props, showing
 * messages, and reading or changing scores, timers and participants. Calls from the script layer
 * arrive at the one object that game_script_services hands out. Many pass straight on to a free
 * function of the game; the others look up an object by serial, index or id, or walk a global
 * object list, and touch its fields. Scripts hold numbers instead of pointers, so an object is
 * looked up afresh when a call names it. Creating a scripted entity also makes it the current one,
 * which the later scripted_current calls work on.
 */
#include "game/services/script_services.h"

#include <cmath>
#include <new>

#include <spdlog/spdlog.h>

#include "entities/capture/capture_circles.h"
#include "entities/capture/capture_zone.h"
#include "entities/collectibles/pickup.h"
#include "entities/kinds/script_driven_entity.h"
#include "entities/kinds/linked/disguised_splitter.h"
#include "entities/kinds/linked/ring_spawner.h"
#include "entities/participants/participant.h"
#include "entities/participants/participant_fire.h"
#include "entities/script_objects/direction_marker.h"
#include "entities/script_objects/drifter.h"
#include "entities/script_objects/script_spawner.h"
#include "entities/script_objects/script_zone.h"
#include "entities/script_objects/teleporter.h"
#include "entities/participants/participant_play.h"
#include "entities/scripted/scripted_entity.h"
#include "entities/scripted/scripted_services.h"
#include "data/records/player_record.h"
#include "data/records/player_record_wallet.h"
#include "entities/collectibles/collectible.h"
#include "entities/kind_modules/kind_module_state.h"
#include "game/flow/flow_services.h"
#include "game/flow/game_object.h"
#include "game/play/play_field.h"
#include "game/play/play_item.h"
#include "game/play/play_state.h"
#include "core/shared/object_flags.h"
#include "entities/participants/constants.h"
#include "core/text/message_texts.h"
#include "game/play/play_session.h"
#include "game/spawn/named_spawner.h"
#include "game/scoring/play_points.h"
#include "online/services/online_services.h"
#include "render/floating_messages/floating_messages.h"
#include "sound/frontend/sound_track.h"
#include "game/scoring/stats_record.h"
#include "render/passes/pass_driver.h"
#include "render/play/play_area.h"
#include "game/spawn/entity_factory.h"
#include "game/spawn/formations.h"
#include "game/spawn/spawn_constants.h"
#include "game/play/play_phase.h"
#include "game/props/script_prop.h"
#include "game/views/view_definitions.h"
#include "game/views/view_object.h"
#include "game/spawn/spawn_patterns.h"
#include "game/spawn/spawn_pattern_store.h"
#include "core/objects/element_registry.h"
#include "game/flow/state_requests.h"
#include "render/camera/script_camera_step.h"
#include "render/play/play_area.h"
#include "script/constants.h"
#include "script/script_game_vars.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace {

// The kinds whose marked entities a script counts.
constexpr int32_t kMarkedKinds[] = {2, 4, 9, 12, 13, 18, 33, 36};
// Tested against an entity's flags. The bit alone does not make the entity count: its type number
// must also stand in the list above.
constexpr uint32_t kScriptMarkBit = 0x4;
// The bonus time's message, and the play mode in which the timed cue sounds.
constexpr int32_t kBonusTimeText = 390;
constexpr int32_t kTimedCueMode = 17;
// The notice over the participant that sent its opponents a value, and how
// long (frame-step units) it floats.
constexpr int32_t kValueSentText = 198;
constexpr float kValueSentDuration = 60.0f;

// Each participant of target_list, oldest first.
template <typename Visit>
void each_participant(Visit&& visit) {
  // The list ends at a node without an owner, so an empty list is left at once. The next node is
  // read only after the visit returns, so a visitor must not free the participant it is handed.
  for (ObjectListNode* node = target_list().next; node->owner; node = node->next)
    visit(*static_cast<Participant*>(node->owner));
}

// The preset, fill, script flag and point calls below pass over a participant with this flag. The
// calls that send a value do not test it.
bool queued(const Participant& p) { return (p.flags & kObjectQueued) != 0; }

// Flagged, its companion run over, and over for longer than the threshold.
bool value_ready(Participant& p, float threshold) {
  // The overrun is asked for only once the timer no longer runs. The comparison is strict: with a
  // threshold of 5, an overrun of exactly 5 is not yet ready, while 5.1 is.
  return object_flag_bit11(&p.shared) && !companion_timer_running(&p) && companion_timer_overrun(&p) > threshold;
}

// The result is dereferenced at once, so the callers need a play in which index -1 yields a
// record. Since a reference comes back, an assignment through it changes the play's own record.
ParticipantRecord& record0() { return *play_record_get(play_state(), -1); }

// Walks the whole entity list on every call and keeps no running total, so the cost grows with the
// number of entities. The test sees them as const and must not add or remove any.
template <typename Test>
int32_t count_entities(Test&& test) {
  int32_t n = 0;
  for (ObjectListNode* node = entity_list().next; node->owner; node = node->next)
    if (test(*static_cast<const Entity*>(node->owner))) ++n;
  return n;
}

// The levels are added as unsigned numbers, so an overflow wraps around instead of being
// undefined. A negative level still lowers the sum: levels 5 and -2 give 3. An empty list gives 0.
int32_t collectible_amounts() {
  uint32_t sum = 0;
  for (ObjectListNode* node = collectible_list().next; node->owner; node = node->next)
    sum += uint32_t(static_cast<const Collectible*>(node->owner)->level);
  return int32_t(sum);
}

// Record 0's team-mates (same team, itself included) or opponents.
int32_t count_by_team(bool mates) {
  const int32_t team = record0().team;
  int32_t n = 0;
  // Comparing the team test with the wanted answer lets one loop serve both questions. With teams
  // 0, 0 and 1 and record 0 in team 0, mates gives 2 and opponents gives 1. Entries without a
  // record count for neither.
  for (const auto& [key, r] : play_state().participants)
    if (r && (r->team == team) == mates) ++n;
  return n;
}

// A script's message is shown only while few notices are open: past the
// UI's capacity no later element is updated, the pause menu's neither.
// The first message dropped in a play is logged.
bool messages_full() {
  // Remembers for which session the warning was logged. The pointer is only compared, never
  // followed, so it may outlast its session. It starts as null, so without a session nothing is
  // logged, though the message is still held back.
  static const PlaySessionObject* told = nullptr;
  // The limit itself already counts as full: messages pass only while the member count is below
  // it.
  if (element_registry_member_count() < script_constants::kOpenNoticesForMessages) return false;
  if (told != play_session_current()) {
    told = play_session_current();
    spdlog::warn("script: {} notices are open; the script's further messages are not shown",
                 element_registry_member_count());
  }
  return true;
}

// Keeps no fields of its own; what it reads and changes lives in the play, the object lists and
// the services it calls. Many methods share their name with the free function they call, and there
// the namespace prefix is essential: an unqualified call would find the member first and the
// method would call itself.
class GameScriptServices final : public ScriptGameServices {
 public:
  uint8_t play_is_suspended(uint8_t flag) override { return vantor::play_is_suspended(flag); }
  uint32_t flow_state_id_get() override { return vantor::flow_state_id_get(); }
  uint8_t frontend_request_flag_get() override { return vantor::frontend_request_flag_get(); }
  void script_camera_step(ScriptCamera* camera, float dt) override { vantor::script_camera_step(camera, dt); }
  void script_camera_return_to_game(ScriptCamera* camera, float duration) override {
    vantor::script_camera_return_to_game(camera, duration);
  }

  // The result is dropped, so the script gets no handle to the entity and does not learn whether
  // one was made. Several of the spawn calls below do the same.
  void create_entity(int32_t kind, const Vec4* position, float heading) override {
    (void)vantor::create_entity(kind, position, heading);
  }
  void spawn_clear_standard(int32_t kind) override { (void)vantor::spawn_clear_standard(kind); }
  void spawn_clear_countdown(int32_t kind) override { (void)vantor::spawn_clear_countdown(kind); }
  void spawn_at_all_anchors(int32_t kind) override { vantor::spawn_at_all_anchors(kind); }
  void spawn_at_anchor(int32_t kind, int32_t index) override { (void)vantor::spawn_at_anchor(kind, index); }
  void spawn_ring_around_target(int32_t kind, int32_t count, float radius) override {
    vantor::spawn_ring_around_target(kind, count, radius);
  }
  void spawn_entity_edge_line(int32_t kind, int32_t side) override { vantor::spawn_entity_edge_line(kind, side); }
  void spawn_entity_line(int32_t kind, const Vec4* a, const Vec4* b, int32_t count) override {
    vantor::spawn_entity_line(kind, a, b, count);
  }
  void spawn_entity_line_with_heading(int32_t kind, const Vec4* a, const Vec4* b, int32_t count,
                                      float heading) override {
    vantor::spawn_entity_line_with_heading(kind, a, b, count, heading);
  }
  // Switches from scripts arrive as bytes. Comparing with 0 makes every other value count as on,
  // so 2 means the same as 1.
  void spawn_ring_on_axis(int32_t kind, uint8_t use_pattern_radius, int32_t count) override {
    vantor::spawn_ring_on_axis(kind, use_pattern_radius != 0, count);
  }
  void spawn_ring_upright(int32_t kind, uint8_t mirrored, int32_t count) override {
    vantor::spawn_ring_upright(kind, mirrored != 0, count);
  }
  void spawn_ring_flat(int32_t kind, int32_t count) override { vantor::spawn_ring_flat(kind, count); }
  void spawn_ring_tilted(int32_t kind, float tilt, int32_t count) override {
    vantor::spawn_ring_tilted(kind, tilt, count);
  }
  void spawn_ring_on_sphere(int32_t kind, float polar, int32_t count) override {
    vantor::spawn_ring_on_sphere(kind, polar, count);
  }
  void spawn_ring_at_depth(int32_t kind, int32_t count, float depth) override {
    vantor::spawn_ring_at_depth(kind, count, depth);
  }
  void spawn_ring_at_depth_facing(int32_t kind, int32_t count, float depth, float heading) override {
    vantor::spawn_ring_at_depth_facing(kind, count, depth, heading);
  }
  void spawn_edge_line(int32_t kind, int32_t side, uint8_t mirrored) override {
    vantor::spawn_edge_line(kind, side, mirrored != 0);
  }
  void spawn_scatter(int32_t kind, const Vec4* centre, float scatter, int32_t count) override {
    vantor::spawn_scatter(kind, centre, scatter, count);
  }
  void spawn_type_54_cluster(const Vec4* centre, const Vec4* direction, int32_t count, float scatter) override {
    vantor::spawn_type_54_cluster(centre, direction, count, scatter);
  }
  void spawn_entity_ring(int32_t kind, const Vec4* centre, int32_t count, float radius) override {
    vantor::spawn_entity_ring(kind, centre, count, radius);
  }
  void choose_anchor_near_target(Vec4* out) override { vantor::choose_anchor_near_target(out); }
  // The pointer is not kept here. The script gets the serial, with which the spawner calls below
  // find the object again, or 0 when the allocation fails.
  int32_t spawner_create(int32_t kind, const Vec4* position, int32_t count, float interval, float pull) override {
    auto* s = new (std::nothrow) ScriptSpawner(position, kind, count, interval, pull);
    return s ? s->serial : 0;
  }
  // Settles the position first and then goes through spawner_create, so the result follows the
  // same rule: a serial, or 0 on failure.
  int32_t spawner_create_placed(int32_t kind, int32_t count, float interval, float pull) override {
    Vec4 at;
    vantor::choose_anchor_near_target(&at);
    return spawner_create(kind, &at, count, interval, pull);
  }
  int32_t named_spawn(int32_t kind, int32_t count) override {
    // The creation goes by the key its handler is registered under.
    PlaySessionObject* s = play_session_current();
    const auto it = handler_map().find(named_spawner_creation_key());
    // The order of the tests matters: the session must be known before its named spawner is read,
    // and the iterator compared with the end before it is followed. A missing session, spawner,
    // registration or handler gives 0.
    if (!s || !s->named_spawner || it == handler_map().end() || !it->second->handler) return 0;
    // The handler returns a more general type. The checked cast gives null both when nothing was
    // made and when the object is not a ScriptSpawner, so 0 covers both cases.
    const auto* made = dynamic_cast<const ScriptSpawner*>(it->second->handler(s->named_spawner, kind, count));
    return made ? made->serial : 0;
  }
  bool spawner_known(int32_t serial) override { return spawner_find_by_serial(serial) != nullptr; }
  // A serial that finds no spawner is ignored, here and in the two setters below, so a script need
  // not ask spawner_known before each change.
  void spawner_pull_set(int32_t serial, float value) override {
    if (ScriptSpawner* s = spawner_find_by_serial(serial)) s->pull = value;
  }
  void spawner_interval_set(int32_t serial, float value) override {
    if (ScriptSpawner* s = spawner_find_by_serial(serial)) s->spawn_interval = value;
  }
  void spawner_kind_set(int32_t serial, int32_t kind) override {
    if (ScriptSpawner* s = spawner_find_by_serial(serial)) s->spawn_kind = kind;
  }
  // Takes its position from spawn_point_pick, unlike spawner_create_placed and
  // ring_spawner_create_placed, which use an anchor near the target.
  void splitter_create_placed(int32_t kind) override {
    Vec4 at;
    spawn_point_pick(&at);
    splitter_create(&at, kind);
  }
  void splitter_create(const Vec4* position, int32_t kind) override {
    // World storage comes as raw memory in which the setup function then builds the entity, so the
    // size asked for must be that of the type being set up. The nothrow form reports failure as
    // null, and then nothing is created. The other creations from world storage follow the same
    // pattern.
    if (void* storage = world_storage_take(sizeof(EntityKind48), std::nothrow))
      (void)entity_kind48_setup(storage, position, kind, 0);
  }
  void ring_spawner_create_placed(int32_t kind, int32_t count, float period) override {
    Vec4 at;
    vantor::choose_anchor_near_target(&at);
    ring_spawner_create(&at, kind, count, period);
  }
  void ring_spawner_create(const Vec4* position, int32_t kind, int32_t count, float period) override {
    if (void* storage = world_storage_take(sizeof(EntityKind34), std::nothrow))
      entity_kind34_setup(storage, position, kind, count, period);
  }
  int32_t teleporter_create(const Vec4* position) override {
    auto* t = new (std::nothrow) Teleporter(position);
    return t ? t->serial : 0;
  }
  void teleporter_link(int32_t a, int32_t b) override { (void)vantor::teleporter_link(a, b); }
  // Hands back the zone's index, not a serial. The two calls below look the zone up by that index
  // each time.
  int32_t capture_zone_create(const Vec4* position, float balance_limit) override {
    void* storage = world_storage_take(sizeof(CaptureZone), std::nothrow);
    if (!storage) return 0;
    return capture_zone_setup(storage, position, balance_limit)->zone_index;
  }
  // When no zone is found the result is false and the output keeps what the caller had in it, so
  // the caller must look at the result first. capture_zone_position does the same.
  bool capture_zone_ratio(int32_t index, float* ratio) override {
    const CaptureZone* zone = capture_zone_find(index);
    if (!zone) return false;
    *ratio = capture_zone_balance_ratio(zone);
    return true;
  }
  bool capture_zone_position(int32_t index, Vec4* out) override {
    const CaptureZone* zone = capture_zone_find(index);
    if (!zone) return false;
    *out = zone->position;
    return true;
  }
  void capture_circle_create() override { (void)kind28_create(); }
  void kind_state_reset() override { vantor::kind_state_reset(); }
  void kind_state_arm() override { vantor::kind_state_arm(); }
  void kind_state_disarm() override { vantor::kind_state_disarm(); }
  void focus_event_start(const Vec4* point) override {
    // Only the participant of play entry 0 gets the event. Without such an entry the call does
    // nothing.
    if (const PlayEntry* e = play_entry_get(play_state(), 0)) participant_focus_event_start(e->participant_link, point);
  }
  int32_t scripted_entity_create(const Vec4* position, void* state) override {
    void* storage = world_storage_take(sizeof(ScriptedEntity), std::nothrow);
    if (!storage) return 0;
    ScriptedEntity* e = scripted_entity_setup(storage, position, state);
    // From here on the scripted_current calls, the timer copy and the view attachment work on this
    // entity. Creating a second one redirects them, so whatever is meant for the first through
    // those calls must be done before. When the storage fails this line is not reached and the
    // earlier current entity stays.
    scripted_entity_services().current_entity_set(e);
    return e->serial;
  }
  void scripted_anchor_position(Vec4* out) override {
    // The anchor depends on the local player's slot, by way of scripted_anchor_index, so players
    // in different slots can get different positions.
    play_area_anchor_position(out, scripted_anchor_index(session_manager_get()));
  }
  bool scripted_current_position(Vec4* out) override {
    const ScriptedEntity* e = scripted_entity_services().current_entity();
    if (!e) return false;
    *out = e->position;
    return true;
  }
  void scripted_current_vector_set(const Vec4* value) override {
    if (ScriptedEntity* e = scripted_entity_services().current_entity()) e->script_vector = *value;
  }
  // The timer goes into the view's first angle vector as it is, without
  // the angle factor the view bindings apply.
  void scripted_timer_to_view(int32_t view) override {
    const ScriptedEntity* e = scripted_entity_services().current_entity();
    if (!e) return;
    // The whole vector is replaced, not just its third component: a timer of 2.5 leaves 0, 0, 2.5,
    // 0, and angles set earlier through view_object_set_vector are lost.
    if (ViewObject* o = view_object_find(view)) o->angles_1 = Vec4{0.0f, 0.0f, e->timer, 0.0f};
  }
  // Without a current entity the view is detached.
  void scripted_attach_to_view(int32_t view) override {
    if (ViewObject* o = view_object_find(view)) o->followed_entity = scripted_entity_services().current_entity();
  }
  void scripted_entity_flag_set(int32_t serial, uint8_t flag) override {
    if (ScriptedEntity* e = scripted_find_by_serial(serial)) e->script_flag = flag;
  }
  void scripted_entity_effect(int32_t serial, float value) override {
    if (ScriptedEntity* e = scripted_find_by_serial(serial)) vantor::scripted_entity_effect(e, value);
  }
  void script_driven_create(const Vec4* position, void* state) override {
    if (void* storage = world_storage_take(sizeof(ScriptDrivenEntity), std::nothrow))
      (void)script_driven_entity_setup(storage, position, state);
  }
  void kind28_spawn_at(const Vec4* position) override {
    if (void* storage = world_storage_take(sizeof(Kind28), std::nothrow)) (void)kind28_init(storage, position);
  }
  bool scripted_entity_position(int32_t id, Vec4* out) override {
    const ScriptedEntity* e = scripted_find_by_serial(id);
    if (e == nullptr) return false;
    *out = e->position;
    return true;
  }

  // A zone is placed only while the round's spawning is on (as the
  // spawners are).
  void zone_create(const Vec4* position) override {
    if (script_game_vars.first_spawn_sound_off) return;
    if (void* storage = world_storage_take(sizeof(ScriptZone), std::nothrow)) script_zone_init(storage, position);
  }
  void zone_create_placed() override {
    Vec4 at;
    spawn_point_pick(&at);
    if (void* storage = world_storage_take(sizeof(ScriptZone), std::nothrow)) script_zone_init(storage, &at);
  }
  void marker_spawn(int32_t kind, const Vec4* position) override {
    // The entity comes first because the marker is built around it. If it cannot be made there is
    // no marker either; if only the marker's storage fails, the entity stays in play without one.
    Entity* target = vantor::create_entity(kind, position, 0.0f);
    if (!target) return;
    ObjectListNode* first = target_list().next;
    // In an empty target list the first node has no owner. The marker is then set up with a null
    // anchor.
    auto* anchor = first->owner ? static_cast<Entity*>(first->owner) : nullptr;
    void* storage = world_storage_take(sizeof(DirectionMarker), std::nothrow);
    if (!storage) return;
    DirectionMarker* marker = direction_marker_init(storage, position, anchor, target, 0);
    direction_marker_set_colours(marker, -1);
  }
  void pickup_spawn() override { (void)vantor::pickup_spawn(); }
  void companion_run(float seconds) override {
    const OwningObjectList& list = target_list();
    for (ObjectListNode* node = list.next; node->owner; node = node->next) {
      auto* p = static_cast<Participant*>(node->owner);
      // Participants that are not local are passed over. Unlike participants_send_value, this does
      // not ask whether an earlier run is still going or how long ago it ended.
      if (object_is_local(&p->shared)) participant_send_companion_run(p, seconds);
    }
  }
  void drifter_group_reset() override { vantor::drifter_group_reset(); }
  void drifter_marking(uint8_t on) override {
    if (on) drifter_group_start_marking();
    else drifter_group_stop_marking();
  }
  void formation_image_load(const char* name) override { vantor::formation_image_load(name); }
  void spawn_pattern_load(const char* name) override { vantor::spawn_pattern_load(&spawn_pattern_store(), name, 0); }
  int32_t spawn_pattern_count(const char* name) override {
    return int32_t(spawn_pattern_find(&spawn_pattern_store(), name)->records.size());
  }
  void script_spawn_kind(int32_t kind, const Vec4* point, const char* name, float spacing, float heading,
                         int32_t count) override {
    vantor::script_spawn_kind(kind, point, name, spacing, heading, count);
  }
  void script_spawn_from_pattern(const Vec4* point, const char* name, float spacing, const Vec4* direction) override {
    vantor::script_spawn_from_pattern(point, name, spacing, direction);
  }
  void message_element_show(const char* text, float number, uint8_t style, uint8_t title) override {
    // A message refused here is dropped, not kept for later: the script would have to show it
    // again once notices have closed. The counted form below behaves alike.
    if (messages_full()) return;
    flow_services().message_element_show(text ? text : "", number, style, title);
  }
  void message_element_show_counted(const char* text, float number, int32_t index) override {
    if (messages_full()) return;
    flow_services().message_element_show_counted(text ? text : "", number, index);
  }
  void element_registry_visit_all() override { vantor::element_registry_visit_all(); }
  int32_t formation_point_count(const char* name) override { return int32_t(vantor::formation_point_count(name)); }
  void formation_spawn_type68(const Vec4* position, const char* name, int32_t value, float first_spacing,
                              float second_spacing) override {
    vantor::formation_spawn_type68(position, name, value, first_spacing, second_spacing);
    // Sounds once for each call, however many points the formation has. The type 80 formation
    // below is spawned without this sound.
    vantor::sound_trigger(spawn_constants::kFormationSound);
  }
  void formation_spawn_type80(const Vec4* position, const char* name, float spacing) override {
    vantor::formation_spawn_type80(position, name, spacing);
  }

  uint8_t single_record_play() override { return play_single_record_test(play_state()); }
  float session_clock_seconds() override { return flow_services().session_clock_seconds(); }
  uint32_t active_entity_count() override { return vantor::active_entity_count; }
  int32_t record_value_a() override { return record0().participant_value_a(); }
  int32_t record_value_b() override { return record0().participant_value_b(); }
  void play_area_anchor(int32_t index, Vec4* out) override { play_area_anchor_position(out, index); }
  int32_t scripted_chain_count() override { return vantor::run_count; }
  int32_t entity_count_of_type(int32_t type_number) override {
    return count_entities([&](const Entity& e) { return e.type_number == type_number; });
  }
  int32_t entity_count_in_state(int32_t state) override {
    return count_entities([&](const Entity& e) { return e.state_word() == state; });
  }
  int32_t marked_entity_count() override {
    return count_entities([](const Entity& e) {
      // Both conditions must hold. Flags 0x5 contain the bit, so such an entity counts with type 9
      // but not with type 10, which is missing from the list.
      if ((e.flags & kScriptMarkBit) == 0) return false;
      for (int32_t kind : kMarkedKinds)
        if (e.type_number == kind) return true;
      return false;
    });
  }
  int32_t collectible_amount_sum() override { return collectible_amounts(); }
  bool render_anchor_value(float* out) override {
    // The pointer can be null. The result is then false and the output is left untouched.
    if (render_pass_anchor == nullptr) return false;
    *out = render_pass_anchor->anchor_value;
    return true;
  }

  int64_t record_score() override { return record0().score; }
  void record_long_value_set(int64_t value, int32_t tag) override {
    record0().long_value = value;
    // The accessor returns a reference, so this assignment writes into the record. The value and
    // its tag are set together and a reader can match one with the other.
    record0().long_value_tag() = tag;
  }
  int32_t record_index_value() override { return record0().index_value(); }
  void record_values_set(int32_t word, float value) override {
    record0().word_value() = word;
    record0().float_value() = value;
  }
  void record_tally_add() override { record0().tally() += 1; }
  void entry_values_set(float value) override {
    // Entries 0 to 3 get the same value; an index without an entry is skipped and does not end the
    // loop.
    for (int32_t i = 0; i < 4; ++i)
      if (PlayEntry* e = play_entry_get(play_state(), i)) e->entry_value() = value;
  }
  void team_totals(int64_t* team0, int64_t* team1) override { play_team_totals(play_state(), team0, team1); }
  void team_first_params(float* team0, float* team1) override {
    // The parameters work in both directions: the caller's numbers go in as the first components
    // and are overwritten with what the call leaves there, so they must be set beforehand. The
    // other three components are filled with 1 and not handed back.
    float a[4] = {*team0, 1.0f, 1.0f, 1.0f};
    float b[4] = {*team1, 1.0f, 1.0f, 1.0f};
    params_first_two_vectors(a, b);
    *team0 = a[0];
    *team1 = b[0];
  }
  uint32_t peak_counter() override { return game_object_get()->peak_counter; }
  int32_t run_mode() override { return int32_t(game_object_get()->variant_word); }
  void phase2_event_post() override { play_phase2_event_post(); }
  void sound_trigger(int32_t id) override { vantor::sound_trigger(id); }

  int64_t own_team_score() override {
    int64_t total[2] = {0, 0};
    // Both teams are summed in one pass and the choice is made afterwards. The team number serves
    // as the array index, so records with a number other than 0 or 1 must be left out. Scores of
    // 100 and 50 in team 0 and 70 in team 1 give 150 when record 0 is in team 0.
    for (const auto& [key, r] : play_state().participants)
      if (r && (r->team == 0 || r->team == 1)) total[r->team] += r->score;
    return record0().team == 0 ? total[0] : total[1];
  }
  // Counts the map's entries, including those without a record. The two team counts below skip
  // such entries, so their sum can be smaller than this number.
  int32_t participant_entry_count() override { return int32_t(play_state().participants.size()); }
  int32_t team_mate_count() override { return count_by_team(true); }
  int32_t opponent_count() override { return count_by_team(false); }
  // In a single-record play a member who has left (or none at all) adds only
  // the second counter.
  int64_t counter_total(bool with_collectibles) override {
    // The sum is kept in 32 unsigned bits, where overflow wraps, and is read as a signed 32-bit
    // number at the end. The result therefore stays within that range in spite of the wider return
    // type.
    uint32_t total = 0;
    if (!play_single_record_test(play_state())) {
      total = uint32_t(record0().counter_1()) + uint32_t(record0().counter_2());
    } else {
      for (const auto& [key, r] : play_state().participants) {
        if (!r) continue;
        // The member pointer is tested before its departed byte is read. With counters 10 and 3, a
        // member still present adds 13 and one who has left adds 3.
        if (r->session_member() && object_departed_byte_get(r->session_member()) == 0)
          total += uint32_t(r->counter_1());
        total += uint32_t(r->counter_2());
      }
    }
    if (with_collectibles) total += uint32_t(collectible_amounts());
    return int32_t(total);
  }
  // No user controls the front end: no record, 0.
  int32_t player_choice() override {
    PlayerRecordSet* set = player_record_set();
    const int32_t user = active_user_index_get();
    // The lower bound must be tested before the index is converted to an unsigned type below,
    // where a negative user would turn into a huge index.
    if (!set || user < 0 || user >= kRecordSlots) return 0;
    return set->records[size_t(user)].i32(rec::owner_tag);
  }
  void local_unlock_0_set() override {
    if (PlayerRecord* r = local_player_record()) (void)record_unlock_set(*r, 0);
  }
  // The pointer leads into the global string's own buffer. It holds only until that string is
  // changed, so a caller who needs the name longer must copy it.
  const char* play_field_name() override { return play_field_kind_name.c_str(); }

  // Scripts know a participant by its play record's index.
  bool participant_position(int32_t id, Vec4* out) override {
    bool found = false;
    // A visitor cannot stop the walk, so it runs to the end even after a match. Should two
    // participants share an index, the later one in the list decides the position.
    each_participant([&](Participant& p) {
      if (p.player_index != id) return;
      *out = p.position;
      found = true;
    });
    return found;
  }
  // The slot's award records are applied while the script settings leave
  // the participant parameters on.
  void participants_preset(int32_t id, int32_t preset, int32_t slot) override {
    // Presets run from 1 to one below the number of timer slots. Slot 0 cannot be reached from
    // here, and a number outside the range changes nothing for anyone.
    if (preset < 1 || preset >= participant_constants::kTimerSlots) return;
    each_participant([&](Participant& p) {
      // An id of -1 addresses every participant that is not queued; another id must equal the
      // participant's index.
      if ((id != -1 && p.player_index != id) || queued(p)) return;
      p.timers.slots[preset] = participant_constants::kScriptPresetTime;
      // The timer has been set by now in any case. A negative slot leaves out only the award
      // records.
      if (slot >= 0 && !script_game_vars.participant_params_off) participant_award_records_apply(&p, slot);
    });
  }
  // A participant's value is the companion run it is sent; its stamp is
  // the end of the run before.
  void participants_send_value(float v) override {
    each_participant([&](Participant& p) {
      // The same number is both the wait and the length of the new run. With 10, a participant
      // whose last run ended 12 ago is sent a run of 10, while one whose run ended 8 ago gets
      // nothing yet.
      if (value_ready(p, v)) participant_send_companion_run(&p, v);
    });
  }
  void opponents_send_value(float v, float t) override {
    const int32_t own = record0().team;
    Participant* last = nullptr;
    each_participant([&](Participant& p) {
      // A networked participant's record is its team anchor.
      const ParticipantRecord* r = p.team_anchor ? p.team_anchor : play_record_get(play_state(), p.player_index);
      // Here the two numbers are separate: t is how long the last run must have been over, v is
      // the length of the new one. A participant for whom no record is found is not sent anything,
      // since its team is unknown.
      if (r && r->team != own && value_ready(p, t)) participant_send_companion_run(&p, v);
      // Independent of the sending above: the last flagged participant in the list carries the
      // notice, whatever its team and even if no opponent was ready. Without a flagged participant
      // there is no notice.
      if (object_flag_bit11(&p.shared)) last = &p;
    });
    // The text is an argument, never the format.
    if (last)
      message_printf(&last->position, 0.0f, kValueSentDuration, uint32_t(last->colour_number), "%s",
                     get_message_text(kValueSentText));
  }
  void participants_fill() override {
    each_participant([](Participant& p) {
      // Needs the flag as well as not being queued, so it reaches fewer participants than the
      // script flag call below, which tests the queue alone.
      if (!queued(p) && object_flag_bit11(&p.shared)) p.unit_value = 1.0f;
    });
  }
  void participants_script_flag(uint8_t on) override {
    each_participant([&](Participant& p) {
      if (!queued(p)) p.script_flag = on;
    });
  }
  void participants_point_set(const Vec4* point) override {
    each_participant([&](Participant& p) {
      if (!queued(p)) participant_set_script_target(&p, point);
    });
  }
  bool play_service_present() override { return play_session_current() != nullptr; }
  void play_bonus_time_add(float amount) override {
    // Adds to what is still pending instead of replacing it: 5 and then 10, with nothing used up
    // in between, leave 15. Without a session the amount is dropped.
    if (PlaySessionObject* s = play_session_current()) s->pending_bonus_time += amount;
  }
  // The text is an argument, never the format: a translation may hold '%'.
  void bonus_message_show(const Vec4* position, float duration) override {
    message_printf(position, 0.0f, duration, 0, "%s", get_message_text(kBonusTimeText));
  }
  void timed_cue_update(uint8_t play_cue, uint8_t secondary_cue, float value) override {
    const PlaySessionObject* s = play_session_current();
    if (s && s->mode_id == kTimedCueMode) vantor::timed_cue_update(play_cue, secondary_cue, value);
  }
  // Online, only the side that holds the session object posts.
  bool spawn_event_allowed() override {
    const OnlineServices* online = online_services_existing();
    // Without online services, or without a session peer, there is no other side to post the
    // event, so it is allowed here.
    if (!online || !online->session_peer) return true;
    const PlaySessionObject* s = play_session_current();
    // With a peer, a missing session or a missing shared link counts as not holding the object,
    // and the event is refused.
    return s && s->shared_link && object_flag_bit11(s->shared_link);
  }
  void spawn_point_clear_of_players(Vec4* out, float clearance) override {
    *out = find_point_clear_of_targets(clearance);
  }
  void play_spawn_event_post(const Vec4* position, int32_t kind) override {
    (void)vantor::play_spawn_event_post(play_session_current(), position, kind);
  }
  void stats_counter_add(int32_t k, int32_t amount) override {
    if (StatsRecord* stats = current_stats_get()) (void)stats_add_script_tally(stats->data(), k, amount);
  }
  int32_t prop_create(const PropRequest& r) override {
    ScriptProp* prop = script_prop_make(r.name, r.effect_scale, r.words, r.variant, r.sizes[0], r.sizes[1],
                                        r.sizes[2], r.ratio_numerator);
    // Failure is -1 here and in view_object_create, whereas the spawner and scripted entity calls
    // report it as 0. A script must test for the value that belongs to the call.
    return prop ? prop->id : -1;
  }
  void prop_set_vector(int32_t id, PropVector which, const Vec4* value) override {
    ScriptProp* p = prop_find(id);
    if (!p) return;
    // The shape transform belongs to the prop itself, the attach offset to its placement relative
    // to what it is attached to. Each case replaces one whole vector and leaves the others alone.
    switch (which) {
      case PropVector::Position: p->shape_transform.position = *value; break;
      case PropVector::AttachPosition: p->attach_offset.position = *value; break;
      case PropVector::Scale: p->shape_transform.scale = *value; break;
      case PropVector::Rotation: p->shape_transform.rotation = *value; break;
      case PropVector::AttachRotation: p->attach_offset.rotation = *value; break;
    }
    // Brings the collision matrix in line with the vector just written. prop_face_entity and
    // prop_attach end the same way; a new setter that moves, turns or attaches a prop needs this
    // call too, or collisions would go on using the old placement.
    prop_collision_matrix_update(p);
  }
  // Turns the attach offset about z toward the entity, seen from where the
  // prop's frame stands.
  void prop_face_entity(int32_t id, int32_t entity) override {
    ScriptProp* p = prop_find(id);
    const ScriptedEntity* e = scripted_find_by_serial(entity);
    if (!p || !e) return;
    Mat44 frame;
    prop_attach_frame(&frame, p);
    // Row 3 of the frame holds its translation, so the differences run from the prop's place in
    // the world to the entity. Height plays no part, as the turn is about z only.
    const float dx = e->position.x - frame.m[3][0], dy = e->position.y - frame.m[3][1];
    // The angle is in radians, from minus pi to pi: an entity at dx 0 and dy 2 gives about 1.571.
    // The whole rotation is replaced, so a turn about x or y set earlier through AttachRotation is
    // lost.
    p->attach_offset.rotation = Vec4{0.0f, 0.0f, std::atan2(dy, dx), 0.0f};
    prop_collision_matrix_update(p);
  }
  // An id no scripted entity has detaches the prop.
  void prop_attach(int32_t id, int32_t entity) override {
    if (ScriptProp* p = prop_find(id)) {
      p->parent = scripted_find_by_serial(entity);
      prop_collision_matrix_update(p);
    }
  }
  void prop_set_mode(int32_t id, int32_t mode) override {
    if (ScriptProp* p = prop_find(id)) vantor::prop_set_mode(p, mode);
  }
  void prop_set_lit(int32_t id, uint8_t on, float delay) override {
    if (ScriptProp* p = prop_find(id)) vantor::prop_set_lit(p, on, delay);
  }
  // Deleting a null pointer does nothing, so an id that finds no prop needs no test of its own.
  void prop_delete(int32_t id) override { delete prop_find(id); }

  int32_t view_object_create(const ViewRequest& r) override {
    // The name is tested before the lookup. A missing name and an unknown one both end in -1.
    const ViewDefinition* d = r.name ? view_definition_find(r.name) : nullptr;
    if (!d) return -1;
    ViewObject* o = nullptr;
    // The definition's kind decides what is used of the request: kind 0 takes its numbers and
    // override values, kind 1 is built from the definition alone and ignores them. Another kind
    // leaves the pointer null and gives -1.
    if (d->kind == 0)
      o = view_object_construct_tuned(d, r.number, r.words[0], r.words[1], r.words[2], r.override_values, r.values[0],
                                      r.values[1], r.values[2], r.fourth);
    else if (d->kind == 1)
      o = view_object_construct_plain(d);
    if (!o) return -1;
    // The view is started before its id goes back, so whatever the script sets through that id
    // acts on a view that is already started.
    o->start();
    return o->id;
  }
  void view_object_set_vector(int32_t id, ViewVector which, const Vec4* value) override {
    ViewObject* o = view_object_find(id);
    if (!o) return;
    // The vectors are stored as they come, the angles too. A caller that works in another angle
    // unit must convert before the call.
    switch (which) {
      case ViewVector::Point1: o->point_1 = *value; break;
      case ViewVector::Point2: o->point_2 = *value; break;
      case ViewVector::Point3: o->point_3 = *value; break;
      case ViewVector::Angles1: o->angles_1 = *value; break;
      case ViewVector::Angles2: o->angles_2 = *value; break;
    }
  }
  void view_object_set_state(int32_t id, int32_t state) override {
    if (ViewObject* o = view_object_find(id)) vantor::view_object_set_state(o, state);
  }
  void view_object_show(int32_t id, uint8_t on, float duration) override {
    if (ViewObject* o = view_object_find(id)) vantor::view_object_show(o, on, duration);
  }
};

}  // namespace

int32_t scripted_anchor_index(const SessionManager* manager) {
  // Without a manager or a session there is no slot to go by, and anchor 0 is used.
  if (!manager || !manager->session) return 0;
  // Slots from 0 up are folded onto anchors 0 to 3: slot 3 gives 3 and slot 5 gives 1, so slots
  // four apart share an anchor.
  return manager->local_slot % 4;
}

ScriptGameServices& game_script_services() {
  // Built on the first call and kept until the program ends, so the reference may be stored. Every
  // caller gets the same object.
  static GameScriptServices services;
  return services;
}

}  // namespace vantor
