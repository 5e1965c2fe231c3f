// The sample project and its banks, loaded through the registered readers
// and played through the mixer into the null sink.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include "kiln/soundmw/mixer.h"
#include "sound/formats/categories.h"
#include "sound/frontend/sound_content.h"
#include "tests/sound/sound_support.h"
#include "tools/sample_sound.h"
#include "support/source_dir.h"
#include "support/temp_dir.h"

namespace vantor {
namespace {

namespace mw = kiln::soundmw;
using test::SoundSystem;

const std::filesystem::path kSampleRoot = std::filesystem::path(VANTOR_SOURCE_DIR) / "sample" / "game";

std::vector<uint8_t> file_bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Sign changes of one channel of interleaved stereo frames.
int crossings(const std::vector<float>& frames, int channel) {
  int n = 0;
  for (size_t i = size_t(channel) + 2; i < frames.size(); i += 2) {
    if ((frames[i - 2] < 0.0f) != (frames[i] < 0.0f)) ++n;
  }
  return n;
}

class Playback : public testing::Test {
 protected:
  void SetUp() override {
    test::sound_files_root(kSampleRoot);
    ASSERT_EQ(mw::event_system_set_media_path(sound.handle, kSoundMediaPath), mw::kOk);
    ASSERT_EQ(mw::event_system_get_lowlevel(sound.handle, &ll), mw::kOk);
    const mw::Vector3 origin{}, forward{0, 0, 1}, up{0, 1, 0};
    ASSERT_EQ(mw::lowlevel_set_listener_attributes(ll, 0, &origin, &origin, &forward, &up), mw::kOk);
    ASSERT_EQ(sound.load(file_bytes(kSampleRoot / kGameProjectPath), &project), mw::kOk);
  }

  mw::GroupHandle group(const char* name) {
    mw::GroupHandle g;
    EXPECT_EQ(mw::project_get_group(project, name, 0, &g), mw::kOk);
    EXPECT_EQ(mw::group_load_data(g, 0, 0), mw::kOk);
    return g;
  }

  SoundSystem sound{0, true};
  mw::LowLevelHandle ll;
  mw::ProjectHandle project;
};

// A seeded run of a few events whose volumes are set before each update,
// often to the volume they have; the frames mixed and the results of the
// sets, with the setter given.
std::vector<uint32_t> volume_run(uint32_t seed, int (*set_volume)(mw::EventHandle, float)) {
  std::vector<uint32_t> out;
  test::sound_files_root(kSampleRoot);
  SoundSystem sound(0, true);
  mw::LowLevelHandle ll;
  mw::ProjectHandle project;
  EXPECT_EQ(mw::event_system_set_media_path(sound.handle, kSoundMediaPath), mw::kOk);
  EXPECT_EQ(mw::event_system_get_lowlevel(sound.handle, &ll), mw::kOk);
  const mw::Vector3 origin{}, forward{0, 0, 1}, up{0, 1, 0};
  EXPECT_EQ(mw::lowlevel_set_listener_attributes(ll, 0, &origin, &origin, &forward, &up), mw::kOk);
  EXPECT_EQ(sound.load(file_bytes(kSampleRoot / kGameProjectPath), &project), mw::kOk);
  mw::SoundCategory* effects = nullptr;
  EXPECT_EQ(mw::event_system_get_category(sound.handle, kVolumeCategoryB1, &effects), mw::kOk);
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::vector<mw::EventHandle> events;
  std::vector<float> volumes;
  for (int k = 0; k < 6; ++k) {
    const int32_t id = int32_t(rng() % kSoundIdCount);
    mw::GroupHandle g;
    if (mw::project_get_group(project, sound_group_for_id(id), 0, &g) != mw::kOk) continue;
    mw::group_load_data(g, 0, 0);
    mw::EventHandle e;
    if (mw::group_get_event(g, sound_event_name(id), mw::kEventModeDefault, &e) != mw::kOk) continue;
    const mw::Vector3 at{4.0f * unit(rng) - 2.0f, 0.0f, 4.0f * unit(rng) - 2.0f}, still{};
    out.push_back(uint32_t(mw::event_set_3d_attributes(e, &at, &still, nullptr)));
    out.push_back(uint32_t(mw::event_start(e)));
    events.push_back(e);
    volumes.push_back(1.0f);
  }
  for (int step = 0; step < 16; ++step) {
    if (rng() % 3 == 0) {
      const mw::Vector3 at{unit(rng) - 0.5f, 0.0f, unit(rng) - 0.5f};
      mw::lowlevel_set_listener_attributes(ll, 0, &at, &origin, &forward, &up);
    }
    if (rng() % 4 == 0) category_set_volume(effects, unit(rng));
    for (size_t k = 0; k < events.size(); ++k) {
      if (rng() % 3 == 0) volumes[k] = 1.4f * unit(rng) - 0.2f;
      out.push_back(uint32_t(set_volume(events[k], volumes[k])));
    }
    EXPECT_EQ(mw::event_system_update(sound.handle), mw::kOk);
    for (float f : sound.pump(960)) out.push_back(std::bit_cast<uint32_t>(f));
  }
  return out;
}

TEST(PlaybackVolumes, AVolumeHeldUntilTheUpdateMixesTheSameFramesAsOneAppliedAtOnce) {
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    const std::vector<uint32_t> plain = volume_run(seed, &mw::event_set_volume);
    const std::vector<uint32_t> held = volume_run(seed, &mw::event_set_volume_until_update);
    ASSERT_EQ(plain.size(), held.size());
    EXPECT_TRUE(plain == held);
  }
}

// The sample project with its effects spread over three categories by id.
std::vector<uint8_t> spread_project() {
  tools::EventProjectModel m = tools::sample_project();
  const char* spread[] = {kFadeCategoryA, kFadeCategoryB, kVolumeCategoryB2};
  for (tools::EpGroup& g : m.groups) {
    for (size_t i = 0; i < g.events.size(); ++i) {
      if (g.events[i].mode_3d != 0) g.events[i].categories = {spread[i % 3]};
    }
  }
  return tools::EventProjectWriter::write(m);
}

// A seeded run of a dozen events of every group, the listener and some
// sources moved (some back where they were), the listener turned, the
// categories' volumes set (one alone at times, and back later) between
// most updates, and some instances' gains applied under volumes that go
// back before the update; the frames mixed.
// With own_gains, every instance's gains are worked out again on its own
// after each update. With spread, the project's effects are in three
// categories.
std::vector<uint32_t> walk_run(uint32_t seed, bool own_gains, bool spread) {
  std::vector<uint32_t> out;
  test::sound_files_root(kSampleRoot);
  SoundSystem sound(0, true);
  mw::LowLevelHandle ll;
  mw::ProjectHandle project;
  EXPECT_EQ(mw::event_system_set_media_path(sound.handle, kSoundMediaPath), mw::kOk);
  EXPECT_EQ(mw::event_system_get_lowlevel(sound.handle, &ll), mw::kOk);
  EXPECT_EQ(sound.load(spread ? spread_project() : file_bytes(kSampleRoot / kGameProjectPath), &project), mw::kOk);
  std::vector<mw::SoundCategory*> categories;
  for (const char* name : {kVolumeCategoryA1, kVolumeCategoryB1, kVolumeCategoryB2}) {
    mw::SoundCategory* c = nullptr;
    if (mw::event_system_get_category(sound.handle, name, &c) == mw::kOk) categories.push_back(c);
  }
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::vector<mw::EventHandle> events;
  std::vector<mw::Vector3> starts;
  for (int k = 0; k < 12; ++k) {
    // Ids of the three groups in turn.
    const int32_t id = k % 3 == 0 ? 133 + int32_t(rng() % 7) : k % 3 == 1 ? 25 + int32_t(rng() % 29) : 60 + int32_t(rng() % 70);
    mw::GroupHandle g;
    if (mw::project_get_group(project, sound_group_for_id(id), 0, &g) != mw::kOk) continue;
    mw::group_load_data(g, 0, 0);
    mw::EventHandle e;
    if (mw::group_get_event(g, sound_event_name(id), mw::kEventModeDefault, &e) != mw::kOk) continue;
    const mw::Vector3 at{4.0f * unit(rng) - 2.0f, unit(rng), 4.0f * unit(rng) - 2.0f}, still{};
    mw::event_set_3d_attributes(e, &at, &still, nullptr);
    if (mw::event_start(e) == mw::kOk) {
      events.push_back(e);
      starts.push_back(at);
    }
  }
  struct Pose {
    mw::Vector3 at, forward, up;
  };
  std::vector<Pose> poses;
  std::vector<float> was(categories.size());
  std::vector<bool> away(categories.size());
  for (int step = 0; step < 16; ++step) {
    const mw::Vector3 at{unit(rng) - 0.5f, 0.0f, unit(rng) - 0.5f}, still{};
    const float turn = 6.2831853f * unit(rng);
    const mw::Vector3 forward{std::sin(turn), 0.3f * unit(rng), std::cos(turn)}, up{0.2f * unit(rng), 1.0f, 0.0f};
    // Every few steps the listener and the categories stand still, so the
    // instances' pans are those of their last update; some moves go back
    // to the pose before last.
    const bool moved = step % 4 == 0 || rng() % 2 == 0;
    if (moved) {
      Pose pose{at, forward, up};
      if (poses.size() >= 2 && rng() % 3 == 0) pose = poses[poses.size() - 2];
      poses.push_back(pose);
      mw::lowlevel_set_listener_attributes(ll, 0, &pose.at, &still, &pose.forward, &pose.up);
    }
    // Some sources move, some back to where they started.
    for (size_t i = 0; i < events.size(); ++i) {
      const uint32_t r = rng() % 8;
      if (r > 1) continue;
      const mw::Vector3 to = r == 0 ? starts[i] : mw::Vector3{4.0f * unit(rng) - 2.0f, unit(rng), 4.0f * unit(rng) - 2.0f};
      mw::event_set_3d_attributes(events[i], &to, &still, nullptr);
    }
    // Half the moves leave the categories as they are.
    const bool volumes = moved && rng() % 2 == 0;
    for (mw::SoundCategory* c : categories) {
      const float volume = unit(rng);
      if (volumes) category_set_volume(c, volume);
    }
    // On a still step one category's volume alone changes, and goes back
    // at a later one.
    if (!volumes && !categories.empty() && rng() % 2 == 0) {
      const size_t k = rng() % categories.size();
      if (away[k]) {
        category_set_volume(categories[k], was[k]);
      } else {
        category_get_volume(categories[k], &was[k]);
        category_set_volume(categories[k], unit(rng));
      }
      away[k] = !away[k];
    }
    // Some instances' gains applied under other volumes of the categories,
    // which then go back before the update.
    if (!categories.empty() && rng() % 3 == 0) {
      std::vector<float> before(categories.size());
      for (size_t k = 0; k < categories.size(); ++k) {
        category_get_volume(categories[k], &before[k]);
        category_set_volume(categories[k], unit(rng));
      }
      for (mw::EventHandle e : events) {
        float volume;
        if (rng() % 2 == 0 && mw::event_get_volume(e, &volume) == mw::kOk) mw::event_set_volume(e, volume);
      }
      for (size_t k = 0; k < categories.size(); ++k) category_set_volume(categories[k], before[k]);
    }
    EXPECT_EQ(mw::event_system_update(sound.handle), mw::kOk);
    if (own_gains) {
      for (mw::EventHandle e : events) {
        float volume;
        if (mw::event_get_volume(e, &volume) == mw::kOk) mw::event_set_volume(e, volume);
      }
    }
    for (float f : sound.pump(960)) out.push_back(std::bit_cast<uint32_t>(f));
  }
  return out;
}

// The update works out what its instances share once for its walk: the
// frames are those of each instance's gains worked out on its own.
TEST(PlaybackVolumes, TheUpdatesGainsAreEachInstancesOwn) {
  for (uint32_t seed = 11; seed <= 18; ++seed) {
    SCOPED_TRACE(seed);
    const bool spread = seed % 2 == 0;
    const std::vector<uint32_t> updated = walk_run(seed, false, spread);
    const std::vector<uint32_t> own = walk_run(seed, true, spread);
    ASSERT_EQ(updated.size(), own.size());
    EXPECT_TRUE(updated == own);
  }
}

TEST(PlaybackLoad, AProjectLoadsByNameThroughTheFileCallbacksAndFromAnImage) {
  test::sound_files_root(kSampleRoot);
  SoundSystem by_name(0, true);
  ASSERT_EQ(mw::event_system_set_media_path(by_name.handle, kSoundMediaPath), mw::kOk);
  const int opened = test::sound_files_opened();
  mw::ProjectHandle a;
  ASSERT_EQ(mw::event_system_load_project(by_name.handle, "vantor.vev", nullptr, &a), mw::kOk);
  EXPECT_EQ(test::sound_files_opened(), opened + 1);

  SoundSystem from_image;
  mw::ProjectHandle b;
  ASSERT_EQ(from_image.load(file_bytes(kSampleRoot / kGameProjectPath), &b), mw::kOk);
  mw::ProjectInfo ia, ib;
  ASSERT_EQ(mw::project_get_info(a, &ia), mw::kOk);
  ASSERT_EQ(mw::project_get_info(b, &ib), mw::kOk);
  EXPECT_STREQ(ia.name, "vantor");
  EXPECT_EQ(ia.group_count, 5);
  EXPECT_EQ(ia.event_count, kSoundIdCount + 9);
  EXPECT_EQ(ib.group_count, ia.group_count);
  EXPECT_EQ(ib.event_count, ia.event_count);
}

TEST_F(Playback, AnEventPlaysItsVariantAtTheEntrysRateLouderOnTheSideOfItsSource) {
  mw::GroupHandle g = group(sound_group_for_id(0));
  mw::EventHandle info, e;
  ASSERT_EQ(mw::group_get_event(g, sound_event_name(0), mw::kEventModeInfoOnly, &info), mw::kOk);
  const mw::Vector3 right_of_listener{1.0f, 0.0f, 1.0f}, still{};
  ASSERT_EQ(mw::event_set_3d_attributes(info, &right_of_listener, &still, nullptr), mw::kOk);
  ASSERT_EQ(mw::group_get_event(g, sound_event_name(0), mw::kEventModeDefault, &e), mw::kOk);
  ASSERT_EQ(mw::event_start(e), mw::kOk);
  uint32_t state = 0;
  ASSERT_EQ(mw::group_get_state(g, &state), mw::kOk);
  EXPECT_EQ(state & mw::kGroupStatePlaying, mw::kGroupStatePlaying);

  const uint32_t rate = sound.output_rate();
  const std::vector<float> frames = sound.pump(rate / 10);
  float left = 0, right = 0;
  test::stereo_peaks(frames, &left, &right);
  EXPECT_GT(right, 0.2f);
  EXPECT_GT(right, 1.5f * left);
  // A 440 Hz tone stored at 22050 Hz: 88 sign changes in a tenth of a second.
  EXPECT_NEAR(crossings(frames, 1), 88, 3);

  // The tone lasts a quarter of a second; then the mix is silent and the
  // update reclaims the instance.
  sound.pump(rate / 5);
  const std::vector<float> after = sound.pump(rate / 20);
  test::stereo_peaks(after, &left, &right);
  EXPECT_EQ(left, 0.0f);
  EXPECT_EQ(right, 0.0f);
  ASSERT_EQ(mw::event_system_update(sound.handle), mw::kOk);
  EXPECT_EQ(mw::event_set_volume(e, 0.5f), mw::kErrInvalidHandle);
  EXPECT_EQ(mw::event_set_volume(info, 0.5f), mw::kOk);
  ASSERT_EQ(mw::group_get_state(g, &state), mw::kOk);
  EXPECT_EQ(state & mw::kGroupStatePlaying, 0u);
}

TEST_F(Playback, TheSampleMusicDecodesToItsSourceWaveforms) {
  group(kTrackGroup);
  mw::SoundProject* p = mw::project_get(project);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->bank_count, 4u);
  const mw::BankData* data = p->banks[1].data;
  ASSERT_NE(data, nullptr);
  const std::vector<tools::SampleSegment> segments = tools::sample_music_segments();
  ASSERT_EQ(data->subsound_count, int32_t(segments.size()));
  // The tracks group's plain events name only the first segment.
  const mw::DecodedSound* decoded = data->sounds[0];
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->rate, uint32_t(tools::kMusicRate));
  EXPECT_EQ(decoded->sample_format, mw::kFormatPcm16);
  const std::vector<float> source = tools::music_render(segments[0].score);
  ASSERT_EQ(decoded->frames, source.size());
  double error = 0, signal = 0;
  for (size_t i = 0; i < source.size(); ++i) {
    int16_t v;
    std::memcpy(&v, decoded->pcm + i * 2, 2);
    const double d = double(v) / 32768.0 - source[i];
    error += d * d;
    signal += double(source[i]) * source[i];
  }
  // A lossy codec: the decoded piece is within a few percent of the
  // source's energy.
  EXPECT_LT(error / signal, 0.05);
}

// A bank of another kind in the place of the tones bank: the same tones
// Vorbis-coded in a packed-header bank, which cannot say that a sound
// loops. The project's looping placements loop them all the same.
TEST(PlaybackBanks, AVorbisBankInTheSamplesPlaceIsHeardForAsLongAsItsEventLoops) {
  test::TempDir dir;
  std::filesystem::copy(kSampleRoot / "sound", dir.path() / "sound");
  tools::PackedBankWriter tones;
  tones.data_format = sound::kPackedFormatSetupKeyed;
  tones.codec_version = 0;
  const float hz[] = {tools::kMenuTone, tools::kPlayTone, tools::kPairLeftTone, tools::kPureTone};
  for (float f : hz) {
    std::vector<float> wave(tools::kToneFrames);
    for (size_t i = 0; i < wave.size(); ++i) wave[i] = 0.5f * std::sin(tools::kTwoPi * f * float(i) / tools::kToneRate);
    tools::VorbisStream stream;
    ASSERT_TRUE(tools::vorbis_encode(wave, 1, tools::kToneRate, 0.4f, &stream));
    tools::PackedRecord r;
    r.frequency_index = 6;  // 24000 Hz
    r.length_samples = tools::kToneFrames;
    r.chunks.push_back(tools::PackedChunk{11, tools::packed_setup_chunk(stream.key, {0, 0}, stream.setup)});
    r.data = stream.data;
    tones.records.push_back(r);
  }
  const std::vector<uint8_t> image = tones.write();
  std::ofstream(dir.path() / "sound" / (std::string(tools::kTonesBankName) + sound::kBankFileExtension),
                std::ios::binary)
      .write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
  test::sound_files_root(dir.path());
  test::SoundSystem sound(0, true);
  ASSERT_EQ(mw::event_system_set_media_path(sound.handle, kSoundMediaPath), mw::kOk);
  mw::ProjectHandle project;
  ASSERT_EQ(sound.load(file_bytes(dir.path() / kGameProjectPath), &project), mw::kOk);
  mw::GroupHandle g;
  ASSERT_EQ(mw::project_get_group(project, kTrackGroup, 0, &g), mw::kOk);
  ASSERT_EQ(mw::group_load_data(g, 0, 0), mw::kOk);
  mw::EventHandle e;
  ASSERT_EQ(mw::group_get_event(g, "pure_tone", mw::kEventModeDefault, &e), mw::kOk);
  ASSERT_EQ(mw::event_start(e), mw::kOk);
  // Each half second of three, the one-second tone sounding throughout.
  for (int half = 0; half < 6; ++half) {
    float left = 0, right = 0;
    test::stereo_peaks(sound.pump(sound.output_rate() / 2), &left, &right);
    ASSERT_EQ(mw::event_system_update(sound.handle), mw::kOk);
    EXPECT_GT(left, 0.2f) << "half second " << half;
  }
}

TEST_F(Playback, CategoryVolumeAndPauseReachTheVoices) {
  mw::GroupHandle g = group(sound_group_for_id(0));
  mw::SoundCategory* level = nullptr;
  ASSERT_EQ(mw::event_system_get_category(sound.handle, kFadeCategoryB, &level), mw::kOk);
  // The category above it: the two volumes multiply.
  mw::SoundCategory* effects = level->parent;
  ASSERT_NE(effects, nullptr);
  mw::EventHandle e;
  ASSERT_EQ(mw::group_get_event(g, sound_event_name(0), mw::kEventModeDefault, &e), mw::kOk);
  ASSERT_EQ(mw::event_start(e), mw::kOk);
  float left = 0, right = 0, full = 0;
  test::stereo_peaks(sound.pump(2400), &left, &full);

  ASSERT_EQ(category_set_volume(effects, 0.5f), mw::kOk);
  ASSERT_EQ(category_set_volume(level, 0.5f), mw::kOk);
  ASSERT_EQ(mw::event_system_update(sound.handle), mw::kOk);
  test::stereo_peaks(sound.pump(2400), &left, &right);
  EXPECT_NEAR(right, full * 0.25f, 0.02f);

  ASSERT_EQ(category_set_paused(effects, 1), mw::kOk);
  ASSERT_EQ(mw::event_system_update(sound.handle), mw::kOk);
  test::stereo_peaks(sound.pump(2400), &left, &right);
  EXPECT_EQ(right, 0.0f);
  ASSERT_EQ(category_set_paused(effects, 0), mw::kOk);
  ASSERT_EQ(mw::event_system_update(sound.handle), mw::kOk);
  test::stereo_peaks(sound.pump(2400), &left, &right);
  EXPECT_GT(right, 0.0f);
}

TEST_F(Playback, ManyLoudSoundsAtOnceStayWithinFullScaleAndASingleOneAfterThemKeepsItsLevel) {
  // One sound alone, for its level.
  const auto start = [&](int32_t id) {
    mw::EventHandle e;
    return mw::group_get_event(group(sound_group_for_id(id)), sound_event_name(id), mw::kEventModeDefault, &e) ==
               mw::kOk &&
           mw::event_start(e) == mw::kOk;
  };
  const uint32_t rate = sound.output_rate();
  ASSERT_TRUE(start(0));
  float left = 0, alone = 0;
  test::stereo_peaks(sound.pump(rate / 10), &left, &alone);
  ASSERT_GT(alone, 0.2f);
  sound.pump(rate / 2);
  ASSERT_EQ(mw::event_system_update(sound.handle), mw::kOk);

  // Every sound id at once: far louder together than full scale.
  int started = 0;
  for (int32_t id = 0; id < kSoundIdCount; ++id) started += start(id) ? 1 : 0;
  ASSERT_GT(float(started) * alone, 4.0f);
  const std::vector<float> loud = sound.pump(rate / 10);
  float peak = 0.0f;
  for (float v : loud) {
    ASSERT_TRUE(std::isfinite(v));
    peak = std::max(peak, std::fabs(v));
  }
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(peak, 0.9f);  // held at the ceiling, not silenced

  // Once they have ended and the gain has come back, one sound plays at its
  // own level again.
  sound.pump(rate);
  ASSERT_EQ(mw::event_system_update(sound.handle), mw::kOk);
  ASSERT_TRUE(start(0));
  float again = 0;
  test::stereo_peaks(sound.pump(rate / 10), &left, &again);
  EXPECT_NEAR(again, alone, 0.01f * alone);
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

// The bin of the largest value.
int peak_bin(const std::vector<float>& values) {
  return int(std::max_element(values.begin(), values.end()) - values.begin());
}

class PureTone : public Playback {
 protected:
  void SetUp() override {
    Playback::SetUp();
    ASSERT_EQ(mw::event_system_get_category(sound.handle, kFadeCategoryA, &level), mw::kOk);
    ASSERT_EQ(mw::event_system_get_category(sound.handle, kVolumeCategoryA1, &music), mw::kOk);
    ASSERT_EQ(mw::group_get_event(group(kTrackGroup), "pure_tone", mw::kEventModeKeep, &event), mw::kOk);
    ASSERT_EQ(mw::event_get_output_group(event, &output), mw::kOk);
    ASSERT_EQ(mw::event_start(event), mw::kOk);
  }
  // 512 values over the last 1,024 frames mixed after the update.
  std::vector<float> spectrum() {
    EXPECT_EQ(mw::event_system_update(sound.handle), mw::kOk);
    sound.pump(2048);
    std::vector<float> v(kValues);
    EXPECT_EQ(mw::output_group_get_spectrum(output, v.data(), int32_t(kValues), 0, 0), mw::kOk);
    return v;
  }
  static constexpr uint32_t kValues = 512;
  mw::SoundCategory* level = nullptr;
  mw::SoundCategory* music = nullptr;
  mw::EventHandle event;
  mw::OutputGroupHandle output;
};

// The tone lies in the middle of bin 32 at the null sink's rate.
TEST_F(PureTone, ItsSpectrumPeaksInTheBinOfItsFrequency) {
  ASSERT_EQ(sound.output_rate(), 48000u);
  const std::vector<float> v = spectrum();
  EXPECT_EQ(peak_bin(v), 32);
  // A centred mono tone of amplitude 0.5 (each side at cos 45 degrees).
  EXPECT_NEAR(v[32], 0.5f * 0.70710678f, 0.02f);
  EXPECT_LT(v[40], 0.02f);
  // Only powers of two, one of the two channels and the rectangular window.
  float none[3];
  EXPECT_EQ(mw::output_group_get_spectrum(output, none, 3, 0, 0), mw::kErrInvalidParam);
  EXPECT_EQ(mw::output_group_get_spectrum(output, none, 2, 2, 0), mw::kErrInvalidParam);
  EXPECT_EQ(mw::output_group_get_spectrum(output, none, 2, 0, 1), mw::kErrInvalidParam);
}

// Category changes reach the voices through the channel groups: pitch an
// octave up moves the peak to bin 64, half volume halves it, pausing the
// category above stills the tone, and resuming brings it back.
TEST_F(PureTone, CategoryPitchVolumeAndPauseReachTheMixerThroughChannelGroups) {
  const float full = spectrum()[32];
  ASSERT_GT(full, 0.3f);
  ASSERT_EQ(category_set_pitch(level, 1.0f, 0), mw::kOk);
  std::vector<float> v = spectrum();
  EXPECT_EQ(peak_bin(v), 64);
  ASSERT_EQ(category_set_pitch(level, 0.0f, 0), mw::kOk);
  ASSERT_EQ(category_set_volume(music, 0.5f), mw::kOk);
  v = spectrum();
  EXPECT_EQ(peak_bin(v), 32);
  EXPECT_NEAR(v[32], full * 0.5f, 0.02f);
  ASSERT_EQ(category_set_paused(music, 1), mw::kOk);
  sound.pump(2048);  // the pause holds at once, before any update
  std::vector<float> still(kValues);
  ASSERT_EQ(mw::output_group_get_spectrum(output, still.data(), int32_t(kValues), 0, 0), mw::kOk);
  EXPECT_LT(*std::max_element(still.begin(), still.end()), 1e-6f);
  ASSERT_EQ(category_set_paused(music, 0), mw::kOk);
  EXPECT_NEAR(spectrum()[32], full * 0.5f, 0.02f);
}

}  // namespace
}  // namespace vantor
