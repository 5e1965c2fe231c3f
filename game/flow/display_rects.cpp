/*
 * Turns the output size and display mode into the game object's visible rectangle and two safe
 * rectangles. The steps run one way: view_rect_compute writes view_rect, then calls
 * safe_rects_compute, which picks four insets by mode and passes them to safe_rect in pairs. The
 * safe rectangles don't depend on view_rect.
 */
#include "game/flow/display_rects.h"

#include "game/flow/constants.h"
#include "game/flow/game_object.h"

#include <cmath>
#include <cstdint>

namespace vantor {

namespace fc = flow_constants;

void view_rect_compute(GameObject& game) {
  const float aspect = float(game.output_width) / float(game.output_height);
  // Width beyond the reference at this aspect, split between both sides: 2560 by 1080 gives about
  // 426.7, so x runs from -213.3 to 1493.3. A narrower output makes it negative and pulls both
  // edges inwards.
  const float span = std::fma(aspect, fc::kReferenceHeight, -fc::kReferenceWidth);
  const float left = -fc::kCentreFactor * span;
  game.view_rect[0] = left;
  game.view_rect[1] = 0.0f;
  game.view_rect[2] = fc::kReferenceWidth - left;
  game.view_rect[3] = fc::kReferenceHeight;
  safe_rects_compute(game);
}

namespace {
// One rectangle: half extents and centres of the spans lower_a..U and
// lower_b..V, scaled by M.
void safe_rect(float* out, float lower_a, float lower_b) {
  const float t_u = fc::kSafeTable[8];
  const float t_v = fc::kSafeTable[0];
  const float m = fc::kSafeScale;
  const float k = fc::kCentreFactor;
  const float diff_a = float(double(t_u) - double(lower_a));
  const float diff_b = float(double(t_v) - double(lower_b));
  const float extent_a = m * (k * diff_a);
  const float extent_b = m * (k * diff_b);
  out[0] = extent_a;
  out[1] = extent_b;
  out[2] = float(std::fma(double(lower_a), double(m), double(extent_a)));
  out[3] = float(std::fma(double(lower_b), double(m), double(extent_b)));
}
}  // namespace

void safe_rects_compute(GameObject& game) {
  const float* t = fc::kSafeTable;
  float x0, a0, b0, b1;
  // Rows: {1 with variant 1, 6, 8}, {1 with another variant, 2}, {3, 4, 7},
  // {5 and anything outside 1..8}.
  const uint32_t mode = game.display_mode;
  if ((mode == 1 && game.variant_word == 1) || mode == 6 || mode == 8) {
    x0 = t[3]; a0 = fc::kSafeAlt; b0 = t[2]; b1 = t[1];
  } else if (mode == 1 || mode == 2) {
    x0 = t[5]; a0 = t[4]; b0 = t[4]; b1 = t[5];
  } else if (mode == 3 || mode == 4 || mode == 7) {
    x0 = t[7]; a0 = t[6]; b0 = t[6]; b1 = t[7];
  } else {
    x0 = t[8]; a0 = t[9]; b0 = t[9]; b1 = t[8];
  }
  // Mode 7 passes 64 and 36: half extents 576 and 324, centre (640, 360).
  safe_rect(&game.safe_rects[0], x0, b0);
  safe_rect(&game.safe_rects[4], b1, a0);
}

}  // namespace vantor
