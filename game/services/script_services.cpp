#include "game/services/script_services.h"

#include <new>

#include "entities/script_objects/script_spawner.h"
#include "entities/script_objects/teleporter.h"
#include "entities/participants/participant_play.h"
#include "entities/scripted_entity.h"
#include "game/play/play_state.h"
#include "game/spawn/entity_factory.h"
#include "game/play/play_phase.h"
#include "game/spawn/spawn_patterns.h"
#include "game/flow/state_requests.h"
#include "render/camera/script_camera_step.h"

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
  int32_t teleporter_create(const Vec4* position) override {
    auto* t = new (std::nothrow) Teleporter(position);
    return t ? t->serial : 0;
  }
  void teleporter_link(int32_t a, int32_t b) override { (void)vantor::teleporter_link(a, b); }
  void focus_event_start(const Vec4* point) override {
    if (const PlayEntry* e = play_entry_get(play_state(), 0)) participant_focus_event_start(e->participant_link, point);
  }
  bool scripted_entity_position(int32_t id, Vec4* out) override {
    const ScriptedEntity* e = scripted_entity_find(id);
    if (e == nullptr) return false;
    *out = e->position;
    return true;
  }
};

}  // namespace

ScriptGameServices& game_script_services() {
  static GameScriptServices services;
  return services;
}

}  // namespace vantor
