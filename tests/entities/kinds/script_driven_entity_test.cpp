/*
 * Checks an entity whose fields and behaviour come from a Lua table. Each test stores a table in
 * the global D, builds the entity from it, then looks at both sides: the C++ fields pulled from
 * the table and the Lua globals written by handlers. D stays reachable after construction, so a
 * test can read or change the table while the entity lives.
 */
#include <gtest/gtest.h>

#include "entities/kinds/script_driven_entity.h"
#include "tests/entities/scripted/scripted_fixture.h"

namespace vantor::test {
namespace {

using ScriptDrivenTest = ScriptedTest;

ScriptDrivenEntity* driven(ScriptedTest& t, lua_State* L, const char* expr) {
  t.run(std::string("D = ") + expr);
  // The constructor has to take this table off the stack: the next test builds two entities and
  // expects the same stack height after both.
  lua_getglobal(L, "D");
  const Vec4 at{0, 0, 0, 1};
  return new ScriptDrivenEntity(&at, L);
}

TEST_F(ScriptDrivenTest, TheHandlerTableRunsAndTheTableSteersTheObject) {
  const int32_t before = table_references();
  ScriptDrivenEntity* e = driven(*this, L(), R"({
    radius = 5, size = 2, uses_grid = true,
    handlers = {
      on_update = function(t) t.velocity = {1, 2}; t.angle = 0.5; t.colour = {0.1, 0.2, 0.3, 0.4} end,
      on_contact = function(t) contacts = (contacts or 0) + 1 end,
      on_destroy = function(t) gone = 1 end,
    }})");
  EXPECT_FLOAT_EQ(e->radius, 5.0f);
  EXPECT_FLOAT_EQ(e->scale_x, 2.0f);
  // A separate handlers table gets its own registry reference; without one the two are equal, as
  // the outline test checks.
  EXPECT_NE(e->method_ref, e->script_ref);
  e->update();
  // The pull follows the handler: a missing entry reads 0.
  EXPECT_FLOAT_EQ(e->velocity.x, 1.0f);
  EXPECT_FLOAT_EQ(e->velocity.y, 2.0f);
  EXPECT_FLOAT_EQ(e->velocity.z, 0.0f);
  EXPECT_FLOAT_EQ(e->script_angle, 0.5f);
  EXPECT_FLOAT_EQ(e->colour[3], 0.4f);
  // The grid query publishes the velocity back.
  EXPECT_EQ(number("#D.velocity"), 3.0);
  // A contact into the surface hands the script the reflection; sliding does nothing.
  const Vec4 n{-1, 0, 0, 0};
  // Velocity (1, 2, 0) dot n is -1, so it moves into the surface; v - 2(v.n)n gives (-1, 2, 0).
  e->on_contact(&n);
  EXPECT_EQ(number("contacts"), 1.0);
  EXPECT_EQ(number("D.reflected_velocity[1]"), -1.0);
  const Vec4 side{0, 0, 1, 0};
  e->on_contact(&side);
  EXPECT_EQ(number("contacts"), 1.0);
  // Flag C keeps hits from killing.
  ASSERT_EQ(run("D.ignore_hits = true"), "");
  // Setting a field in D changes only the table; the entity sees it after a pull.
  kind29_pull_script_fields(e);
  const HitRecord hit{nullptr, nullptr, 1, 0};
  e->hit(&hit);
  EXPECT_TRUE(services.kills.empty());
  delete e;
  EXPECT_EQ(number("gone"), 1.0);
  EXPECT_EQ(table_references(), before);
}

TEST_F(ScriptDrivenTest, TheTablePushAndTheHandlersReachTheScript) {
  lua_State* L = this->L();
  ScriptDrivenEntity* e =
      driven(*this, L, "{n = 7, handlers = {tag = 3, ping = function(h) pinged = h.tag end}}");
  const int top = lua_gettop(L);
  ASSERT_TRUE(script_driven_push_table(e, L));
  lua_getfield(L, -1, "n");
  EXPECT_EQ(lua_tonumber(L, -1), 7.0);
  lua_pop(L, 1);
  script_driven_pop_table(e, L);
  EXPECT_EQ(lua_gettop(L), top);
  EXPECT_TRUE(script_driven_has_handler(e, "ping"));
  EXPECT_FALSE(script_driven_has_handler(e, "pong"));
  // The handler gets the handler table as its one argument.
  EXPECT_EQ(script_driven_call_handler(e, "ping"), 1);
  EXPECT_EQ(number("pinged"), 3.0);
  EXPECT_EQ(script_driven_call_handler(e, "pong"), 0);
  delete e;
  // Without a handler table the description serves as one.
  e = driven(*this, L, "{n = 9, ping = function(h) pinged = h.n end}");
  EXPECT_EQ(script_driven_call_handler(e, "ping"), 1);
  EXPECT_EQ(number("pinged"), 9.0);
  delete e;
  EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(ScriptDrivenTest, TheOutlineStopsAtTheFirstMissingSegment) {
  // A missing segment still yields one zero point before reading stops, so a count of 5 over two
  // segments gives 1, 3, 5, 7, 0. A number in place of a segment or point adds nothing.
  const struct {
    const char* table;
    std::vector<float> xs;  // x of each point read
  } rows[] = {
      {"{outline = {5, {{1,2},{3,4}}, {{5,6},{7,8}}}}", {1, 3, 5, 7, 0}},
      {"{outline = {-1, {{1,2},{3,4}}}}", {}},
      {"{outline = {1e12, {{1,2},{3,4}}}}", {1, 3, 0}},
      {"{outline = {4, {{1,2},{3,4}}, 9}}", {1, 3}},
      {"{outline = {4, {{1,2}, 5}}}", {1}},
      {"{outline = 3}", {}},
      {"{}", {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.table);
    ScriptDrivenEntity* e = driven(*this, L(), r.table);
    ASSERT_EQ(e->outline_point_count, int32_t(r.xs.size()));
    for (size_t i = 0; i < r.xs.size(); ++i) EXPECT_FLOAT_EQ(e->outline_points[i][0], r.xs[i]) << i;
    EXPECT_EQ(e->method_ref, e->script_ref);
    EXPECT_EQ(e->setting_a, 2);
    EXPECT_EQ(e->setting_b, 50);
    delete e;
  }
}

}  // namespace
}  // namespace vantor::test
