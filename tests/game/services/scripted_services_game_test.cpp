// The game's side of the scripted entities' services: the time bank counts
// down unless the play's script context has its camera running.
#include <gtest/gtest.h>

#include "core/bases/script_camera.h"
#include "entities/scripted/scripted_services.h"
#include "game/services/scripted_services_game.h"
#include "platform/system/service_registry.h"
#include "script/host/script_host.h"

namespace vantor {
namespace {

TEST(GameScriptedServices, TheBankRunsUnlessTheScriptCameraDoes) {
  if (service_registry == nullptr) service_registry_create();
  ScriptCamera camera;
  ScriptContext context;
  struct Case {
    bool context, camera;
    uint8_t active, clear;
  } cases[] = {{false, false, 0, 1}, {true, false, 0, 1}, {true, true, 0, 1}, {true, true, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.context << c.camera << int(c.active));
    camera.active = c.active;
    context.camera = c.camera ? &camera : nullptr;
    service_registry_set(game_service_slot, c.context ? &context : nullptr);
    EXPECT_EQ(game_scripted_services().linked_flag_clear(), c.clear);
  }
  service_registry_set(game_service_slot, nullptr);
}

}  // namespace
}  // namespace vantor
