// The mixer's cost per output buffer of 1,024 frames with 32 looping voices
// of 16-bit PCM at 22,050 Hz mixed into 48 kHz stereo; with the argument 1
// also one looping IMA ADPCM voice and eight voices in a category whose
// channel group is paused. The counter cost_vs_play_time is that cost as a
// share of the buffer's play time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_work_dir.h"
#include "kiln/audio/audio_system.h"
#include "kiln/cvar/cvar.h"
#include "kiln/soundmw/api.h"
#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/mixer.h"
#include "sound/formats/categories.h"
#include "sound/formats/constants.h"
#include "sound/formats/registration.h"
#include "tools/bank4_writer.h"
#include "tools/event_project_writer.h"
#include "tools/sample_sound.h"

namespace {

namespace mw = kiln::soundmw;
using namespace vantor;

constexpr int kVoices = 32;
constexpr int kPausedVoices = 8;
constexpr uint32_t kBufferFrames = 1024;

void write_file(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(p.c_str(), "wb");
  if (!f) return;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

void BM_MixBuffer(benchmark::State& state) {
  kiln::cvar::SetFlag("sound_null_sink", "true");
  sound_formats_register();
  const vantor::bench::BenchWorkDir work_dir("vantor_bench_mixer");
  const std::filesystem::path& dir = work_dir.path();
  if (dir.empty()) return state.SkipWithError("the work folder could not be made");
  tools::Bank4Writer bank;
  bank.entries.push_back(tools::pcm16_entry("loop", tools::sample_sine16(440.0f, 0.1f, 22050, 22050), 1));
  bank.entries[0].mode |= sound::kEntryLoopNormal;
  bank.entries[0].loop_end = 22049;
  bank.entries.push_back(tools::adpcm_entry("adpcm", tools::sample_sine16(330.0f, 0.1f, 22050, 22050), 1, false, 22050));
  bank.entries[1].mode |= sound::kEntryLoopNormal;
  write_file(dir / (std::string("loops") + sound::kBankFileExtension), bank.write());
  tools::EventProjectModel m;
  m.name = "bench";
  m.banks.push_back(tools::EpBank{0, 0, {}, "loops"});
  m.root.children.push_back(tools::EpCategory("game"));
  m.root.children.push_back(tools::EpCategory("paused"));
  m.blocks.push_back(tools::EpPropertyBlock{});
  m.sets.push_back(tools::EpVariantSet{"loop", 0, {tools::EpVariant{0, 100, "loop", 0, 0, 0}}});
  m.sets.push_back(tools::EpVariantSet{"adpcm", 0, {tools::EpVariant{0, 100, "adpcm", 0, 1, 0}}});
  tools::EpGroup g("voices");
  for (int i = 0; i < kVoices; ++i) g.events.push_back(tools::sample_event("v" + std::to_string(i), 0, "game"));
  g.events.push_back(tools::sample_event("adpcm", 1, "game"));
  for (int i = 0; i < kPausedVoices; ++i) g.events.push_back(tools::sample_event("p" + std::to_string(i), 0, "paused"));
  m.groups.push_back(g);
  const bool with_adpcm_and_paused = state.range(0) != 0;
  const std::vector<uint8_t> image = tools::EventProjectWriter::write(m);

  mw::EventSystemHandle es;
  mw::event_system_create(&es);
  mw::event_system_init(es, 128, 128, nullptr, 0);
  mw::event_system_set_media_path(es, (dir.string() + "/").c_str());
  mw::LoadOptions options;
  options.size = sizeof(options);
  options.image_length = uint32_t(image.size());
  mw::ProjectHandle project;
  mw::GroupHandle group;
  if (mw::event_system_load_project(es, reinterpret_cast<const char*>(image.data()), &options, &project) != mw::kOk ||
      mw::project_get_group(project, "voices", 0, &group) != mw::kOk || mw::group_load_data(group, 0, 0) != mw::kOk) {
    state.SkipWithError("the benchmark's project did not load");
    return;
  }
  const int started = with_adpcm_and_paused ? kVoices + 1 + kPausedVoices : kVoices;
  for (int i = 0; i < started; ++i) {
    mw::EventHandle e;
    if (mw::group_get_event_at(group, i, mw::kEventModeDefault, &e) == mw::kOk) mw::event_start(e);
  }
  if (mw::event_system_voice_count(es) != uint32_t(started)) {
    state.SkipWithError("not every voice started");
    return;
  }
  if (with_adpcm_and_paused) {
    mw::SoundCategory* paused = nullptr;
    if (mw::event_system_get_category(es, "paused", &paused) != mw::kOk || category_set_paused(paused, 1) != mw::kOk) {
      state.SkipWithError("the category did not pause");
      return;
    }
  }
  double mixing = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    mw::event_system_pump(es, kBufferFrames);
    mixing += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double play_time = double(kBufferFrames) / double(mw::event_system_output(es)->sample_rate());
  state.counters["cost_vs_play_time"] = mixing / (double(state.iterations()) * play_time);
  mw::event_system_release(es);
}
BENCHMARK(BM_MixBuffer)->Arg(0)->Arg(1);

// A mixer with one voice for each of `instances` playing instances, the
// voices added in another order than the update walks them.
struct UpdateMixer {
  explicit UpdateMixer(int count) : instances(count), owner_words(static_cast<size_t>(count)) {
    static const float ones[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    sound.pcm = reinterpret_cast<uint8_t*>(const_cast<float*>(ones));
    sound.frames = 4;
    sound.channels = 1;
    sound.sample_format = mw::kFormatPcmFloat;
    sound.rate = mw::kNullSinkRate;
    for (int i = 0; i < instances; ++i) mixer.add_voice(owner_at((i * 37) % instances), &sound);
  }
  mw::EventInstance* owner_at(int i) { return reinterpret_cast<mw::EventInstance*>(&owner_words[size_t(i)]); }
  int instances;
  mw::DecodedSound sound{};
  std::vector<uint64_t> owner_words;
  mw::Mixer mixer;
};

// An event system update's calls into the mixer for the given number of
// playing instances of one voice each: every instance's live voices, then
// its gains, walked in one order while the voices were added in another.
void BM_UpdateCallsPerInstance(benchmark::State& state) {
  UpdateMixer m(int(state.range(0)));
  const int instances = m.instances;
  uint32_t live = 0;
  for (auto _ : state) {
    for (int i = 0; i < instances; ++i) {
      live += m.mixer.live_voices(m.owner_at(i));
      m.mixer.set_gains(m.owner_at(i), 0.5f, 0.5f, 0.25f, 0.25f, false, 1.0f);
    }
  }
  benchmark::DoNotOptimize(live);
  state.SetItemsProcessed(state.iterations() * instances);
}
BENCHMARK(BM_UpdateCallsPerInstance)->Arg(32)->Arg(160);

// The same update as one call per instance: the gains set only when a voice
// is live, the count given back.
void BM_UpdateCallPerInstance(benchmark::State& state) {
  UpdateMixer m(int(state.range(0)));
  const int instances = m.instances;
  uint32_t live = 0;
  for (auto _ : state) {
    for (int i = 0; i < instances; ++i)
      live += m.mixer.set_gains_if_live(m.owner_at(i), 0.5f, 0.5f, 0.25f, 0.25f, false, 1.0f);
  }
  benchmark::DoNotOptimize(live);
  state.SetItemsProcessed(state.iterations() * instances);
}
BENCHMARK(BM_UpdateCallPerInstance)->Arg(32)->Arg(160);

// The same calls as the update's walk makes them: under the lock held once,
// each instance's place in the index kept from its last call.
void BM_UpdateHeldCallPerInstance(benchmark::State& state) {
  UpdateMixer m(int(state.range(0)));
  const int instances = m.instances;
  std::vector<uint32_t> places(size_t(instances), 0);
  uint32_t live = 0;
  for (auto _ : state) {
    m.mixer.hold();
    for (int i = 0; i < instances; ++i)
      live += m.mixer.held_gains_if_live(m.owner_at(i), 0.5f, 0.5f, 0.25f, 0.25f, false, 1.0f, &places[size_t(i)]);
    m.mixer.release();
  }
  benchmark::DoNotOptimize(live);
  state.SetItemsProcessed(state.iterations() * instances);
}
BENCHMARK(BM_UpdateHeldCallPerInstance)->Arg(32)->Arg(160);

// The walk's counts when a voice came or went below every instance since the
// last walk: a voice of the lowest owner added, then stopped and dropped,
// each followed by a walk whose kept places are all one off.
void BM_UpdateHeldCountAfterAVoiceComesAndGoes(benchmark::State& state) {
  UpdateMixer m(int(state.range(0)) + 1);
  const int instances = m.instances;
  mw::EventInstance* lowest = m.owner_at(0);
  std::vector<uint32_t> places(size_t(instances), 0);
  uint32_t live = 0;
  auto walk = [&] {
    m.mixer.hold();
    for (int i = 1; i < instances; ++i) live += m.mixer.held_live(m.owner_at(i), &places[size_t(i)]);
    m.mixer.release();
  };
  m.mixer.stop_voices(lowest);
  m.mixer.drop_finished();
  walk();
  for (auto _ : state) {
    m.mixer.add_voice(lowest, &m.sound);
    walk();
    m.mixer.stop_voices(lowest);
    m.mixer.drop_finished();
    walk();
  }
  benchmark::DoNotOptimize(live);
  state.SetItemsProcessed(state.iterations() * 2 * (instances - 1));
}
BENCHMARK(BM_UpdateHeldCountAfterAVoiceComesAndGoes)->Arg(32)->Arg(160);

}  // namespace
