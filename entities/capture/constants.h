// Read-only values of the capture circles and of the capture zone: their
// tuning, colours, sounds and texts, and the zone's remote methods' names.
#pragma once

#include <cstdint>

namespace vantor::capture_constants {

// Capture circles and the objects they capture.
inline constexpr int32_t kCircleType = 40;
inline constexpr int32_t kCapturableType = 6;
inline constexpr char kCircleDataName[] = "capture_circle";
inline constexpr uint32_t kCircleFlags = 0x00400040;
inline constexpr int32_t kCircleSetUpSound = 76;
inline constexpr int32_t kCircleCaptureSound = 96;
inline constexpr int32_t kCircleSuccessorSound = 77;
inline constexpr float kSpotColourLevel = 0.1f;
inline constexpr float kSpotHoldTime = 4.0f;
inline constexpr float kSpotMaxRadius = 30.0f;
inline constexpr float kSpotGrowthRate = 20.0f;
inline constexpr float kSpotShrinkRate = 0.5f;
inline constexpr float kSpotReach = 16.0f;
inline constexpr float kCircleRingStep = 1.0f / 64.0f;
inline constexpr float kCircleAngleUnit = 6.28318530718f;
inline constexpr int32_t kClearanceEntries = 10;
inline constexpr int32_t kPlacementTries = 32;
inline constexpr float kLookaheadTime = 1.0f;
inline constexpr float kTargetClearanceSq = 60.0f * 60.0f;
inline constexpr float kSpotClearanceSq = 80.0f * 80.0f;

// Capture zone.
inline constexpr int32_t kZoneType = 58;
inline constexpr char kZoneDataName[] = "capture_zone";
inline constexpr char kZoneBaseName[] = "capture_zone";
inline constexpr uint32_t kZoneStatusFlag = 0x1;
inline constexpr uint32_t kZoneFlags = 0x40000000u | 0x10u | 0x4u;
inline constexpr float kZoneRadius = 24.0f;
inline constexpr float kZoneSetUpConstant = 1.0f;
inline constexpr int32_t kZoneSetUpSound = 76;
inline constexpr int32_t kZoneUndecidedSound = 137;
inline constexpr int32_t kZoneDecidedSound = 134;
inline constexpr int32_t kZoneTouchSound = 198;
inline constexpr int32_t kPlayerType = 1;
inline constexpr float kFlashRate = 2.0f;
inline constexpr float kDecidedThreshold = 0.5f;
inline constexpr float kMainBlend = 0.1f;
inline constexpr float kSideBlend = 0.5f;
inline constexpr float kSecondPushStep = -1.0f;
// The owner's flash colour is its colour 3 times this. Not the zone's
// radius: a colour and an alpha scaled by it would come out many times
// overbright.
inline constexpr float kColourScale = 1.0f;
inline constexpr char kZoneDecidedFunction[] = "on_zone_decided";
// The remote methods: display names and the key texts their ids come from.
inline constexpr char kPushName[] = "capture_zone_on_push";
inline constexpr char kPushKey[] = "CaptureZone::OnPush";
inline constexpr char kNeutraliseName[] = "capture_zone_neutralise";
inline constexpr char kNeutraliseKey[] = "CaptureZone::Neutralise";
// Drawing: 64 segments a turn; the arc starts a quarter of a turn in.
inline constexpr int32_t kRingSegments = 64;
inline constexpr float kAngleStep = 1.0f / 64.0f;
inline constexpr float kAngleFactor = 6.28318530718f;
inline constexpr float kBounceFactor = 2.0f;
inline constexpr float kArcBounce = 1.0f;
inline constexpr float kArcLength = 64.0f;
inline constexpr float kStartFraction = 0.25f;
inline constexpr float kSegmentScale = 64.0f;
// The glow: points along the zone's axis from its tip in, their size, the
// effect's mode and its two images with their sizes.
inline constexpr int32_t kGlowPointCount = 8;
inline constexpr float kGlowLength = 24.0f;
inline constexpr float kGlowStep = 1.0f / 8.0f;
inline constexpr float kGlowPointSize = 12.0f;
inline constexpr int32_t kGlowMode = 5;
inline constexpr char kGlowImageA[] = "shared/glow.png";
inline constexpr float kGlowImageASize[2] = {640.0f, 120.0f};
inline constexpr char kGlowImageB[] = "shared/line.png";
inline constexpr float kGlowImageBSize[2] = {512.0f, 256.0f};
// The neutral colours a zone keeps while the zone-colour block is stale.
inline constexpr float kDefaultZoneColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace vantor::capture_constants
