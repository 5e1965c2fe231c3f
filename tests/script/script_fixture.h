// A play's script context made as play start makes it, over a recorder of
// the game services, and helpers that run Lua text on its states.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <lua.hpp>

#include "script/host/script_host.h"
#include "script/script_game.h"
#include "support/null_script_services.h"

namespace vantor::test {

// Turns the game calls a script makes into lines of text that a test can compare, and runs Lua
// text to cause them. ScriptContextTest installs its RecordingGame as the game services and then
// creates the script context, so a game call made by a script lands in an override here, which
// appends a line to calls, answers from fields the test can set, or does both. The run helpers
// execute code on the main state and check the error text and the recorded lines. TestClock can
// stand in for the host's clock, so that time follows counted work and not the machine's speed.
inline std::string vec_text(const Vec4* v) {
  // %g writes at most 12 characters for a float, as in -1.17549e-38, so four of them with braces
  // and commas take 53 and fit. It keeps six significant digits, fewer than n does.
  char b[96];
  std::snprintf(b, sizeof b, "{%g,%g,%g,%g}", v->x, v->y, v->z, v->w);
  return b;
}

// Every game call as one line of text.
class RecordingGame : public NullScriptGameServices {
 public:
  // Lines in the order the calls were made. Overrides that only answer a question often add none,
  // so an empty list does not mean that the game was not asked.
  std::vector<std::string> calls;
  uint8_t suspended = 0;
  // Shared switch: it decides the answer of both scripted_entity_position and spawner_known.
  bool object_found = false;
  Vec4 object_position;
  // Answer of choose_anchor_near_target, and of play_area_anchor for the indexes 0 to 3.
  Vec4 corner{7, 8, 0, 0};
  bool throw_on_spawn = false;

  void add(const std::string& s) { calls.push_back(s); }
  // Takes a double so that a uint8_t flag prints as a number, not as a character. Ten significant
  // digits hold any int32_t exactly, but they also show a float's rounding: 0.1f becomes
  // 0.1000000015, where vec_text gives 0.1.
  static std::string n(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.10g", v);
    return b;
  }

  // Answers from the field whatever the flag is, and records nothing.
  uint8_t play_is_suspended(uint8_t flag) override { return suspended; }
  void script_camera_step(ScriptCamera* camera, float dt) override { add("camera_step " + n(dt)); }
  void script_camera_return_to_game(ScriptCamera* camera, float duration) override {
    add("camera_return " + n(duration));
  }
  void create_entity(int32_t kind, const Vec4* p, float heading) override {
    // Throws before the line is added, so a failed spawn leaves no trace in calls. The exception
    // starts inside a call made from Lua, which lets a test see how the script side deals with a
    // C++ exception.
    if (throw_on_spawn) throw std::runtime_error("out of entities");
    add("create_entity " + n(kind) + " " + vec_text(p) + " " + n(heading));
  }
  void spawn_clear_standard(int32_t kind) override { add("spawn_clear_standard " + n(kind)); }
  void spawn_clear_countdown(int32_t kind) override { add("spawn_clear_countdown " + n(kind)); }
  void spawn_at_all_anchors(int32_t kind) override { add("spawn_at_all_anchors " + n(kind)); }
  // The line is the name and then the arguments in the order of the signature: kind 5 at index 2
  // gives "spawn_at_anchor 5 2". Expected texts must match it to the character, spaces included.
  void spawn_at_anchor(int32_t kind, int32_t index) override { add("spawn_at_anchor " + n(kind) + " " + n(index)); }
  void spawn_ring_around_target(int32_t kind, int32_t count, float radius) override {
    add("spawn_ring_around_target " + n(kind) + " " + n(count) + " " + n(radius));
  }
  void spawn_entity_edge_line(int32_t kind, int32_t side) override {
    add("spawn_entity_edge_line " + n(kind) + " " + n(side));
  }
  void spawn_entity_line(int32_t kind, const Vec4* a, const Vec4* b, int32_t count) override {
    add("spawn_entity_line " + n(kind) + " " + vec_text(a) + " " + vec_text(b) + " " + n(count));
  }
  void spawn_entity_line_with_heading(int32_t kind, const Vec4* a, const Vec4* b, int32_t count,
                                      float heading) override {
    add("spawn_entity_line_with_heading " + n(kind) + " " + vec_text(a) + " " + vec_text(b) + " " + n(count) + " " +
        n(heading));
  }
  void spawn_ring_on_axis(int32_t kind, uint8_t flag, int32_t count) override {
    add("spawn_ring_on_axis " + n(kind) + " " + n(flag) + " " + n(count));
  }
  void spawn_ring_upright(int32_t kind, uint8_t flag, int32_t count) override {
    add("spawn_ring_upright " + n(kind) + " " + n(flag) + " " + n(count));
  }
  void spawn_ring_flat(int32_t kind, int32_t count) override { add("spawn_ring_flat " + n(kind) + " " + n(count)); }
  void spawn_ring_tilted(int32_t kind, float tilt, int32_t count) override {
    add("spawn_ring_tilted " + n(kind) + " " + n(tilt) + " " + n(count));
  }
  void spawn_ring_on_sphere(int32_t kind, float polar, int32_t count) override {
    add("spawn_ring_on_sphere " + n(kind) + " " + n(polar) + " " + n(count));
  }
  void spawn_ring_at_depth(int32_t kind, int32_t count, float depth) override {
    add("spawn_ring_at_depth " + n(kind) + " " + n(count) + " " + n(depth));
  }
  void spawn_ring_at_depth_facing(int32_t kind, int32_t count, float depth, float heading) override {
    add("spawn_ring_at_depth_facing " + n(kind) + " " + n(count) + " " + n(depth) + " " + n(heading));
  }
  void spawn_edge_line(int32_t kind, int32_t side, uint8_t mirrored) override {
    add("spawn_edge_line " + n(kind) + " " + n(side) + " " + n(mirrored));
  }
  // Kind 4 around (1, 2, 0, 0) with scatter 0.5 and count 3 gives "spawn_scatter 4 {1,2,0,0} 0.5
  // 3".
  void spawn_scatter(int32_t kind, const Vec4* centre, float scatter, int32_t count) override {
    add("spawn_scatter " + n(kind) + " " + vec_text(centre) + " " + n(scatter) + " " + n(count));
  }
  void spawn_type_54_cluster(const Vec4* centre, const Vec4* direction, int32_t count, float scatter) override {
    add("spawn_type_54_cluster " + vec_text(centre) + " " + vec_text(direction) + " " + n(count) + " " + n(scatter));
  }
  void spawn_entity_ring(int32_t kind, const Vec4* centre, int32_t count, float radius) override {
    add("spawn_entity_ring " + n(kind) + " " + vec_text(centre) + " " + n(count) + " " + n(radius));
  }
  void choose_anchor_near_target(Vec4* out) override {
    add("choose_anchor_near_target");
    *out = corner;
  }
  void focus_event_start(const Vec4* point) override { add("focus_event_start " + vec_text(point)); }
  bool scripted_entity_position(int32_t id, Vec4* out) override {
    add("scripted_entity_position " + n(id));
    // On a miss the caller's vector stays as it was; the line above is recorded either way.
    if (object_found) *out = object_position;
    return object_found;
  }
  void zone_create(const Vec4* p) override { add("zone_create " + vec_text(p)); }
  void zone_create_placed() override { add("zone_create_placed"); }
  void ring_spawner_create_placed(int32_t kind, int32_t count, float period) override {
    add("ring_spawner_create_placed " + n(kind) + " " + n(count) + " " + n(period));
  }
  void ring_spawner_create(const Vec4* p, int32_t kind, int32_t count, float period) override {
    add("ring_spawner_create " + vec_text(p) + " " + n(kind) + " " + n(count) + " " + n(period));
  }
  int32_t spawner_create(int32_t kind, const Vec4* p, int32_t count, float interval, float pull) override {
    add("spawner_create " + n(kind) + " " + vec_text(p) + " " + n(count) + " " + n(interval) + " " + n(pull));
    // Counts up before answering, so the first id is 1. The placed spawners and the scripted
    // entities draw from the same counter: a spawner followed by a scripted entity gets 1 and 2.
    return ++serial;
  }
  int32_t spawner_create_placed(int32_t kind, int32_t count, float interval, float pull) override {
    add("spawner_create_placed " + n(kind) + " " + n(count) + " " + n(interval) + " " + n(pull));
    return ++serial;
  }
  bool spawner_known(int32_t s) override {
    add("spawner_known " + n(s));
    return object_found;
  }
  // Some lines carry a shorter name than the method, here "spawner_pull" without "_set"; expected
  // texts must use the recorded form.
  void spawner_pull_set(int32_t s, float v) override { add("spawner_pull " + n(s) + " " + n(v)); }
  void spawner_interval_set(int32_t s, float v) override { add("spawner_interval " + n(s) + " " + n(v)); }
  void spawner_kind_set(int32_t s, int32_t v) override { add("spawner_kind " + n(s) + " " + n(v)); }
  void splitter_create_placed(int32_t kind) override { add("splitter_create_placed " + n(kind)); }
  void splitter_create(const Vec4* p, int32_t kind) override { add("splitter_create " + vec_text(p) + " " + n(kind)); }
  void capture_circle_create() override { add("capture_circle_create"); }
  void marker_spawn(int32_t kind, const Vec4* p) override { add("marker_spawn " + n(kind) + " " + vec_text(p)); }
  void pickup_spawn() override { add("pickup_spawn"); }
  void drifter_group_reset() override { add("drifter_group_reset"); }
  void drifter_marking(uint8_t on) override { add("drifter_marking " + n(on)); }
  void formation_image_load(const char* name) override { add(std::string("formation_image_load ") + name); }
  int32_t formation_point_count(const char* name) override {
    add(std::string("formation_point_count ") + name);
    // The same count for every name, so a script that prints or loops over it sees 7.
    return 7;
  }
  void formation_spawn_type68(const Vec4* p, const char* name, int32_t value, float a, float b) override {
    add("formation_spawn_type68 " + vec_text(p) + " " + name + " " + n(value) + " " + n(a) + " " + n(b));
  }
  int32_t scripted_entity_create(const Vec4* p, void* state) override {
    auto* L = static_cast<lua_State*>(state);
    // Expects the set-up table on top of the calling state's stack and records only whether it is
    // a table, not what it holds.
    add("scripted_entity_create " + vec_text(p) + " " + (lua_type(L, -1) == LUA_TTABLE ? "table" : "no table"));
    lua_pop(L, 1);  // the set-up takes the table
    return ++serial;
  }
  void scripted_anchor_position(Vec4* out) override { *out = anchor; }
  bool scripted_current_position(Vec4* out) override {
    // There is no current entity until an id has been handed out. As the counter is shared, a
    // spawner alone is enough to make this answer true.
    if (serial == 0) return false;
    *out = Vec4{1, 2, 3, 1};
    return true;
  }
  void scripted_current_vector_set(const Vec4* v) override { add("scripted_vector " + vec_text(v)); }
  void scripted_timer_to_view(int32_t view) override { add("scripted_timer_to_view " + n(view)); }
  void scripted_attach_to_view(int32_t view) override { add("scripted_attach_to_view " + n(view)); }
  void scripted_entity_flag_set(int32_t s, uint8_t flag) override { add("scripted_flag " + n(s) + " " + n(flag)); }
  void scripted_entity_effect(int32_t s, float value) override { add("scripted_effect " + n(s) + " " + n(value)); }
  void script_driven_create(const Vec4* p, void* state) override {
    auto* L = static_cast<lua_State*>(state);
    add("script_driven_create " + vec_text(p) + " " + (lua_type(L, -1) == LUA_TTABLE ? "table" : "no table"));
    // Takes the one value off the stack, as scripted_entity_create does, so both calls leave the
    // caller's stack one slot lower.
    lua_pop(L, 1);
  }
  void kind28_spawn_at(const Vec4* p) override { add("kind28_spawn_at " + vec_text(p)); }
  // The last id handed out; 0 means that nothing has been created yet.
  int32_t serial = 0;
  Vec4 anchor{4, 5, 6, 0};

  void formation_spawn_type80(const Vec4* p, const char* name, float spacing) override {
    add("formation_spawn_type80 " + vec_text(p) + " " + name + " " + n(spacing));
  }

  // What the value bindings read; the writes are recorded.
  struct Values {
    uint8_t single = 0;
    float clock = 0.0f;
    uint32_t active = 0;
    int32_t value_a = 0, value_b = 0, chain = 0;
    int32_t by_type = 0, by_state = 0, marked = 0, collectibles = 0;
    bool anchor = false;
    float anchor_value = 0.0f;
    // The totals are added to the caller's numbers in team_totals, not stored over them.
    int64_t score = 0, totals[2] = {0, 0};
    int32_t index = 0;
    float first_params[2] = {1.0f, 1.0f};
    uint32_t peak = 0;
    int32_t run_mode = 0;
    int64_t team_score = 0, counters = 0, counters_all = 0;
    int32_t entries = 0, mates = 0, opponents = 0, choice = 0;
    std::string field_name;
  } values;
  uint8_t single_record_play() override { return values.single; }
  float session_clock_seconds() override { return values.clock; }
  uint32_t active_entity_count() override { return values.active; }
  int32_t record_value_a() override { return values.value_a; }
  int32_t record_value_b() override { return values.value_b; }
  // Records the index as it came. An index below 0 or above 3 gets a default Vec4 instead of
  // corner.
  void play_area_anchor(int32_t index, Vec4* out) override {
    add("play_area_anchor " + n(index));
    *out = index >= 0 && index < 4 ? corner : Vec4{};
  }
  int32_t scripted_chain_count() override { return values.chain; }
  // Gives one count for whichever type is asked; the recorded line is what shows which type the
  // script passed.
  int32_t entity_count_of_type(int32_t t) override {
    add("entity_count_of_type " + n(t));
    return values.by_type;
  }
  int32_t entity_count_in_state(int32_t s) override {
    add("entity_count_in_state " + n(s));
    return values.by_state;
  }
  int32_t marked_entity_count() override { return values.marked; }
  int32_t collectible_amount_sum() override { return values.collectibles; }
  // Writes the value even when the answer is false, so a caller that ignored the result would show
  // anchor_value where it should have shown none.
  bool render_anchor_value(float* out) override {
    *out = values.anchor_value;
    return values.anchor;
  }
  int64_t record_score() override { return values.score; }
  void record_long_value_set(int64_t v, int32_t tag) override {
    // The score passes through a double and ten significant digits, so a longer one is rounded in
    // the line: 12345678901 is recorded as 1.23456789e+10.
    add("record_long_value_set " + n(double(v)) + " " + n(tag));
  }
  int32_t record_index_value() override { return values.index; }
  void record_values_set(int32_t w, float f) override { add("record_values_set " + n(w) + " " + n(f)); }
  void record_tally_add() override { add("record_tally_add"); }
  void entry_values_set(float v) override { add("entry_values_set " + n(v)); }
  // Adds to what the caller passes in: with totals of 5 and 7, variables that start at 10 and 0
  // end at 15 and 7. team_first_params overwrites instead.
  void team_totals(int64_t* a, int64_t* b) override {
    *a += values.totals[0];
    *b += values.totals[1];
  }
  void team_first_params(float* a, float* b) override {
    *a = values.first_params[0];
    *b = values.first_params[1];
  }
  uint32_t peak_counter() override { return values.peak; }
  int32_t run_mode() override { return values.run_mode; }
  void phase2_event_post() override { add("phase2_event_post"); }
  void sound_trigger(int32_t id) override { add("sound " + n(id)); }
  int64_t own_team_score() override { return values.team_score; }
  int32_t participant_entry_count() override { return values.entries; }
  int32_t team_mate_count() override { return values.mates; }
  int32_t opponent_count() override { return values.opponents; }
  int64_t counter_total(bool all) override { return all ? values.counters_all : values.counters; }
  int32_t player_choice() override { return values.choice; }
  // The zones and pads: creation answers the next id; zone 3 exists.
  int32_t next_id = 7;
  float zone_ratio = -0.25f;
  int32_t capture_zone_create(const Vec4* p, float limit) override {
    add("capture_zone_create " + vec_text(p) + " " + n(limit));
    // Answers and then counts up, so the first id is 7. Teleporters share the counter: a zone
    // followed by a teleporter gets 7 and 8.
    return next_id++;
  }
  bool capture_zone_ratio(int32_t index, float* ratio) override {
    // Only index 3 is known here, whatever was created: the ids handed out start at 7, so a script
    // asking about a zone it has just made gets false and an untouched ratio.
    if (index != 3) return false;
    *ratio = zone_ratio;
    return true;
  }
  bool capture_zone_position(int32_t index, Vec4* out) override {
    if (index != 3) return false;
    *out = Vec4{1, 2, 3, 0};
    return true;
  }
  int32_t teleporter_create(const Vec4* p) override {
    add("teleporter_create " + vec_text(p));
    return next_id++;
  }
  void teleporter_link(int32_t a, int32_t b) override { add("teleporter_link " + n(a) + " " + n(b)); }
  bool participant_found = false;
  bool participant_position(int32_t id, Vec4* out) override {
    add("participant_position " + n(id));
    if (participant_found) *out = Vec4{4, 5, 6, 1};
    return participant_found;
  }
  void participants_preset(int32_t id, int32_t preset, int32_t slot) override {
    add("preset " + n(id) + " " + n(preset) + " " + n(slot));
  }
  void participants_fill() override { add("fill"); }
  void participants_send_value(float v) override { add("send " + n(v)); }
  void opponents_send_value(float v, float t) override { add("send_opponents " + n(v) + " " + n(t)); }
  // Building a std::string from a null pointer is undefined, so a name or message that a script
  // may leave out is recorded as "(null)".
  static std::string text_or_null(const char* t) { return t ? t : "(null)"; }
  void spawn_pattern_load(const char* name) override { add("pattern_load " + text_or_null(name)); }
  int32_t pattern_records = 0;
  int32_t spawn_pattern_count(const char* name) override {
    add("pattern_count " + text_or_null(name));
    return pattern_records;
  }
  void script_spawn_kind(int32_t kind, const Vec4* p, const char* name, float a, float b, int32_t count) override {
    add("pattern_spawn_kind " + n(kind) + " " + vec_text(p) + " " + text_or_null(name) + " " + n(a) + " " + n(b) +
        " " + n(count));
  }
  void script_spawn_from_pattern(const Vec4* p, const char* name, float a, const Vec4* v) override {
    add("pattern_spawn " + vec_text(p) + " " + text_or_null(name) + " " + n(a) + " " + vec_text(v));
  }
  void message_element_show(const char* text, float time, uint8_t style, uint8_t title) override {
    add("message " + text_or_null(text) + " " + n(time) + " " + n(style) + " " + n(title));
  }
  void message_element_show_counted(const char* text, float time, int32_t index) override {
    add("message_counted " + text_or_null(text) + " " + n(time) + " " + n(index));
  }
  void element_registry_visit_all() override { add("elements_hidden"); }
  void participants_script_flag(uint8_t on) override { add("script_flag " + n(on)); }
  void participants_point_set(const Vec4* p) override { add("point " + vec_text(p)); }
  void stats_counter_add(int32_t k, int32_t amount) override { add("stat " + n(k) + " " + n(amount)); }
  bool play_present = true;
  bool spawn_allowed = true;
  bool play_service_present() override { return play_present; }
  void play_bonus_time_add(float a) override { add("bonus " + n(a)); }
  // The float is not part of the line, so a test that compares calls does not notice a change in
  // it.
  void bonus_message_show(const Vec4* p, float d) override { add("bonus_message " + vec_text(p)); }
  void timed_cue_update(uint8_t a, uint8_t b, float v) override {
    add("cue " + n(a) + " " + n(b) + " " + n(v));
  }
  bool spawn_event_allowed() override { return spawn_allowed; }
  // Records the clearance asked for but answers with a fixed point, so a later line holding
  // {9,8,7,1} shows that the script used this answer.
  void spawn_point_clear_of_players(Vec4* out, float clearance) override {
    add("clear_point " + n(clearance));
    *out = Vec4{9, 8, 7, 1};
  }
  void play_spawn_event_post(const Vec4* p, int32_t kind) override { add("spawn_event " + vec_text(p) + " " + n(kind)); }
  void kind_state_reset() override { add("kind_state_reset"); }
  void kind_state_arm() override { add("kind_state_arm"); }
  void kind_state_disarm() override { add("kind_state_disarm"); }
  void local_unlock_0_set() override { add("local_unlock_0_set"); }
  // Points into values.field_name: it is an empty text by default, never null, and is good only
  // until the test changes that string.
  const char* play_field_name() override { return values.field_name.c_str(); }
  // The name must not be null, as it is made into a std::string directly. The three words and
  // three sizes are written in index order, with the variant between them.
  int32_t prop_create(const PropRequest& r) override {
    add("prop_create " + std::string(r.name) + " " + n(r.effect_scale) + " " + n(r.words[0]) + " " + n(r.words[1]) +
        " " + n(r.words[2]) + " " + n(r.variant) + " " + n(r.sizes[0]) + " " + n(r.sizes[1]) + " " + n(r.sizes[2]) +
        " " + n(r.ratio_numerator));
    return created_id;
  }
  void prop_set_vector(int32_t id, PropVector which, const Vec4* v) override {
    // The enumerator is written as its number, so reordering PropVector changes the expected
    // texts.
    add("prop_set_vector " + n(id) + " " + n(int32_t(which)) + " " + vec_text(v));
  }
  void prop_face_entity(int32_t id, int32_t entity) override { add("prop_face_entity " + n(id) + " " + n(entity)); }
  void prop_attach(int32_t id, int32_t entity) override { add("prop_attach " + n(id) + " " + n(entity)); }
  void prop_set_mode(int32_t id, int32_t mode) override { add("prop_set_mode " + n(id) + " " + n(mode)); }
  void prop_set_lit(int32_t id, uint8_t on, float delay) override {
    add("prop_set_lit " + n(id) + " " + n(on) + " " + n(delay));
  }
  void prop_delete(int32_t id) override { add("prop_delete " + n(id)); }
  int32_t view_object_create(const ViewRequest& r) override {
    add("view_object_create " + std::string(r.name) + " " + n(r.number) + " " + n(r.words[0]) + " " + n(r.words[1]) +
        " " + n(r.words[2]) + " " + n(r.override_values) + " " + n(r.values[0]) + " " + n(r.values[1]) + " " +
        n(r.values[2]) + " " + n(r.fourth));
    // The same field answers for props and view objects, and creation does not change it: two
    // creations give the same id unless the test sets another in between.
    return created_id;
  }
  void view_object_set_vector(int32_t id, ViewVector which, const Vec4* v) override {
    add("view_object_set_vector " + n(id) + " " + n(int32_t(which)) + " " + vec_text(v));
  }
  void view_object_set_state(int32_t id, int32_t state) override {
    add("view_object_set_state " + n(id) + " " + n(state));
  }
  void view_object_show(int32_t id, uint8_t on, float duration) override {
    add("view_object_show " + n(id) + " " + n(on) + " " + n(duration));
  }
  int32_t created_id = -1;
};

// A host clock for tests, in place of the wall clock: it runs on the work
// the state counted (a fixed time per instruction) and the memory it holds
// (a fixed time per byte), as a script's cost grows with both.
struct TestClock {
  // now() takes no arguments, so what it reads has to be static. It points into the host given to
  // install and must not be read once that host is closed.
  static inline const ScriptLimits* limits = nullptr;
  static inline uint64_t per_instruction = 0;
  static inline uint64_t per_byte = 0;
  static inline uint64_t last = 0;
  // Steady: memory given back does not turn it back.
  static uint64_t now() {
    // With 10 ns per instruction and 2 ns per byte, 1000 instructions and 500 bytes give 11000. If
    // the memory then falls to 100 bytes the sum is 10200, and max keeps the answer at 11000.
    last = std::max(last, limits->counted * per_instruction + limits->used * per_byte);
    return last;
  }
  // Call it after SetUp, when the host exists. Without byte_ns the time follows the instructions
  // alone.
  static void install(ScriptHost* host, uint64_t instruction_ns, uint64_t byte_ns = 0) {
    limits = &host->limits;
    per_instruction = instruction_ns;
    per_byte = byte_ns;
    // The statics outlive a test; without this reset the next one would start at the highest time
    // the previous one reached.
    last = 0;
    host->limits.clock = &TestClock::now;
  }
};

class ScriptContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the context is created, so that a game call made during creation already reaches
    // the recorder.
    script_game_services_set(&game);
    script_context_init(&context);
    script_context_create(&context);
    // A fatal failure in SetUp skips the test body, which reaches through context.host without a
    // check.
    ASSERT_NE(context.host, nullptr);
    ASSERT_EQ(context.host->open, 1);
  }
  void TearDown() override {
    script_context_close_host(&context);
    script_context_destroy(&context);
    // Cleared last: closing the Lua state can still run finalizers that call the game, and after
    // this the pointer would outlive the game member.
    script_game_services_set(nullptr);
  }

  lua_State* L() const { return context.host->state; }
  ScriptThreadPool* pool() const { return context.host->pool; }

  // Runs the text on the main state; "" when it ran, else the error message.
  std::string run(const std::string& code) {
    lua_State* s = L();
    const int top = lua_gettop(s);
    std::string error;
    // A failed load and a failed call both leave one error value on top, so a single branch reads
    // it. The || keeps lua_pcall from running when there is no chunk to call.
    if (luaL_loadstring(s, code.c_str()) != 0 || lua_pcall(s, 0, 0, 0) != 0) {
      const char* m = lua_tostring(s, -1);
      // An error raised with a table or nil has no text. Without the fallback the assignment would
      // read a null pointer.
      error = m ? m : "(no message)";
    }
    lua_settop(s, top);
    return error;
  }
  // The value of a Lua expression as text.
  std::string eval(const std::string& expr) {
    lua_State* s = L();
    const int top = lua_gettop(s);
    std::string out;
    // The text is placed inside tostring(...), so it must be an expression, not a statement. A
    // failure comes back as "error: " and the message, which then shows up in the caller's
    // comparison.
    if (luaL_loadstring(s, ("return tostring(" + expr + ")").c_str()) == 0 && lua_pcall(s, 0, 1, 0) == 0)
      out = lua_tostring(s, -1);
    else
      out = std::string("error: ") + lua_tostring(s, -1);
    lua_settop(s, top);
    return out;
  }

  // Runs the code from a clean call list: it must run and make exactly these calls.
  void expect_calls(const char* code, const std::vector<std::string>& calls) {
    // Drops the lines left by earlier set-up, so only the calls of this code are compared.
    game.calls.clear();
    EXPECT_EQ(run(code), "") << code;
    // Order and number count too: an extra, missing or swapped call fails as a wrong argument
    // does.
    EXPECT_EQ(game.calls, calls) << code;
  }
  // Runs the code from a clean call list: it must raise an error holding the
  // message and make no call.
  void expect_refused(const char* code, const std::string& message) {
    game.calls.clear();
    const std::string error = run(code);
    // Looks for the message anywhere in the text, as Lua puts the chunk and line in front of it.
    EXPECT_NE(error.find(message), std::string::npos) << code << ": " << error;
    // The refusal has to come before the first recorded call: a script that spawns once and then
    // fails does not pass.
    EXPECT_TRUE(game.calls.empty()) << code;
  }

  // Declared before context, so it is destroyed after it.
  RecordingGame game;
  ScriptContext context;
};

}  // namespace vantor::test
