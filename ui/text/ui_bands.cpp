/*
 * Draws the panels' bands as border lines over a black fill with a grid. Border colours depend on
 * the distance from the centre line, so a band is cut into columns that each blend between the
 * intensities at their two sides. The panel fade is multiplied into the line colours once, so
 * callers pass unfaded ones.
 */
#include "ui/text/ui_bands.h"

#include <cmath>

#include "platform/maths/number_helpers.h"
#include "render/batches/constants.h"
#include "render/batches/line_appenders.h"
#include "render/batches/primitive_batches.h"
#include "ui/constants.h"
#include "ui/toolkit/ui_game_services.h"
#include "ui/toolkit/ui_palette.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

Vec4 scaled(float k, const Vec4& c) { return {k * c.x, k * c.y, k * c.z, k * c.w}; }

}  // namespace

void ui_gradient_quad_add(float x0, float y0, float x1, float y1, const Vec4* colour_a, const Vec4* colour_b) {
  // Without room for four vertices the quad is dropped. colour_a belongs to the x0 side and
  // colour_b to the x1 side, so the blend runs horizontally.
  PrimitiveVertex* v = batch_reserve(&primitive_batches[batch_constants::kScreenFillBatch], 4);
  if (v == nullptr) return;
  const float xs[4] = {x0, x1, x1, x0};
  const float ys[4] = {y0, y0, y1, y1};
  const Vec4* colours[4] = {colour_a, colour_b, colour_b, colour_a};
  for (int i = 0; i < 4; ++i) {
    const Vec4& c = *colours[i];
    v[i] = {xs[i], ys[i], 0.0f, 0.0f, c.x * uc::kBandQuadRgbScale, c.y * uc::kBandQuadRgbScale,
            c.z * uc::kBandQuadRgbScale, c.w};
  }
}

// Falls off on both sides of the centre, unclamped.
float ui_band_intensity(float x) {
  return uc::kBandFalloffPeak - std::fabs(x - uc::kBandCentreX) * uc::kBandFalloffSlope;
}

void ui_band_draw(float x0, float y0, float x1, float y1, const Vec4* colour, uint32_t flags) {
  const float f = ui_game_services().panel_fade_level();
  const Vec4 base = scaled(f, *colour);
  const Vec4 grid{uc::kBandGridRgbScale * base.x, uc::kBandGridRgbScale * base.y, uc::kBandGridRgbScale * base.z,
                  uc::kBandGridAlphaScale * base.w};
  // The fill stays opaque black; the fade does not reach it.
  const Vec4 fill{0.0f, 0.0f, 0.0f, 1.0f};
  auto edge = [&](float x) { return scaled(ui_band_intensity(x), base); };
  const int32_t w = float_to_s32_saturate(x1 - x0);
  const int32_t h = float_to_s32_saturate(y1 - y0);
  const int32_t nx = w / int32_t(uc::kBandCell);
  const int32_t ny = h / int32_t(uc::kBandCell);
  // With a cell of 32, a width of 100 gives nx 3 and four columns of 25. One blend across a
  // centred band would have equal ends and miss the peak between them. The guard skips negative
  // counts and keeps nx + 1 from overflowing.
  if (nx >= 0 && nx != INT32_MAX) {
    const float columns = float(nx + 1);
    for (int32_t i = 0; i <= nx; ++i) {
      const float xa = x0 + (float(i) / columns) * (x1 - x0);
      const float xb = x0 + (float(i + 1) / columns) * (x1 - x0);
      const Vec4 ea = edge(xa), eb = edge(xb);
      if ((flags & kBandNoTop) == 0) batch_add_screen_line_gradient_b(xa, y0, xb, y0, &ea, &eb);
      if ((flags & kBandNoBottom) == 0) batch_add_screen_line_gradient_b(xa, y1, xb, y1, &ea, &eb);
      // Leaving out the fill leaves out the grid too, while kBandNoGrid keeps the fill.
      if ((flags & kBandNoFill) != 0) continue;
      ui_gradient_quad_add(xa, y0, xb, y1, &fill, &fill);
      if ((flags & kBandNoGrid) != 0) continue;
      batch_add_screen_line_gradient_b(xa, y0, xa, y1, &grid, &grid);
      if (h < int32_t(uc::kBandCell)) continue;
      for (int32_t j = 1; j <= ny; ++j) {
        const float yj = y0 + (float(j) / float(ny + 1)) * (y1 - y0);
        batch_add_screen_line_gradient_b(xa, yj, xb, yj, &grid, &grid);
      }
    }
  }
  // The border pass lies outside the column guard and adds whole edges after the columns. The left
  // and right edges have one colour each, as their x does not change.
  const Vec4 e0 = edge(x0), e1 = edge(x1);
  if ((flags & kBandNoTop) == 0) batch_add_screen_line_caps(x0, y0, x1, y0, &e0, &e1);
  if ((flags & kBandNoBottom) == 0) batch_add_screen_line_caps(x0, y1, x1, y1, &e0, &e1);
  if ((flags & kBandNoLeft) == 0) batch_add_screen_line_gradient(x0, y0, x0, y1, &e0, &e0);
  if ((flags & kBandNoRight) == 0) batch_add_screen_line_gradient(x1, y0, x1, y1, &e1, &e1);
}

void ui_band_draw_full_width(float y0, float y1) {
  ui_band_draw(0.0f, y0, uc::kBandFullWidth, y1, &ui_colour_palette[19], kBandNoLeft | kBandNoRight);
}

// Gives b at the centre and moves towards a with distance, unclamped: for a 0.2, b 1 and a scaled
// distance of 0.5 the result is 0.6.
float ui_centre_falloff(float x, float a, float b) {
  return std::fma(a - b, std::fabs(x - uc::kBandCentreX) * uc::kBandFalloffScale, b);
}

}  // namespace vantor
