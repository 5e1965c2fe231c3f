#include "game/services/script_services.h"

#include <new>

#include "entities/capture/capture_circles.h"
#include "entities/capture/capture_zone.h"
#include "entities/collectibles/pickup.h"
#include "entities/kinds/ring_spawner.h"
#include "entities/participants/participant.h"
#include "entities/participants/participant_fire.h"
#include "entities/script_objects/direction_marker.h"
#include "entities/script_objects/drifter.h"
#include "entities/script_objects/script_spawner.h"
#include "entities/script_objects/script_zone.h"
#include "entities/script_objects/teleporter.h"
#include "entities/participants/participant_play.h"
#include "entities/scripted_entity.h"
#include "game/play/play_state.h"
#include "game/spawn/entity_factory.h"
#include "game/spawn/formations.h"
#include "game/spawn/spawn_constants.h"
#include "game/play/play_phase.h"
#include "game/spawn/spawn_patterns.h"
#include "game/flow/state_requests.h"
#include "render/camera/script_camera_step.h"
#include "script/script_game_vars.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace {

class GameScriptServices final : public ScriptGameServices {
 public:
  uint8_t play_is_suspended(uint8_t flag) override { return vantor::play_is_suspended(flag); }
  uint32_t flow_state_id_get() override { return vantor::flow_state_id_get(); }
  uint8_t frontend_request_flag_get() override { return vantor::frontend_request_flag_get(); }
  void script_camera_step(ScriptCamera* camera, float dt) override { vantor::script_camera_step(camera, dt); }
  void script_camera_return_to_game(ScriptCamera* camera, float duration) override {
    vantor::script_camera_return_to_game(camera, duration);
  }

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
  int32_t spawner_create(int32_t kind, const Vec4* position, int32_t count, float interval, float pull) override {
    auto* s = new (std::nothrow) ScriptSpawner(position, kind, count, interval, pull);
    return s ? s->serial : 0;
  }
  int32_t spawner_create_placed(int32_t kind, int32_t count, float interval, float pull) override {
    Vec4 at;
    vantor::choose_anchor_near_target(&at);
    return spawner_create(kind, &at, count, interval, pull);
  }
  void ring_spawner_create_placed(int32_t kind, int32_t count, float period) override {
    Vec4 at;
    vantor::choose_anchor_near_target(&at);
    ring_spawner_create(&at, kind, count, period);
  }
  void ring_spawner_create(const Vec4* position, int32_t kind, int32_t count, float period) override {
    if (void* storage = ::operator new(sizeof(EntityKind34), std::nothrow))
      entity_kind34_setup(storage, position, kind, count, period);
  }
  int32_t teleporter_create(const Vec4* position) override {
    auto* t = new (std::nothrow) Teleporter(position);
    return t ? t->serial : 0;
  }
  void teleporter_link(int32_t a, int32_t b) override { (void)vantor::teleporter_link(a, b); }
  int32_t capture_zone_create(const Vec4* position, float balance_limit) override {
    void* storage = ::operator new(sizeof(CaptureZone), std::nothrow);
    if (!storage) return 0;
    return capture_zone_setup(storage, position, balance_limit)->zone_index;
  }
  bool capture_zone_ratio(int32_t index, float* ratio) override {
    const CaptureZone* zone = capture_zone_find(index);
    if (!zone) return false;
    *ratio = capture_zone_balance_ratio(zone);
    return true;
  }
  void capture_circle_create() override { (void)kind28_create(); }
  void focus_event_start(const Vec4* point) override {
    if (const PlayEntry* e = play_entry_get(play_state(), 0)) participant_focus_event_start(e->participant_link, point);
  }
  bool scripted_entity_position(int32_t id, Vec4* out) override {
    const ScriptedEntity* e = scripted_entity_find(id);
    if (e == nullptr) return false;
    *out = e->position;
    return true;
  }

  // A zone is placed only while the round's spawning is on (as the
  // spawners are).
  void zone_create(const Vec4* position) override {
    if (script_game_vars.first_spawn_sound_off) return;
    if (void* storage = ::operator new(sizeof(ScriptZone), std::nothrow)) script_zone_init(storage, position);
  }
  void zone_create_placed() override {
    Vec4 at;
    spawn_point_pick(&at);
    if (void* storage = ::operator new(sizeof(ScriptZone), std::nothrow)) script_zone_init(storage, &at);
  }
  void marker_spawn(int32_t kind, const Vec4* position) override {
    Entity* target = vantor::create_entity(kind, position, 0.0f);
    if (!target) return;
    ObjectListNode* first = target_list().next;
    auto* anchor = first->owner ? static_cast<Entity*>(first->owner) : nullptr;
    void* storage = ::operator new(sizeof(DirectionMarker), std::nothrow);
    if (!storage) return;
    DirectionMarker* marker = direction_marker_init(storage, position, anchor, target, 0);
    direction_marker_set_colours(marker, -1);
  }
  void pickup_spawn() override { (void)vantor::pickup_spawn(); }
  void companion_run(float seconds) override {
    const OwningObjectList& list = target_list();
    for (ObjectListNode* node = list.next; node->owner; node = node->next) {
      auto* p = static_cast<Participant*>(node->owner);
      if (object_is_local(&p->shared)) participant_send_companion_run(p, seconds);
    }
  }
  void drifter_group_reset() override { vantor::drifter_group_reset(); }
  void drifter_marking(uint8_t on) override {
    if (on) drifter_group_start_marking();
    else drifter_group_stop_marking();
  }
  void formation_image_load(const char* name) override { vantor::formation_image_load(name); }
  int32_t formation_point_count(const char* name) override { return int32_t(vantor::formation_point_count(name)); }
  void formation_spawn_type68(const Vec4* position, const char* name, int32_t value, float first_spacing,
                              float second_spacing) override {
    vantor::formation_spawn_type68(position, name, value, first_spacing, second_spacing);
    sound_trigger(spawn_constants::kFormationSound);
  }
  void formation_spawn_type80(const Vec4* position, const char* name, float spacing) override {
    vantor::formation_spawn_type80(position, name, spacing);
  }
};

}  // namespace

ScriptGameServices& game_script_services() {
  static GameScriptServices services;
  return services;
}

}  // namespace vantor
