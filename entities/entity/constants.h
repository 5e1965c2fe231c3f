// Read-only values of the entity base.
#pragma once

#include <cstdint>

namespace vantor::entity_constants {

// The 32 x 32 grid of 32-unit cells that files entities by position.
inline constexpr int32_t kGridSide = 32;
inline constexpr int32_t kGridCells = kGridSide * kGridSide;
inline constexpr int32_t kGridCellShift = 5;

// The share of the player's side colour in a claimed entity's tint.
inline constexpr float kClaimTintShare = 0.5f;
// Reward pieces further than this (squared) are not found.
inline constexpr float kRewardPieceSearchLimit = 1.0e6f;

// Options of entity_kill.
inline constexpr uint32_t kKillNoEffects = 0x1;
inline constexpr uint32_t kKillNoReward = 0x2;
inline constexpr uint32_t kKillNoSound = 0x4;
inline constexpr uint32_t kKillNoRemoval = 0x8;

}  // namespace vantor::entity_constants
