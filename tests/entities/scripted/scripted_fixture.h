// The scripted entities' tests: the world of the entity tests with a
// play's script host, the host's entity bridge installed, and a recorder
// of the scripted entities' services.
#pragma once

#include <string>
#include <vector>

#include <lua.hpp>

#include "core/bases/entity_script_bridge.h"
#include "entities/scripted/scripted_entity.h"
#include "entities/scripted/scripted_services.h"
#include "entities/exit_clear.h"
#include "entities/world_fixture.h"
#include "platform/maths/random.h"
#include "platform/system/service_registry.h"
#include "script/host/entity_bridge.h"
#include "script/host/script_host.h"
#include "support/null_script_services.h"

namespace vantor::test {

// Runs scripted entities against a real Lua state and records what they ask of their services.
// SetUp puts the script host in the service registry, then installs the entity bridge and the
// recorder; a test sets the recorder's plain fields to choose what entities read, runs Lua text,
// makes entities from table expressions and compares the recorded vectors. TearDown clears the
// world first and closes the host after that.
class RecordingScriptedServices : public NullScriptedEntityServices {
 public:
  uint8_t single_record() override { return single; }
  int32_t record0_side() override { return side; }
  void participant_map(std::vector<ScriptedSideEntry>* out) override { *out = map; }
  // Counted from map, so the two answers agree: entries with sides 0, 1, 1 give 2 for side 1 and 0
  // for side 5.
  int32_t side_member_count(int32_t s) override {
    int32_t n = 0;
    for (const auto& e : map) n += e.side == s ? 1 : 0;
    return n;
  }
  ScriptedEntity* current_entity() override { return current; }
  void current_entity_set(ScriptedEntity* e) override { current = e; }
  // Copies the values, so a row stays good after the caller's array changes; a count of 0 still
  // records an empty row.
  void side_stages_publish(int32_t s, const int32_t* values, int32_t count) override {
    published.push_back({s, std::vector<int32_t>(values, values + count)});
  }
  void flow_send_hit(uint32_t value) override { hits.push_back(value); }
  void flow_send_stage_end(int32_t stage, uint32_t value) override { stage_ends.push_back(stage); }
  void flow_mark_side_result() override { side_results += 1; }
  uint8_t online_running() override { return online; }
  // Adds to three vectors at once, so index i in each is the same burst. The colour is read
  // through its pointer and must not be null.
  void particle_burst(const Vec4*, int32_t count, const Vec4* colour, float speed) override {
    bursts.push_back(count);
    burst_colours.push_back(*colour);
    burst_speeds.push_back(speed);
  }

  struct Row {
    int32_t side;
    std::vector<int32_t> values;
  };
  uint8_t single = 0;
  uint8_t online = 0;
  int32_t side = 0;
  std::vector<ScriptedSideEntry> map;
  ScriptedEntity* current = nullptr;
  std::vector<Row> published;
  std::vector<uint32_t> hits;
  std::vector<int32_t> stage_ends;
  int32_t side_results = 0;
  std::vector<int32_t> bursts;
  std::vector<Vec4> burst_colours;
  std::vector<float> burst_speeds;
};

class ScriptedTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // A fixed seed gives each test the same run of random draws.
    mt19937_seed(&game_random(), 5489u);
    scripted_entity_globals_reset();
    script_context_init(&context);
    script_context_create(&context);
    ASSERT_NE(context.host, nullptr);
    service_registry->slots[script_service_slot] = context.host;
    entity_script_bridge_set(&script_entity_bridge());
    scripted_entity_services_set(&flow);
  }
  void TearDown() override {
    world_exit_clear();
    entity_script_bridge_set(nullptr);
    scripted_entity_services_set(nullptr);
    script_context_close_host(&context);
    script_context_destroy(&context);
    service_registry->slots[script_service_slot] = nullptr;
    WorldTest::TearDown();
  }


 public:
  lua_State* L() const { return context.host->state; }
  // Runs the text; "" when it ran, else the message.
  std::string run(const std::string& code) {
    const int top = lua_gettop(L());
    std::string error;
    // The message sits on the Lua stack, so it is copied into the string before lua_settop drops
    // it.
    if (luaL_loadstring(L(), code.c_str()) != 0 || lua_pcall(L(), 0, 0, 0) != 0) error = lua_tostring(L(), -1);
    lua_settop(L(), top);
    return error;
  }
  double number(const std::string& expr) {
    const int top = lua_gettop(L());
    // Stays the result when the text fails to compile or raises an error; a nil result gives 0
    // instead, as lua_tonumber does.
    double v = -9999.0;
    if (luaL_loadstring(L(), ("return " + expr).c_str()) == 0 && lua_pcall(L(), 0, 1, 0) == 0) v = lua_tonumber(L(), -1);
    lua_settop(L(), top);
    return v;
  }
  // Pushes the value of the Lua expression (a table).
  void push(const std::string& expr) {
    ASSERT_EQ(luaL_loadstring(L(), ("return " + expr).c_str()), 0);
    ASSERT_EQ(lua_pcall(L(), 0, 1, 0), 0) << lua_tostring(L(), -1);
  }
  // A scripted entity from the table expression, at the position.
  ScriptedEntity* make(const std::string& table, Vec4 at = Vec4{0, 0, 0, 1}) {
    push(table);
    const int top = lua_gettop(L());
    auto* e = new ScriptedEntity(&at, L());
    EXPECT_EQ(lua_gettop(L()), top - 1);  // the table went into the registry
    return e;
  }
  // The registry's references that hold tables (freed ones hold numbers).
  int32_t table_references() {
    // Takes in tables under number keys whoever stored them, so compare a count before with one
    // after.
    int32_t n = 0;
    lua_pushnil(L());
    while (lua_next(L(), LUA_REGISTRYINDEX) != 0) {
      if (lua_type(L(), -2) == LUA_TNUMBER && lua_type(L(), -1) == LUA_TTABLE) n += 1;
      // Drops the value but keeps the key, which lua_next needs to find the following pair.
      lua_pop(L(), 1);
    }
    return n;
  }

  ScriptContext context;
  RecordingScriptedServices flow;
};

}  // namespace vantor::test
