// Read-only values of the path ribbons: their motion, strips, path files,
// texture names and pools.
#pragma once

#include <cstdint>

namespace vantor::ribbon_constants {

// Construction: the base window length and kind B's preset head.
inline constexpr float kDefaultLength = 0.25f;
inline constexpr float kKindBHead = 0.5f;

// The base re-arm: degrees to radians, and the random ranges of width,
// twist, speed and length (draws mod 101 times the step plus the base).
inline constexpr float kAngleUnit = 0.017453292f;
inline constexpr float kWidthStep = 0.01f;
inline constexpr float kWidthBase = 0.5f;
inline constexpr float kTwistStep = 0.05f;
inline constexpr float kSpeedStep = 0.005f;
inline constexpr float kLengthStep = 0.004f;
inline constexpr float kBaseValue = 0.1f;

// The base strip: the colour phase and the colour scale of the wave field
// (the view row's scale is the mesh edge's low value).
inline constexpr float kPhaseScale = 0.1f;
inline constexpr float kPhaseStep = 0.0628f;
inline constexpr float kColourScale = 1.0f;

// The smoothing resample: at least this many points, and the fade at both
// ends (rate, the switch from fade-in, the start of the fade-out and the
// clamp's two results).
inline constexpr int32_t kSmoothMinPoints = 50;
inline constexpr float kFadeRate = 10.0f;
inline constexpr float kFadeSwitch = 0.5f;
inline constexpr float kFadeOutStart = 0.9f;
inline constexpr float kFadeLow = 0.0f;
inline constexpr float kFadeHigh = 1.0f;

// The kinds: the flicker walk's spread (also kind C's head speed), its
// units, the texture scroll rates, kind C's window, opacity gain and glow.
inline constexpr float kFlickerSpread = 0.5f;
inline constexpr float kFlickerUnitB = 0.04f;
inline constexpr float kFlickerUnitC = 0.08f;
inline constexpr float kScrollRateB = 0.5f;
inline constexpr float kScrollRateC = 0.25f;
inline constexpr float kTailC = 0.3f;
inline constexpr float kOpacityGainC = 0.5f;
inline constexpr float kGlowC = 1.5f;

// Kind codes of the pooling owner.
inline constexpr int32_t kKindBase = 0;
inline constexpr int32_t kKindA = 1;
inline constexpr int32_t kKindB = 2;
inline constexpr int32_t kKindC = 3;

// The strip: bytes per vertex, the buffer's creation words, and the
// vertices the base strip writes beyond two per point (tail and head pairs).
inline constexpr uint32_t kVertexStride = 44;
inline constexpr uint32_t kBufferFormat = 5;
inline constexpr uint32_t kBufferUsage = 512;
inline constexpr uint32_t kTravelExtraVertices = 4;

// The draw's sampler filters (stage 0, stage 1).
inline constexpr uint32_t kFilterFirst = 3;
inline constexpr uint32_t kFilterSecond = 15;

// Path documents: element and attribute spellings.
inline constexpr const char kPathListElement[] = "RibbonPaths";
inline constexpr const char kPathElement[] = "Path";
inline constexpr const char kPointElement[] = "Point";
inline constexpr const char kLinkElement[] = "Link";
inline constexpr const char kAttrX[] = "x";
inline constexpr const char kAttrY[] = "y";
inline constexpr const char kAttrZ[] = "z";
inline constexpr const char kAttrFrom[] = "from";
inline constexpr const char kAttrTo[] = "to";
// A path of more links than this is refused as a whole.
inline constexpr uint32_t kMaxPathPoints = 4096;

// Texture name suffixes of the five requests.
inline constexpr const char kTextureSuffix1[] = ".png";
inline constexpr const char kTextureSuffix2[] = "_strip.png";
inline constexpr const char kSecondSuffixA[] = "_sweep_a.png";
inline constexpr const char kSecondSuffix1[] = "_sweep.png";
inline constexpr const char kSecondSuffix2[] = "_sweep_c.png";

// A path file is read whole: one past this is no path file of the game's.
inline constexpr uint64_t kPathFileLimit = 16u << 20;

// Log lines of the path files.
inline constexpr const char kPathMissingLog[] = "ribbons: path file \"{}\" could not be opened";
inline constexpr const char kPathParseLog[] = "ribbons: path file \"{}\" does not parse: {}";
inline constexpr const char kPathTooLargeLog[] =
    "ribbons: path file \"{}\" is {} bytes, more than the {} one may have; path left empty";
inline constexpr const char kPathBadLinkLog[] = "ribbons: path file \"{}\" links to point {} of {}; path left empty";
inline constexpr const char kPathTooLongLog[] = "ribbons: path file \"{}\" has more than {} links; path left empty";

// The pools: ribbons of each pooled kind alive at once.
inline constexpr uint32_t kPoolSize = 16;

}  // namespace vantor::ribbon_constants
