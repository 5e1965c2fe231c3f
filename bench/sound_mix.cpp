// A voice's mix of one output buffer (1,024 frames) for the voices a busy
// play frame holds: 16-bit mono sounds at 22,050 and 24,000 Hz into 48 kHz
// stereo, a few stereo and 8-bit ones, a looping one; and a whole render of
// such a set of voices, the limiter's pass included, with and without the
// mix reaching the ceiling; and the limiter alone over a loud mix.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/mixer.h"

namespace {

namespace mw = kiln::soundmw;

constexpr uint32_t kBufferFrames = 1024;

struct VoiceKind {
  uint32_t sample_format;
  uint32_t channels;
  uint32_t frames;
  double step;
  bool loop;
  uint32_t out_channels;
};

const VoiceKind kKinds[] = {
    {mw::kFormatPcm16, 1, 5512, 0.459375, false, 2},  // the common one
    {mw::kFormatPcm16, 1, 24000, 0.5, true, 2},
    {mw::kFormatPcm16, 2, 5512, 0.459375, false, 2},
    {mw::kFormatPcm8, 1, 5512, 0.459375, false, 2},
    {mw::kFormatPcmFloat, 1, 5512, 1.0, false, 2},
    {mw::kFormatPcm16, 1, 5512, 0.459375, false, 1},
};

uint32_t sample_width(uint32_t format) {
  return format == mw::kFormatPcm8 ? 1 : (format == mw::kFormatPcm16 ? 2 : 4);
}

struct Sound {
  explicit Sound(const VoiceKind& k, uint32_t seed) {
    std::mt19937 random(seed);
    pcm.resize(size_t(k.frames) * k.channels * sample_width(k.sample_format));
    if (k.sample_format == mw::kFormatPcmFloat) {
      for (size_t i = 0; i + 4 <= pcm.size(); i += 4) {
        const float f = float(int32_t(random() % 20001) - 10000) / 12000.0f;
        std::memcpy(&pcm[i], &f, 4);
      }
    } else {
      for (uint8_t& b : pcm) b = uint8_t(random());
    }
    decoded.pcm = pcm.data();
    decoded.bytes = uint32_t(pcm.size());
    decoded.frames = k.frames;
    decoded.channels = k.channels;
    decoded.sample_format = k.sample_format;
    decoded.rate = uint32_t(double(mw::kNullSinkRate) * k.step);
    decoded.format.mode = k.loop ? mw::kModeLoopNormal : 0;
    decoded.format.loop_start = 0;
    decoded.format.loop_end = k.frames - 1;
  }
  std::vector<uint8_t> pcm;
  mw::DecodedSound decoded{};
};

void BM_VoiceMix(benchmark::State& state) {
  const VoiceKind& k = kKinds[state.range(0)];
  const Sound sound(k, 7u);
  std::vector<float> out(size_t(kBufferFrames) * k.out_channels, 0.0f);
  mw::Voice v{};
  v.sound = &sound.decoded;
  v.step = k.step;
  v.loop = k.loop;
  v.gain_left = 0.70710677f;
  v.gain_right = 0.70710677f;
  for (auto _ : state) {
    v.position = 100.25;
    v.finished = false;
    mw::voice_mix(v, out.data(), kBufferFrames, k.out_channels);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(out.data());
  state.SetItemsProcessed(state.iterations() * kBufferFrames);
}
BENCHMARK(BM_VoiceMix)->DenseRange(0, int(std::size(kKinds)) - 1);

// 24 looping voices of the kinds above for 24 owners into 48 kHz stereo;
// with the argument 1 their gains are high enough for the limiter to act.
// With a second argument of 1 each voice starts a few frames after the one
// before, so none plays the same frames of its sound as another. A third
// argument is another count of voices.
void BM_Render(benchmark::State& state) {
  std::vector<Sound> sounds;
  for (uint32_t i = 0; i < 5; ++i) {
    VoiceKind k = kKinds[i];
    k.loop = true;
    sounds.emplace_back(k, 11u + i);
  }
  mw::Mixer mixer;
  mixer.open(true);
  std::vector<uint64_t> owner_words(state.range(2));
  const float gain = state.range(0) ? 0.9f : 0.05f;
  for (size_t i = 0; i < owner_words.size(); ++i) {
    auto* owner = reinterpret_cast<mw::EventInstance*>(&owner_words[i]);
    mixer.add_voice(owner, &sounds[i < 12 ? 0 : i % sounds.size()].decoded);
    mixer.set_gains(owner, gain, gain, gain, gain, false, 1.0f);
    if (state.range(1)) mixer.pump(7);
  }
  std::vector<float> out(size_t(kBufferFrames) * 2);
  for (auto _ : state) {
    std::memset(out.data(), 0, out.size() * sizeof(float));
    mixer.render(out.data(), kBufferFrames, 2);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kBufferFrames);
}
BENCHMARK(BM_Render)->Args({0, 0, 24})->Args({1, 0, 24})->Args({0, 1, 24})->Args({1, 1, 24})->Args({0, 1, 160});

// The limiter alone over a loud mix as play makes it: noise whose rare
// peaks reach three times the ceiling, so the gain sits low and moves in
// most frames while few of them lower it.
void BM_LimitLoud(benchmark::State& state) {
  constexpr uint32_t kBuffers = 64;
  std::mt19937 random(5u);
  std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
  std::vector<float> mixes(size_t(kBuffers) * kBufferFrames * 2);
  for (float& x : mixes) x = noise(random) + noise(random) + noise(random);
  std::vector<float> out(size_t(kBufferFrames) * 2);
  mw::Mixer mixer;
  mixer.open(true);
  uint32_t at = 0;
  for (auto _ : state) {
    std::memcpy(out.data(), mixes.data() + size_t(at) * out.size(), out.size() * sizeof(float));
    at = (at + 1) % kBuffers;
    mixer.render(out.data(), kBufferFrames, 2);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kBufferFrames);
}
BENCHMARK(BM_LimitLoud);

}  // namespace
