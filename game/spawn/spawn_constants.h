// Read-only values of the entity factory, its spawn patterns and the kill
// booking. Angles are radians; the field spans -hx..hx, -hy..hy, -hz..hz
// around the origin.
#pragma once

#include <cstddef>
#include <cstdint>
#include <numbers>

#include "entities/kinds/constants.h"
#include "platform/maths/unit_angle.h"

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

// The factory's groups and pairs: the scatter of the two group members
// (id 7) and of the pair's second (id 9), the tangent pairs' spacing (ids
// 16 and 43) and the length below which their tangent is replaced, and the
// type-4 start speed (id 14).
inline constexpr float kGroupScatterRadius = 24.0f;
// The pair's scatter is the replicator's spread.
inline constexpr float kPairScatterRadius = kind_constants::kReplicatorSpread;
// The pair kinds sit apart by their spring rest length times the scale.
inline constexpr float kPairSpacingBase = kind_constants::kPairRestLength;
inline constexpr float kPairSpacingScale = 1.5f;
inline constexpr float kTangentMinLength = 1.0e-3f;
inline constexpr float kType4StartSpeed = 60.0f;

// The kill booking.
inline constexpr float kKillPointsScale = 1.0f;  // k: the team-scaled points' factor
inline constexpr int64_t kMinimumPoints = 5;    // fewer scaled points book no score
inline constexpr int64_t kPointsStep = 5;
inline constexpr int64_t kPointsBonus = 5;      // the x5 of some sources
inline constexpr int64_t kOverridePoints = 5000;
inline constexpr int32_t kStockCap = 9;
inline constexpr int64_t kThresholdFactor = 10;
inline constexpr int32_t kMilestoneSoundA = 55;
inline constexpr int32_t kMilestoneSoundB = 54;
inline constexpr int32_t kMilestoneMessageA = 48;
inline constexpr int32_t kMilestoneMessageB = 49;
// How long the milestone messages show, and the points label's size.
inline constexpr float kMilestoneDuration = 2.0f;
inline constexpr float kPopupLabelSize = 1.0f;
inline constexpr size_t kPopupTextBytes = 32;  // the grouped points, sign included
inline constexpr const char* kMilestoneFormat = "%s";
inline constexpr const char* kPopupFormat = "%s";
// The script function every kill-notified script gets the victim's type in.
inline constexpr const char* kKillNotification = "OnEntityKilled";

// Formations: the files' paths, the colour map's scale, the largest file
// read, the built-in names the start-up preloads and the header's layout.
inline constexpr char kFormationBasePrefix[] = "formations/";
inline constexpr char kFormationBaseSuffix[] = ".tga";
inline constexpr char kFormationMarkPrefix[] = "formations/";
inline constexpr char kFormationMarkSuffix[] = "_mark.tga";
inline constexpr float kFormationColourScale = 1.0f / 255.0f;
inline constexpr uint64_t kFormationFileLimit = 16u << 20;
inline constexpr const char* kBuiltInFormations[9] = {"wedge", "cross", "ring", "wall", "arrow",
                                                      "diamond", "column", "grid", "spiral"};
inline constexpr size_t kFormationHeaderSize = 18;
inline constexpr size_t kFormationMapSize = 768;
inline constexpr size_t kFormationWidthOffset = 12;
inline constexpr size_t kFormationHeightOffset = 14;
// The sound of the type-68 formation binding.
inline constexpr int32_t kFormationSound = 165;

// Spawn patterns: the files' path, their magic and header, the size of a
// record, the most records a file may hold, and the sound of the kind spawn.
inline constexpr char kPatternPrefix[] = "patterns/";
inline constexpr char kPatternSuffix[] = ".spat";
inline constexpr char kPatternMagic[4] = {'S', 'P', 'A', 'T'};
inline constexpr size_t kPatternHeaderSize = 8;
inline constexpr size_t kPatternRecordSize = 12;
inline constexpr uint32_t kPatternRecordLimit = 4096;
inline constexpr size_t kPatternNameLimit = 64;
inline constexpr int32_t kPatternKindLimit = 52;
inline constexpr int32_t kPatternSpawnSound = 165;

// The shown names of the entity kinds 0 to 49, and of any other id.
inline constexpr const char* kEntityKindNames[50] = {
    "nothing",        "wanderer",      "chaser",         "swerver",        "splitter",      "gravity ring",
    "charger",        "seeker pair",   "crawler",        "replicator",     "interceptor",   "swarm carrier",
    "roller",         "pale roller",   "drifter",        "orbiter",        "tether pair",   "pusher",
    "shooter",        "chain",         "alert",          "spiked seeker",  "tumbler",       "fuse",
    "bouncer",        "shielded ring", "reward taker",   "dasher",         "capture circle", "zone marker",
    "splitting chaser", "guardian",    "homer",          "tumbling block", "ring spawner",  "spinning shard",
    "charge",         "portal",        "timed dart",     "charge dropper", "listed drone",  "scripted entity",
    "portal pair",    "beam post",     "clinger",        "stun seeker",    "dropper",       "traveller",
    "shell",          "formation"};
inline constexpr char kEntityKindOther[] = "unknown";

// The named spawner: the name it registers under, the creation name its
// handler's key is made from, the name its entities get, the module's stamp
// word and the names of the module's static descriptors.
inline constexpr char kSpawnerName[] = "Spawner";
inline constexpr char kSpawnerCreationName[] = "spawner.spawn";
inline constexpr char kSpawnedName[] = "spawned";
inline constexpr uint32_t kModuleStamp = 1;
inline constexpr char kModuleDescriptorName[] = "SpawnModule";
inline constexpr int kModuleDescriptors = 16;

}  // namespace vantor::spawn_constants
