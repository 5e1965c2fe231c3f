// Read-only values of the spinning seekers (kind 7), the alert objects (kind
// 20), the charges and their droppers (kinds 36 and 39), the drifting
// bursts (type 54) and the turn-and-travel objects (kind 47).
#pragma once

#include <cstdint>

namespace vantor::kind_module_constants {

// Shared by several of these kinds.
inline constexpr float kStandardRadius = 8.0f;
// Also sizes other things: seekers take this times scale_x as their radius, and
// kTravellerTimeSpread is defined from it, so a change here reaches both.
inline constexpr float kReflectFactor = 2.0f;
// 2 to the power -32: maps a 32-bit random word to 0 through 1. The top end is reachable, because
// float(0xFFFFFFFF) rounds up to 4294967296.
inline constexpr float kRandomUnitScale = 1.0f / 4294967296.0f;
inline constexpr int32_t kKillSound = 4;

// Kind 7.
inline constexpr int32_t kSeekerKind = 7;
inline constexpr int32_t kSeekerType = 12;
inline constexpr char kSeekerDataName[] = "spinning_seeker";
// Contains bit 0x10, which is also in the hit wave's skip masks 0x8213, 0x8251 and 0x8253, so
// sweeps with those masks pass over the object while the bit is set.
inline constexpr uint32_t kSeekerFlags = 0x06000414;
inline constexpr int32_t kSeekerSound = 153;
// Splits the random unit value into the two spin directions and is also the starting burst_scale,
// so it cannot be tuned for one use alone.
inline constexpr float kSeekerSpinThreshold = 0.5f;
inline constexpr float kSeekerSpinRateAlt = -1.0f;
inline constexpr float kSeekerScale = 1.0f;
inline constexpr float kSeekerDefaultScale = 8.0f;
inline constexpr float kSeekerAimSpeed = 40.0f;
inline constexpr float kSeekerAimJitter = 10.0f;
inline constexpr float kSeekerAimInterval = 1.5f;
// 30 units squared; a seeker at exactly that distance is still taken.
inline constexpr float kSeekerBurstRadiusSq = 900.0f;
inline constexpr float kSeekerPhaseRate = 2.0f;
inline constexpr double kSeekerPhasePeriod = 1.0;
inline constexpr float kSeekerPairMin = 0.1f;
inline constexpr float kSeekerPairScaleBase = 1.0f;
inline constexpr float kSeekerPairScaleSlope = 0.5f;
inline constexpr float kSeekerPairPeak = 2.0f;
// Three edges as point pairs, each corner listed twice. The shape is unit-sized, so
// kSeekerDefaultScale sets how large it appears.
inline constexpr float kSeekerDefaultOutline[6][3] = {{0, 1, 0}, {0.87f, -0.5f, 0}, {0.87f, -0.5f, 0},
                                                      {-0.87f, -0.5f, 0}, {-0.87f, -0.5f, 0}, {0, 1, 0}};

// Kind 20.
inline constexpr int32_t kAlertKind = 20;
inline constexpr int32_t kAlertType = 31;
inline constexpr char kAlertDataName[] = "alert_object";
inline constexpr uint32_t kAlertFlags = 0x06000014;
inline constexpr int32_t kAlertSound = 84;
inline constexpr float kAlertScale = 1.0f;
inline constexpr float kAlertInitialRadius = 6.0f;
inline constexpr float kAlertCalmRadius = 6.0f;
inline constexpr float kAlertColour[4] = {0.3f, 1.0f, 0.3f, 1.0f};
inline constexpr float kAlertRingRadius = 14.0f;
// A twelfth of a turn, 30 degrees. It must match the twelve segments the ring loop writes, or the
// ring does not close.
inline constexpr float kAlertRingStep = 1.0f / 12.0f;
inline constexpr float kAlertAngleUnit = 6.28318530718f;
inline constexpr float kAlertDistanceSq = 60.0f * 60.0f;
// Applied once per update, not per second: speed falls to about half after 14 updates, whatever
// the step length.
inline constexpr float kAlertDamping = 0.95f;
// Eight lines as point pairs: the four sides of a diamond, then four strokes through its centre.
inline constexpr float kAlertFixedOutline[16][3] = {
    {-6, 0, 0}, {0, 6, 0}, {0, 6, 0},  {6, 0, 0},  {6, 0, 0},  {0, -6, 0}, {0, -6, 0}, {-6, 0, 0},
    {-3, 0, 0}, {3, 0, 0}, {0, -3, 0}, {0, 3, 0}, {-2, -2, 0}, {2, 2, 0},  {-2, 2, 0}, {2, -2, 0}};

// Kind 36 and kind 39.
inline constexpr int32_t kChargeKind = 36;
inline constexpr int32_t kChargeType = 53;
inline constexpr int32_t kChargeDropperKind = 39;
inline constexpr int32_t kChargeDropperType = 56;
inline constexpr char kChargeDataName[] = "charge";
inline constexpr char kChargeDropperDataName[] = "charge_dropper";
// The definition and parameter block of the target-distance charge, then
// of the overlap charge.
inline constexpr char kChargeNearDefinition[] = "charge";
inline constexpr char kChargeNearParams[] = "charge";
inline constexpr char kChargeOverlapDefinition[] = "charge";
inline constexpr char kChargeOverlapParams[] = "charge";
inline constexpr uint32_t kChargeFlags = 0x84040000;
// Bit 0x8000 is also in kChargeOverlapSkipMask, so a dropper does not set off an overlap charge
// while it carries that bit.
inline constexpr uint32_t kChargeDropperFlags = 0x06008014;
inline constexpr int32_t kChargeOverlapSpecialType = 59;
inline constexpr uint32_t kChargeOverlapSkipMask = 0x8203;
inline constexpr float kChargeScale = 1.0f;
inline constexpr float kChargeDropperScale = 1.0f;
inline constexpr float kChargeColour[4] = {1.0f, 0.2f, 0.2f, 1.0f};
inline constexpr float kChargeDropperColour[4] = {1.0f, 0.6f, 0.6f, 1.0f};
// Must be at least the largest radius sum that should count as an overlap, since objects outside
// the scanned cells are not tested.
inline constexpr float kChargeScanHalfSize = 24.0f;
inline constexpr float kChargeTriggerDistanceSq = 40.0f * 40.0f;
inline constexpr int32_t kChargeBurstCount = 16;
inline constexpr float kChargeBurstSize = 30.0f;
inline constexpr int32_t kChargeSlotRow = 12;
inline constexpr uint32_t kChargeOverlapMode = 4;
inline constexpr uint32_t kChargeNearMode = 1;
// Handed to the wave as its maximum radius, in spite of the name; the gain below is the share of
// it grown per step.
inline constexpr float kChargeLaunchSpeedA = 40.0f;
inline constexpr float kChargeLaunchGainA = 0.5f;
inline constexpr float kChargeLaunchSpeedB = 40.0f;
// Tied to the seekers' drawing scale: changing kSeekerPairScaleBase also changes how fast the wave
// of a variant 1 charge grows.
inline constexpr float kChargeLaunchGainB = kSeekerPairScaleBase;
inline constexpr float kChargeDropperLaunchSpeed = 30.0f;
inline constexpr float kChargeDropperMoveTime = 2.0f;
inline constexpr float kChargeDropperStopTime = 0.5f;
inline constexpr float kChargeDropperMoveSpeed = 30.0f;
inline constexpr float kChargeDropperTurnRange = 1.5f;

// Type 54.
inline constexpr int32_t kBurstType = 54;
inline constexpr char kBurstDataName[] = "drifting_burst";
inline constexpr uint32_t kBurstFlags = 0x06800014;
inline constexpr int32_t kBurstSoundA = 158;
inline constexpr int32_t kBurstSoundB = 159;
inline constexpr float kBurstScale = 1.0f;
inline constexpr float kBurstColour[4] = {0.6f, 0.8f, 1.0f, 1.0f};
// Must stay above 2.7, the most that speed can take off ((100 - 10) * 0.03), or the fastest
// launches start with no life left.
inline constexpr float kBurstLifeBase = 4.0f;
inline constexpr float kBurstSpeedLow = 10.0f;
inline constexpr float kBurstSpeedLowValue = 10.0f;
inline constexpr float kBurstSpeedHigh = 100.0f;
inline constexpr float kBurstSpeedHighValue = 100.0f;
inline constexpr float kBurstLifeSpeedScale = 0.03f;
inline constexpr float kBurstLifeSpeedSpan = 1.0f;
inline constexpr float kBurstVelocityJitter = 2.0f;

// Kind 47.
inline constexpr int32_t kTravellerKind = 47;
inline constexpr int32_t kTravellerType = 66;
inline constexpr char kTravellerDataName[] = "turn_traveller";
inline constexpr uint32_t kTravellerFlags = 0x06000014;
inline constexpr float kTravellerScale = 1.0f;
inline constexpr float kTravellerColour[4] = {0.9f, 0.9f, 0.2f, 1.0f};
inline constexpr float kTravellerTurnAngle = 1.57079632679f;
inline constexpr float kTravellerTurnTime = 1.0f;
inline constexpr float kTravellerTimeBase = 1.0f;
inline constexpr float kTravellerTimeSpread = kReflectFactor;
inline constexpr float kTravellerSpeed = 40.0f;
inline constexpr int32_t kTravellerLoopSound = 185;
inline constexpr int32_t kTravellerKillSound = 188;
inline constexpr char kTravellerLoopStopText[] = "stop";
inline constexpr char kTravellerLoopKillText[] = "killed";
inline constexpr char kTravellerLoopDestroyText[] = "gone";

}  // namespace vantor::kind_module_constants
