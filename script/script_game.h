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

// Which placement vector of a prop a script writes.
enum class PropVector : int32_t { Position, AttachPosition, Scale, Rotation, AttachRotation };
// Which vector of a view object a script writes.
enum class ViewVector : int32_t { Point1, Point2, Point3, Angles1, Angles2 };

// What a script hands over to make a prop: the template's name, the
// effect's scale and three words, and with the variant its own three sizes
// and ratio numerator.
struct PropRequest {
  const char* name = nullptr;
  float effect_scale = 1.0f;
  int32_t words[3] = {};
  uint8_t variant = 0;
  float sizes[3] = {1.0f, 1.0f, 1.0f};
  float ratio_numerator = 0.0f;
};

// What a script hands over to make a view object: the definition's name,
// a number, three integers and, with the override, three numbers and a
// fourth.
struct ViewRequest {
  const char* name = nullptr;
  float number = 1.0f;
  int32_t words[3] = {};
  uint8_t override_values = 0;
  float values[3] = {1.0f, 1.0f, 1.0f};
  float fourth = 0.0f;
};

class ScriptGameServices {
 public:
  virtual ~ScriptGameServices() = default;

  // The play and the script camera.
  virtual uint8_t play_is_suspended(uint8_t flag) = 0;
  // Game flow's flow id and the front end's request byte (the settings table reads them).
  virtual uint32_t flow_state_id_get() = 0;
  virtual uint8_t frontend_request_flag_get() = 0;
  virtual void script_camera_step(ScriptCamera* camera, float dt) = 0;
  virtual void script_camera_return_to_game(ScriptCamera* camera, float duration) = 0;

  // Spawning: one operation per binding, with the operation's own arguments.
  virtual void create_entity(int32_t kind, const Vec4* position, float heading) = 0;
  virtual void spawn_clear_standard(int32_t kind) = 0;
  virtual void spawn_clear_countdown(int32_t kind) = 0;
  virtual void spawn_at_all_anchors(int32_t kind) = 0;
  virtual void spawn_at_anchor(int32_t kind, int32_t index) = 0;
  virtual void spawn_ring_around_target(int32_t kind, int32_t count, float radius) = 0;
  virtual void spawn_entity_edge_line(int32_t kind, int32_t side) = 0;
  virtual void spawn_entity_line(int32_t kind, const Vec4* a, const Vec4* b, int32_t count) = 0;
  virtual void spawn_entity_line_with_heading(int32_t kind, const Vec4* a, const Vec4* b, int32_t count,
                                              float heading) = 0;
  virtual void spawn_ring_on_axis(int32_t kind, uint8_t use_pattern_radius, int32_t count) = 0;
  virtual void spawn_ring_upright(int32_t kind, uint8_t mirrored, int32_t count) = 0;
  virtual void spawn_ring_flat(int32_t kind, int32_t count) = 0;
  virtual void spawn_ring_tilted(int32_t kind, float tilt, int32_t count) = 0;
  virtual void spawn_ring_on_sphere(int32_t kind, float polar, int32_t count) = 0;
  virtual void spawn_ring_at_depth(int32_t kind, int32_t count, float depth) = 0;
  virtual void spawn_ring_at_depth_facing(int32_t kind, int32_t count, float depth, float heading) = 0;
  virtual void spawn_edge_line(int32_t kind, int32_t side, uint8_t mirrored) = 0;
  virtual void spawn_scatter(int32_t kind, const Vec4* centre, float scatter, int32_t count) = 0;
  virtual void spawn_type_54_cluster(const Vec4* centre, const Vec4* direction, int32_t count, float scatter) = 0;
  virtual void spawn_entity_ring(int32_t kind, const Vec4* centre, int32_t count, float radius) = 0;
  virtual void choose_anchor_near_target(Vec4* out) = 0;
  // Starts the focus event of play entry 0's participant on the point
  // (nothing without one).
  virtual void focus_event_start(const Vec4* point) = 0;
  // The position of the scripted entity with the id; false when none has it.
  virtual bool scripted_entity_position(int32_t id, Vec4* out) = 0;

  // The scripted entities: one made from the table on top of the state
  // (which it takes off; answers its serial, 0 when none was made) that
  // becomes the play's current one, the anchor the anchored creation uses,
  // the current entity's position (false without one) and script vector,
  // the view objects that show its timer or follow it, and the flag and
  // effect of the entity of a serial.
  virtual int32_t scripted_entity_create(const Vec4* position, void* state) = 0;
  virtual void scripted_anchor_position(Vec4* out) = 0;
  virtual bool scripted_current_position(Vec4* out) = 0;
  virtual void scripted_current_vector_set(const Vec4* value) = 0;
  virtual void scripted_timer_to_view(int32_t view) = 0;
  virtual void scripted_attach_to_view(int32_t view) = 0;
  virtual void scripted_entity_flag_set(int32_t serial, uint8_t flag) = 0;
  virtual void scripted_entity_effect(int32_t serial, float value) = 0;
  // A script-driven entity (type 41) from the table on top of the state.
  virtual void script_driven_create(const Vec4* position, void* state) = 0;
  // A capture circle at the position.
  virtual void kind28_spawn_at(const Vec4* position) = 0;

  // The script-placed objects: a spawner at a spawn point the game chooses
  // or at the position, a teleporter pad at the position (each answers its
  // serial, 0 when nothing was made), and a one-way link of two pads (none
  // when the second does not exist).
  virtual int32_t spawner_create(int32_t kind, const Vec4* position, int32_t count, float interval, float pull) = 0;
  virtual int32_t spawner_create_placed(int32_t kind, int32_t count, float interval, float pull) = 0;
  // The play's named spawner makes one of its entities from the two
  // creation arguments; its serial, 0 when nothing was made.
  virtual int32_t named_spawn(int32_t kind, int32_t count) = 0;
  // Whether a spawner has the serial, and the setters of its pull, its
  // interval (the running countdown is kept) and its kind.
  virtual bool spawner_known(int32_t serial) = 0;
  virtual void spawner_pull_set(int32_t serial, float pull) = 0;
  virtual void spawner_interval_set(int32_t serial, float interval) = 0;
  virtual void spawner_kind_set(int32_t serial, int32_t kind) = 0;
  // A large disguised splitter passing for the kind: at a spawn point the
  // game chooses, or at the position.
  virtual void splitter_create_placed(int32_t kind) = 0;
  virtual void splitter_create(const Vec4* position, int32_t kind) = 0;
  // A ring spawner releasing rings of count entities of the kind each
  // period: at a spawn point the game chooses, or at the position.
  virtual void ring_spawner_create_placed(int32_t kind, int32_t count, float period) = 0;
  virtual void ring_spawner_create(const Vec4* position, int32_t kind, int32_t count, float period) = 0;
  virtual int32_t teleporter_create(const Vec4* position) = 0;
  virtual void teleporter_link(int32_t a, int32_t b) = 0;
  // A capture zone at the position with the balance limit (answers its
  // index), the balance ratio of the zone of an index (false when none has
  // it), and a capture circle at a free point.
  virtual int32_t capture_zone_create(const Vec4* position, float balance_limit) = 0;
  virtual bool capture_zone_ratio(int32_t index, float* ratio) = 0;
  virtual bool capture_zone_position(int32_t index, Vec4* out) = 0;
  virtual void capture_circle_create() = 0;
  // The shared state record of the kind module that patterns spawn.
  virtual void kind_state_reset() = 0;
  virtual void kind_state_arm() = 0;
  virtual void kind_state_disarm() = 0;

  // The kinds' script objects: a script zone at the position (only while
  // the round's spawning is on) or at a spawn point, a direction marker from
  // the first participant to a new entity of the kind at the position, a
  // bonus pickup, and the drifter group's reset and marking.
  virtual void zone_create(const Vec4* position) = 0;
  virtual void zone_create_placed() = 0;
  virtual void marker_spawn(int32_t kind, const Vec4* position) = 0;
  virtual void pickup_spawn() = 0;
  // Every local participant's companion run of the seconds (its ring
  // pulses for as long).
  virtual void companion_run(float seconds) = 0;
  virtual void drifter_group_reset() = 0;
  virtual void drifter_marking(uint8_t on) = 0;
  // The formations: load an image, its point count (0 while not loaded), and
  // the two spawns (the first plays sound 165 whether or not it made any).
  virtual void formation_image_load(const char* name) = 0;
  virtual int32_t formation_point_count(const char* name) = 0;
  virtual void formation_spawn_type68(const Vec4* position, const char* name, int32_t value, float first_spacing,
                                      float second_spacing) = 0;
  virtual void formation_spawn_type80(const Vec4* position, const char* name, float spacing) = 0;

  // The named spawn patterns: load one, its record count (0 while not
  // loaded; looking makes an empty entry), the kind spawn through it and
  // the type-54 spawn through it. A missing name is null.
  virtual void spawn_pattern_load(const char* name) = 0;
  virtual int32_t spawn_pattern_count(const char* name) = 0;
  virtual void script_spawn_kind(int32_t kind, const Vec4* point, const char* name, float spacing, float heading,
                                 int32_t count) = 0;
  virtual void script_spawn_from_pattern(const Vec4* point, const char* name, float spacing,
                                         const Vec4* direction) = 0;
  // The front end's message elements: one of the text shown for the time
  // with its style and title flags, one shown only once the active user's
  // counter pair of the index has caught up (after every element is
  // hidden), and every registered element hidden.
  virtual void message_element_show(const char* text, float time, uint8_t style, uint8_t title) = 0;
  virtual void message_element_show_counted(const char* text, float time, int32_t index) = 0;
  virtual void element_registry_visit_all() = 0;

  // Single values of the play and the world. Record 0 is the first
  // participant record (play_record_get with -1).
  virtual uint8_t single_record_play() = 0;
  virtual float session_clock_seconds() = 0;
  virtual uint32_t active_entity_count() = 0;
  virtual int32_t record_value_a() = 0;
  virtual int32_t record_value_b() = 0;
  // Corner 0 to 3 of the play field; the zero vector for any other index.
  virtual void play_area_anchor(int32_t index, Vec4* out) = 0;
  virtual int32_t scripted_chain_count() = 0;
  virtual int32_t entity_count_of_type(int32_t type_number) = 0;
  virtual int32_t entity_count_in_state(int32_t state) = 0;
  // Entities of the marked kinds carrying the mark bit.
  virtual int32_t marked_entity_count() = 0;
  virtual int32_t collectible_amount_sum() = 0;
  // The render-pass driver's anchor value; false while there is no anchor.
  virtual bool render_anchor_value(float* out) = 0;

  // Record 0 and the play entries.
  virtual int64_t record_score() = 0;
  virtual void record_long_value_set(int64_t value, int32_t tag) = 0;
  virtual int32_t record_index_value() = 0;
  virtual void record_values_set(int32_t word, float value) = 0;
  virtual void record_tally_add() = 0;
  virtual void entry_values_set(float value) = 0;
  // The two teams' score totals, and the first number of each team's
  // parameter record (left as given while the parameter block has none).
  virtual void team_totals(int64_t* team0, int64_t* team1) = 0;
  virtual void team_first_params(float* team0, float* team1) = 0;
  virtual uint32_t peak_counter() = 0;
  virtual int32_t run_mode() = 0;
  virtual void phase2_event_post() = 0;
  virtual void sound_trigger(int32_t id) = 0;

  // The participant map: the score of record 0's team, the entries, the
  // team-mates and opponents of record 0, and the counter total (with the
  // collectibles' amounts when asked).
  virtual int64_t own_team_score() = 0;
  virtual int32_t participant_entry_count() = 0;
  virtual int32_t team_mate_count() = 0;
  virtual int32_t opponent_count() = 0;
  virtual int64_t counter_total(bool with_collectibles) = 0;
  // The saved player records: the active user's front-end choice (0 with no
  // active user) and unlock flag 0 of the local peer's record.
  virtual int32_t player_choice() = 0;
  virtual void local_unlock_0_set() = 0;
  // The participants, by the id scripts know them by (-1 every one): the
  // position of the last with the id (false when none), the preset value
  // (1 to 13) of each live one set with the record slot (0 to 6, -1 none)
  // of the award records applied, the fill of the flagged ones, the script
  // flag and the script point of every live one.
  virtual bool participant_position(int32_t id, Vec4* out) = 0;
  virtual void participants_preset(int32_t id, int32_t preset, int32_t slot) = 0;
  virtual void participants_fill() = 0;
  virtual void participants_script_flag(uint8_t on) = 0;
  virtual void participants_point_set(const Vec4* point) = 0;
  // The companion runs the scripts send: v to every flagged participant
  // whose run ended more than v seconds ago; and v to every flagged
  // opponent of record 0's team whose run ended more than t seconds ago,
  // with the floating notice over the last flagged participant.
  virtual void participants_send_value(float v) = 0;
  virtual void opponents_send_value(float v, float t) = 0;
  // Counter k (0 to 7) of the shared statistics record.
  virtual void stats_counter_add(int32_t k, int32_t amount) = 0;

  // The play's events: whether the play service exists, its bonus time
  // grown by the amount, the bonus message at the position, the timed cue
  // of the sound layer, whether this side may post spawn events (always
  // outside online play), a point clear of the players, and the spawn event
  // posted to every machine.
  virtual bool play_service_present() = 0;
  virtual void play_bonus_time_add(float amount) = 0;
  virtual void bonus_message_show(const Vec4* position, float duration) = 0;
  virtual void timed_cue_update(uint8_t play_cue, uint8_t secondary_cue, float value) = 0;
  virtual bool spawn_event_allowed() = 0;
  virtual void spawn_point_clear_of_players(Vec4* out, float clearance) = 0;
  virtual void play_spawn_event_post(const Vec4* position, int32_t kind) = 0;

  // The name of the play field being played ("" for none).
  virtual const char* play_field_name() = 0;
  // Script props, found by id (an id no live prop has changes nothing):
  // made from a named template (answers the id, -1 when none is made),
  // placed, turned toward or attached to the scripted entity of an id,
  // switched to a mode, lit (after a delay above 0.0) and deleted.
  virtual int32_t prop_create(const PropRequest& request) = 0;
  virtual void prop_set_vector(int32_t id, PropVector which, const Vec4* value) = 0;
  virtual void prop_face_entity(int32_t id, int32_t entity) = 0;
  virtual void prop_attach(int32_t id, int32_t entity) = 0;
  virtual void prop_set_mode(int32_t id, int32_t mode) = 0;
  virtual void prop_set_lit(int32_t id, uint8_t on, float delay) = 0;
  virtual void prop_delete(int32_t id) = 0;

  // View objects, found by id likewise: made from a named definition
  // (answers the id, -1 when none is made), their vectors written, their
  // state switched and shown or hidden (after a duration above 0.0).
  virtual int32_t view_object_create(const ViewRequest& request) = 0;
  virtual void view_object_set_vector(int32_t id, ViewVector which, const Vec4* value) = 0;
  virtual void view_object_set_state(int32_t id, int32_t state) = 0;
  virtual void view_object_show(int32_t id, uint8_t on, float duration) = 0;
};

// The installed services (a do-nothing instance when none is installed).
ScriptGameServices& script_game_services();
// Installs services (null restores the do-nothing instance); not owned.
void script_game_services_set(ScriptGameServices* services);

}  // namespace vantor
