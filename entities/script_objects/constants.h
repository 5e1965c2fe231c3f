// The script-placed objects' tuning values and texts: the spawner, the
// teleporter pads, the zones, the direction markers and the drifters.
#pragma once

#include <cstdint>

#include "entities/kinds/constants.h"

namespace vantor::script_object_constants {

inline constexpr int32_t kSpawnerType = 81;
inline constexpr char kSpawnerDataName[] = "script_spawner";
inline constexpr uint32_t kSpawnerFlags = 0x4u | 0x40u | 0x1000u | 0x2000u | 0x8000u | 0x04000000u;
inline constexpr float kSpawnerRadius = 2.0f;
inline constexpr int32_t kUnlimitedSpawns = 1000000;
// The same value as the aim step's hold threshold.
inline constexpr float kMinPullDistance = 0.5f;
inline constexpr float kDriftDamping = 0.95f;
inline constexpr float kSpawnHeading = 1.0f;
inline constexpr int32_t kSpawnerSerialStart = 0;
// The named spawner's spawners: their spawn interval and their pull toward
// the nearest participant.
inline constexpr float kListedSpawnInterval = 2.0f;
inline constexpr float kListedSpawnPull = 0.02f;

inline constexpr int32_t kTeleporterType = 60;
inline constexpr char kTeleporterDataName[] = "teleporter";
inline constexpr uint32_t kTeleporterFlags = 0x08C0B040u;
inline constexpr int32_t kTeleporterSerialStart = 0;
// The colours (C1, C2), the re-arm delay, the arrival protection and the
// glow period; the rows of the arrival and glow posts and the sounds.
inline constexpr float kColourC1 = 0.3f;
inline constexpr float kColourC2 = 0.8f;
inline constexpr float kRearmDelay = 1.0f;
inline constexpr float kArrivalProtection = 1.0f;
inline constexpr float kGlowPeriod = 1.0f;
inline constexpr int32_t kArrivalRow = 22;
inline constexpr int32_t kGlowRow = 21;
inline constexpr int32_t kArrivalSound = 169;
inline constexpr int32_t kArmSound = 170;
inline constexpr int32_t kDisarmSound = 171;
inline constexpr uint32_t kCanTouch = 0x4000000u;
inline constexpr uint32_t kCanCarry = 0x2000000u;
inline constexpr uint32_t kFullCarry = 0x2u;

// The script zone (type 28): its start time T0, maximum radius, growth per
// second, shrink factor, radius-to-scale factor, push margin, outline step
// (times the zone turn), the colour and fade factor K, the reflection KR,
// and the spawn point's look-ahead time and squared exclusion radii.
inline constexpr int32_t kZoneType = 28;
inline constexpr char kZoneDataName[] = "script_zone";
inline constexpr uint32_t kZoneFlags = 0x80401040u;
inline constexpr float kZoneStartTime = 3.0f;
inline constexpr float kZoneMaxRadius = 24.0f;
inline constexpr float kZoneGrowth = 30.0f;
inline constexpr float kZoneShrink = 2.0f;
inline constexpr float kZoneScale = 1.0f;
inline constexpr float kZonePushMargin = 4.0f;
inline constexpr float kZoneTurn = 6.28318530718f;
inline constexpr float kZoneOutlineStep = 1.0f / 64.0f;
inline constexpr float kZoneFade = 0.1f;
inline constexpr float kZoneReflect = 2.0f;
inline constexpr float kSpawnLookAhead = 1.0f;
inline constexpr float kSpawnClearOfParticipants = 60.0f * 60.0f;
inline constexpr float kSpawnClearOfZones = 50.0f * 50.0f;
inline constexpr int32_t kSpawnExclusions = 10;
inline constexpr int32_t kSpawnTries = 32;
inline constexpr int32_t kZoneSegments = 64;
inline constexpr int32_t kZoneCreateSound = 76;
inline constexpr int32_t kZoneMoveSound = 77;
inline constexpr int32_t kZoneTouchSound = 96;

// The direction marker (type 64): its four kind names by variant, the size,
// the offset from its anchor, the fade rates of the third and fourth
// colours, the pulse rate and restart value, and the reflection.
inline constexpr int32_t kMarkerType = 64;
inline constexpr const char* kMarkerKindNames[4] = {"direction_marker", "direction_marker_b", "direction_marker_c",
                                                    "direction_marker_d"};
inline constexpr uint32_t kMarkerFlags = 0x29000u;
inline constexpr float kMarkerSize = 1.0f;
inline constexpr float kMarkerOffset = 12.0f;
inline constexpr float kMarkerFadeC = 0.1f;
inline constexpr float kMarkerFadeD = 0.05f;
inline constexpr float kMarkerPulseRate = 2.0f;
inline constexpr float kMarkerPulseRestart = 0.5f;
inline constexpr float kMarkerReflect = 2.0f;

// The drifter (type 80): its drift speed, size, life, the phase time T,
// the pulse and blink rates, the amplitude C, the levels D, E and G. The
// phase time is the bounce constant of the contact bounce.
inline constexpr int32_t kDrifterType = 80;
inline constexpr char kDrifterDataName[] = "drifter";
inline constexpr uint32_t kDrifterFlags = 0x44803004u;
inline constexpr float kDrifterRadius = kind_constants::kCommonRadius;
inline constexpr float kDrifterSpeed = 4.0f;
inline constexpr float kDrifterScale = 1.0f;
inline constexpr float kDrifterLife = 20.0f;
inline constexpr float kDrifterPhaseTime = kind_constants::kBounceFactor;
inline constexpr float kDrifterAmplitude = 1.0f;
inline constexpr float kDrifterBlinkRate = 8.0f;
inline constexpr float kDrifterPulseRate = 4.0f;
inline constexpr float kDrifterLow = 0.2f;
inline constexpr float kDrifterTop = 1.0f;
inline constexpr float kDrifterPulseFloor = 0.5f;
// A hit that leaves a multiple of this many drifters pays the full kill.
inline constexpr int32_t kDrifterRewardEvery = 6;

// The script target: its data name, radius and size, appear values, life,
// the times of its announcement and fade, its pulse, its sounds and the
// script functions told of a group's expiry and of a hit.
inline constexpr int32_t kTargetType = 68;
inline constexpr char kTargetDataName[] = "script_target";
inline constexpr uint32_t kTargetFlags = 0x4000000u | 0x2000000u | 0x2000u | 0x1000u | 0x10u | 0x4u;
inline constexpr uint32_t kTargetHidden = 0x40000u;
inline constexpr uint32_t kTargetGlowFlag = 0x40000000u;
inline constexpr int32_t kTargetGlowEvery = 5;
inline constexpr float kTargetRadius = 3.0f;
inline constexpr float kTargetSize = 1.0f;
inline constexpr float kTargetAppearB = 2.0f;  // also the announce time
inline constexpr float kTargetAppearC = 1.0f;
inline constexpr float kTargetLife = 12.0f;    // also the blink rate
inline constexpr float kTargetAnnounceTime = kTargetAppearB;
// The fade time, the pulse's amplitude and the edge factor are one value.
inline constexpr float kTargetFadeTime = 2.0f;
inline constexpr float kTargetFadeLevel = 1.0f;
inline constexpr float kTargetBlinkRate = kTargetLife;
inline constexpr float kTargetPulseRate = 4.0f;
inline constexpr float kTargetPulseAmplitude = kTargetFadeTime;
inline constexpr float kTargetEdgeFactor = kTargetFadeTime;
inline constexpr int32_t kTargetAnnounceSound = 135;
inline constexpr int32_t kTargetExpirySound = 136;
inline constexpr int32_t kTargetWarningSound = 166;
inline constexpr char kTargetExpiredFunction[] = "OnTargetExpired";
inline constexpr char kTargetHitFunction[] = "OnTargetHit";

}  // namespace vantor::script_object_constants
