// Encodes PCM into the set-up-keyed compressed format of packed-header
// banks with libvorbisenc: the three header packets become the decoder
// set-up, each audio packet is stored with a u16 length.
#pragma once

#include <vorbis/vorbisenc.h>

#include <cstdint>
#include <vector>

#include "platform/bytes/byte_io.h"

namespace vantor::tools {

struct VorbisStream {
  std::vector<uint8_t> setup;  // three packets, each a u32 length and its bytes
  std::vector<uint8_t> data;   // audio packets, each a u16 length and its bytes
  uint32_t key = 0;            // FNV-1a of the set-up
};

inline uint32_t setup_key(const std::vector<uint8_t>& setup) {
  uint32_t h = 2166136261u;
  for (uint8_t b : setup) h = (h ^ b) * 16777619u;
  return h;
}

// Interleaved samples in -1..1; false when the encoder refuses the format or
// a packet does not fit a u16 length.
inline bool vorbis_encode(const std::vector<float>& samples, int channels, int rate, float quality,
                          VorbisStream* out) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
    vorbis_info_clear(&vi);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_packet headers[3];
  vorbis_analysis_headerout(&vd, &vc, &headers[0], &headers[1], &headers[2]);
  ByteWriter setup;
  for (const ogg_packet& h : headers) {
    setup.u32le(uint32_t(h.bytes));
    setup.bytes(h.packet, size_t(h.bytes));
  }
  ByteWriter data;
  bool ok = true;
  const auto drain = [&] {
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        if (op.bytes <= 0 || op.bytes > 0xFFFF) {
          ok = false;
          continue;
        }
        data.u16le(uint16_t(op.bytes));
        data.bytes(op.packet, size_t(op.bytes));
      }
    }
  };
  const size_t frames = samples.size() / size_t(channels);
  constexpr size_t kStep = 1024;
  for (size_t at = 0; at < frames; at += kStep) {
    const size_t n = frames - at < kStep ? frames - at : kStep;
    float** buffer = vorbis_analysis_buffer(&vd, int(n));
    for (size_t f = 0; f < n; ++f) {
      for (int c = 0; c < channels; ++c) buffer[c][f] = samples[(at + f) * size_t(channels) + size_t(c)];
    }
    vorbis_analysis_wrote(&vd, int(n));
    drain();
  }
  vorbis_analysis_wrote(&vd, 0);
  drain();
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  out->setup = setup.take();
  out->data = data.take();
  out->key = setup_key(out->setup);
  return ok;
}

}  // namespace vantor::tools
