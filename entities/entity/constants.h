// Read-only values of the entity base.
#pragma once

#include <cstdint>

namespace vantor::entity_constants {

// The 32 x 32 grid of 32-unit cells that files entities by position.
inline constexpr int32_t kGridSide = 32;
inline constexpr int32_t kGridCells = kGridSide * kGridSide;
inline constexpr int32_t kGridCellShift = 5;

// Each partner's share of a grid query's push; also the share of the
// player's side colour in a claimed entity's tint.
inline constexpr float kPartnerShare = 0.5f;
// Centres closer than this (squared) count as coinciding: the grid queries
// nudge them apart at random.
inline constexpr float kCoincidence = 1.0e-4f;
// Scale of those nudges.
inline constexpr float kNudgeScale = 1.0f;
// Reward pieces further than this (squared) are not found.
inline constexpr float kRewardPieceSearchLimit = 1.0e6f;

// Options of entity_kill.
inline constexpr uint32_t kKillNoEffects = 0x1;
inline constexpr uint32_t kKillNoReward = 0x2;
inline constexpr uint32_t kKillNoSound = 0x4;
inline constexpr uint32_t kKillNoRemoval = 0x8;
// A record whose flags hold one of these plays no effects.
inline constexpr uint32_t kHitNoEffects = 0x11;
// Hit kinds of the kill path.
inline constexpr uint32_t kHitKindPush = 6;  // the debris is pushed away from the source

// The kill's sound.
inline constexpr int32_t kKillSound = 4;
// Types whose kill plays a ring of particles instead of the burst, and the
// rings' sizes.
inline constexpr int32_t kRingType30 = 68;
inline constexpr int32_t kRingType10 = 80;
inline constexpr int32_t kRingLarge = 30;
inline constexpr int32_t kRingSmall = 10;
// Q: the spread of the ring particles; V: the push of the fragments away
// from the source; S: the ring particle speed; N: the burst count factor;
// B: the burst speed.
inline constexpr float kContactDistance = 0.5f;
inline constexpr float kDebrisPush = 40.0f;
inline constexpr float kRingSpeed = 60.0f;
inline constexpr float kBurstCount = 24.0f;
inline constexpr float kBurstSpeed = 80.0f;

// The type of loaded record the kind data's shape must be.
inline constexpr char kShapeTypeName[] = "ModelRecord";

// The base draw's pulse while an entity spawns: rate F, period P, fold H,
// floor J, scale slope K and base L.
inline constexpr float kPulseRate = 1.5f;
inline constexpr double kPulsePeriod = 2.0;
inline constexpr float kPulseFold = 2.0f;
inline constexpr float kPulseFloor = 0.05f;
inline constexpr float kPulseScaleSlope = 1.5f;
inline constexpr float kPulseScaleBase = 0.5f;

// The fade objects a kill leaves: their type number and two definition
// names, the tint factor of a type-3 victim, the midpoint factor of a link,
// a victim's fade time, the fade rate and the scale pulse's rate and depth,
// and the link's colour.
inline constexpr int32_t kFadeType = 7;
inline constexpr char kFadeDefinitionName[] = "fade_object";
inline constexpr char kFadeLinkDefinitionName[] = "fade_link";
inline constexpr uint32_t kFadeFlags = 0x40 | 0x80;
inline constexpr float kFadeTintFactor = 0.75f;
inline constexpr float kFadeMidpoint = 0.5f;
inline constexpr float kFadeTime = 0.6f;
inline constexpr float kFadeRate = 2.0f;
inline constexpr float kFadePulseRate = 20.0f;
inline constexpr float kFadePulseDepth = 0.15f;
inline constexpr float kFadeLinkColour[3] = {1.0f, 0.45f, 0.9f};
// The victims with rules of their own.
inline constexpr int32_t kFadeRingType = 3;
inline constexpr int32_t kFadeHeadType = 13;
inline constexpr int32_t kFadeFollowerType = 14;
inline constexpr int32_t kFadeChildTypeA = 20;
inline constexpr int32_t kFadeChildTypeB = 21;
inline constexpr int32_t kFadePairType = 24;
inline constexpr int32_t kFadeKeptType = 58;
// The scripted entity, which a script flag keeps from leaving one.
inline constexpr int32_t kFadeSkippableType = 59;

// The entity worker.
inline constexpr char kWorkerThreadName[] = "Entity Worker";
inline constexpr uint32_t kWorkerStackSize = 0x10000;
// Priority kept, hardware thread 5.
inline constexpr uint32_t kWorkerCodeWord = 5;
inline constexpr uint8_t kWorkerThreaded = 1;
inline constexpr uint8_t kJobPrime = 0;
// The worker generator's seed until the worker's start reseeds it.
inline constexpr uint32_t kWorkerRandomSeed = 5489;

// The entities a scripted entity's final stage end leaves unstruck: those
// queued for removal, fixed or flagged 0x8000000, and the scripted entities.
inline constexpr uint32_t kStrikeSpared = 0x08000003u;
inline constexpr int32_t kStrikeSparedType = 59;

}  // namespace vantor::entity_constants
