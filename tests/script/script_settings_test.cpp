// The play's settings table through the settings binding: the rule flags and
// their keys, the values already in the record acting as defaults, and a
// table's fields of another type leaving the record alone.
#include <gtest/gtest.h>

#include "platform/system/service_registry.h"
#include "script/host/script_settings.h"
#include "script/script_game_vars.h"
#include "script_fixture.h"

namespace vantor {
namespace {

class FlowGame : public test::RecordingGame {
 public:
  uint32_t flow_state_id_get() override { return flow; }
  uint8_t frontend_request_flag_get() override { return request_flag; }
  uint32_t flow = 0;
  uint8_t request_flag = 0;
};

class ScriptSettings : public test::ScriptContextTest {
 protected:
  void SetUp() override {
    ScriptContextTest::SetUp();
    script_game_services_set(&flow_game);
    if (!service_registry) service_registry_create();
    service_registry_set(game_service_slot, &context);
    script_game_vars = ScriptGameVars{};
  }
  void TearDown() override {
    service_registry_set(game_service_slot, nullptr);
    script_game_vars = ScriptGameVars{};
    ScriptContextTest::TearDown();
  }
  std::string apply(const std::string& table) { return run("game.apply_settings(" + table + ")"); }
  FlowGame flow_game;
};

TEST_F(ScriptSettings, EachRuleFlagSetsItsKindAndReadsItsKeys) {
  const struct {
    const char* table;
    int32_t mode;
    float time, overtime;
    int32_t count;
    uint32_t target;
    int32_t mode_before = 0;
  } rows[] = {
      {"{timed_rule = true, timed_rule_seconds = 3, timed_rule_count = 2}", 2, 3.0f, 0.0f, 2, 0},
      {"{objective_rule = true, objective_rule_seconds = 9.5}", 4, 9.5f, 0.0f, 0, 0},
      {"{count_rule = true, count_rule_target = 12.7}", 5, 0.0f, 0.0f, 12, 0},
      {"{best_rule = true, best_rule_target = 4000000000}", 6, 0.0f, 0.0f, 0, 4000000000u},
      // The last flag found wins; a positive team count overrides them all.
      {"{timed_rule = true, timed_rule_seconds = 3, count_rule = true, count_rule_target = 4}", 5, 3.0f, 0.0f, 4, 0},
      {"{timed_rule = true, team_rule_count = 2, team_rule_seconds = 60, team_rule_overtime = 10}", 7, 60.0f, 10.0f,
       0, 0},
      // A flag given as a number is no flag.
      {"{timed_rule = 1, timed_rule_seconds = 3}", 0, 0.0f, 0.0f, 0, 0},
      // A plain kind selects the rules no flag names; a flag still wins.
      {"{rule_kind = 1}", 1, 0.0f, 0.0f, 0, 0, 4},
      {"{rule_kind = 3}", 3, 0.0f, 0.0f, 0, 0, 4},
      {"{rule_kind = 0}", 0, 0.0f, 0.0f, 0, 0, 4},
      {"{rule_kind = 3, best_rule = true, best_rule_target = 2}", 6, 0.0f, 0.0f, 0, 2},
      // Outside the kinds, or no number: the kind already in the record.
      {"{rule_kind = 8}", 4, 0.0f, 0.0f, 0, 0, 4},
      {"{rule_kind = -1}", 4, 0.0f, 0.0f, 0, 0, 4},
      {"{rule_kind = '1'}", 4, 0.0f, 0.0f, 0, 0, 4},
  };
  for (const auto& r : rows) {
    script_game_vars = ScriptGameVars{};
    script_game_vars.game_mode = r.mode_before;
    ASSERT_EQ(apply(r.table), "") << r.table;
    EXPECT_EQ(script_game_vars.game_mode, r.mode) << r.table;
    EXPECT_EQ(script_game_vars.time_allowance, r.time) << r.table;
    EXPECT_EQ(script_game_vars.overtime_allowance, r.overtime) << r.table;
    EXPECT_EQ(script_game_vars.mode5_target, r.count) << r.table;
    EXPECT_EQ(script_game_vars.mode6_target, r.target) << r.table;
  }
}

TEST_F(ScriptSettings, AnEmptyTableChangesOnlyWhatDependsOnTheRecord) {
  ScriptGameVars& v = script_game_vars;
  v.setting_int_1 = 5;
  v.setting_bits = 3;
  v.time_allowance = 8.0f;
  v.setting_flag_6 = 1;
  ASSERT_EQ(apply("{}"), "");
  EXPECT_EQ(v.setting_int_1, 5);
  EXPECT_EQ(v.setting_bits, 0u);
  EXPECT_EQ(v.setting_flag_6, 1);
  EXPECT_EQ(v.game_mode, 0);
  EXPECT_EQ(v.rule_entry_set, 0);
  // A count already in the record, and the parameter flag already set.
  v.rule_kind_7_count = 1;
  v.participant_params_off = 1;
  flow_game.flow = 6;
  flow_game.request_flag = 4;
  ASSERT_EQ(apply("{}"), "");
  EXPECT_EQ(v.game_mode, 7);
  EXPECT_EQ(v.time_allowance, 8.0f);
  EXPECT_EQ(v.rule_entry_set, 1);
  EXPECT_EQ(v.rule_entry_mode, 4);
  flow_game.flow = 2;
  ASSERT_EQ(apply("{}"), "");
  EXPECT_EQ(v.rule_entry_mode, 2);
}

TEST_F(ScriptSettings, PlainFieldsAreReadByTheirTypes) {
  ScriptGameVars& v = script_game_vars;
  ASSERT_EQ(apply("{setting_int_1 = 2.9, tally_total = -2.9, setting_int_3 = '7', setting_flag_1 = true, "
                  "setting_flag_7 = true, setting_bit_1 = true, setting_int_6 = 6, setting_float = 0.5}"),
            "");
  EXPECT_EQ(v.setting_int_1, 2);
  EXPECT_EQ(v.tally_total, -2);
  EXPECT_EQ(v.setting_int_3, 0);  // a string is no number
  EXPECT_EQ(v.setting_flag_1, 1);
  EXPECT_EQ(v.setting_flag_7, 1);
  EXPECT_EQ(v.setting_bits, 2u);
  EXPECT_EQ(v.setting_int_6, 6);
  EXPECT_EQ(v.setting_float, 0.5f);
  // The shot limit is read whatever the rule; absent, it stays.
  ASSERT_EQ(apply("{shot_limit = 20}"), "");
  EXPECT_EQ(v.shot_gate_limit, 20);
  ASSERT_EQ(apply("{count_rule = true}"), "");
  EXPECT_EQ(v.shot_gate_limit, 20);
}

TEST_F(ScriptSettings, TheBindingIgnoresATopValueThatIsNoTable) {
  for (const char* call : {"game.apply_settings()", "game.apply_settings(5)", "game.apply_settings('timed_rule')",
                           "game.apply_settings({timed_rule = true}, 3)"}) {
    script_game_vars = ScriptGameVars{};
    EXPECT_EQ(run(call), "") << call;
    EXPECT_EQ(script_game_vars.game_mode, 0) << call;
  }
  // The reader leaves the stack as it found it.
  lua_State* s = L();
  lua_newtable(s);
  const int top = lua_gettop(s);
  script_context_read_settings(&context, s);
  EXPECT_EQ(lua_gettop(s), top);
  lua_settop(s, 0);
}

}  // namespace
}  // namespace vantor
