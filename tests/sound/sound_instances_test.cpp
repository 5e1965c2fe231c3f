// The layer's controllable objects driven by their commands as the worker
// runs them: sound instances (open, play, fades, stop, lost events, stale
// handles), project references, music cues, spectrum analysers, and the
// game-facing wrappers that post for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "kiln/audio/audio_system.h"
#include "kiln/soundmw/api.h"
#include "kiln/soundmw/mixer.h"
#include "sound/frontend/sound_handlers.h"
#include "sound/frontend/sound_posting.h"
#include "sound/frontend/sound_projects.h"
#include "sound/frontend/sound_spectrum.h"
#include "sound/frontend/sound_track.h"
#include "sound/frontend/sound_triggers.h"
#include "tests/sound/sound_layer_support.h"
#include "tools/sample_sound.h"

namespace vantor {
namespace {

namespace mw = kiln::soundmw;
using test::SoundFiles;
using test::TestLayer;
using test::kLayerProjectPath;

// The small project with interactive music: a cue whose theme plays the
// effects bank's first entry, a cue that names id 0's event but starts no
// theme (the event stays a plain one), and one parameter.
tools::EventProjectModel project_with_music() {
  tools::EventProjectModel m = test::small_layer_project();
  m.music.cues = {{5, "theme"}, {6, "sfx_c/sfx_000"}};
  m.music.parameters = {{2, "tension"}};
  m.music.scenes = {{1, {{5, 20}}}};
  tools::EpMusicTheme theme;
  theme.id = 20;
  theme.settings[0] = 3;  // moves and stops at once
  theme.ids = {30};
  m.music.themes = {theme};
  tools::EpMusicSegment segment;
  segment.id = 30;
  segment.samples = {{tools::kSfxBankName, 0}};
  m.music.segments = {segment};
  return m;
}

class SoundInstances : public testing::Test {
 protected:
  SoundInstances() : files(project_with_music()) {}
  void SetUp() override { ASSERT_TRUE(t.started); }
  SoundHandle create(int32_t id, uint8_t mode_flag = 0) {
    return sound_instance_create_by_name(t.layer, kLayerProjectPath, sound_group_for_id(id), sound_event_name(id),
                                         mode_flag);
  }
  SoundInstance& instance(const SoundHandle& h) { return *t.layer.instances.at(size_t(h.slot)); }
  float event_volume(const SoundInstance& i) {
    float v = -1.0f;
    mw::event_get_volume(i.event, &v);
    return v;
  }
  void updates(int n) {
    for (int k = 0; k < n; ++k) t.update();
  }

  SoundFiles files;
  TestLayer t;
};

TEST_F(SoundInstances, AnInstanceOpensPlaysFadesOutAndIsReleasedOnItsStop) {
  const SoundHandle h = create(0, 1);
  ASSERT_EQ(h.slot, 0);
  SoundInstance& i = instance(h);
  EXPECT_EQ(i.in_use, 1);
  EXPECT_EQ(i.playing, 0);
  // Acquiring starts the event once.
  ASSERT_NE(mw::event_instance_get(i.event), nullptr);
  EXPECT_TRUE(mw::event_instance_get(i.event)->playing);
  EXPECT_EQ(i.base_volume, 1.0f);
  // A missing event opens nothing and keeps the slot free.
  const SoundHandle missing = create(2);
  EXPECT_EQ(missing.slot, -1);
  EXPECT_EQ(t.layer.instances.at(1)->in_use, 0);

  sound_command8_queue(t.layer, h, 0.0f, 0);
  t.update();
  EXPECT_EQ(i.playing, 1);
  EXPECT_EQ(event_volume(i), 1.0f);
  // Half a second of fade-out at 60 updates a second: 30 steps of 1/30.
  sound_command9_queue(t.layer, h, 0.5f, 1);
  t.update();
  EXPECT_EQ(i.playing, 1);
  EXPECT_NEAR(event_volume(i), 1.0f - 1.0f / 30.0f, 1e-4f);
  updates(15);
  EXPECT_NEAR(event_volume(i), 0.5f - 1.0f / 30.0f, 1e-3f);
  updates(20);
  EXPECT_EQ(i.playing, 0);
  EXPECT_EQ(i.in_use, 0);  // released on the stop
  // The slot goes to the next creation; the old handle names nothing.
  const SoundHandle next = create(1, 1);
  ASSERT_EQ(next.slot, 0);
  EXPECT_NE(next.serial, h.serial);
  sound_command10_queue(t.layer, h, 1);
  sound_command7_queue(t.layer, h);
  t.update();
  EXPECT_EQ(instance(next).in_use, 1);
  EXPECT_FALSE(mw::event_instance_get(instance(next).event)->paused);
}

TEST_F(SoundInstances, AFadeInFromSilenceRisesToTheEventsVolumeAndAPlayDuringAFadeOutTurnsIt) {
  const SoundHandle h = create(0, 1);
  SoundInstance& i = instance(h);
  sound_command8_queue(t.layer, h, 0.5f, 1);
  t.update();
  EXPECT_NEAR(event_volume(i), 1.0f / 30.0f, 1e-4f);
  updates(40);
  EXPECT_EQ(event_volume(i), 1.0f);  // lands on the base volume
  sound_command9_queue(t.layer, h, 0.5f, 0);
  updates(10);
  const float falling = event_volume(i);
  EXPECT_LT(falling, 0.7f);
  sound_command8_queue(t.layer, h, 0.5f, 1);  // playing: only the rate turns
  updates(5);
  EXPECT_GT(event_volume(i), falling);
  EXPECT_EQ(i.playing, 1);
  // An immediate stop silences and stops the event and keeps the instance.
  sound_command9_queue(t.layer, h, 0.0f, 0);
  t.update();
  EXPECT_EQ(i.playing, 0);
  EXPECT_EQ(i.in_use, 1);
  EXPECT_FALSE(mw::event_instance_get(i.event)->playing);
}

TEST_F(SoundInstances, ALostEventIsAcquiredAgainOnThePlayOrReleasesTheInstance) {
  // Mode 0: the middleware takes a finished event back.
  const SoundHandle h = create(0);
  SoundInstance& i = instance(h);
  const mw::EventHandle first = i.event;
  sound_command8_queue(t.layer, h, 0.0f, 0);
  sound_command9_queue(t.layer, h, 0.0f, 0);
  t.update();  // stopped; the update then reclaims it
  EXPECT_EQ(mw::event_instance_get(first), nullptr);
  // The play finds the handle stale, acquires a fresh event and it sounds.
  sound_command8_queue(t.layer, h, 0.0f, 0);
  t.update();
  EXPECT_EQ(i.playing, 1);
  ASSERT_NE(mw::event_instance_get(i.event), nullptr);
  EXPECT_TRUE(mw::event_instance_get(i.event)->playing);
  // Lost again with the release flag: a setter's answer releases it.
  sound_command9_queue(t.layer, h, 0.0f, 1);
  t.update();
  EXPECT_EQ(i.in_use, 0);
  // Setters of a free instance do nothing.
  EXPECT_EQ(sound_instance_set_property(&i, 0.5f), 0u);
  EXPECT_EQ(sound_instance_set_paused(&i, t.layer, 1), 0u);
}

TEST_F(SoundInstances, SettersReachTheEventAndSkipItWhileNotPlaying) {
  const SoundHandle h = create(0, 1);
  SoundInstance& i = instance(h);
  // Not playing: 1, and the event keeps its value.
  EXPECT_EQ(sound_instance_set_parameter(&i, "p1", 0.25f), 1u);
  EXPECT_EQ(mw::event_instance_get(i.event)->param_values[1], 0.0f);
  sound_command8_queue(t.layer, h, 0.0f, 0);
  sound_command11_queue(t.layer, h, "p1", 0.75f);
  sound_command13_queue(t.layer, h, 0.5f);
  const float at[4] = {1, 2, 3, 1}, zero[4] = {};
  sound_command12_queue(t.layer, h, at, zero);
  sound_command10_queue(t.layer, h, 1);
  t.update();
  mw::EventInstance* e = mw::event_instance_get(i.event);
  EXPECT_EQ(e->param_values[1], 0.75f);
  EXPECT_EQ(e->gain_factor, 0.5f);
  EXPECT_EQ(e->position.y, 2.0f);
  EXPECT_TRUE(e->paused);
  EXPECT_EQ(sound_instance_set_parameter(&i, "none", 1.0f), 0u);
  EXPECT_EQ(sound_instance_set_parameter_at(&i, 0, 0.5f), 1u);
  EXPECT_EQ(e->param_values[0], 0.5f);
}

TEST_F(SoundInstances, AProjectReferenceCachesGroupsOnceAndPlaysTheirEvents) {
  const SoundHandle h = sound_project_ref_create(t.layer, kLayerProjectPath);
  ASSERT_EQ(h.slot, 0);
  ProjectRecord* record = t.layer.projects.at(kLayerProjectPath);
  const int32_t uses = record->use_count;
  SoundProjectRef& ref = *t.layer.project_refs[0];
  sound_command21_queue(t.layer, h, kSoundGroupC);
  sound_command21_queue(t.layer, h, kSoundGroupC);
  sound_command23_queue(t.layer, h, kSoundGroupA, sound_event_name(0));  // not cached
  sound_command23_queue(t.layer, h, kSoundGroupC, sound_event_name(0));
  t.update();
  ASSERT_EQ(ref.groups.size(), 1u);
  EXPECT_EQ(*group_use_counter(ref.groups.begin()->second), 1);
  EXPECT_EQ(test::playing_instances(t).size(), 1u);
  EXPECT_EQ(sound_project_release_group(&ref, t.layer, "none"), 0u);
  sound_command20_queue(t.layer, h);
  t.update();
  EXPECT_EQ(ref.open, 0);
  EXPECT_TRUE(ref.groups.empty());
  EXPECT_EQ(record->use_count, uses - 1);
  // A project that is not there opens no reference.
  EXPECT_EQ(sound_project_ref_create(t.layer, "sound/none.vev").slot, -1);
}

TEST_F(SoundInstances, AMusicCuePlaysItsThemeThroughThePlayerAndTheCommandsSetItsParameters) {
  EXPECT_EQ(sound_music_cue_create(t.layer, "none").slot, -1);
  const SoundHandle h = sound_music_cue_create(t.layer, "theme");
  ASSERT_EQ(h.slot, 0);
  const size_t before = test::playing_instances(t).size();
  const uint32_t voices = mw::event_system_voice_count(t.layer.event_system);
  sound_command25_queue(t.layer, h);
  t.update();
  // The theme's segment sounds, and again after it; no plain event was
  // started for it.
  EXPECT_EQ(test::playing_instances(t).size(), before);
  EXPECT_GT(mw::event_system_voice_count(t.layer.event_system), voices);
  sound_command26_queue(t.layer, h);
  sound_command27_queue(t.layer, "tens", 0.625f);  // the first name it begins
  t.update();
  mw::event_system_pump(t.layer.event_system, 64);
  t.update();
  EXPECT_EQ(mw::event_system_voice_count(t.layer.event_system), voices);
  float v = 0.0f;
  ASSERT_EQ(mw::music_get_parameter_value(t.layer.music_system, 2, &v), mw::kOk);
  EXPECT_EQ(v, 0.625f);
  sound_command24_queue(t.layer, h);
  t.update();
  EXPECT_EQ(t.layer.music_cues[0]->open, 0);
  EXPECT_EQ(sound_music_cue_start(t.layer.music_cues[0]), 0u);
  // A cue that starts no theme does not make its event a music one.
  const SoundHandle plain = create(0, 1);
  ASSERT_GE(plain.slot, 0);
  EXPECT_FALSE(mw::event_instance_get(instance(plain).event)->music_event);
}

class SoundAnalysers : public SoundInstances {
 protected:
  void SetUp() override {
    SoundInstances::SetUp();
    instance_handle = create(0, 1);
    ASSERT_GE(instance_handle.slot, 0);
    sound_command8_queue(t.layer, instance_handle, 0.0f, 0);
    t.update();
  }
  // One running update after a block of mixed frames.
  void capture() {
    mw::event_system_pump(t.layer.event_system, 2048);
    t.update();
  }
  SoundHandle instance_handle;
};

TEST_F(SoundAnalysers, ACaptureFollowsTheInstanceAndAFailedFetchKeepsThePreviousOne) {
  EXPECT_EQ(spectrum_analyser_create(t.layer, kNullSoundHandle, 64), nullptr);
  SpectrumAnalyser* a = spectrum_analyser_create(t.layer, instance_handle, 64);
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(t.layer.analysers.size(), 1u);
  EXPECT_EQ(spectrum_value_at(a, 10), 0.0f);  // zeros until the first capture
  capture();
  float peak = 0.0f;
  for (int32_t k = 0; k < 63; ++k) peak = std::max(peak, spectrum_value_at(a, k));
  EXPECT_GT(peak, 0.05f);
  const float kept = spectrum_value_at(a, 5);
  mw::set_fault(mw::Fault::kSpectrum, mw::kErrNotFound);
  sound_command9_queue(t.layer, instance_handle, 0.0f, 0);  // silence follows
  capture();
  capture();
  mw::set_fault(mw::Fault::kSpectrum, 0);
  EXPECT_EQ(spectrum_value_at(a, 5), kept);
  capture();
  EXPECT_EQ(spectrum_value_at(a, 5), 0.0f);
  // The last value is never read; below 0 neither.
  EXPECT_EQ(spectrum_value_at(a, 63), 0.0f);
  EXPECT_EQ(spectrum_value_at(a, -1), 0.0f);

  int never = 0;
  spectrum_analyser_destroy(t.layer, reinterpret_cast<SpectrumAnalyser*>(&never));
  spectrum_analyser_destroy(t.layer, nullptr);
  EXPECT_EQ(t.layer.analysers.size(), 1u);
  SpectrumAnalyser* b = spectrum_analyser_create(t.layer, instance_handle, 32);
  SpectrumAnalyser* c = spectrum_analyser_create(t.layer, instance_handle, 32);
  spectrum_analyser_destroy(t.layer, a);
  ASSERT_EQ(t.layer.analysers.size(), 2u);
  EXPECT_EQ(t.layer.analysers[0], c);  // the last moved into the first's place
  EXPECT_EQ(t.layer.analysers[1], b);
}

TEST_F(SoundAnalysers, TheReadersWeighBandsAndTheTransformsStayFinite) {
  SpectrumAnalyser a;
  float values[2 * 6] = {2.0f, 4.0f, 1.0f, 0.0f, 3.0f, 9.0f};
  a.value_count = 6;
  a.values = a.front = values;
  a.back = values + 6;
  lock_create(a.value_lock);
  // Triangles of half width 2: the weight at distance 2 is 0.
  EXPECT_FLOAT_EQ(spectrum_band_sum(&a, 0, 2), 2.0f + 0.5f * 4.0f);
  EXPECT_FLOAT_EQ(spectrum_band_sum(&a, 2, 2), 0.5f * 4.0f + 1.0f + 0.5f * 0.0f);
  // The band stops at value_count - 2; half width 0 is the centre's value.
  EXPECT_FLOAT_EQ(spectrum_band_sum(&a, 4, 2), 0.5f * 0.0f + 3.0f);
  EXPECT_FLOAT_EQ(spectrum_band_sum(&a, 1, 0), 4.0f);
  EXPECT_EQ(spectrum_band_sum(&a, 5, 0), 0.0f);
  EXPECT_EQ(spectrum_band_sum(&a, 1, -1), 0.0f);
  spectrum_normalise(&a);
  EXPECT_FLOAT_EQ(values[0], 0.5f);
  EXPECT_FLOAT_EQ(values[1], 1.0f);
  EXPECT_FLOAT_EQ(values[4], 0.75f);
  EXPECT_EQ(values[5], 9.0f);  // the last value is left alone
  spectrum_to_log_scale(&a);
  EXPECT_FLOAT_EQ(values[1], 0.0f);
  EXPECT_FLOAT_EQ(values[0], std::log10(0.5f) * kSpectrumLogFactor);
  // A 0 takes the log of the smallest normal float: finite.
  EXPECT_TRUE(std::isfinite(values[3]));
  EXPECT_FLOAT_EQ(values[3], std::log10(std::numeric_limits<float>::min()) * kSpectrumLogFactor);
  lock_destroy(a.value_lock);
  a.values = a.front = a.back = nullptr;
}

// The wrappers post what their operations need, in order.
class SoundWrappers : public SoundInstances {
 protected:
  void SetUp() override {
    SoundInstances::SetUp();
    sound_layer_published = &t.layer;
    sound_listener_handle = sound_listener_create(t.layer);
    sound_commands_destroy(&t.layer, t.layer.command_buffers[0], t.layer.command_used[0]);
  }
  void TearDown() override { sound_game_side_reset(); }
  std::vector<uint32_t> codes() {
    std::vector<uint32_t> out;
    for (const void* r : test::front_records(t.layer)) out.push_back(sound_command_code(r));
    sound_commands_destroy(&t.layer, t.layer.command_buffers[0], t.layer.command_used[0]);
    return out;
  }
};

TEST_F(SoundWrappers, EachPostsItsCommandsAndTheVolumeSettersStoreFirst) {
  SoundHandle h;
  sound_instance_create(&h, 0);
  ASSERT_GE(h.slot, 0);
  sound_instance_restart(h);
  EXPECT_EQ(codes(), (std::vector<uint32_t>{9, 8}));
  sound_command10_post(h, 1);
  sound_command9_post(h);
  sound_command14_post(h, "p0");
  sound_command7_post(h);
  EXPECT_EQ(codes(), (std::vector<uint32_t>{10, 9, 14, 7}));
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, still[4] = {};
  sound_listener_place(identity, still);
  EXPECT_EQ(codes(), (std::vector<uint32_t>{1}));
  EXPECT_EQ(sound_centre_pan(), 0.0f);
  sound_volume_set_second(0.5f);
  sound_volume_set_first(0.25f);
  EXPECT_EQ(volume_setting_b, 0.5f);
  EXPECT_EQ(volume_setting_a, 0.25f);
  const auto records = test::front_records(t.layer);
  ASSERT_EQ(records.size(), 3u);
  const char* names[3] = {kVolumeCategoryB1, kVolumeCategoryB2, kVolumeCategoryA1};
  for (int k = 0; k < 3; ++k) {
    const auto& r = *static_cast<const SoundCommand3*>(records[size_t(k)]);
    EXPECT_EQ(r.name, names[k]);
    EXPECT_EQ(r.flag, 1);
  }
  codes();
  // Without a layer nothing is posted, the setting still changes.
  sound_layer_published = nullptr;
  sound_volume_set_first(0.75f);
  EXPECT_EQ(volume_setting_a, 0.75f);
  EXPECT_TRUE(codes().empty());
}

TEST_F(SoundInstances, ARingsInstanceReleasedAfterItsTriggerPlaysOutAndKeepsTheGroupsOtherSounds) {
  // The start-up's emitter of the id holds a use of the group's data, as
  // every id's emitter does for the whole run.
  const SoundHandle emitter =
      sound_emitter_create(t.layer, kLayerProjectPath, sound_group_for_id(0), sound_event_name(0));
  ASSERT_GE(emitter.slot, 0);
  const SoundHandle other = create(1, 1);
  sound_command8_queue(t.layer, other, 0.0f, 0);
  sound_layer_published = &t.layer;
  size_t most = 0;
  for (int ring = 0; ring < 40; ++ring) {
    // A ring's life as it posts it: created and restarted, then at its end
    // the trigger and the release.
    SoundHandle h;
    sound_instance_create(&h, 0);
    ASSERT_GE(h.slot, 0);
    sound_instance_restart(h);
    updates(3);
    const mw::EventHandle event = instance(h).event;
    sound_command14_post(h, "p0");
    sound_command7_post(h);
    t.update();
    EXPECT_EQ(instance(h).in_use, 0);
    // The release takes nothing from the middleware: the event plays on.
    const mw::EventInstance* played = mw::event_instance_get(event);
    ASSERT_NE(played, nullptr);
    EXPECT_TRUE(played->playing);
    const mw::EventInstance* kept = mw::event_instance_get(instance(other).event);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->playing);
    EXPECT_EQ(instance(other).playing, 1);
    most = std::max(most, t.layer.instances.size());
  }
  sound_layer_published = nullptr;
  EXPECT_LE(most, 2u);
  const int32_t* uses = group_use_counter(instance(other).group);
  ASSERT_NE(uses, nullptr);
  EXPECT_EQ(*uses, 2);  // the emitter's and the other sound's
}

// What a seeded run of creations, plays, stops, pauses and releases leaves
// each update: every slot's state, its event's volume, the mixed output.
struct FadeTrace {
  std::vector<uint32_t> words;
  std::vector<float> values;
};

bool same_float(float a, float b) {
  return (std::isnan(a) && std::isnan(b)) || std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// `every_slot` marks every slot before each update: the fades then walk the
// whole table, as they did before only played slots were kept.
FadeTrace seeded_fade_run(uint32_t seed, bool every_slot) {
  FadeTrace out;
  TestLayer t;
  EXPECT_TRUE(t.started);
  if (!t.started) return out;
  std::mt19937 rng(seed);
  const auto pick = [&](uint32_t n) { return uint32_t(rng() % n); };
  const float fades[] = {0.0f, 0.0f, 0.05f, 0.25f, 0.5f};
  std::vector<SoundHandle> handles;
  kiln::audio::AudioSystem* output = mw::event_system_output(t.layer.event_system);
  const uint32_t frames = output ? output->sample_rate() / 60 : 0;
  for (int step = 0; step < 240; ++step) {
    for (uint32_t n = pick(4); n > 0; --n) {
      const uint32_t what = pick(10);
      if (what < 2 || handles.empty()) {
        const int32_t id = int32_t(pick(2));
        handles.push_back(sound_instance_create_by_name(t.layer, kLayerProjectPath, sound_group_for_id(id),
                                                        sound_event_name(id), uint8_t(pick(2))));
        continue;
      }
      const SoundHandle h = handles[pick(uint32_t(handles.size()))];
      if (what < 6) {
        sound_command8_queue(t.layer, h, fades[pick(5)], uint8_t(pick(2)));
      } else if (what < 8) {
        sound_command9_queue(t.layer, h, fades[pick(5)], uint8_t(pick(2)));
      } else if (what < 9) {
        sound_command7_queue(t.layer, h);
      } else {
        sound_command10_queue(t.layer, h, uint8_t(pick(2)));
      }
    }
    if (every_slot) t.layer.playing_slots.assign((t.layer.instances.size() + 63) / 64, ~uint64_t(0));
    t.update(pick(8) == 0 ? 0.0f : kStepDt);
    if (output && mw::event_system_pump(t.layer.event_system, frames)) {
      for (float f : output->capture().latest(frames)) out.values.push_back(f);
    }
    for (const SoundInstance* i : t.layer.instances) {
      float v = -1.0f;
      const int r = mw::event_get_volume(i->event, &v);
      out.words.insert(out.words.end(), {i->in_use, i->playing, i->release_on_stop, uint32_t(i->event.is_null()),
                                         uint32_t(r)});
      out.values.insert(out.values.end(), {i->volume, i->fade_rate, i->base_volume, v});
    }
  }
  return out;
}

TEST(SoundInstanceFades, SteppingOnlyPlayedSlotsMatchesTheWholeTablesWalk) {
  SoundFiles files(project_with_music());
  for (uint32_t seed : {1u, 7u, 42u, 1234u, 99991u}) {
    const FadeTrace plain = seeded_fade_run(seed, true);
    const FadeTrace kept = seeded_fade_run(seed, false);
    ASSERT_FALSE(plain.words.empty());
    EXPECT_EQ(kept.words, plain.words) << "seed " << seed;
    ASSERT_EQ(kept.values.size(), plain.values.size()) << "seed " << seed;
    size_t differing = 0;
    for (size_t k = 0; k < plain.values.size(); ++k) differing += same_float(kept.values[k], plain.values[k]) ? 0 : 1;
    EXPECT_EQ(differing, 0u) << "seed " << seed;
  }
}

}  // namespace
}  // namespace vantor
