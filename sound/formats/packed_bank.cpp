/*
 * Reads a packed-header sample bank: a fixed header, a run of variable-length sample records, an
 * optional name table, then the sample data. Opening parses the header, takes the record area from
 * the file or from a process-wide shared list, and walks the records once to build a table of
 * pointers into that area. Format queries, seeks and sync-point lookups decode the records again
 * through that table, so it and the area must outlive them. A seek picks the current sub-sound and
 * stores its format, and reads then go to a decoder, the built-in ADPCM code or the plain file.
 * Closing gives back decoder set-ups first, because finding them still needs the records.
 */
#include "sound/formats/packed_bank.h"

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

namespace {

// With this bit set, open reads the record area without the names behind it, and
// packed_bank_get_wave_format leaves the name empty.
constexpr uint32_t kModeNoNames = 0x08000000;
constexpr uint32_t kModeMemoryPoint = 0x10000000;

// A view of one chunk inside the record area. data points into that area and owns nothing; more
// says that another chunk follows directly after data + size.
struct Chunk {
  uint32_t type;
  uint32_t size;
  uint8_t* data;
  bool more;
};

// The chunk at p when its header and data lie before end.
bool chunk_at(uint8_t* p, const uint8_t* end, Chunk* c) {
  // The 4-byte chunk word holds the more bit lowest, then 24 bits of size, then 7 bits of type.
  // For example 0x16000021 is type 11 with 16 bytes of data and another chunk after it.
  if (p > end || end - p < 4) return false;
  const uint32_t h = load_le32(p);
  c->more = (h & 1) != 0;
  c->size = (h >> 1) & 0xFFFFFF;
  c->type = h >> 25;
  c->data = p + 4;
  // The size is compared with the bytes left instead of being added to the pointer, so a huge size
  // cannot form an address past the area.
  return c->size <= uint32_t(end - c->data);
}

// The byte after the record and its chunks; none for a record that runs
// past end.
uint8_t* record_end(uint8_t* rec, const uint8_t* end) {
  if (rec > end || end - rec < 8) return nullptr;
  const PackedSampleWord w = packed_word_decode(load_le64(rec));
  uint8_t* p = rec + 8;
  if (!w.chunks) return p;
  for (;;) {
    Chunk c;
    // Each pass moves p on by at least the 4-byte chunk word, so the walk ends at the latest when
    // the area runs out.
    if (!chunk_at(p, end, &c)) return nullptr;
    p = c.data + c.size;
    if (!c.more) return p;
  }
}

// The limit for the record and chunk walks here. In a block that was read with names, the name
// table starts at this byte, so a walk must not go beyond it.
const uint8_t* area_end(const PackedBankCodec* c) { return c->records + c->header.record_area_size; }

// The count and the table grow entry by entry while open runs, so a sub-sound becomes valid as
// soon as open has stored its record, before the whole bank is done.
bool subsound_valid(const PackedBankCodec* c, int32_t s) {
  return s >= 0 && s < c->base.subsound_count && c->header_table && c->header_table[s];
}

void log_no_decoder(uint32_t format) {
  if (auto* log = kiln::GetLoggerRaw(kiln::RegisterLogCategory("audio"))) {
    log->warn("packed-header bank: no decoder for data format {}", format);
  }
}

// ----- the shared record areas

SharedHeaderList& cache_list() {
  // One list for the whole process, built on first use, so that opens of the same bank through
  // different codec objects meet in it.
  static SharedHeaderList list;
  return list;
}

// Builds the 60 bytes that identify a bank in the shared list: signature 4, eight words 32,
// identifier 8, content hash 16. count is the number of entries the open exposes, so an open of 3
// entries does not match one of 10.
void cache_key(const PackedBankHeader& h, uint32_t count, uint8_t key[60]) {
  std::memcpy(key, h.signature, 4);
  store_le32(key + 4, h.version);
  store_le32(key + 8, count);
  store_le32(key + 12, h.record_area_size);
  store_le32(key + 16, h.name_table_size);
  store_le32(key + 20, h.data_size);
  store_le32(key + 24, h.data_format);
  store_le32(key + 28, h.codec_version);
  store_le32(key + 32, h.bank_flags);
  std::memcpy(key + 36, h.identifier, 8);
  std::memcpy(key + 44, h.content_hash, 16);
}

}  // namespace

// Splits the 64-bit record word, lowest bits first. If its low 34 bits are 433, there are chunks,
// the frequency index is 8, the channel code is 1 and the offset field is 3, which means byte 96.
// The largest offset field times 32 still fits in 32 bits.
PackedSampleWord packed_word_decode(uint64_t w) {
  PackedSampleWord s;
  s.chunks = (w & 1) != 0;
  s.frequency_index = uint32_t((w >> 1) & 0xF);
  s.channel_code = uint32_t((w >> 5) & 0x3);
  s.data_offset = uint32_t(((w >> 7) & 0x7FFFFFF) * 32);
  s.length_samples = uint32_t(w >> 34);
  return s;
}

// The inverse of packed_word_decode for values that fit their fields. Wider values are cut by the
// masks, and the data offset is rounded down to a multiple of 32: 100 is stored as 3 and decodes
// as 96.
uint64_t packed_word_encode(const PackedSampleWord& s) {
  return uint64_t(s.chunks ? 1 : 0) | uint64_t(s.frequency_index & 0xF) << 1 |
         uint64_t(s.channel_code & 0x3) << 5 | uint64_t((s.data_offset / 32) & 0x7FFFFFF) << 7 |
         uint64_t(s.length_samples & 0x3FFFFFFF) << 34;
}

uint32_t packed_bank_cache_size() { return shared_header_count(cache_list()); }

// Fills c->header, header_size and data_start, and leaves the file at the first record, where
// packed_bank_open goes on reading. c->header is written after the signature and version have been
// accepted.
int packed_bank_header_read(PackedBankCodec* c) {
  mw::MwFile* file = c->base.file;
  int r = mw::mw_file_seek(file, 0, 0);
  if (r != mw::kOk) return r;
  uint8_t raw[kPackedHeaderSizeV0] = {};
  uint32_t got = 0;
  r = mw::mw_file_read(file, raw, 1, kPackedHeaderSize, &got);
  // End of file is let through because the byte count decides below. A short file with a foreign
  // signature is kErrFormat, while one with the right signature but a cut header is kErrFileBad.
  if (r != mw::kOk && r != mw::kErrFileEof) return r;
  if (got < 4 || std::memcmp(raw, kPackedBankSignature, 4) != 0) return mw::kErrFormat;
  if (got < kPackedHeaderSize) return mw::kErrFileBad;
  const uint32_t version = load_le32(raw + 4);
  if (version > 1) return mw::kErrFormat;
  uint32_t header_size = kPackedHeaderSize;
  uint32_t id_at = 36;
  uint32_t hash_at = 44;
  if (version == 0) {
    uint32_t file_size = 0;
    r = mw::mw_file_size(file, &file_size);
    if (r != mw::kOk) return r;
    // Version 0 has two header sizes and no field that tells them apart, so the size is what
    // remains of the file after the three areas. A file of 10064 bytes with areas of 1000, 0 and
    // 9000 leaves 64, and the header is then read again in the longer layout.
    header_size = uint32_t(uint64_t(file_size) - load_le32(raw + 12) - load_le32(raw + 16) - load_le32(raw + 20));
    if (header_size == kPackedHeaderSizeV0) {
      r = mw::mw_file_seek(file, 0, 0);
      if (r == mw::kOk) r = mw::mw_file_read(file, raw, 1, kPackedHeaderSizeV0, &got);
      if (r != mw::kOk && r != mw::kErrFileEof) return r;
      if (got < kPackedHeaderSizeV0) return mw::kErrFileBad;
      id_at = 40;
      hash_at = 48;
    }
  }
  PackedBankHeader& h = c->header;
  std::memcpy(h.signature, raw, 4);
  h.version = version;
  h.subsound_count = load_le32(raw + 8);
  h.record_area_size = load_le32(raw + 12);
  h.name_table_size = load_le32(raw + 16);
  h.data_size = load_le32(raw + 20);
  h.data_format = load_le32(raw + 24);
  h.codec_version = load_le32(raw + 28);
  h.bank_flags = load_le32(raw + 32);
  std::memcpy(h.identifier, raw + id_at, 8);
  std::memcpy(h.content_hash, raw + hash_at, 16);
  // The signed test refuses 0 and also counts of 0x80000000 and up, so the casts of sub-sound
  // numbers to int32_t further on stay non-negative.
  if (int32_t(h.subsound_count) < 1) return mw::kErrFileBad;
  c->header_size = header_size;
  // Sample offsets in the records count from here. With a 60-byte header, 400 bytes of records and
  // 100 of names, the data starts at byte 560.
  c->base.data_start = uint32_t(uint64_t(header_size) + h.record_area_size + h.name_table_size);
  // The records follow the header as read (60 or 64 bytes).
  return mw::mw_file_seek(file, version == 0 && id_at == 40 ? kPackedHeaderSizeV0 : kPackedHeaderSize, 0);
}

namespace {

// The decoder set-up the sub-sound's type-11 chunk keys; key, and data when
// the bank carries them (codec version word 0).
int setup_chunk_of(PackedBankCodec* c, int32_t subsound, uint32_t* key, const uint8_t** data,
                   uint32_t* data_size) {
  // With a non-zero codec version the chunk gives the key, then the length of what follows, and
  // data stays null. With version 0 the key is the second word, and the lengths of the seek part
  // and of the set-up follow it.
  const uint8_t* p = nullptr;
  uint32_t size = 0;
  const int r = packed_bank_find_codec_data(c, subsound, &p, &size);
  if (r != mw::kOk) return r;
  *data = nullptr;
  *data_size = 0;
  if (c->header.codec_version != 0) {
    if (size < 8 || uint64_t(load_le32(p + 4)) > size - 8) return mw::kErrFileBad;
    *key = load_le32(p);
    return mw::kOk;
  }
  if (size < 16) return mw::kErrFileBad;
  *key = load_le32(p + 4);
  // Both lengths are held in 64 bits so that their sum cannot wrap. A seek part of 24 and a set-up
  // of 100 need a chunk of at least 140 bytes, and the set-up then begins at byte 40.
  const uint64_t seek = load_le32(p + 8);
  const uint64_t setup = load_le32(p + 12);
  if (seek + setup > size - 16) return mw::kErrFileBad;
  // An empty set-up is no error: the call succeeds with null data and size 0, which validate_chunk
  // and packed_bank_close both read as nothing registered.
  if (int32_t(setup) > 0) {
    *data = p + 16 + seek;
    *data_size = uint32_t(setup);
  }
  return mw::kOk;
}

// Checks one chunk of exposed entry j while open walks the records, and collects what later calls
// need: sync chunks by entry, the seek-data mark and the decoder set-ups. An error here makes the
// whole open fail.
int validate_chunk(PackedBankCodec* c, uint32_t j, uint32_t n, const Chunk& ch, uint8_t* rec,
                   const mw::WaveFormat& w) {
  switch (ch.type) {
    case 0:
    case 2:
      return ch.size == 4 ? mw::kOk : mw::kErrNotFound;
    case 1:
    case 8:
      return ch.size == 1 ? mw::kOk : mw::kErrNotFound;
    case 3:
      return ch.size == 8 ? mw::kOk : mw::kErrNotFound;
    case 4:
    case 5:
      // Made at the first sync chunk, with room for n entries, so a null table tells later calls
      // that no exposed entry has sync points.
      if (!c->sync_table) {
        c->sync_table = mw::mw_new_array<uint8_t*>(n);
        if (!c->sync_table) return mw::kErrMemory;
      }
      c->sync_table[j] = ch.data;
      return mw::kOk;
    case 6:
      c->seek_data_present = 1;
      return mw::kOk;
    case 10:
      return mw::kErrNotFound;  // no engine to size that decoder
    case 11: {
      uint32_t key = 0;
      const uint8_t* data = nullptr;
      uint32_t data_size = 0;
      int r = setup_chunk_of(c, int32_t(j), &key, &data, &data_size);
      if (r != mw::kOk) return r;
      // Only set-ups this open registers are released by its close.
      const bool registers = c->header.codec_version != 0 || data_size > 0;
      // Version 0 without set-up bytes has nothing to register. packed_bank_close repeats this
      // same condition, and the two must stay alike, or set-ups would be released too often or not
      // at all.
      if (registers) {
        r = mw::decoder_setup_register(w.channels, w.frequency, key, data, data_size);
        if (r != mw::kOk) return r;
        // This is an upper bound for the walk in close, not a count of set-ups. It moves with each
        // registration, so a failure at a later entry still leaves the earlier ones to be
        // released.
        c->setups_registered = j + 1;
      }
      (void)rec;
      return mw::kOk;
    }
    default:
      return mw::kErrFormat;  // 7, 9, 12 and up
  }
}

// Makes the decoder for the bank's data format, or refuses the format. Open calls it after the
// entry loop, so packed_bank_get_wave_format runs without any decoder during that loop.
int create_decoder(PackedBankCodec* c) {
  const uint32_t f = c->header.data_format;
  switch (f) {
    case 1:
    case 2:
    case 5:
      return mw::kOk;
    case 15: {
      const mw::CodecDescription* d = mw::builtin_decoder_description(mw::kFormatSetupKeyed);
      c->format15_decoder = d ? mw::codec_create(d) : nullptr;
      if (!c->format15_decoder) return d ? mw::kErrMemory : mw::kErrNotFound;
      c->format15_decoder->setup_param_a = c->header.codec_version ? 2 : 4;
      c->format15_decoder->setup_param_b = c->header.codec_version ? 2 : 20;
      // The decoder borrows the bank's file and does not own it; packed_bank_close clears the
      // pointer again before it releases the decoder.
      c->format15_decoder->file = c->base.file;
      return mw::kOk;
    }
    case 12:
      if (c->header.codec_version != kFrameCodecVersion) return mw::kErrFormat;
      log_no_decoder(f);
      return mw::kErrNotFound;
    case 7:
      // Decoded here, unless the entries stay compressed for the decoder.
      if (c->keep_adpcm) {
        c->adpcm_decoder = mw::codec_create(ima_adpcm_decoder_description());
        if (!c->adpcm_decoder) return mw::kErrMemory;
        c->adpcm_decoder->file = c->base.file;
      }
      return mw::kOk;
    case 8:
    case 11: {
      // Decoded to 16-bit samples by the middleware's decoder of the format.
      mw::CodecState*& d = f == 8 ? c->frame_decoder : c->mpeg_decoder;
      d = mw::codec_create(mw::builtin_decoder_description(f == 8 ? mw::kFormatAdpcm16 : mw::kFormatMpeg));
      if (!d) return mw::kErrMemory;
      d->file = c->base.file;
      return mw::kOk;
    }
    case 10:
    case 14:
      log_no_decoder(f);
      return mw::kErrNotFound;
    default:
      return mw::kErrFormat;
  }
}

// Publishes a record area this open read, for later opens of the same bank.
void cache_publish(PackedBankCodec* c, uint32_t n) {
  // A zero hash does not identify the contents, so such a bank is not shared. header_block is null
  // when the area came from the list, and then there is nothing to publish.
  if (content_hash_is_zero(c->header.content_hash) || !c->header_block) return;
  uint8_t key[60];
  cache_key(c->header, n, key);
  const bool whole = c->table_owned && n == c->header.subsound_count;
  void* tables[3] = {whole ? c->header_table : nullptr, nullptr, nullptr};
  SharedHeaderRecord* e = shared_header_publish(cache_list(), key, 60, c->header_block, tables);
  if (!e) return;  // another open published first, or no memory: the area stays this open's
  e->names = c->name_table;
  if (whole) c->table_owned = 0;
  // From here the shared record owns the block, so it must not be freed through header_block.
  // c->records and c->name_table still point into it and stay usable while the record is held.
  c->header_block = nullptr;
  c->shared_record = e;
}

}  // namespace

// Runs in a fixed order: header, shared lookup or read of the records, entry loop, decoder,
// publishing. Most failures return with the members as they are, and packed_bank_close then frees
// whatever was set up to that point.
int packed_bank_open(PackedBankCodec* c, uint32_t open_mode, mw::SoundCreateInfo* info) {
  // 1, 2.
  c->base.sound_type = mw::kSoundTypeBank;
  c->base.subsound_count = 0;
  c->current_format_set = 0;
  int r = packed_bank_header_read(c);
  if (r != mw::kOk) return r;
  c->base.flags |= 0x80 | 0x02;
  const PackedBankHeader& h = c->header;
  const bool subset = codec_inclusion_applies(info);
  // n is the room for exposed entries and sizes the tables below; the number actually found is j,
  // which can be smaller.
  const uint32_t n = subset ? uint32_t(info->inclusion_count) : h.subsound_count;
  // 4, 5.
  if (h.bank_flags & kPackedFlagOutputAccepted) {
    c->output_accepted = 1;
    if (open_mode & (0x80 | 0x40)) return mw::kErrFormat;
  }
  // Samples read through packed_bank_read are passed to codec_pcm_fixup with this same flag. Data
  // used in place in memory gets no such pass, so these formats are refused unless the flag is
  // set.
  if ((open_mode & kModeMemoryPoint) && h.data_format >= 2 && h.data_format <= 5 &&
      !(h.bank_flags & kPackedFlagPlatformOrder)) {
    return mw::kErrCannotPoint;
  }
  const bool names = !(open_mode & kModeNoNames);
  // Every record takes at least its 8-byte word, and the records are in the file.
  uint32_t file_size = 0;
  r = mw::mw_file_size(c->base.file, &file_size);
  if (r != mw::kOk) return r;
  if (h.subsound_count > h.record_area_size / 8 || h.record_area_size > file_size) return mw::kErrFileBad;
  // A record area an earlier open of the same bank read.
  if (!content_hash_is_zero(h.content_hash)) {
    uint8_t key[60];
    cache_key(h, n, key);
    c->shared_record = shared_header_acquire(cache_list(), key, 60, false, nullptr);
  }
  if (SharedHeaderRecord* e = c->shared_record) {
    r = mw::mw_file_seek(c->base.file, h.record_area_size, 1);
    if (r != mw::kOk) return r;  // close gives the record back
    c->records = e->area;
    c->name_table = names ? e->names : nullptr;
    c->header_table = static_cast<uint8_t**>(e->tables[0]);
  }
  // A shared record may come without a table, and then this open builds its own over the shared
  // area. table_owned tells close that the table is not borrowed.
  if (!c->header_table) {
    c->header_table = mw::mw_new_array<uint8_t*>(n);
    if (!c->header_table) return mw::kErrMemory;
    c->table_owned = 1;
  }
  if (!c->records) {
    // Records and names are adjacent in the file, so one read fetches both. The sum is 64-bit and
    // must not exceed the file size, which also makes the later cast to 32 bits exact.
    const uint64_t block = uint64_t(h.record_area_size) + (names ? h.name_table_size : 0);
    if (block > file_size) return mw::kErrFileBad;  // cannot be in the file
    c->header_block = static_cast<uint8_t*>(mw::mw_alloc(size_t(block ? block : 1)));
    if (!c->header_block) return mw::kErrMemory;
    uint32_t got = 0;
    r = mw::mw_file_read(c->base.file, c->header_block, 1, uint32_t(block), &got);
    if (r != mw::kOk && r != mw::kErrFileEof) {
      mw::mw_free(c->header_block);
      c->header_block = nullptr;
      return r;
    }
    // A partly read block is freed at once, so a non-null header_block later means a complete
    // area, which cache_publish relies on.
    if (got < block) {
      mw::mw_free(c->header_block);
      c->header_block = nullptr;
      return mw::kErrFileBad;
    }
    c->block_size = uint32_t(block);
    c->records = c->header_block;
    if (names && h.name_table_size) c->name_table = c->header_block + h.record_area_size;
  }
  // open_mode and keep_adpcm must be set before the entry loop, because
  // packed_bank_get_wave_format reads both to choose the loop start and the format it reports.
  c->open_mode = open_mode;
  c->keep_adpcm = h.data_format == 7 && (open_mode & mw::kModeCompressed) ? 1 : 0;
  if ((open_mode & (0x20 | 0x40)) && !(c->base.mode_mask & (0x20 | 0x40))) {
    c->open_mode &= ~uint32_t(0x20 | 0x40);
    c->base.mode &= ~uint32_t(0x20 | 0x40);
  }
  // The name table is in file order, but a subset renumbers its entries. If file entries 2 and 5
  // are included, the map is {2, 5}, and sub-sound 1 takes name 5.
  if (c->name_table && subset) {
    c->name_map = mw::mw_new_array<int32_t>(n);
    if (!c->name_map) return mw::kErrMemory;
  }
  const uint8_t* end = area_end(c);
  uint8_t* rec = c->records;
  uint32_t j = 0;
  uint32_t first_channels = 0;
  // Records differ in length and have no index, so those left out must be walked too in order to
  // find the next one.
  for (uint32_t i = 0; i < h.subsound_count; ++i) {
    uint8_t* next = record_end(rec, end);
    if (!next) return mw::kErrFileBad;
    bool shown = false;
    r = codec_entry_included(info, subset, h.subsound_count, i, &shown);
    if (r != mw::kOk) return r;
    if (shown && j >= n) shown = false;
    // Noted even when the last record is not exposed: its data ends at the end of the data area,
    // and the length calculation recognises it by this pointer.
    if (i == h.subsound_count - 1) c->last_header = rec;
    if (shown) {
      c->header_table[j] = rec;
      if (c->name_map) c->name_map[j] = int32_t(i);
      // Raised before the entry is examined, because packed_bank_get_wave_format and
      // setup_chunk_of refuse a number at or past the count. Close uses it as a bound too if this
      // entry fails.
      c->base.subsound_count = int32_t(j + 1);
      mw::WaveFormat w;
      packed_bank_get_wave_format(c, int32_t(j), &w, true);
      if (j == 0) first_channels = w.channels;
      if (w.channels > 2 && !(open_mode & mw::kModeStream) && (h.data_format == 11 || h.data_format == 12)) {
        return mw::kErrTooManyChannels;
      }
      if (packed_word_decode(load_le64(rec)).chunks) {
        uint8_t* p = rec + 8;
        for (;;) {
          Chunk ch;
          // record_end has already followed this same chain within the same limit, so the chunk is
          // known to fit.
          chunk_at(p, end, &ch);
          r = validate_chunk(c, j, n, ch, rec, w);
          if (r != mw::kOk) return r;
          p = ch.data + ch.size;
          if (!ch.more) break;
        }
      }
      if (w.channels != first_channels) c->mixed_channels = 1;
      // The widest entry sets the output width for the bank. With a mono and a stereo entry it is
      // 2, and packed_bank_read expands the mono one to match.
      if (int32_t(w.channels) > c->output_channels) c->output_channels = int32_t(w.channels);
      ++j;
    }
    rec = next;
  }
  c->base.subsound_count = int32_t(j);
  if ((c->base.mode & 0x40) && uint32_t(c->output_channels) > c->base.channel_limit) {
    return mw::kErrTooManyChannels;
  }
  r = create_decoder(c);
  if (r != mw::kOk) return r;
  // The block buffer of the built-in ADPCM decoding.
  if (h.data_format == 7 && !c->keep_adpcm && !(open_mode & mw::kModeCompressed)) {
    // The decoded samples take 2 bytes each, and the buffer has room for at least two channels
    // even if the bank is mono.
    const uint32_t wide = c->output_channels > 1 ? uint32_t(c->output_channels) : 2;
    r = mw::codec_block_buffer_alloc(&c->base, kAdpcmBlockSamples * 2 * wide);
    if (r != mw::kOk) return r;
  }
  if (subset) {
    // From here entries are numbered 0 to j - 1. The list held file numbers, so applying it a
    // second time would pick wrong entries; the caller's info is therefore cleared.
    c->header.subsound_count = j;
    info->inclusion_list = nullptr;
    info->inclusion_count = 0;
  }
  // Published last, so other opens can meet the area in the list only after its records have been
  // checked and the decoder made.
  if (!c->shared_record) cache_publish(c, n);
  return mw::kOk;
}

// Starts from the packed word and lets the chunks override it. The result is zeroed first, so
// fields not reached before an error return are 0. Open uses skip_length because it needs no byte
// length.
int packed_bank_get_wave_format(PackedBankCodec* c, int32_t s, mw::WaveFormat* w, bool skip_length) {
  if (!w) return mw::kErrInvalidParam;
  std::memset(w, 0, sizeof(*w));
  if (!subsound_valid(c, s)) return mw::kErrInvalidSubsound;
  uint8_t* rec = c->header_table[s];
  const PackedSampleWord x = packed_word_decode(load_le64(rec));
  w->mode = mw::kModeDefault;
  // Name, bounded by the name table.
  if (!(c->base.mode & kModeNoNames) && c->name_table && c->header.name_table_size) {
    const uint32_t k = c->name_map ? uint32_t(c->name_map[s]) : uint32_t(s);
    const uint32_t table = c->header.name_table_size;
    // The name table begins with one 4-byte offset per file entry. An offset slot or a name start
    // outside the table leaves the name empty.
    if (uint64_t(k) * 4 + 4 <= table) {
      const uint32_t at = load_le32(c->name_table + size_t(k) * 4);
      if (at < table) {
        const char* text = reinterpret_cast<const char*>(c->name_table + at);
        // The text ends at a zero byte, at the end of the table or after 255 bytes, whichever
        // comes first, so an unterminated last name cannot run out of the table.
        const size_t limit = table - at < 255 ? table - at : 255;
        size_t len = 0;
        while (len < limit && text[len]) ++len;
        std::memcpy(w->name, text, len);
        w->name[len] = 0;
      }
    }
  }
  w->channels = kPackedChannels[x.channel_code];
  if (x.frequency_index > 10) return mw::kErrNotFound;
  w->frequency = kPackedFrequencies[x.frequency_index];
  const uint8_t* end = area_end(c);
  uint8_t* after = rec + 8;
  if (x.chunks) {
    uint8_t* p = rec + 8;
    for (;;) {
      Chunk ch;
      if (!chunk_at(p, end, &ch)) break;
      switch (ch.type) {
        case 1:
          // The word has only two bits for channels and four for frequency; chunk types 1 and 2
          // give the values that those codes cannot express.
          if (ch.size >= 1) w->channels = ch.data[0];
          break;
        case 2:
          if (ch.size >= 4) w->frequency = load_le32(ch.data);
          break;
        case 3:
          if (ch.size >= 8) {
            w->loop_start = load_le32(ch.data);
            w->loop_end = load_le32(ch.data + 4);
            if ((c->open_mode & mw::kModeCompressed) && c->header.data_format == 11) {
              // Rounds the loop start down to a multiple of 576 while the data stays compressed:
              // 1000 becomes 576, and 1152 stays as it is.
              w->loop_start -= w->loop_start % 576;
            }
          }
          break;
        case 8:
          if (ch.size >= 1) {
            const uint8_t code = ch.data[0];
            w->channel_mask = code == 0 ? 16 : code == 1 ? 32 : code == 2 ? 64 : 0;
          }
          break;
        default:
          break;
      }
      p = ch.data + ch.size;
      if (!ch.more) break;
    }
    after = p;
  }
  w->length_samples = x.length_samples;
  if (!skip_length) {
    // No byte length is stored, so it is the distance to the next record's data: offsets 96 and
    // 4192 give 4096 bytes. This counts on data lying in record order. after is the next record in
    // the file, so it also holds for subsets.
    if (rec == c->last_header || after + 8 > end) {
      w->length_bytes = c->header.data_size - x.data_offset;
    } else {
      w->length_bytes = packed_word_decode(load_le64(after)).data_offset - x.data_offset;
    }
  }
  const uint32_t f = c->header.data_format;
  const bool kept = !(c->open_mode & mw::kModeStream) && (c->open_mode & mw::kModeCompressed);
  switch (f) {
    case 7: w->format = c->keep_adpcm ? 7 : 2; break;
    case 8:
      // The decoder does not exist yet during open's entry loop, so format 8 is reported there;
      // once it is made, the same entry is reported as format 2.
      if (c->frame_decoder) {
        w->format = 2;
        w->block_align = 56 * w->channels;
      } else {
        w->format = 8;
      }
      break;
    case 9: w->format = 9; break;
    case 10:
    case 11:
    case 12:
    case 15:
      if (kept) {
        w->format = f;
        w->mode |= mw::kModeCompressed;
      } else {
        w->format = 2;
      }
      break;
    case 13:
    case 14: w->format = 2; break;
    default: w->format = f; break;
  }
  codec_default_block_align(w);
  codec_loop_normalise(w);
  codec_channel_mask_default(w);
  return mw::kOk;
}

// Delivers samples of the current sub-sound, widened to the bank's output channels. The format
// comes from the last packed_bank_set_position, or is worked out here if that stored none.
int packed_bank_read(PackedBankCodec* c, void* dst, uint32_t size, uint32_t* bytes_read) {
  mw::WaveFormat asked;
  int r = mw::kOk;
  if (!c->current_format_set) {
    r = packed_bank_get_wave_format(c, c->current_subsound, &asked, false);
    if (r != mw::kOk) return r;
  }
  const mw::WaveFormat& w = c->current_format_set ? c->current_format : asked;
  if (w.channels == 0) return mw::kErrFileBad;  // a type-1 chunk of 0 channels
  // Falls back to the entry's own width. Since a width of 0 was refused above, the divisions by
  // out_channels below are always defined.
  const uint32_t out_channels = c->output_channels > 0 ? uint32_t(c->output_channels) : w.channels;
  auto* data = static_cast<uint8_t*>(dst);
  uint32_t got = 0;
  if (c->xma_decoder || c->format14_decoder) return mw::kErrNotFound;  // no decoder of those here
  const uint32_t unit = codec_expand_unit(w, out_channels, c->header.data_format == 7 && w.format == 7,
                                          c->header.data_format == 8 && w.format == 2);
  if (c->mpeg_decoder) {
    return codec_decoder_read(c->mpeg_decoder, w, out_channels, unit ? unit : 2, dst, size, bytes_read);
  }
  // Built-in ADPCM: two channels always in the stereo decoder's layout.
  if (c->header.data_format == 7 && w.format == 2) {
    const AdpcmLayout layout = w.channels == 1   ? AdpcmLayout::kMono
                               : w.channels == 2 ? AdpcmLayout::kStereo
                                                 : AdpcmLayout::kGathered;
    return adpcm_read(&c->base, &c->adpcm, w.channels, out_channels, layout, dst, size, bytes_read);
  }
  if (c->frame_decoder) {
    return codec_decoder_read(c->frame_decoder, w, out_channels, unit ? unit : 2, dst, size, bytes_read);
  }
  mw::CodecState* decoder = c->decoder_2600 ? c->decoder_2600 : c->format15_decoder;
  if (decoder) {
    const uint64_t ask = w.channels ? uint64_t(size) * w.channels / out_channels : 0;
    r = mw::codec_read(decoder, dst, uint32_t(ask), &got);
  } else {
    if (w.format != mw::kFormatPcm8 && w.format != mw::kFormatPcm16 && w.format != mw::kFormatPcmFloat &&
        w.format != 7) {
      return mw::kErrFormat;
    }
    // Reads just the entry's share, because the expansion afterwards fills the rest of dst in
    // place. For a mono entry in a stereo bank, a size of 4096 reads 2048 bytes, which then grow
    // to 4096.
    const uint64_t want = uint64_t(size / out_channels) * w.channels;
    r = mw::mw_file_read(c->base.file, dst, 1, uint32_t(want), &got);
    // End of file is not treated as a failure yet: the bytes that did arrive are converted and
    // expanded, and the end-of-file code is returned together with their count.
    if (r != mw::kOk && r != mw::kErrFileEof) return r;
    codec_pcm_fixup(data, got, w.format, (c->header.bank_flags & kPackedFlagPlatformOrder) != 0);
  }
  const uint32_t out = codec_expand_channels(data, got, w.channels, out_channels, unit ? unit : 2);
  if (bytes_read) *bytes_read = out;
  return r;
}

int packed_bank_set_position(PackedBankCodec* c, int32_t s, uint32_t position, uint32_t unit) {
  if (s < 0 || (c->base.subsound_count != 0 && s >= c->base.subsound_count)) return mw::kErrInvalidSubsound;
  // A file that cannot seek reports success and leaves the current sub-sound unchanged.
  if (!(mw::mw_file_flags(c->base.file) & mw::kFileFlagSeekable)) return mw::kOk;
  if (!subsound_valid(c, s)) return mw::kErrInvalidSubsound;
  c->current_subsound = s;
  const PackedSampleWord x = packed_word_decode(load_le64(c->header_table[s]));
  const uint64_t start = uint64_t(c->base.data_start) + x.data_offset;
  mw::WaveFormat w;
  // Cleared first, so that if the format cannot be worked out, packed_bank_read does not go on
  // using the one of the previous sub-sound.
  c->current_format_set = 0;
  if (packed_bank_get_wave_format(c, s, &w, false) == mw::kOk) {
    c->current_format = w;
    c->current_format_set = 1;
  }
  // A byte position refers to the stored data, so it goes straight to the file and no decoder is
  // told of it.
  if (unit == mw::kTimeUnitBytes) return mw::mw_file_seek(c->base.file, int64_t(start + position), 0);
  if (c->header.data_format == 15 && c->format15_decoder) {
    mw::CodecState* d = c->format15_decoder;
    d->data_offset = uint32_t(start);
    d->file = c->base.file;
    uint32_t key = 0;
    const uint8_t* data = nullptr;
    uint32_t data_size = 0;
    int r = setup_chunk_of(c, s, &key, &data, &data_size);
    if (r != mw::kOk) return r;
    // Looks up the set-up by the channels, frequency and key under which validate_chunk registered
    // it during open.
    const mw::DecoderSetup* setup = mw::decoder_setup_find(w.channels, w.frequency, key);
    if (!setup) return mw::kErrNotFound;
    d->wave_format = &w;
    r = mw::setup_keyed_decoder_attach(d, setup);
    if (r != mw::kOk) return r;
    return mw::codec_set_position(d, s, position, unit);
  }
  if (c->header.data_format == 7 && w.format == 2) {
    const uint32_t out_channels = c->output_channels > 0 ? uint32_t(c->output_channels) : w.channels;
    return adpcm_seek(&c->base, &c->adpcm, uint32_t(start), w.channels, out_channels, position);
  }
  mw::CodecState* decoder = c->header.data_format == 11 ? c->mpeg_decoder
                            : c->header.data_format == 8 ? c->frame_decoder
                                                         : nullptr;
  if (decoder && w.format == mw::kFormatPcm16) {
    return codec_decoder_position(decoder, c->base.file, uint32_t(start), &w, s, position, unit);
  }
  // Left for data without a decoder in this path, including ADPCM kept compressed: the sample
  // position is turned into bytes of the stored format.
  uint32_t bytes = 0;
  const int r = codec_position_bytes(w, position, &bytes);
  if (r != mw::kOk) return r;
  return mw::mw_file_seek(c->base.file, int64_t(start + bytes), 0);
}

int packed_bank_get_position(PackedBankCodec* c, uint32_t* position, uint32_t unit) {
  mw::WaveFormat w;
  packed_bank_get_wave_format(c, c->current_subsound, &w, false);
  uint32_t tell = 0;
  const int r = mw::mw_file_tell(c->base.file, &tell);
  if (r != mw::kOk) return r;
  (void)position;
  (void)unit;
  return mw::kErrInvalidParam;  // no format this codec opens has a sample position to tell
}

// Finds the first chunk of a codec-data type in the entry. The payload points into the record
// area, so it stays usable no longer than that area; an entry without such a chunk gives
// kErrFormat.
int packed_bank_find_codec_data(PackedBankCodec* c, int32_t s, const uint8_t** payload, uint32_t* size) {
  if (!subsound_valid(c, s)) return mw::kErrInvalidSubsound;
  uint8_t* rec = c->header_table[s];
  if (!packed_word_decode(load_le64(rec)).chunks) return mw::kErrFormat;
  const uint8_t* end = area_end(c);
  uint8_t* p = rec + 8;
  for (;;) {
    Chunk ch;
    if (!chunk_at(p, end, &ch)) return mw::kErrFormat;
    if (ch.type == 6 || ch.type == 7 || ch.type == 9 || ch.type == 10 || ch.type == 11) {
      *payload = ch.data;
      if (size) *size = ch.size;
      return mw::kOk;
    }
    p = ch.data + ch.size;
    if (!ch.more) return mw::kErrFormat;
  }
}

// Also cleans up after an open that failed half-way, so it must cope with members that were never
// set. It returns the first error from releasing set-ups but still frees the rest.
int packed_bank_close(PackedBankCodec* c) {
  int status = mw::kOk;
  // Set-ups this codec registered, each given back once.
  if (c->header.data_format == 15) {
    for (uint32_t i = 0; i < c->setups_registered && int32_t(i) < c->base.subsound_count; ++i) {
      uint32_t key = 0;
      const uint8_t* data = nullptr;
      uint32_t data_size = 0;
      if (setup_chunk_of(c, int32_t(i), &key, &data, &data_size) != mw::kOk) continue;
      // Keys are read again from the records instead of being stored, and this skips the entries
      // for which validate_chunk registered nothing.
      if (c->header.codec_version == 0 && data_size == 0) continue;
      const int r = mw::decoder_setup_release(key);
      if (r != mw::kOk && status == mw::kOk) status = r;
    }
    c->setups_registered = 0;
  }
  c->current_format_set = 0;
  // Borrowed pointers are dropped before the record is given back, so the frees below cannot hit a
  // table or area that other opens may still use.
  if (SharedHeaderRecord* e = c->shared_record) {
    if (c->header_table == e->tables[0]) c->header_table = nullptr;
    if (c->records == e->area) c->records = nullptr;
    shared_header_release(cache_list(), e);
    c->shared_record = nullptr;
  }
  if (c->table_owned || c->header_table) mw::mw_free(c->header_table);
  c->header_table = nullptr;
  c->table_owned = 0;
  mw::mw_free(c->header_block);
  c->header_block = nullptr;
  c->records = nullptr;
  c->name_table = nullptr;
  mw::mw_free(c->name_map);
  c->name_map = nullptr;
  mw::mw_free(c->sync_table);
  c->sync_table = nullptr;
  mw::codec_block_buffer_free(&c->base);
  mw::mw_free(c->base.read_buffer);
  c->base.read_buffer = nullptr;
  // File and format pointers are cleared before the release because the decoders do not own them.
  for (mw::CodecState** d : {&c->xma_decoder, &c->adpcm_decoder, &c->mpeg_decoder, &c->frame_decoder,
                             &c->decoder_2600, &c->format14_decoder, &c->format15_decoder}) {
    if (*d) {
      (*d)->file = nullptr;
      (*d)->wave_format = nullptr;
      mw::codec_release(*d);
      *d = nullptr;
    }
  }
  return status;
}

// Entries without sync points succeed with a count of 0. The number comes from the chunk size by
// whole records, so a trailing partial record is not counted.
int packed_bank_count_sync_points(PackedBankCodec* c, int32_t s, uint32_t* count) {
  *count = 0;
  if (!c->sync_table || !subsound_valid(c, s) || !c->sync_table[s]) return mw::kOk;
  uint8_t* rec = c->header_table[s];
  const uint8_t* end = area_end(c);
  uint8_t* p = rec + 8;
  for (;;) {
    Chunk ch;
    if (!chunk_at(p, end, &ch)) return mw::kOk;
    if (ch.type == 4) {
      *count = ch.size / kBankSyncRecordSize;
      return mw::kOk;
    }
    if (ch.type == 5) {
      *count = ch.size / kBankSyncShortRecordSize;
      return mw::kOk;
    }
    p = ch.data + ch.size;
    if (!ch.more) return mw::kOk;
  }
}

// Expects an entry that packed_bank_count_sync_points gave a count for, and i below that count; s
// is not checked here. A name points into the record area and is not copied, and type 5 records
// carry an offset without a name.
void packed_bank_get_sync_point(PackedBankCodec* c, int32_t s, int32_t i, const char** name, uint32_t* offset) {
  *name = nullptr;
  *offset = 0;
  uint8_t* rec = c->header_table[s];
  const uint8_t* end = area_end(c);
  uint8_t* p = rec + 8;
  for (;;) {
    Chunk ch;
    if (!chunk_at(p, end, &ch)) return;
    // The whole record i must lie inside the chunk, and the product is 64-bit so that it cannot
    // wrap. In the type 5 case below, 12 bytes allow i from 0 to 2.
    if (ch.type == 4 && (uint64_t(i) + 1) * kBankSyncRecordSize <= ch.size) {
      const uint8_t* e = ch.data + size_t(kBankSyncRecordSize) * size_t(i);
      *offset = load_le32(e);
      *name = reinterpret_cast<const char*>(e + 4);
    } else if (ch.type == 5 && (uint64_t(i) + 1) * 4 <= ch.size) {
      *offset = load_le32(ch.data + 4 * size_t(i));
      *name = nullptr;
    }
    p = ch.data + ch.size;
    if (!ch.more) return;
  }
}

namespace {

void sync_get(void* codec, int32_t s, int32_t i, const char** name, uint32_t* offset) {
  packed_bank_get_sync_point(static_cast<PackedBankCodec*>(codec), s, i, name, offset);
}

}  // namespace

int packed_bank_sound_created(PackedBankCodec* c, int32_t s, mw::MwSound* sound) {
  mw::WaveFormat w;
  packed_bank_get_wave_format(c, s, &w, false);
  // A sound that is not streamed holds one entry, so reads use that entry's own width; streams
  // keep the widest width of the bank.
  if (!(c->base.mode & mw::kModeStream)) c->output_channels = int32_t(w.channels);
  if (!c->sync_table) return mw::kOk;
  uint32_t count = 0;
  packed_bank_count_sync_points(c, s, &count);
  if (sound->keeps_subsound_sync_counts) {
    // Made when the first sub-sound needs it and zeroed, so entries not yet created read as having
    // no sync points.
    if (!sound->subsound_sync_counts) {
      sound->subsound_sync_counts = static_cast<uint32_t*>(
          mw::mw_alloc_zeroed(sizeof(uint32_t) * size_t(c->header.subsound_count ? c->header.subsound_count : 1)));
      if (!sound->subsound_sync_counts) return mw::kErrMemory;
    }
    if (uint32_t(s) < c->header.subsound_count) sound->subsound_sync_counts[s] = count;
  }
  if (count) codec_list_sync_points(sound, c, s, count, &sync_get);
  return mw::kOk;
}

int packed_bank_reset(PackedBankCodec* c) {
  for (mw::CodecState* d : {c->xma_decoder, c->adpcm_decoder, c->mpeg_decoder, c->format15_decoder}) {
    if (d) mw::codec_reset(d);
  }
  return mw::kOk;
}

int packed_bank_check_decoders(PackedBankCodec* c) {
  return (c->xma_decoder || c->adpcm_decoder || c->mpeg_decoder) ? mw::kErrCannotPoint : mw::kOk;
}

int packed_bank_report_memory(PackedBankCodec* c, mw::MemoryTracker* t) {
  const uint64_t n = c->header.subsound_count;
  if (c->header_table) mw::mw_memory_report_add(t, mw::kMemoryCategoryCodec, n * 4);
  mw::mw_memory_report_add(t, mw::kMemoryCategoryCodec,
                           uint64_t(c->header.record_area_size) + c->header.name_table_size);
  if (c->base.block_buffer) mw::mw_memory_report_add(t, mw::kMemoryCategoryCodec, uint64_t(c->base.block_size) + 16);
  if (c->sync_table) mw::mw_memory_report_add(t, mw::kMemoryCategoryCodec, n * 4);
  if (c->adpcm_decoder) {
    mw::mw_memory_report_add(t, mw::kMemoryCategoryCodec, c->adpcm_decoder->description->object_size);
    if (c->adpcm_decoder->block_buffer) {
      mw::mw_memory_report_add(t, mw::kMemoryCategoryCodec, uint64_t(c->adpcm_decoder->block_size) + 16);
    }
  }
  for (mw::CodecState* d : {c->mpeg_decoder, c->frame_decoder}) {
    if (d) mw::mw_memory_report_add(t, mw::kMemoryCategoryCodec, d->description->object_size);
  }
  // The list is shared between codec objects, so the lock is held while its links are followed.
  // The records of other open banks are counted here too.
  mw::MwLockGuard lock;
  for (SharedHeaderRecord* e = cache_list().head; e; e = e->link.next) {
    mw::mw_memory_report_add(t, mw::kMemoryCategoryCodec, sizeof(SharedHeaderRecord));
  }
  return mw::kOk;
}

// Reads the 8 identifier bytes with the first as the highest: six zero bytes followed by 1 and 2
// give 258.
uint64_t packed_bank_header_value(PackedBankCodec* c) { return load_be64(c->header.identifier); }

namespace {

// The description's wave format takes the length too.
int wave_format(PackedBankCodec* c, int32_t subsound, mw::WaveFormat* out) {
  return packed_bank_get_wave_format(c, subsound, out, false);
}

}  // namespace

// Returns the same static object each time and refills it on each call, so the caller neither
// frees it nor keeps changes in it.
const mw::CodecDescription* packed_bank_description() {
  static mw::CodecDescription d;
  d = mw::CodecDescription{};
  d.name = kPackedCodecName;
  d.version = 0x00010100;
  d.time_units = mw::kTimeUnitPcm | mw::kTimeUnitBytes;
  using C = PackedBankCodec;
  d.open = &codec_entry<C, packed_bank_open, mw::kErrInvalidParam>;
  d.close = &codec_entry<C, packed_bank_close, mw::kOk>;
  d.read = &codec_entry<C, packed_bank_read, mw::kErrInvalidParam>;
  d.set_position = &codec_entry<C, packed_bank_set_position, mw::kErrInvalidParam>;
  d.get_position = &codec_entry<C, packed_bank_get_position, mw::kErrInvalidParam>;
  d.sound_created = &codec_entry<C, packed_bank_sound_created, mw::kErrInvalidParam>;
  d.get_wave_format = &codec_entry<C, wave_format, mw::kErrInvalidParam>;
  d.sound_type = mw::kSoundTypeBank;
  d.object_size = sizeof(PackedBankCodec);
  d.reset = &codec_entry<C, packed_bank_reset, mw::kOk>;
  d.check_decoders = &codec_entry<C, packed_bank_check_decoders, mw::kOk>;
  d.memory_report = &codec_memory_report_entry<C, packed_bank_report_memory>;
  d.header_value = &codec_entry<C, packed_bank_header_value, 0>;
  d.codec_data = &codec_entry<C, packed_bank_find_codec_data, mw::kErrInvalidParam>;
  return &d;
}

}  // namespace vantor
