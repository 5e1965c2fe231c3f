/*
 * Reads version-4 sound banks for the middleware: a file header, an area of entry headers, then
 * the sample data. Opening checks the file header, loads the area or takes it from a list shared
 * between opens, walks the entries into per-sub-sound tables and sets up decoders from entry 0's
 * mode. Setting a position selects a sub-sound, stores its wave format and seeks; reading follows
 * that choice, through a decoder or straight from the file. The tables point into the header area,
 * so they live no longer than it does, and closing must tell shared memory from the codec's own.
 */
#include "sound/formats/headered_bank.h"

#include <bit>
#include <cstring>

#include "kiln/logging/logging.h"
#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/file.h"
#include "kiln/soundmw/memory.h"
#include "kiln/soundmw/services.h"
#include "platform/bytes/byte_io.h"
#include "sound/formats/codec_common.h"
#include "sound/formats/constants.h"

namespace vantor {

using namespace sound;
using namespace bank4_field;

namespace {

uint32_t rd32(const uint8_t* p) { return load_le32(p); }
uint16_t rd16(const uint8_t* p) { return load_le16(p); }

// Each entry's data takes up a multiple of 32 bytes: a length of 100 counts as 128, while 64 stays
// 64.
uint32_t align32(uint32_t n) { return (n + 31) & ~uint32_t(31); }

// True when [at, at + n) lies inside the header area.
bool in_area(const HeaderedBankCodec* c, uint64_t at, uint64_t n) {
  // Compares n with what is left after at instead of adding the two, so a huge n cannot wrap the
  // sum and pass.
  return at <= c->header_area_size && n <= c->header_area_size - at;
}

uint64_t area_offset(const HeaderedBankCodec* c, const uint8_t* p) { return uint64_t(p - c->header_area); }

void log_no_decoder(const char* what) {
  if (auto* log = kiln::GetLoggerRaw(kiln::RegisterLogCategory("audio"))) {
    log->warn("version-4 bank: no decoder for {} entries", what);
  }
}

// The full header whose properties an entry reports (entry 0's in
// basic-header banks).
const uint8_t* properties_header(const HeaderedBankCodec* c, int32_t s) {
  if (c->header.bank_flags & kBankFlagBasicHeaders) return c->first_header;
  return c->full_headers ? c->full_headers[s] : nullptr;
}

// The data_offsets test also turns away a codec whose tables are not built yet or are gone after
// close.
bool subsound_valid(const HeaderedBankCodec* c, int32_t s) {
  return s >= 0 && s < c->base.subsound_count && c->data_offsets;
}

// The formats both header forms report alike: the PCM ones and the two ADPCM
// ones (the 36-byte kind as itself when kept). False for any other entry.
bool plain_or_adpcm_format(const HeaderedBankCodec* c, uint32_t mode, bool keep_adpcm36, mw::WaveFormat* w) {
  if (mode & kEntryPcm8) {
    w->format = mw::kFormatPcm8;
  } else if (mode & kEntryPcm16) {
    w->format = mw::kFormatPcm16;
  } else if (mode & kEntryPcmFloat) {
    w->format = mw::kFormatPcmFloat;
  } else if (mode & kEntryAdpcm36) {
    w->format = keep_adpcm36 ? 7 : 2;
  } else if (mode & (kEntryAdpcm16 | kEntryAdpcm16Alt)) {
    if (c->frame_decoder) {
      w->format = 2;
      // Set here, 112 for two channels, because codec_default_block_align fills in the field only
      // while it is 0.
      w->block_align = 56 * w->channels;
    } else {
      w->format = 8;
    }
  } else {
    return false;
  }
  return true;
}

SharedHeaderList& shared_list() {
  static SharedHeaderList list;
  return list;
}

void sync_get(void* codec, int32_t sub, int32_t i, const char** name, uint32_t* offset) {
  headered_bank_get_sync_point(static_cast<HeaderedBankCodec*>(codec), sub, i, name, offset);
}

// ----- the open's steps

// Bytes that follow a basic header of an XMA bank.
int xma_basic_trailer(const HeaderedBankCodec* c, const uint8_t* basic, bool seek_tables,
                      uint32_t* trailer) {
  if (!seek_tables) {
    *trailer = 16;
    return mw::kOk;
  }
  const uint32_t length_bytes = rd32(basic + 4);
  const bool coarse = rd32(c->first_header + kExtendedSize) != 0;
  const uint32_t block = coarse ? 32768 : 2048;
  // One 4-byte word for each started block, plus a fixed number of words. A length of 5000 with
  // 2048-byte blocks gives n = 3 and (3 + 6) * 4 = 36 bytes; with 32768-byte blocks it gives n = 1
  // and (1 + 7) * 4 = 32. A wrong size here would misplace each header that follows.
  const uint64_t n = (uint64_t(length_bytes) + block - 1) / block;
  // Counted after the header's 8 bytes: the walk steps by 8 plus these.
  const uint64_t bytes = (n + (coarse ? 7 : 6)) * 4;
  if (bytes > 0xFFFFFFFFull) return mw::kErrFileBad;
  *trailer = uint32_t(bytes);
  return mw::kOk;
}

// `fresh`: the area was just read by this open and takes the open's
// fix-ups; `store`: the tables are this open's to fill.
int walk_entries(HeaderedBankCodec* c, mw::SoundCreateInfo* info, bool use_list, uint32_t stored_count,
                 uint32_t data_start, bool fresh, bool store, uint32_t* stored_out) {
  const Bank4Header& h = c->header;
  const bool basic = (h.bank_flags & kBankFlagBasicHeaders) != 0;
  // The walk keeps three counters. pos is the current header's offset in the area, running is the
  // file offset where the current entry's data starts, and j is the slot of the next stored entry.
  // pos moves for every entry, running for every entry with data of its own, and j only for stored
  // ones, so i and j drift apart under an inclusion list.
  uint64_t pos = 0;
  uint32_t running = data_start;
  uint32_t j = 0;
  uint32_t entry0_channels = 0;
  bool xma_bank = false;
  bool seek_tables = false;
  for (uint32_t i = 0; i < h.entry_count; ++i) {
    bool stored = false;
    int r = codec_entry_included(info, use_list, h.entry_count, i, &stored);
    if (r != mw::kOk) return r;
    // The tables have stored_count slots, so entries beyond that number are passed over instead of
    // being written past the end.
    if (stored && j >= stored_count) stored = false;
    if (basic && i > 0) {
      if (!in_area(c, pos, kBank4BasicHeaderSize)) return mw::kErrFileBad;
      uint8_t* bh = c->header_area + pos;
      if (stored) {
        if (store) {
          c->basic_headers[j] = bh;
          c->data_offsets[j] = running;
        }
        ++j;
      }
      // Skipped entries advance the offset too, because their data still lies in the file ahead of
      // the next stored entry's.
      running += align32(rd32(bh + 4));
      uint32_t trailer = 0;
      if (xma_bank) {
        r = xma_basic_trailer(c, bh, seek_tables, &trailer);
        if (r != mw::kOk) return r;
      }
      if (!in_area(c, pos, uint64_t(kBank4BasicHeaderSize) + trailer)) return mw::kErrFileBad;
      pos += kBank4BasicHeaderSize + uint64_t(trailer);
      continue;
    }
    if (!in_area(c, pos, kBank4SampleHeaderSize)) return mw::kErrFileBad;
    uint8_t* fh = c->header_area + pos;
    uint64_t size = rd16(fh + kHeaderSize);
    // 0xFFFF in the 16-bit field means that the real size is in the 32-bit one. That size must
    // then be 0xFFFF or more, so a header has a single valid way to state its size.
    if (size == 0xFFFF) {
      size = rd32(fh + kExtendedSize);
      if (size < 0xFFFF) return mw::kErrExtendedSize;
    } else if (size < kBank4SampleHeaderSize) {
      return mw::kErrFileBad;  // would read its own bytes again
    }
    if (!in_area(c, pos, size)) return mw::kErrFileBad;
    const uint32_t mode = rd32(fh + kMode);
    if (i == 0) {
      c->first_header = fh;
      xma_bank = (mode & kEntryXma) != 0;
      if (xma_bank) {
        if (size < kXmaSeekTable) return mw::kErrFileBad;
        const uint32_t seek = rd32(fh + kXmaSeekSize);
        if (seek > kXmaSeekTableLimit) return mw::kErrFormat;
        seek_tables = seek != 0;
      }
    }
    // An entry without a name has no data of its own. It takes the offset of the stored entry
    // before it and leaves running where it is. The first stored entry therefore needs a name, as
    // there is no slot j - 1 to copy from.
    const bool empty_name = fh[kName] == 0;
    if (stored) {
      if (empty_name && j == 0) return mw::kErrFileBad;
      if (store) {
        if (!basic) c->full_headers[j] = fh;
        if (basic) c->basic_headers[j] = nullptr;
        c->data_offsets[j] = empty_name ? c->data_offsets[j - 1] : running;
      }
    }
    if (!empty_name) running += align32(rd32(fh + kLengthBytes));
    // Only the open that read the area changes it. An area taken from the shared record already
    // had its maker's changes, and writing to it would alter memory that other opens are using.
    if (fresh) {
      const float min_d = load_le_f32(fh + kMinDistance);
      const float max_d = load_le_f32(fh + kMaxDistance);
      if (min_d == max_d) {
        store_le_f32(fh + kMinDistance, 1.0f);
        store_le_f32(fh + kMaxDistance, kDefaultMaxDistance);
      }
      if ((c->open_mode & mw::kModeCompressed) && (mode & kEntryMpeg)) {
        const uint32_t loop = rd32(fh + kLoopStart);
        // Rounds the loop start down to a multiple of 576 samples: 1000 becomes 576, and 1152
        // stays as it is.
        store_le32(fh + kLoopStart, loop - loop % 576);
      }
    }
    const uint32_t channels = rd16(fh + kChannels);
    if (channels == 0) return mw::kErrFileBad;
    if (i == 0) entry0_channels = channels;
    if (stored) {
      // Ends up as the widest channel count among the stored entries. The buffers are sized by it
      // and reads widen narrower entries to it. The mixed flag compares with entry 0 even when the
      // list leaves entry 0 out.
      if (int32_t(channels) > c->output_channels) c->output_channels = int32_t(channels);
      if (channels != entry0_channels) c->mixed_channels = 1;
      ++j;
    }
    if ((c->base.mode & 0x40) && uint32_t(c->output_channels) > c->base.channel_limit) {
      return mw::kErrTooManyChannels;
    }
    if (mode & kEntryRejected) return mw::kErrFormat;
    if ((mode & kEntryXma) && !(c->open_mode & 0x20)) c->needs_software_xma = 1;
    pos += size;
  }
  *stored_out = j;
  return mw::kOk;
}

// The sync block of every stored full-header entry that has one.
int record_sync_blocks(HeaderedBankCodec* c) {
  if (c->header.bank_flags & kBankFlagBasicHeaders) return mw::kOk;
  const bool xma_bank = (rd32(c->first_header + kMode) & kEntryXma) != 0;
  for (int32_t j = 0; j < c->base.subsound_count; ++j) {
    uint8_t* fh = c->full_headers[j];
    const uint32_t mode = rd32(fh + kMode);
    if (!(mode & kEntrySync)) continue;
    // The block follows the 80 fixed header bytes, or in an XMA bank the seek table, whose size
    // the header gives. An entry whose tag does not match is passed over without an error.
    uint64_t at = area_offset(c, fh) + kBank4SampleHeaderSize;
    if (xma_bank) at = area_offset(c, fh) + kXmaSeekTable + uint64_t(rd32(fh + kXmaSeekSize));
    if (!in_area(c, at, 8)) return mw::kErrFileBad;
    uint8_t* block = c->header_area + at;
    if (std::memcmp(block, kBankSyncTag, 4) != 0) continue;
    const uint64_t record = (mode & kEntryShortSync) ? kBankSyncShortRecordSize : kBankSyncRecordSize;
    // Checks the 8 bytes of tag and count together with all the records, in 64 bits so that a
    // large count cannot wrap. headered_bank_get_sync_point reads records without a check of its
    // own and depends on this one.
    if (!in_area(c, at, 8 + uint64_t(rd32(block + 4)) * record)) return mw::kErrFileBad;
    if (!c->sync_blocks) {
      c->sync_blocks = mw::mw_new_array<uint8_t*>(size_t(c->base.subsound_count));
      if (!c->sync_blocks) return mw::kErrMemory;
    }
    c->sync_blocks[j] = block;
  }
  return mw::kOk;
}

// A built-in decoder of the bank's file; 43 when memory runs out.
int decoder_make(HeaderedBankCodec* c, uint32_t format, mw::CodecState** out) {
  *out = mw::codec_create(mw::builtin_decoder_description(format));
  if (!*out) return mw::kErrMemory;
  (*out)->file = c->base.file;
  return mw::kOk;
}

// Decoders from entry 0's mode. The stand-in decodes PCM, both ADPCM kinds
// and MPEG audio; the console's own compressed format and the frame codec
// have no decoder here.
int setup_decoders(HeaderedBankCodec* c) {
  // Runs after the walk, which supplies first_header and output_channels. The choice is made once
  // for the whole bank from entry 0, and the first matching bit decides. A bank that matches none
  // of the tests, such as a PCM one, gets no decoder and no block sizes.
  const uint32_t mode = rd32(c->first_header + kMode);
  if (mode & kEntryXma) {
    log_no_decoder("XMA");
    return mw::kErrNotFound;
  }
  if (mode & kEntryAdpcm36) {
    const uint32_t wide = c->output_channels > 1 ? uint32_t(c->output_channels) : 2;
    c->samples_per_block = kAdpcmBlockSamples;
    c->read_block_size = kAdpcmBlockBytes * wide;
    c->decode_size = kAdpcmBlockSamples * 2 * wide;
    // Entries kept compressed get the decoder of their encoding.
    if (c->open_mode & mw::kModeCompressed) {
      // Makes headered_bank_get_wave_format report format 7 instead of 16-bit PCM. The block
      // buffer belongs to the decoder here, because the open gives the codec itself one only for
      // uncompressed playback.
      c->keep_adpcm = 1;
      c->adpcm_decoder = mw::codec_create(ima_adpcm_decoder_description());
      if (!c->adpcm_decoder) return mw::kErrMemory;
      c->adpcm_decoder->file = c->base.file;
      const int r = mw::codec_block_buffer_alloc(c->adpcm_decoder, c->decode_size);
      if (r != mw::kOk) return r;
    }
    return mw::kOk;
  }
  if (mode & kEntryMpeg) {
    const uint32_t wide = c->output_channels > 1 ? uint32_t(c->output_channels) : 2;
    c->samples_per_block = kMpegFrameSamples;
    // One frame of 16-bit samples for at least two channels: 1152 * 2 * 2 = 4608 bytes for mono
    // and stereo, 13824 for six channels.
    c->decode_size = kMpegFrameSamples * 2 * wide;
    return decoder_make(c, mw::kFormatMpeg, &c->mpeg_decoder);
  }
  if (mode & (kEntryAdpcm16 | kEntryAdpcm16Alt)) {
    const uint32_t channels = c->output_channels > 0 ? uint32_t(c->output_channels) : 1;
    c->samples_per_block = mw::kAdpcm16FrameSamples * channels;
    c->decode_size = mw::kAdpcm16FrameSamples * 2 * channels;
    return decoder_make(c, mw::kFormatAdpcm16, &c->frame_decoder);
  }
  if (mode & kEntryFrameCodec) {
    if (c->header_area_size - area_offset(c, c->first_header) < kFrameVersion + 4 ||
        rd32(c->first_header + kFrameVersion) != kFrameCodecVersion) {
      return mw::kErrFormat;
    }
    log_no_decoder("frame codec");
    return mw::kErrNotFound;
  }
  return mw::kOk;
}

int reset_decoders(HeaderedBankCodec* c) {
  for (mw::CodecState* d : {c->xma_decoder, c->adpcm_decoder, c->mpeg_decoder}) {
    if (d) mw::codec_reset(d);
  }
  return mw::kOk;
}

mw::CodecDescription make_description() {
  using C = HeaderedBankCodec;
  mw::CodecDescription d{};
  d.name = kBank4CodecName;
  d.version = 0x00010100;
  d.open_as_stream = 0;
  d.time_units = mw::kTimeUnitPcm | mw::kTimeUnitBytes;
  d.open = &codec_entry<C, headered_bank_open, mw::kErrInvalidParam>;
  d.close = &codec_entry<C, headered_bank_close, mw::kOk>;
  d.read = &codec_entry<C, headered_bank_read, mw::kErrInvalidParam>;
  d.get_length = nullptr;
  d.set_position = &codec_entry<C, headered_bank_set_position, mw::kErrInvalidParam>;
  d.get_position = &codec_entry<C, headered_bank_get_position, mw::kErrInvalidParam>;
  d.sound_created = &codec_entry<C, headered_bank_sound_created, mw::kErrInvalidParam>;
  d.get_wave_format = &codec_entry<C, headered_bank_get_wave_format, mw::kErrInvalidParam>;
  d.sound_type = mw::kSoundTypeBank;
  d.object_size = sizeof(HeaderedBankCodec);
  d.reset = &codec_entry<C, reset_decoders, mw::kOk>;
  d.check_decoders = &codec_entry<C, headered_bank_check_decoders, mw::kOk>;
  d.memory_report = &codec_memory_report_entry<C, headered_bank_report_memory>;
  d.header_value = &codec_entry<C, headered_bank_header_value, 0>;
  d.codec_data = nullptr;
  return d;
}

// The header cache's key: the converted header with the stored count.
void shared_key(const Bank4Header& h, uint32_t stored, uint8_t key[kBank4HeaderSize]) {
  // Fills exactly the 48 bytes of the key. The number of stored entries stands where the file has
  // its entry count, so an open that keeps 3 of 10 entries does not match one that keeps all 10.
  // The values are the converted ones, which makes the key independent of how the file was
  // enciphered.
  std::memcpy(key, h.magic, 4);
  store_le32(key + 4, stored);
  store_le32(key + 8, h.header_area_size);
  store_le32(key + 12, h.data_size);
  store_le32(key + 16, h.version);
  store_le32(key + 20, h.bank_flags);
  std::memcpy(key + 24, h.bank_extra, 8);
  std::memcpy(key + 32, h.content_hash, 16);
}

// The open's work behind the header cache: reads (or takes) the area, walks
// the entries and sets up the decoders.
int open_area_and_entries(HeaderedBankCodec* c, mw::SoundCreateInfo* info, bool use_list, uint32_t stored_count,
                          uint32_t area_start, bool* created) {
  mw::MwFile* file = c->base.file;
  const Bank4Header& h = c->header;
  *created = false;
  int r = mw::kOk;
  uint32_t got = 0;
  SharedHeaderRecord* shared = nullptr;
  if (h.version >= kBank4Version && !content_hash_is_zero(h.content_hash)) {
    uint8_t key[kBank4HeaderSize];
    shared_key(h, stored_count, key);
    shared = shared_header_acquire(shared_list(), key, kBank4HeaderSize, true, created);
    if (!shared) return mw::kErrMemory;
    // Kept in the codec at once, so that headered_bank_close gives the user count back even when a
    // later step of the open fails.
    c->shared_record = shared;
    if (!*created) {
      // The maker fills in the area and tables at the very end of its work, so they may be looked
      // at only after this wait. The seek then moves the file past the area, as reading it would
      // have done.
      shared_header_wait(shared);
      r = mw::mw_file_seek(file, h.header_area_size, 1);
      if (r != mw::kOk) return r;
      if (shared->area) {
        c->header_area = shared->area;
        c->header_area_size = h.header_area_size;
        // The tables are null when the maker opened with an inclusion list. The null data_offsets
        // then makes this open build its own tables over the shared area.
        c->full_headers = static_cast<uint8_t**>(shared->tables[0]);
        c->basic_headers = static_cast<uint8_t**>(shared->tables[1]);
        c->data_offsets = static_cast<uint32_t*>(shared->tables[2]);
      } else {
        // Its maker gave up: this open reads the area for itself.
        r = mw::mw_file_seek(file, area_start, 0);
        if (r != mw::kOk) return r;
      }
    }
  }
  const bool fresh = !c->header_area;
  if (fresh) {
    c->header_area = static_cast<uint8_t*>(mw::mw_alloc(h.header_area_size ? h.header_area_size : 1));
    if (!c->header_area) return mw::kErrMemory;
    c->header_area_size = h.header_area_size;
    r = mw::mw_file_read(file, c->header_area, 1, h.header_area_size, &got);
    if ((r != mw::kOk && r != mw::kErrFileEof) || got < h.header_area_size) {
      mw::mw_free(c->header_area);
      c->header_area = nullptr;
      c->header_area_size = 0;
      return r != mw::kOk && r != mw::kErrFileEof ? r : mw::kErrFileBad;
    }
  }
  const bool store = !c->data_offsets;
  if (store) {
    if (h.bank_flags & kBankFlagBasicHeaders) {
      c->basic_headers = mw::mw_new_array<uint8_t*>(stored_count);
      if (!c->basic_headers) return mw::kErrMemory;
    } else {
      c->full_headers = mw::mw_new_array<uint8_t*>(stored_count);
      if (!c->full_headers) return mw::kErrMemory;
    }
    c->data_offsets = mw::mw_new_array<uint32_t>(stored_count);
    if (!c->data_offsets) return mw::kErrMemory;
  }
  uint32_t stored = 0;
  // The walk runs even when area and tables come from the record, because first_header,
  // output_channels, mixed_channels and the stored count belong to this codec and are worked out
  // here. With store off it leaves the shared tables alone.
  r = walk_entries(c, info, use_list, stored_count, c->base.data_start, fresh, store, &stored);
  if (r != mw::kOk) return r;
  c->base.subsound_count = int32_t(stored);
  r = setup_decoders(c);
  if (r != mw::kOk) return r;
  // The area this open read goes to the record, with the tables when every
  // entry is stored.
  if (*created && fresh) {
    // Comes after the last step that can fail. From here the record owns the area, and waiting
    // opens find it complete; an earlier failure leaves shared->area null, which sends them to the
    // file instead. Tables built with a list stay with this codec, since another open's list may
    // name other entries.
    shared->area = c->header_area;
    if (!use_list) {
      shared->tables[0] = c->full_headers;
      shared->tables[1] = c->basic_headers;
      shared->tables[2] = c->data_offsets;
    }
  }
  return mw::kOk;
}

}  // namespace

uint32_t headered_bank_shared_count() { return shared_header_count(shared_list()); }

const mw::CodecDescription* headered_bank_description() {
  static mw::CodecDescription d;
  d = make_description();
  return &d;
}

// Checks run from cheap to costly: the file header and its limits first, then the area, the
// entries, the decoders and the buffers. A failing step returns at once and leaves what was
// allocated in the codec, where headered_bank_close frees it. The file must already be set in the
// base state.
int headered_bank_open(HeaderedBankCodec* c, uint32_t open_mode, mw::SoundCreateInfo* info) {
  mw::MwFile* file = c->base.file;
  if (!file) return mw::kErrInvalidParam;
  c->base.sound_type = mw::kSoundTypeBank;
  c->base.subsound_count = 0;
  c->current_subsound = 0;
  c->current_format_set = 0;
  const char* key = info && info->key_text && info->key_text[0] ? info->key_text : nullptr;
  if (key && !mw::mw_file_has_key(file)) {
    const int r = mw::mw_file_set_key(file, key);
    if (r != mw::kOk) return r;
  }
  // The file header.
  int r = mw::mw_file_seek(file, 0, 0);
  if (r != mw::kOk) return r;
  uint8_t raw[kBank4HeaderSize];
  uint32_t got = 0;
  r = mw::mw_file_read(file, raw, 1, kBank4HeaderSize, &got);
  if (r != mw::kOk && r != mw::kErrFileEof) return r;
  if (got < kBank4HeaderSize) return mw::kErrFileBad;
  // A bank stored in the second cipher mode.
  if (key && std::memcmp(raw, kBank4Magic, 4) != 0 && std::memcmp(raw, kBank4OlderMagic, 4) != 0) {
    // The header has already come through the file's first cipher mode, so it is converted in
    // place: each byte is xored with its key byte and bit-reversed, twice over. The key repeats,
    // so with 5 characters byte 7 uses character 2. n cannot be 0, because key is null for an
    // empty text. The file itself handles later reads in the mode set below.
    const size_t n = std::strlen(key);
    for (uint32_t i = 0; i < kBank4HeaderSize; ++i) {
      const uint8_t k = uint8_t(key[i % n]);
      raw[i] = mw::bit_reverse(uint8_t(raw[i] ^ k));
      raw[i] = mw::bit_reverse(uint8_t(raw[i] ^ k));
    }
    mw::mw_file_set_decipher_mode(file, mw::DecipherMode::kB);
  }
  // 3, 4. Magic and fields.
  if (std::memcmp(raw, kBank4Magic, 4) != 0) return mw::kErrFormat;
  Bank4Header& h = c->header;
  std::memcpy(h.magic, raw, 4);
  h.entry_count = rd32(raw + 4);
  h.header_area_size = rd32(raw + 8);
  h.data_size = rd32(raw + 12);
  h.version = rd32(raw + 16);
  h.bank_flags = rd32(raw + 20);
  std::memcpy(h.bank_extra, raw + 24, 8);
  std::memcpy(h.content_hash, raw + 32, 16);
  if (h.version < kBank4MinVersion) return mw::kErrVersion;
  c->base.flags |= 0x2;
  if (h.bank_flags & kBankFlagCapsA) {
    c->base.flags |= 0x8 | 0x2;
  } else if (h.bank_flags & kBankFlagCapsB) {
    c->base.flags |= 0x80 | 0x2;
  }
  if (int32_t(h.entry_count) < 1) return mw::kErrFileBad;
  const bool use_list = codec_inclusion_applies(info);
  const uint32_t stored_count = use_list ? uint32_t(info->inclusion_count) : h.entry_count;
  if (h.bank_flags & kBankFlagRejected) return mw::kErrFormat;
  if (h.bank_flags & kBankFlagOutputFormat) {
    c->output_format_bank = 1;
    if (open_mode & (0x80 | 0x40)) return mw::kErrFormat;
  }
  // Mode words.
  c->open_mode = open_mode;
  // When the mode mask has neither bit, both are dropped from the codec's two mode words.
  // walk_entries tests these words, so the channel limit check on 0x40 falls away with them.
  if ((open_mode & (0x20 | 0x40)) && !(c->base.mode_mask & (0x20 | 0x40))) {
    c->open_mode &= ~uint32_t(0x20 | 0x40);
    c->base.mode &= ~uint32_t(0x20 | 0x40);
  }
  // 8, 9. The header area: from offset 48, or from 24 in 3.x banks, where
  // their data start puts it.
  const bool v4 = h.version >= kBank4Version;
  const uint32_t area_start = v4 ? kBank4HeaderSize : kBank4Version3DataBase;
  uint32_t file_size = 0;
  r = mw::mw_file_size(file, &file_size);
  if (r != mw::kOk) return r;
  // Written without a sum that could wrap. In a file of 100 bytes with an area of 80, only 20
  // bytes remain in front of it, fewer than the 48 needed, so the bank is refused.
  if (h.header_area_size > file_size || area_start > file_size - h.header_area_size) {
    return mw::kErrFileBad;  // the area cannot be there
  }
  // Entry 0's header takes 80 bytes and every other at least 8.
  if (h.entry_count > 1 + h.header_area_size / kBank4BasicHeaderSize) return mw::kErrFileBad;
  r = mw::mw_file_seek(file, area_start, 0);
  if (r != mw::kOk) return r;
  c->base.data_start = area_start + h.header_area_size;
  // 8 to 12, behind the header cache.
  bool created = false;
  r = open_area_and_entries(c, info, use_list, stored_count, area_start, &created);
  // Opens waiting on the record go on either way; a record left without
  // an area has them read their own.
  if (created) shared_header_loaded(c->shared_record);
  if (r != mw::kOk) return r;
  r = record_sync_blocks(c);
  if (r != mw::kOk) return r;
  if (!(open_mode & mw::kModeCompressed)) {
    if (c->read_block_size) {
      c->base.read_buffer = static_cast<uint8_t*>(mw::mw_alloc(c->read_block_size));
      if (!c->base.read_buffer) return mw::kErrMemory;
      c->base.read_buffer_size = c->read_block_size;
    }
    if (c->decode_size) {
      r = mw::codec_block_buffer_alloc(&c->base, c->decode_size);
      if (r != mw::kOk) return r;
    }
  } else if (c->adpcm_decoder && c->output_channels > 2) {
    return mw::kErrTooManyChannels;  // compressed playback takes two channels at most
  }
  if (use_list) {
    // From here the bank looks as if it held just the kept entries. The list is cleared from the
    // caller's info because it has been applied, and its indices no longer fit the new numbering.
    h.entry_count = uint32_t(c->base.subsound_count);
    info->inclusion_list = nullptr;
    info->inclusion_count = 0;
  }
  return mw::kOk;
}

// Builds the format from the entry's header on each call and stores nothing in the codec. The
// result depends on the open mode and on which decoders exist, so it is complete only after
// setup_decoders. The structure is zeroed before the checks, so an invalid sub-sound leaves it
// empty.
int headered_bank_get_wave_format(HeaderedBankCodec* c, int32_t s, mw::WaveFormat* w) {
  if (!w) return mw::kErrInvalidParam;
  std::memset(w, 0, sizeof(*w));
  if (!subsound_valid(c, s)) return mw::kErrInvalidSubsound;
  const bool basic = (c->header.bank_flags & kBankFlagBasicHeaders) != 0;
  const uint8_t* h = properties_header(c, s);
  if (!h) return mw::kErrInvalidSubsound;
  const uint32_t mode = rd32(h + kMode);
  w->mode = mw::kModeDefault;
  std::memcpy(w->name, h + kName, kNameLength);
  w->channels = rd16(h + kChannels);
  w->frequency = rd32(h + kFrequency);
  const bool compressed = (c->open_mode & mw::kModeCompressed) && !(c->open_mode & mw::kModeStream);
  // A compressed format kept as itself, or else decoded to 16-bit PCM.
  const auto kept = [&](bool keep, uint32_t code) {
    if (keep) {
      w->format = code;
      w->mode |= mw::kModeCompressed;
    } else {
      w->format = 2;
    }
  };
  if (basic) {
    if (!plain_or_adpcm_format(c, mode, c->adpcm_decoder != nullptr, w)) {
      if (mode & kEntryXma) {
        kept((c->open_mode & 0x220) != 0, 10);
      } else if (mode & kEntryMpeg) {
        kept(compressed, 11);
      }
    }
    codec_default_block_align(w);
    // Entry 0 has a null slot here and takes its lengths from the full header. The other entries
    // have just these two lengths of their own.
    const uint8_t* bh = c->basic_headers ? c->basic_headers[s] : nullptr;
    if (bh) {
      w->length_samples = rd32(bh);
      w->length_bytes = rd32(bh + 4);
    } else {
      w->length_samples = rd32(h + kLengthSamples);
      w->length_bytes = rd32(h + kLengthBytes);
    }
  } else {
    if (mode & kEntryLoopNormal) {
      w->mode |= mw::kModeLoopNormal;
    } else if (mode & kEntryLoopBidi) {
      w->mode |= mw::kModeLoopBidi;
    }
    w->length_samples = rd32(h + kLengthSamples);
    w->length_bytes = rd32(h + kLengthBytes);
    w->loop_start = rd32(h + kLoopStart);
    w->loop_end = rd32(h + kLoopEnd);
    codec_loop_normalise(w);
    if (!plain_or_adpcm_format(c, mode, c->keep_adpcm != 0, w)) {
      if (mode & kEntryXma) {
        kept(compressed, 10);
      } else if (mode & kEntryMpeg) {
        kept(compressed, 11);
      } else if (mode & kEntryFrameCodec) {
        kept(compressed, 12);
      }
    }
    codec_default_block_align(w);
  }
  // The mask joins the three layout bits 0x400, 0x800 and 0x10000. Only one bit alone matches a
  // case; with none or several set the mask stays 0, and the default by channel count applies
  // afterwards.
  switch (mode & 0x10C00) {
    case kEntryLayout16: w->channel_mask = 16; break;
    case kEntryLayout32: w->channel_mask = 32; break;
    case kEntryLayout64: w->channel_mask = 64; break;
    default: break;
  }
  codec_channel_mask_default(w);
  return mw::kOk;
}

// Fills dst with frames of out_channels channels, whatever the entry itself has. MPEG and
// 16-byte-frame entries go through their decoders, 36-byte ADPCM delivered as PCM through
// adpcm_read, and what remains is read from the file as it is stored. The file must stand where
// the last positioning or read left it.
int headered_bank_read(HeaderedBankCodec* c, void* dst, uint32_t size, uint32_t* bytes_read) {
  mw::WaveFormat asked;
  int r = mw::kOk;
  if (!c->current_format_set) {
    r = headered_bank_get_wave_format(c, c->current_subsound, &asked);
    if (r != mw::kOk) return r;
  }
  const mw::WaveFormat& w = c->current_format_set ? c->current_format : asked;
  const uint8_t* h = properties_header(c, c->current_subsound);
  const uint32_t mode = rd32(h + kMode);
  if (c->xma_decoder || c->decoder_2600) return mw::kErrNotFound;  // no decoder of those here
  if (w.channels == 0) return mw::kErrFileBad;
  const uint32_t out_channels = c->output_channels > 0 ? uint32_t(c->output_channels) : w.channels;
  const uint32_t unit = codec_expand_unit(w, out_channels, (mode & kEntryAdpcm36) && w.format == 7,
                                          (mode & (kEntryAdpcm16 | kEntryAdpcm16Alt)) && w.format == 2);
  if (c->mpeg_decoder) return codec_decoder_read(c->mpeg_decoder, w, out_channels, unit, dst, size, bytes_read);
  if ((mode & kEntryAdpcm36) && w.format == mw::kFormatPcm16) {
    const AdpcmLayout layout = w.channels == 1                                  ? AdpcmLayout::kMono
                               : w.channels == 2 && (mode & kEntryAdpcmStereo) ? AdpcmLayout::kStereo
                                                                                : AdpcmLayout::kGathered;
    return adpcm_read(&c->base, &c->adpcm, w.channels, out_channels, layout, dst, size, bytes_read);
  }
  if (c->frame_decoder) return codec_decoder_read(c->frame_decoder, w, out_channels, unit, dst, size, bytes_read);
  if (w.format != mw::kFormatPcm8 && w.format != mw::kFormatPcm16 && w.format != mw::kFormatPcmFloat &&
      w.format != 7) {
    return mw::kErrFormat;
  }
  // Reads just so much that the widened result still fits into dst, since widening happens in
  // place. For 4096 bytes asked, a stereo entry and four output channels, 1024 * 2 = 2048 bytes
  // are read and grow to 4096.
  const uint64_t want = uint64_t(size / out_channels) * w.channels;
  uint32_t got = 0;
  r = mw::mw_file_read(c->base.file, dst, 1, uint32_t(want), &got);
  // The end of the file is not a failure here: the bytes that did arrive are converted and
  // counted, and the status is passed on at the end.
  if (r != mw::kOk && r != mw::kErrFileEof) return r;
  auto* data = static_cast<uint8_t*>(dst);
  codec_pcm_fixup(data, got, w.format, (c->header.bank_flags & kBankFlagBigEndian) != 0);
  const uint32_t out = codec_expand_channels(data, got, w.channels, out_channels, unit);
  if (bytes_read) *bytes_read = out;
  return r;
}

int headered_bank_set_position(HeaderedBankCodec* c, int32_t s, uint32_t position, uint32_t unit) {
  if (s < 0) return mw::kErrInvalidSubsound;
  if (c->base.subsound_count != 0 && s >= c->base.subsound_count) return mw::kErrInvalidSubsound;
  // On a file that cannot seek, the call reports success and leaves the chosen sub-sound and
  // format as they were.
  if (!(mw::mw_file_flags(c->base.file) & mw::kFileFlagSeekable)) return mw::kOk;
  if (!subsound_valid(c, s)) return mw::kErrInvalidSubsound;
  c->current_subsound = s;
  mw::WaveFormat w;
  int r = headered_bank_get_wave_format(c, s, &w);
  // Cleared before the result is checked, so that after a failed lookup headered_bank_read does
  // not go on with the previous sub-sound's format.
  c->current_format_set = 0;
  if (r != mw::kOk) return r;
  c->current_format = w;
  c->current_format_set = 1;
  const uint32_t d = c->data_offsets[s];
  // A position in bytes counts stored bytes from the start of the sub-sound's data and bypasses
  // the decoders. The sum is made in 64 bits, so it cannot wrap.
  if (unit == mw::kTimeUnitBytes) return mw::mw_file_seek(c->base.file, int64_t(d) + position, 0);
  const uint32_t mode = rd32(properties_header(c, s) + kMode);
  if ((mode & kEntryMpeg) && c->mpeg_decoder && w.format == mw::kFormatPcm16) {
    return codec_decoder_position(c->mpeg_decoder, c->base.file, d, &w, s, position, unit);
  }
  if ((mode & kEntryAdpcm36) && w.format == mw::kFormatPcm16) {
    const uint32_t out_channels = c->output_channels > 0 ? uint32_t(c->output_channels) : w.channels;
    return adpcm_seek(&c->base, &c->adpcm, d, w.channels, out_channels, position);
  }
  if ((mode & (kEntryAdpcm16 | kEntryAdpcm16Alt)) && c->frame_decoder && w.format == mw::kFormatPcm16) {
    return codec_decoder_position(c->frame_decoder, c->base.file, d, &w, s, position, unit);
  }
  uint32_t bytes = 0;
  r = codec_position_bytes(w, position, &bytes);
  if (r != mw::kOk) return r;
  return mw::mw_file_seek(c->base.file, int64_t(d) + bytes, 0);
}

int headered_bank_get_position(HeaderedBankCodec* c, uint32_t* position, uint32_t unit) {
  mw::WaveFormat w;
  headered_bank_get_wave_format(c, c->current_subsound, &w);
  uint32_t tell = 0;
  const int r = mw::mw_file_tell(c->base.file, &tell);
  if (r != mw::kOk) return r;
  if (unit == mw::kTimeUnitPcm && w.format == 6) {
    if (w.channels == 0) return mw::kOk;
    const uint32_t d = subsound_valid(c, c->current_subsound) ? c->data_offsets[c->current_subsound] : 0;
    const uint64_t bytes = uint32_t(tell - d);
    if (position) *position = uint32_t(((bytes * 14) / 8) / w.channels);
    return mw::kOk;
  }
  return mw::kErrInvalidParam;
}

int headered_bank_close(HeaderedBankCodec* c) {
  // Has to come before the release, which may free the record these comparisons read. Each pointer
  // is compared on its own, because a shared area can go with tables that this codec built; those
  // do not match and are freed below.
  if (SharedHeaderRecord* r = c->shared_record) {
    // What the record owns is freed with it, not here.
    if (c->header_area == r->area) c->header_area = nullptr;
    if (c->full_headers == r->tables[0]) c->full_headers = nullptr;
    if (c->basic_headers == r->tables[1]) c->basic_headers = nullptr;
    if (c->data_offsets == r->tables[2]) c->data_offsets = nullptr;
    shared_header_release(shared_list(), r);
    c->shared_record = nullptr;
  }
  mw::mw_free(c->header_area);
  mw::mw_free(c->full_headers);
  mw::mw_free(c->basic_headers);
  mw::mw_free(c->data_offsets);
  mw::mw_free(c->sync_blocks);
  c->header_area = nullptr;
  c->header_area_size = 0;
  c->current_format_set = 0;
  c->full_headers = c->basic_headers = c->sync_blocks = nullptr;
  c->first_header = nullptr;
  c->data_offsets = nullptr;
  mw::codec_block_buffer_free(&c->base);
  mw::mw_free(c->base.read_buffer);
  c->base.read_buffer = nullptr;
  c->base.read_buffer_size = 0;
  mw::mw_free(c->base.decoder_data);
  c->base.decoder_data = nullptr;
  for (mw::CodecState** d : {&c->xma_decoder, &c->adpcm_decoder, &c->mpeg_decoder, &c->frame_decoder,
                             &c->decoder_2600}) {
    if (*d) {
      (*d)->file = nullptr;
      // The decoder only borrowed the bank's file. Its pointer is cleared first, so that the
      // release cannot act on a file the decoder does not own.
      mw::codec_release(*d);
      *d = nullptr;
    }
  }
  return mw::kOk;
}

int headered_bank_count_sync_points(HeaderedBankCodec* c, int32_t s, uint32_t* count) {
  *count = 0;
  if (c->sync_blocks && subsound_valid(c, s) && c->sync_blocks[s]) *count = rd32(c->sync_blocks[s] + 4);
  return mw::kOk;
}

// Expects a sub-sound with a sync block and an index below the count from
// headered_bank_count_sync_points; neither is checked. Short records hold an offset alone, so
// record 2 is at 8 + 8 = 16. Long ones add a name and put record 2 at 8 + 520 = 528. The name
// points into the header area and is valid only while that exists.
void headered_bank_get_sync_point(HeaderedBankCodec* c, int32_t s, int32_t i, const char** name,
                                  uint32_t* offset) {
  const uint8_t* b = c->sync_blocks[s];
  const uint8_t* h = c->full_headers ? c->full_headers[s] : c->first_header;
  if (rd32(h + kMode) & kEntryShortSync) {
    *offset = rd32(b + 8 + 4 * size_t(i));
    *name = nullptr;
  } else {
    const uint8_t* e = b + 8 + size_t(kBankSyncRecordSize) * size_t(i);
    *offset = rd32(e);
    *name = reinterpret_cast<const char*>(e + 4);
  }
}

int headered_bank_sound_created(HeaderedBankCodec* c, int32_t s, mw::MwSound* sound) {
  mw::WaveFormat w;
  int r = headered_bank_get_wave_format(c, s, &w);
  if (r != mw::kOk) return r;
  // Outside streaming, the codec takes over this sub-sound's channel count, so its reads need no
  // widening. A stream keeps the widest count found by the walk.
  if (!(c->base.mode & mw::kModeStream)) c->output_channels = int32_t(w.channels);
  const uint8_t* h = properties_header(c, s);
  const int16_t p = int16_t(rd16(h + kPan));
  float pan = 0.0f;
  // Maps 0 to 255 onto -1 to 1. The ends are set directly, and so is 128, for which the formula
  // would give about 0.004 instead of the exact middle. A value of 64 gives about -0.498.
  if (p == 0) {
    pan = kPanLeftEnd;
  } else if (p == 255) {
    pan = 1.0f;
  } else if (p == 128) {
    pan = 0.0f;
  } else {
    pan = float(p) * kPanScale - 1.0f;
  }
  r = mw::sound_set_defaults(sound, float(int32_t(rd32(h + kFrequency))), float(rd16(h + kVolume)) * kVolumeScale,
                             pan, int32_t(rd16(h + kPriority)));
  if (r != mw::kOk) return r;
  r = mw::sound_set_3d_min_max_distance(sound, load_le_f32(h + kMinDistance), load_le_f32(h + kMaxDistance));
  // The tolerated distance status does not stop the setup, so the sync points below are still
  // added.
  if (r != mw::kOk && r != mw::kErrDistanceTolerated) return r;
  uint32_t count = 0;
  headered_bank_count_sync_points(c, s, &count);
  if (count) codec_list_sync_points(sound, c, s, count, &sync_get);
  return mw::kOk;
}

int headered_bank_check_decoders(HeaderedBankCodec* c) {
  return (c->xma_decoder || c->adpcm_decoder || c->mpeg_decoder) ? mw::kErrCannotPoint : mw::kOk;
}

int headered_bank_report_memory(HeaderedBankCodec* c, mw::MemoryTracker* t) {
  const uint64_t n = uint64_t(c->base.subsound_count);
  if (c->full_headers || c->basic_headers) mw::mw_memory_report_add(t, mw::kMemoryCategoryCodec, n * 4);
  mw::mw_memory_report_add(t, mw::kMemoryCategoryCodec, c->header.header_area_size);
  if (c->data_offsets) mw::mw_memory_report_add(t, mw::kMemoryCategoryCodec, n * 4);
  if (c->base.read_buffer) mw::mw_memory_report_add(t, mw::kMemoryCategoryCodec, c->base.read_buffer_size);
  if (c->base.block_buffer) mw::mw_memory_report_add(t, mw::kMemoryCategoryCodec, uint64_t(c->base.block_size) + 16);
  if (c->sync_blocks) mw::mw_memory_report_add(t, mw::kMemoryCategoryCodec, n * 4);
  if (mw::CodecState* d = c->adpcm_decoder) {
    mw::mw_memory_report_add(t, mw::kMemoryCategoryCodec, d->description->object_size);
    if (d->wave_format) mw::mw_memory_report_add(t, mw::kMemoryCategoryCodec, sizeof(mw::WaveFormat));
    if (d->block_buffer) mw::mw_memory_report_add(t, mw::kMemoryCategoryCodec, uint64_t(d->block_size) + 16);
  }
  for (mw::CodecState* d : {c->mpeg_decoder, c->frame_decoder}) {
    if (!d) continue;
    mw::mw_memory_report_add(t, mw::kMemoryCategoryCodec, d->description->object_size);
    if (d->wave_format) mw::mw_memory_report_add(t, mw::kMemoryCategoryCodec, sizeof(mw::WaveFormat));
  }
  // Held while the list is walked, because other opens and closes add and remove records under the
  // same lock.
  mw::MwLockGuard lock;
  for (SharedHeaderRecord* r = shared_list().head; r; r = r->link.next) {
    mw::mw_memory_report_add(t, mw::kMemoryCategoryCodec, sizeof(SharedHeaderRecord));
  }
  return mw::kOk;
}

// Reads the 8 extra header bytes with the first as the most significant, unlike the little-endian
// fields around them. They are a copy in the codec, so the header area is not needed.
uint64_t headered_bank_header_value(HeaderedBankCodec* c) { return load_be64(c->header.bank_extra); }

}  // namespace vantor
