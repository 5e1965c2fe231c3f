// What both bank codecs share once a bank is open: the format rules, loop
// and channel-mask defaults, the raw-data fix-ups, channel widening, the
// memory-report entry, the inclusion list and the sync-point listing.
#pragma once

#include <atomic>
#include <cstdint>

#include "kiln/soundmw/codec.h"
#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/list.h"
#include "kiln/soundmw/memory.h"
#include "kiln/soundmw/sound.h"

namespace vantor {

namespace mw = kiln::soundmw;

// Sets block_align by the format table when it is still 0.
void codec_default_block_align(mw::WaveFormat* format);
// Loop start not below loop end (signed): the whole sound loops.
void codec_loop_normalise(mw::WaveFormat* format);
// 4 channels give 0x33 and 6 give 0x3F when the mask is still 0.
void codec_channel_mask_default(mw::WaveFormat* format);
// File bytes of a position of `samples` sample frames; 25 for formats
// without a rule.
int codec_position_bytes(const mw::WaveFormat& format, uint32_t samples, uint32_t* bytes);
// Unsigned 8-bit to signed; 16-bit and float samples to host order from the
// stored order.
void codec_pcm_fixup(uint8_t* data, uint32_t bytes, uint32_t format, bool stored_big_endian);
// Widens `bytes` of `channels`-channel frames in place to `out_channels`
// (a single channel is copied into every output channel, more channels
// are copied in order and the rest zero-filled); the new byte count.
uint32_t codec_expand_channels(uint8_t* data, uint32_t bytes, uint32_t channels,
                               uint32_t out_channels, uint32_t unit);
// The memory-report entry around a codec's report.
int codec_memory_entry(uint8_t* memory_reported, mw::MemoryTracker* tracker,
                       int (*report)(void* codec, mw::MemoryTracker* tracker), void* codec);

// A description's entry: the codec state turned into the codec and handed
// on to the operation; a null state answers if_null.
template <class Codec, auto Operation, auto if_null, class... Args>
auto codec_entry(mw::CodecState* state, Args... args)
    -> decltype(Operation(static_cast<Codec*>(nullptr), args...)) {
  return state ? Operation(reinterpret_cast<Codec*>(state), args...) : if_null;
}

// The memory-report entry of a codec with a memory_reported byte; a null
// state reports nothing.
template <class Codec, int (*Report)(Codec*, mw::MemoryTracker*)>
int codec_memory_report_entry(mw::CodecState* state, mw::MemoryTracker* tracker) {
  if (!state) return mw::kOk;
  Codec* codec = reinterpret_cast<Codec*>(state);
  return codec_memory_entry(
      &codec->memory_reported, tracker,
      [](void* c, mw::MemoryTracker* t) { return Report(static_cast<Codec*>(c), t); }, codec);
}

// Whether the open keeps only the sub-sounds of its inclusion list: a list
// as long as the sub-sound count it asks for.
bool codec_inclusion_applies(const mw::SoundCreateInfo* info);
// Whether entry i of `count` is kept: every entry without the list; a list
// value outside the count refuses the open.
int codec_entry_included(const mw::SoundCreateInfo* info, bool use_list, uint32_t count, uint32_t i,
                         bool* included);

using SyncPointGetFn = void (*)(void* codec, int32_t subsound, int32_t index, const char** name,
                                uint32_t* offset);
// Adds `count` sync points of the sub-sound to the sound and renumbers them.
void codec_list_sync_points(mw::MwSound* sound, void* codec, int32_t subsound, uint32_t count,
                            SyncPointGetFn get);

// The header area (or record block) of a bank loaded once and shared by
// every open of the same bank, matched by its header bytes, with the tables
// built over it. One list per codec kind; the lists and the user counts
// change only under the middleware's lock.
struct SharedHeaderRecord {
  mw::ListLink<SharedHeaderRecord> link;
  uint8_t key[64];
  uint32_t key_size;
  uint8_t* area;
  void* tables[3];      // owned with the area; none when not shared
  uint8_t* names;       // the name table inside the area, or none
  uint32_t extra_users;  // 0 while only one open uses it
  // Set while the open that made it still reads and converts the area.
  std::atomic<uint8_t> loading;
};
using SharedHeaderList = mw::List<SharedHeaderRecord, &SharedHeaderRecord::link>;

// The record of `key` with one user more, or (when `create`) a new one
// marked loading at the head of the list; none when none matches or memory
// runs out.
SharedHeaderRecord* shared_header_acquire(SharedHeaderList& list, const uint8_t* key, uint32_t key_size,
                                          bool create, bool* created);
// Publishes a loaded area (and the tables, when given) in a new record; none
// when memory runs out or another open published the same key first.
SharedHeaderRecord* shared_header_publish(SharedHeaderList& list, const uint8_t* key, uint32_t key_size,
                                          uint8_t* area, void* const tables[3]);
// Waits, napping 5 ms at a time, while the record's maker still loads it.
void shared_header_wait(const SharedHeaderRecord* record);
// The maker's work is done (or gave up): waiters go on.
void shared_header_loaded(SharedHeaderRecord* record);
// One user less; the last frees the area, the tables and the record.
void shared_header_release(SharedHeaderList& list, SharedHeaderRecord* record);
uint32_t shared_header_count(const SharedHeaderList& list);
// A bank without a content hash (all zero) is never shared.
inline bool content_hash_is_zero(const uint8_t (&hash)[16]) {
  for (uint8_t b : hash) {
    if (b) return false;
  }
  return true;
}

// The read pipeline's path through a decoder sub-codec: size x channels /
// out_channels bytes asked of it, then widened by `unit`; a status other
// than 0 and 22 is given back at once, bytes read untouched.
int codec_decoder_read(mw::CodecState* decoder, const mw::WaveFormat& format, uint32_t out_channels, uint32_t unit,
                       void* dst, uint32_t size, uint32_t* bytes_read);
// Hands a sub-sound over to a decoder sub-codec: its data start, the bank's
// file and its format, then the decoder's own set position.
int codec_decoder_position(mw::CodecState* decoder, mw::MwFile* file, uint32_t data_offset, mw::WaveFormat* format,
                           int32_t subsound, uint32_t position, uint32_t unit);

// The unit channel widening copies: `kept_adpcm` for an ADPCM sample left
// in its stored form, `frames16` for a 16-byte-frame sample delivered as
// 16-bit PCM.
uint32_t codec_expand_unit(const mw::WaveFormat& format, uint32_t out_channels, bool kept_adpcm, bool frames16);

}  // namespace vantor
