// Read-only values of the entity factory's spawn patterns. Angles are
// radians; the field spans -hx..hx, -hy..hy, -hz..hz around the origin.
#pragma once

#include <cstdint>
#include <numbers>

#include "platform/unit_angle.h"

namespace vantor::spawn_constants {

inline constexpr float kPi = std::numbers::pi_v<float>;

// The factory's first-spawn sound.
inline constexpr uint32_t kFirstSpawnSound = 62;

// One full turn: rings spread their entities over it.
inline constexpr float kFullTurnAngle = unit_angle_constant;
// Rings of at least 10 entities whose radius is at most this are thinned.
inline constexpr float kRingDenseRadius = 20.0f;
inline constexpr int32_t kRingDenseCount = 10;

// Lines: entity i sits at (i + wrap factor) steps from the start, the middle
// of its step; a line of 21 or more, or with a squared step at most the
// dense spacing, is thinned.
inline constexpr float kWrapFactorSingle = 0.5f;
inline constexpr int32_t kLineDenseCount = 21;
inline constexpr float kLineDenseSpacingSq = 4.0f;

// Edge lines.
inline constexpr float kEdgeLineStart = 4.0f;
inline constexpr float kEdgeLineSpacing = 8.0f;
inline constexpr float kEdgeLineDensityFactor = 0.05f;

// Headings: the side heading turns a side number 0-3 into a quarter turn
// (heading step x wrap factor) and wraps it into half a turn either side of 0.
inline constexpr float kHeadingStep = kPi;
// The period is the full turn of the single-precision pi, so that half a turn
// keeps its value.
inline constexpr double kWrapPeriod = 2.0 * double(kPi);
inline constexpr double kWrapFactorDouble = 0.5 / double(kPi);
inline constexpr float kEdgeHeadingPosX = kPi;
inline constexpr float kEdgeHeadingNegY = kPi / 2.0f;
inline constexpr float kEdgeHeadingPosY = -kPi / 2.0f;

// Rings in fixed planes.
inline constexpr float kPatternRingRadius = 40.0f;
inline constexpr float kUprightRingSpan = 2.0f * kPi;
inline constexpr float kUprightRingPhase = 0.0f;
inline constexpr float kUprightRingDepthRadius = 20.0f;
inline constexpr float kUprightRingHeading = kPi / 2.0f;
inline constexpr float kAxisRingRadius = 30.0f;

// Placement clear of the players.
inline constexpr int32_t kPlacementAttempts = 32;
inline constexpr float kTargetLeadTime = 0.5f;
inline constexpr float kClearDistanceStandard = 30.0f;
inline constexpr float kClearDistanceCountdown = 50.0f;

// The spawn rectangle of the edge placements: edges and clamp values.
inline constexpr float kEdgeMinX = -90.0f;
inline constexpr float kEdgeMaxX = 90.0f;
inline constexpr float kEdgeMinY = -50.0f;
inline constexpr float kEdgeMaxY = 50.0f;
inline constexpr double kEdgeClampMinX = -80.0;
inline constexpr double kEdgeClampMaxX = 80.0;
inline constexpr double kEdgeClampMinY = -40.0;
inline constexpr double kEdgeClampMaxY = 40.0;

}  // namespace vantor::spawn_constants
