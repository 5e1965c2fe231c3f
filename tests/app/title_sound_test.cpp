// The real title on the sample game root, headless, with its sound mixed
// into the null sink a frame at a time: the front end's background track
// (the music's front-end theme) sounds while the menu is idle; the play has
// its item's track (the play's theme) with the level it feeds each frame; pausing the play lowers the game's fades and
// pauses its sounds, and resuming restores them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "game/flow/state_manager.h"
#include "game/flow/state_requests.h"
#include "game/play/play_phase.h"
#include "game/play/play_session.h"
#include "gl_title_capture.h"
#include "kiln/cvar/cvar.h"
#include "title_boot.h"
#include "kiln/audio/audio_system.h"
#include "kiln/soundmw/api.h"
#include "platform/threads/sync.h"
#include "sound/formats/categories.h"
#include "sound/frontend/sound_content.h"
#include "sound/frontend/sound_handlers.h"
#include "sound/frontend/sound_layer.h"
#include "sound/frontend/sound_track.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"
#include "tools/sample_sound.h"

namespace vantor::host {
namespace {

namespace mw = kiln::soundmw;

constexpr int kFrameLimit = 3000;
// Frames of mixed output per title frame at the null sink's 48 kHz, which
// mixes only when asked.
constexpr uint32_t kMixFrames = 800;
constexpr int kSettleFrames = 40;

struct Heard {
  int frames = 0;
  bool menu_reached = false;
  std::string menu_track;
  float menu_peak = 0.0f;
  uint32_t menu_theme = 0;
  std::string play_track;
  float play_peak = 0.0f;
  uint32_t play_theme = 0;
  float level_sent = -1.0f;
  float level_kept = -1.0f;
  bool paused_reached = false;
  bool track_paused = false;
  float paused_fade = -1.0f;
  float paused_peak = 1.0f;
  bool track_resumed = false;
  float resumed_fade = -1.0f;
  float resumed_peak = 0.0f;
} g_heard;

// The theme the music player plays for the tracks.
uint32_t music_theme(SoundLayer* layer) {
  LockGuard guard(&layer->state_lock);
  return mw::music_theme_playing(mw::event_system_get(layer->event_system));
}

float peak_of_latest(SoundLayer* layer) {
  const std::vector<float> frames = mw::event_system_output(layer->event_system)->capture().latest(kMixFrames * 4);
  float peak = 0.0f;
  for (float v : frames) peak = std::max(peak, std::fabs(v));
  return peak;
}

// The track instance's event as the layer holds it (under its lock).
mw::EventHandle track_event(SoundLayer* layer) {
  LockGuard guard(&layer->state_lock);
  const SoundHandle h = sound_track_handle;
  if (h.slot < 0 || size_t(h.slot) >= layer->instances.size()) return {};
  return layer->instances[size_t(h.slot)]->event;
}

float fade_volume(SoundLayer* layer) {
  LockGuard guard(&layer->state_lock);
  mw::SoundCategory* c = category_find(*layer, kFadeCategoryA);
  float v = -1.0f;
  if (c) category_get_volume(c, &v);
  return v;
}

// The run's steps, one call per title frame once the front end stands.
class Listener {
 public:
  void frame() {
    ++g_heard.frames;
    SoundLayer* layer = sound_layer_published;
    if (layer) mw::event_system_pump(layer->event_system, kMixFrames);
    if (g_heard.frames < until_) return;
    switch (stage_) {
      case 0:
        // The menu stands idle once a front end's track plays (the first
        // entry's, or the later entries' in a process that played before).
        if (!layer || !track_name ||
            (std::string(track_name) != tools::kFrontTrackTheme && std::string(track_name) != tools::kFrontTrackLoop))
          return;
        wait(kSettleFrames);
        stage_ = 1;
        return;
      case 1:
        g_heard.menu_reached = true;
        g_heard.menu_track = track_name;
        g_heard.menu_peak = peak_of_latest(layer);
        g_heard.menu_theme = music_theme(layer);
        play_request_item(0);
        stage_ = 2;
        return;
      case 2:
        if (!play_session_current() || !play_phase_is_running(0)) return;
        wait(kSettleFrames);
        stage_ = 3;
        return;
      case 3: {
        g_heard.play_track = track_name ? track_name : "";
        g_heard.play_peak = peak_of_latest(layer);
        g_heard.play_theme = music_theme(layer);
        // The level the track's event was given, and what the game keeps.
        mw::ParameterHandle p;
        if (mw::event_get_parameter(track_event(layer), kTrackLevelParameter, &p) == mw::kOk)
          mw::parameter_get_value(p, &g_heard.level_sent);
        g_heard.level_kept = track_level;
        play_phase_pause();
        wait(kSettleFrames);
        stage_ = 4;
        return;
      }
      case 4: {
        g_heard.paused_reached = play_is_suspended(0) != 0;
        int32_t paused = 0;
        mw::event_get_paused(track_event(layer), &paused);
        g_heard.track_paused = paused != 0;
        g_heard.paused_fade = fade_volume(layer);
        g_heard.paused_peak = peak_of_latest(layer);
        play_phase_resume();
        wait(kSettleFrames);
        stage_ = 5;
        return;
      }
      case 5: {
        int32_t paused = 1;
        mw::event_get_paused(track_event(layer), &paused);
        g_heard.track_resumed = paused == 0;
        g_heard.resumed_fade = fade_volume(layer);
        g_heard.resumed_peak = peak_of_latest(layer);
        state_manager_request_quit();
        stage_ = 6;
        return;
      }
      default:
        return;
    }
  }

 private:
  void wait(int frames) { until_ = g_heard.frames + frames; }
  int stage_ = 0;
  int until_ = 0;
};

TEST(TitleSoundTest, TheTracksSoundInTheMenuAndInPlayAndPauseHoldsTheGamesSounds) {
  g_heard = Heard{};
  test::boot_reset();
  vantor::test::TempDir dir;
  Listener listener;
  bool booted = false;
  test::TitleScript script;
  script.headless = true;
  // The sound worker fades on its own clock: the frames keep the display's pace.
  script.paced = true;
  script.frames = kFrameLimit;
  // The sound layer starts in the start-up's loading, after this.
  script.show = [] { kiln::cvar::SetFlag("sound_null_sink", "true"); };
  script.before_frame = [&listener, &booted](int frame) {
    if (!booted && test::boot_to_front_end(frame)) return;
    booted = true;
    listener.frame();
  };
  const test::TitleScriptRun run = test::run_title_with_script(test::sample_game_root(), dir.path(), script);
  kiln::cvar::SetFlag("sound_null_sink", "false");
  EXPECT_EQ(run.result, 0);
  ASSERT_TRUE(g_heard.menu_reached) << "after " << g_heard.frames << " frames";
  EXPECT_TRUE(g_heard.menu_track == tools::kFrontTrackTheme || g_heard.menu_track == tools::kFrontTrackLoop)
      << g_heard.menu_track;
  EXPECT_GT(g_heard.menu_peak, 0.1f);
  // The tracks are the music's cues: the front end's theme in the menus (its
  // loop after a play), the play's in play.
  EXPECT_TRUE(g_heard.menu_theme == tools::kFrontTheme || g_heard.menu_theme == tools::kFrontLoopTheme)
      << g_heard.menu_theme;
  // The item's own track, fed its level every frame.
  EXPECT_EQ(g_heard.play_track, tools::kSampleItemTrack);
  EXPECT_GT(g_heard.play_peak, 0.1f);
  EXPECT_EQ(g_heard.play_theme, tools::kPlayTheme);
  EXPECT_GT(g_heard.level_sent, 0.0f);
  EXPECT_LE(g_heard.level_sent, 1.0f);
  EXPECT_LE(g_heard.level_sent, g_heard.level_kept);
  // Paused: the track holds and the fades go down to their paused scale.
  EXPECT_TRUE(g_heard.paused_reached);
  EXPECT_TRUE(g_heard.track_paused);
  EXPECT_NEAR(g_heard.paused_fade, kPausedVolumeScale, 0.01f);
  EXPECT_LT(g_heard.paused_peak, g_heard.play_peak);
  // Resumed: back to the settings and sounding again.
  EXPECT_TRUE(g_heard.track_resumed);
  EXPECT_NEAR(g_heard.resumed_fade, 1.0f, 0.01f);
  EXPECT_GT(g_heard.resumed_peak, 0.1f);
}

}  // namespace
}  // namespace vantor::host
