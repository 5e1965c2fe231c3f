// The mixer's voice control over seeded runs of calls (voices added for a
// few owners, gains set, voices stopped by owner and by sound, finished ones
// dropped) against its plain form: a list of the voices walked whole for
// every call. Each voice is a constant mono sound stepped a whole frame at
// a time, so one rendered frame is the sum of the playing voices' gains in
// their order, which the plain form adds up the same way.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/mixer.h"

namespace kiln::soundmw {
namespace {

struct PlainVoice {
  const EventInstance* owner;
  const DecodedSound* sound;
  double position = 0.0;
  double step = 1.0;
  float left = 0.0f, right = 0.0f;
  bool paused = true;
  bool finished = false;
};

struct PlainMixer {
  std::vector<PlainVoice> voices;
  uint32_t live(const EventInstance* owner) const {
    uint32_t n = 0;
    for (const PlainVoice& v : voices) n += v.owner == owner && !v.finished ? 1 : 0;
    return n;
  }
  template <typename Drop>
  void drop(Drop d) {
    std::vector<PlainVoice> kept;
    for (const PlainVoice& v : voices)
      if (!d(v)) kept.push_back(v);
    voices = kept;
  }
  // One frame, both channels: a voice past its last frame finishes unheard.
  void render(float* frame) {
    frame[0] = frame[1] = 0.0f;
    for (PlainVoice& v : voices) {
      if (v.finished || v.paused) continue;
      if (v.position > double(v.sound->frames - 1)) {
        v.finished = true;
        continue;
      }
      frame[0] += v.left;
      frame[1] += v.right;
      v.position += v.step;
    }
  }
};

TEST(MixerVoices, SeededCallsLeaveTheVoicesAsThePlainFormLeavesThem) {
  struct Case {
    uint32_t seed;
    int owners;
    int calls;
    bool drops = true;  // else stops in place of the drops of the finished
  };
  const Case cases[] = {{1, 1, 200}, {2, 3, 400}, {3, 8, 600}, {4, 20, 800}, {5, 40, 1200}, {6, 8, 4000, false}};
  const float ones[64] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                          1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                          1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                          1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                          1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  // Sounds of 1, 3, 9 and 64 frames at the output's rate.
  DecodedSound sounds[4] = {};
  const uint32_t lengths[4] = {1, 3, 9, 64};
  for (int i = 0; i < 4; ++i) {
    sounds[i].pcm = reinterpret_cast<uint8_t*>(const_cast<float*>(ones));
    sounds[i].frames = lengths[i];
    sounds[i].channels = 1;
    sounds[i].sample_format = kFormatPcmFloat;
    sounds[i].rate = kNullSinkRate;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    std::mt19937 rng(c.seed);
    // Owners are only compared, never read: addresses in one array.
    std::vector<uint64_t> owner_words(size_t(c.owners));
    auto owner_at = [&](uint32_t i) { return reinterpret_cast<const EventInstance*>(&owner_words[i]); };
    Mixer mixer;
    PlainMixer plain;
    for (int call = 0; call < c.calls; ++call) {
      SCOPED_TRACE(call);
      const uint32_t pick = rng() % 100;
      const EventInstance* owner = owner_at(rng() % uint32_t(c.owners));
      const DecodedSound* sound = &sounds[rng() % 4];
      // As an update does: the owner's live voices asked for first, then
      // the call on the same owner.
      ASSERT_EQ(mixer.live_voices(owner), plain.live(owner));
      if (pick < 35) {
        ASSERT_TRUE(mixer.add_voice(const_cast<EventInstance*>(owner), sound));
        plain.voices.push_back({owner, sound});
      } else if (pick < 60) {
        // Gains below 1/1024: the sum stays below the limiter's ceiling.
        const float left = float(rng() % 1024) / 1048576.0f, right = float(rng() % 1024) / 1048576.0f;
        const bool paused = rng() % 4 == 0;
        const float pitch = rng() % 3 == 0 ? 2.0f : 1.0f;
        mixer.set_gains(owner, 0.5f, 0.25f, left, right, paused, pitch);
        for (PlainVoice& v : plain.voices) {
          if (v.owner != owner) continue;
          v.left = left, v.right = right, v.paused = paused, v.step = double(pitch);
        }
      } else if (pick < 68 || (pick < 78 && !c.drops)) {
        mixer.stop_voices(owner);
        plain.drop([&](const PlainVoice& v) { return v.owner == owner; });
      } else if (pick < 71) {
        mixer.stop_voices_of(sound);
        plain.drop([&](const PlainVoice& v) { return v.sound == sound; });
      } else if (pick < 78) {
        mixer.drop_finished();
        plain.drop([](const PlainVoice& v) { return v.finished; });
      } else {
        float frame[2] = {}, expected[2];
        mixer.render(frame, 1, 2);
        plain.render(expected);
        EXPECT_EQ(frame[0], expected[0]);
        EXPECT_EQ(frame[1], expected[1]);
      }
      for (uint32_t i = 0; i < uint32_t(c.owners); ++i) ASSERT_EQ(mixer.live_voices(owner_at(i)), plain.live(owner_at(i)));
      uint32_t playing = 0;
      for (const PlainVoice& v : plain.voices) playing += v.finished ? 0 : 1;
      ASSERT_EQ(mixer.voice_count(), playing);
    }
  }
}

}  // namespace
}  // namespace kiln::soundmw
