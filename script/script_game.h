// What the script host and the bindings reach of the game: the play's
// suspension, the script camera's step, and the spawn operations of the
// entity factory. script/ lies below the game, so the title installs the
// game's implementation at start-up; tests install a recorder. With nothing
// installed every call does nothing.
#pragma once

#include <cstdint>

#include "core/bases/script_camera.h"
#include "platform/maths/vector_math.h"

namespace vantor {

class ScriptGameServices {
 public:
  virtual ~ScriptGameServices() = default;

  // The play and the script camera.
  virtual uint8_t play_is_suspended(uint8_t flag) { return 0; }
  // Game flow's flow id and the front end's request byte (the settings table reads them).
  virtual uint32_t flow_state_id_get() { return 0; }
  virtual uint8_t frontend_request_flag_get() { return 0; }
  virtual void script_camera_step(ScriptCamera* camera, float dt) {}
  virtual void script_camera_return_to_game(ScriptCamera* camera, float duration) {}

  // Spawning: one operation per binding, with the operation's own arguments.
  virtual void create_entity(int32_t kind, const Vec4* position, float heading) {}
  virtual void spawn_clear_standard(int32_t kind) {}
  virtual void spawn_clear_countdown(int32_t kind) {}
  virtual void spawn_at_all_anchors(int32_t kind) {}
  virtual void spawn_at_anchor(int32_t kind, int32_t index) {}
  virtual void spawn_ring_around_target(int32_t kind, int32_t count, float radius) {}
  virtual void spawn_entity_edge_line(int32_t kind, int32_t side) {}
  virtual void spawn_entity_line(int32_t kind, const Vec4* a, const Vec4* b, int32_t count) {}
  virtual void spawn_entity_line_with_heading(int32_t kind, const Vec4* a, const Vec4* b, int32_t count,
                                              float heading) {}
  virtual void spawn_ring_on_axis(int32_t kind, uint8_t use_pattern_radius, int32_t count) {}
  virtual void spawn_ring_upright(int32_t kind, uint8_t mirrored, int32_t count) {}
  virtual void spawn_ring_flat(int32_t kind, int32_t count) {}
  virtual void spawn_ring_tilted(int32_t kind, float tilt, int32_t count) {}
  virtual void spawn_ring_on_sphere(int32_t kind, float polar, int32_t count) {}
  virtual void spawn_ring_at_depth(int32_t kind, int32_t count, float depth) {}
  virtual void spawn_ring_at_depth_facing(int32_t kind, int32_t count, float depth, float heading) {}
  virtual void spawn_edge_line(int32_t kind, int32_t side, uint8_t mirrored) {}
  virtual void spawn_scatter(int32_t kind, const Vec4* centre, float scatter, int32_t count) {}
  virtual void spawn_type_54_cluster(const Vec4* centre, const Vec4* direction, int32_t count, float scatter) {}
  virtual void spawn_entity_ring(int32_t kind, const Vec4* centre, int32_t count, float radius) {}
  virtual void choose_anchor_near_target(Vec4* out) { *out = Vec4{}; }
  // Starts the focus event of play entry 0's participant on the point
  // (nothing without one).
  virtual void focus_event_start(const Vec4* point) {}
  // The position of the scripted entity with the id; false when none has it.
  virtual bool scripted_entity_position(int32_t id, Vec4* out) { return false; }

  // The script-placed objects: a spawner at a spawn point the game chooses
  // or at the position, a teleporter pad at the position (each answers its
  // serial, 0 when nothing was made), and a one-way link of two pads.
  virtual int32_t spawner_create(int32_t kind, const Vec4* position, int32_t count, float interval, float pull) {
    return 0;
  }
  virtual int32_t spawner_create_placed(int32_t kind, int32_t count, float interval, float pull) { return 0; }
  // A ring spawner releasing rings of count entities of the kind each
  // period: at a spawn point the game chooses, or at the position.
  virtual void ring_spawner_create_placed(int32_t kind, int32_t count, float period) {}
  virtual void ring_spawner_create(const Vec4* position, int32_t kind, int32_t count, float period) {}
  virtual int32_t teleporter_create(const Vec4* position) { return 0; }
  virtual void teleporter_link(int32_t a, int32_t b) {}
  // A capture zone at the position with the balance limit (answers its
  // index), the balance ratio of the zone of an index (false when none has
  // it), and a capture circle at a free point.
  virtual int32_t capture_zone_create(const Vec4* position, float balance_limit) { return 0; }
  virtual bool capture_zone_ratio(int32_t index, float* ratio) { return false; }
  virtual void capture_circle_create() {}

  // The kinds' script objects: a script zone at the position (only while
  // the round's spawning is on) or at a spawn point, a direction marker from
  // the first participant to a new entity of the kind at the position, a
  // bonus pickup, and the drifter group's reset and marking.
  virtual void zone_create(const Vec4* position) {}
  virtual void zone_create_placed() {}
  virtual void marker_spawn(int32_t kind, const Vec4* position) {}
  virtual void pickup_spawn() {}
  // Every local participant's companion run of the seconds (its ring
  // pulses for as long).
  virtual void companion_run(float seconds) {}
  virtual void drifter_group_reset() {}
  virtual void drifter_marking(uint8_t on) {}
  // The formations: load an image, its point count (0 while not loaded), and
  // the two spawns (the first plays sound 165 whether or not it made any).
  virtual void formation_image_load(const char* name) {}
  virtual int32_t formation_point_count(const char* name) { return 0; }
  virtual void formation_spawn_type68(const Vec4* position, const char* name, int32_t value, float first_spacing,
                                      float second_spacing) {}
  virtual void formation_spawn_type80(const Vec4* position, const char* name, float spacing) {}
};

// The installed services (a do-nothing instance when none is installed).
ScriptGameServices& script_game_services();
// Installs services (null restores the do-nothing instance); not owned.
void script_game_services_set(ScriptGameServices* services);

}  // namespace vantor
