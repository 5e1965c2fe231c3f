// The mixer on SDL's audio thread (the dummy driver in tests) while the
// test thread, like the sound worker, starts, steers, stops and reclaims
// events (the music's tracks among them, whose segments the music player
// plans ahead of the mix) and frees group data.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <thread>

#include "kiln/audio/audio_system.h"
#include "kiln/cvar/cvar.h"
#include "kiln/soundmw/api.h"
#include "sound/formats/registration.h"
#include "sound/frontend/sound_content.h"
#include "tests/sound/sound_support.h"
#include "tests/support/wait_until.h"
#include "support/source_dir.h"

namespace vantor {
namespace {

namespace mw = kiln::soundmw;

// Opens the sample project with the null sink turned off, then lets three threads work on one
// event system: the output thread mixes, a helper thread keeps moving the info-only form of an
// event, and the test thread starts, pauses, stops and updates events. After each update the test
// thread looks through the captured output for a sample other than zero. The helper is joined
// before the group's data is freed and the system released, because it uses the group handle until
// then.
TEST(PlaybackThreads, TheOutputThreadMixesWhileControlCallsRun) {
  const std::filesystem::path root = std::filesystem::path(VANTOR_SOURCE_DIR) / "sample" / "game";
  test::sound_files_root(root);
  // The flag stays off across create and init, so this system gets real output, and goes back on
  // right after init for whatever the process sets up next.
  kiln::cvar::SetFlag("sound_null_sink", "false");
  sound_formats_register();
  mw::EventSystemHandle es;
  ASSERT_EQ(mw::event_system_create(&es), mw::kOk);
  mw::LowLevelHandle ll;
  ASSERT_EQ(mw::event_system_get_lowlevel(es, &ll), mw::kOk);
  ASSERT_EQ(mw::lowlevel_set_output_mode(ll, mw::kOutputModeConsole), mw::kOk);
  ASSERT_EQ(mw::event_system_init(es, 128, 128, nullptr, 0), mw::kOk);
  kiln::cvar::SetFlag("sound_null_sink", "true");
  const mw::FileCallbacks c = test::sound_file_callbacks();
  ASSERT_EQ(mw::lowlevel_set_file_callbacks(ll, c.open, c.close, c.read, c.seek, nullptr, nullptr, -1), mw::kOk);
  ASSERT_EQ(mw::event_system_set_media_path(es, kSoundMediaPath), mw::kOk);
  mw::ProjectHandle project;
  ASSERT_EQ(mw::event_system_load_project(es, "vantor.vev", nullptr, &project), mw::kOk);
  kiln::audio::AudioSystem* output = mw::event_system_output(es);
  ASSERT_NE(output, nullptr);

  mw::GroupHandle g;
  ASSERT_EQ(mw::project_get_group(project, sound_group_for_id(0), 0, &g), mw::kOk);
  ASSERT_EQ(mw::group_load_data(g, 0, 0), mw::kOk);
  std::atomic<bool> heard{false};
  // A second caller steering the template while the first plays.
  std::atomic<bool> stop{false};
  std::thread steer([&] {
    mw::EventHandle info;
    for (int i = 0; !stop.load(); ++i) {
      if (mw::group_get_event(g, sound_event_name(0), mw::kEventModeInfoOnly, &info) != mw::kOk) continue;
      // x runs through -1, 0 and 1 as i counts, so the position keeps changing while instances of
      // the event play.
      const mw::Vector3 p{float(i % 3) - 1.0f, 0.0f, 1.0f}, v{};
      mw::event_set_3d_attributes(info, &p, &v, nullptr);
      std::this_thread::yield();
    }
  });
  mw::GroupHandle tracks;
  ASSERT_EQ(mw::project_get_group(project, kTrackGroup, 0, &tracks), mw::kOk);
  // At least 60 rounds run even when sound is heard at once, so that the pause, stop and track
  // branches below are all reached. In silence the loop gives up after 200 rounds, at least 400 ms
  // of sleeping.
  for (int round = 0; round < 200 && (!heard.load() || round < 60); ++round) {
    mw::EventHandle e;
    if (mw::group_get_event(g, sound_event_name(round % 4), mw::kEventModeDefault, &e) == mw::kOk) {
      mw::event_start(e);
      mw::event_set_volume(e, 0.8f);
      mw::event_set_paused(e, round % 5 == 4);
      if (round % 7 == 6) mw::event_stop(e, 1);
    }
    // Rounds 0, 20 and 40 play sample_track; 10, 30 and 50 play front_theme. Round 20 pauses its
    // track and round 30 stops its own, passing 0 where the sounds above pass 1.
    if (round % 10 == 0) {
      mw::EventHandle track;
      if (mw::group_get_event(tracks, round % 20 ? "front_theme" : "sample_track", mw::kEventModeDefault, &track) ==
          mw::kOk) {
        mw::event_start(track);
        mw::ParameterHandle p;
        if (mw::event_get_parameter(track, kTrackValueParameter, &p) == mw::kOk) mw::parameter_set_value(p, 0.01f * round);
        mw::event_set_paused(track, round % 30 == 20);
        if (round % 40 == 30) mw::event_stop(track, 0);
      }
    }
    mw::event_system_update(es);
    const std::vector<float> frames = output->capture().latest(1024);
    for (float s : frames) heard = heard.load() || s != 0.0f;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  stop = true;
  steer.join();
  EXPECT_TRUE(heard.load()) << "the output thread never mixed a sound";
  EXPECT_GT(output->capture().total_frames(), 0u);
  ASSERT_EQ(mw::group_free_data(g, 0, 1), mw::kOk);
  EXPECT_EQ(mw::event_system_release(es), mw::kOk);
}

}  // namespace
}  // namespace vantor
