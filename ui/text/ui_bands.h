// The text panel's bands: a black rectangle under a grid of 10-unit cells
// with glowing edges whose brightness falls off away from the centre of the
// UI space, all faded in with the panel. Everything is appended to the
// primitive batches for later in the frame.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

// Band flags: each bit leaves a part out.
inline constexpr uint32_t kBandNoFill = 0x01;  // and no grid
inline constexpr uint32_t kBandNoLeft = 0x02;
inline constexpr uint32_t kBandNoRight = 0x04;
inline constexpr uint32_t kBandNoTop = 0x08;
inline constexpr uint32_t kBandNoBottom = 0x10;
inline constexpr uint32_t kBandNoGrid = 0x20;

// One rectangle into the UI fill batch (4), colour_a on the left side,
// colour_b on the right.
void ui_gradient_quad_add(float x0, float y0, float x1, float y1, const Vec4* colour_a, const Vec4* colour_b);
void ui_band_draw(float x0, float y0, float x1, float y1, const Vec4* colour, uint32_t flags);
// Across the whole width in palette entry 19, without side edges.
void ui_band_draw_full_width(float y0, float y1);
float ui_centre_falloff(float x, float a, float b);
// The edges' intensity at x: falls off from the centre, unclamped.
float ui_band_intensity(float x);

}  // namespace vantor
