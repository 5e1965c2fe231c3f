// Read-only values of the dropper and replicator kinds and of the surface
// reflection every kind carries.
#pragma once

#include <cstdint>

#include "entities/entity/constants.h"
#include "platform/system/layer_constants.h"

namespace vantor::kind_constants {

inline constexpr int32_t kKindSound157 = 157;

// The share of the motion into a surface that a contact takes back out: 2
// mirrors the motion in the surface.
inline constexpr float kBounceFactor = 2.0f;

// Dropper.
inline constexpr int32_t kDropperKind = 46;
inline constexpr int32_t kDropperType = 65;
inline constexpr char kDropperDataName[] = "dropper";
inline constexpr uint32_t kDropperFlags = 0x8014;
inline constexpr int32_t kDropperHits = 10;
inline constexpr float kDropperRadius = 8.0f;
inline constexpr float kDropperScale = 1.0f;
inline constexpr float kDropperColour[4] = {1.0f, 0.8f, 0.2f, 1.0f};
inline constexpr float kDropperLaunchSpeed = 60.0f;
inline constexpr float kDropperKick = 10.0f;
inline constexpr float kDropperCruiseSpeed = 40.0f;
// The share of the gap to the cruising speed made up each step.
inline constexpr float kDropperSpeedRate = 0.05f;
inline constexpr float kDropperDropPeriod = 3.0f;
inline constexpr float kDropperStepKick = 1.0f;
inline constexpr float kDropperQueryStrength = 1.0f;
inline constexpr int32_t kDropperDropAmount = 1;

// Replicator.
inline constexpr int32_t kReplicatorKind = 9;
inline constexpr int32_t kReplicatorType = 17;
inline constexpr char kReplicatorDataName[] = "replicator";
inline constexpr uint32_t kReplicatorFlags = 0x46004004;
inline constexpr uint32_t kReplicatorLeaderFlags = 0x10;
inline constexpr uint32_t kReplicatorFollowerFlags = 0x40010;
inline constexpr int32_t kReplicatorPopulationLimit = 100;
inline constexpr uint32_t kReplicatorOwnDraw = 0x1;  // draw option: the kind's own draw
inline constexpr int32_t kReplicatorOutlineSegments = 12;
inline constexpr int32_t kReplicatorOutlinePoints = 2 * kReplicatorOutlineSegments;
// Start red: also the start of the colour ramp.
inline constexpr float kReplicatorStartRed = 0.25f;
inline constexpr float kReplicatorRadius = 6.0f;
// The outline's angle of point i is (i x S) x F.
inline constexpr float kReplicatorAngleStep = 30.0f;
inline constexpr float kReplicatorAngleFactor = 0.0174532925f;  // degrees to radians
// L: death-effect scale, spring gain, split-timer range and hue step.
inline constexpr float kReplicatorLink = 0.25f;
// The drawing pulse while spawning: shared with the base draw's pulse.
inline constexpr float kReplicatorPulseRate = 1.5f;
inline constexpr double kReplicatorPulseWrap = entity_constants::kPulsePeriod;
inline constexpr float kReplicatorSpread = entity_constants::kPulseFold;  // K
inline constexpr float kReplicatorPulseFloor = 0.05f;
inline constexpr float kReplicatorPulseSlope = 1.5f;
inline constexpr float kReplicatorPulseBase = entity_constants::kPulseScaleBase;
// Update.
inline constexpr double kReplicatorTimerWrap = 1.0;
inline constexpr float kReplicatorOwnerGain = 0.05f;
inline constexpr float kReplicatorDamping = 0.97f;
inline constexpr float kReplicatorSizeRate = 6.0f;
inline constexpr float kReplicatorSizeDepth = 0.15f;
inline constexpr float kReplicatorQueryStrength = 1.0f;
inline constexpr double kReplicatorHueWrap = 2.0;
inline constexpr float kReplicatorTimerFraction = kWordToUnit;
inline constexpr float kReplicatorMiddle = 0.5f;
inline constexpr int32_t kReplicatorSplitSound = 150;
inline constexpr int32_t kReplicatorFirstSound = 149;
inline constexpr uint32_t kReplicatorLeaderKill = 16;
inline constexpr uint32_t kReplicatorFollowerKill = 18;
// The colour wave: hue to phase, wave to colour.
inline constexpr float kReplicatorWavePhase = 0.5f;
inline constexpr float kReplicatorWaveColour = 1.0f;
// The colour ramp: red a + t b and green 1 + t c on the first segment; the
// second mirrors it so the ramp closes at the hue wrap.
inline constexpr float kReplicatorRampA = kReplicatorStartRed;
inline constexpr float kReplicatorRampB = 1.0f - kReplicatorStartRed;
inline constexpr float kReplicatorRampC = kReplicatorStartRed - 1.0f;

}  // namespace vantor::kind_constants
