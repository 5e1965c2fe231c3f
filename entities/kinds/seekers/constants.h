// Read-only values of the seekers and drifters: the wanderer (kind 1), the
// swerving seeker (3), the splitting chaser (4) and its shards (35), the
// drifting seeker (14), the spiral orbiter (15), the spiked seeker (21), the
// shielded ring (25) and the timed dart (38).
#pragma once

#include <cstdint>

#include "entities/kinds/constants.h"
#include "platform/system/layer_constants.h"

namespace vantor::seeker_constants {

// A 32-bit draw as a fraction in [0, 1), and as [0, 2) before the minus one
// of a signed fraction.
inline constexpr float kUnit = kWordToUnit;
inline constexpr float kSigned = kWordToFraction;
inline constexpr float kFullTurn = 6.28318530718f;
// The wrap of an angle into half a turn either side of zero.
inline constexpr double kWrapTurns = 0.15915494309189535;  // 1 / full turn
inline constexpr double kWrapAngle = 6.283185307179586;
// The flags most of these kinds add: touching, appearing, and the two
// bits the shared services read.
inline constexpr uint32_t kSeekerFlags = 0x06000014;
// The damping shared by the swerving seeker and the shard.
inline constexpr float kSharedDamping = 0.95f;
// A speed this short has no direction to rescale.
inline constexpr float kSpeedEpsilon = 1e-6f;

// Wanderer.
inline constexpr int32_t kWandererKind = 1;
inline constexpr int32_t kWandererType = 18;
inline constexpr char kWandererDataName[] = "wanderer";
inline constexpr float kWandererRadius = kind_constants::kCommonRadius;
inline constexpr float kWandererColour[4] = {0.4f, 1.0f, 0.4f, 1.0f};
inline constexpr float kWandererSpinBase = 0.03f;
inline constexpr float kWandererSpinRange = 0.06f;
inline constexpr float kWandererMirrorThreshold = 0.5f;
inline constexpr float kWandererStartSpeed = 30.0f;
inline constexpr float kWandererWanderScale = 4.0f;
inline constexpr float kWandererCruiseSpeed = 40.0f;
inline constexpr float kWandererRelaxRate = 0.1f;
inline constexpr int32_t kWandererSound = 12;

// Swerving seeker.
inline constexpr int32_t kSwerverKind = 3;
inline constexpr int32_t kSwerverType = 6;
inline constexpr char kSwerverDataName[] = "swerving_seeker";
inline constexpr float kSwerverColour[4] = {1.0f, 0.6f, 0.2f, 1.0f};
inline constexpr float kSwerverRadius = 5.0f;
inline constexpr float kSwerverRepulsionRange = 40000.0f;  // squared
inline constexpr float kSwerverRepulsionStrength = 20000.0f;
// The least distance term of the repulsion; it also scales the facing spin.
inline constexpr float kSwerverPushFloor = 0.5f;
inline constexpr float kSwerverDodgeRadius = 60.0f;
inline constexpr float kHeadingWeight = 0.5f;
inline constexpr float kSwerverDodgeKnee = 0.8f;
inline constexpr float kSwerverDodgeCutOff = 0.1f;
inline constexpr float kSwerverDodgeFallOff = 4.0f;
inline constexpr float kSwerverDodgeStrength = 30.0f;
inline constexpr float kSwerverSwerveAmplitude = 20.0f;
inline constexpr float kSwerverSwervePeriod = 1.0f;
inline constexpr float kSwerverEpsilon = 1e-4f;
inline constexpr float kSwerverNear = 10.0f;
inline constexpr float kSwerverPursuit = 6.0f;
inline constexpr int32_t kSwerverSound = 15;

// Splitting chaser.
inline constexpr int32_t kSplitterKind = 4;
inline constexpr int32_t kSplitterType = 9;
inline constexpr char kSplitterDataName[] = "splitting_chaser";
inline constexpr float kSplitterRadius = 6.0f;
inline constexpr float kSplitterColour[4] = {1.0f, 0.3f, 0.8f, 1.0f};
inline constexpr float kSplitterNear = 5.0f;
inline constexpr float kSplitterChase = 4.0f;
inline constexpr float kSplitterDamping = 0.96f;
inline constexpr float kSplitterWobbleStep = 0.1f;
inline constexpr float kSplitterSpread = 3.14159265359f;
inline constexpr float kSplitterSpacing = 1.0f / 3.0f;  // of the spacing factor
inline constexpr float kSplitterSpacingFactor = kFullTurn;
inline constexpr float kSplitterLaunchSpeed = 40.0f;
inline constexpr int32_t kSplitterShards = 3;
inline constexpr uint32_t kSplitterEventKind = 7;  // splits whatever its source
inline constexpr int32_t kShotType = 5;
inline constexpr int32_t kSplitterSplitSound = 99;
inline constexpr int32_t kSplitterSound = 14;

// Shard.
inline constexpr int32_t kShardKind = 35;
inline constexpr int32_t kShardType = 10;
inline constexpr char kShardDataName[] = "spinning_shard";
inline constexpr uint32_t kShardFlags = 0x06000004;
inline constexpr float kShardSpeedCap = 80.0f;
inline constexpr float kShardColour[4] = {1.0f, 0.5f, 0.9f, 1.0f};
inline constexpr float kShardRadius = 4.0f;
inline constexpr float kShardSpinSpread = 0.1f;
inline constexpr float kShardSpinBase = 0.05f;
inline constexpr float kShardSignFactor = -1.0f;
inline constexpr float kShardThrust = 1.0f;
inline constexpr int32_t kShardSound = 14;

// Drifting seeker.
inline constexpr int32_t kDrifterKind = 14;
inline constexpr int32_t kDrifterType = 4;
inline constexpr char kDrifterDataName[] = "drifting_seeker";
inline constexpr uint32_t kDrifterFlags = 0x06000044;
inline constexpr uint32_t kDrifterCoasting = 0x40;
inline constexpr float kDrifterStartDelay = 0.5f;
inline constexpr float kDrifterOutlineRadius = 6.0f;
inline constexpr float kDrifterAngleStep = 1.0f / 12.0f;
inline constexpr float kDrifterAngleBase = kFullTurn;
inline constexpr float kDrifterLaunchFactor = 1.0f;
inline constexpr float kDrifterRadius = 6.0f;
inline constexpr float kDrifterRed = 0.3f;
inline constexpr float kDrifterGreen = 0.6f;
inline constexpr float kDrifterAltSpin = -1.0f;
inline constexpr float kDrifterAttractionRange = 300.0f;
inline constexpr float kDrifterAttraction = 3.0f;
inline constexpr float kDrifterDrift = 5.0f;
inline constexpr float kDrifterDriftPeriod = 1.0f;
inline constexpr float kDrifterDamping = 0.95f;
inline constexpr float kDrifterPulseStep = 0.1f;
inline constexpr float kDrifterPulseAmplitude = 0.25f;
inline constexpr float kDrifterSpinRate = 0.05f;
inline constexpr int32_t kDrifterOutlineSegments = 12;
inline constexpr int32_t kDrifterOutlinePoints = 2 * kDrifterOutlineSegments;
inline constexpr int32_t kDrifterSound = 117;

// Spiral orbiter.
inline constexpr int32_t kOrbiterKind = 15;
inline constexpr int32_t kOrbiterType = 23;
inline constexpr char kOrbiterDataName[] = "spiral_orbiter";
inline constexpr float kOrbiterRadius = 5.0f;
inline constexpr float kOrbiterScale = 1.0f;
inline constexpr float kOrbiterSpinRate = 2.0f;
inline constexpr float kOrbiterShrinkRate = 0.05f;
inline constexpr float kOrbiterStartRadius = 120.0f;
inline constexpr float kOrbiterSwirl = 0.05f;
inline constexpr float kOrbiterRadiusFloor = 1.0f;
inline constexpr int32_t kOrbiterOutlinePoints = 16;
// A diamond with a cross inside it.
inline constexpr float kOrbiterOutline[kOrbiterOutlinePoints][3] = {
    {6, 0, 0},  {0, 6, 0},  {0, 6, 0},  {-6, 0, 0}, {-6, 0, 0}, {0, -6, 0}, {0, -6, 0}, {6, 0, 0},
    {3, 0, 0},  {-3, 0, 0}, {0, 3, 0},  {0, -3, 0}, {4, 4, 0},  {2, 2, 0},  {-4, -4, 0}, {-2, -2, 0},
};

// Spiked seeker.
inline constexpr int32_t kSpikedKind = 21;
inline constexpr int32_t kSpikedType = 32;
inline constexpr char kSpikedDataName[] = "spiked_seeker";
inline constexpr float kSpikedRadius = 7.0f;
inline constexpr float kSpikedScale = 1.0f;
inline constexpr float kSpikedColour[4] = {1.0f, 1.0f, 0.3f, 1.0f};
inline constexpr float kSpikedCornerRadius = 10.0f;
inline constexpr float kSpikedRimRadius = 6.0f;
inline constexpr float kSpikedAngleStep = 1.0f / 32.0f;
inline constexpr float kSpikedAngleUnit = kFullTurn;
inline constexpr float kSpikedNear = 5.0f;
inline constexpr float kSpikedPullRamp = 0.2f;
inline constexpr float kSpikedBasePull = 2.0f;
inline constexpr float kSpikedDriftPeriod = 1.0f;
inline constexpr float kSpikedDamping = 0.95f;
inline constexpr float kPushShare = 0.5f;
inline constexpr float kSpikedHitTransfer = 0.5f;
inline constexpr int32_t kSpikedSegments = 32;
inline constexpr int32_t kSpikedCornerEvery = 4;

// Shielded ring.
inline constexpr int32_t kRingKind = 25;
inline constexpr int32_t kRingType = 37;
inline constexpr char kRingDataName[] = "shielded_ring";
inline constexpr float kRingRadius = 8.0f;
inline constexpr float kRingScale = 4.0f;
inline constexpr float kRingHeadingSpread = 3.14159265359f;
// The ring radius of the outline; the ring's wall bounce uses the same value
// as its factor, the shared bounce factor.
inline constexpr float kRingOutlineRadius = kind_constants::kBounceFactor;
inline constexpr float kRingCircleA = 1.0f / 24.0f;
inline constexpr float kRingCircleB = 1.0f;
inline constexpr float kRingCircleC = 0.0f;
inline constexpr float kRingAngleUnit = kFullTurn;
inline constexpr float kRingAltSpin = -1.0f;
inline constexpr float kRingShieldCone = 0.6f;
inline constexpr float kRingHitTransfer = 0.5f;
inline constexpr float kRingColour[4] = {0.3f, 0.8f, 1.0f, 1.0f};
inline constexpr float kRingNear = 10.0f;
inline constexpr float kRingPull = 2.0f;
inline constexpr float kRingSpin = 0.5f;
inline constexpr float kRingThrust = 1.5f;
inline constexpr float kRingDamping = 0.95f;
inline constexpr int32_t kRingFixedSegments = 8;
inline constexpr int32_t kRingCircleSegments = 24;
inline constexpr int32_t kRingSegments = kRingFixedSegments + kRingCircleSegments;
// The front spike drawn inside the ring: along +x, the facing.
inline constexpr float kRingFixedOutline[kRingFixedSegments][6] = {
    {0.6f, 0.0f, 0.0f, 1.8f, 0.0f, 0.0f},   {1.8f, 0.0f, 0.0f, 1.4f, 0.3f, 0.0f},
    {1.8f, 0.0f, 0.0f, 1.4f, -0.3f, 0.0f},  {0.6f, 0.0f, 0.0f, 0.3f, 0.5f, 0.0f},
    {0.6f, 0.0f, 0.0f, 0.3f, -0.5f, 0.0f},  {0.3f, 0.5f, 0.0f, -0.5f, 0.5f, 0.0f},
    {0.3f, -0.5f, 0.0f, -0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f, -0.5f, -0.5f, 0.0f},
};

// Timed dart.
inline constexpr int32_t kDartKind = 38;
inline constexpr int32_t kDartType = 55;
inline constexpr char kDartDataName[] = "timed_dart";
inline constexpr uint32_t kDartFlags = 0x06800014;
inline constexpr float kDartLifetime = 3.0f;
inline constexpr float kDartRadius = 3.0f;
inline constexpr float kDartScale = 1.0f;
inline constexpr float kDartColour[4] = {1.0f, 0.2f, 0.2f, 1.0f};
inline constexpr float kDartSpeed = 90.0f;
inline constexpr int32_t kDartSound = 155;

}  // namespace vantor::seeker_constants
