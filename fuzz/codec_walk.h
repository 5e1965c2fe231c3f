// What the bank fuzz targets do with an opened bank: every sub-sound is
// queried, created, positioned at `pcm_position` and read in reads of
// `read_bytes` (at most `reads` of them, stopping at the first short one),
// then positioned by bytes; the codec's reports are asked for last.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kiln/soundmw/codec.h"
#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/sound.h"

namespace vantor::fuzz {

inline void codec_walk(kiln::soundmw::CodecState* codec, uint32_t pcm_position, uint32_t read_bytes, int reads) {
  namespace mw = kiln::soundmw;
  const mw::CodecDescription* d = codec->description;
  std::vector<uint8_t> buffer(read_bytes);
  for (int32_t s = 0; s < codec->subsound_count && s < 64; ++s) {
    mw::WaveFormat f;
    d->get_wave_format(codec, s, &f);
    mw::MwSound sound;
    mw::sound_init(&sound);
    d->sound_created(codec, s, &sound);
    mw::sound_release(&sound);
    if (d->set_position(codec, s, pcm_position, mw::kTimeUnitPcm) == mw::kOk) {
      for (int k = 0; k < reads; ++k) {
        uint32_t got = 0;
        const int r = d->read(codec, buffer.data(), read_bytes, &got);
        if (r != mw::kOk || got == 0) break;
      }
    }
    d->set_position(codec, s, 5, mw::kTimeUnitBytes);
    uint32_t position = 0;
    d->get_position(codec, &position, mw::kTimeUnitPcm);
  }
  mw::MemoryTracker tracker;
  d->memory_report(codec, &tracker);
  d->check_decoders(codec);
  (void)d->header_value(codec);
}

// An open of the bytes by the codec, as the sound system opens a bank from
// memory: the codec (null when the open failed) and its file (null when the
// bytes couldn't be opened), which the caller closes after the codec.
inline kiln::soundmw::CodecState* codec_open(const kiln::soundmw::CodecDescription* d, const uint8_t* data,
                                             size_t size, const kiln::soundmw::SoundCreateInfo* info, uint32_t mode,
                                             kiln::soundmw::MwFile** file) {
  namespace mw = kiln::soundmw;
  *file = nullptr;
  if (mw::mw_file_open_memory(data, uint32_t(size), file) != mw::kOk) return nullptr;
  mw::CodecState* codec = mw::codec_create(d);
  if (!codec) return nullptr;
  codec->file = *file;
  codec->mode = mode;
  mw::SoundCreateInfo copy;
  if (info) copy = *info;  // an open consumes the list
  if (d->open(codec, mode, info ? &copy : nullptr) != mw::kOk) {
    mw::codec_release(codec);
    return nullptr;
  }
  return codec;
}

}  // namespace vantor::fuzz
