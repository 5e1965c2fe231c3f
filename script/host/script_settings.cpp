/*
 * Copies the fields of a script's settings table into the shared script_game_vars record. The
 * reads are type-checked, so most fields simply overwrite the record when present. The play's
 * kind, game_mode, is worked out in steps: a plain number first, then the rule flags in a fixed
 * order, where a later match wins. That order is part of the behaviour, because several kinds also
 * share the same time and target fields.
 */
#include "script/host/script_settings.h"

#include "script/constants.h"
#include "script/host/script_tables.h"
#include "script/script_game.h"
#include "script/script_game_vars.h"

namespace vantor {

namespace sk = script_constants;

namespace {

// Passed as the getters' check argument: a value of another Lua type is then ignored instead of
// converted.
constexpr uint8_t kChecked = 1;

// A transient flag: false unless the table holds it as true.
uint8_t flag(lua_State* L, const char* key) {
  // Starting from 0 keeps an earlier play's value out: a missing key or a non-boolean, even the
  // number 1, gives 0.
  uint8_t value = 0;
  return script_table_get_bool(L, key, &value, kChecked);
}

}  // namespace

void script_context_read_settings(ScriptContext*, lua_State* L) {
  ScriptGameVars& v = script_game_vars;
  script_table_get_i32(L, sk::kSettingInt1, &v.setting_int_1, kChecked);
  script_table_get_i32(L, sk::kSettingTallyTotal, &v.tally_total, kChecked);
  script_table_get_i32(L, sk::kSettingInt3, &v.setting_int_3, kChecked);

  script_table_get_bool(L, sk::kSettingParticipantParamsOff, &v.participant_params_off, kChecked);
  if (v.participant_params_off) {
    // With the participant parameters off, the rule entry mode is fixed here: the frontend's
    // request flag in the local users flow state, the default mode in any other.
    v.rule_entry_set = 1;
    ScriptGameServices& game = script_game_services();
    v.rule_entry_mode = game.flow_state_id_get() == sk::kFlowLocalUsers ? int32_t(game.frontend_request_flag_get())
                                                                         : sk::kRuleEntryModeDefault;
  }

  // A plain kind selects the rules no flag names (0, 1 and 3); a value
  // outside the kinds leaves the record's kind as it was.
  int32_t kind = -1;
  // Without a number under this key, kind stays -1 and fails the range check below.
  script_table_get_i32(L, sk::kRuleKind, &kind, kChecked);
  if (kind >= 0 && kind < sk::kRuleKindCount) v.game_mode = kind;
  // The last rule flag found true sets the kind; its keys overwrite earlier ones.
  if (flag(L, sk::kRuleTimed)) {
    // Example: with the timed and the count flag both true, the kind goes to 2 and ends as 5. The
    // target is then the count rule's if its key holds a number, while the time allowance read
    // here stays.
    v.game_mode = 2;
    script_table_get_number(L, sk::kRuleTimedTime, &v.time_allowance, kChecked);
    script_table_get_i32(L, sk::kRuleTimedCount, &v.mode5_target, kChecked);
  }
  if (flag(L, sk::kRuleObjective)) {
    v.game_mode = 4;
    script_table_get_number(L, sk::kRuleObjectiveTime, &v.time_allowance, kChecked);
    script_table_get_i32(L, sk::kRuleObjectiveCount, &v.mode5_target, kChecked);
  }
  if (flag(L, sk::kRuleCount)) {
    v.game_mode = 5;
    script_table_get_i32(L, sk::kRuleCountTarget, &v.mode5_target, kChecked);
  }
  // Read for every kind; it does not change game_mode itself.
  script_table_get_i32(L, sk::kRuleShotLimit, &v.shot_gate_limit, kChecked);
  if (flag(L, sk::kRuleBest)) {
    v.game_mode = 6;
    // Read as unsigned, so a target above 2147483647, such as 3000000000, keeps its value.
    script_table_get_u32(L, sk::kRuleBestTarget, &v.mode6_target, kChecked);
  }
  script_table_get_i32(L, sk::kRuleTeamCount, &v.rule_kind_7_count, kChecked);
  // No flag selects this kind: a team count above zero does, and being tested last it wins over
  // all the others.
  if (v.rule_kind_7_count > 0) {
    v.game_mode = 7;
    script_table_get_number(L, sk::kRuleTeamTime, &v.time_allowance, kChecked);
    script_table_get_number(L, sk::kRuleTeamOvertime, &v.overtime_allowance, kChecked);
  }

  script_table_get_bool(L, sk::kSettingFlag3, &v.setting_flag_3, kChecked);
  script_table_get_bool(L, sk::kSettingFlag4, &v.setting_flag_4, kChecked);
  // Rebuilt from zero, unlike the fields around it: a missing flag clears its bit. Only the second
  // flag true gives 2, both give 3.
  v.setting_bits = 0;
  if (flag(L, sk::kSettingBit0)) v.setting_bits |= 1u;
  if (flag(L, sk::kSettingBit1)) v.setting_bits |= 2u;
  script_table_get_bool(L, sk::kSettingFlag1, &v.setting_flag_1, kChecked);
  script_table_get_bool(L, sk::kSettingFlag2, &v.setting_flag_2, kChecked);
  script_table_get_bool(L, sk::kSettingFlag5, &v.setting_flag_5, kChecked);
  script_table_get_bool(L, sk::kSettingFlag6, &v.setting_flag_6, kChecked);
  script_table_get_bool(L, sk::kSettingFlag7, &v.setting_flag_7, kChecked);
  script_table_get_i32(L, sk::kSettingInt4, &v.setting_int_4, kChecked);
  script_table_get_i32(L, sk::kSettingInt5, &v.setting_int_5, kChecked);
  script_table_get_i32(L, sk::kSettingInt6, &v.setting_int_6, kChecked);
  script_table_get_number(L, sk::kSettingFloat, &v.setting_float, kChecked);
  script_table_get_bool(L, sk::kSettingCompanion, &v.companion_enabled, kChecked);
  script_table_get_bool(L, sk::kSettingCompanionContact, &v.companion_contact_flag, kChecked);
  script_table_get_i32(L, sk::kSettingCompanionVariant, &v.companion_variant, kChecked);
  script_table_get_i32(L, sk::kSettingCompanionLevel, &v.companion_level, kChecked);
  script_table_get_i32(L, sk::kSettingCompanionOption, &v.companion_option, kChecked);
}

}  // namespace vantor
