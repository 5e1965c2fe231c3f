// The running title's sound: game initialisation creates the sound layer,
// a fixed step publishes it once its start-up has run, a triggered sound is
// played by the worker at the emitter's position, and the shutdown joins
// the worker.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "game/data/data_params.h"
#include "game/flow/flow_services.h"
#include "game/flow/frame.h"
#include "game/flow/game_main.h"
#include "game/flow/game_object.h"
#include "init/host_connections.h"
#include "init/title_start.h"
#include "kiln/cvar/cvar.h"
#include "kiln/soundmw/api.h"
#include "platform/system/service_registry.h"
#include "render/camera/projection.h"
#include "sound/frontend/sound_layer.h"
#include "sound/frontend/sound_triggers.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "support/title_run.h"
#include "support/wait_until.h"

namespace vantor {
namespace {

namespace mw = kiln::soundmw;

// Started instances of the layer's event system at x, under its lock.
bool instance_at(SoundLayer* layer, float x) {
  LockGuard guard(&layer->state_lock);
  mw::EventSystem* s = mw::event_system_get(layer->event_system);
  for (mw::EventInstance* i = s ? s->instances.head : nullptr; i; i = i->link.next)
    if (i->mode != mw::kEventModeInfoOnly && i->start_time != 0 && i->position.x == x) return true;
  return false;
}

TEST(TitleSound, TheLayerStartsWithTheGamePlaysTriggersAndIsJoinedAtShutdown) {
  const test::TempDir user;
  kiln::cvar::SetFlag("sound_null_sink", "true");
  ASSERT_TRUE(test::title_start(user.path()));
  SoundLayerBase* created = sound_layer_instance;
  ASSERT_NE(created, nullptr);
  ASSERT_TRUE(wait_until([] {
    (void)run_frame();
    return sound_layer_published != nullptr;
  }));
  SoundLayer* layer = sound_layer_published;
  EXPECT_EQ(static_cast<SoundLayerBase*>(layer), created);
  EXPECT_FALSE(layer->project.is_null());

  // The pan comes from the camera the title's frames build.
  (void)run_frame();
  const Vec4 left{-0.5f, 0.25f, 2.0f, 1.0f};
  Vec4 v;
  vec4_transform_mat4(&v, &left, &camera_view_projection);
  const float pan = v.w != 0.0f && std::isfinite(v.x / v.w) ? v.x / v.w : 0.0f;
  sound_trigger_at(3, &left);
  EXPECT_TRUE(wait_until([&] {
    (void)run_frame();
    return instance_at(layer, pan);
  }));

  game_shutdown();
  EXPECT_EQ(thread_is_running(*layer), 0);
  EXPECT_EQ(sound_layer_published, nullptr);
  EXPECT_TRUE(layer->event_system.is_null());
  test::title_end();
}

}  // namespace
}  // namespace vantor
