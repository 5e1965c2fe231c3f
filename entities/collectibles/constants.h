// The collectible's tuning values and texts.
#pragma once

#include <cstdint>

namespace vantor::collectible_constants {

inline constexpr int32_t kCollectibleType = 79;
inline constexpr int32_t kMostValue = 50;
// The looks by value: up to 16, up to 33 (unsigned), then the large one.
inline constexpr char kSmallName[] = "collectible_small";
inline constexpr char kMediumName[] = "collectible_medium";
inline constexpr char kLargeName[] = "collectible_large";
inline constexpr int32_t kSmallMost = 16;
inline constexpr uint32_t kMediumMost = 33;
inline constexpr float kRadius = 1.5f;
// The size step and the arming delay are one value, as are the launch
// scale and the shots' settle speed.
inline constexpr float kSizeStep = 0.5f;
inline constexpr float kArmingDelay = kSizeStep;
inline constexpr float kLaunchScale = 4.0f;
inline constexpr float kTakeDelay = 0.25f;
inline constexpr float kBurstValue = 1.0f;
inline constexpr int32_t kBurstCount = 8;
inline constexpr float kBurstColourA[3] = {1.0f, 0.9f, 0.4f};
inline constexpr float kBurstColourB[3] = {0.6f, 0.5f, 0.2f};
inline constexpr int32_t kTakeSound = 197;
inline constexpr uint32_t kFlags = 0x20008010u;
// The ten-character name prefix of the shared part; the take message's key
// text and name.
inline constexpr char kNamePrefix[] = "Collectibl";
inline constexpr char kTakeKeyText[] = "collectible.take";
inline constexpr char kTakeName[] = "CollectibleTake";

}  // namespace vantor::collectible_constants
