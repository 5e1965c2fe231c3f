#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "kiln/audio/audio_system.h"
#include "kiln/audio/null_audio_sink.h"
#include "kiln/audio/sdl/sdl_audio_system.h"
#include "tests/support/wait_until.h"

namespace kiln::audio {
namespace {

// Frames counting up from 1 on every channel.
class Counter final : public AudioSource {
 public:
  void render(float* out, uint32_t frames, uint32_t channels) override {
    for (uint32_t f = 0; f < frames; ++f) {
      next += 1.0f;
      for (uint32_t c = 0; c < channels; ++c) out[f * channels + c] = next;
    }
    calls.fetch_add(1);
  }
  float next = 0.0f;
  std::atomic<int> calls{0};
};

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
  audio->set_source(nullptr);
  const std::vector<float> frames = audio->capture().latest(2);
  ASSERT_EQ(frames.size(), 2u * audio->channel_count());
  EXPECT_GT(frames[0], 0.0f);
  EXPECT_EQ(frames[audio->channel_count()], frames[0] + 1.0f);
}

}  // namespace
}  // namespace kiln::audio
