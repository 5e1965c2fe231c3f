// Texts and values of the sound-data formats that are the game's own: magics,
// tags, codec names, scales and fixed defaults. The writers in tools/ use the
// same header.
#pragma once

#include <cstdint>

namespace vantor::sound {

// Version-4 sound banks.
inline constexpr char kBank4Magic[5] = "VSB4";
inline constexpr char kBank4OlderMagic[5] = "VSB3";  // never accepted
inline constexpr char kBankSyncTag[5] = "SYNC";
inline constexpr char kBank4CodecName[] = "vantor version-4 bank";
constexpr uint32_t kBank4HeaderSize = 48;
constexpr uint32_t kBank4SampleHeaderSize = 80;
constexpr uint32_t kBank4BasicHeaderSize = 8;
constexpr uint32_t kBank4MinVersion = 0x00030001;
constexpr uint32_t kBank4Version = 0x00040000;
constexpr uint32_t kBank4Version3DataBase = 24;
constexpr uint32_t kBankSyncRecordSize = 260;
constexpr uint32_t kBankSyncShortRecordSize = 4;
constexpr uint32_t kXmaSeekTableLimit = 0x06400000;
constexpr uint32_t kFrameCodecVersion = 0x80000010;
// Samples per channel of an MPEG audio frame the bank codecs block by.
constexpr uint32_t kMpegFrameSamples = 1152;
constexpr float kDefaultMaxDistance = 10000.0f;
constexpr float kPanLeftEnd = -1.0f;
constexpr float kPanScale = 2.0f / 255.0f;
constexpr float kVolumeScale = 1.0f / 255.0f;

// Bank flags of version-4 banks.
constexpr uint32_t kBankFlagRejected = 0x1;
constexpr uint32_t kBankFlagBasicHeaders = 0x2;
constexpr uint32_t kBankFlagBigEndian = 0x8;
constexpr uint32_t kBankFlagOutputFormat = 0x10;
constexpr uint32_t kBankFlagCapsA = 0x20;
constexpr uint32_t kBankFlagCapsB = 0x40;

// Entry mode bits of version-4 banks.
constexpr uint32_t kEntryLoopNormal = 0x00000002;
constexpr uint32_t kEntryLoopBidi = 0x00000004;
constexpr uint32_t kEntryPcm8 = 0x00000008;
constexpr uint32_t kEntryPcm16 = 0x00000010;
constexpr uint32_t kEntryMpeg = 0x00000200;
constexpr uint32_t kEntryLayout16 = 0x00000400;
constexpr uint32_t kEntryLayout32 = 0x00000800;
constexpr uint32_t kEntryLayout64 = 0x00010000;
constexpr uint32_t kEntryShortSync = 0x00004000;
constexpr uint32_t kEntryAdpcm16Alt = 0x00008000;
constexpr uint32_t kEntryPcmFloat = 0x00200000;
constexpr uint32_t kEntryAdpcm36 = 0x00400000;
constexpr uint32_t kEntryAdpcm16 = 0x00800000;
constexpr uint32_t kEntryXma = 0x01000000;
constexpr uint32_t kEntryRejected = 0x02000000;
constexpr uint32_t kEntryFrameCodec = 0x08000000;
constexpr uint32_t kEntryAdpcmStereo = 0x20000000;
constexpr uint32_t kEntrySync = 0x80000000;

// Packed-header sound banks.
inline constexpr char kPackedBankSignature[5] = "VSBP";
inline constexpr char kPackedCodecName[] = "vantor packed-header bank";
constexpr uint32_t kPackedHeaderSize = 60;
constexpr uint32_t kPackedHeaderSizeV0 = 64;
constexpr uint32_t kPackedFormatSetupKeyed = 15;
constexpr uint32_t kPackedFlagPlatformOrder = 0x1;
constexpr uint32_t kPackedFlagOutputAccepted = 0x2;
constexpr uint32_t kPackedFrequencies[11] = {4000,  8000,  11000, 12000, 16000, 22050,
                                             24000, 32000, 44100, 48000, 96000};
constexpr uint32_t kPackedChannels[4] = {1, 2, 6, 8};

// Codec priorities.
constexpr int32_t kBank4Priority = 300;
constexpr int32_t kPackedPriority = 250;

// Bank files: the media path, the bank's name, then this.
inline constexpr char kBankFileExtension[] = ".vsb";

// Event projects.
inline constexpr char kFlatMagic[5] = "FEV1";
inline constexpr char kRiffId[5] = "RIFF";
inline constexpr char kFormType[5] = "FEV ";
inline constexpr char kFmtId[5] = "FMT ";
inline constexpr char kListId[5] = "LIST";
inline constexpr char kProjType[5] = "PROJ";
inline constexpr char kObctId[5] = "OBCT";
inline constexpr char kEprpId[5] = "EPRP";
inline constexpr char kLgcyId[5] = "LGCY";
inline constexpr char kStrrId[5] = "STRR";
inline constexpr char kLangId[5] = "LANG";
inline constexpr char kCompId[5] = "comp";
inline constexpr char kSettId[5] = "sett";
constexpr uint32_t kFlatMinVersion = 0x00070000;
constexpr uint32_t kChunkedMinVersion = 0x00410000;
constexpr uint32_t kNewestVersion = 0x00450000;
constexpr uint32_t kMemorySizeSlots = 33;
constexpr uint32_t kMaxInstanceReserve = 50000;
constexpr uint32_t kMaxCategoryNameBytes = 4096;
constexpr uint32_t kMaxWaveNameBytes = 512;
constexpr uint32_t kMaxBankNameBytes = 256;
// The header's name-arena size is allocated at once; it holds variant names
// and arrays, far below this in any real project.
constexpr uint32_t kMaxNameArenaBytes = 0x01000000;
// Nesting of groups and categories the readers follow before calling a file
// damaged: far beyond any real project, well inside a worker's stack.
constexpr uint32_t kMaxNesting = 32;

// Interactive music: the longest bank name of a segment's sample, and the
// second value of a theme in files before it was stored.
constexpr uint32_t kMaxMusicBankNameBytes = 1024;
constexpr uint32_t kOldThemeValue2 = 2000;

// The category whose name this is carries the interactive music.
inline constexpr char kMusicCategoryName[] = "music";
// Categories of this name share one channel group over all projects.
inline constexpr char kSharedGroupName[] = "shared";
// A full category in steal mode 2 stops only instances ranked below this
// (sounds quieter than full scale).
constexpr uint32_t kRankThreshold = 1000;

// Envelope targets of files before 0x270000: one old name that means a
// newer one, and the ten names kept as flags of the envelope instead.
inline constexpr char kOldEnvelopeTarget[] = "amplitude";
inline constexpr char kOldEnvelopeTargetNow[] = "volume";
static_assert(sizeof(kOldEnvelopeTargetNow) <= sizeof(kOldEnvelopeTarget), "the new name is written over the old");
inline constexpr const char* kEnvelopeTargetNames[10] = {
    "volume", "pitch", "pan", "surround pan", "reverb level", "occlusion", "spread", "low pass", "high pass",
    "speed"};
constexpr uint32_t kEnvelopeTargetFlags[10] = {0x08, 0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x800, 0x400, 0x1000};

// Variant property blocks: the rate conversion of older files and the
// rounding of the kept share of entries.
constexpr float kRateRangeLow = 1000.0f;
constexpr float kRateRangeHigh = 1500.0f;
constexpr float kEntryRounding = 0.5f;

// Events: the default speaker table, the value of P11 and P12 in files
// without them, and the top of P14.
constexpr float kDefaultSpeakerLevel = 1.0f;
constexpr float kDefaultP11 = 1.0f;
constexpr float kMaxP14 = 100.0f;

// Pitch units: for units 1, 2 and 3 the factor applied when setting and the
// one applied when reading back. The internal unit is octaves.
constexpr float kPitchSetFactor[4] = {1.0f, 1.0f, 1.0f / 12.0f, 1.0f / 6.0f};
constexpr float kPitchReadFactor[4] = {1.0f, 1.0f, 12.0f, 6.0f};

}  // namespace vantor::sound
