// Any bytes as a packed-header sound bank, read: opened plain, in
// compressed mode and with an inclusion list, every sub-sound of the open
// bank is positioned inside its data and read through to its end in small
// reads, as a playing sound pulls it block by block.
#include <cstddef>
#include <cstdint>

#include "fuzz/codec_walk.h"
#include "sound/formats/packed_bank.h"

namespace {

namespace mw = kiln::soundmw;

void exercise(const uint8_t* data, size_t size, mw::SoundCreateInfo* info, uint32_t mode) {
  mw::MwFile* file = nullptr;
  if (mw::CodecState* codec = vantor::fuzz::codec_open(vantor::packed_bank_description(), data, size, info, mode, &file)) {
    vantor::fuzz::codec_walk(codec, 70, 300, 256);
    mw::codec_release(codec);
  }
  if (file) mw::mw_file_close(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  exercise(data, size, nullptr, 0);
  exercise(data, size, nullptr, mw::kModeCompressed);
  const int32_t list[2] = {1, 0};
  mw::SoundCreateInfo subset;
  subset.inclusion_list = list;
  subset.inclusion_count = subset.subsound_count = 2;
  exercise(data, size, &subset, 0);
  return 0;
}
