// The collectible's and the pickup's tuning values and texts.
#pragma once

#include <cstdint>

namespace vantor::collectible_constants {

inline constexpr int32_t kCollectibleType = 79;
inline constexpr int32_t kMostValue = 50;
// How far a companion looks for a loose object.
inline constexpr float kLooseSearchBound = 400.0f;
// The looks by value: up to 16, up to 33 (unsigned), then the large one.
inline constexpr char kSmallName[] = "collectible_small";
inline constexpr char kMediumName[] = "collectible_medium";
inline constexpr char kLargeName[] = "collectible_large";
inline constexpr int32_t kSmallMost = 16;
inline constexpr uint32_t kMediumMost = 33;
inline constexpr float kRadius = 1.5f;
// The size step and the arming delay are one value, as are the launch
// scale and the shots' settle speed.
inline constexpr float kSizeStep = 0.5f;
inline constexpr float kArmingDelay = kSizeStep;
inline constexpr float kLaunchScale = 4.0f;
inline constexpr float kTakeDelay = 0.25f;
inline constexpr float kBurstValue = 1.0f;
inline constexpr int32_t kBurstCount = 8;
inline constexpr float kBurstColourA[3] = {1.0f, 0.9f, 0.4f};
inline constexpr float kBurstColourB[3] = {0.6f, 0.5f, 0.2f};
inline constexpr int32_t kTakeSound = 197;
inline constexpr uint32_t kFlags = 0x20008010u;
// The ten-character name prefix of the shared part; the take message's key
// text and name.
inline constexpr char kNamePrefix[] = "Collectibl";
inline constexpr char kTakeKeyText[] = "collectible.take";
inline constexpr char kTakeName[] = "CollectibleTake";

// The pickup (type 16): its definition and kind data names, the spin
// angle's draw scale Ka and range T, the motion draws' scale Kb and speed
// Kv, the colour, radius, lifetime, the speed clamp (squared) and its
// factor, the turn rate, the angle wrap's doubles, the pull's damping and
// strength, and the draw's wave phase and pulse.
inline constexpr int32_t kPickupType = 16;
inline constexpr char kPickupDefinitionName[] = "pickup";
inline constexpr char kPickupDataName[] = "pickup";
inline constexpr uint32_t kPickupFlags = 0x1410;
inline constexpr uint32_t kPickupOwnDraw = 0x1;
inline constexpr uint32_t kPickupBonusSubtype = 3;
inline constexpr float kPickupAngleScale = 0x1.fffffep-33f;  // Ka
inline constexpr float kPickupAngleRange = 6.28318530718f;   // T
inline constexpr float kPickupMotionScale = 4.656612873077392578125e-10f;  // Kb
inline constexpr float kPickupSpeed = 10.0f;                 // Kv
inline constexpr float kPickupColour[3] = {0.4f, 1.0f, 1.0f};  // C1, C2, C3
inline constexpr float kPickupRadius = 3.0f;
inline constexpr float kPickupLifetime = 12.0f;
inline constexpr float kPickupSpeedLimit = 400.0f;           // Ks
inline constexpr float kPickupSpeedFactor = 0.9f;            // Kf
inline constexpr float kPickupTurnRate = 2.0f;               // Kw
inline constexpr double kPickupWrapPeriod = 6.283185307179586;        // P
inline constexpr double kPickupWrapScale = 1.0 / 6.283185307179586;   // Q
inline constexpr float kPickupDamping = 0.9f;                // Kd
inline constexpr float kPickupPull = 8.0f;                   // Kp
inline constexpr float kPickupWavePhase = 0.25f;             // Kph
inline constexpr float kPickupPulseRate = 1.5f;              // Kt
inline constexpr double kPickupPulsePeriod = 2.0;            // Tp
inline constexpr float kPickupPulseFold = 2.0f;              // Km
inline constexpr float kPickupPulseFloor = 0.05f;            // Kmin
inline constexpr float kPickupPulseSlope = 1.5f;             // Kg
inline constexpr float kPickupPulseBase = 0.5f;              // K0
inline constexpr int32_t kPickupOutlinePoints = 16;
inline constexpr float kPickupOutline[16][3] = {
    {2, 0, 0}, {0, 2, 0}, {0, 2, 0}, {-2, 0, 0}, {-2, 0, 0}, {0, -2, 0}, {0, -2, 0}, {2, 0, 0},
    {1, 1, 0}, {-1, -1, 0}, {-1, 1, 0}, {1, -1, 0}, {0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}};

// The bonus award: the three tables of bonus ids by mode, the duration of
// the timed bonuses, the messages and their format texts and sounds by
// bonus id (1 to 7), the floating message's second float, the attached
// object's two floats and the script function bonus 5 calls.
inline constexpr float kBonusDuration = 8.0f;
inline constexpr int32_t kBonusMessages[8] = {0, 51, 52, 53, 54, 55, 56, 57};
inline constexpr const char* kBonusFormats[8] = {"", "%s", "%s!", "%s!!", "%s.", "%s*", "%s+", "%s~"};
inline constexpr int32_t kBonusSounds[8] = {0, 119, 120, 121, 122, 8, 123, 124};
inline constexpr float kBonusMessageFloat = 1.5f;
inline constexpr float kBonusWaveRadius = 60.0f;
inline constexpr float kBonusWaveGrowth = 120.0f;
inline constexpr char kBonusScriptFunction[] = "pickup_bonus";
// The participant's timer slots that bonus timers 1 to 6 are: the fourth
// (given to the other players) freezes them.
inline constexpr int32_t kBonusTimerSlots[6] = {0, 1, 3, 5, 4, 7};

}  // namespace vantor::collectible_constants
