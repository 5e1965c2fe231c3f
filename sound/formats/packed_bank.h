// Packed-header sound banks: a 60- or 64-byte header, one record per
// sub-sound (a packed 64-bit word and typed chunks), a name table and the
// sample data, every sub-sound in the bank's one data format.
#pragma once

#include <cstdint>

#include "kiln/soundmw/codec.h"
#include "kiln/soundmw/list.h"
#include "kiln/soundmw/sound.h"
#include "sound/formats/ima_adpcm.h"

namespace vantor {

namespace mw = kiln::soundmw;

struct PackedBankHeader {
  uint8_t signature[4];
  uint32_t version;
  uint32_t subsound_count;
  uint32_t record_area_size;
  uint32_t name_table_size;
  uint32_t data_size;
  uint32_t data_format;
  uint32_t codec_version;
  uint32_t bank_flags;
  uint8_t identifier[8];
  uint8_t content_hash[16];
};

// The fields of one record's packed word.
struct PackedSampleWord {
  bool chunks;
  uint32_t frequency_index;
  uint32_t channel_code;
  uint32_t data_offset;  // bytes from the data start
  uint32_t length_samples;
};
PackedSampleWord packed_word_decode(uint64_t w);
uint64_t packed_word_encode(const PackedSampleWord& w);

struct SharedHeaderRecord;

struct PackedBankCodec {
  mw::CodecState base;
  mw::CodecState* xma_decoder;
  mw::CodecState* adpcm_decoder;
  uint8_t keep_adpcm;
  mw::CodecState* mpeg_decoder;
  mw::CodecState* frame_decoder;
  mw::CodecState* decoder_2600;
  uint8_t memory_reported;
  PackedBankHeader header;
  uint32_t header_size;
  uint8_t** header_table;    // per presented sub-sound: its record
  uint8_t* last_header;
  int32_t current_subsound;
  SharedHeaderRecord* shared_record;  // the record area shared with other opens
  AdpcmReader adpcm;
  uint8_t** sync_table;      // per presented sub-sound: its sync chunk's data
  uint8_t* name_table;
  uint8_t* header_block;     // the record area when not shared
  uint8_t* records;          // the record area in use, own or shared
  uint32_t block_size;       // bytes of the record block (area plus names)
  int32_t output_channels;
  uint32_t open_mode;
  int32_t* name_map;         // presented index to bank index, with a subset
  mw::CodecState* format14_decoder;
  mw::CodecState* format15_decoder;
  uint8_t output_accepted;
  uint8_t seek_data_present;
  uint8_t mixed_channels;
  uint8_t table_owned;       // header_table is this codec's own
  uint32_t setups_registered;  // presented sub-sounds whose decoder set-up is registered
  // The current sub-sound's format, taken when a position chose it: a read
  // asks for it on every block, and nothing it stands on changes after the
  // open.
  mw::WaveFormat current_format;
  uint8_t current_format_set;
};

// The codec's description (priority 250).
const mw::CodecDescription* packed_bank_description();

int packed_bank_header_read(PackedBankCodec* codec);
int packed_bank_open(PackedBankCodec* codec, uint32_t open_mode, mw::SoundCreateInfo* info);
int packed_bank_get_wave_format(PackedBankCodec* codec, int32_t subsound, mw::WaveFormat* out,
                                bool skip_length);
int packed_bank_read(PackedBankCodec* codec, void* dst, uint32_t size, uint32_t* bytes_read);
int packed_bank_set_position(PackedBankCodec* codec, int32_t subsound, uint32_t position, uint32_t unit);
int packed_bank_get_position(PackedBankCodec* codec, uint32_t* position, uint32_t unit);
int packed_bank_close(PackedBankCodec* codec);
int packed_bank_sound_created(PackedBankCodec* codec, int32_t subsound, mw::MwSound* sound);
int packed_bank_count_sync_points(PackedBankCodec* codec, int32_t subsound, uint32_t* count);
void packed_bank_get_sync_point(PackedBankCodec* codec, int32_t subsound, int32_t index,
                                const char** name, uint32_t* offset);
int packed_bank_find_codec_data(PackedBankCodec* codec, int32_t subsound, const uint8_t** payload,
                                uint32_t* size);
int packed_bank_reset(PackedBankCodec* codec);
int packed_bank_check_decoders(PackedBankCodec* codec);
int packed_bank_report_memory(PackedBankCodec* codec, mw::MemoryTracker* tracker);
uint64_t packed_bank_header_value(PackedBankCodec* codec);
// Records of the kind's shared list (tests).
uint32_t packed_bank_cache_size();

}  // namespace vantor
