// Read-only values of the menu scene: the drum's geometry, the scroll
// spring, the mode animations and the effect timer. A row turns the drum
// by 15 degrees; the spring settles in about half a second.
#pragma once

#include <cstdint>
#include <numbers>

namespace vantor::menu_scene_constants {

inline constexpr float kGridCurvature = 2.0f * std::numbers::pi_v<float>;
inline constexpr float kRowAngleStep = 1.0f / 24.0f;
inline constexpr float kHalfCell = 0.5f;
inline constexpr float kDrumAxisX = -1.0f;

inline constexpr float kDelay = 0.5f;
inline constexpr float kNoiseRate = 3.0f;
inline constexpr float kGain = 8.0f;
inline constexpr double kFadeLow = 0.0;
inline constexpr double kFadeHigh = 1.0;
inline constexpr float kOffset1 = 0.0f;
inline constexpr float kOffset2 = 2.0f;
inline constexpr float kOffsetUnit = kGridCurvature * kRowAngleStep;
inline constexpr float kScrollBias = std::numbers::pi_v<float>;
inline constexpr float kSpringA = 0.48f;
inline constexpr float kSpringB = 0.235f;
inline constexpr float kChangeLow = -std::numbers::pi_v<float>;
inline constexpr float kChangeHigh = std::numbers::pi_v<float>;
inline constexpr double kChangeLowValue = -std::numbers::pi;
inline constexpr double kChangeHighValue = std::numbers::pi;

inline constexpr float kEffectStartA = 0.0f;
inline constexpr float kEffectStartB = 0.0f;
inline constexpr float kPulseRate = 4.0f;
inline constexpr int32_t kSoundEffectRestart = 47;
inline constexpr const char* kSoundCommandText = "menu_sound_end";

inline constexpr float kEffectRate = 1.0f;
inline constexpr float kEffectLimit = 1.5f;
inline constexpr float kSpinAcceleration = 2.0f;
inline constexpr float kRevealRate = 2.0f;
inline constexpr float kWrapLow = -std::numbers::pi_v<float>;
inline constexpr float kIntroRate = 4.0f;
inline constexpr float kIntroChangeLow = -std::numbers::pi_v<float>;
inline constexpr float kIntroChangeHigh = std::numbers::pi_v<float>;
inline constexpr float kSettleTolerance = 0.01f;
inline constexpr float kStagger = 0.05f;
inline constexpr float kHoldTime = 0.3f;
inline constexpr float kRangeStart = 2.0f;
inline constexpr int32_t kSoundReveal = 52;
inline constexpr int32_t kSoundHoldEnd = 33;

// Used when the data has no front-end parameter block.
inline constexpr float kDefaultSpinRate = 0.5f;

}  // namespace vantor::menu_scene_constants
