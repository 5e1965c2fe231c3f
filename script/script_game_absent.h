// What the bindings meet before the title installs the game, and the base
// fixtures derive from: no play, no entities, nothing made.
#pragma once

#include "script/script_game.h"

namespace vantor {

// Stands in for the running game so that script bindings can be called without one. Commands have
// empty bodies and queries return constants, so the object holds no state and calls may come in
// any order. A setter never changes what a later getter answers: after record_long_value_set(500,
// 1), record_score() is still 0. A derived fixture overrides just the calls its test is about and
// inherits these answers for the rest. The override keyword turns a changed base signature into a
// compile error here instead of a second, unrelated function.
class AbsentScriptGameServices : public ScriptGameServices {
 public:
  // The argument has no influence: the answer is 0 whichever flag is passed.
  uint8_t play_is_suspended(uint8_t flag) override { return 0; }
  uint32_t flow_state_id_get() override { return 0; }
  uint8_t frontend_request_flag_get() override { return 0; }
  // The camera is not dereferenced, so its state stays as it was however large dt is.
  void script_camera_step(ScriptCamera* camera, float dt) override {}
  void script_camera_return_to_game(ScriptCamera* camera, float duration) override {}
  // The kind is neither looked up nor range-checked, here or in the spawn calls below, so a wrong
  // kind number draws no error from this class.
  void create_entity(int32_t kind, const Vec4* position, float heading) override {}
  void spawn_clear_standard(int32_t kind) override {}
  void spawn_clear_countdown(int32_t kind) override {}
  void spawn_at_all_anchors(int32_t kind) override {}
  void spawn_at_anchor(int32_t kind, int32_t index) override {}
  void spawn_ring_around_target(int32_t kind, int32_t count, float radius) override {}
  void spawn_entity_edge_line(int32_t kind, int32_t side) override {}
  void spawn_entity_line(int32_t kind, const Vec4* a, const Vec4* b, int32_t count) override {}
  void spawn_entity_line_with_heading(int32_t kind, const Vec4* a, const Vec4* b, int32_t count,
                                      float heading) override {}
  void spawn_ring_on_axis(int32_t kind, uint8_t use_pattern_radius, int32_t count) override {}
  void spawn_ring_upright(int32_t kind, uint8_t mirrored, int32_t count) override {}
  void spawn_ring_flat(int32_t kind, int32_t count) override {}
  void spawn_ring_tilted(int32_t kind, float tilt, int32_t count) override {}
  void spawn_ring_on_sphere(int32_t kind, float polar, int32_t count) override {}
  void spawn_ring_at_depth(int32_t kind, int32_t count, float depth) override {}
  void spawn_ring_at_depth_facing(int32_t kind, int32_t count, float depth, float heading) override {}
  void spawn_edge_line(int32_t kind, int32_t side, uint8_t mirrored) override {}
  void spawn_scatter(int32_t kind, const Vec4* centre, float scatter, int32_t count) override {}
  void spawn_type_54_cluster(const Vec4* centre, const Vec4* direction, int32_t count, float scatter) override {}
  void spawn_entity_ring(int32_t kind, const Vec4* centre, int32_t count, float radius) override {}
  // There is no return value to report a missing anchor, so the output is written: a caller that
  // reads it straight away gets a value-initialised Vec4 rather than whatever was on its stack.
  // The pointer is written without a check and must not be null.
  void choose_anchor_near_target(Vec4* out) override { *out = Vec4{}; }
  void focus_event_start(const Vec4* point) override {}
  // False leaves *out as it was, so the caller has to test the result before using the position.
  // The other bool queries with an output pointer work the same way.
  bool scripted_entity_position(int32_t id, Vec4* out) override { return false; }
  // The state pointer is neither stored nor released, so what it points to is unaffected by the
  // call.
  int32_t scripted_entity_create(const Vec4* position, void* state) override { return 0; }
  void scripted_anchor_position(Vec4* out) override { *out = Vec4{}; }
  bool scripted_current_position(Vec4* out) override { return false; }
  void scripted_current_vector_set(const Vec4* value) override {}
  void scripted_timer_to_view(int32_t view) override {}
  void scripted_attach_to_view(int32_t view) override {}
  void scripted_entity_flag_set(int32_t serial, uint8_t flag) override {}
  void scripted_entity_effect(int32_t serial, float value) override {}
  void script_driven_create(const Vec4* position, void* state) override {}
  void kind28_spawn_at(const Vec4* position) override {}
  // The 0 returned names no spawner: spawner_known(0) answers false, and the pull, interval and
  // kind setters accept it and do nothing. A count of 5 gives the same 0 as a count of 1.
  int32_t spawner_create(int32_t kind, const Vec4* position, int32_t count, float interval, float pull) override {
    return 0;
  }
  int32_t spawner_create_placed(int32_t kind, int32_t count, float interval, float pull) override { return 0; }
  int32_t named_spawn(int32_t kind, int32_t count) override { return 0; }
  bool spawner_known(int32_t serial) override { return false; }
  void spawner_pull_set(int32_t serial, float pull) override {}
  void spawner_interval_set(int32_t serial, float interval) override {}
  void spawner_kind_set(int32_t serial, int32_t kind) override {}
  void splitter_create_placed(int32_t kind) override {}
  void splitter_create(const Vec4* position, int32_t kind) override {}
  void ring_spawner_create_placed(int32_t kind, int32_t count, float period) override {}
  void ring_spawner_create(const Vec4* position, int32_t kind, int32_t count, float period) override {}
  int32_t teleporter_create(const Vec4* position) override { return 0; }
  void teleporter_link(int32_t a, int32_t b) override {}
  int32_t capture_zone_create(const Vec4* position, float balance_limit) override { return 0; }
  // capture_zone_create returns 0, yet index 0 has no ratio or position here, so a script must go
  // by this result and not by having received an index.
  bool capture_zone_ratio(int32_t index, float* ratio) override { return false; }
  bool capture_zone_position(int32_t index, Vec4* out) override { return false; }
  void capture_circle_create() override {}
  void kind_state_reset() override {}
  void kind_state_arm() override {}
  void kind_state_disarm() override {}
  void zone_create(const Vec4* position) override {}
  void zone_create_placed() override {}
  void marker_spawn(int32_t kind, const Vec4* position) override {}
  void pickup_spawn() override {}
  void companion_run(float seconds) override {}
  void drifter_group_reset() override {}
  void drifter_marking(uint8_t on) override {}
  void formation_image_load(const char* name) override {}
  // Stays 0 even after formation_image_load with the same name. A loop over the points then runs
  // no pass, but a caller that divides by the count must test it first.
  int32_t formation_point_count(const char* name) override { return 0; }
  void formation_spawn_type68(const Vec4* position, const char* name, int32_t value, float first_spacing,
                              float second_spacing) override {}
  void formation_spawn_type80(const Vec4* position, const char* name, float spacing) override {}
  void spawn_pattern_load(const char* name) override {}
  int32_t spawn_pattern_count(const char* name) override { return 0; }
  void script_spawn_kind(int32_t kind, const Vec4* point, const char* name, float spacing, float heading,
                         int32_t count) override {}
  void script_spawn_from_pattern(const Vec4* point, const char* name, float spacing, const Vec4* direction) override {}
  void message_element_show(const char* text, float time, uint8_t style, uint8_t title) override {}
  void message_element_show_counted(const char* text, float time, int32_t index) override {}
  void element_registry_visit_all() override {}
  uint8_t single_record_play() override { return 0; }
  // The clock stands still, so the time elapsed between two reads is 0 and a wait for a positive
  // interval on it does not end. A fixture that tests timing has to override this.
  float session_clock_seconds() override { return 0.0f; }
  // Agrees with the counts by type, by state and by mark below, which are 0 too. A script waiting
  // for the field to empty goes on at once, while one waiting for entities to appear keeps
  // waiting.
  uint32_t active_entity_count() override { return 0; }
  int32_t record_value_a() override { return 0; }
  int32_t record_value_b() override { return 0; }
  // Every index gives the same point, with no range check. The difference between two anchors is
  // therefore a zero vector, which a caller must not normalise without testing its length.
  void play_area_anchor(int32_t index, Vec4* out) override { *out = Vec4{}; }
  int32_t scripted_chain_count() override { return 0; }
  int32_t entity_count_of_type(int32_t type_number) override { return 0; }
  int32_t entity_count_in_state(int32_t state) override { return 0; }
  int32_t marked_entity_count() override { return 0; }
  int32_t collectible_amount_sum() override { return 0; }
  bool render_anchor_value(float* out) override { return false; }
  int64_t record_score() override { return 0; }
  void record_long_value_set(int64_t value, int32_t tag) override {}
  int32_t record_index_value() override { return 0; }
  void record_values_set(int32_t word, float value) override {}
  void record_tally_add() override {}
  void entry_values_set(float value) override {}
  // Neither total is written and nothing is returned to say so, so both variables keep the values
  // the caller gave them before the call. team_first_params does the same.
  void team_totals(int64_t* team0, int64_t* team1) override {}
  void team_first_params(float* team0, float* team1) override {}
  uint32_t peak_counter() override { return 0; }
  int32_t run_mode() override { return 0; }
  void phase2_event_post() override {}
  void sound_trigger(int32_t id) override {}
  int64_t own_team_score() override { return 0; }
  // Not even the local player is counted, so one pass per participant means no pass at all.
  int32_t participant_entry_count() override { return 0; }
  int32_t team_mate_count() override { return 0; }
  int32_t opponent_count() override { return 0; }
  // Both values of with_collectibles give one answer, consistent with collectible_amount_sum()
  // being 0.
  int64_t counter_total(bool with_collectibles) override { return 0; }
  int32_t player_choice() override { return 0; }
  void local_unlock_0_set() override {}
  bool participant_position(int32_t id, Vec4* out) override { return false; }
  void participants_preset(int32_t id, int32_t preset, int32_t slot) override {}
  void participants_fill() override {}
  void participants_script_flag(uint8_t on) override {}
  void participants_point_set(const Vec4* point) override {}
  void participants_send_value(float v) override {}
  void opponents_send_value(float v, float t) override {}
  void stats_counter_add(int32_t k, int32_t amount) override {}
  bool play_service_present() override { return false; }
  void play_bonus_time_add(float amount) override {}
  void bonus_message_show(const Vec4* position, float duration) override {}
  void timed_cue_update(uint8_t play_cue, uint8_t secondary_cue, float value) override {}
  // The one yes among the bool queries: code that asks first goes on to its spawn path, which ends
  // in the empty spawn calls. Returning false would keep tests from reaching that path.
  bool spawn_event_allowed() override { return true; }
  // The clearance is not applied, since there are no players to measure from.
  void spawn_point_clear_of_players(Vec4* out, float clearance) override { *out = Vec4{}; }
  void play_spawn_event_post(const Vec4* position, int32_t kind) override {}
  // A string literal, so the pointer is never null, stays valid for the whole run and must not be
  // freed.
  const char* play_field_name() override { return ""; }
  // Answers -1 where the spawner, teleporter and capture zone calls answer 0. The prop setters and
  // prop_delete take that -1 without effect, so a script may carry on with it unchecked.
  int32_t prop_create(const PropRequest& request) override { return -1; }
  void prop_set_vector(int32_t id, PropVector which, const Vec4* value) override {}
  void prop_face_entity(int32_t id, int32_t entity) override {}
  void prop_attach(int32_t id, int32_t entity) override {}
  void prop_set_mode(int32_t id, int32_t mode) override {}
  void prop_set_lit(int32_t id, uint8_t on, float delay) override {}
  void prop_delete(int32_t id) override {}
  // Follows prop_create: the id is -1, and the view object calls below ignore it.
  int32_t view_object_create(const ViewRequest& request) override { return -1; }
  void view_object_set_vector(int32_t id, ViewVector which, const Vec4* value) override {}
  void view_object_set_state(int32_t id, int32_t state) override {}
  void view_object_show(int32_t id, uint8_t on, float duration) override {}
};

}  // namespace vantor
