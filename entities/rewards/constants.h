// The reward module's tuning values and texts.
#pragma once

#include <cstdint>

namespace vantor::reward_constants {

inline constexpr int32_t kRewardType = 34;
// Every denomination is at least 1, so the spawn loop always ends.
inline constexpr int32_t kDenominations[19] = {1, 1, 1, 2, 1, 2, 1, 5, 2, 1, 5, 2, 10, 1, 2, 5, 1, 10, 2};
inline constexpr uint32_t kDenominationCount = 19;

inline constexpr char kRewardBaseName[] = "reward";
// The looks of the values 1, 2, 5 and 10, then the one every other value shares.
inline constexpr const char* kLookNames[5] = {"reward_1", "reward_2", "reward_5", "reward_10", "reward_n"};
inline constexpr float kLookSizeFactor1 = 1.0f;
inline constexpr float kLookSizeFactor2 = 1.15f;
inline constexpr float kLookSizeFactor10 = 1.5f;
inline constexpr float kLookSizeFactorOther = 1.3f;

inline constexpr float kLifetime = 8.0f;
inline constexpr float kInitialAgeSpread = 0.5f;
inline constexpr float kSizeJitter = 0.2f;
inline constexpr float kBlinkRate = 8.0f;
inline constexpr double kBlinkPeriod = 1.0;
inline constexpr float kBlinkThreshold = 0.5f;
inline constexpr float kSpeedLimitSq = 16.0f;
inline constexpr float kDamping = 0.9f;
inline constexpr float kSpinRate = 3.0f;
inline constexpr float kContactFactor = 1.8f;
inline constexpr float kSeparationEpsilon = 1.0e-4f;
inline constexpr float kMinNormaliseDistance = 1.0e-3f;
inline constexpr float kGlowRadius = 1.5f;
inline constexpr float kFullTurn = 6.2831855f;
inline constexpr float kRewardColour[4] = {1.0f, 0.85f, 0.2f, 1.0f};
inline constexpr float kGlowColour[4] = {1.0f, 0.8f, 0.3f, 0.5f};
// The velocity draws of the construction (replaced by the spawn's launch).
inline constexpr float kStartSpeed = 0.5f;

// The spawn: the launch box, the scatter and the factors of a participant's drop.
inline constexpr float kLaunchBox = 4.0f;
inline constexpr float kScatter = 0.5f;
inline constexpr float kParticipantLifetimeFactor = 1.5f;
inline constexpr float kParticipantLaunchFactor = 0.5f;

// The attraction and collection.
inline constexpr int32_t kMostCandidates = 4;
inline constexpr float kAttractMargin = 6.0f;
inline constexpr float kReachFactor = 2.0f;
inline constexpr float kKeep = 0.8f;
inline constexpr float kPull = 0.6f;
inline constexpr float kPickupGlow = 2.0f;
inline constexpr float kCountLabelSize = 0.75f;
inline constexpr float kMilestoneDuration = 1.25f;
inline constexpr double kPickupSoundInterval = 0.05;
inline constexpr char kScriptCallback[] = "OnRewardCollected";
inline constexpr char kCountFormat[] = "%s";
inline constexpr char kMilestoneFormat[] = "%s %s";
inline constexpr int32_t kMilestoneText = 44;
inline constexpr int32_t kMilestoneSound = 172;
inline constexpr int32_t kPickupSoundA = 94;
inline constexpr int32_t kPickupSoundB = 93;
inline constexpr int32_t kMilestoneFloor = 50;
inline constexpr int32_t kMilestoneStepLow = 50;
inline constexpr int32_t kMilestoneStepHigh = 100;
inline constexpr int32_t kMilestoneStepBound = 1000;
inline constexpr int32_t kBlockerType = 28;
// The pickup-sound toggle and the time of the last pickup sound at start.
inline constexpr uint8_t kPickupToggleStart = 0;
inline constexpr double kPickupSoundTimeStart = -1000.0;

}  // namespace vantor::reward_constants
