// Read-only values of the play state and the small game services: delays,
// thresholds, curve factors and the texts shown for results and picks.
#pragma once

#include <cstdint>

namespace vantor::play_constants {

// Shortest end countdowns (seconds): while no overlay stage is up, and while one is.
inline constexpr float kEndDelayPlain = 2.0f;
inline constexpr float kEndDelayOverlay = 3.0f;

// Local players, sign-in slots and the highest user index a slot word may hold.
inline constexpr int32_t kLocalPlayers = 4;
inline constexpr int32_t kUserIndexLimit = 5;
// The front-end action of the pause screen.
inline constexpr int32_t kActionPauseScreen = 60;

// Play-state reset values the title keeps in its data.
inline constexpr float kTuningValue = 1.0f;
inline constexpr float kRecordFloatG = 1.0f;
inline constexpr float kEntryFloatA = 1.0f;
inline constexpr float kEntryFloatB = 1.0f;
inline constexpr float kEntryFloatD = 1.0f;

inline constexpr int32_t kTallyKinds = 82;
inline constexpr int32_t kTallyArrays = 5;
inline constexpr int32_t kRecordCounters = 52;

// Score tables.
inline constexpr int kScoreEntries = 10;
inline constexpr int kScoreHistory = 8;
inline constexpr int kScoreTextSize = 72;
inline constexpr int kScoreShortText = 15;
inline constexpr const char* kScoreDefaultText = "---";

// Dead zone of the front-end analog values: threshold T, low limit L, results A and B.
inline constexpr float kDeadZone = 0.25f;
inline constexpr float kDeadZoneLow = -1.0f;
inline constexpr float kDeadZoneLowResult = -1.0f;
inline constexpr float kDeadZoneHighResult = 1.0f;

// Press thresholds of the front-end input snapshot.
inline constexpr float kPressThreshold = 0.5f;
inline constexpr float kNegativePressThreshold = 0.5f;

// Small services reached through operation tables.
inline constexpr int32_t kFixedCount = 400;
inline constexpr const char* kFixedText = "VANTOR";

// Curves: half-duration factor H, second-half offset K, reciprocal factors A and B.
inline constexpr float kEaseHalf = 0.5f;
inline constexpr float kEaseOffset = 2.0f;
inline constexpr float kReciprocalA = 1.0f;
inline constexpr float kReciprocalB = 1.0f;

// Game-flow constant: the end reason whose results are recorded.
inline constexpr int32_t kReasonGameOver = 2;

// The play field: the field scale (the mesh spacing handed to the shape
// factory) and the definition built when the field's name finds none.
inline constexpr float kFieldScale = 4.0f;
inline constexpr const char* kDefaultFieldName = "default";
inline constexpr float kDefaultFieldHalfWidth = 48.0f;
inline constexpr float kDefaultFieldHalfHeight = 32.0f;

}  // namespace vantor::play_constants
