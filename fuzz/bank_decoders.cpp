// Any bytes as a sub-sound's data for the middleware's decoders of MPEG
// audio (frames found by their headers, fed to libmpg123) and of 16-byte
// ADPCM frames: the first byte gives the channels and the position the
// data are read from; the rest are the data, read through to their end.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kiln/soundmw/codec.h"
#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/file.h"

namespace {

namespace mw = kiln::soundmw;

void decode(uint32_t format, uint32_t channels, uint32_t position, mw::MwFile* file, uint32_t bytes) {
  mw::CodecState* d = mw::codec_create(mw::builtin_decoder_description(format));
  if (!d) return;
  mw::WaveFormat w{};
  w.format = mw::kFormatPcm16;
  w.channels = channels;
  w.frequency = 32000;
  w.length_bytes = bytes;
  w.length_samples = 1u << 20;
  d->file = file;
  d->data_offset = 0;
  d->wave_format = &w;
  if (mw::codec_set_position(d, 0, position, mw::kTimeUnitPcm) == mw::kOk) {
    std::vector<uint8_t> buffer(4096);
    for (int k = 0; k < 4096; ++k) {
      uint32_t got = 0;
      if (mw::codec_read(d, buffer.data(), uint32_t(buffer.size()), &got) != mw::kOk || got == 0) break;
    }
  }
  mw::codec_release(d);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  mw::MwFile* file = nullptr;
  if (mw::mw_file_open_memory(data + 1, uint32_t(size - 1), &file) != mw::kOk) return 0;
  const uint32_t position = uint32_t(data[0] >> 4) * 100;
  decode(mw::kFormatMpeg, 1 + (data[0] & 1), position, file, uint32_t(size - 1));
  decode(mw::kFormatAdpcm16, 1 + (data[0] & 7), position, file, uint32_t(size - 1));
  mw::mw_file_close(file);
  return 0;
}
