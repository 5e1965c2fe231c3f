// Read-only values of the participant objects.
#pragma once

#include <cstdint>

namespace vantor::participant_constants {

// The key texts and names of the participant's seven object messages, in
// registration order.
inline constexpr const char* kMessageKeyTexts[7] = {
    "participant.spawn_ring", "participant.spawn_here", "participant.leave",       "participant.spill_values",
    "participant.fire_spread", "participant.multi_shot", "participant.companion_timer"};
inline constexpr const char* kMessageNames[7] = {"SpawnRing", "SpawnHere", "Leave",         "SpillValues",
                                                 "FireSpread", "MultiShot", "CompanionTimer"};
// The base name the shared part registers under (with the owning peer and
// the name number).
inline constexpr char kParticipantNameFormat[] = "Participant";

// The data names the variant selects: 1, 2, 3, then the two player names.
inline constexpr const char* kVariantDataNames[3] = {"participant_v1", "participant_v2", "participant_v3"};
// The first in single-record play and the alternate set, the second otherwise.
inline constexpr char kPlayerDataNameShared[] = "participant_shared";
inline constexpr char kPlayerDataName[] = "participant";

inline constexpr int32_t kTimerSlots = 14;
inline constexpr int32_t kTimerIds = 13;
inline constexpr int32_t kFreezeSlot = 5;

// Tuning values of the title's data.
inline constexpr float kSpawnProtection = 3.0f;
inline constexpr float kParticipantScale = 1.0f;
inline constexpr float kOuterRadiusFactor = 1.5f;
inline constexpr float kParticipantRadius = 1.0f;
inline constexpr double kLastTimerEndStart = -1000.0;
inline constexpr float kFollowRate = 0.25f;
inline constexpr double kStampSpacing = 0.1;

// The update's pulse and glow.
inline constexpr float kPulseLength = 1.0f;
inline constexpr float kPulseRate = 2.0f;
inline constexpr double kPulseLow = 0.0;
inline constexpr double kPulseHigh = 1.0;
inline constexpr float kGlowDecay = 2.0f;
inline constexpr float kGlowTimerLevel = 1.5f;

// The sound of a countdown running out.
inline constexpr int32_t kTimerExpirySound = 129;

// target_find_lowest's starting bound and target_lowest_protect's length.
inline constexpr float kLowestBound = 3.0e38f;
inline constexpr float kLowestProtection = 2.0f;

// The control step.
inline constexpr float kDeadZone = 0.25f;
inline constexpr float kDeadZoneLayout4 = 0.1f;
inline constexpr float kProtectHold = 0.5f;
inline constexpr float kFreezeCutSteps = 30.0f;
inline constexpr float kMoveThresholdSq = 0.01f;
inline constexpr float kThrust = 0.05f;
inline constexpr float kThrustBoosted = 0.08f;
inline constexpr float kThrustFactor = 1.5f;
inline constexpr float kDamping = 0.9f;
inline constexpr float kTurnFraction = 0.25f;
inline constexpr float kTurnDecay = 0.8f;
inline constexpr float kTurnBrake = 0.8f;
inline constexpr float kMovingThreshold = 0.1f;
inline constexpr float kTrailInterval = 0.1f;
// The stick and drive bounds.
inline constexpr float kDriveLow = 0.0f;
inline constexpr float kDriveHigh = 1.0f;
// The rotation from the first control axis to the second (a quarter turn).
inline constexpr float kAxisTurnAngle = 1.5707964f;
// The turn threshold when the shared block has no participant section.
inline constexpr float kTurnThresholdDefault = 0.01f;
inline constexpr int32_t kMovementSound = 161;
inline constexpr char kMovementStillName[] = "still";
inline constexpr int32_t kWallSound = 9;
inline constexpr int32_t kArmSound = 120;
inline constexpr int32_t kRemoteFireSound = 7;
inline constexpr int32_t kFireSoundBase = 113;
inline constexpr int32_t kProtectionTickSound = 10;
// The protection blink: ten steps a cycle.
inline constexpr int32_t kBlinkCycle = 10;

// The name of the kind parameters' entry that shows the protection.
inline constexpr char kParticipantMarkerName[] = "participant_marker";
// The section of the shared block's participant data that the participant
// reads starts this far in.
inline constexpr int32_t kParamsSectionOffset = 28;
// The slot-table row of a new participant.
inline constexpr int32_t kSpawnSlotRow = 0;
// The share notice on leaving: message text, its rise and the shared
// record's milestone and charge factor.
inline constexpr int32_t kShareNoticeText = 356;
inline constexpr float kShareNoticeDuration = 1.0f;
inline constexpr int32_t kExitMilestone = 10;
inline constexpr float kExitScaleFactor = 0.5f;
// The trail objects' two construction floats.
inline constexpr float kTrailParamA = 1.0f;
inline constexpr float kTrailParamB = 0.5f;

// The script-driven step: the orbit, the three bands, the spin and the
// lifetime; the slot-table row of the appear effect.
inline constexpr float kOrbitAngle = 0.5f;
inline constexpr float kOrbitRadius = 4.0f;
inline constexpr float kFarDistance = 8.0f;
inline constexpr float kFarAccel = 0.08f;
inline constexpr float kFarDamping = 0.9f;
inline constexpr float kNearDistance = 1.0f;
inline constexpr float kNearAccel = 0.04f;
inline constexpr float kNearDamping = 0.92f;
inline constexpr float kWanderScale = 0.02f;
inline constexpr float kWanderDamping = 0.95f;
inline constexpr float kSpinStart = 1.0f;
inline constexpr float kSpinEnd = 2.0f;
inline constexpr float kSpinRate = 6.2831855f;
inline constexpr float kSpinDecay = 0.9f;
inline constexpr float kScriptLifetime = 10.0f;
inline constexpr int32_t kAppearSlotRow = 2;

// The two rows of the control layout table: movement x, movement y, aim x,
// aim y, A, B. Swapped is the standard pad mirrored: the right stick moves,
// the left one aims and fires, and the triggers trade places.
inline constexpr uint32_t kControlLayoutTable[2][6] = {{0, 1, 2, 3, 8, 9}, {2, 3, 0, 1, 9, 8}};

// Hits and defeat: the absorb and defeat sounds, the record every hit made
// here carries (kind 2), the hitter flags the absorb reads, the kill options
// by instigator, the defeat marker's slot row, the scene command and the
// scripts' three events.
inline constexpr int32_t kAbsorbSound = 11;
inline constexpr int32_t kDefeatSound = 6;
inline constexpr uint32_t kHitKind = 2;
inline constexpr uint32_t kHitterCounted = 0x100;
inline constexpr uint32_t kHitterSpared = 0x8000;
inline constexpr uint32_t kHitterRemovable = 0x8;
inline constexpr uint32_t kDefeatByParticipant = 0x1C;
inline constexpr uint32_t kDefeatByOther = 0x1E;
inline constexpr int32_t kDefeatMarkerRow = 1;
inline constexpr int32_t kDefeatSceneCommand = 9;
inline constexpr int32_t kNoReactType = 59;
inline constexpr uint32_t kDropRandomRange = 20;
inline constexpr char kHazardDeathEvent[] = "OnParticipantHazardDeath";
inline constexpr char kHitDeathEvent[] = "OnParticipantHitDeath";
inline constexpr char kAbsorbKillEvent[] = "OnParticipantAbsorbKill";

}  // namespace vantor::participant_constants

namespace vantor::participant_constants {

// Firing: the fan's angles about the field axis, the side shot's angle, the
// speeds handed to the shot spawn and the rise of fire_load per fan.
inline constexpr float kSpreadAngles[6] = {0.12f, -0.12f, 0.24f, -0.24f, 0.36f, -0.36f};
inline constexpr float kSideAngle = -1.0f;
inline constexpr float kSideAngleSecond = 1.0f;
inline constexpr float kSpeedOuter = 0.9f;
inline constexpr float kSpeedCentre = 1.0f;
inline constexpr float kLoadStepSpread3 = 0.1f;
inline constexpr float kLoadStepSpread7 = 0.2f;
// The neighbour shots: the half-width of the searched square, the distance
// above which a direction is normalised, their variant and colour scheme.
inline constexpr float kNeighbourReach = 48.0f;
inline constexpr float kNeighbourMinDistance = 1.0e-4f;
inline constexpr int32_t kNeighbourVariant = 7;
inline constexpr int32_t kNeighbourColourScheme = 2;
inline constexpr int32_t kNeighbourShots = 2;
inline constexpr int32_t kFanSound = 125;
// The pattern bits of the fire message.
inline constexpr uint32_t kPatternSeven = 0x2;
inline constexpr uint32_t kPatternSide = 0x20;
inline constexpr uint32_t kPatternRear = 0x40;

// The shot spawn: the speed factor, the limited-shots game mode, its cue and
// the cue's two spacings.
inline constexpr float kShotSpeedFactor = 1.0f;
inline constexpr int32_t kLimitedShotsMode = 5;
inline constexpr int32_t kLimitedShotsSound = 50;
inline constexpr int32_t kCueSpacingFar = 100;
inline constexpr int32_t kCueSpacingNear = 10;
inline constexpr int32_t kShotSceneCommand = 0;

// The aim step. The layout row is used only for the two rows of the table;
// other saved layouts take the default controls.
inline constexpr uint32_t kDefaultAimX = 2;
inline constexpr uint32_t kDefaultAimY = 3;
inline constexpr uint32_t kDefaultControlA = 8;
inline constexpr uint32_t kDefaultControlB = 9;
inline constexpr uint32_t kLayoutRows = 2;
inline constexpr int kLeftShoulder = 10;
inline constexpr int kRightShoulder = 11;
inline constexpr float kAimDeadZone = 0.25f;
inline constexpr float kAimFireThreshold = 0.04f;  // |aim|^2
inline constexpr float kAimHoldThreshold = 0.5f;
inline constexpr float kTargetKeepRangeSq = 160.0f * 160.0f;
inline constexpr float kTargetSearchHalf = 96.0f;
inline constexpr float kTargetSearchRangeSq = 96.0f * 96.0f;
inline constexpr float kExtraShotPeriod = 0.5f;
inline constexpr float kFireLoadThreshold = 0.0f;
// Types the auto-aim search never takes, always takes, and the flag bits
// that rule an entity out.
inline constexpr int32_t kAimNeverType = 24;
inline constexpr int32_t kAimAlwaysType = 59;
inline constexpr uint32_t kAimExcludedFlags = 0x80000000u | 0x8000u | 0x200u | 0x40u | 0x2u | 0x1u;
// The weapon word's bit that makes each shot spend carried items, and the
// most items one shot spends.
inline constexpr uint32_t kWeaponSpendsItems = 0x1000;
inline constexpr int32_t kMostItemsPerShot = 3;
// The countdowns of the timer table the aim step reads: the extra-shot
// window, the two power timers that mark a shot, the two countdowns it runs.
inline constexpr int32_t kExtraShotWindowSlot = 8;
inline constexpr int32_t kPowerTimerSlot1 = 4;
inline constexpr int32_t kPowerTimerSlot2 = 10;
inline constexpr int32_t kCountdownSlot1 = 9;
inline constexpr int32_t kCountdownSlot2 = 13;

}  // namespace vantor::participant_constants

namespace vantor::participant_constants {

// The look: the pulse phase, the glow pulse, the scale pulse of timer slot
// 4, the frozen grey and the pulsing pair of the spawn phase.
inline constexpr float kAnimPhaseRate = 1.5f;
inline constexpr float kAnimPhasePeriod = 1.0f;
inline constexpr float kGlowPulseDepth = 0.5f;
inline constexpr float kScalePulseFrequency = 4.0f;
inline constexpr float kScalePulseDepth = 0.15f;
inline constexpr float kFrozenGrey = 0.6f;
inline constexpr float kPairPeak = 2.0f;
inline constexpr float kPairMin = 0.05f;
inline constexpr float kPairScaleSlope = -1.5f;
inline constexpr float kPairScaleBase = 2.5f;
// The angle of one full ring.
inline constexpr float kRingTurn = 6.2831855f;
inline constexpr int32_t kScalePulseSlot = 4;
// The drawing of a copy: the alphas of its third and fourth colour sets,
// the idle and firing alphas of its first and the grey level of its parts
// (their sprite size: a copy's parts swell a little as it fires); the
// heading angle's lower bound and roll factor; the diamond marker.
inline constexpr float kRemoteAlphaA = 0.6f;
inline constexpr float kRemoteAlphaB = 0.4f;
inline constexpr float kIdleAlpha = 0.8f;
inline constexpr float kFiringAlpha = 1.0f;
inline constexpr float kIdleGrey = 0.9f;
inline constexpr float kFiringGrey = 1.0f;
inline constexpr float kHeadingAngleFloor = 0.0f;
inline constexpr float kRollFactor = 1.0f;
inline constexpr float kDiamondHalfSize = 2.0f;
inline constexpr float kDiamondSideSign = 1.0f;
inline constexpr float kDiamondHalfWidth = 0.25f;

// The special actions: the blast's two construction values, the scene
// commands, the slot row, the sounds and the script events.
inline constexpr float kBlastRadius = 60.0f;
inline constexpr float kBlastGrowth = 120.0f;
inline constexpr uint32_t kBlastMode = 0;
inline constexpr int32_t kSpecialSound = 8;
inline constexpr int32_t kSecondSpecialSound = 130;
inline constexpr int32_t kSpecialSceneA = 8;
inline constexpr int32_t kSpecialSceneB = 2;
inline constexpr int32_t kSpecialSlotRow = 7;
inline constexpr char kSpecialEvent[] = "OnParticipantSpecial";
inline constexpr char kSecondSpecialEvent[] = "OnParticipantSecondSpecial";
inline constexpr char kScriptTargetSoundParam[] = "steer";
inline constexpr uint32_t kScriptSteeringFlag = 0x00800000u;
// The multi-shot: the speeds, the side angles and the fire_load raise.
inline constexpr float kMultiShotFirstSpeed = 1.0f;
inline constexpr float kMultiShotSideSpeed = 0.9f;
inline constexpr float kMultiShotSideAngle1 = 0.2f;
inline constexpr float kMultiShotSideAngle2 = -0.2f;
inline constexpr float kMultiShotLoadRaise = 0.1f;

// The special-action input: the press threshold, the cool-down, the team
// press threshold and the ring radius per unit; the empty-stock sound.
inline constexpr float kPressThreshold = 0.5f;
inline constexpr float kSpecialCooldown = 1.0f;
inline constexpr double kTeamPressThreshold = 0.5;
inline constexpr float kRingRadiusFactor = 8.0f;
inline constexpr int32_t kEmptyStockSound = 75;

// The play-record events: their sounds, the fixed end score, the choice
// threshold and the item cool-down.
inline constexpr int32_t kStockASound = 55;
inline constexpr int32_t kSpecialStockSound = 54;
inline constexpr float kFixedEndScore = 1000000.0f;
inline constexpr float kChoiceThreshold = 0.5f;
inline constexpr float kItemCooldown = 0.5f;

// The spawn ring and the spill: the ring's heading offset, the value per
// amount, the spill radius, the least throw length and the throw table;
// the most objects one message makes (a peer's count and amount are not
// trusted).
inline constexpr float kRingHeadingOffset = 1.5707964f;
inline constexpr float kSpillValueFactor = 0.1f;
inline constexpr float kSpillRadius = 3.0f;
inline constexpr float kLeastThrowLength = 1.0e-3f;
inline constexpr float kThrowDirections[20] = {0.9f,  -0.3f, 0.5f, -0.8f, 0.1f, 0.7f,  -0.6f, 0.2f, -0.9f, 0.4f,
                                               -0.2f, 0.8f,  0.6f, -0.4f, 0.3f, -0.7f, 1.0f,  -0.1f, -0.5f, 0.0f};
inline constexpr int32_t kMostPerMessage = 64;

// The participant ring.
inline constexpr int32_t kRingType = 77;
inline constexpr char kRingDataName[] = "participant_ring";
inline constexpr uint32_t kRingFlags = 0x20010u;
inline constexpr int32_t kRingSound = 76;
// The direction marker the ring makes: variant 0, anchored at the owner.
inline constexpr uint32_t kRingMarkerVariant = 0;
inline constexpr float kRingEntityRadius = 1.0f;
inline constexpr float kRingOutlineRadius = 3.0f;  // R
inline constexpr float kRingAngleFactor = 1.0f;    // F
inline constexpr float kRingAngleStep = 6.2831853f / 128.0f;  // s
inline constexpr float kRingFullSize = 16.0f;      // S
inline constexpr float kRingPulseGain = 2.0f;      // k
inline constexpr float kRingGrowthThreshold = 0.3f;  // T
inline constexpr float kRingHoldThreshold = 0.7f;    // U
// The idle ring keeps its radius at the nominal step of 1/60 s.
inline constexpr float kRingUnitRadiusFactor = 60.0f;
inline constexpr float kRingCompanionRange = 200.0f;
inline constexpr float kRingRangeFactor = 1.0f;
inline constexpr float kRingSegmentFactor = 128.0f;
inline constexpr float kRingMeterLow = 0.0f;
inline constexpr float kRingMeterHigh = 1.0f;
// The seconds a timed value preset by a script or an award runs for.
inline constexpr float kScriptPresetTime = 10.0f;

}  // namespace vantor::participant_constants
