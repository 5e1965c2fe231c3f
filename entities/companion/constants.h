// Read-only values of the companion: its look, its movement bands, the
// tuning defaults, the weapons' arguments and the abilities' look.
#pragma once

#include <cstdint>

#include "entities/world/constants.h"

namespace vantor::companion_constants {

inline constexpr char kDataName[] = "companion";
// The type number of variant 0; variant v is kTypeBase + v.
inline constexpr int32_t kTypeBase = 46;
inline constexpr int32_t kVariants = 6;
// The world object's default base radius: one constant for both (and the
// orbit speed's default).
inline constexpr float kRadius = world_constants::kDefaultBaseRadius;
inline constexpr float kScale = 1.0f;
inline constexpr float kSurfaceFactor = 0.5f;
inline constexpr float kColour[4] = {0.4f, 0.9f, 1.0f, 1.0f};
inline constexpr float kTickStart = 0.25f;
inline constexpr uint32_t kSetupFlags = 0x10u | 0x200u | 0x80000000u;
// The data names of the variants' definitions.
inline constexpr const char* kVariantDataNames[kVariants] = {"companion_gunner", "companion_rear_gunner",
                                                             "companion_collector", "companion_volley",
                                                             "companion_orbiter", "companion_guard"};

// Slot items and sounds.
inline constexpr int32_t kPrimaryRow = 8;
inline constexpr int32_t kSecondaryRow = 15;
inline constexpr int32_t kSecondaryEndRow = 16;
inline constexpr int32_t kBurstPulseRow = 13;
inline constexpr int32_t kBurstEndRow = 14;
inline constexpr int32_t kFieldPulseRow = 10;
inline constexpr int32_t kFireSound = 7;
inline constexpr int32_t kVolleySound = 183;
inline constexpr int32_t kBurstSound = 142;
inline constexpr int32_t kFieldSound = 143;
inline constexpr int32_t kFieldEndSound = 144;
inline constexpr int32_t kBarrageSound = 145;
inline constexpr int32_t kSpawnSound = 146;
inline constexpr int32_t kRingSound = 147;

// Tuning: the order of the variants' handles in the mode block, the row
// sizes and the defaults.
inline constexpr int32_t kTuningSlotOfVariant[kVariants] = {0, 1, 2, 5, 3, 4};
inline constexpr uint32_t kTuningRowSize[kVariants] = {12, 12, 12, 16, 12, 20};
inline constexpr float kSpreadScale1 = 0.5f;
inline constexpr float kSpreadScale2 = 0.1f;
inline constexpr float kDefaultSpread = 0.05f;
inline constexpr float kDefaultA = 40.0f;  // collect range, guard range
inline constexpr float kDefaultB = 4.0f;   // collect gain and touch distance, orbit margin
inline constexpr float kDefaultC = 0.6f;   // volley cooldown
inline constexpr float kDefaultD = 50.0f;  // volley range
inline constexpr float kDefaultE = 12.0f;  // orbit radius
inline constexpr float kDefaultF = 3.0f;   // guard acceleration
inline constexpr float kDefaultG = 30.0f;  // guard scan half size
inline constexpr float kDefaultH = 2.0f;   // guard contact margin
inline constexpr float kDefaultI = 0.5f;   // guard cooldown

// Projectiles.
inline constexpr float kProjectileScale = 1.0f;  // P
inline constexpr float kStunDrift = 20.0f;       // K of the stun
inline constexpr float kClingStun = 2.0f;        // D
inline constexpr float kFanUnit = 1.0f;          // A_K
inline constexpr float kFanSecond = 0.5f;        // A_C
inline constexpr float kCentreScale = kScale;    // S_c
inline constexpr float kSideScale = 0.8f;        // S_s
inline constexpr int32_t kVolleyShotVariant = 8;
inline constexpr float kVolleySpeed = 1.0f;
inline constexpr int32_t kBarrageShotVariant = 7;
inline constexpr int32_t kRingShotVariant = 1;
inline constexpr float kWeaponSpeed = 1.0f;

// Movement.
inline constexpr float kFarBand = 30.0f;
inline constexpr float kFarGain = 4.0f;
inline constexpr float kFarDamping = 0.9f;
inline constexpr float kNearBand = 12.0f;
inline constexpr float kNearGain = 1.5f;
inline constexpr float kNearDamping = 0.95f;
inline constexpr float kWanderStrength = 6.0f;
inline constexpr float kWanderPeriod = 0.5f;  // also the reversal rate and the field's spin step
inline constexpr float kSettleDamping = 0.92f;
inline constexpr float kSpinStep = 0.05f;
inline constexpr float kOrbitScanMargin = 2.0f;
inline constexpr float kGuardSearchBound = 1.0e6f;
inline constexpr float kHeadingEpsilon = 1.0e-6f;
inline constexpr uint32_t kOrbitMask = 0x90008033u;
inline constexpr uint32_t kGuardMask = 0x80008073u;
inline constexpr uint32_t kVolleyMask = 0x80008033u;
inline constexpr uint32_t kFieldMask = 0x1013u;
inline constexpr uint32_t kBarrageMask = 0x8023u;
inline constexpr uint32_t kMoveHitKind = 7;
inline constexpr uint32_t kFieldHitKind = 6;
inline constexpr float kReflectFactor = 2.0f;  // F
inline constexpr float kReturnScatter = 4.0f;  // K of the return

// The step.
inline constexpr float kQueryRadiusFactor = 1.0f;
inline constexpr float kStunBurstSize = 1.0f;
inline constexpr int32_t kStunBurstCount = 16;

// Abilities.
inline constexpr uint32_t kEntrySize[6] = {24, 8, 24, 16, 12, 20};
inline constexpr const char* kAbilityDataNames[6] = {"companion_burst", nullptr, "companion_field",
                                                     "companion_barrage", "companion_spawner",
                                                     "companion_ring_volley"};
inline constexpr float kRingTurnUnit = 0.01f;
inline constexpr float kRingTurnScale = 1.0f;
inline constexpr float kFullTurn = 6.2831853f;
inline constexpr float kPulseBurstSize = 1.0f;
inline constexpr int32_t kPulseBurstCount = 16;
inline constexpr float kPulseGrowth = 0.25f;  // Q
inline constexpr uint32_t kPulseWaveMode = 4;
inline constexpr int32_t kBurstCommandA = 6, kBurstCommandB = 1;
inline constexpr int32_t kBurstEndCommandA = 7, kBurstEndCommandB = 2;
inline constexpr float kBurstStyle[6] = {1.0f, 0.8f, 0.3f, 0.9f, 0.5f, 0.2f};
inline constexpr float kBurstEndStyle[6] = {1.0f, 1.0f, 1.0f, 1.0f, 0.8f, 0.4f};
inline constexpr int32_t kBarrageSkipType = 24;
inline constexpr float kBarrageHalfSize = 60.0f;

// The field ability.
inline constexpr float kFieldRadius = 40.0f;
inline constexpr float kFieldInner = 1.5f;
inline constexpr float kFlashTime = 0.3f;
inline constexpr float kFlashSpent = -1.0f;
inline constexpr float kParticleSpeed = 10.0f;
inline constexpr float kFlashParticleSpeed = 30.0f;
inline constexpr float kParticleSpread = 0.3f;
inline constexpr float kDrawScale = 2.3283064e-10f;
inline constexpr float kFieldPushGain = 1.0f;
inline constexpr float kPullA = kOrbitScanMargin;
inline constexpr float kPullCapK = kWanderPeriod;
inline constexpr float kPullFactorB = kSettleDamping;
inline constexpr float kPullFactorC = 0.5f;
inline constexpr float kPullCapD = 1.0f;
inline constexpr float kPullE = 50.0f;
inline constexpr float kPullFactorF = 0.02f;
inline constexpr float kPullG = 80.0f;
inline constexpr float kPullH = 40.0f;
inline constexpr float kPullCapI = 0.4f;
inline constexpr float kFlashColour = 1.0f;
inline constexpr float kFlashAlpha = 0.8f;
inline constexpr float kFlashTail = 0.5f;
inline constexpr float kEndColour = 0.6f;
inline constexpr float kEndTail = 0.3f;
inline constexpr int32_t kFieldFlashBurst = 80;

}  // namespace vantor::companion_constants
