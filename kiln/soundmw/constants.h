// Result codes, limits and fixed values of the audio middleware stand-in.
#pragma once

#include <cstdint>

namespace kiln::soundmw {

// Result codes (0 success).
enum Result : int {
  kOk = 0,
  kErrFileBad = 19,            // damaged or short data, nothing read
  kErrFileSeek = 20,
  kErrFileEof = 22,            // end of data reached; what was there was delivered
  kErrFileNotFound = 23,
  kErrFormat = 25,             // not the expected kind of file, unsupported content
  kErrNotInitialised = 31,
  kErrAlreadySet = 32,
  kErrNotFound = 33,           // internal reference or decoder set-up failed
  kErrInvalidHandle = 36,      // null or stale
  kErrInvalidParam = 37,
  kErrInvalidSubsound = 38,
  kErrMemory = 43,
  kErrCannotPoint = 44,
  kErrDistanceTolerated = 47,
  kErrTooManyChannels = 77,
  kErrExtendedSize = 80,       // bad extended header size, music already loaded
  kErrVersion = 82,
  kErrCategoryFull = 83,
  kErrIndexRange = 89,
  kErrDuplicateProject = 92,
};

// Event modes of group_get_event.
constexpr int32_t kEventModeDefault = 0;
constexpr int32_t kEventModeInfoOnly = 4;
constexpr int32_t kEventModeKeep = 8;

// Event property of the gain factor.
constexpr int32_t kPropertyGainFactor = 25;

// The console output mode of lowlevel_set_output_mode.
constexpr int32_t kOutputModeConsole = 5;

// Group state bit while an instance of the group sounds.
constexpr uint32_t kGroupStatePlaying = 0x10;

// Event flag words the mixer reads: the 3-D selector's world and
// listener-relative bits.
constexpr uint32_t kEventFlag2D = 0x100;
constexpr uint32_t kEventFlag3DWorld = 0x200;
constexpr uint32_t kEventFlag3DHeadRelative = 0x400;
constexpr uint32_t kEventKindNoOwnSlots = 0x20;  // instances live in a shared pool

// A sound placement's flag (play flags bit 0 in the file): its sound loops
// whatever its bank says.
constexpr uint32_t kPlacementLoops = 0x04;

// Instance flag of an active (started) instance.
constexpr uint32_t kInstanceActive = 0x00800000;

// Limits.
constexpr uint32_t kMaxListeners = 4;
constexpr uint32_t kMaxInstanceLimit = 127;
constexpr uint32_t kMaxPathLength = 511;
constexpr uint32_t kMaxEvents = 8192;
constexpr uint32_t kMaxImageLength = 0x3200000;
constexpr uint32_t kMaxLanguageSlots = 32;
constexpr uint32_t kMaxPlatformValues = 32;
constexpr int32_t kPoolGrowEntries = 10;
constexpr uint32_t kPerSoundChannelLimit = 8;
constexpr uint32_t kMaxProjectBlock = 16u << 20;  // bytes a project reserves at once

// Set position time units.
constexpr uint32_t kTimeUnitPcm = 2;
constexpr uint32_t kTimeUnitBytes = 8;

// Wave-format mode bits.
constexpr uint32_t kModeLoopNormal = 0x2;
constexpr uint32_t kModeLoopBidi = 0x4;
constexpr uint32_t kModeDefault = 0x40;
constexpr uint32_t kModeStream = 0x80;
constexpr uint32_t kModeCompressed = 0x200;

// Sample formats.
constexpr uint32_t kFormatNone = 0;
constexpr uint32_t kFormatPcm8 = 1;
constexpr uint32_t kFormatPcm16 = 2;
constexpr uint32_t kFormatPcm24 = 3;
constexpr uint32_t kFormatPcm32 = 4;
constexpr uint32_t kFormatPcmFloat = 5;
constexpr uint32_t kFormatAdpcm16 = 8;
constexpr uint32_t kFormatMpeg = 11;
constexpr uint32_t kFormatSetupKeyed = 15;

// Codec priorities of the built-in decoders.
constexpr int32_t kPriorityFrameDecoder = 500;
constexpr int32_t kPriorityImaAdpcm = 600;
constexpr int32_t kPriorityXma = 2000;
constexpr int32_t kPriorityFormat14 = 2100;
constexpr int32_t kPriorityMpeg = 2400;
constexpr int32_t kPriority2600 = 2600;
constexpr int32_t kPrioritySetupKeyed = 2700;

// Sound types of codecs.
constexpr uint32_t kSoundTypeBank = 7;
constexpr uint32_t kSoundTypeMpeg = 12;
constexpr uint32_t kSoundTypeImaAdpcm = 19;
constexpr uint32_t kSoundTypeAdpcm16 = 22;
constexpr uint32_t kSoundTypeSetupKeyed = 25;

// Memory report categories of the bank codecs and of the sound categories.
constexpr uint32_t kMemoryCategoryCodec = 128;
constexpr uint32_t kMemoryCategoryCategories = 64;

// Mixer and output.
constexpr uint32_t kNullSinkRate = 48000;
constexpr uint32_t kNullSinkChannels = 2;
constexpr uint32_t kEventClockRate = 1000;  // event clock ticks per second
constexpr uint32_t kDefaultBankOption = 0;
constexpr uint32_t kRandomSeed = 0x5EED1234u;
// The mix's limiter: the highest magnitude a mixed sample leaves with (a
// little under full scale, so the output's integer conversion never clips),
// and the time its gain takes to come back most of the way to unity.
constexpr float kMixCeiling = 0.98f;
constexpr double kLimiterReleaseSeconds = 0.2;

// Interactive music: the slots an id index keeps per item, a parameter's
// value before any is set, how near two reals count as equal in a
// parameter condition, and the three link flags (the third the default of
// older files).
constexpr float kMusicIndexFactor = 2.0f;
constexpr float kMusicDefaultParameterValue = 0.0f;
constexpr float kMusicComparisonTolerance = 1.0e-4f;
constexpr uint32_t kMusicLinkFlagAtEnd = 0x1;
constexpr uint32_t kMusicLinkFlagAtMarker = 0x2;
constexpr uint32_t kMusicLinkFlagAtBar = 0x4;
constexpr uint32_t kMusicLinkFlagMask = kMusicLinkFlagAtEnd | kMusicLinkFlagAtMarker | kMusicLinkFlagAtBar;
constexpr uint32_t kMusicLinkFlagDefault = kMusicLinkFlagAtBar;

// The spectrum: the most values one fetch gives (a power of two) and the
// mixed frames kept per captured instance (twice that).
constexpr uint32_t kMaxSpectrumValues = 8192;
constexpr uint32_t kSpectrumCaptureFrames = 2 * kMaxSpectrumValues;

// The playback limit's rank of a sound at full scale.
constexpr uint32_t kRankFullScale = 1000;

// Memory block header kept in front of every middleware block.
constexpr uint32_t kBlockHeaderSize = 16;

// Stopped voices the mixer keeps as finished ones before it drops the
// finished itself: no update may come to drop them (a paused one).
constexpr uint32_t kStoppedVoicesKept = 256;

}  // namespace kiln::soundmw
