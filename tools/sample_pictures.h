// More of the sample's pictures drawn by code (tools/sample_ui.h has the
// helpers): the social hub's three buttons, each saying what it opens, on
// a plate of its own; the award marks (a gold star once earned, a hollow
// one still open) of the item screens, the grid's callout and the HUD; the
// six consumables, each showing what it gives; and the busy icon's twelve
// steps, a ring of dots whose bright dot goes round.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "frontend/constants.h"
#include "ui/constants.h"
#include "ui/hud/hud_constants.h"
#include "tools/sample_ui.h"

namespace vantor::tools {

namespace picture {

inline bool in_circle(float x, float y, float cx, float cy, float r) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// A person seen from the front: a round head over rounded shoulders, its
// head's middle at (cx, cy) with radius r.
inline bool in_person(float x, float y, float cx, float cy, float r) {
  if (in_circle(x, y, cx, cy, r)) return true;
  const float top = cy + r * 1.35f, bottom = cy + r * 3.1f;
  return in_rounded_rect(x, y, cx - r * 1.7f, top, cx + r * 1.7f, bottom, r * 1.2f);
}

// The social hub's plate: a rounded square in the hub's blue with a light
// rim, the picture drawn over it.
template <typename Over>
SamplePainter social_plate(uint32_t side, Over over) {
  const float w = float(side);
  return [=](uint32_t x, uint32_t y) -> SampleRgba {
    SampleRgba out{0, 0, 0, 0};
    out = mix(out, {200, 225, 255, 255},
              coverage(x, y, [&](float px, float py) { return in_rounded_rect(px, py, 0.5f, 0.5f, w - 0.5f, w - 0.5f, 10.0f); }));
    out = mix(out, {28, 52, 110, 255}, coverage(x, y, [&](float px, float py) {
                return in_rounded_rect(px, py, 3.0f, 3.0f, w - 3.0f, w - 3.0f, 8.0f);
              }));
    return over(out, x, y);
  };
}

}  // namespace picture

// The allowance button opens the friends: two people, the nearer one in
// front.
inline SamplePainter sample_social_friends_painter(uint32_t side) {
  using namespace picture;
  const float w = float(side);
  return social_plate(side, [=](SampleRgba out, uint32_t x, uint32_t y) {
    out = mix(out, {120, 170, 230, 255},
              coverage(x, y, [&](float px, float py) { return in_person(px, py, w * 0.64f, w * 0.30f, w * 0.11f); }));
    out = mix(out, {28, 52, 110, 255},
              coverage(x, y, [&](float px, float py) { return in_person(px, py, w * 0.40f, w * 0.36f, w * 0.15f); }));
    return mix(out, {240, 245, 255, 255},
               coverage(x, y, [&](float px, float py) { return in_person(px, py, w * 0.40f, w * 0.36f, w * 0.12f); }));
  });
}

// The requests button: a letter, its flap folded down.
inline SamplePainter sample_social_requests_painter(uint32_t side) {
  using namespace picture;
  const float w = float(side);
  const float l = w * 0.18f, r = w * 0.82f, t = w * 0.28f, b = w * 0.72f, mid = w * 0.52f;
  return social_plate(side, [=](SampleRgba out, uint32_t x, uint32_t y) {
    out = mix(out, {240, 245, 255, 255},
              coverage(x, y, [&](float px, float py) { return in_rounded_rect(px, py, l, t, r, b, 2.0f); }));
    return mix(out, {28, 52, 110, 255}, coverage(x, y, [&](float px, float py) {
                 const float k = w * 0.028f;
                 return near_segment(px, py, l + 1.0f, t + 1.0f, w * 0.5f, mid, k) ||
                        near_segment(px, py, r - 1.0f, t + 1.0f, w * 0.5f, mid, k);
               }));
  });
}

// The third button opens the session's players: a list of three, a head
// and a bar each.
inline SamplePainter sample_social_players_painter(uint32_t side) {
  using namespace picture;
  const float w = float(side);
  return social_plate(side, [=](SampleRgba out, uint32_t x, uint32_t y) {
    for (int row = 0; row < 3; ++row) {
      const float cy = w * (0.30f + 0.20f * float(row));
      const SampleRgba ink = row == 0 ? SampleRgba{255, 215, 90, 255} : SampleRgba{240, 245, 255, 255};
      out = mix(out, ink, coverage(x, y, [&](float px, float py) {
                  return in_circle(px, py, w * 0.27f, cy, w * 0.065f) ||
                         in_rounded_rect(px, py, w * 0.40f, cy - w * 0.045f, w * 0.80f, cy + w * 0.045f, w * 0.04f);
                }));
    }
    return out;
  });
}

namespace picture {

// A five-pointed star round (cx, cy), a point up: its points at radius r,
// its inner corners at 0.45 r (the even-odd test over its ten corners).
inline bool in_star(float x, float y, float cx, float cy, float r) {
  const float pi = 3.14159265f;
  float vx[10], vy[10];
  for (int i = 0; i < 10; ++i) {
    const float a = pi * float(i) / 5.0f, d = i % 2 == 0 ? r : 0.45f * r;
    vx[i] = cx + d * std::sin(a);
    vy[i] = cy - d * std::cos(a);
  }
  bool inside = false;
  for (int i = 0, j = 9; i < 10; j = i++)
    if ((vy[i] > y) != (vy[j] > y) && x < (vx[j] - vx[i]) * (y - vy[i]) / (vy[j] - vy[i]) + vx[i]) inside = !inside;
  return inside;
}

}  // namespace picture

// An award mark: earned, a gold star with a darker rim; open, the star's
// outline in a cool grey over a faint fill, so it reads as still to earn.
inline SamplePainter sample_award_mark_painter(bool earned, uint32_t side) {
  using namespace picture;
  const float c = float(side) / 2.0f, r = c - 0.5f;
  const float rim = std::max(1.0f, float(side) / 12.0f);
  return [=](uint32_t x, uint32_t y) -> SampleRgba {
    SampleRgba out{0, 0, 0, 0};
    const SampleRgba edge = earned ? SampleRgba{150, 100, 20, 255} : SampleRgba{150, 160, 180, 255};
    const SampleRgba fill = earned ? SampleRgba{255, 205, 60, 255} : SampleRgba{70, 80, 100, 140};
    out = mix(out, edge, coverage(x, y, [&](float px, float py) { return in_star(px, py, c, c + 0.6f, r); }));
    return mix(out, fill, coverage(x, y, [&](float px, float py) { return in_star(px, py, c, c + 0.6f, r - 1.8f * rim); }));
  };
}

// A consumable: a coloured plate with what it gives: 0 a heart (a life),
// 1 a clock (time), 2 a plus (points), 3 two hearts, 4 the clock doubled,
// 5 the plus doubled.
inline SamplePainter sample_consumable_painter(int32_t kind, uint32_t side) {
  using namespace picture;
  const float w = float(side);
  const SampleRgba plates[3] = {{190, 50, 70, 255}, {40, 120, 200, 255}, {220, 160, 30, 255}};
  const SampleRgba plate = plates[kind % 3], ink{255, 255, 255, 255};
  const bool twice = kind >= 3;
  const auto heart = [](float px, float py, float cx, float cy, float s) {
    // Two lobes over a point.
    return in_circle(px, py, cx - s * 0.5f, cy - s * 0.25f, s * 0.55f) ||
           in_circle(px, py, cx + s * 0.5f, cy - s * 0.25f, s * 0.55f) ||
           (py >= cy - s * 0.25f && py <= cy + s * 1.05f &&
            std::fabs(px - cx) <= (cy + s * 1.05f - py) * 0.95f);
  };
  return [=](uint32_t x, uint32_t y) -> SampleRgba {
    SampleRgba out{0, 0, 0, 0};
    out = mix(out, darker(plate), coverage(x, y, [&](float px, float py) {
                return in_rounded_rect(px, py, 0.5f, 0.5f, w - 0.5f, w - 0.5f, w * 0.2f);
              }));
    out = mix(out, plate, coverage(x, y, [&](float px, float py) {
                return in_rounded_rect(px, py, 2.0f, 2.0f, w - 2.0f, w - 2.0f, w * 0.17f);
              }));
    // The mark, once in the middle or twice side by side, smaller.
    const float s = twice ? w * 0.15f : w * 0.22f;
    const float cys = w * 0.5f;
    const float cxs[2] = {twice ? w * 0.31f : w * 0.5f, w * 0.69f};
    for (int k = 0; k < (twice ? 2 : 1); ++k) {
      const float cx = cxs[k];
      out = mix(out, ink, coverage(x, y, [&](float px, float py) {
                  switch (kind % 3) {
                    case 0: return heart(px, py, cx, cys - s * 0.3f, s);
                    case 1: {
                      const float r = s * 1.35f;
                      const float d2 = (px - cx) * (px - cx) + (py - cys) * (py - cys);
                      const bool ring = d2 <= r * r && d2 >= (r - s * 0.35f) * (r - s * 0.35f);
                      const bool hands = near_segment(px, py, cx, cys, cx, cys - r * 0.7f, s * 0.16f) ||
                                         near_segment(px, py, cx, cys, cx + r * 0.55f, cys, s * 0.16f);
                      return ring || hands;
                    }
                    default:
                      return (std::fabs(px - cx) <= s * 0.3f && std::fabs(py - cys) <= s * 1.2f) ||
                             (std::fabs(py - cys) <= s * 0.3f && std::fabs(px - cx) <= s * 1.2f);
                  }
                }));
    }
    return out;
  };
}

// The busy icon's sheet, RGBA rows top to bottom: step n (row n / 4, column
// n % 4) a ring of twelve dots, dot n bright and the three before it
// fading behind it, the rest dim.
inline std::vector<uint8_t> sample_busy_sheet_rgba() {
  using namespace picture;
  const uint32_t cell = kSampleSheetCell, columns = uint32_t(ui_constants::kIconSheetColumns);
  const uint32_t steps = uint32_t(ui_constants::kIconSteps);
  std::vector<uint8_t> p;
  const float pi = 3.14159265f, c = float(cell) / 2.0f, ring = float(cell) * 0.36f, dot = float(cell) * 0.085f;
  for (uint32_t y = 0; y < kSampleSheetHeight; ++y)
    for (uint32_t x = 0; x < kSampleSheetWidth; ++x) {
      const uint32_t step = (y / cell) * columns + x / cell;
      SampleRgba out{0, 0, 0, 0};
      for (uint32_t k = 0; k < steps; ++k) {
        const float a = 2.0f * pi * float(k) / float(steps);
        const float cx = c + ring * std::sin(a), cy = c - ring * std::cos(a);
        const uint32_t behind = (step + steps - k) % steps;  // 0: the bright dot
        const uint8_t level = behind < 4 ? uint8_t(255 - 50 * behind) : uint8_t(70);
        out = mix(out, {level, level, level, 255}, coverage(x % cell, y % cell, [&](float px, float py) {
                    return in_circle(px, py, cx, cy, dot);
                  }));
      }
      p.insert(p.end(), {out.r, out.g, out.b, out.a});
    }
  return p;
}

// The marks and consumables above, as the toolkit asks for them.
inline std::vector<SampleUiPicture> sample_mark_pictures() {
  namespace fc = frontend_constants;
  namespace hc = hud_constants;
  namespace uc = ui_constants;
  std::vector<SampleUiPicture> out;
  out.push_back({fc::kAwardEarnedImage, kSampleAwardSide, kSampleAwardSide, sample_award_mark_painter(true, kSampleAwardSide)});
  out.push_back({fc::kAwardOpenImage, kSampleAwardSide, kSampleAwardSide, sample_award_mark_painter(false, kSampleAwardSide)});
  out.push_back({uc::kCalloutMarkEarned, 20, 20, sample_award_mark_painter(true, 20)});
  out.push_back({uc::kCalloutMarkOpen, 20, 20, sample_award_mark_painter(false, 20)});
  out.push_back({hc::kAwardReachedImage, 8, 8, sample_award_mark_painter(true, 8)});
  out.push_back({hc::kAwardPendingImage, 8, 8, sample_award_mark_painter(false, 8)});
  for (int32_t i = 0; i < 6; ++i)
    out.push_back({fc::kConsumableImages[i], kSampleBadgeSide, kSampleBadgeSide, sample_consumable_painter(i, kSampleBadgeSide)});
  return out;
}

// The painter of a loader image of the data root drawn by code, or none
// (the loader's plain pattern then).
inline SamplePainter sample_loader_painter(std::string_view name, uint32_t width, uint32_t) {
  namespace fc = frontend_constants;
  if (name == fc::kSocialAllowancePicture) return sample_social_friends_painter(width);
  if (name == fc::kSocialRequestsPicture) return sample_social_requests_painter(width);
  if (name == fc::kSocialThirdPicture) return sample_social_players_painter(width);
  return {};
}

}  // namespace vantor::tools
