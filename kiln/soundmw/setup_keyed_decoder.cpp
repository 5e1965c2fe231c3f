// The decoder of the set-up-keyed compressed format: Vorbis packets decoded
// with libvorbis, the three header packets coming from the set-up cache.
#include <vorbis/codec.h>

#include <cmath>
#include <cstring>
#include <mutex>

#include "kiln/soundmw/codec.h"
#include "kiln/soundmw/constants.h"

namespace kiln::soundmw {
namespace {

// ----- set-up cache

struct SetupCache {
  std::mutex mutex;
  // The first `count` slots are filled without gaps; the mutex guards both fields.
  DecoderSetup* entries[64] = {};
  uint32_t count = 0;
};

SetupCache& cache() {
  static SetupCache c;
  return c;
}

// Splits set-up data into its three header packets.
bool split_headers(const uint8_t* data, uint32_t size, ogg_packet packets[3]) {
  // Each packet is preceded by its length in four little-endian bytes, so 1E 00 00 00 means 30.
  // `at` never passes size, which keeps size - at from wrapping. The packets point into the data
  // and are valid only as long as it is.
  uint32_t at = 0;
  for (int i = 0; i < 3; ++i) {
    if (size - at < 4) return false;
    const uint32_t n = uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 | uint32_t(data[at + 2]) << 16 |
                       uint32_t(data[at + 3]) << 24;
    at += 4;
    if (n == 0 || n > size - at) return false;
    packets[i] = ogg_packet{};
    packets[i].packet = const_cast<uint8_t*>(data + at);
    packets[i].bytes = long(n);
    // libvorbis accepts the identification header only in a packet marked as the beginning of the
    // stream.
    packets[i].b_o_s = i == 0;
    packets[i].packetno = i;
    at += n;
  }
  return true;
}

// dsp keeps a pointer to info and block one to dsp, so a set-up state must stay at its address and
// not be copied. dsp and block are valid only while dsp_ready is set.
struct VorbisState {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  bool dsp_ready = false;
};

// Works in the reverse order of set-up, since each part refers to the one made before it. It also
// suits a state whose vorbis_state_init failed, because info and comment are initialised there
// before anything can fail.
void vorbis_state_clear(VorbisState* v) {
  if (v->dsp_ready) {
    vorbis_block_clear(&v->block);
    vorbis_dsp_clear(&v->dsp);
    v->dsp_ready = false;
  }
  vorbis_comment_clear(&v->comment);
  vorbis_info_clear(&v->info);
}

// False when the headers do not describe a Vorbis stream.
bool vorbis_state_init(VorbisState* v, const uint8_t* data, uint32_t size) {
  vorbis_info_init(&v->info);
  vorbis_comment_init(&v->comment);
  ogg_packet headers[3];
  if (!split_headers(data, size, headers)) return false;
  for (auto& h : headers) {
    if (vorbis_synthesis_headerin(&v->info, &v->comment, &h) != 0) return false;
  }
  if (vorbis_synthesis_init(&v->dsp, &v->info) != 0) return false;
  if (vorbis_block_init(&v->dsp, &v->block) != 0) {
    // dsp_ready is still false here, so vorbis_state_clear would pass over the dsp state.
    vorbis_dsp_clear(&v->dsp);
    return false;
  }
  v->dsp_ready = true;
  return true;
}

// ----- decoder object

constexpr uint32_t kPendingFrames = 8192;
// The length in front of a packet has 16 bits, at most 65535, so any packet fits this buffer.
constexpr uint32_t kMaxPacket = 65536;

// The codec interface hands over CodecState pointers and from() casts them back, so base has to
// stay the first member.
struct SetupKeyedDecoder {
  CodecState base;
  WaveFormat format;
  const DecoderSetup* setup;
  VorbisState* vorbis;
  uint32_t read_offset;      // bytes of the sub-sound's data consumed
  uint8_t* packet;           // one packet as read
  DecodedPending pending;
  uint32_t channels;
  bool ended;
};

SetupKeyedDecoder* from(CodecState* s) { return reinterpret_cast<SetupKeyedDecoder*>(s); }

void drop_vorbis(SetupKeyedDecoder* d) {
  if (!d->vorbis) return;
  vorbis_state_clear(d->vorbis);
  mw_delete(d->vorbis);
  d->vorbis = nullptr;
}

// The set-up is left alone: it belongs to the cache and may serve other decoders.
int decoder_close(CodecState* s) {
  SetupKeyedDecoder* d = from(s);
  drop_vorbis(d);
  mw_free(d->pending.frames);
  mw_free(d->packet);
  d->pending.frames = nullptr;
  d->packet = nullptr;
  return kOk;
}

// Drops the decoded frames that were not yet handed out; the read offset and the Vorbis state stay
// as they are.
int decoder_reset(CodecState* s) {
  SetupKeyedDecoder* d = from(s);
  d->pending.count = d->pending.at = 0;
  return kOk;
}

// Has to succeed before decoder_read can deliver anything, since the Vorbis state is made here.
// The state is rebuilt from the set-up headers on each call and reading restarts at byte 0; a PCM
// position is not looked up in the data but passed on in the pending record. A byte position other
// than 0 is refused.
int decoder_set_position(CodecState* s, int32_t, uint32_t position, uint32_t unit) {
  SetupKeyedDecoder* d = from(s);
  if (!d->setup) return kErrNotFound;
  if (unit != kTimeUnitPcm && !(unit == kTimeUnitBytes && position == 0)) return kErrFormat;
  drop_vorbis(d);
  d->vorbis = mw_new<VorbisState>();
  if (!d->vorbis) return kErrMemory;
  if (!vorbis_state_init(d->vorbis, d->setup->data, d->setup->size)) {
    drop_vorbis(d);
    return kErrFileBad;
  }
  d->channels = uint32_t(d->vorbis->info.channels);
  if (!d->pending.frames) {
    // Room for 8192 frames of up to 8 channels, 131072 bytes in all. The buffer is kept for later
    // calls, so the channel count may change without a new allocation.
    d->pending.frames = static_cast<int16_t*>(mw_alloc(size_t(kPendingFrames) * 8 * sizeof(int16_t)));
    if (!d->pending.frames) return kErrMemory;
  }
  if (!d->packet) {
    d->packet = static_cast<uint8_t*>(mw_alloc(kMaxPacket));
    if (!d->packet) return kErrMemory;
  }
  d->read_offset = 0;
  d->pending = DecodedPending{d->pending.frames, 0, 0, 0, unit == kTimeUnitPcm ? position : 0};
  d->ended = false;
  return kOk;
}

// Scales, rounds and clamps: 0.5 gives 16383.5 and rounds to 16384 in the default rounding mode,
// while 1.5 gives about 49150 and is cut to 32767.
int16_t to_pcm16(float v) {
  float s = std::nearbyint(v * 32767.0f);
  if (!(s >= -32768.0f)) s = -32768.0f;  // NaN lands here too
  if (s > 32767.0f) s = 32767.0f;
  return int16_t(s);
}

// Decodes packets until some frames are pending or the data end.
int decode_more(SetupKeyedDecoder* d) {
  uint8_t* packet = d->packet;
  // One packet may yield no frames, as the first audio packet of a Vorbis stream does, so the loop
  // goes on until frames arrive or the data end.
  while (d->pending.count == d->pending.at && !d->ended) {
    const uint32_t limit = d->format.length_bytes;
    if (limit - d->read_offset < 2 || d->read_offset > limit) {
      d->ended = true;
      break;
    }
    // read_offset alone holds the place in the data, so the file position may have been moved
    // between calls.
    int r = mw_file_seek(d->base.file, int64_t(d->base.data_offset) + d->read_offset, 0);
    if (r != kOk) return r;
    uint8_t size_bytes[2];
    uint32_t got = 0;
    r = mw_file_read(d->base.file, size_bytes, 1, 2, &got);
    if (r != kOk && r != kErrFileEof) return r;
    if (got != 2) {
      d->ended = true;
      break;
    }
    // Two little-endian bytes: 2C 01 means a packet of 300 bytes, and read_offset then moves on by
    // 302. A zero length, or one reaching past the sub-sound's data, ends the stream without an
    // error.
    const uint32_t n = uint32_t(size_bytes[0]) | uint32_t(size_bytes[1]) << 8;
    if (n == 0 || n > limit - d->read_offset - 2) {
      d->ended = true;
      break;
    }
    r = mw_file_read(d->base.file, packet, 1, n, &got);
    if (r != kOk && r != kErrFileEof) return r;
    // Unlike a missing length, a packet cut short is reported as a bad file.
    if (got != n) return kErrFileBad;
    // Moved on before decoding, so a damaged packet is skipped and not read again.
    d->read_offset += 2 + n;
    ogg_packet op{};
    op.packet = packet;
    op.bytes = long(n);
    // The three set-up headers were packets 0 to 2.
    op.packetno = 3;
    VorbisState* v = d->vorbis;
    if (vorbis_synthesis(&v->block, &op) != 0) continue;  // a damaged packet decodes to nothing
    vorbis_synthesis_blockin(&v->dsp, &v->block);
    float** pcm = nullptr;
    DecodedPending& p = d->pending;
    p.count = p.at = 0;
    int frames = 0;
    while ((frames = vorbis_synthesis_pcmout(&v->dsp, &pcm)) > 0) {
      uint32_t take = uint32_t(frames);
      if (take > kPendingFrames - p.count) take = kPendingFrames - p.count;
      // Channels past the eighth are dropped. decoder_read uses the same cap, so both agree on the
      // size of a frame.
      const uint32_t ch = d->channels > 8 ? 8 : d->channels;
      for (uint32_t f = 0; f < take; ++f) {
        // libvorbis returns one array per channel; this interleaves them. In stereo with count 0,
        // frame 5 of channel 1 goes to index 11.
        for (uint32_t c = 0; c < ch; ++c) p.frames[(p.count + f) * ch + c] = to_pcm16(pcm[c][f]);
      }
      p.count += take;
      vorbis_synthesis_read(&v->dsp, int(take));
      if (p.count == kPendingFrames) break;
    }
  }
  return kOk;
}

int decoder_read(CodecState* s, void* dst, uint32_t size, uint32_t* bytes_read) {
  SetupKeyedDecoder* d = from(s);
  if (bytes_read) *bytes_read = 0;
  if (!d->vorbis) return kErrFileBad;
  const uint32_t ch = d->channels > 8 ? 8 : (d->channels ? d->channels : 1);
  return decoded_read(d->pending, ch, d->format.length_samples, dst, size, bytes_read,
                      [d] { return decode_more(d); });
}

}  // namespace

// The description is a single static object, and setup_keyed_decoder_attach recognises its own
// decoders by that address.
const CodecDescription* setup_keyed_decoder_description() {
  static const CodecDescription d =
      decoder_description("set-up-keyed decoder", &decoder_close, &decoder_read, &decoder_set_position,
                          &decoder_reset, kSoundTypeSetupKeyed, sizeof(SetupKeyedDecoder));
  return &d;
}

int setup_keyed_decoder_attach(CodecState* decoder, const DecoderSetup* setup) {
  if (!decoder || decoder->description != setup_keyed_decoder_description()) {
    return kErrInvalidParam;
  }
  SetupKeyedDecoder* d = from(decoder);
  d->setup = setup;
  // The decoder keeps its own copy of the format, because decode_more and decoder_read take their
  // limits from d->format. A second attach finds the pointer already redirected and copies
  // nothing.
  if (decoder->wave_format != &d->format) {
    if (decoder->wave_format) d->format = *decoder->wave_format;
    decoder->wave_format = &d->format;
  }
  return kOk;
}

// Entries are matched by key alone; channels and rate are just stored. A known key gains a user
// even when no data are given, so a caller can try with null data first and supply them on
// kErrNotFound. Each success needs its own decoder_setup_release.
int decoder_setup_register(uint32_t channels, uint32_t rate, uint32_t key, const uint8_t* data,
                           uint32_t size) {
  SetupCache& c = cache();
  std::lock_guard<std::mutex> lock(c.mutex);
  for (uint32_t i = 0; i < c.count; ++i) {
    DecoderSetup* e = c.entries[i];
    if (e->key == key) {
      ++e->users;
      return kOk;
    }
  }
  if (!data || size == 0) return kErrNotFound;
  if (c.count == sizeof(c.entries) / sizeof(c.entries[0])) return kErrMemory;
  // A trial set-up keeps headers that libvorbis refuses out of the cache.
  VorbisState probe;
  const bool ok = vorbis_state_init(&probe, data, size);
  vorbis_state_clear(&probe);
  if (!ok) return kErrFileBad;
  auto* e = mw_new<DecoderSetup>();
  if (!e) return kErrMemory;
  e->data = static_cast<uint8_t*>(mw_alloc(size));
  if (!e->data) {
    mw_delete(e);
    return kErrMemory;
  }
  std::memcpy(e->data, data, size);
  e->size = size;
  e->key = key;
  e->channels = channels;
  e->rate = rate;
  e->users = 1;
  c.entries[c.count++] = e;
  return kOk;
}

// Adds no user, so the pointer is good only while a registration of the key lasts. An attached
// decoder reads the set-up again at each decoder_set_position.
const DecoderSetup* decoder_setup_find(uint32_t, uint32_t, uint32_t key) {
  SetupCache& c = cache();
  std::lock_guard<std::mutex> lock(c.mutex);
  for (uint32_t i = 0; i < c.count; ++i) {
    if (c.entries[i]->key == key) return c.entries[i];
  }
  return nullptr;
}

int decoder_setup_release(uint32_t key) {
  SetupCache& c = cache();
  std::lock_guard<std::mutex> lock(c.mutex);
  for (uint32_t i = 0; i < c.count; ++i) {
    DecoderSetup* e = c.entries[i];
    if (e->key != key) continue;
    if (--e->users == 0) {
      mw_free(e->data);
      mw_delete(e);
      // The last entry fills the gap, so the order of entries is not kept. If the last one is
      // itself removed, it is copied onto itself and the smaller count drops it.
      c.entries[i] = c.entries[--c.count];
    }
    return kOk;
  }
  return kErrNotFound;
}

uint32_t decoder_setup_count() {
  SetupCache& c = cache();
  std::lock_guard<std::mutex> lock(c.mutex);
  return c.count;
}

}  // namespace kiln::soundmw
