// Helpers of the sound tests: an initialised event system that mixes into
// the null sink with the sound formats registered, bank opens over memory
// images, and file callbacks over a folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "kiln/soundmw/api.h"
#include "kiln/soundmw/codec.h"
#include "kiln/soundmw/file.h"
#include "kiln/soundmw/memory.h"

namespace vantor::test {

namespace mw = kiln::soundmw;

// Folder the file callbacks open names under.
void sound_files_root(const std::filesystem::path& root);
int sound_files_opened();
mw::FileCallbacks sound_file_callbacks();

class SoundSystem {
 public:
  explicit SoundSystem(uint32_t options = 0, bool with_files = false);
  ~SoundSystem();
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  mw::EventSystemHandle handle;
  mw::EventSystem* system = nullptr;

  // event_system_load_project over a memory image.
  int load(const std::vector<uint8_t>& image, mw::ProjectHandle* out, mw::LoadOptions options = {});
  // The registered loader over a memory image; the project stays the
  // caller's to destroy.
  int load_raw(const std::vector<uint8_t>& image, mw::SoundProject** out, mw::LoadOptions options = {});
  // Mixes `frames` frames into the null sink; the frames, interleaved.
  std::vector<float> pump(uint32_t frames);
  uint32_t output_rate() const;
};

// A bank codec opened over a memory image.
struct OpenedBank {
  std::vector<uint8_t> image;
  mw::MwFile* file = nullptr;
  mw::CodecState* codec = nullptr;
  int result = -1;
  OpenedBank() = default;
  OpenedBank(const OpenedBank&) = delete;
  OpenedBank& operator=(const OpenedBank&) = delete;
  ~OpenedBank();
};

void open_bank(OpenedBank& out, const mw::CodecDescription* description, std::vector<uint8_t> image,
               uint32_t mode = 0, mw::SoundCreateInfo* info = nullptr);

// The bytes read from one sub-sound from its start, `bytes` at most.
std::vector<uint8_t> read_subsound(mw::CodecState* codec, int32_t subsound, uint32_t bytes, int* result);

// Peak of the left and right channels over interleaved stereo frames.
void stereo_peaks(const std::vector<float>& frames, float* left, float* right);

}  // namespace vantor::test

namespace vantor::test {

// Routes the middleware's memory through callbacks that fail the
// allocation numbered `fail_at` (0 first; negative: none). Needs every
// middleware block freed when made and when destroyed.
class FailingMemory {
 public:
  explicit FailingMemory(int fail_at);
  ~FailingMemory();
  bool active() const { return active_; }
  static int allocations();

 private:
  bool active_ = false;
};

// Runs `attempt` with allocation n failing, n = 0, 1, ... until it answers
// 0; every other answer must be 43 and leave no block behind.
template <typename F>
void for_each_allocation_failure(F attempt) {
  for (int n = 0; n < 10000; ++n) {
    FailingMemory memory(n);
    ASSERT_TRUE(memory.active()) << "middleware blocks still in use";
    const int r = attempt();
    if (r == 0) return;
    EXPECT_EQ(r, 43) << "allocation " << n;
    EXPECT_EQ(kiln::soundmw::mw_blocks_in_use(), 0u) << "allocation " << n;
  }
  ADD_FAILURE() << "never succeeded";
}

}  // namespace vantor::test
