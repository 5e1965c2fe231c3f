// The game-wide variables the play scripts share with the game flow: the
// play's clock, the rules of its round and their flags. The scripts set them
// through their bindings (the settings table among them); game flow, the
// entity code and the sound step read and write them directly. One set for
// the whole program; main thread only.
#pragma once

#include <cstdint>

namespace vantor {

// The launch-mode word of a block launched from the block menu.
inline constexpr uint32_t kScriptLaunchModeBlock = 3;

struct ScriptGameVars {
  // The play's clock and the round's end.
  float play_time = 0.0f;  // seconds of play, advanced each step
  float respawn_allowance = 0.0f;
  uint8_t respawn_copy_extra = 0;
  uint8_t online_end_started = 0;
  uint8_t end_sequence_requested = 0;
  // Set when the round ends: the factory then makes nothing (the spawn
  // code's play-over flag).
  uint8_t round_over = 0;
  uint8_t end_sounds_played = 0;
  uint8_t first_spawn_sound_off = 0;
  uint8_t respawn_clear_pending = 0;
  // While set, an object of type 59 touches targets with no toucher.
  uint8_t null_toucher_flag = 0;
  // While set, a killed object of type 59 leaves no fade object.
  uint8_t fade_objects_off = 0;
  uint32_t mode6_best = 0;

  // The rules of the round, from the settings table (its rule kind, rule
  // time, second rule time, rule count and rule target).
  int32_t game_mode = 0;  // 0 to 7
  float time_allowance = 0.0f;
  float overtime_allowance = 0.0f;
  int32_t mode5_target = 0;
  uint32_t mode6_target = 0;
  // Firing: 1 blocks shots; shots only inside a zone; the shot limit of the
  // limited-shots mode.
  uint8_t fire_blocked = 0;
  uint8_t fire_needs_zone = 0;
  int32_t shot_gate_limit = 0;

  uint8_t camera_follow_entries = 0;
  uint8_t shared_screen = 0;  // several participants share one screen
  uint8_t zone_timer_enabled = 0;
  uint8_t limited_respawn = 0;
  float shared_start_time = 0.0f;  // session-clock seconds; 0.0 none
  uint8_t end_ui_suppressed = 0;
  uint8_t script_start_flag_a = 0;
  uint8_t script_start_flag_b = 0;
  int32_t script_choice = -1;  // the local player's option; -1 none
  // The play's counter word that play start clears; the block menu's launch
  // leaves kScriptLaunchModeBlock in it, with its option in script_choice.
  uint32_t script_vars_word = 0;
  // The in-play HUD's labels over the lowest target, and their totals label.
  uint8_t hud_target_labels = 0;
  uint8_t hud_totals_label = 0;

  // The rest of the settings table.
  int32_t rule_entry_mode = 0;
  int32_t rule_entry_set = 0;
  int32_t setting_int_1 = 0;
  int32_t tally_total = 0;
  uint32_t setting_bits = 0;
  uint8_t participant_params_off = 0;
  uint8_t setting_flag_1 = 0;
  uint8_t setting_flag_2 = 0;
  int32_t setting_int_3 = 0;
  uint8_t setting_flag_3 = 0;
  uint8_t setting_flag_4 = 0;
  int32_t rule_kind_7_count = 0;
  uint8_t setting_flag_5 = 0;
  uint8_t setting_flag_6 = 0;
  uint8_t setting_flag_7 = 0;
  int32_t setting_int_4 = 0;
  int32_t setting_int_5 = 0;
  int32_t setting_int_6 = 0;
  float setting_float = 0.0f;

  // Read by the sound step: the background track's cue is the first value
  // less the second; the flag enables the participants' overlap measure.
  float cue_value_a = 0.0f;
  float cue_value_b = 0.0f;
  uint8_t overlap_measure_enabled = 0;
  // How a shot tells the entity it touches: 0 a hit, 1 and 2 the entity's
  // own contact operations, other values nothing.
  int32_t contact_rule = 0;

  // A participant's defeat: the flag raised once no participant is left, the
  // stamp its play entry keeps, the team-pool modes whose carried items it
  // drops, and the mode in which type-59 sources do not react and no defeat
  // marker is placed.
  int32_t all_down_flag = 0;
  float stamp_value = 0.0f;
  uint8_t play_mode_team_pool = 0;
  uint8_t play_mode_shared_pool = 0;
  uint8_t defeat_mode_flag = 0;
  // The alternate set: shots take their colour scheme from table B.
  uint8_t alternate_set_flag = 0;
  // The participants' special actions and team action: the first is
  // available while special_enable is above 0 or bit 0x2 of special_flags is
  // clear, the second only while second_special_enable is above 0; the
  // choice and team action while choice_enabled is set.
  int32_t special_enable = 0;
  uint32_t special_flags = 0;
  int32_t second_special_enable = 0;
  int32_t second_special_mode = 0;
  uint8_t choice_enabled = 0;
  int32_t choice_count = 0;
  int32_t team_action_max = 0;
  float team_action_duration = 0.0f;
  // Shots taken back (collectibles, cleared shots) count into record 0's
  // carried shots.
  uint8_t shot_stock_enabled = 0;
  // The capture zones: set, a zone's owner counts as the local side when it
  // is not the local participant's team; while spawning halts, zones leave
  // play.
  uint8_t inverse_sides_flag = 0;
  uint8_t spawn_halt_flag = 0;
  // Each participant gets a ring and a companion while companion_enabled
  // is set: the companion of the variant (-1 none), the 1-based level and
  // the 1-based option unless the player's profile names one. While
  // companion_contact_flag is set the companions fire only near a script
  // zone. companion_ability_request: the ability key the local companions
  // start next (-1 none).
  uint8_t companion_enabled = 0;
  uint8_t companion_contact_flag = 0;
  int32_t companion_variant = -1;
  int32_t companion_level = 1;
  int32_t companion_option = 1;
  int32_t companion_ability_request = -1;
  // The counter the HUD's clock shows in game mode 4.
  float clock_counter = 0.0f;
  // The scripted entity's time bank: the script's override of its start
  // value (with the inflow stopped), the bank shown, and the override that
  // widens its grid query.
  uint8_t time_bank_override = 0;
  float time_bank_override_value = 0.0f;
  float time_bank = 0.0f;
  uint8_t query_override = 0;
};

extern ScriptGameVars script_game_vars;

}  // namespace vantor
