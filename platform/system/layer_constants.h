// Read-only values of the platform layer's files, maths, random numbers,
// sockets and reports.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantor {

// Maths.
constexpr float kProjectionHalfAngle = 0.5f;
constexpr float kOrthoScale = 2.0f;
constexpr float kNormalizeEpsilon = 1e-6f;
// Squared-length threshold of vec4_normalize_to, length threshold of
// vec4_normalize_eps.
constexpr float kNormalizeToThreshold = 1e-12f;
constexpr float kNormalizeEpsThreshold = 1e-6f;

// Random numbers: maps a word onto [0, 2].
constexpr float kWordToFraction = 4.656612873077392578125e-10f;  // 2^-31
// Maps a word onto [0, 1): just below 2^-32, so the largest words stay below 1.
constexpr float kWordToUnit = 0x1.fffffep-33f;

// Read-only texts handed out by const_text_get.
constexpr const char kPlayDataBlockName[] = "play_params";
constexpr const char kUnusedText[] = "";
constexpr const char kFileBaseRoot[] = "game:\\";

// Prefixes of the game's path forms that name the game data root.
constexpr const char* kGameRootPrefixes[] = {"game:\\", "d:\\"};

// File layer.
constexpr int kSearchRootCapacity = 10;
constexpr size_t kPathBufferSize = 260;
constexpr const char kReadMode[] = "rb";
constexpr const char kWriteMode[] = "wb";
constexpr const char kProbeMode[] = "rb";
constexpr const char kSearchFormatRoot[] = "%s%s";
constexpr const char kSearchFormatSubdir[] = "%s%s\\%s";
constexpr const char kBaseRootFormat[] = "%s%s";

// Sub-directory name tables picked by the start-up block's selectors; an
// empty entry means the root itself.
constexpr const char* kSubdirTableA[] = {"", "", "", "", "", "sd", "sd", "hd", "hd"};
constexpr const char* kSubdirTableB[] = {"base", ""};

// Strips: records per batch, the batches, points per strip and the shared
// point pool.
constexpr int32_t kStripBatchCapacity = 512;
constexpr int32_t kStripBatchCount = 2;
constexpr int32_t kStripPointsMax = 128;
constexpr int32_t kStripPointPoolSize = 32768;

// Load requests and named values.
constexpr size_t kLoadRequestNameSize = 260;
constexpr size_t kNamedValueNameSize = 32;

// Assertion reports.
constexpr size_t kAssertMessageSize = 2048;
constexpr const char kAssertReportFormat[] = "%s(%d)%s%s%s%s\n";
constexpr const char kAssertExpressionSeparator[] = ": ";
constexpr const char kAssertMessageSeparator[] = " - ";

// Debug prints: longer texts are cut.
constexpr size_t kDebugPrintBufferSize = 512;

// MD5 digits.
constexpr const char kMd5HexFormat[] = "%02x";

// Sockets.
constexpr int kPollEntryLimit = 16;
constexpr int kFdSetCapacity = 64;
constexpr int kListenBacklog = 8;

// Input poll and user slots: message ids of the title's two-column id table
// and of the default user names (slot 0 and any other slot, then slots 1-3).
// Five rows: the assignments and the controls page label ten lines from it.
// Ids of their own: 363, 367 and 370 are the pages' hint, cancel and info,
// and the ids from 100 up are the pages' titles.
constexpr uint32_t kMessageIdTable[][2] = {{364, 365}, {366, 368}, {369, 373}, {375, 377}, {378, 379}};
constexpr uint32_t kDefaultUserNameText = 410;
constexpr uint32_t kDefaultUserNameTextSlot[3] = {411, 412, 413};

}  // namespace vantor
