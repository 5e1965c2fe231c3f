// Read-only values of the game's data services.
#pragma once

#include <cstdint>

namespace vantor::game_data {

inline constexpr const char* kCoreDataFile = "data\\core.flsk";
// Optional data files, taken in and dropped as they appear and vanish.
inline constexpr const char* kOptionalDataFiles[] = {"data\\extra.flsk", nullptr};

// Names of the named set the render passes look up, and its fallbacks.
inline constexpr const char* kNamedSetWanted = "render_default";
inline constexpr const char* kNamedSetFallbackFirst = "render_base";
inline constexpr const char* kNamedSetFallbackSecond = "render_any";

inline constexpr const char* kDamagedDiscMessage = "The game data could not be read.";
// A data file is read whole: one past this is no data file of the game's.
inline constexpr uint64_t kDataFileLimit = 64u << 20;
inline constexpr const char* kDataFileTooLarge = "data file %s is %llu bytes, more than the %llu one may have";
inline constexpr const char* kEmptyText = "";
// A settings block without a particle detail mode.
inline constexpr int32_t kDetailModeNone = -1;

// The type names the effect objects' and render batches' lookups resolve by:
// another record of the same name is not read as one of these.
inline constexpr const char* kKindParamRecordType = "KindParamRecord";
inline constexpr const char* kEffectDefinitionType = "EffectDefinition";

inline constexpr uint32_t kModeSlots = 20;
inline constexpr float kRangeRecordK = 0.5f;
inline constexpr float kModeValueT = 0.25f;
inline constexpr const char* kNamedParamName = "param";
inline constexpr float kNamedParamA = 2.0f;
inline constexpr float kNamedParamB = 0.5f;
inline constexpr float kTuningShared = 0.75f;
inline constexpr float kTuningOther = 0.1f;

inline constexpr const char* kValueNames[18] = {
    "none",   "first",  "second", "third",  "fourth", "fifth",  "sixth", "seventh", "eighth",
    "ninth",  "tenth",  "eleventh", "twelfth", "thirteenth", "fourteenth", "fifteenth", "sixteenth",
    "seventeenth"};

}  // namespace vantor::game_data
