// Read-only values of the shots.
#pragma once

#include <cstdint>

namespace vantor::shot_constants {

inline constexpr int32_t kTypeNumber = 5;
inline constexpr char kClassDataName[] = "shot";

// Bits of the shot's flags beyond the world object's.
inline constexpr uint32_t kShotShared = 0x8000;
inline constexpr uint32_t kShotHostile = 0x200000;  // variant 5
inline constexpr uint32_t kSkippedByGrid = 0x20000;
inline constexpr uint32_t kContactClassHostile = 0x2;
inline constexpr uint32_t kContactClass = 0x4;
// A homing target: bit 0x4 set, 0x1, 0x8000 and 0x20000 clear.
inline constexpr uint32_t kHomingMask = 0x28005;
inline constexpr uint32_t kHomingWant = 0x4;

// The name pairs {data name, definition name} by mode. The kind parameters
// are found under the name the definition is bound with, so each pair
// names one record and one document alike.
inline constexpr const char* kNamesM1[2] = {"shot_m1", "shot_m1"};
inline constexpr const char* kNamesM2[2] = {"shot_m2", "shot_m2"};
inline constexpr const char* kNamesM4[2] = {"shot_m4", "shot_m4"};
inline constexpr const char* kNamesV0[2] = {"shot_v0", "shot_v0"};
inline constexpr const char* kNamesV1[2] = {"shot_v1", "shot_v1"};
// The two names a settled shot takes.
inline constexpr char kSettleDataName[] = "shot_rest";
inline constexpr char kSettleDefinitionName[] = "shot_rest";

// The three message types: key texts and names, and the base name the
// shared object registers under.
inline constexpr const char* kMessageKeyTexts[3] = {"shot.settle", "shot.touch", "shot.clear"};
inline constexpr const char* kMessageNames[3] = {"ShotSettle", "ShotTouch", "ShotClear"};
inline constexpr char kShotNameFormat[] = "Shot";
inline constexpr uint32_t kIdListCapacity = 20;

// Construction: colours A to I, the variant factors P and Q, the default
// second style value U0 and those of variants 2 and 5 (U5 is also the
// resting shot's attraction factor), radii R0 and R2 (R2 also the launch
// offset), scale S and the normalising epsilon.
inline constexpr float kColourA = 0.25f;
inline constexpr float kColourB = 0.6f;
inline constexpr float kColourC = 0.4f;
inline constexpr float kColourD = 0.8f;
inline constexpr float kColourE = 0.5f;
inline constexpr float kColourF = 1.0f;
inline constexpr float kColourG = 0.3f;
inline constexpr float kColourH = 0.2f;
inline constexpr float kColourI = 1.0f;
inline constexpr float kFactorP = 0.5f;
inline constexpr float kFactorQ = 0.75f;
inline constexpr float kStyleU0 = 0.0f;
inline constexpr float kStyleU2 = 0.5f;
inline constexpr float kStyleU5 = 3.0f;
inline constexpr float kRadiusR0 = 1.0f;
inline constexpr float kRadiusR2 = 2.0f;
inline constexpr float kScaleS = 1.0f;
inline constexpr float kNormalizeEpsilon = 1.0e-6f;

// The resting shot: blast factor Z, keep factor W1, pull factor W2.
inline constexpr float kBlastZ = 4.0f;
inline constexpr float kKeepW1 = 0.9f;
inline constexpr float kPullW2 = 20.0f;

// Drawing offsets along the part's x by mode.
inline constexpr float kDrawOffsetO0 = 0.0f;
inline constexpr float kDrawOffsetO2 = 0.5f;

// The per-step update.
inline constexpr float kGlowRate = 4.0f;  // also the fade rate
inline constexpr float kFadeRate = kGlowRate;
inline constexpr float kGlowBase = 1.0f;
inline constexpr float kGlowSpan = -0.5f;
inline constexpr float kGlowLow = 0.0f;
inline constexpr float kGlowHigh = 1.0f;
inline constexpr float kSettleGrey = 0.5f;
inline constexpr double kMaxSpeed = 600.0;
inline constexpr float kHomingLookahead = 0.1f;
inline constexpr float kHomingHalfSize = 48.0f;
inline constexpr float kHomingPull = 60.0f;
inline constexpr float kHomingSpeed = 700.0f;
inline constexpr float kRestDelay = 2.0f;  // also the reflection factor
inline constexpr double kDragBase = 0.5;
inline constexpr float kDragRate = 4.0f;
inline constexpr float kRestSpeedSq = 4.0f;
inline constexpr float kBurstMul = 0.5f;
inline constexpr float kBurstAdd = 0.5f;
inline constexpr float kBurstScaleA = 1.0f;
inline constexpr float kBurstScaleB = 0.5f;
inline constexpr int32_t kBurstCount = 8;
inline constexpr float kBurstSize = 1.0f;
inline constexpr int32_t kTriggerSound = 57;
// The variant-9 countdown's start.
inline constexpr float kCountdownStart = 0.5f;

// The collision response.
inline constexpr float kContactEpsilonSq = 1.0e-6f;
inline constexpr float kPushMargin = 0.1f;
inline constexpr float kReflectFactor = kRestDelay;
inline constexpr double kBounceSoundGap = 0.1;
inline constexpr int32_t kBounceSoundFirst = 86;
inline constexpr int32_t kBounceSoundSecond = 85;

// The contact sweeps: the midpoint factor, the search margin and the lower
// bound of the nearest point's parameter.
inline constexpr float kMidpoint = 0.5f;
// The barriers between linked pairs: the reflection (also how far a shot is
// set off the barrier), the least gap between two bounce sounds and their
// two ids, alternating.
inline constexpr float kBarrierReflect = 2.0f;
inline constexpr double kBarrierSoundGap = 0.1;
inline constexpr int32_t kBarrierSoundFirst = 74;
inline constexpr int32_t kBarrierSoundSecond = 73;
inline constexpr float kBarrierLeastLengthSq = 1.0f;
inline constexpr float kSearchMargin = 4.0f;
inline constexpr float kSweepLowerBound = 0.0f;

}  // namespace vantor::shot_constants
