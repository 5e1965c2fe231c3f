// Any bytes as a packed-header sound bank: opened plain, in compressed mode
// without names and with an inclusion list; every sub-sound of an open bank
// is queried, created, positioned and read.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kiln/soundmw/codec.h"
#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/sound.h"
#include "sound/formats/packed_bank.h"

namespace {

namespace mw = kiln::soundmw;

void exercise(const uint8_t* data, size_t size, mw::SoundCreateInfo* info, uint32_t mode) {
  mw::MwFile* file = nullptr;
  if (mw::mw_file_open_memory(data, uint32_t(size), &file) != mw::kOk) return;
  const mw::CodecDescription* d = vantor::packed_bank_description();
  mw::CodecState* codec = mw::codec_create(d);
  if (codec) {
    codec->file = file;
    codec->mode = mode;
    if (d->open(codec, mode, info) == mw::kOk) {
      std::vector<uint8_t> buffer(4096);
      for (int32_t s = 0; s < codec->subsound_count && s < 64; ++s) {
        mw::WaveFormat f;
        d->get_wave_format(codec, s, &f);
        mw::MwSound sound;
        mw::sound_init(&sound);
        d->sound_created(codec, s, &sound);
        mw::sound_release(&sound);
        if (d->set_position(codec, s, 3, mw::kTimeUnitPcm) == mw::kOk) {
          uint32_t got = 0;
          d->read(codec, buffer.data(), uint32_t(buffer.size()), &got);
        }
        d->set_position(codec, s, 5, mw::kTimeUnitBytes);
        uint32_t position = 0;
        d->get_position(codec, &position, mw::kTimeUnitPcm);
      }
      mw::MemoryTracker tracker;
      d->memory_report(codec, &tracker);
      d->check_decoders(codec);
      (void)d->header_value(codec);
      const uint8_t* payload = nullptr;
      uint32_t payload_size = 0;
      d->codec_data(codec, 0, &payload, &payload_size);
    }
    mw::codec_release(codec);
  }
  mw::mw_file_close(file);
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
