/*
 * Checks that an SDL output opens with a usable rate and channel count, and that another can be
 * created once the first is destroyed.
 */
#include "kiln/audio/sdl/sdl_audio_system.h"

#include <gtest/gtest.h>

namespace kiln::audio::sdl {
namespace {

TEST(SDLAudioSystemTest, OpensAnOutputEvenWithoutADevice) {
  auto audio = SDLAudioSystem::Create(nullptr);
  ASSERT_NE(audio, nullptr);
  EXPECT_TRUE(audio->is_open());
  EXPECT_GT(audio->sample_rate(), 0u);
  EXPECT_GT(audio->channel_count(), 0u);
  audio.reset();
  EXPECT_NE(SDLAudioSystem::Create(nullptr), nullptr);  // and again after a close
}

}  // namespace
}  // namespace kiln::audio::sdl
