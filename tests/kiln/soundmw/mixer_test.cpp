// The mixer's voice control over seeded runs of calls (voices added for a
// few owners, gains set, voices stopped by owner and by sound, finished ones
// dropped) against its plain form: a list of the voices walked whole for
// every call. Each voice is a constant mono sound stepped a whole frame at
// a time, so one rendered frame is the sum of the playing voices' gains in
// their order, which the plain form adds up the same way. And a voice's mix
// against its plain form.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <vector>

#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/event_system.h"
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

// A voice's mix against its plain form on seeded sounds: every sample
// format (and an unknown one), one to three source channels, loops with
// their points in and out of range, whole, fractional and large steps,
// starts inside, at and past the end, into one, two and four output
// channels, over several buffers: the same output bits, position and end.
// The search out from a kept place against std::lower_bound, over seeded
// sorted runs with repeats, for keys below, inside, between and past them
// and places near the answer, far from it, at either end and past the end.
TEST(MixerVoices, ASearchFromAPlaceIsTheLowerBound) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    const size_t n = seed % 8 == 0 ? 0 : rng() % (seed * 12);
    std::vector<uint32_t> run(n);
    uint32_t at = rng() % 4;
    for (uint32_t& e : run) {
      e = at;
      if (rng() % 3 != 0) at += 1 + rng() % 5;
    }
    for (int look = 0; look < 200; ++look) {
      const uint32_t key = rng() % (at + 6);
      const size_t want = size_t(std::lower_bound(run.begin(), run.end(), key) - run.begin());
      const uint32_t how = rng() % 4;
      const size_t near = how == 0 ? rng() % (n + 3)
                          : how == 1 ? (n == 0 ? 0 : (rng() % 2 ? 0 : n))
                                     : size_t(std::max<int64_t>(0, int64_t(want) + int64_t(rng() % 9) - 4));
      SCOPED_TRACE(key);
      SCOPED_TRACE(near);
      ASSERT_EQ(sorted_first_near(run.data(), n, near, [key](uint32_t e) { return e < key; }), want);
    }
  }
}

// The update's one call for an instance against its two: the live voices
// asked for, then the gains set when any is live. Two mixers take the same
// seeded voices, stops and renders; one gets the single call, the other
// the pair, and they count and mix alike. The single call is also made as
// a walk's, under the held lock from each owner's kept place, which is now
// and then moved anywhere, inside another owner's entries or past them all,
// or by a few places.
TEST(MixerVoices, GainsWhenLiveAreTheCountThenTheGains) {
  static const float ones[16] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                                 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  DecodedSound sounds[3] = {};
  const uint32_t lengths[3] = {1, 4, 16};
  for (int i = 0; i < 3; ++i) {
    sounds[i].pcm = reinterpret_cast<uint8_t*>(const_cast<float*>(ones));
    sounds[i].frames = lengths[i];
    sounds[i].channels = 1;
    sounds[i].sample_format = kFormatPcmFloat;
    sounds[i].rate = kNullSinkRate;
  }
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    const uint32_t owners = 1 + seed * 3;
    std::vector<uint64_t> owner_words(owners);
    auto owner_at = [&](uint32_t i) { return reinterpret_cast<EventInstance*>(&owner_words[i]); };
    std::vector<uint32_t> places(owners);
    uint32_t added = 0;
    Mixer one, two;
    // The first look meets the index stale, as a new mixer has it.
    for (uint32_t i = 0; i < 3; ++i, ++added) {
      ASSERT_TRUE(one.add_voice(owner_at(0), &sounds[i]));
      ASSERT_TRUE(two.add_voice(owner_at(0), &sounds[i]));
    }
    one.hold();
    const uint32_t first_live = one.held_live(owner_at(0), &places[0]);
    one.release();
    ASSERT_EQ(first_live, two.live_voices(owner_at(0)));
    for (int call = 0; call < 600; ++call) {
      SCOPED_TRACE(call);
      const uint32_t at = rng() % owners;
      EventInstance* owner = owner_at(at);
      const uint32_t pick = rng() % 100;
      if (pick < 30) {
        const DecodedSound* sound = &sounds[rng() % 3];
        ASSERT_TRUE(one.add_voice(owner, sound));
        ASSERT_TRUE(two.add_voice(owner, sound));
        ++added;
      } else if (pick < 70) {
        const float left = float(rng() % 1024) / 1048576.0f, right = float(rng() % 1024) / 1048576.0f;
        const bool paused = rng() % 4 == 0;
        const float pitch = rng() % 3 == 0 ? 2.0f : 1.0f;
        const uint32_t live = two.live_voices(owner);
        // 0 the locked call, 1 the held one, 2 the held count alone.
        const uint32_t how = rng() % 3;
        if (live != 0 && how != 2) two.set_gains(owner, 0.5f, 0.25f, left, right, paused, pitch);
        if (how == 0) {
          ASSERT_EQ(one.set_gains_if_live(owner, 0.5f, 0.25f, left, right, paused, pitch), live);
        } else {
          const uint32_t move = rng() % 6;
          if (move == 0) places[at] = rng() % (added + 2);
          if (move == 1) places[at] = uint32_t(std::max<int64_t>(0, int64_t(places[at]) + int64_t(rng() % 7) - 3));
          one.hold();
          const uint32_t held = how == 1 ? one.held_gains_if_live(owner, 0.5f, 0.25f, left, right, paused, pitch, &places[at])
                                         : one.held_live(owner, &places[at]);
          one.release();
          ASSERT_EQ(held, live);
        }
      } else if (pick < 78) {
        one.stop_voices(owner);
        two.stop_voices(owner);
      } else if (pick < 84) {
        one.drop_finished();
        two.drop_finished();
      } else {
        float a[2] = {}, b[2] = {};
        one.render(a, 1, 2);
        two.render(b, 1, 2);
        ASSERT_EQ(std::memcmp(a, b, sizeof a), 0);
      }
    }
    for (uint32_t i = 0; i < owners; ++i) ASSERT_EQ(one.live_voices(owner_at(i)), two.live_voices(owner_at(i)));
    float a[8] = {}, b[8] = {};
    one.render(a, 4, 2);
    two.render(b, 4, 2);
    ASSERT_EQ(std::memcmp(a, b, sizeof a), 0);
  }
}

TEST(MixerVoices, AVoicesMixIsItsPlainForm) {
  const uint32_t formats[] = {kFormatPcm8, kFormatPcm16, kFormatPcmFloat, 0};
  const double steps[] = {1.0, 0.459375, 2.0, 1.0000001, 3.75, 0.0};
  std::mt19937 random(20261221u);
  const auto next = [&random](uint32_t n) { return uint32_t(random() % n); };
  int finished = 0;
  for (int round = 0; round < 400; ++round) {
    DecodedSound s{};
    s.sample_format = formats[next(4)];
    s.channels = 1 + next(3);
    s.frames = next(8) == 0 ? 0 : 1 + next(300);
    const uint32_t width = s.sample_format == kFormatPcm8 ? 1 : (s.sample_format == kFormatPcm16 ? 2 : 4);
    std::vector<uint8_t> pcm(size_t(s.frames) * s.channels * width + 1);
    if (s.sample_format == kFormatPcmFloat) {
      for (size_t i = 0; i + 4 <= pcm.size(); i += 4) {
        const float f = float(int32_t(random() % 20001) - 10000) / 7919.0f;
        std::memcpy(&pcm[i], &f, 4);
      }
    } else {
      for (uint8_t& b : pcm) b = uint8_t(random());
    }
    s.pcm = pcm.data();
    s.format.loop_start = next(3) == 0 ? next(400) : next(s.frames + 1);
    s.format.loop_end = next(3) == 0 ? next(400) : next(s.frames + 1);
    const uint32_t channels = std::array<uint32_t, 3>{1, 2, 4}[next(3)];
    Voice v{};
    v.sound = &s;
    v.loop = next(2) == 0;
    v.step = steps[next(std::size(steps))] * (next(4) == 0 ? 1.5 : 1.0);
    v.position = next(4) == 0 ? double(next(s.frames + 40)) + 0.25 : 0.0;
    v.gain_left = float(next(100)) / 64.0f;
    v.gain_right = float(next(100)) / 80.0f;
    Voice plain = v;
    for (int buffer = 0; buffer < 3; ++buffer) {
      const uint32_t frames = 1 + next(700);
      std::vector<float> out(size_t(frames) * channels), want(out.size());
      for (size_t i = 0; i < out.size(); ++i) out[i] = want[i] = float(int(i % 7) - 3) * 0.125f;
      voice_mix(v, out.data(), frames, channels);
      voice_mix_plain(plain, want.data(), frames, channels);
      SCOPED_TRACE(testing::Message() << "round " << round << " buffer " << buffer);
      ASSERT_EQ(std::memcmp(out.data(), want.data(), out.size() * sizeof(float)), 0);
      ASSERT_EQ(std::memcmp(&v.position, &plain.position, sizeof(double)), 0);
      ASSERT_EQ(v.finished, plain.finished);
      if (v.finished) break;
    }
    finished += v.finished ? 1 : 0;
  }
  EXPECT_GT(finished, 50);
  EXPECT_LT(finished, 350);
}

// Bit for bit, but any NaN for a NaN: which of two NaNs an operation gives
// is the compiler's choice of operand order in each form, not the mix's.
bool same_bits_or_nans(float a, float b) {
  if (a != a && b != b) return true;
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Long buffers of the voices a busy frame holds, against the plain form:
// each case's format, source and output channels, step and loop over
// seeded sounds up to a few thousand frames; starts at, near and past the
// ends, of full precision, and in a binade's last step with a loop back
// into it; steps of full precision too; float samples holding infinities,
// signed zeros and NaNs of several payloads. The same output bits,
// position and end after every buffer.
TEST(MixerVoices, LongBuffersMixAsThePlainForm) {
  struct Case {
    uint32_t sample_format;
    uint32_t source_channels;
    uint32_t channels;
    double step;
    bool loop;
  };
  const Case cases[] = {
      {kFormatPcm16, 1, 2, 0.459375, false},
      {kFormatPcm16, 1, 2, 0.5, true},
      {kFormatPcm16, 2, 2, 0.459375, false},
      {kFormatPcm16, 1, 1, 0.459375, true},
      {kFormatPcm16, 2, 1, 1.0, false},
      {kFormatPcm16, 3, 2, 0.75, true},
      {kFormatPcm8, 1, 2, 0.459375, false},
      {kFormatPcm8, 2, 2, 0.5, true},
      {kFormatPcm8, 3, 1, 1.25, true},
      {kFormatPcm8, 1, 1, 0.001, true},
      {kFormatPcmFloat, 1, 2, 1.0, false},
      {kFormatPcmFloat, 2, 2, 0.459375, true},
      {kFormatPcmFloat, 2, 1, 0.3, false},
      {kFormatPcmFloat, 1, 1, 2.5, true},
      {kFormatPcm16, 1, 2, 0.0, false},
      {kFormatPcm16, 2, 2, 7.0, true},
      {kFormatPcm16, 1, 2, 1e-9, false},
      {kFormatPcm8, 1, 2, 0.999999999, true},
      // Steps whose low bits round differently by binade, some halfway.
      {kFormatPcm8, 1, 2, 0.459375 + 0x1p-43, true},
      {kFormatPcm16, 1, 2, 0.5 + 0x1p-45, true},
      {kFormatPcm16, 2, 1, 1.0 + 0x1p-44, true},
      {kFormatPcmFloat, 1, 2, 0.459375 + 0x1p-40, false},
      {kFormatPcm16, 1, 1, 0.25 + 0x1p-47, true},
      // Sixteen frames' sources at, just under and over seven frames apart.
      {kFormatPcm16, 1, 2, 7.0 / 15.0, true},
      {kFormatPcm8, 1, 1, 7.0 / 15.0 - 0x1p-40, false},
      {kFormatPcm16, 1, 2, 7.0 / 15.0 + 0x1p-40, false},
  };
  const uint32_t odd_floats[] = {0x7F800000u, 0xFF800000u, 0x80000000u, 0x7FC00001u,
                                 0xFFC12345u, 0x7FA00000u, 0x00000001u};
  std::mt19937 random(9137u);
  const auto next = [&random](uint32_t n) { return uint32_t(random() % n); };
  for (size_t c = 0; c < std::size(cases); ++c) {
    const Case& k = cases[c];
    for (int round = 0; round < 24; ++round) {
      DecodedSound s{};
      s.sample_format = k.sample_format;
      s.channels = k.source_channels;
      s.frames = round == 0 ? 1 + next(6) : 1 + next(round < 8 ? 60 : 5000);
      const uint32_t width = s.sample_format == kFormatPcm8 ? 1 : (s.sample_format == kFormatPcm16 ? 2 : 4);
      // Exactly the sound's bytes: a read past them shows under the checking builds.
      std::vector<uint8_t> pcm(size_t(s.frames) * s.channels * width);
      if (s.sample_format == kFormatPcmFloat) {
        for (size_t i = 0; i + 4 <= pcm.size(); i += 4) {
          float f = float(int32_t(random() % 20001) - 10000) / 7919.0f;
          if (next(40) == 0) std::memcpy(&f, &odd_floats[next(std::size(odd_floats))], 4);
          std::memcpy(&pcm[i], &f, 4);
        }
      } else {
        for (uint8_t& b : pcm) b = uint8_t(random());
      }
      s.pcm = pcm.data();
      s.format.loop_start = next(3) == 0 ? 0 : next(s.frames);
      s.format.loop_end = next(3) == 0 ? s.frames - 1 : next(s.frames);
      Voice v{};
      v.sound = &s;
      v.loop = k.loop;
      v.step = k.step;
      // Just below a power of two, the last steps before the next binade.
      const double binade_end = std::ldexp(1.0, std::ilogb(double(s.frames))) - 0.05 - 0.3 * double(next(4));
      const uint32_t start = next(6);
      v.position = start == 0   ? 0.0
                   : start == 1 ? double(next(s.frames)) + 0.5
                   : start == 2 ? double(next(s.frames)) * (1.0 + 0x1p-30)
                   : start == 3 ? std::max(0.0, binade_end)
                                : double(s.frames) - 1.0 / double(1 + next(9));
      // And a loop ending there, coming back into the binade it leaves.
      if (start == 3 && next(2) == 0) {
        s.format.loop_end = std::min(s.frames - 1, uint32_t(binade_end) + 1);
        s.format.loop_start = next(2) == 0 ? 0 : next(s.format.loop_end + 1);
      }
      v.gain_left = float(next(200)) / 64.0f;
      v.gain_right = next(9) == 0 ? -0.0f : float(next(200)) / 80.0f;
      Voice plain = v;
      for (int buffer = 0; buffer < 4; ++buffer) {
        const uint32_t frames = next(3) == 0 ? 1 + next(40) : 1024;
        std::vector<float> out(size_t(frames) * k.channels), want(out.size());
        for (size_t i = 0; i < out.size(); ++i) out[i] = want[i] = float(int(i % 5) - 2) * 0.25f;
        voice_mix(v, out.data(), frames, k.channels);
        voice_mix_plain(plain, want.data(), frames, k.channels);
        SCOPED_TRACE(testing::Message() << "case " << c << " round " << round << " buffer " << buffer);
        for (size_t i = 0; i < out.size(); ++i) ASSERT_TRUE(same_bits_or_nans(out[i], want[i])) << i;
        ASSERT_EQ(std::memcmp(&v.position, &plain.position, sizeof(double)), 0);
        ASSERT_EQ(v.finished, plain.finished);
        if (v.finished) break;
      }
    }
  }
}

// The limiter as it was: frame by frame, the gain back toward unity, down
// at once to fit a frame over the ceiling.
float plain_limit(float* out, uint32_t frames, uint32_t channels, float gain, float release, uint32_t* lowered) {
  for (uint32_t f = 0; f < frames; ++f) {
    float* frame = out + size_t(f) * channels;
    float peak = 0.0f;
    for (uint32_t c = 0; c < channels; ++c) {
      if (!std::isfinite(frame[c])) frame[c] = 0.0f;
      peak = std::max(peak, std::fabs(frame[c]));
    }
    gain += (1.0f - gain) * release;
    if (peak * gain > kMixCeiling) {
      gain = kMixCeiling / peak;
      ++*lowered;
    }
    for (uint32_t c = 0; c < channels; ++c) frame[c] = std::clamp(frame[c] * gain, -kMixCeiling, kMixCeiling);
  }
  return gain;
}

// Renders of seeded voices against each voice's plain mix and the plain
// limiter: loud stretches the limiter lowers, long quiet ones where its
// gain comes back and settles, output buffers holding infinities and NaNs
// before the mix, sound data holding them too, stereo and mono outputs.
struct SoundCase {
  uint32_t sample_format, channels, frames, rate;
  bool loop;
};

// A sound of seeded samples for each case, its bytes kept in pcms; with
// odd_every, about one float sample in that many is one of the odd words.
template <size_t kCases, size_t kOdd>
std::vector<DecodedSound> seeded_sounds(const SoundCase (&cases)[kCases], std::mt19937& random,
                                        std::vector<std::vector<uint8_t>>& pcms, const uint32_t (&odd_floats)[kOdd],
                                        uint32_t odd_every) {
  std::vector<DecodedSound> sounds(kCases);
  for (size_t i = 0; i < kCases; ++i) {
    const SoundCase& k = cases[i];
    const uint32_t width = k.sample_format == kFormatPcm8 ? 1 : (k.sample_format == kFormatPcm16 ? 2 : 4);
    std::vector<uint8_t> pcm(size_t(k.frames) * k.channels * width);
    if (k.sample_format == kFormatPcmFloat) {
      for (size_t b = 0; b + 4 <= pcm.size(); b += 4) {
        float f = float(int32_t(random() % 20001) - 10000) / 10000.0f;
        if (odd_every != 0 && random() % odd_every == 0) std::memcpy(&f, &odd_floats[random() % kOdd], 4);
        std::memcpy(&pcm[b], &f, 4);
      }
    } else {
      for (uint8_t& b : pcm) b = uint8_t(random());
    }
    pcms.push_back(std::move(pcm));
    DecodedSound& s = sounds[i];
    s.pcm = pcms.back().data();
    s.frames = k.frames;
    s.channels = k.channels;
    s.sample_format = k.sample_format;
    s.rate = k.rate;
    s.format.mode = k.loop ? kModeLoopNormal : 0;
    s.format.loop_start = 0;
    s.format.loop_end = k.frames - 1;
  }
  return sounds;
}

// An output buffer to mix into: silent, or for about one in filled_one_in
// seeded values with now and then one of the odd words.
template <size_t kOdd>
std::vector<float> seeded_output(std::mt19937& random, size_t n, uint32_t filled_one_in,
                                 const uint32_t (&odd_floats)[kOdd]) {
  std::vector<float> out(n, 0.0f);
  if (random() % filled_one_in != 0) return out;
  for (float& x : out) {
    if (random() % 50 == 0) std::memcpy(&x, &odd_floats[random() % kOdd], 4);
    else x = float(int(random() % 200) - 100) / 400.0f;
  }
  return out;
}

TEST(MixerVoices, ARenderIsThePlainMixesThenThePlainLimiter) {
  const SoundCase sound_cases[] = {{kFormatPcm16, 1, 5512, 22050, false}, {kFormatPcm16, 1, 24000, 24000, true},
                                   {kFormatPcm16, 2, 3000, 22050, true},  {kFormatPcm8, 1, 4000, 22050, true},
                                   {kFormatPcmFloat, 1, 2000, 48000, true}, {kFormatPcmFloat, 2, 1500, 32000, true}};
  const uint32_t odd_floats[] = {0x7F800000u, 0xFF800000u, 0x7FC00001u, 0xFFC12345u};
  std::mt19937 random(424242u);
  const auto next = [&random](uint32_t n) { return uint32_t(random() % n); };
  std::vector<std::vector<uint8_t>> pcms;
  std::vector<DecodedSound> sounds = seeded_sounds(sound_cases, random, pcms, odd_floats, 500);
  Mixer mixer;
  ASSERT_TRUE(mixer.open(true));
  ASSERT_EQ(mixer.rate(), kNullSinkRate);
  const float release = float(1.0 - std::exp(-1.0 / (kLimiterReleaseSeconds * double(kNullSinkRate))));
  float gain = 1.0f;
  uint32_t lowered = 0, settled_blocks = 0;
  // One voice for each owner, added as the mixer adds them.
  std::vector<uint64_t> owner_words(8);
  std::vector<Voice> plain(owner_words.size());
  for (size_t i = 0; i < owner_words.size(); ++i) {
    auto* owner = reinterpret_cast<EventInstance*>(&owner_words[i]);
    const DecodedSound* sound = &sounds[i % sounds.size()];
    ASSERT_TRUE(mixer.add_voice(owner, sound));
    Voice& v = plain[i];
    v.sound = sound;
    v.base_step = double(sound->rate) / double(kNullSinkRate);
    v.loop = (sound->format.mode & kModeLoopNormal) != 0;
  }
  // Quiet first, then loud stretches of a few buffers between quiet ones
  // long enough for the gain to come back as far as it goes.
  // Some loud stretches sit about the ceiling: a gain coming back from a
  // small lowering meets frames just over and just under it.
  bool loud = false, near = false;
  for (int block = 0; block < 900; ++block) {
    const bool turn = block == 0 || next(loud ? 10 : 150) == 0;
    if (turn) loud = block == 0 ? false : !loud;
    if (turn) near = loud && next(2) == 0;
    const uint32_t channels = next(6) == 0 ? 1 : 2;
    const uint32_t frames = next(4) == 0 ? 1 + next(1500) : 1024;
    for (size_t i = 0; i < plain.size(); ++i) {
      if (!turn && block % 16 != 0) break;
      const float level = near   ? float(next(100)) / 100.0f
                          : loud ? 1.0f + float(next(300)) / 100.0f
                                 : float(next(100)) / 4000.0f;
      const float left = level * float(1 + next(4)) / 4.0f, right = level * float(1 + next(4)) / 4.0f;
      const float pitch = next(3) == 0 ? 1.0f + float(next(64)) / 256.0f : 1.0f;
      mixer.set_gains(reinterpret_cast<EventInstance*>(&owner_words[i]), left, right, right, left, false, pitch);
      Voice& v = plain[i];
      const bool mono = v.sound->channels < 2;
      v.gain_left = mono ? right : left;
      v.gain_right = mono ? left : right;
      v.step = v.base_step * double(pitch);
    }
    std::vector<float> out = seeded_output(random, size_t(frames) * channels, 5, odd_floats);
    std::vector<float> want = out;
    mixer.render(out.data(), frames, channels);
    for (Voice& v : plain)
      if (!v.finished) voice_mix_plain(v, want.data(), frames, channels);
    gain = plain_limit(want.data(), frames, channels, gain, release, &lowered);
    settled_blocks += gain + (1.0f - gain) * release == gain ? 1 : 0;
    SCOPED_TRACE(testing::Message() << "block " << block);
    ASSERT_EQ(std::memcmp(out.data(), want.data(), out.size() * sizeof(float)), 0);
  }
  // Both of the limiter's states came up, often.
  EXPECT_GT(lowered, 100u);
  EXPECT_GT(settled_blocks, 200u);
}

// Voices of one sound started together, as a burst of kills starts them:
// seeded renders against each voice's plain mix and the plain limiter.
// Bursts of one to five voices of a sound at one pitch (now and then one
// at another), their owners' voices between other sounds' in the list,
// gains of either sign, zero, huge or not finite, some paused, some
// stopped; sounds that end inside a buffer, loops, 8- and 16-bit, mono,
// stereo and three-channel sources, float ones, which mix alone; stereo and
// mono outputs holding what the buffer held before, infinities and NaNs.
TEST(MixerVoices, VoicesOfOneStretchMixAsTheirPlainForms) {
  const SoundCase sound_cases[] = {{kFormatPcm16, 1, 700, 22050, false},  {kFormatPcm16, 2, 900, 22050, false},
                                   {kFormatPcm8, 1, 1200, 22050, true},   {kFormatPcm16, 1, 3000, 24000, true},
                                   {kFormatPcm8, 3, 500, 32000, false},   {kFormatPcmFloat, 1, 800, 22050, false},
                                   {kFormatPcm16, 1, 9, 48000, false}};
  const uint32_t odd_floats[] = {0x7F800000u, 0xFF800000u, 0x7FC00001u, 0xFFC12345u};
  std::mt19937 random(8675309u);
  const auto next = [&random](uint32_t n) { return uint32_t(random() % n); };
  std::vector<std::vector<uint8_t>> pcms;
  std::vector<DecodedSound> sounds = seeded_sounds(sound_cases, random, pcms, odd_floats, 0);
  Mixer mixer;
  ASSERT_TRUE(mixer.open(true));
  const float release = float(1.0 - std::exp(-1.0 / (kLimiterReleaseSeconds * double(kNullSinkRate))));
  float gain = 1.0f;
  uint32_t lowered = 0;
  // A voice a word's owner, in the order the mixer holds them.
  std::vector<uint64_t> owner_words(4000);
  std::vector<Voice> plain;
  size_t stopped_below = 0;
  const float odd_gains[] = {0.0f, -0.0f, -0.75f, 3.0e38f, INFINITY, NAN};
  for (int block = 0; block < 600; ++block) {
    for (int burst = next(3); burst > 0 && plain.size() + 5 < owner_words.size(); --burst) {
      const DecodedSound* sound = &sounds[next(std::size(sounds))];
      const float pitch = next(3) == 0 ? 1.0f + float(next(64)) / 256.0f : 1.0f;
      for (uint32_t n = 1 + next(5); n > 0; --n) {
        auto* owner = reinterpret_cast<EventInstance*>(&owner_words[plain.size()]);
        ASSERT_TRUE(mixer.add_voice(owner, sound));
        float left = float(next(200)) / 100.0f, right = float(next(200)) / 300.0f;
        if (next(8) == 0) left = odd_gains[next(std::size(odd_gains))];
        const float own_pitch = next(8) == 0 ? 0.75f : pitch;
        const bool paused = next(10) == 0;
        mixer.set_gains(owner, left, right, right, left, paused, own_pitch);
        Voice v{};
        v.owner = owner;
        v.sound = sound;
        v.base_step = double(sound->rate) / double(kNullSinkRate);
        v.step = v.base_step * double(own_pitch);
        v.loop = (sound->format.mode & kModeLoopNormal) != 0;
        const bool mono = sound->channels < 2;
        v.gain_left = mono ? right : left;
        v.gain_right = mono ? left : right;
        v.paused = paused;
        plain.push_back(v);
      }
    }
    // Some voices stopped, and all but the last few dozen, as an update
    // stops its instances.
    for (int stop = next(3); stop > 0 && !plain.empty(); --stop) {
      Voice& v = plain[next(uint32_t(plain.size()))];
      mixer.stop_voices(v.owner);
      v.finished = true;
    }
    for (; stopped_below + 40 < plain.size(); ++stopped_below) {
      mixer.stop_voices(plain[stopped_below].owner);
      plain[stopped_below].finished = true;
    }
    if (next(16) == 0) mixer.drop_finished();
    const uint32_t channels = next(8) == 0 ? 1 : 2;
    const uint32_t frames = next(4) == 0 ? 1 + next(1500) : 1024;
    std::vector<float> out = seeded_output(random, size_t(frames) * channels, 3, odd_floats);
    std::vector<float> want = out;
    mixer.render(out.data(), frames, channels);
    for (Voice& v : plain)
      if (!v.finished && !v.paused) voice_mix_plain(v, want.data(), frames, channels);
    gain = plain_limit(want.data(), frames, channels, gain, release, &lowered);
    SCOPED_TRACE(testing::Message() << "block " << block);
    ASSERT_EQ(std::memcmp(out.data(), want.data(), out.size() * sizeof(float)), 0);
    for (size_t i = stopped_below; i < plain.size(); ++i)
      ASSERT_EQ(mixer.live_voices(plain[i].owner), plain[i].finished ? 0u : 1u);
  }
  EXPECT_GT(lowered, 100u);
}

// A loop shorter than the voice's step, or a start far past it: the mix
// reads only the loop's frames, never those after it or past the sound.
TEST(MixerVoices, AStepLongerThanTheLoopStaysInTheLoop) {
  DecodedSound s{};
  s.sample_format = kFormatPcm8;
  s.channels = 1;
  s.frames = 8;
  // 0.5 inside the loop, nearly 1 outside it.
  std::vector<uint8_t> pcm = {127, 127, 64, 64, 127, 127, 127, 127};
  s.pcm = pcm.data();
  s.format.loop_start = 2;
  s.format.loop_end = 3;
  for (const double start : {2.0, 7.5, 1000.25}) {
    for (const double step : {2.5, 5.5, 40.0}) {
      Voice v{};
      v.sound = &s;
      v.loop = true;
      v.step = step;
      v.position = start;
      v.gain_left = v.gain_right = 1.0f;
      Voice plain = v;
      std::vector<float> out(16, 0.0f), want(16, 0.0f);
      voice_mix(v, out.data(), 16, 1);
      voice_mix_plain(plain, want.data(), 16, 1);
      SCOPED_TRACE(testing::Message() << "start " << start << " step " << step);
      for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i], 0.5f) << i;
        EXPECT_EQ(want[i], 0.5f) << i;
      }
      EXPECT_FALSE(v.finished);
    }
  }
}

// Timed voices on an owner's clock: a voice sounds from its start frame to
// its end frame, a pause of the owner holds the clock and the voice in
// step, a new end cuts it, and a voice added after its start sounds from
// where it would be by then.
TEST(MixerVoices, TimedVoicesSoundBetweenTheirFramesOfTheClock) {
  DecodedSound ramp{};
  ramp.sample_format = kFormatPcm16;
  ramp.channels = 1;
  ramp.frames = 2000;
  ramp.rate = kNullSinkRate;
  std::vector<int16_t> pcm(ramp.frames);
  for (uint32_t i = 0; i < ramp.frames; ++i) pcm[i] = int16_t(8 * (i + 1));
  ramp.pcm = reinterpret_cast<uint8_t*>(pcm.data());
  const auto value = [](uint32_t i) { return float(8 * (i + 1)) / 32768.0f; };
  Mixer mixer;
  ASSERT_TRUE(mixer.open(true));
  EventInstance owner{};
  ASSERT_TRUE(mixer.clock_open(&owner));
  ASSERT_TRUE(mixer.add_timed_voice(&owner, &ramp, 100, 300, 1));
  mixer.set_gains(&owner, 1.0f, 1.0f, 1.0f, 1.0f, false);
  std::vector<float> heard;
  const auto render = [&](uint32_t frames) {
    std::vector<float> out(size_t(frames) * 2, 0.0f);
    mixer.render(out.data(), frames, 2);
    for (uint32_t f = 0; f < frames; ++f) heard.push_back(out[2 * f]);
  };
  render(150);
  mixer.set_gains(&owner, 1.0f, 1.0f, 1.0f, 1.0f, true);
  render(50);  // held: nothing heard, the clock stands
  EXPECT_EQ(mixer.clock_now(&owner), 150u);
  mixer.set_gains(&owner, 1.0f, 1.0f, 1.0f, 1.0f, false);
  mixer.timed_voices_end(&owner, 1, 250);
  render(200);
  ASSERT_EQ(heard.size(), 400u);
  for (uint32_t f = 0; f < 400; ++f) {
    // Clock frame of output frame f: the pause took frames 150 to 199.
    const bool held = f >= 150 && f < 200;
    const uint32_t clock = f < 200 ? f : f - 50;
    const float want = !held && clock >= 100 && clock < 250 ? value(clock - 100) : 0.0f;
    ASSERT_NEAR(heard[f], want, 1e-6f) << f;
  }
  EXPECT_EQ(mixer.live_voices(&owner), 0u);
  // Added at clock 350 to start at 300: it sounds from its frame 50.
  ASSERT_TRUE(mixer.add_timed_voice(&owner, &ramp, 300, 1000, 2));
  mixer.set_gains(&owner, 1.0f, 1.0f, 1.0f, 1.0f, false);
  heard.clear();
  render(10);
  EXPECT_NEAR(heard[0], value(50), 1e-6f);
  mixer.timed_voices_drop(&owner, 2);
  render(10);
  EXPECT_EQ(heard.back(), 0.0f);
  mixer.clock_close(&owner);
  EXPECT_EQ(mixer.clock_now(&owner), 0u);
}

}  // namespace
}  // namespace kiln::soundmw
