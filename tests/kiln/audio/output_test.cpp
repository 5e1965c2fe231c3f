/*
 * Checks that frames from a source reach the capture buffer, and for one driver a file, in order
 * and unaltered. Counter numbers its frames, so a lost, repeated or swapped frame shows up as a
 * wrong value. The capture buffer is first tested alone, then against PlainRing, a plain model fed
 * the same blocks. After that it serves as the window onto the null sink, which runs when pumped,
 * and onto the SDL output, which pulls frames by itself and has to be waited for.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <algorithm>
#include <string>
#include <vector>
#include <chrono>
#include <thread>

#include "kiln/audio/audio_system.h"
#include "kiln/audio/null_audio_sink.h"
#include "kiln/audio/sdl/sdl_audio_system.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_until.h"

namespace kiln::audio {
namespace {

// Frames counting up from 1 on every channel.
class Counter final : public AudioSource {
 public:
  // The same number goes to each channel of a frame, and next carries over between calls, so two
  // blocks join without a step: 3 frames and then 2 give 1 to 5.
  void render(float* out, uint32_t frames, uint32_t channels) override {
    for (uint32_t f = 0; f < frames; ++f) {
      next += 1.0f;
      for (uint32_t c = 0; c < channels; ++c) out[f * channels + c] = next;
    }
    calls.fetch_add(1);
  }
  // Raised before it is written, so the first frame is 1 and can be told from silence, which is 0.
  float next = 0.0f;
  // Atomic because render may run on the audio device's thread while a test reads the count.
  std::atomic<int> calls{0};
};

// Six stereo frames go into room for four, so frames 1 and 2 are overwritten. A request for ten
// gives the four still held, while the total goes on counting to 6.
TEST(CaptureBuffer, KeepsTheLatestFramesOldestFirst) {
  CaptureBuffer capture(2, 4);
  const float a[6] = {1, 1, 2, 2, 3, 3};
  const float b[6] = {4, 4, 5, 5, 6, 6};
  capture.append(a, 3);
  capture.append(b, 3);
  EXPECT_EQ(capture.total_frames(), 6u);
  EXPECT_EQ(capture.latest(2), (std::vector<float>{5, 5, 6, 6}));
  EXPECT_EQ(capture.latest(10), (std::vector<float>{3, 3, 4, 4, 5, 5, 6, 6}));
  capture.clear();
  EXPECT_TRUE(capture.latest(1).empty());
}

// The ring as stored frame by frame: each frame into its slot in turn.
struct PlainRing {
  PlainRing(uint32_t channels, uint32_t capacity) : channels(channels), capacity(capacity), ring(size_t(channels) * capacity) {}
  void append(const float* frames, uint32_t count) {
    for (uint32_t f = 0; f < count; ++f) {
      // With 6 frames stored and a capacity of 4, the next frame goes to slot 6 % 4 = 2, which in
      // stereo starts at sample 4.
      const size_t slot = size_t((total + f) % capacity) * channels;
      std::copy_n(frames + size_t(f) * channels, channels, ring.begin() + long(slot));
    }
    total += count;
  }
  std::vector<float> latest(uint32_t count) const {
    // Clamped to what was stored and to what still fits, so total - n cannot wrap below zero. With
    // total 6, capacity 4 and count 10, n is 4 and frames 2 to 5 are read from slots 2, 3, 0, 1.
    const uint64_t n = std::min<uint64_t>(count, std::min<uint64_t>(total, capacity));
    std::vector<float> out;
    for (uint64_t i = total - n; i < total; ++i) {
      const size_t slot = size_t(i % capacity) * channels;
      out.insert(out.end(), ring.begin() + long(slot), ring.begin() + long(slot + channels));
    }
    return out;
  }
  uint32_t channels, capacity;
  std::vector<float> ring;
  uint64_t total = 0;
};

TEST(CaptureBuffer, BlocksLandAsFrameByFrame) {
  // The fixed seed gives the same blocks on each run, so a failing round can be repeated.
  std::mt19937 random(94);
  const uint32_t shapes[][2] = {{2, 7}, {1, 5}, {2, 1024}, {3, 16}};
  for (const auto& shape : shapes) {
    CaptureBuffer capture(shape[0], shape[1]);
    PlainRing plain(shape[0], shape[1]);
    for (int round = 0; round < 60; ++round) {
      // Empty blocks, short ones, ones ending at the ring's end and ones longer than it.
      const uint32_t count = uint32_t(random() % (3 * shape[1] + 2));
      std::vector<float> block(size_t(count) * shape[0]);
      // Whole numbers of this size are exact in a float, so the buffers can be compared for
      // equality.
      for (float& x : block) x = float(int32_t(random() % 100000) - 50000);
      capture.append(block.data(), count);
      plain.append(block.data(), count);
      ASSERT_EQ(capture.total_frames(), plain.total);
      ASSERT_EQ(capture.latest(shape[1]), plain.latest(shape[1])) << "round " << round;
    }
  }
}

// Setting a source renders nothing by itself. With the source removed, a pump still appends its
// frame, as silence.
TEST(NullAudioSink, MixesOnlyWhenPumped) {
  NullAudioSink sink(48000, 2);
  Counter source;
  sink.set_source(&source);
  EXPECT_EQ(source.calls.load(), 0);
  sink.pump(3);
  EXPECT_EQ(sink.capture().latest(3), (std::vector<float>{1, 1, 2, 2, 3, 3}));
  sink.set_source(nullptr);
  sink.pump(1);
  EXPECT_EQ(sink.capture().latest(1), (std::vector<float>{0, 0}));
}

TEST(SDLAudioSystem, TheDeviceCallbackPullsTheSourcesFrames) {
  auto audio = sdl::SDLAudioSystem::Create(nullptr);
  ASSERT_NE(audio, nullptr);
  Counter source;
  audio->set_source(&source);
  ASSERT_TRUE(wait_until([&] { return audio->capture().total_frames() >= 2048; }, 5000));
  // The source is declared after audio and so destroyed before it; it has to be detached while it
  // still exists, or the callback could render through a dead object.
  audio->set_source(nullptr);
  const std::vector<float> frames = audio->capture().latest(2);
  ASSERT_EQ(frames.size(), 2u * audio->channel_count());
  EXPECT_GT(frames[0], 0.0f);
  EXPECT_EQ(frames[audio->channel_count()], frames[0] + 1.0f);
}

TEST(SDLAudioSystem, WithTheDiskDriverTheFramesReachItsFile) {
  vantor::test::TempDir dir;
  const std::filesystem::path file = dir.path() / "out.raw";
  // Copied into a string, since the setenv below may invalidate the pointer that getenv returned.
  const std::string before = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
  // SDL picks its driver and the disk driver's settings from the environment, so these have to be
  // set before the output is created.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "1", 1);
  {
    // The inner scope destroys the audio system before the file is read back.
    auto audio = sdl::SDLAudioSystem::Create(nullptr);
    ASSERT_NE(audio, nullptr);
    auto* sdl_audio = static_cast<sdl::SDLAudioSystem*>(audio.get());
    EXPECT_EQ(sdl_audio->driver_name(), "disk");
    Counter source;
    audio->set_source(&source);
    ASSERT_TRUE(wait_until([&] { return audio->capture().total_frames() >= 4096; }, 5000));
    audio->set_source(nullptr);
  }
  if (before.empty()) {
    unsetenv("SDL_AUDIODRIVER");
  } else {
    setenv("SDL_AUDIODRIVER", before.c_str(), 1);
  }
  std::FILE* f = std::fopen(file.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::vector<float> played(1 << 16);
  // Shrinks the buffer to the samples really read, so the search below stays inside the file's
  // data.
  played.resize(std::fread(played.data(), sizeof(float), played.size(), f));
  std::fclose(f);
  // After the silence played before the source was set, the source's
  // stereo frames counting up from 1.
  size_t at = 0;
  while (at < played.size() && played[at] == 0.0f) ++at;
  // Samples at and at + 1 are the first frame's two channels and at + 2 opens the second frame, so
  // that frame must be present in full.
  ASSERT_LT(at + 3, played.size());
  EXPECT_EQ(played[at], 1.0f);
  EXPECT_EQ(played[at + 1], 1.0f);
  EXPECT_EQ(played[at + 2], 2.0f);
}

}  // namespace
}  // namespace kiln::audio
