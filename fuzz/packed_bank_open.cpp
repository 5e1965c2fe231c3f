// Any bytes as a packed-header sound bank: opened plain, in compressed mode
// without names and with an inclusion list; every sub-sound of an open bank
// is queried, created, positioned and read.
#include <cstddef>
#include <cstdint>

#include "fuzz/codec_walk.h"
#include "sound/formats/packed_bank.h"

namespace {

namespace mw = kiln::soundmw;

void exercise(const uint8_t* data, size_t size, mw::SoundCreateInfo* info, uint32_t mode) {
  mw::MwFile* file = nullptr;
  if (mw::CodecState* codec = vantor::fuzz::codec_open(vantor::packed_bank_description(), data, size, info, mode, &file)) {
    vantor::fuzz::codec_walk(codec, 3, 4096, 1);
    const uint8_t* payload = nullptr;
    uint32_t payload_size = 0;
    codec->description->codec_data(codec, 0, &payload, &payload_size);
    mw::codec_release(codec);
  }
  if (file) mw::mw_file_close(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  exercise(data, size, nullptr, 0);
  exercise(data, size, nullptr, mw::kModeCompressed | 0x08000000);
  const int32_t list[2] = {2, 0};
  mw::SoundCreateInfo subset;
  subset.inclusion_list = list;
  subset.inclusion_count = subset.subsound_count = 2;
  exercise(data, size, &subset, 0x40);
  return 0;
}
