// Version-4 sound banks: a 48-byte header, an area of per-entry headers and
// the entries' sample data. The codec opens a bank, reports each stored
// entry as one sub-sound and reads, positions and closes it.
#pragma once

#include <cstdint>

#include "kiln/soundmw/codec.h"
#include "kiln/soundmw/sound.h"
#include "sound/formats/ima_adpcm.h"

namespace vantor {

namespace mw = kiln::soundmw;

// The 48-byte file header, fields in host order; the last 24 bytes as stored.
struct Bank4Header {
  uint8_t magic[4];
  uint32_t entry_count;
  uint32_t header_area_size;
  uint32_t data_size;
  uint32_t version;
  uint32_t bank_flags;
  uint8_t bank_extra[8];
  uint8_t content_hash[16];
};

// Field offsets of a full entry header.
namespace bank4_field {
constexpr uint32_t kHeaderSize = 0;
constexpr uint32_t kName = 2;
constexpr uint32_t kNameLength = 30;
constexpr uint32_t kLengthSamples = 32;
constexpr uint32_t kLengthBytes = 36;
constexpr uint32_t kLoopStart = 40;
constexpr uint32_t kLoopEnd = 44;
constexpr uint32_t kMode = 48;
constexpr uint32_t kFrequency = 52;
constexpr uint32_t kVolume = 56;
constexpr uint32_t kPan = 58;
constexpr uint32_t kPriority = 60;
constexpr uint32_t kChannels = 62;
constexpr uint32_t kMinDistance = 64;
constexpr uint32_t kMaxDistance = 68;
constexpr uint32_t kExtendedSize = 72;
constexpr uint32_t kVariationVolume = 76;
constexpr uint32_t kVariationPan = 78;
constexpr uint32_t kXmaSeekSize = 92;
constexpr uint32_t kXmaSeekTable = 96;
constexpr uint32_t kFrameVersion = 80;
}  // namespace bank4_field

struct SharedHeaderRecord;

struct HeaderedBankCodec {
  mw::CodecState base;
  mw::CodecState* xma_decoder;
  mw::CodecState* adpcm_decoder;
  uint8_t keep_adpcm;
  mw::CodecState* mpeg_decoder;
  mw::CodecState* frame_decoder;
  mw::CodecState* decoder_2600;
  uint8_t memory_reported;
  Bank4Header header;
  uint8_t* header_area;     // the per-entry headers as read
  uint32_t header_area_size;
  uint8_t** full_headers;   // per stored entry
  uint8_t** basic_headers;  // per stored entry (basic-header banks)
  uint8_t* first_header;
  uint32_t* data_offsets;   // per stored entry: file offset of its data
  int32_t current_subsound;
  SharedHeaderRecord* shared_record;  // the header area shared with other opens
  uint8_t** sync_blocks;    // per stored entry, or none
  int32_t output_channels;
  uint32_t open_mode;
  uint8_t output_format_bank;
  uint8_t mixed_channels;
  uint8_t needs_software_xma;
  // The block layout of the built-in ADPCM decoding: samples per block,
  // bytes read per block and bytes one block decodes to.
  uint32_t samples_per_block;
  uint32_t read_block_size;
  uint32_t decode_size;
  AdpcmReader adpcm;
  // The current sub-sound's format, taken when a position chose it: a read
  // asks for it on every block, and nothing it stands on changes after the
  // open.
  mw::WaveFormat current_format;
  uint8_t current_format_set;
};

// The codec's description (priority 300).
const mw::CodecDescription* headered_bank_description();

int headered_bank_open(HeaderedBankCodec* codec, uint32_t open_mode, mw::SoundCreateInfo* info);
int headered_bank_get_wave_format(HeaderedBankCodec* codec, int32_t subsound, mw::WaveFormat* out);
int headered_bank_read(HeaderedBankCodec* codec, void* dst, uint32_t size, uint32_t* bytes_read);
int headered_bank_set_position(HeaderedBankCodec* codec, int32_t subsound, uint32_t position,
                               uint32_t unit);
int headered_bank_get_position(HeaderedBankCodec* codec, uint32_t* position, uint32_t unit);
int headered_bank_close(HeaderedBankCodec* codec);
int headered_bank_sound_created(HeaderedBankCodec* codec, int32_t subsound, mw::MwSound* sound);
int headered_bank_count_sync_points(HeaderedBankCodec* codec, int32_t subsound, uint32_t* count);
void headered_bank_get_sync_point(HeaderedBankCodec* codec, int32_t subsound, int32_t index,
                                  const char** name, uint32_t* offset);
int headered_bank_check_decoders(HeaderedBankCodec* codec);
int headered_bank_report_memory(HeaderedBankCodec* codec, mw::MemoryTracker* tracker);
uint64_t headered_bank_header_value(HeaderedBankCodec* codec);
// Records of the kind's shared list (tests).
uint32_t headered_bank_shared_count();

}  // namespace vantor
