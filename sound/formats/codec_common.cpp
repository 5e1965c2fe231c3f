/*
 * Shared helpers for the codecs: they complete a wave format, convert sample positions to bytes,
 * repair and widen sample data in place, choose subsounds and share parsed headers between sounds.
 * Reading runs from codec_decoder_read through codec_expand_channels, which needs a buffer large
 * enough for the widened data. Shared headers live in a list guarded by the middleware lock: the
 * creator of a record fills it and calls shared_header_loaded, others wait on it, and each user
 * releases it once.
 */
#include "sound/formats/codec_common.h"

#include <bit>
#include <cstring>

#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/memory.h"
#include "kiln/soundmw/services.h"

namespace vantor {

void codec_default_block_align(mw::WaveFormat* f) {
  // A block size that is already set wins over the default.
  if (f->block_align != 0) return;
  const uint32_t c = f->channels;
  switch (f->format) {
    case 1: f->block_align = c; break;
    case 2: f->block_align = 2 * c; break;
    case 3: f->block_align = 3 * c; break;
    case 4:
    case 5: f->block_align = 4 * c; break;
    case 6: f->block_align = 8 * c; break;
    case 7: f->block_align = 36 * c; break;
    case 8:
    case 9: {
      uint32_t sum = 0;
      // The largest whole number of 16-byte-per-channel steps within 16384: two channels give 512
      // steps of 32 = 16384, three give 341 steps of 48 = 16368. With no channels the step is 0,
      // and the test of `step` keeps the loop from running forever.
      const uint32_t step = 16 * c;
      while (step && sum + step <= 16384) sum += step;
      f->block_align = sum;
      break;
    }
    case 10: f->block_align = 2048; break;
    case 11: f->block_align = 2304 * c; break;
    case 12:
    case 13:
    case 15: f->block_align = 1; break;
    default: break;
  }
}

void codec_loop_normalise(mw::WaveFormat* f) {
  // The comparison is signed, so an end of 0xFFFFFFFF counts as -1 and is replaced too. The end is
  // inclusive: 1000 samples give the loop 0 to 999.
  if (int32_t(f->loop_start) >= int32_t(f->loop_end)) {
    f->loop_start = 0;
    f->loop_end = f->length_samples - 1;
  }
}

void codec_channel_mask_default(mw::WaveFormat* f) {
  if (f->channel_mask != 0) return;
  // 0x33 sets bits 0, 1, 4 and 5, one for each of four channels; 0x3F sets bits 0 to 5. Other
  // channel counts keep a mask of 0.
  if (f->channels == 4) f->channel_mask = 0x33;
  if (f->channels == 6) f->channel_mask = 0x3F;
}

int codec_position_bytes(const mw::WaveFormat& f, uint32_t p, uint32_t* bytes) {
  const uint64_t c = f.channels;
  uint64_t b = 0;
  switch (f.format) {
    case 0: b = 0; break;
    case 1: b = uint64_t(p) * c; break;
    case 2: b = 2ull * p * c; break;
    case 3: b = 3ull * p * c; break;
    case 4:
    case 5: b = 4ull * p * c; break;
    // Block formats round up to whole blocks. Here 14 samples take 8 bytes per channel, so
    // position 15 in stereo is 2 blocks * 8 * 2 = 32 bytes.
    case 6: b = ((uint64_t(p) + 13) / 14) * 8 * c; break;
    case 7: b = ((uint64_t(p) + 63) / 64) * 36 * c; break;
    case 8:
    case 9: b = ((uint64_t(p) + 27) / 28) * 16 * c; break;
    case 10:
    case 11:
    case 12:
    case 13:
    case 15: b = p; break;
    default: return mw::kErrFormat;
  }
  *bytes = uint32_t(b);
  return mw::kOk;
}

namespace {

// memcpy allows any alignment, which a cast to a 64-bit pointer would not.
uint64_t load64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

void store64(uint8_t* p, uint64_t v) { std::memcpy(p, &v, 8); }

}  // namespace

// Eight bytes a step: a read hands over whole blocks, and a loop over single
// bytes cost more than the read itself.
void codec_pcm_fixup(uint8_t* data, uint32_t bytes, uint32_t format, bool stored_big_endian) {
  // Shared by the wide loops and the tails, so each tail continues where the eight-byte steps
  // ended.
  uint32_t i = 0;
  if (format == mw::kFormatPcm8) {
    // Unsigned to signed: minus 128 is the top bit flipped.
    for (; i + 8 <= bytes; i += 8) store64(data + i, load64(data + i) ^ 0x8080808080808080ull);
    for (; i < bytes; ++i) data[i] = uint8_t(data[i] ^ 0x80);
    return;
  }
  // Swaps only when the stored byte order differs from the machine's: big-endian data on a
  // little-endian machine gives true != false.
  const bool swap = stored_big_endian != (std::endian::native == std::endian::big);
  if (!swap) return;
  if (format == mw::kFormatPcm16) {
    constexpr uint64_t kLow = 0x00FF00FF00FF00FFull;
    for (; i + 8 <= bytes; i += 8) {
      const uint64_t v = load64(data + i);
      // Swaps the bytes of four samples at once: 11 22 becomes 22 11 in each pair.
      store64(data + i, (v & kLow) << 8 | (v >> 8 & kLow));
    }
    for (; i + 1 < bytes; i += 2) std::swap(data[i], data[i + 1]);
  } else if (format == mw::kFormatPcmFloat) {
    // Reversing all eight bytes also exchanges the two floats, and the rotation by 32 bits puts
    // them back: A0..A3 B0..B3 becomes B3..B0 A3..A0, then A3..A0 B3..B0.
    for (; i + 8 <= bytes; i += 8) store64(data + i, std::rotl(__builtin_bswap64(load64(data + i)), 32));
    for (; i + 3 < bytes; i += 4) {
      std::swap(data[i], data[i + 3]);
      std::swap(data[i + 1], data[i + 2]);
    }
  }
}

uint32_t codec_expand_channels(uint8_t* data, uint32_t bytes, uint32_t channels, uint32_t out_channels,
                               uint32_t unit) {
  if (channels == 0 || unit == 0 || channels >= out_channels) return bytes;
  // Whole frames only; the bytes of a partial last frame are not counted in the result.
  const uint32_t frames = bytes / (unit * channels);
  // Runs from the last frame to the first, because widened frames lie at or beyond their source;
  // going forwards would overwrite frames not yet read. Four mono 16-bit frames grow from 8 to 16
  // bytes.
  for (uint32_t f = frames; f-- > 0;) {
    const uint8_t* src = data + size_t(f) * unit * channels;
    uint8_t* dst = data + size_t(f) * unit * out_channels;
    // Copy through a small frame buffer: source and destination overlap.
    uint8_t frame[64 * 8];
    const uint32_t in_bytes = unit * channels;
    // The sizes are the same for every frame, so this leaves in the first round, before any data
    // has changed.
    if (in_bytes > sizeof(frame) || unit * out_channels > sizeof(frame)) return bytes;
    std::memcpy(frame, src, in_bytes);
    for (uint32_t c = 0; c < out_channels; ++c) {
      uint8_t* to = dst + size_t(c) * unit;
      // Mono is copied to every output channel; with more source channels, the extra outputs are
      // filled with zeros.
      if (channels == 1) {
        std::memcpy(to, frame, unit);
      } else if (c < channels) {
        std::memcpy(to, frame + size_t(c) * unit, unit);
      } else {
        std::memset(to, 0, unit);
      }
    }
  }
  return frames * unit * out_channels;
}

// The flag makes a codec reached several times count once per report. The pass without a tracker
// clears it, the counting pass sets it, and a failed report leaves it unchanged.
int codec_memory_entry(uint8_t* memory_reported, mw::MemoryTracker* tracker,
                       int (*report)(void* codec, mw::MemoryTracker* tracker), void* codec) {
  if (!tracker) {
    const int r = report(codec, nullptr);
    if (r == mw::kOk) *memory_reported = 0;
    return r;
  }
  if (*memory_reported == 1) return mw::kOk;
  const int r = report(codec, tracker);
  if (r == mw::kOk) *memory_reported = 1;
  return r;
}

void codec_list_sync_points(mw::MwSound* sound, void* codec, int32_t subsound, uint32_t count,
                            SyncPointGetFn get) {
  for (uint32_t i = 0; i < count; ++i) {
    // Reset in each round, so one point's name and offset cannot carry over to the next.
    const char* name = nullptr;
    uint32_t offset = 0;
    get(codec, subsound, int32_t(i), &name, &offset);
    mw::sound_add_sync_point(sound, offset, mw::kTimeUnitPcm, name, nullptr, subsound);
  }
  mw::sound_sync_points_renumber(sound);
}

bool codec_inclusion_applies(const mw::SoundCreateInfo* info) {
  return info && info->inclusion_list && info->inclusion_count > 0 && info->inclusion_count == info->subsound_count;
}

// With the list {0, 2} and 4 subsounds, index 2 is included and index 1 is not. Entries are
// checked only up to the match, so an out-of-range entry gives an error when the search reaches
// it.
int codec_entry_included(const mw::SoundCreateInfo* info, bool use_list, uint32_t count, uint32_t i,
                         bool* included) {
  *included = true;
  if (!use_list) return mw::kOk;
  *included = false;
  for (int32_t k = 0; k < info->inclusion_count; ++k) {
    const int32_t v = info->inclusion_list[k];
    if (v < 0 || uint32_t(v) >= count) return mw::kErrInvalidParam;
    if (uint32_t(v) == i) {
      *included = true;
      return mw::kOk;
    }
  }
  return mw::kOk;
}

// The search and the insertion happen under one lock, so two threads cannot both create a record
// for the same key. A caller that finds a record must use shared_header_wait before reading it.
SharedHeaderRecord* shared_header_acquire(SharedHeaderList& list, const uint8_t* key, uint32_t key_size,
                                          bool create, bool* created) {
  if (created) *created = false;
  if (key_size > sizeof(SharedHeaderRecord::key)) return nullptr;
  mw::MwLockGuard lock;
  for (SharedHeaderRecord* r = list.head; r; r = r->link.next) {
    if (r->key_size == key_size && std::memcmp(r->key, key, key_size) == 0) {
      // Counts the users beyond the first, so 0 still means one user.
      ++r->extra_users;
      return r;
    }
  }
  if (!create) return nullptr;
  auto* r = mw::mw_new<SharedHeaderRecord>();
  if (!r) return nullptr;
  std::memcpy(r->key, key, key_size);
  r->key_size = key_size;
  // Set before the record enters the list, so no other thread can take it for a loaded one.
  r->loading.store(1);
  list.push_front(r);
  if (created) *created = true;
  return r;
}

SharedHeaderRecord* shared_header_publish(SharedHeaderList& list, const uint8_t* key, uint32_t key_size,
                                          uint8_t* area, void* const tables[3]) {
  if (key_size > sizeof(SharedHeaderRecord::key)) return nullptr;
  mw::MwLockGuard lock;
  for (SharedHeaderRecord* r = list.head; r; r = r->link.next) {
    // A key already in the list gives null, and `area` and the tables stay with the caller; on
    // success the record owns them and the last release frees them.
    if (r->key_size == key_size && std::memcmp(r->key, key, key_size) == 0) return nullptr;
  }
  auto* r = mw::mw_new<SharedHeaderRecord>();
  if (!r) return nullptr;
  std::memcpy(r->key, key, key_size);
  r->key_size = key_size;
  r->area = area;
  for (int i = 0; i < 3; ++i) r->tables[i] = tables ? tables[i] : nullptr;
  list.push_back(r);
  return r;
}

void shared_header_wait(const SharedHeaderRecord* record) {
  while (record->loading.load(std::memory_order_acquire)) mw::mw_sleep_ms(5);
}

// The release store pairs with the acquire load in shared_header_wait, so a waiter that sees 0
// also sees what was written before it.
void shared_header_loaded(SharedHeaderRecord* record) { record->loading.store(0, std::memory_order_release); }

void shared_header_release(SharedHeaderList& list, SharedHeaderRecord* record) {
  mw::MwLockGuard lock;
  // After three acquires of one record the count is 2: two releases bring it to 0 and the third
  // frees the record, all under the lock that acquire searches with.
  if (record->extra_users > 0) {
    --record->extra_users;
    return;
  }
  for (void* t : record->tables) mw::mw_free(t);
  mw::mw_free(record->area);
  list.remove(record);
  mw::mw_delete(record);
}

uint32_t shared_header_count(const SharedHeaderList& list) {
  mw::MwLockGuard lock;
  return list.count;
}

int codec_decoder_read(mw::CodecState* decoder, const mw::WaveFormat& w, uint32_t out_channels, uint32_t unit,
                       void* dst, uint32_t size, uint32_t* bytes_read) {
  if (w.channels == 0 || out_channels == 0) return mw::kErrFileBad;
  uint32_t got = 0;
  // Asks for less than the buffer holds, to leave room for widening: 4096 bytes with mono data and
  // two outputs read 2048. The product is 64-bit, so it cannot overflow.
  const int r = mw::codec_read(decoder, dst, uint32_t(uint64_t(size) * w.channels / out_channels), &got);
  // The end of the file is not a failure here: the bytes read before it are still widened and
  // counted, and the code is passed on.
  if (r != mw::kOk && r != mw::kErrFileEof) return r;
  const uint32_t out = codec_expand_channels(static_cast<uint8_t*>(dst), got, w.channels, out_channels, unit);
  if (bytes_read) *bytes_read = out;
  return r;
}

int codec_decoder_position(mw::CodecState* decoder, mw::MwFile* file, uint32_t data_offset, mw::WaveFormat* w,
                           int32_t subsound, uint32_t position, uint32_t unit) {
  decoder->data_offset = data_offset;
  decoder->file = file;
  decoder->wave_format = w;
  return mw::codec_set_position(decoder, subsound, position, unit);
}

// Gives the bytes one channel occupies in a frame, as codec_expand_channels needs them. Formats 8
// and 9 use 16 because their default block size covers many such steps. With no channels the
// result is 0, which makes the expansion leave the data alone.
uint32_t codec_expand_unit(const mw::WaveFormat& w, uint32_t out_channels, bool kept_adpcm, bool frames16) {
  if (w.format == 6) return 2;
  if (kept_adpcm && w.format == 7 && out_channels == 2) return 4;
  if (frames16 && w.format == 2) return 2;
  if (w.format == 8 || w.format == 9) return 16;
  return w.channels ? w.block_align / w.channels : 0;
}

}  // namespace vantor
