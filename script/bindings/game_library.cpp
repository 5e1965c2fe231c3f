/*
 * Publishes the C++ bindings to Lua as one library table. A constant list pairs script-visible
 * names with functions, a descriptor ties the library's name to its open function, and
 * open_game_library passes that descriptor to the host's opener. Script names can differ widely
 * from function names: capture_zone_ratio runs bind_get_entity58_ratio and award_d runs
 * bind_award_preset_11, so the way from a script call to its code leads through the list. Some
 * bindings repeat their script name in their error texts, as capture_zone_create does, so renaming
 * a field means changing that text too.
 */
#include "script/bindings/award_bindings.h"
#include "script/bindings/context_bindings.h"
#include "script/bindings/entity_object_bindings.h"
#include "script/bindings/game_value_bindings.h"
#include "script/bindings/play_record_bindings.h"
#include "script/bindings/team_count_bindings.h"
#include "script/bindings/world_count_bindings.h"
#include "script/bindings/kind_bindings.h"
#include "script/bindings/message_element_bindings.h"
#include "script/bindings/object_bindings.h"
#include "script/bindings/scripted_bindings.h"
#include "script/bindings/participant_bindings.h"
#include "script/bindings/prop_bindings.h"
#include "script/bindings/play_event_bindings.h"
#include "script/bindings/spawn_bindings.h"
#include "script/bindings/spawn_pattern_bindings.h"
#include "script/constants.h"
#include "script/host/script_host.h"
#include "script/host/script_libraries.h"

namespace vantor {

namespace sk = script_constants;

namespace {

// Every binding under its script-visible name, fields of the library table.
constexpr luaL_Reg kGameBindings[] = {
    {"spawn_placed", bind_spawn_entity_placed},
    {"spawn_placed_alt", bind_spawn_entity_placed_alt},
    {"spawn_at", bind_spawn_entity_at},
    {"spawn_at_corners", bind_spawn_entity_at_corners},
    {"spawn_at_corner", bind_spawn_entity_at_corner},
    {"spawn_ring_around_target", bind_spawn_ring_around_target},
    {"spawn_edge_row", bind_spawn_edge_row},
    {"spawn_line", bind_spawn_entity_line},
    {"spawn_line_facing", bind_spawn_entity_line_facing},
    {"spawn_ring_centre", bind_spawn_ring_centre},
    {"spawn_ring_upright", bind_spawn_ring_upright},
    {"spawn_ring_origin", bind_spawn_ring_origin},
    {"spawn_ring_inclined", bind_spawn_ring_inclined},
    {"spawn_ring_rotated", bind_spawn_ring_rotated},
    {"spawn_ring_at_depth", bind_spawn_ring_at_depth},
    {"spawn_ring_at_depth_turned", bind_spawn_ring_at_depth_turned},
    {"spawn_edge_row_facing", bind_spawn_edge_row_facing},
    {"spawn_scatter", bind_spawn_entity_scatter},
    {"spawn_cluster", bind_spawn_cluster},
    {"spawn_scatter_at_object", bind_spawn_scatter_at_object},
    {"spawn_ring_at_object", bind_spawn_ring_at_object},
    {"spawn_ring_at_origin", bind_spawn_ring_at_origin},
    {"spawn_ring_at", bind_spawn_ring_at},
    {"far_corner", bind_get_far_corner},
    {"apply_settings", bind_apply_game_settings},
    {"spawner_create", bind_spawn_kind81},
    {"spawner_create_at", bind_spawn_kind81_at},
    {"named_spawn", bind_named_spawn},
    {"spawner_set_pull", bind_set_kind81_f2},
    {"spawner_set_interval", bind_set_kind81_f1},
    {"spawner_set_kind", bind_set_kind81_a},
    {"ring_spawner_create", bind_spawn_kind52},
    {"ring_spawner_create_at_object", bind_spawn_kind52_at_object},
    {"teleporter_create", bind_create_entity60},
    {"teleporter_link", bind_link_entity60},
    {"capture_zone_create", bind_create_entity58},
    {"capture_zone_ratio", bind_get_entity58_ratio},
    {"capture_zone_ring", bind_spawn_ring_at_entity58},
    {"kind_state_reset", bind_reset_kind_state},
    {"kind_state_arm", bind_arm_kind_state},
    {"kind_state_disarm", bind_disarm_kind_state},
    {"capture_circle_create", bind_spawn_kind40},
    {"focus_event", bind_focus_event_start},
    {"zone_create", bind_spawn_kind28_at},
    {"zone_create_placed", bind_spawn_kind28},
    {"marker_spawn", bind_marker_spawn},
    {"pickup_spawn", bind_pickup_spawn},
    {"companion_run", bind_companion_run},
    {"companion_ability", bind_companion_ability},
    {"drifters_reset", bind_drifters_reset},
    {"drifters_mark", bind_drifters_mark},
    {"drifters_unmark", bind_drifters_unmark},
    {"formation_load", bind_formation_image_load},
    {"formation_points", bind_formation_point_count},
    {"formation_spawn", bind_formation_spawn_type68},
    {"formation_spawn_drifters", bind_formation_spawn_type80},
    {"pattern_load", bind_load_spawn_pattern},
    {"pattern_count", bind_count_spawn_pattern},
    {"pattern_spawn_kind", bind_spawn_kind_with_pattern},
    {"pattern_spawn", bind_spawn_from_pattern},
    {"show_message_counted", bind_show_message_counted},
    {"show_message", bind_show_message},
    {"show_message_plain", bind_show_message_plain},
    {"update_message_elements", bind_update_message_elements},
    {"scripted_create", bind_create_scripted_entity},
    {"scripted_create_at_anchor", bind_create_scripted_entity_at_anchor},
    {"scripted_position", bind_get_scripted_entity_position},
    {"scripted_timer_to_view", bind_copy_entity_timer_to_view},
    {"scripted_set_vector", bind_set_scripted_entity_vector},
    {"scripted_attach_to_view", bind_attach_scripted_entity_to_view},
    {"scripted_set_flag", bind_set_scripted_entity_flag},
    {"scripted_effect", bind_scripted_entity_effect},
    {"script_entity_create", bind_create_script_driven_entity},
    {"spawn_circle_at", bind_spawn_capture_circle_at},
    {"splitter_create", bind_spawn_kind67},
    {"splitter_create_at", bind_spawn_kind67_at},
    {"active_entity_count", bind_get_active_entity_count},
    {"play_time", bind_get_play_time},
    {"participant_value_a", bind_get_participant_value_a},
    {"participant_value_b", bind_get_participant_value_b},
    {"corner", bind_get_corner},
    {"scripted_chain_count", bind_get_scripted_chain_count},
    {"position_table", bind_noop_position_table},
    {"lead_sound", bind_play_lead_sound},
    {"peak_counter", bind_get_peak_counter},
    {"set_long_value", bind_set_record_long_value},
    {"score", bind_get_record_score},
    {"team_totals", bind_get_team_totals},
    {"record_index", bind_get_record_index},
    {"set_record_values", bind_set_record_values},
    {"count_tally", bind_count_tally},
    {"set_entry_values", bind_set_entry_values},
    {"run_mode_is_2", bind_get_run_mode_is_2},
    {"post_phase_event", bind_post_phase_event},
    {"count_entities", bind_count_entities},
    {"count_entities_in_state", bind_count_entities_state_2},
    {"count_marked", bind_count_marked_entities},
    {"collectible_total", bind_sum_entity79_amounts},
    {"anchor_value", bind_get_anchor_value},
    {"constant", bind_get_constant},
    {"own_team_score", bind_get_own_team_score},
    {"entry_count", bind_get_entry_count},
    {"team_mates", bind_count_team_mates},
    {"opponents", bind_count_opponents},
    {"counter_total", bind_get_counter_total},
    {"counter_total_all", bind_get_counter_total_all},
    {"player_choice", bind_get_player_choice},
    {"unlock_first", bind_set_local_unlock_0},
    {"add_listener", bind_add_script_listener},
    {"notify_listeners", bind_notify_script_listeners},
    {"last_step", bind_get_last_step},
    {"play_field_name", bind_get_play_field_name},
    {"participant_position", bind_get_participant_position},
    {"preset_first", bind_preset_participant_value_1},
    {"preset_second", bind_preset_participant_value_2},
    {"fill_participants", bind_fill_participants},
    {"send_participants_value", bind_send_participants_value},
    {"send_opponents_value", bind_send_opponents_value},
    {"participants_script_flag", bind_set_participants_script_flag},
    {"participants_point", bind_set_participants_point},
    {"award_a", bind_award_preset_2},
    {"award_b", bind_award_preset_9},
    {"award_c", bind_award_preset_5},
    {"award_d", bind_award_preset_11},
    {"award_e", bind_award_preset_8},
    {"award_f", bind_award_preset_7},
    {"award_g", bind_award_preset_3},
    {"award_short", bind_award_preset_13},
    {"prop_create", bind_prop_create},
    {"prop_position", bind_prop_set_position},
    {"prop_attach_position", bind_prop_set_attach_position},
    {"prop_scale", bind_prop_set_scale},
    {"prop_rotation", bind_prop_set_rotation},
    {"prop_attach_rotation", bind_prop_set_attach_rotation},
    {"prop_face", bind_prop_face_entity},
    {"prop_attach", bind_prop_attach},
    {"prop_show", bind_prop_show},
    {"prop_blink", bind_prop_blink},
    {"prop_hide", bind_prop_hide},
    {"prop_light", bind_prop_light},
    {"prop_delete", bind_prop_delete},
    {"view_create", bind_create_view_object},
    {"view_point_1", bind_set_view_point_1},
    {"view_point_2", bind_set_view_point_2},
    {"view_point_3", bind_set_view_point_3},
    {"view_angles_1", bind_set_view_angles_1},
    {"view_angles_2", bind_set_view_angles_2},
    {"view_state_0", bind_set_view_state_0},
    {"view_state_1", bind_set_view_state_1},
    {"view_state_2", bind_set_view_state_2},
    {"view_show", bind_show_view_object},
    {"bonus_time", bind_add_bonus_time},
    {"post_spawn_at", bind_post_spawn_event_at},
    {"post_spawn", bind_post_spawn_event},
    {nullptr, nullptr},
};

// The two names here are easy to confuse: sk::kGameLibrary is the library's name from the script
// constants, while the unqualified kGameLibrary is this descriptor. The same constant names the
// table in game_library_open, so the descriptor and the registered table agree as long as both
// keep using it. The descriptor has static storage, so the pointer handed to script_open_library
// stays valid for the whole run, even if it is kept after that call returns. The open function is
// defined further down and therefore needs a declaration before this point.
constexpr ScriptLibraryDescriptor kGameLibrary = {sk::kGameLibrary, game_library_open};

}  // namespace

// Given a name, luaL_register reuses the table already loaded under it, or else a global table of
// that name, and creates one only when neither exists. Running this twice on one state therefore
// writes the same fields again and makes no second table. It copies rows until it meets a null
// name, so the closing null pair must stay last: a row placed after it would never be registered,
// and without it the walk would run past the array. Rows are written in order, so of two rows with
// the same name the later one wins. The table stays on the stack and is the one result.
int game_library_open(lua_State* L) {
  luaL_register(L, sk::kGameLibrary, kGameBindings);
  return 1;
}

// Registers nothing by itself: the work is left to script_open_library, which gets the host and
// the descriptor, and game_library_open is reached through that descriptor. The fields exist for a
// script only once that function has run on its Lua state, so a host needs its library opened
// before it runs a script that uses these names. The result is 0 in every case that returns, so a
// caller cannot read success or failure from it.
int open_game_library(ScriptHost* host) {
  script_open_library(host, &kGameLibrary);
  return 0;
}

}  // namespace vantor
