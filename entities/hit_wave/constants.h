// Read-only values of the hit wave.
#pragma once

#include <cstdint>

namespace vantor::hit_wave_constants {

// The wave's type number; no factory kind uses it.
inline constexpr int32_t kHitWaveType = 15;
// Names the wave's definition and its kind parameter block.
inline constexpr char kDefinitionName[] = "hit_wave";
// Set on every wave: in the flag word, and in the secondary flag word.
inline constexpr uint32_t kWaveFlag = 0x400;
inline constexpr uint32_t kWaveExemption = 0x1;

// Collection modes 0 to 6 pick a routine; from this one on a pass does nothing.
inline constexpr uint32_t kModeCount = 7;
inline constexpr uint32_t kCountingMode = 0;
inline constexpr uint32_t kRationedMode = 1;
// The hit record's kind: mode 0's waves, and every other mode's.
inline constexpr uint32_t kCountingCause = 4;
inline constexpr uint32_t kAreaCause = 3;

// Flag bits of the objects a grid collection passes over: modes 3 and 6
// (0x8000, 0x200, 0x40, 0x10 and queued), and mode 3 also this type number.
inline constexpr uint32_t kAreaSkipFlags = 0x8251;
inline constexpr int32_t kSkippedType = 58;

// The sweeps of modes 0, 1 and 2 pass over queued, participant, appearing,
// 0x200 and 0x8000 objects; mode 4 also over 0x40. Mode 0 never takes type
// 28, mode 2 touches type 3 instead of collecting it.
inline constexpr uint32_t kSweepMask = 0x8213;
inline constexpr uint32_t kSweepMaskMode4 = 0x8253;
inline constexpr int32_t kTouchedType = 3;
// The type numbers each sweep never takes, ending at 0.
inline constexpr int32_t kMode0Types[] = {28, 58, 0};
inline constexpr int32_t kMode0TypesWith58[] = {28, 0};
inline constexpr int32_t kMode1Types[] = {24, 28, 58, 61, 0};
inline constexpr int32_t kMode2Types[] = {28, 58, 0};
inline constexpr int32_t kMode4Types[] = {58, 0};
// The shots a sweep clears: hostile ones, never networked items.
inline constexpr uint32_t kHostileShot = 0x200000;
inline constexpr int32_t kItemVariant = 9;

// Mode 1 gives its full effects to at most this many objects of a pass; the
// others take these record flags (no death effects).
inline constexpr int32_t kFullEffectLimit = 2;
inline constexpr uint32_t kRationedFlags = 0x11;
// Mode 1's group sizes: 1, 2, 4, 8 below 2, 4, 8 and 16 objects, else this.
inline constexpr uint32_t kLargestGroup = 16;
// A wave's drawn scale per unit of its radius.
inline constexpr float kWaveScaleFactor = 0.1f;

}  // namespace vantor::hit_wave_constants
