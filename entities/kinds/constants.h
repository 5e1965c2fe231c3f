// Read-only values of the dropper and replicator kinds and of the surface
// reflection every kind carries.
#pragma once

#include <cstdint>

#include "entities/entity/constants.h"
#include "platform/maths/unit_angle.h"
#include "platform/system/layer_constants.h"
#include "render/batches/constants.h"
#include "render/batches/render_param_block.h"

namespace vantor::kind_constants {

inline constexpr int32_t kKindSound157 = 157;
// How far from its owner a carried owner's special object is put.
inline constexpr float kSpecialReplaceRadius = 8.0f;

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

// Shared by the kinds below: the fraction a 32-bit draw maps to, and the
// halfway threshold of their sign draws.
inline constexpr float kUnitDraw = kWordToUnit;
inline constexpr float kSignedDraw = kWordToFraction;
inline constexpr float kHalf = batch_constants::kSegmentWidth;
// The shared reflection factor of the reflections that mirror.
inline constexpr float kMirror = kBounceFactor;
// The spawning pulse of the kinds' own draws (as the base draw's).
inline constexpr float kPulseRate = entity_constants::kPulseRate;
inline constexpr double kPulsePeriod = entity_constants::kPulsePeriod;
inline constexpr float kPulseFloor = entity_constants::kPulseFloor;
inline constexpr float kPulseSlope = entity_constants::kPulseScaleSlope;

// Kind 16: the tethered pair.
inline constexpr int32_t kPairKind = 16;
inline constexpr int32_t kPairType = 24;
inline constexpr char kPairDataName[] = "tethered_pair";
inline constexpr uint32_t kPairFlags = 0x80000414;
inline constexpr uint32_t kPairOwnDraw = 0x1;
// R: the radius, the draw's pulse rate and the flash's green target.
inline constexpr float kPairRadius = 4.0f;
inline constexpr float kPairScale = 1.0f;
inline constexpr float kPairFlashDecay = 0.04f;      // T
inline constexpr float kPairGlowGain = 2.0f;          // G, also the crossing band's half width
inline constexpr float kPairNear = 0.5f;              // E
inline constexpr float kPairRestLength = 20.0f;       // L
inline constexpr float kPairLowStretch = 2.0f;        // B
inline constexpr double kPairPullFactor = 20.0;       // Fu
inline constexpr double kPairPushFactor = -2.0;       // Fl
inline constexpr float kPairSpin = kMirror;           // W
inline constexpr float kPairJitter = 2.0f;            // J
inline constexpr float kPairDriftDecay = 0.95f;       // D
inline constexpr float kPairDamping = 0.92f;          // M
inline constexpr float kPairFlashRed = 1.0f;          // Xr
inline constexpr double kPairPulsePeriod = kPulsePeriod;  // P
inline constexpr float kPairPulseFloor = kPulseFloor;     // F
inline constexpr float kPairPulseSlope = kPulseSlope;     // K
inline constexpr int32_t kPairOutlinePoints = 16;
inline constexpr int32_t kPairSound = 71;
// The crossing: the band, the shortest tested tether and the longest pause
// of a chain, the hit waves' first float and the factor of their second,
// the chain's sounds and the slot-table row of its items.
inline constexpr float kPairBand = kPairGlowGain;
inline constexpr float kPairShortestTether = 1.0f;
inline constexpr float kPairChainPause = 1.0f;
inline constexpr int32_t kPairChainLength = 5;
inline constexpr float kPairWaveRadius = 30.0f;       // X1
inline constexpr float kPairWaveGrowth = 0.05f;       // X2
inline constexpr uint32_t kPairWaveMode = 1;
inline constexpr int32_t kPairChainSounds[5] = {64, 65, 66, 67, 68};
inline constexpr int32_t kPairCrossingRow = 17;
inline constexpr uint32_t kPairCrossingKind = 5;
// The tether: the fade's exponent and its two ends, the glow's width gain
// and the tether's full colour.
inline constexpr double kTetherFadePower = 2.0;   // Ex
inline constexpr double kTetherFadeLow = 0.0;     // Dlo
inline constexpr double kTetherFadeHigh = 1.0;    // Dhi
inline constexpr float kTetherGlowWidth = 3.0f;   // Kg

// Kind 26: the spinning piece taker.
inline constexpr int32_t kTakerKind = 26;
inline constexpr int32_t kTakerType = 38;
inline constexpr char kTakerDataName[] = "reward_taker";
inline constexpr uint32_t kTakerFlags = 0x06000014;
inline constexpr float kTakerRadius = 5.0f;
inline constexpr float kTakerSpinLow = 0.02f;
inline constexpr float kTakerSpinSpan = 0.06f;  // also the speed's relaxation rate
inline constexpr float kTakerSeekSpeed = 30.0f;
inline constexpr float kTakerSpinGrowth = 0.5f;
inline constexpr float kTakerPullGrowthA = 2.0f;
inline constexpr float kTakerPullGrowthB = 0.5f;
inline constexpr float kTakerBasePull = kMirror;  // also the reflection factor
inline constexpr float kTakerTakeRadius = 6.0f;
inline constexpr float kTakerCruiseSpeed = 40.0f;
inline constexpr int32_t kTakerPiecesToBurst = 5;
inline constexpr int32_t kTakerBurstCount = 16;
inline constexpr float kTakerBurstScale = 0.5f;
inline constexpr float kTakerBurstOffset = 0.5f;
inline constexpr float kTakerBurstFactorA = 1.0f;
inline constexpr float kTakerBurstFactorB = 0.5f;
inline constexpr float kTakerBurstParam = 1.0f;
inline constexpr int32_t kTakerSound = 152;

// Kind 5: the gravity ring.
inline constexpr int32_t kRingKind = 5;
inline constexpr int32_t kRingType = 3;
inline constexpr char kRingDataName[] = "gravity_ring";
inline constexpr char kRingAltName[] = "gravity_ring_struck";
inline constexpr char kRingAltDefinition[] = "gravity_ring_struck";
inline constexpr char kRingReleaseText[] = "gravity_ring";
inline constexpr uint32_t kRingFlags = 0x2034;
inline constexpr uint32_t kRingOwnDraw = 0x1;
inline constexpr int32_t kRingHits = 10;
inline constexpr int32_t kRingWarnHits = 16;
inline constexpr int32_t kRingWarnPeriod = 30;
inline constexpr float kRingScatter = 0.5f;         // A
inline constexpr float kRingRadiusOffset = 2.0f;    // B
inline constexpr float kRingPeriod = 1.0f;          // C: ring period, a pull cap, a burst colour
inline constexpr float kRingOutlineStep = 1.0f / 24.0f;  // D
inline constexpr float kRingDrawColour = 1.0f;      // E
inline constexpr float kRingDropRadius = 40.0f;     // M
inline constexpr float kRingDropGrowth = 0.05f;     // N
inline constexpr int32_t kRingSegments = 24;
inline constexpr uint32_t kRingDropMode = 2;
// The field: its reach, the push and the pulls.
inline constexpr float kRingFieldRadius = 80.0f;
inline constexpr float kRingPushStrength = 0.5f;
inline constexpr float kRingPushReach = 20.0f;
inline constexpr float kRingNormaliseThreshold = 1.0e-4f;
inline constexpr float kRingNearNumerator = 20.0f;
inline constexpr float kRingType14Cap = 2.0f;
inline constexpr float kRingOrbitBlend = 0.5f;
inline constexpr float kRingOrbitStrength = 0.5f;
inline constexpr float kRingType13Numerator = 400.0f;
inline constexpr float kRingType19Numerator = 200.0f;
inline constexpr float kRingGeneralNumerator = 300.0f;
inline constexpr float kRingGeneralCap = 1.5f;
inline constexpr float kRingBlendScale = 0.25f;
inline constexpr float kRingLargeNumerator = 20.0f;
inline constexpr float kRingLargeStrength = 0.5f;
inline constexpr float kRingLargeFlip = -1.0f;
// The step: the spin, the phase, the pulse and the target pull.
inline constexpr float kRingSpinBase = 0.01f;
inline constexpr float kRingSpinSlope = 0.002f;
inline constexpr float kRingPhaseSlope = 0.01f;
inline constexpr float kRingPhaseBase = 0.05f;
inline constexpr float kRingPulseRate = 1.0f;
inline constexpr float kRingPulseAmplitude = 0.5f;
inline constexpr float kRingPulseRadius = 1.0f;
inline constexpr float kRingTargetPull = 1.0f;
inline constexpr float kRingTargetThreshold = 5.0f;
inline constexpr float kRingDamping = 0.95f;
// The split: per ring, its count, angle fraction and launch magnitude.
inline constexpr int32_t kRingSplitCounts[3] = {7, 5, 3};
inline constexpr float kRingSplitFractions[3] = {1.0f / 7.0f, 1.0f / 5.0f, 1.0f / 3.0f};
inline constexpr float kRingSplitMagnitudes[3] = {60.0f, 40.0f, 20.0f};
inline constexpr int32_t kRingItemRow = 19;
inline constexpr int32_t kRingSplitRow = 20;
// The glow and the burst.
inline constexpr float kRingBrighten = 0.5f;
inline constexpr float kRingBrightenRate = 0.2f;
inline constexpr float kRingColourCap = 1.5f;
inline constexpr int32_t kRingBurstCount = 320;
inline constexpr float kRingBurst[4] = {1.0f, 0.6f, 0.2f, 0.4f};  // burst values 1 to 4
inline constexpr float kRingBurstParam = 1.0f;
inline constexpr float kRingReflect = kMirror;
inline constexpr int32_t kRingSound = 16;
inline constexpr int32_t kRingBurstSound = 17;
inline constexpr int32_t kRingKillSound = 18;
inline constexpr int32_t kRingSplitSound = 19;
inline constexpr int32_t kRingWarnSound = 20;
inline constexpr int32_t kRingInstanceSound = 21;
inline constexpr uint32_t kRingAbsorbKind = 2;

// Kind 2: the wobbling chaser.
inline constexpr int32_t kChaserKind = 2;
inline constexpr int32_t kChaserType = 2;
inline constexpr char kChaserDataName[] = "wobbling_chaser";
inline constexpr uint32_t kChaserFlags = 0x06000014;
inline constexpr float kChaserStartPull = 1.0f;   // G0
inline constexpr float kChaserRadius = 4.0f;      // G1
inline constexpr float kChaserPhaseRate = 6.0f;   // G2
inline constexpr float kChaserPullGrowth = 0.01f; // G3
inline constexpr float kChaserDamping = 0.96f;    // G4
inline constexpr float kChaserNear = 2.0f;        // G5
inline constexpr float kChaserWobble = 0.2f;      // G6
inline constexpr float kChaserReflect = kMirror;  // H
inline constexpr int32_t kChaserOutlinePoints = 8;
inline constexpr int32_t kChaserSound = 13;

// Kind 10: the spinning interceptor.
inline constexpr int32_t kInterceptorKind = 10;
inline constexpr int32_t kInterceptorType = 19;
inline constexpr char kInterceptorDataName[] = "interceptor";
inline constexpr uint32_t kInterceptorFlags = 0x06000014;
inline constexpr float kInterceptorSpeed = 40.0f;        // V1
inline constexpr float kInterceptorAccel = 1.5f;         // V2
inline constexpr float kInterceptorDamping = 0.96f;      // V3
inline constexpr float kInterceptorSpinFade = 0.9f;      // V4
inline constexpr float kInterceptorRefill = 0.01f;       // V5
inline constexpr float kInterceptorFlashFade = 0.9f;     // V7
inline constexpr float kInterceptorWallKill = 1.0f;      // V8
inline constexpr float kInterceptorReflect = kMirror;    // V9
inline constexpr float kInterceptorSpinGain = 0.3f;      // V10
inline constexpr float kInterceptorPushGain = 0.5f;      // V11
inline constexpr float kInterceptorRadius = 5.0f;        // Q1
inline constexpr float kInterceptorGreen = 0.3f;         // Q2
inline constexpr float kInterceptorCharge = 3.0f;        // Q3
inline constexpr double kInterceptorChargeCap = 3.0;     // Q4
inline constexpr double kInterceptorChargeFloor = 0.0;   // Z
inline constexpr double kInterceptorColourCeiling = 1.0; // One
inline constexpr float kInterceptorNear = 1.0f;          // G5
inline constexpr float kInterceptorRamp = 0.5f;          // C
inline constexpr float kInterceptorBlue = 1.5f;          // H
inline constexpr float kInterceptorRed = 1.0f;           // W, also the solid query's strength
inline constexpr uint32_t kInterceptorPushKind = 1;
inline constexpr int32_t kInterceptorOutlinePoints = 48;

// Kind 32: the homing entity that turns on its shooter.
inline constexpr int32_t kHomerKind = 32;
inline constexpr int32_t kHomerType = 44;
inline constexpr char kHomerDataName[] = "homing_turner";
inline constexpr uint32_t kHomerFlags = 0x06000004;
inline constexpr uint32_t kHomerOwnDraw = 0x1;
inline constexpr int32_t kHomerWord = 8;
inline constexpr float kHomerRadius = 4.0f;         // R
inline constexpr float kHomerDefinedScale = kMirror;  // C, also the reflection factor
inline constexpr float kHomerPlainScale = 1.0f;     // V0
inline constexpr float kHomerCountdown = 2.0f;      // C0
inline constexpr float kHomerPush = 20.0f;          // V
inline constexpr float kHomerPull = 1.0f;           // K
inline constexpr float kHomerCruise = 30.0f;        // Vc
inline constexpr float kHomerRelax = 0.05f;         // Kr
inline constexpr float kHomerFlight = 80.0f;        // Kh
inline constexpr int32_t kHomerOutlinePoints = 8;
inline constexpr uint32_t kHomerSelfKill = 1;

// The chain: head (kind 19, type 30) and segments (type 29).
inline constexpr int32_t kChainKind = 19;
inline constexpr int32_t kChainHeadType = 30;
inline constexpr int32_t kChainSegmentType = 29;
inline constexpr char kChainHeadDataName[] = "chain_head";
inline constexpr char kChainSegmentDataName[] = "chain_segment";
inline constexpr uint32_t kChainHeadFlags = 0x04C03014;
inline constexpr uint32_t kChainSegmentFlags = 0x06803004;
inline constexpr int32_t kChainLongest = 12;
inline constexpr float kChainSpawnPeriod = 0.5f;   // also the head's green base
inline constexpr float kChainHitDelay = 1.5f;
inline constexpr float kChainAngleRange = 0.6f;
inline constexpr float kChainSpacing = 6.0f;       // also the segment radius
inline constexpr float kChainGlowDecay = 2.0f;
inline constexpr float kChainHeadRadius = 6.0f;
inline constexpr float kChainHeadGreen = kChainSpawnPeriod;
inline constexpr float kChainSegmentGreen = 0.8f;
inline constexpr float kChainGreenGain = 0.5f;
inline constexpr float kChainBlue = 0.4f;
inline constexpr float kChainSegmentScaleX = 1.0f;
inline constexpr float kChainSegmentScaleY = 1.0f;
inline constexpr float kChainPauseFactor = 0.0f;  // the hit pause never runs
inline constexpr int32_t kChainOutlinePoints = 8;
inline constexpr float kChainHeadOutline[8][3] = {{5, 5, 0}, {-5, 5, 0}, {-5, 5, 0}, {-5, -5, 0},
                                                  {-5, -5, 0}, {5, -5, 0}, {5, -5, 0}, {5, 5, 0}};
inline constexpr float kChainSegmentOutline[8][3] = {{3, 0, 0}, {0, 3, 0}, {0, 3, 0}, {-3, 0, 0},
                                                     {-3, 0, 0}, {0, -3, 0}, {0, -3, 0}, {3, 0, 0}};

// The entity radius the spinner, splitter, drifter and tumbler share, and
// the bounce constant of the contact bounce (also the tumbler's phase time).
inline constexpr float kCommonRadius = 5.0f;
inline constexpr float kContactBounce = kMirror;

// Spinner (kind 50, type 69).
inline constexpr int32_t kSpinnerKind = 50;
inline constexpr int32_t kSpinnerType = 69;
inline constexpr char kSpinnerDataName[] = "spinner";
inline constexpr uint32_t kSpinnerFlags = 0x06003014;
inline constexpr float kSpinnerScale = 1.0f;
inline constexpr float kSpinnerRateSpan = 2.0f;
inline constexpr float kSpinnerRateMinimum = 0.5f;
inline constexpr int32_t kSpinnerSound = 156;

// Splitter (kind 30, type 42) and its fragments (type 43).
inline constexpr int32_t kSplitterKind = 30;
inline constexpr int32_t kSplitterType = 42;
inline constexpr int32_t kFragmentType = 43;
inline constexpr char kSplitterDataName[] = "splitter";
inline constexpr char kFragmentDataName[] = "split_fragment";
inline constexpr uint32_t kSplitterFlags = 0x06000014;
inline constexpr uint32_t kFragmentFlags = 0x4;
inline constexpr float kSplitterPlainScale = 1.0f;
inline constexpr float kSplitterDefinedScale = 1.0f;
inline constexpr float kSplitterKindValue = 1.0f;
inline constexpr float kSplitterRateSpan = 0.04f;
inline constexpr float kSplitterRateMinimum = 0.01f;
inline constexpr float kSplitterSignThreshold = 0.5f;
inline constexpr float kSplitterLaunch = 25.0f;
inline constexpr float kSplitterHoming = 1.0f;
inline constexpr float kSplitterCruise = 25.0f;
inline constexpr float kSplitterEasing = 0.05f;
inline constexpr float kFragmentSpeed = 60.0f;
inline constexpr float kFragmentRadius = 3.0f;
inline constexpr float kFragmentPlainScale = 0.6f;
inline constexpr float kFragmentDefinedScale = 0.6f;
inline constexpr int32_t kFragmentDurability = 8;
inline constexpr int32_t kFragmentHitWear = 3;
inline constexpr float kFragmentDurabilityScale = 1.0f / 8.0f;
inline constexpr float kSplitterColour[4] = {0.9f, 0.5f, 1.0f, 1.0f};
inline constexpr float kFragmentColourA[4] = {1.0f, 0.7f, 1.0f, 1.0f};
inline constexpr float kFragmentColourB[4] = {0.3f, 0.1f, 0.4f, 1.0f};
inline constexpr int32_t kSplitterOutlinePoints = 12;
inline constexpr float kSplitterOutline[12][3] = {{4, 0, 0}, {0, 4, 0}, {0, 4, 0}, {-4, 0, 0},
                                                   {-4, 0, 0}, {0, -4, 0}, {0, -4, 0}, {4, 0, 0},
                                                   {-2, 0, 0}, {2, 0, 0}, {0, -2, 0}, {0, 2, 0}};
inline constexpr int32_t kFragmentOutlinePoints = 8;
inline constexpr float kFragmentOutline[8][3] = {{2, 0, 0}, {0, 2, 0}, {0, 2, 0}, {-2, 0, 0},
                                                  {-2, 0, 0}, {0, -2, 0}, {0, -2, 0}, {2, 0, 0}};
inline constexpr int32_t kSplitSound = 99;
// The hitter whose hit splits: the participant's shot.
inline constexpr int32_t kSplittingHitterType = 5;
inline constexpr uint32_t kFragmentWearKind = 2;

// Tumbler (kind 22, type 33).
inline constexpr int32_t kTumblerKind = 22;
inline constexpr int32_t kTumblerType = 33;
inline constexpr char kTumblerDataName[] = "tumbler";
inline constexpr uint32_t kTumblerFlags = 0x06000014;
inline constexpr float kTumblerQuarterTurn = 1.57079632679f;
// The pitch step's sense while the roll parity is clear: the render block's
// second style value, one constant for both.
inline constexpr float kTumblerPitchFactor = render_block_constants::kStyleB;
inline constexpr float kTumblerLowerRate = -kTumblerQuarterTurn;
inline constexpr float kTumblerImpulse = 20.0f;      // K
inline constexpr float kTumblerDamping = 0.9f;       // D
inline constexpr float kTumblerLift = 2.0f;
inline constexpr float kTumblerColour[4] = {0.9f, 0.9f, 0.3f, 1.0f};
inline constexpr int32_t kTumblerSound = 69;
inline constexpr int32_t kTumbleSound = 80;

// Kind 14: the groups kind 5 splits into.
inline constexpr int32_t kKind14Type = 4;


// Swarm carrier and its members.
inline constexpr int32_t kSwarmCarrierKind = 11;
inline constexpr int32_t kSwarmCarrierType = 20;
inline constexpr int32_t kSwarmMemberType = 21;
inline constexpr char kSwarmCarrierDataName[] = "swarm_carrier";
inline constexpr char kSwarmMemberDataName[] = "swarm_member";
inline constexpr uint32_t kSwarmCarrierFlags = 0x46004014;
inline constexpr uint32_t kSwarmMemberFlags = 0x46000014;
inline constexpr int32_t kSwarmSize = 8;
inline constexpr int32_t kSwarmMemberHits = 6;
inline constexpr int32_t kSwarmCarrierSound = 81;
inline constexpr float kSwarmCarrierRed = 0.4f;
inline constexpr float kSwarmCarrierGreen = 0.6f;
inline constexpr float kSwarmCarrierRadius = 10.0f;
// The outlines' angle steps (before the angle factor) and the factor: one
// turn in 16 and in 8 segments.
inline constexpr float kSwarmCarrierAngleStep = 1.0f / 16.0f;
inline constexpr float kSwarmAngleFactor = 6.28318530718f;
inline constexpr float kSwarmStartSpread = 12.0f;
inline constexpr float kSwarmRespawnPeriod = 2.0f;
inline constexpr float kSwarmDrift = 4.0f;
inline constexpr float kSwarmTargetSpeed = 30.0f;
inline constexpr float kSwarmSpeedRate = 0.05f;
// Below this length a carrier's motion has no direction to keep.
inline constexpr float kSwarmSpeedEpsilon = 1e-6f;
inline constexpr float kSwarmMemberRed = 0.9f;
// Also the fall of the flash at every update.
inline constexpr float kSwarmMemberGreen = 0.1f;
// Also the outline's angle step: one turn in 8.
inline constexpr float kSwarmMemberPhaseRange = 1.0f / 8.0f;
inline constexpr float kSwarmMemberPulseRate = 6.0f;
inline constexpr float kSwarmMemberPulseDepth = 0.5f;
inline constexpr float kSwarmMemberPulseBase = 3.0f;
inline constexpr float kSwarmMemberBurst = 0.5f;
inline constexpr float kSwarmMemberFlashGain = 1.5f;
inline constexpr float kSwarmMemberSpring = 0.02f;
inline constexpr float kSwarmMemberFollow = 0.05f;
inline constexpr float kSwarmMemberDamping = 0.96f;
inline constexpr float kSwarmMemberSeparation = 1.5f;
inline constexpr float kSwarmMemberPush = 1.0f;

// Fuse.
inline constexpr int32_t kFuseKind = 23;
inline constexpr int32_t kFuseType = 35;
inline constexpr char kFuseDataName[] = "fuse";
inline constexpr uint32_t kFuseFlags = 0x414;
inline constexpr uint32_t kFuseOwnDraw = 0x1;  // draw option: the kind's own draw
inline constexpr float kFuseSize = 1.0f;
inline constexpr float kFuseRadius = 8.0f;
inline constexpr float kFuseDelay = 2.0f;
inline constexpr float kFuseDamping = 0.95f;
inline constexpr float kFuseSpread = 0.5f;
inline constexpr float kFuseMarkerFactor = 1.0f;
inline constexpr uint32_t kFuseLightingHit = 1;
inline constexpr uint32_t kFuseBurnOutHit = 3;
inline constexpr float kFuseColour[4] = {1.0f, 0.5f, 0.1f, 1.0f};
inline constexpr float kFuseOutline[8][3] = {{-8, -8, 0}, {8, -8, 0}, {8, -8, 0}, {8, 8, 0},
                                             {8, 8, 0},   {-8, 8, 0}, {-8, 8, 0}, {-8, -8, 0}};

// Bouncer.
inline constexpr int32_t kBouncerKind = 24;
inline constexpr int32_t kBouncerType = 36;
inline constexpr char kBouncerDataName[] = "bouncer";
inline constexpr uint32_t kBouncerFlags = 0x06000014;
inline constexpr int32_t kBouncerSound = 151;
inline constexpr float kBouncerHeadingStep = 1.57079632679f;
inline constexpr float kBouncerAngleOffset = 0.78539816339f;
inline constexpr float kBouncerTurnRate = 0.05f;
inline constexpr float kBouncerThrust = 2.0f;
inline constexpr float kBouncerDamping = 0.95f;
// The companion's attackers: the stun seeker and the clinger.
inline constexpr int32_t kSeekerKind = 45;
inline constexpr int32_t kSeekerType = 63;
inline constexpr char kSeekerDataName[] = "stun_seeker";
inline constexpr int32_t kClingerKind = 44;
inline constexpr int32_t kClingerType = 62;
inline constexpr char kClingerDataName[] = "clinger";
inline constexpr uint32_t kAttackerFlags = 0x16000014u;
// The common entity radius, as the spinner's, the splitter's and the tumbler's.
inline constexpr float kAttackerRadius = kCommonRadius;
inline constexpr float kSeekerScale = 1.0f;
inline constexpr float kSeekerColour[4] = {1.0f, 0.3f, 0.8f, 1.0f};
inline constexpr float kAttackerLaunchSpeed = 20.0f;
inline constexpr float kAttackerCaptureSq = 16.0f;
inline constexpr float kSeekerStun = 3.0f;
// Negative: the seeker and the clinger steer towards the companion.
inline constexpr float kSeekerSteer = -30.0f;
inline constexpr float kClingerSteer = -24.0f;
inline constexpr float kAttackerDamping = 0.95f;
inline constexpr float kSeekerWaveRadius = 6.0f;
inline constexpr float kSeekerWaveGrowth = 0.1f;
inline constexpr uint32_t kSeekerWaveMode = 6;
inline constexpr float kClingerScale = 0.8f;
inline constexpr float kClingerColour[4] = {0.9f, 0.9f, 0.2f, 1.0f};
inline constexpr float kClingerSpinSpan = 0.2f;
inline constexpr float kClingerSpinLeast = 0.05f;
inline constexpr float kClingerSignThreshold = 0.5f;
// The attackers' eight-point outline, four segments of a diamond.
inline constexpr float kAttackerOutline[8][3] = {{1, 0, 0}, {0, 1, 0}, {0, 1, 0}, {-1, 0, 0},
                                                 {-1, 0, 0}, {0, -1, 0}, {0, -1, 0}, {1, 0, 0}};

// Kind 43: the linked nodes and the beam between them.
inline constexpr int32_t kLinkedKind = 43;
inline constexpr int32_t kLinkedType = 61;
inline constexpr char kLinkedDataName[] = "linked_node";
inline constexpr uint32_t kLinkedFlags = 0x80000414;
inline constexpr uint32_t kLinkedOwnDraw = 0x1;
inline constexpr float kLinkedRadius = 4.0f;
inline constexpr float kLinkedScale = 1.0f;
inline constexpr float kLinkedColour[4] = {0.3f, 1.0f, 0.6f, 1.0f};
inline constexpr float kLinkedLife = 30.0f;
inline constexpr float kLinkedDecay = 0.04f;
// Also the beam's half width.
inline constexpr float kLinkedBoost = 2.0f;
inline constexpr float kLinkedRestDistance = 0.5f;
inline constexpr float kLinkedRestLength = 24.0f;
inline constexpr float kLinkedSpringLow = -2.0f;
// Also the blink threshold, the flash's blue and the reflection factor.
inline constexpr float kLinkedTurn = kMirror;
inline constexpr float kLinkedDriftDamping = 0.95f;
inline constexpr float kLinkedDamping = 0.92f;
// Also the blink level and the beam's glow factor.
inline constexpr float kLinkedFlashRed = 1.0f;
inline constexpr float kLinkedFlashGreen = 1.0f;
inline constexpr float kLinkedBlinkRate = 8.0f;
inline constexpr float kLinkedBlinkGreen = 0.8f;
inline constexpr float kLinkedBlinkBlue = 0.4f;
inline constexpr float kLinkedBlinkGlow = 1.0f;
inline constexpr int32_t kLinkedSound = 71;
inline constexpr uint32_t kLinkedCrossingKind = 5;
inline constexpr float kLinkedWaveRadius = 30.0f;
inline constexpr float kLinkedWaveGrowth = 0.05f;
inline constexpr uint32_t kLinkedWaveMode = 1;
inline constexpr int32_t kLinkedCrossingRow = 18;
inline constexpr float kLinkedRingRate = kPulseRate;
inline constexpr float kLinkedRingFloor = kPulseFloor;
inline constexpr float kLinkedRingSlope = kPulseSlope;
inline constexpr double kLinkedBeamPower = 2.0;
inline constexpr float kLinkedBeamColour[4] = {0.2f, 0.8f, 0.5f, 0.8f};
inline constexpr float kLinkedBeamGlowColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr int32_t kLinkedOutlinePoints = 16;
inline constexpr float kLinkedOutline[16][3] = {
    {3, 0, 0}, {0, 3, 0}, {0, 3, 0}, {-3, 0, 0}, {-3, 0, 0}, {0, -3, 0}, {0, -3, 0}, {3, 0, 0},
    {1.5f, 0, 0}, {0, 1.5f, 0}, {0, 1.5f, 0}, {-1.5f, 0, 0}, {-1.5f, 0, 0}, {0, -1.5f, 0}, {0, -1.5f, 0}, {1.5f, 0, 0}};

// The angle wrap of the kinds that steer: (x K - nearest(x K)) T.
inline constexpr double kWrapTurn = 6.283185307179586;
inline constexpr double kWrapScale = 1.0 / kWrapTurn;
inline constexpr float kFullTurn = unit_angle_constant;

// Kind 8: the crawler head and its fifteen segments.
inline constexpr int32_t kCrawlerKind = 8;
inline constexpr int32_t kCrawlerType = 13;
inline constexpr int32_t kCrawlerSegmentType = 14;
inline constexpr char kCrawlerDataName[] = "crawler";
inline constexpr char kCrawlerSegmentDataName[] = "crawler_segment";
inline constexpr uint32_t kCrawlerFlags = 0x06000014;
inline constexpr uint32_t kCrawlerSegmentFlags = 0x44042014;
inline constexpr uint32_t kCrawlerNoBurst = 0x01000000;
inline constexpr uint32_t kCrawlerOddSegment = 0x00100000;
inline constexpr uint32_t kCrawlerReleased = 0x40;
inline constexpr int32_t kCrawlerSegments = 15;
inline constexpr int32_t kCrawlerMarks = 6;
inline constexpr float kCrawlerMarkEvery = 2.5f;  // rounded up
inline constexpr float kCrawlerRadius = 4.0f;
inline constexpr float kCrawlerScale = 1.0f;
inline constexpr float kCrawlerColour[4] = {1.0f, 0.5f, 0.1f, 1.0f};
inline constexpr float kCrawlerSegmentColour[4] = {1.0f, 0.7f, 0.2f, 1.0f};
inline constexpr float kCrawlerThrust = 3.0f;
inline constexpr float kCrawlerDamping = 0.9f;
inline constexpr float kCrawlerWobbleAmplitude = 0.5f;
inline constexpr float kCrawlerWobbleRate = 3.0f;
inline constexpr float kCrawlerTurnHigh = 3.14159265f;
inline constexpr float kCrawlerTurnLow = -3.14159265f;
inline constexpr float kCrawlerSteerShare = 0.1f;
inline constexpr float kCrawlerSegmentTuning[6][2] = {{0.5f, 0.5f},  {0.6f, 0.6f}, {0.7f, 0.7f},
                                                     {0.8f, 0.8f},  {0.9f, 0.9f}, {0.95f, 0.95f}};
inline constexpr float kCrawlerSegmentCommon = 1.0f;
inline constexpr float kCrawlerDelayA = 0.1f;
inline constexpr float kCrawlerDelayB = 1.0f;
inline constexpr float kCrawlerTaper = 0.5f;
inline constexpr int32_t kCrawlerDeathSound = 100;
inline constexpr int32_t kCrawlerTouchSound = 101;
inline constexpr int32_t kCrawlerSound = 24;
// The segment's follow tuning from its taper t: c1 - c2 (1 - t), c3 (2 - t),
// c4 + c5 (1 - t), and the gain, damping and blend as a + b (1 - t).
inline constexpr float kCrawlerSpacing[2] = {5.0f, 2.0f};
inline constexpr float kCrawlerPullMin = 0.2f;
inline constexpr float kCrawlerPullMax[2] = {1.5f, 0.5f};
inline constexpr float kCrawlerPullGain[2] = {2.0f, 1.0f};
inline constexpr float kCrawlerFollowDamping[2] = {0.8f, 0.05f};
inline constexpr float kCrawlerVelocityBlend[2] = {0.3f, 0.1f};
inline constexpr float kCrawlerWidthGrowth = 0.5f;
inline constexpr float kCrawlerEpsilon = 1.0e-6f;
inline constexpr float kCrawlerFlashColour[3] = {1.0f, 1.0f, 1.0f};
inline constexpr float kCrawlerFlashDecay = 0.05f;
inline constexpr float kCrawlerDriftDamping = 0.95f;
inline constexpr int32_t kCrawlerBurstCount = 32;
inline constexpr float kCrawlerBurstColourA[4] = {1.0f, 0.6f, 0.1f, 1.0f};
inline constexpr float kCrawlerBurstColourB[4] = {1.0f, 1.0f, 0.4f, 1.0f};
inline constexpr float kCrawlerBurstScale = 1.0f;
inline constexpr int32_t kCrawlerOutlinePoints = 28;
inline constexpr float kCrawlerOutline[28][3] = {
    {4, 0, 0},   {2, 3, 0},   {2, 3, 0},   {-2, 3, 0},  {-2, 3, 0},  {-4, 0, 0},  {-4, 0, 0},
    {-2, -3, 0}, {-2, -3, 0}, {2, -3, 0},  {2, -3, 0},  {4, 0, 0},   {4, 0, 0},   {6, 1, 0},
    {4, 0, 0},   {6, -1, 0},  {2, 3, 0},   {3, 5, 0},   {2, -3, 0},  {3, -5, 0},  {-2, 3, 0},
    {-3, 5, 0},  {-2, -3, 0}, {-3, -5, 0}, {1, 1, 0},   {1, -1, 0},  {-1, 1, 0},  {-1, -1, 0}};

// Kind 33: the tumbling block.
inline constexpr int32_t kBlockKind = 33;
inline constexpr int32_t kBlockType = 45;
inline constexpr char kBlockDataName[] = "tumbling_block";
inline constexpr uint32_t kBlockFlags = 0x4000000u | 0x8000u | 0x2000u | 0x1000u | 0x10u | 0x4u;
inline constexpr float kBlockColour[4] = {0.4f, 0.6f, 1.0f, 1.0f};
inline constexpr float kBlockSizeSpread = 1.0f;
inline constexpr float kBlockFirstRest = 1.0f;
inline constexpr float kBlockLaterRest = 0.5f;
inline constexpr float kBlockStepLength = 8.0f;
inline constexpr float kBlockScanReach = 16.0f;
// The step: its duration, the stride factor of its speed, the draw scale of
// a refused step's random wait, the turn of one step and of direction 1.
inline constexpr float kBlockStepDuration = 0.5f;
inline constexpr float kBlockStride = kBounceFactor;
inline constexpr float kBlockStepTurn = 1.5707963f;
inline constexpr float kBlockTurnOne = 3.14159265f;
inline constexpr int32_t kBlockSound = 154;
inline constexpr int32_t kBlockPlayerType = 1;
inline constexpr int32_t kBlockBlockerType = 59;
inline constexpr int32_t kShotType = 5;
inline constexpr int32_t kBlockOutlinePoints = 12;
inline constexpr float kBlockOutline[12][3] = {{3, 3, 0},   {-3, 3, 0}, {-3, 3, 0}, {-3, -3, 0},
                                               {-3, -3, 0}, {3, -3, 0}, {3, -3, 0}, {3, 3, 0},
                                               {3, 3, 0},   {-3, -3, 0}, {-3, 3, 0}, {3, -3, 0}};

// Kind 6: the charger.
inline constexpr int32_t kChargerKind = 6;
inline constexpr int32_t kChargerType = 11;
inline constexpr char kChargerDataName[] = "charger";
inline constexpr uint32_t kChargerFlags = 0x4000000u | 0x2000000u | 0x10u | 0x4u;
inline constexpr float kChargerColour[4] = {1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr float kChargerRadius = 5.0f;
inline constexpr float kChargerTurnRange = 3.14159265f;
// The aim's base time: a charge starts after between one and two of them.
inline constexpr float kChargerAimBase = 1.5f;
inline constexpr float kChargerOutlineScale = 5.0f;
inline constexpr float kChargerShapeScale = 1.0f;
inline constexpr int32_t kChargerOutlinePoints = 40;
inline constexpr float kChargerSourceOutline[34][3] = {
    {1.0f, 0.0f, 0}, {0.707f, 0.707f, 0},
    {0.707f, 0.707f, 0}, {0.0f, 1.0f, 0},
    {0.0f, 1.0f, 0}, {-0.707f, 0.707f, 0},
    {-0.707f, 0.707f, 0}, {-1.0f, 0.0f, 0},
    {-1.0f, 0.0f, 0}, {-0.707f, -0.707f, 0},
    {-0.707f, -0.707f, 0}, {0.0f, -1.0f, 0},
    {0.0f, -1.0f, 0}, {0.707f, -0.707f, 0},
    {0.707f, -0.707f, 0}, {1.0f, 0.0f, 0},
    {0.5f, 0.0f, 0}, {1.0f, 0.0f, 0},
    {0.354f, 0.354f, 0}, {0.707f, 0.707f, 0},
    {0.0f, 0.5f, 0}, {0.0f, 1.0f, 0},
    {-0.354f, 0.354f, 0}, {-0.707f, 0.707f, 0},
    {-0.5f, 0.0f, 0}, {-1.0f, 0.0f, 0},
    {-0.354f, -0.354f, 0}, {-0.707f, -0.707f, 0},
    {0.0f, -0.5f, 0}, {0.0f, -1.0f, 0},
    {0.354f, -0.354f, 0}, {0.707f, -0.707f, 0},
    {1.2f, 0.0f, 0}, {0.6f, 0.0f, 0}};
inline constexpr int32_t kChargerBurstCount = 320;
inline constexpr float kChargerBurstColourA[4] = {1.0f, 0.2f, 0.1f, 1.0f};
inline constexpr float kChargerBurstColourB[4] = {1.0f, 0.8f, 0.3f, 1.0f};
inline constexpr float kChargerBurstScale = 1.0f;
inline constexpr float kChargerRingRate = kPulseRate;
inline constexpr float kChargerRingFloor = kPulseFloor;
inline constexpr float kChargerRingSlope = kPulseSlope;
inline constexpr float kChargerRingBase = 1.0f;
inline constexpr float kChargerFlashDecay = 0.05f;
// Also the miss time limit and the deflection's blend.
inline constexpr float kChargerAimGain = 0.5f;
inline constexpr float kChargerAimTurnMin = -0.1f;
// Also the deflection's push scale.
inline constexpr float kChargerAimTurnMax = 0.1f;
inline constexpr float kChargerAimCone = 0.2f;
inline constexpr float kChargerAimCosine = 0.98f;
inline constexpr float kChargerLeadSpeed = 60.0f;
inline constexpr float kChargerTurnMin = -0.05f;
inline constexpr float kChargerTurnMax = 0.05f;
inline constexpr float kChargerThrust = 4.0f;
inline constexpr float kChargerDamping = 0.93f;
inline constexpr float kChargerHeadOn = -0.7f;
inline constexpr float kChargerFrontCosine = 0.5f;
inline constexpr float kChargerDeflectAngle = 1.5707963f;
inline constexpr float kChargerSideFactor = -1.0f;
inline constexpr float kChargerSteerLock = 0.5f;
inline constexpr double kChargerSoundGap = 0.2;
inline constexpr int32_t kChargerChargeSound = 23;
inline constexpr int32_t kChargerDeflectSound = 9;
inline constexpr int32_t kChargerSound = 22;

// Kinds 12 and 13: the rolling pair, one class told apart by its variant.
inline constexpr int32_t kRollerKind = 12;
inline constexpr int32_t kRollerKindB = 13;
inline constexpr int32_t kRollerType = 22;
inline constexpr char kRollerDataName[] = "roller";
inline constexpr uint32_t kRollerFlags = 0x4000000u | 0x2000000u | 0x10u | 0x4u;
inline constexpr float kRollerRadius = 4.0f;
inline constexpr float kRollerScale = 1.0f;
inline constexpr float kRollerRollRange = 3.14159265f;
inline constexpr float kRollerColour[4] = {0.2f, 1.0f, 1.0f, 1.0f};
inline constexpr int32_t kRollerOutlinePoints = 8;
inline constexpr float kRollerOutline[8][3] = {{3, 0, 0},  {-3, 2, 0}, {-3, 2, 0}, {-3, -2, 0},
                                               {-3, -2, 0}, {3, 0, 0}, {-3, 0, 0}, {3, 0, 0}};
inline constexpr int32_t kRollerSound = 70;
inline constexpr int32_t kRollerTurnSound = 79;
inline constexpr float kRollerThrust = 1.0f;
inline constexpr float kRollerDamping = 0.9f;
inline constexpr float kRollerLookAhead = 8.0f;
inline constexpr float kRollerHeadingThreshold = 0.0f;
inline constexpr float kRollerTurnSplit = 0.5f;
inline constexpr float kRollerTurnA = 1.5707963f;
inline constexpr float kRollerTurnB = -1.5707963f;
inline constexpr float kRollerTurnEase = 0.2f;
inline constexpr float kRollerTurnMin = -0.1f;
inline constexpr float kRollerTurnMax = 0.1f;
inline constexpr float kRollerTurnFinish = 0.01f;
inline constexpr float kRollerSpinStep = 0.1f;

// Kinds 17 and 18 share their radius, scale and damping.
inline constexpr float kDrifterRadius = 5.0f;
inline constexpr float kDrifterScale = 1.0f;
inline constexpr float kDrifterDamping = 0.96f;

// Kind 17: the glowing pusher.
inline constexpr int32_t kPusherKind = 17;
inline constexpr int32_t kPusherType = 26;
inline constexpr char kPusherDataName[] = "pusher";
inline constexpr uint32_t kDrifterFlags = 0x4u | 0x10u | 0x02000000u | 0x04000000u;
// Also the coincidence limit of two overlapping objects.
inline constexpr float kPusherLevel = 0.3f;
inline constexpr float kPusherTurn = 3.14159265f;
inline constexpr float kPusherGlowDecay = 0.9f;
inline constexpr float kPusherStrength = 0.5f;
inline constexpr float kPusherGain = 0.5f;
inline constexpr float kPusherFrontAngle = 0.7853982f;
inline constexpr float kPusherGrowScale = 0.2f;
inline constexpr int32_t kPusherOutlinePoints = 20;
inline constexpr float kPusherOutline[20][3] = {
    {5, 0, 0},  {0, 5, 0},   {0, 5, 0},   {-5, 0, 0},  {-5, 0, 0}, {0, -5, 0}, {0, -5, 0},
    {5, 0, 0},  {5, 0, 0},   {8, 0, 0},   {3, 3, 0},   {6, 6, 0},  {3, -3, 0}, {6, -6, 0},
    {-3, 3, 0}, {-6, 6, 0}, {-3, -3, 0}, {-6, -6, 0}, {0, 0, 0},  {2, 0, 0}};

// Kind 18: the drifting shooter.
inline constexpr int32_t kShooterKind = 18;
inline constexpr int32_t kShooterType = 27;
inline constexpr char kShooterDataName[] = "shooter";
inline constexpr float kShooterTimerBase = 0.0f;
inline constexpr float kShooterTimerSpread = 1.0f;
inline constexpr float kShooterTurn = 3.14159265f;
inline constexpr float kShooterShotSpeed = 40.0f;
inline constexpr int32_t kShooterShotVariant = 5;
inline constexpr int32_t kShooterSound = 82;
inline constexpr int32_t kShooterFireSound = 83;
inline constexpr float kShooterColour[4] = {1.0f, 1.0f, 0.3f, 1.0f};
inline constexpr int32_t kShooterOutlinePoints = 16;
inline constexpr float kShooterOutline[16][3] = {{4, 0, 0},  {0, 4, 0},  {0, 4, 0},  {-4, 0, 0}, {-4, 0, 0}, {0, -4, 0},
                                                 {0, -4, 0}, {4, 0, 0},  {4, 0, 0},  {7, 0, 0},  {0, 4, 0},  {0, 7, 0},
                                                 {-4, 0, 0}, {-7, 0, 0}, {0, -4, 0}, {0, -7, 0}};

// Kind 34: the ring spawner.
inline constexpr int32_t kRingSpawnerKind = 34;
inline constexpr int32_t kRingSpawnerType = 52;
inline constexpr char kRingSpawnerDataName[] = "ring_spawner";
inline constexpr char kRingSpawnerChargeName[] = "ring_spawner_charge";
inline constexpr uint32_t kRingSpawnerFlags = 0x06008014u;
inline constexpr uint32_t kRingSpawnerCharging = 0x8000u;
inline constexpr float kRingSpawnerRadius = 5.0f;
inline constexpr float kRingSpawnerScale = 1.0f;
inline constexpr float kRingSpawnerChargeColour[4] = {1.0f, 0.3f, 0.3f, 1.0f};
inline constexpr float kRingSpawnerDriftColour[4] = {0.5f, 0.5f, 1.0f, 1.0f};
inline constexpr float kRingSpawnerSpinA = 2.0f;
inline constexpr float kRingSpawnerSpinB = 1.0f;
inline constexpr float kRingSpawnerDriftSpeed = 2.0f;
inline constexpr float kRingSpawnerChargeMax = 1.0f;
inline constexpr float kRingSpawnerRingDistance = 20.0f;
inline constexpr float kRingSpawnerRestLimit = -1.0f;
inline constexpr float kRingSpawnerFadeStart = -0.5f;
inline constexpr float kRingSpawnerFadeRate = 2.0f;

// Kind 27: the quarter-turn dasher.
inline constexpr int32_t kDasherKind = 27;
inline constexpr int32_t kDasherType = 39;
inline constexpr char kDasherDataName[] = "dasher";
inline constexpr char kDasherChargeName[] = "dasher_charge";
inline constexpr uint32_t kDasherFlags = 0x06000014u;
inline constexpr float kDasherRadius = 4.0f;
// Also the dash time.
inline constexpr float kDasherSize = 1.0f;
inline constexpr float kDasherColour[4] = {0.8f, 0.4f, 1.0f, 1.0f};
inline constexpr float kDasherChargeColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr float kDasherTurnRate = 0.05f;
inline constexpr float kDasherPeriod = kFullTurn;
inline constexpr float kDasherBouncePhase = 0.7853982f;
inline constexpr float kDasherSpinTime = 2.0f;
inline constexpr float kDasherHoldTime = 0.5f;
inline constexpr float kDasherDashTime = kDasherSize;
// The four marks of the aim, each closing the window below it.
inline constexpr float kDasherMarks[4] = {1.5707963f, 3.14159265f, 4.712389f, 6.2831853f};
inline constexpr float kDasherDashSpeed = 60.0f;
inline constexpr float kDasherDashSpeedB = -60.0f;
inline constexpr float kDasherExhaustSpread = 0.5f;
inline constexpr float kDasherExhaust[5] = {0.6f, 0.3f, 0.5f, 0.2f, 1.0f};
inline constexpr int32_t kDasherExhaustCount = 4;

// Kind 48: the disguised splitter.
inline constexpr int32_t kShellKind = 48;
inline constexpr int32_t kShellType = 67;
inline constexpr char kShellDataName[] = "shell";
inline constexpr uint32_t kShellFlags = 0x06000014u;
inline constexpr float kShellRadius = 5.0f;
inline constexpr float kShellColour[4] = {0.8f, 0.8f, 0.8f, 1.0f};
inline constexpr float kShellFlashColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr float kShellDriftLarge = 3.0f;
inline constexpr float kShellDriftSmall = 6.0f;
inline constexpr float kShellSizeLarge = 1.5f;
inline constexpr float kShellSizeSmall = 0.8f;
inline constexpr int32_t kShellHitsLarge = 20;
inline constexpr int32_t kShellHitsSmall = 15;
inline constexpr float kShellOuterA = 1.5f;
inline constexpr float kShellOuterB = 1.2f;
inline constexpr float kShellOuterOffset = 1.0f;
inline constexpr float kShellCoincidence = 0.01f;
inline constexpr float kShellPushGain = 0.5f;
inline constexpr float kShellPushShare = 0.5f;
inline constexpr float kShellReleaseSpread = 1.0f;
inline constexpr float kShellQuarterTurn = 1.5707963f;
inline constexpr int32_t kShellSmallShells = 4;
inline constexpr int32_t kShellReleased = 8;
inline constexpr int32_t kShellSlotRow = 23;
inline constexpr int32_t kShellSound = 160;
inline constexpr int32_t kShellSplitSound = 186;
inline constexpr float kShellFacingLarge = 0.0f;
inline constexpr float kShellFacingSmall = -0.2f;
// The kinds a shell can pass for: kind id, type number, data name.
struct ShellLook {
  int32_t kind;
  int32_t type_number;
  const char* name;
};
inline constexpr ShellLook kShellLooks[6] = {{1, 18, "wanderer"},         {2, kChaserType, kChaserDataName},
                                             {3, 6, "target_seeker"},      {4, 9, "splitting_chaser"},
                                             {22, kTumblerType, kTumblerDataName}, {24, kBouncerType, kBouncerDataName}};

}  // namespace vantor::kind_constants

namespace vantor::kind_constants {
// The script-driven entity (type 41): its data name, set-up radius and
// scale, the random parameter's base and span, the table's keys and the
// handler names, the reflection and the trail.
inline constexpr int32_t kScriptDrivenType = 41;
inline constexpr char kScriptDrivenDataName[] = "script_entity";
inline constexpr uint32_t kScriptDrivenFlags = 0x14;
inline constexpr float kScriptDrivenRadius = 16.0f;
inline constexpr float kScriptDrivenScale = 1.0f;
inline constexpr float kScriptDrivenParamBase = 0.0f;  // also the size threshold
inline constexpr float kScriptDrivenParamSpan = 1.0f;
inline constexpr float kRandomUnit = 2.3283064e-10f;
inline constexpr float kRandomSigned = 4.6566129e-10f;
inline constexpr char kScriptRadiusKey[] = "radius";
inline constexpr char kScriptSizeKey[] = "size";
inline constexpr char kScriptAngleKey[] = "angle";
inline constexpr char kScriptParamKey[] = "param";
inline constexpr char kScriptColourKey[] = "colour";
inline constexpr char kScriptOutlineKey[] = "outline";
inline constexpr char kScriptSettingBKey[] = "setting_b";
// Setting A: the units a kill of the entity drops.
inline constexpr char kScriptSettingAKey[] = "reward_units";
inline constexpr char kScriptGridKey[] = "uses_grid";
inline constexpr char kScriptTrailKey[] = "emits_trail";
inline constexpr char kScriptGuardKey[] = "ignore_hits";
inline constexpr char kScriptHandlersKey[] = "handlers";
inline constexpr char kScriptVelocityKey[] = "velocity";
inline constexpr char kScriptNormalKey[] = "contact_normal";
inline constexpr char kScriptReflectedKey[] = "reflected_velocity";
inline constexpr char kScriptUpdateHandler[] = "on_update";
inline constexpr char kScriptContactHandler[] = "on_contact";
inline constexpr char kScriptDestroyHandler[] = "on_destroy";
inline constexpr float kScriptReflectFactor = 2.0f;
inline constexpr float kTrailSpread = 0.5f;
inline constexpr float kTrailRed = 0.6f;
inline constexpr float kTrailGreen = 0.3f;
inline constexpr float kTrailGreenSpan = 0.4f;
inline constexpr float kTrailBlue = 1.0f;
inline constexpr float kTrailAlpha = 0.8f;
}  // namespace vantor::kind_constants
