// Read-only values of the floating texts.
#pragma once

#include <cstdint>

namespace vantor::floating_text_constants {

// The two buffers.
inline constexpr uint32_t kLabelCount = 8;
inline constexpr uint32_t kLabelTextBytes = 16;
inline constexpr uint32_t kLabelHistoryCount = 32;
inline constexpr uint32_t kMessageCount = 4;
inline constexpr uint32_t kMessageTextBytes = 64;

// The alpha: fade base less the scaled fade, clamped between the low
// threshold and the base.
inline constexpr float kFadeBase = 1.0f;
inline constexpr float kFadeRate = 0.05f;
inline constexpr float kLowAlphaThreshold = 0.0f;
inline constexpr double kLowAlpha = 0.0;
inline constexpr double kHighAlpha = 1.0;

// A label ages one step per recorded frame, reaching the fade base at the
// last frame it is drawn.
inline constexpr float kLabelAgeStep = 1.0f / 31.0f;
// Its offset over its anchor, scaled by the screen projection's halving
// factor: negative, so it starts below the point and rises to it.
inline constexpr float kLabelRise = -96.0f;
inline constexpr float kProjectHalving = 0.5f;

// The font record, the horizontal and the vertical placement of every text,
// and the line width handed with it.
inline constexpr int32_t kTextFont = 1;
inline constexpr int32_t kTextHorizontal = 2;
inline constexpr int32_t kTextVertical = 1;
inline constexpr float kTextLineWidth = 1280.0f;
// A label's box for stacking, per unit of size: a glyph's advance and the
// line's height in pixels, a little over the sample font's cell.
inline constexpr float kLabelStackAdvance = 10.0f;
inline constexpr float kLabelStackLine = 20.0f;

// Palette entries: label first colour from/to, second from/to; the same
// for messages; the third colour of every text.
inline constexpr int32_t kLabelColourFirst = 11;
inline constexpr int32_t kMessageColourFirst = 15;
inline constexpr int32_t kTextThirdColour = 51;

}  // namespace vantor::floating_text_constants
