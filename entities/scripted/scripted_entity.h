// The scripted entity (type 59): an entity a script creates from a table
// that describes up to ten stages, each with its strength, colour, spin and
// movement mode, and a behaviour table whose hooks the entity calls back.
// Hits lower the current stage's strength (reported through game flow for
// a lone entity, as a remote call for a run member); a used-up stage hides
// its definition section's parts and starts the next; the last one ends in
// the finish hook and the dying bursts. The entity is found by its serial.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/shared/shared_object.h"
#include "core/bases/entity_script_bridge.h"
#include "entities/entity/entity.h"
#include "sound/frontend/sound_command.h"

namespace vantor {

class DirectionMarker;
struct ObjectPart;

struct ScriptedStage {
  Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  float value_a = 0.0f;  // base strength
  float value_b = 0.0f;
  float spin_rate = 0.0f;
  float speed = 0.0f;
  float value_e = 0.0f;
  float value_f = 0.0f;
  float value_g;  // a lone entity's time bank
  Vec4 target_point;
  std::vector<Vec4> path;
  int32_t path_index = 0;
  int32_t path_count = 0;
  uint8_t option_a = 0;
  uint8_t chase_target = 0;
  uint8_t seek_point = 0;
  uint8_t follow_path = 0;
  uint8_t spawn_on_end = 0;
  uint8_t option_f = 0;
  std::vector<ObjectPart*> parts;

  ScriptedStage();
};

inline constexpr int32_t kScriptedStageCount = 10;

class ScriptedEntity : public Entity, public Destructible {
 public:
  // scripted_entity_setup: the table is on top of the state's stack and
  // goes into the registry.
  ScriptedEntity(const Vec4* position, void* state);
  // scripted_entity_destroy.
  ~ScriptedEntity() override;

  // scripted_entity_update.
  void update() override;
  // scripted_reflect.
  void on_contact(const Vec4* normal) override;
  // scripted_on_hit: a shot or a touch reports a hit.
  void hit(const HitRecord* record) override;
  // scripted_draw_model.
  void submit_shapes() override;
  // scripted_surface_frame.
  Mat44* compute_matrix(Mat44* result) override;
  // scripted_facing_test.
  void transform_changed() override;
  void glow() override {}
  void hub_items() override {}
  int32_t kill_score_value() const override { return int32_t(script_flag); }
  virtual void begin_spawning();
  virtual void end_spawning();
  // The script bridge's operations: the parameter table pushed onto the
  // state (nothing when it is no table) and the value popped again, and
  // the behaviour table's function asked for and called with that table.
  virtual void push_param_table(void* state);
  virtual void pop_value(void* state);
  virtual bool behaviour_has(const char* name) const;
  virtual bool behaviour_call(const char* name);
  // What the shots read: the contact radius, and the deflection level
  // (shots bounce off while the entity spawns in).
  float contact_radius() const { return radius_copy; }
  float deflect_level() const { return spawning ? 1.0f : 0.0f; }

  ObjectListNode list_link{this};
  Vec4 field_point;
  float spin_rate = 0.0f;
  float spin_angle = 0.0f;
  int32_t stages_left = 0;
  int32_t step_index = 0;
  EntityScriptRef param_table_ref;
  EntityScriptRef behaviour_table_ref;
  int32_t stage_strength = 0;
  int32_t stage_strength_full = 0;
  int32_t current_stage = 0;
  int32_t counter_b = 0;
  float time_bank_inflow = 0.0f;
  float time_bank = 0.0f;
  float spawn_timer = 0.0f;
  float finish_countdown = 0.0f;
  float burst_countdown = 0.0f;
  float charge_level = 0.0f;
  float charge_time = 0.0f;
  float marker_clock = 0.0f;
  float radius_copy = 0.0f;
  uint8_t halted = 0;
  uint8_t in_run = 0;
  uint8_t finishing = 0;
  uint8_t spawning = 1;
  uint8_t arrival_sounded = 0;
  uint8_t script_flag = 0;
  WorldObject* finishing_source = nullptr;
  DirectionMarker* companion = nullptr;
  ObjectPart* marker_child = nullptr;
  std::vector<ObjectPart*> marked_parts;
  std::string definition_name;
  Vec4 stage_colour{1.0f, 1.0f, 1.0f, 1.0f};
  ScriptedStage stages[kScriptedStageCount];
  float ring_points[256][3] = {};
  int32_t serial = 0;
  SharedObject* shared_state = nullptr;  // owned
  uint8_t notify_pending = 0;
  float heading = 0.0f;
  Vec4 reference_direction{1.0f, 0.0f, 0.0f, 0.0f};
  Vec4 shared_position;
  float target_heading = 0.0f;
  SoundHandle loop_sound = kNullSoundHandle;
  int32_t team_target_cursor = 0;
  // The definition block's handle (the finish style and scale).
  DataHandle definition_handle;
  // The vector a script sets, and the timer a view object may show.
  Vec4 script_vector;
  float timer = 0.0f;
  // The stages the table announced and the stages actually read.
  int32_t stage_count = 0;
  int32_t stages_read = 0;
  // Set once the definition's sections have named the stages' parts.
  uint8_t parts_matched = 0;
};

// Constructs the entity in storage from the table on top of the state.
ScriptedEntity* scripted_entity_setup(void* storage, const Vec4* position, void* state);

// Every live scripted entity, oldest first, and its exit clear.
OwningObjectList& scripted_entity_list();
void scripted_entity_list_clear();
// The last serial handed out; the run members set up since the last lone
// entity, and the running number of their ids in single-record play.
extern int32_t scripted_serial_counter;
extern int32_t run_count;
extern int32_t run_sequence;
// The 32-segment outline every scripted entity draws, built once a run.
extern float scripted_ring_outline[64][3];
extern uint8_t scripted_ring_outline_built;
// The start-up table's entry: the counters and the outline back to their
// start values.
void scripted_entity_globals_reset();

// The live entity with the serial, or null.
ScriptedEntity* scripted_find_by_serial(int32_t serial);

// Geometry.
void scripted_surface_frame(Mat44* out, const ScriptedEntity* entity);
void scripted_ring_build(ScriptedEntity* entity);
// Hides the body (draw_disabled) unless its direction faces the camera.
void scripted_facing_test(ScriptedEntity* entity);

// The stages' parts, the marked parts and the marker part from the bound
// definition, once it is there.
void scripted_match_parts(ScriptedEntity* entity);
// The definition section of the ending stage: its parts hidden and thrown
// off, effect 59; nothing once the sections are used up.
void scripted_section_step(ScriptedEntity* entity);
// Throws off the breakable parts the fragments name.
void scripted_launch_parts(ScriptedEntity* entity, const std::vector<std::string>& fragments);

// The script bridge.
void scripted_push_param_table(ScriptedEntity* entity, void* state);
void scripted_pop_value(ScriptedEntity* entity, void* state);
bool scripted_behaviour_has(const ScriptedEntity* entity, const char* name);
// Calls the behaviour function with the behaviour table: true when called.
bool scripted_behaviour_call(ScriptedEntity* entity, const char* name);
// Calls the behaviour function with the parameter table: 1 when called.
int32_t scripted_call_hook(const ScriptedEntity* entity, const char* name);
void scripted_spawn_owned_at(ScriptedEntity* entity, float value);
// The effect a script asks of the entity: an owned object of the value.
void scripted_entity_effect(ScriptedEntity* entity, float value);

// Stages: the reader (at most ten records; the stack is left as found), the
// side-scaled strength and the side target taken in turn.
bool scripted_read_stages(ScriptedEntity* entity, void* state, const char* list_name, int32_t count);
int32_t stage_strength_for(const ScriptedEntity* entity, const ScriptedStage* stage, bool same_side);
WorldObject* scripted_next_team_target(ScriptedEntity* entity);

// The per-step parts.
void scripted_charge_step(ScriptedEntity* entity);
void scripted_step_common(ScriptedEntity* entity);
void scripted_dying_step(ScriptedEntity* entity);
// A particle burst at the entity in the colour of the wave field there.
void scripted_burst(ScriptedEntity* entity, int32_t count, float speed);
void scripted_move_step(ScriptedEntity* entity);
void scripted_entity_update(ScriptedEntity* entity);

// Hits and stages: the hit game flow or a peer reports, and the stage end
// (the one-word remote methods of the class).
void scripted_flow_hit(Destructible* entity, uint32_t value);
void scripted_stage_end(Destructible* entity, uint32_t value);
// The head-up display's values.
float scripted_strength_fraction(const ScriptedEntity* entity);
int32_t scripted_stages_left(const ScriptedEntity* entity);

// Drawing: the strength ring as far as the strength left reaches.
void scripted_draw_ring(ScriptedEntity* entity, const Mat44* matrix);
// A part's colour brightened by its glow g: red, green and blue times
// 1 + K g^2 (K the kind's glow factor); alpha is kept.
void scripted_part_brighten(Vec4* colour, float glow);
// The ring's point count: 0 to 256, 0 for a stage without strength.
int32_t scripted_ring_length(int32_t strength, int32_t full);

}  // namespace vantor
