// Codecs: the description record through which a bank codec or a decoder
// makes itself known, the codec base every codec object starts with, the
// registry that opens sound files with the registered codecs by priority,
// and the built-in decoders with their set-up cache.
#pragma once

#include <cstdint>
#include <cstring>

#include "kiln/soundmw/file.h"
#include "kiln/soundmw/memory.h"

namespace kiln::soundmw {

struct MwSound;

// One sub-sound's format as a codec reports it. The operation that fills it
// zero-fills it first.
struct WaveFormat {
  char name[256];
  uint32_t format;
  uint32_t channels;
  uint32_t frequency;
  uint32_t length_bytes;
  uint32_t length_samples;
  uint32_t block_align;
  uint32_t loop_start;
  uint32_t loop_end;
  uint32_t mode;
  uint32_t channel_mask;
};

// The caller's extended creation information as the bank codecs read it:
// key text, inclusion list of sub-sound indices with its length, and the
// requested sub-sound count. An open that uses the list clears it.
struct SoundCreateInfo {
  const char* key_text = nullptr;
  const int32_t* inclusion_list = nullptr;
  int32_t inclusion_count = 0;
  int32_t subsound_count = 0;
};

struct CodecDescription;

// The codec base: the first member of every codec object, handed to every
// entry of the codec's description.
struct CodecState {
  const CodecDescription* description;
  int32_t subsound_count;
  WaveFormat* wave_format;     // a decoder's own format record
  void** decoder_data;         // per sub-sound decoder data (seek tables)
  MwFile* file;
  uint32_t sound_type;
  uint32_t mode;               // the codec's mode word
  uint32_t mode_mask;          // modes the codec may be given
  uint32_t flags;              // capability flags
  uint32_t channel_limit;      // most channels one sound may have
  uint32_t data_start;         // file offset of the data area
  uint32_t data_offset;        // a decoder's current data start
  uint8_t* block_buffer;       // 16-byte aligned into block_alloc
  uint8_t* block_alloc;
  uint32_t block_size;
  uint8_t* read_buffer;
  uint32_t read_buffer_size;
  uint32_t setup_param_a;      // decoder parameters given at creation
  uint32_t setup_param_b;
};

using CodecOpenFn = int (*)(CodecState* state, uint32_t mode, SoundCreateInfo* info);
using CodecCloseFn = int (*)(CodecState* state);
using CodecReadFn = int (*)(CodecState* state, void* dst, uint32_t size, uint32_t* bytes_read);
using CodecSetPositionFn = int (*)(CodecState* state, int32_t subsound, uint32_t position,
                                   uint32_t unit);
using CodecGetPositionFn = int (*)(CodecState* state, uint32_t* position, uint32_t unit);
using CodecSoundCreatedFn = int (*)(CodecState* state, int32_t subsound, MwSound* sound);
using CodecWaveFormatFn = int (*)(CodecState* state, int32_t subsound, WaveFormat* format);
using CodecResetFn = int (*)(CodecState* state);
using CodecCheckFn = int (*)(CodecState* state);
using CodecMemoryFn = int (*)(CodecState* state, MemoryTracker* tracker);
using CodecHeaderValueFn = uint64_t (*)(CodecState* state);
using CodecDataFn = int (*)(CodecState* state, int32_t subsound, const uint8_t** payload,
                            uint32_t* size);

// Filled by each codec at registration (zero-filled first); fields in the
// order the middleware knows them.
struct CodecDescription {
  const char* name;
  uint32_t version;
  uint32_t open_as_stream;
  uint32_t time_units;
  CodecOpenFn open;
  CodecCloseFn close;
  CodecReadFn read;
  void* get_length;            // not provided by the bank codecs
  CodecSetPositionFn set_position;
  CodecGetPositionFn get_position;
  CodecSoundCreatedFn sound_created;
  CodecWaveFormatFn get_wave_format;
  uint32_t sound_type;
  uint32_t object_size;
  CodecResetFn reset;          // release decoders
  CodecCheckFn check_decoders; // can point
  CodecMemoryFn memory_report;
  CodecHeaderValueFn header_value;
  CodecDataFn codec_data;      // set-up chunk lookup
};

// Registry of bank codecs (process-wide). Registering a description again
// moves it to the new priority. 37 for a null description or one without an
// open entry or an object size.
int codec_register(const CodecDescription* description, int32_t priority);
void codec_unregister(const CodecDescription* description);

// Opens a file with each registered codec in ascending priority until one
// answers 0 (each failed attempt is closed again). The answer of the first
// codec that knew the file but failed, else 25.
int codec_open_file(MwFile* file, uint32_t mode, SoundCreateInfo* info, CodecState** out);

// A zero-filled codec object of the description's size with its base set.
CodecState* codec_create(const CodecDescription* description);
// Closes the codec (its close entry) and frees the object. Safe for null.
int codec_release(CodecState* codec);
int codec_read(CodecState* codec, void* dst, uint32_t size, uint32_t* bytes_read);
int codec_set_position(CodecState* codec, int32_t subsound, uint32_t position, uint32_t unit);
// Clears a decoder's decoded data and runs its reset entry.
int codec_reset(CodecState* codec);
// A block buffer of `size` bytes aligned to 16 (43 when memory runs out).
int codec_block_buffer_alloc(CodecState* codec, uint32_t size);
void codec_block_buffer_free(CodecState* codec);

// Built-in decoders by the sample format they decode (MPEG audio, 16-byte
// ADPCM frames, the set-up-keyed format); none for a format the stand-in has
// no decoder of. A decoder reads the sub-sound whose data start at its
// data_offset in its file, as its wave_format (copied at its set position)
// says, and delivers 16-bit samples of the sub-sound's channels.
const CodecDescription* builtin_decoder_description(uint32_t format);
const CodecDescription* mpeg_decoder_description();
const CodecDescription* adpcm16_decoder_description();
const CodecDescription* setup_keyed_decoder_description();

// The description of a built-in decoder: its operations and object.
CodecDescription decoder_description(const char* name, CodecCloseFn close, CodecReadFn read,
                                     CodecSetPositionFn set_position, CodecResetFn reset, uint32_t sound_type,
                                     uint32_t object_size);
// A decoder keeps the sub-sound's format it was given as its own: the
// giver's goes away.
void decoder_format_keep(CodecState* decoder, WaveFormat* own);

// Frames a decoder has decoded and not handed on yet, and what it has
// handed on since its last positioning.
struct DecodedPending {
  int16_t* frames;  // interleaved 16-bit samples
  uint32_t count;
  uint32_t at;
  uint32_t delivered;
  uint32_t skip;  // frames still to pass over to the position
};

// Hands on whole frames of `channels` samples into dst, up to `size` bytes
// and the sub-sound's `length` frames, passing over the frames still to
// skip; refill() decodes the next ones into the pending frames (none at the
// data's end) and answers a status. 22 when fewer were handed on than
// asked; a refill's failure is given back with nothing handed on.
constexpr int kDecodedShort = 22;  // the end of data

template <typename Refill>
int decoded_read(DecodedPending& p, uint32_t channels, uint32_t length, void* dst, uint32_t size,
                 uint32_t* bytes_read, Refill refill) {
  if (bytes_read) *bytes_read = 0;
  const uint32_t frame_bytes = 2 * channels;
  const uint32_t want = frame_bytes ? size / frame_bytes : 0;
  auto* out = static_cast<uint8_t*>(dst);
  uint32_t done = 0;
  while (done < want && p.delivered < length) {
    if (p.at == p.count) {
      p.at = p.count = 0;
      const int r = refill();
      if (r != 0) return r;
      if (p.at == p.count) break;
    }
    const uint32_t avail = p.count - p.at;
    if (p.skip) {
      const uint32_t drop = avail < p.skip ? avail : p.skip;
      p.at += drop;
      p.skip -= drop;
      continue;
    }
    uint32_t take = want - done;
    if (take > avail) take = avail;
    if (take > length - p.delivered) take = length - p.delivered;
    std::memcpy(out + size_t(done) * frame_bytes, p.frames + size_t(p.at) * channels,
                     size_t(take) * frame_bytes);
    p.at += take;
    p.delivered += take;
    done += take;
  }
  if (bytes_read) *bytes_read = done * frame_bytes;
  return done < want ? kDecodedShort : 0;
}

// An MPEG audio frame as its four header bytes give it: its bytes (the
// header's included), samples per channel, rate and channels. False for
// bytes that begin no frame (free bit rates included).
struct MpegFrame {
  uint32_t bytes;
  uint32_t samples;
  uint32_t rate;
  uint32_t channels;
};
bool mpeg_frame_read(const uint8_t header[4], MpegFrame* out);

// One 16-byte ADPCM frame of a channel: 28 samples to out[0], out[stride],
// ... from the channel's last two samples, which it moves on. 19 for a
// frame whose predictor or shift is out of range.
constexpr uint32_t kAdpcm16FrameBytes = 16;
constexpr uint32_t kAdpcm16FrameSamples = 28;
struct Adpcm16History {
  int32_t last;
  int32_t before;
};
int adpcm16_frame_decode(const uint8_t frame[kAdpcm16FrameBytes], Adpcm16History* history, int16_t* out,
                         uint32_t stride);

// Decoder set-ups of the set-up-keyed compressed format, shared by key.
// The set-up data a bank carries are the decoder's three header packets,
// each a u32 little-endian length and its bytes. Its sample data are
// packets, each a u16 little-endian length and its bytes.
struct DecoderSetup {
  uint32_t key;
  uint32_t channels;
  uint32_t rate;
  uint8_t* data;
  uint32_t size;
  uint32_t users;
};
// Registers (or takes one more use of) the set-up of `key`; without data the
// key must be known already (33). 19 for set-up data that do not parse.
int decoder_setup_register(uint32_t channels, uint32_t rate, uint32_t key, const uint8_t* data,
                           uint32_t size);
const DecoderSetup* decoder_setup_find(uint32_t channels, uint32_t rate, uint32_t key);
// One use less; the last frees the set-up. 33 for an unknown key.
int decoder_setup_release(uint32_t key);
uint32_t decoder_setup_count();
// Gives a set-up-keyed decoder the set-up it decodes with.
int setup_keyed_decoder_attach(CodecState* decoder, const DecoderSetup* setup);

}  // namespace kiln::soundmw
