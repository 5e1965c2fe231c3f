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

// The entity worker.
inline constexpr char kWorkerThreadName[] = "Entity Worker";
inline constexpr uint32_t kWorkerStackSize = 0x10000;
// Priority kept, hardware thread 5.
inline constexpr uint32_t kWorkerCodeWord = 5;
inline constexpr uint8_t kWorkerThreaded = 1;
inline constexpr uint8_t kJobPrime = 0;
// The worker generator's seed until the worker's start reseeds it.
inline constexpr uint32_t kWorkerRandomSeed = 5489;

}  // namespace vantor::entity_constants
