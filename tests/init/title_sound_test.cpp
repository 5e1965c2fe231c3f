// The running title's sound: game initialisation starts no sound; the
// start-up state's loading step creates the sound layer, a fixed step
// publishes it once its start-up has run (its tracks those the parameter
// block names), a triggered sound is played by the
// worker at the emitter's position, and the shutdown joins the worker. In
// play the sound step reads the script's cue values and overlap switch and
// measures the players against the zones of the radius objects.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "core/shared/shared_object.h"
#include "entities/entity/radius_objects.h"
#include "entities/participants/participant.h"
#include "frontend/flow/startup_state.h"
#include "game/data/data_lookup.h"
#include "game/data/data_params.h"
#include "game/data/data_records.h"
#include "game/flow/flow_services.h"
#include "game/flow/frame.h"
#include "game/flow/game_main.h"
#include "game/flow/game_object.h"
#include "game/play/play_session.h"
#include "init/host_connections.h"
#include "init/title_start.h"
#include "kiln/cvar/cvar.h"
#include "kiln/soundmw/api.h"
#include "platform/system/service_registry.h"
#include "render/camera/projection.h"
#include "script/script_game_vars.h"
#include "sound/frontend/sound_content.h"
#include "sound/frontend/sound_game_services.h"
#include "sound/frontend/sound_layer.h"
#include "sound/frontend/sound_track.h"
#include "sound/frontend/sound_triggers.h"
#include "support/play_harness.h"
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

TEST(TitleSound, TheLoadingStepCreatesTheLayerWhichPlaysTriggersAndIsJoinedAtShutdown) {
  const test::TempDir user;
  kiln::cvar::SetFlag("sound_null_sink", "true");
  ASSERT_TRUE(test::title_start(user.path()));
  // Game initialisation leaves the sound to the front end (a stopped layer
  // of an earlier run may still be kept).
  const auto live = [] { return sound_layer_instance != nullptr && !sound_layer_instance->stop_requested.load(); };
  EXPECT_FALSE(live());
  EXPECT_EQ(sound_layer_published, nullptr);
  bool live_while_loading = false;
  ASSERT_TRUE(wait_until([&] {
    (void)run_frame();
    live_while_loading = live_while_loading || (startup_load_phase == 1 && live());
    return sound_layer_published != nullptr;
  }));
  // Posted with the start-up's other background loads, whose drain waits
  // for it.
  EXPECT_TRUE(live_while_loading);
  SoundLayer* layer = sound_layer_published;
  EXPECT_EQ(static_cast<SoundLayerBase*>(layer), sound_layer_instance);
  EXPECT_FALSE(layer->project.is_null());
  // The tracks are the ones the shared parameter block names (the layer
  // started the first; the front end has gone on to its own since).
  const auto* params = static_cast<const SharedParams*>(global_params_get());
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(sound_game_services().startup_track_name(), params->startup_track);
  EXPECT_EQ(sound_game_services().default_track_name(), params->default_track);
  EXPECT_STREQ(params->startup_track, kStartupTrack);
  EXPECT_STREQ(params->default_track, kDefaultTrack);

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

TEST(TitleSound, TheStepMeasuresThePlayersInZonesWhileTheScriptSwitchesItOn) {
  const ScriptGameVars saved = script_game_vars;
  test::PlayHarness play;
  ASSERT_TRUE(play.start());
  // Two live players, the first inside a zone, the second far from it.
  const Vec4 inside{0.0f, 0.0f, 0.0f, 1.0f}, outside{500.0f, 0.0f, 0.0f, 1.0f};
  for (const Vec4* at : {&inside, &outside}) {
    auto* p = new Participant(at, "");
    object_set_local(&p->shared, true);
    p->radius = 1.0f;
  }
  auto* zone = new WorldObject(&inside, 0, "");
  zone->radius = 5.0f;
  ObjectListNode zone_node{zone};
  object_list_append(&script_zone_list(), &zone_node);

  struct Case {
    uint8_t overlap;
    float level;
  };
  const Case cases[] = {{0, 1.0f}, {1, 1.0f - 0.5f * kOverlapFactor}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.overlap));
    script_game_vars.overlap_measure_enabled = c.overlap;
    track_level = 1.0f;
    play.frames(1);
    EXPECT_FLOAT_EQ(track_level, c.level);
  }
  // The one-off cue takes the script's first value less its second.
  script_game_vars.cue_value_a = 3.5f;
  script_game_vars.cue_value_b = 1.0f;
  EXPECT_FLOAT_EQ(sound_game_services().cue_first() - sound_game_services().cue_second(), 2.5f);

  object_list_unlink(&zone_node);
  play.stop();
  script_game_vars = saved;
}

// The track's cue reads the mode of the registered play session; with none
// there is no mode.
TEST(TitleSound, TheCueModeIsThePlaySessionsMode) {
  test::PlayHarness play;
  ASSERT_TRUE(play.start());
  PlaySessionObject session;
  service_registry_set(play_rules_slot, &session);
  for (int32_t mode : {17, 4}) {
    session.mode_id = mode;
    uint32_t read = 0;
    EXPECT_TRUE(sound_game_services().cue_mode(&read));
    EXPECT_EQ(read, uint32_t(mode));
  }
  service_registry_set(play_rules_slot, nullptr);
  uint32_t read = 0;
  EXPECT_FALSE(sound_game_services().cue_mode(&read));
  play.stop();
}

}  // namespace
}  // namespace vantor
