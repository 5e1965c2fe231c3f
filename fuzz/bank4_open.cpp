// Any bytes as a version-4 sound bank: opened plain, with a key and with an
// inclusion list, each time twice at once (a bank with a content hash shares
// its header area between the opens, and the first close leaves it to the
// second); every sub-sound of the second open is queried, created,
// positioned inside a block and read through to its end in small reads.
#include <cstddef>
#include <cstdint>

#include "fuzz/codec_walk.h"
#include "sound/formats/headered_bank.h"

namespace {

namespace mw = kiln::soundmw;

mw::CodecState* open(const uint8_t* data, size_t size, mw::SoundCreateInfo* info, uint32_t mode, mw::MwFile** file) {
  return vantor::fuzz::codec_open(vantor::headered_bank_description(), data, size, info, mode, file);
}

void exercise(const uint8_t* data, size_t size, mw::SoundCreateInfo* info, uint32_t mode) {
  mw::MwFile* first_file = nullptr;
  mw::MwFile* file = nullptr;
  mw::CodecState* first = open(data, size, info, mode, &first_file);
  mw::CodecState* codec = open(data, size, info, mode, &file);
  mw::codec_release(first);
  if (first_file) mw::mw_file_close(first_file);
  if (codec) {
    vantor::fuzz::codec_walk(codec, 70, 300, 256);
    mw::codec_release(codec);
  }
  if (file) mw::mw_file_close(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  exercise(data, size, nullptr, 0);
  mw::SoundCreateInfo keyed;
  keyed.key_text = "fuzz key";
  exercise(data, size, &keyed, mw::kModeCompressed);
  const int32_t list[2] = {2, 0};
  mw::SoundCreateInfo subset;
  subset.inclusion_list = list;
  subset.inclusion_count = subset.subsound_count = 2;
  exercise(data, size, &subset, 0x40);
  return 0;
}
