// Read-only values of the scripted entity: its data names, radii, timings,
// the stage table's member names and hook names, its sound ids and the
// ring's geometry.
#pragma once

#include <cstdint>

namespace vantor::scripted_constants {

inline constexpr int32_t kType = 59;
inline constexpr char kDataName[] = "scripted_entity";
// The definition names when the script names none: lone entities and run members.
inline constexpr char kDefinitionName[] = "scripted_entity";
inline constexpr char kDefinitionHandleName[] = "scripted_entity";
inline constexpr char kRunDefinitionName[] = "scripted_member";
inline constexpr char kRunDefinitionHandleName[] = "scripted_member";

// Set-up.
inline constexpr uint32_t kStatusBit = 0x1;
inline constexpr uint32_t kSetUpFlags = 0x2402B014;
inline constexpr float kProvisionalRadius = 40.0f;  // also each stage's default time bank
inline constexpr float kCollisionRadius = 24.0f;
inline constexpr float kRadiusCopyStart = 24.0f;
inline constexpr float kScale = 1.0f;
inline constexpr float kScaleThreshold = 0.0f;
inline constexpr float kSpinBase = -0.02f;
inline constexpr float kSpinRange = 0.04f;
inline constexpr float kRingRadius = 30.0f;
inline constexpr float kRingDepthStep = 0.5f;
inline constexpr float kAngleFactor = 1.0f;
inline constexpr float kEpsilon = 1.0e-5f;
inline constexpr float kSpawnInTime = 1.5f;
inline constexpr float kMarkerClockStart = 0.5f;
inline constexpr float kBaseFloat = 1.0f;
inline constexpr int32_t kRunIdBase = 1000;

// The parameter table's members, the stage members and the hooks.
inline constexpr char kScaleKey[] = "scale";
inline constexpr char kSpinAngleKey[] = "spin_angle";
inline constexpr char kSpinRateKey[] = "spin_rate";
inline constexpr char kInRunKey[] = "in_run";
inline constexpr char kDefinitionKey[] = "definition";
inline constexpr char kStageCountKey[] = "stage_count";
inline constexpr char kStartStageKey[] = "start_stage";
inline constexpr char kColourKey[] = "colour";
inline constexpr char kStagesKey[] = "stages";
inline constexpr char kBehaviourKey[] = "behaviour";
inline constexpr char kStageColourKey[] = "colour";
inline constexpr char kStageSpinKey[] = "spin_rate";
inline constexpr char kStageStrengthKey[] = "strength";
inline constexpr char kStageChaseKey[] = "chase";
inline constexpr char kStageSpeedKey[] = "speed";
inline constexpr char kStageOptionAKey[] = "option_a";
inline constexpr char kStageValueBKey[] = "points";
inline constexpr char kStageSeekKey[] = "seek";
inline constexpr char kStageTargetKey[] = "target";
inline constexpr char kStageSpawnOnEndKey[] = "spawn_on_end";
inline constexpr char kStageValueEKey[] = "spawn_value";
inline constexpr char kStageValueFKey[] = "spawn_rate";
inline constexpr char kStageOptionFKey[] = "option_f";
inline constexpr char kStageTimeBankKey[] = "time_bank";
inline constexpr char kStagePathKey[] = "path";
inline constexpr char kStagePathCountKey[] = "path_count";
inline constexpr char kStagePointsKey[] = "path_points";
inline constexpr char kStepHook[] = "on_step";
inline constexpr char kHitHook[] = "on_hit";
inline constexpr char kStageChangeHook[] = "on_stage";
inline constexpr char kFinishHook[] = "on_finish";
inline constexpr char kDestroyHook[] = "on_destroy";

// The shared state: the remote methods' keys and names, the base names.
inline constexpr char kStageEndKey[] = "scripted_stage_end";
inline constexpr char kStageEndName[] = "scripted entity stage end";
inline constexpr char kFlowHitKey[] = "scripted_flow_hit";
inline constexpr char kFlowHitName[] = "scripted entity hit";
inline constexpr char kSideBaseName[] = "scripted_side";
inline constexpr char kBaseName[] = "scripted";
// The model parts the charge fades in, and the marker part's name.
inline constexpr char kMarkerFragment[] = "marked";
inline constexpr char kMarkerName[] = "marker";

// Sounds.
inline constexpr int32_t kSoundSpawnIn = 131;
inline constexpr int32_t kSoundStage = 132;
inline constexpr int32_t kSoundHitEarly = 140;
inline constexpr int32_t kSoundHitLate = 141;
inline constexpr int32_t kSoundLoop = 162;
inline constexpr int32_t kSoundBurst = 163;
inline constexpr int32_t kSoundFinalBurst = 164;

// The charge level and the hit handler.
inline constexpr float kSpawningRadius = 40.0f;
inline constexpr float kRunRadius = 20.0f;
inline constexpr float kLoneRadius = 24.0f;
inline constexpr float kCopyRadius = 24.0f;
inline constexpr float kMarkerThreshold = 0.5f;
inline constexpr double kChargeLow = 0.0;
inline constexpr double kChargeHigh = 1.0;
inline constexpr double kSoundWindow = 0.25;
// The two stamps the hit sounds compare against; nothing moves them.
inline constexpr double kSoundStampA = -1000.0;
inline constexpr double kSoundStampB = -1000.0;

// The common step.
inline constexpr float kFlashColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr float kInflowRate = 10.0f;
inline constexpr float kBankOwnedFirst = 60.0f;
inline constexpr float kBankOwnedSecond = 4.0f;
inline constexpr float kHoldValue = 0.5f;
inline constexpr float kPulseAmount = 0.5f;
inline constexpr float kFadeRate = 2.0f;
inline constexpr uint32_t kOwnedBankMode = 5;
inline constexpr uint32_t kOwnedSpawnMode = 6;
inline constexpr float kOwnedSpawnSecond = 4.0f;
inline constexpr float kOwnedRateFactor = 1.0f;

// The update and the movement.
inline constexpr float kTurnSpan = 6.2831855f;
inline constexpr float kWrapThreshold = 1.5707964f;
inline constexpr float kHeadingLow = -6.2831855f;
inline constexpr float kHeadingHigh = 6.2831855f;
inline constexpr float kSmoothing = 0.1f;
inline constexpr float kRadiusFactor = 1.0f;
inline constexpr float kOverrideQueryFactor = 2.0f;
inline constexpr float kPointArrival = 4.0f;
inline constexpr float kPathArrival = 6.0f;
inline constexpr float kChaseStop = 2.0f;
inline constexpr float kDamping = 0.95f;
// The body hides once its direction turns this far along the camera's
// viewing axis (away from the viewer).
inline constexpr float kFacingThreshold = 0.25f;

// The stage end, the finish and the dying step; the thrown parts' debris:
// its speed, the brightening of its colour and its spin bound.
inline constexpr float kDebrisSpeed = 40.0f;
inline constexpr float kDebrisColourFactor = 1.5f;
inline constexpr float kDebrisValue = 1.0f;
// The speed of a stage entry's burst, and the time a finishing entity has
// before its final burst.
inline constexpr float kBurstScale = 1.0f;
// The scene command a new stage sets off at the entity (a flash with its hub item).
inline constexpr int32_t kStageEntrySceneCommand = 9;
inline constexpr float kFinalBurstScale = 2.0f;
inline constexpr float kBurstPeriod = 0.25f;
inline constexpr float kFirstBurstSpeed = 1.0f;
inline constexpr float kSecondBurstSpeed = 2.0f;
inline constexpr float kMarkerPeriod = 0.5f;
inline constexpr int32_t kSmallBurstCount = 450;
inline constexpr int32_t kFinalBurstCount = 900;
inline constexpr int32_t kStageEffect = 59;
inline constexpr uint32_t kFinishKillOptions = 19;
inline constexpr uint32_t kDyingHitKind = 1;
inline constexpr uint32_t kDyingHitFlags = 17;

// Drawing: the ring's colour and the spawn-in pulse, the glow factor.
inline constexpr float kRingColour[4] = {0.3f, 0.9f, 1.0f, 1.0f};
inline constexpr float kPulseAmplitude = 0.5f;
inline constexpr float kPulseFrequency = 12.0f;
inline constexpr float kPulseAlpha = 1.0f;
inline constexpr float kGlowFactor = 2.0f;
inline constexpr int32_t kRingPoints = 256;

}  // namespace vantor::scripted_constants

namespace vantor::scripted_constants {
// The entity's own ring: outer and inner radius, the outer ring's depth and
// the angle step of its 128 entries; the shared outline's angle step.
inline constexpr float kRingOuter = 28.0f;
inline constexpr float kRingInner = 26.0f;
inline constexpr float kRingOuterZ = 0.0f;
inline constexpr float kRingAngleStep = 0.049087387f;  // a full turn over 128 entries
inline constexpr float kOutlineAngleStep = 0.19634955f;  // a full turn over 32 segments
}  // namespace vantor::scripted_constants
