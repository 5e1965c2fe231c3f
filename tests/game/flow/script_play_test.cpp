// End to end: the sample item's script from the sample data root, on a play
// script context made as play start makes it, over the title's fixed steps:
// the entry waits the time the sleep rule gives, then its spawns reach the
// factory with their packed positions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/bases/shaped_kind.h"
#include "entities/exit_clear.h"
#include "game/flow/constants.h"
#include "game/spawn/entity_factory.h"
#include "game/services/script_services.h"
#include "game/spawn/spawn_constants.h"
#include "platform/system/file_layer.h"
#include "render/constants.h"
#include "script/host/script_files.h"
#include "script/host/script_host.h"
#include "script/host/script_libraries.h"
#include "shapes/kinds/shaped_kind_default.h"
#include "support/source_dir.h"
#include "tools/sample_scripts.h"

namespace vantor {
namespace {

struct Spawned {
  int32_t kind;
  Vec4 p;
};
std::vector<Spawned> g_spawned;

template <int K>
Entity* record(const Vec4* p, const EntityMakeArgs&) {
  g_spawned.push_back({K, *p});
  return nullptr;
}

// The default rectangle: flat, facing +z.
class FlatField : public ShapedKindDefault {
 public:
  FlatField() : ShapedKindDefault(100.0f, 60.0f, 4.0f) { bounds = Vec4{100.0f, 60.0f, 10.0f, 0.0f}; }
};

TEST(ScriptPlay, TheSampleItemsEntryWaitsThenSpawnsThroughTheFactory) {
  while (search_root_count() > 0) search_root_remove(search_root_get(0));
  search_subdirs()[0] = "";
  search_subdirs()[1] = nullptr;
  const std::string root = std::string(VANTOR_SOURCE_DIR) + "/sample/game/";
  ASSERT_TRUE(search_root_add(root.c_str()));
  FlatField field;
  play_field_shape = &field;
  entity_kind_register(2, 2, record<2>);
  entity_kind_register(3, 6, record<3>);
  entity_kind_register(5, 3, record<5>);
  script_game_services_set(&game_script_services());

  // Play start, then play begin.
  auto* context = new ScriptContext;
  script_context_init(context);
  script_context_create(context);
  script_context_run_file(context, tools::kSampleItemName);
  script_context_start_entry(context);
  script_context_notify(context);
  // The file's loader thread is done; the entry sleeps.
  ASSERT_EQ(context->host->pool->active.size(), 2u);
  EXPECT_EQ(context->host->pool->active[0]->run_state, kThreadFinished);
  EXPECT_EQ(context->host->pool->active[1]->run_state, kThreadSleeping);

  // The sleep rule: the step at which half a second less the steps is below zero.
  int expected_steps = 0;
  for (float left = 0.5f; !(left < 0.0f); left = float(left - flow_constants::kFixedStep)) ++expected_steps;
  int steps = 0;
  while (g_spawned.empty() && steps < 1000) {
    script_context_step(context, flow_constants::kFixedStep);
    ++steps;
  }
  EXPECT_EQ(steps, expected_steps);
  // The entry sleeps again before its second part.
  ASSERT_EQ(context->host->pool->active.size(), 1u);
  EXPECT_EQ(context->host->pool->active[0]->run_state, kThreadSleeping);

  ASSERT_EQ(g_spawned.size(), 1u + 4u + 8u);
  EXPECT_EQ(g_spawned[0].kind, 2);
  EXPECT_EQ(g_spawned[0].p.x, 10.0f);
  EXPECT_EQ(g_spawned[0].p.y, 20.0f);
  EXPECT_EQ(g_spawned[0].p.z, 0.0f);
  EXPECT_EQ(g_spawned[0].p.w, 1.0f);
  const float m = render_constants::kPlayAreaAnchorMargin;
  const float corners[4][2] = {{m - 100, m - 60}, {100 - m, m - 60}, {100 - m, 60 - m}, {m - 100, 60 - m}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(g_spawned[1 + i].kind, 5);
    EXPECT_EQ(g_spawned[1 + i].p.x, corners[i][0]);
    EXPECT_EQ(g_spawned[1 + i].p.y, corners[i][1]);
  }
  for (int i = 0; i < 8; ++i) {
    const Spawned& s = g_spawned[5 + i];
    EXPECT_EQ(s.kind, 3);
    EXPECT_NEAR(std::hypot(s.p.x, s.p.y), 30.0f, 1e-3f);
    EXPECT_EQ(s.p.z, 0.0f);
  }
  EXPECT_NEAR(g_spawned[5].p.x, -30.0f, 1e-4f);  // the ring starts on the -x side

  // Play end; the objects the script placed go as at the title's exit.
  script_context_close_host(context);
  script_context_destroy(context);
  delete context;
  world_exit_clear();
  script_game_services_set(nullptr);
  entity_kind_table_clear();
  first_spawn_flags_clear();
  play_field_shape = nullptr;
  while (search_root_count() > 0) search_root_remove(search_root_get(0));
  search_subdirs()[0] = nullptr;
}

TEST(ScriptPlay, TheBrokenSampleScriptsFailWithTheirMessagesAndThePlayGoesOn) {
  while (search_root_count() > 0) search_root_remove(search_root_get(0));
  search_subdirs()[0] = "";
  search_subdirs()[1] = nullptr;
  const std::string root = std::string(VANTOR_SOURCE_DIR) + "/sample/game/";
  ASSERT_TRUE(search_root_add(root.c_str()));
  ScriptHost host;
  script_host_construct(&host);
  ASSERT_TRUE(script_host_open(&host));
  open_game_library(&host);
  const struct {
    const char* path;
    int status;
    const char* slot;
  } cases[] = {
      {"scripts\\runtime_error.lua", LUA_ERRRUN, "spawn_at: the kind must be a number"},
      {"scripts\\syntax_error.lua", LUA_ERRSYNTAX, "scripts\\syntax_error.lua:"},
      {"scripts\\two_values.lua", 0, "7"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(script_file_run(host.state, c.path), c.status) << c.path;
    ASSERT_EQ(lua_gettop(host.state), 1);
    EXPECT_NE(std::string(lua_tostring(host.state, -1)).find(c.slot), std::string::npos) << lua_tostring(host.state, -1);
    lua_settop(host.state, 0);
  }
  script_host_close(&host);
  while (search_root_count() > 0) search_root_remove(search_root_get(0));
  search_subdirs()[0] = nullptr;
}

}  // namespace
}  // namespace vantor
