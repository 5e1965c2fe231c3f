// What both bank codecs share once a bank is open: the format rules, loop
// and channel-mask defaults, the raw-data fix-ups, channel widening, the
// memory-report entry and the sync-point listing.
#pragma once

#include <cstdint>

#include "kiln/soundmw/codec.h"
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

using SyncPointGetFn = void (*)(void* codec, int32_t subsound, int32_t index, const char** name,
                                uint32_t* offset);
// Adds `count` sync points of the sub-sound to the sound and renumbers them.
void codec_list_sync_points(mw::MwSound* sound, void* codec, int32_t subsound, uint32_t count,
                            SyncPointGetFn get);

}  // namespace vantor
