// The script-placed objects' tuning values and texts: the spawner and the
// teleporter pads.
#pragma once

#include <cstdint>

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

}  // namespace vantor::script_object_constants
