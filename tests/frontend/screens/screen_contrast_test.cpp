// The screens' texts against what stands behind them: each pair of a text's
// colour and its background, built from the colour palette and the looks
// the screens draw with (a frame or panel picture of the sample data, the
// palette colour it is tinted with, what shows through it), meets the
// contrast ratio accessibility guidance asks of text, 4.5 to 1.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "frontend/constants.h"
#include "tools/sample_ui.h"
#include "ui/constants.h"
#include "ui/hud/hud_constants.h"
#include "ui/toolkit/ui_palette.h"
#include "render/floating_messages/constants.h"

namespace vantor {
namespace {

namespace uc = ui_constants;
namespace hc = hud_constants;
namespace ft = floating_text_constants;

struct Rgb {
  double r, g, b;
};

double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double luminance(const Rgb& c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }
double contrast(const Rgb& a, const Rgb& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb clamp(const Rgb& c) {
  auto f = [](double x) { return std::min(1.0, std::max(0.0, x)); };
  return {f(c.r), f(c.g), f(c.b)};
}

const Vec4& palette(int32_t entry) { return ui_colour_palette[entry]; }
Rgb rgb(const Vec4& c) { return clamp({c.x, c.y, c.z}); }
Vec4 lerp(const Vec4& a, const Vec4& b, float w) {
  return {a.x + (b.x - a.x) * w, a.y + (b.y - a.y) * w, a.z + (b.z - a.z) * w, a.w + (b.w - a.w) * w};
}

// A sample picture's colour by name (a skin's piece or a plain image).
tools::SampleRgba picture(const char* name) {
  for (const tools::SampleUiImage& image : tools::sample_ui_images())
    if (std::strcmp(image.name, name) == 0) return image.colour;
  ADD_FAILURE() << "no sample picture " << name;
  return {0, 0, 0, 0};
}

// The picture tinted by the colour, laid over what shows through it.
Rgb tinted(const char* name, const Vec4& tint, const Rgb& under) {
  const tools::SampleRgba p = picture(name);
  const double a = p.a / 255.0 * tint.w;
  return clamp({p.r / 255.0 * tint.x * a + under.r * (1.0 - a), p.g / 255.0 * tint.y * a + under.g * (1.0 - a),
                p.b / 255.0 * tint.z * a + under.b * (1.0 - a)});
}

constexpr Rgb kBlack{0.0, 0.0, 0.0};
constexpr Rgb kWhite{1.0, 1.0, 1.0};

// The picture tinted by the colour, laid over what shows through it by the
// frame's blend: 10 over it by the picture's cover, 11 lightening it by the
// picture's colour (a light scene shows through a dark tint).
Rgb blended(int32_t blend, const char* name, const Vec4& tint, const Rgb& under) {
  const tools::SampleRgba p = picture(name);
  const double a = p.a / 255.0 * tint.w;
  const Rgb s = clamp({p.r / 255.0 * tint.x, p.g / 255.0 * tint.y, p.b / 255.0 * tint.z});
  if (blend == 10) return clamp({s.r + under.r * (1.0 - a), s.g + under.g * (1.0 - a), s.b + under.b * (1.0 - a)});
  if (blend == 11) return clamp({s.r + under.r * (1.0 - s.r), s.g + under.g * (1.0 - s.g), s.b + under.b * (1.0 - s.b)});
  ADD_FAILURE() << "no rule for blend " << blend;
  return under;
}

struct Pair {
  std::string name;
  Rgb text, background;
};

// A text as it shows: its colour laid over the background by its alpha (a
// half-clear text takes half its background's colour).
Pair shown(std::string name, const Vec4& text, const Rgb& background) {
  const double a = std::min(1.0, std::max(0.0, double(text.w)));
  const Rgb t = rgb(text);
  return {std::move(name),
          {t.r * a + background.r * (1.0 - a), t.g * a + background.g * (1.0 - a), t.b * a + background.b * (1.0 - a)},
          background};
}

// The fades behind a pressed button or a selected row pass from their first
// colour to their second: both ends and the middle.
std::vector<float> fade_steps() { return {0.0f, 0.5f, 1.0f}; }

std::vector<Pair> pairs() {
  ui_colour_palette_refresh();
  std::vector<Pair> out;
  const Vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
  // The HUD's texts (name, score, team, the target; the four-player cards
  // on the same rows) on its row pictures over the dark around the field.
  for (const char* row : {hc::kRowIconImages[0], hc::kRowIconImages[1], hc::kRowIconImages[2], hc::kRowElementImageC,
                          hc::kRowIconImagesB[0], hc::kRowIconImagesB[2]})
    out.push_back(shown(std::string("HUD text on ") + row, palette(hc::kTextColour), tinted(row, white, kBlack)));
  for (int32_t c : {hc::kClockWarningColour, hc::kClockWarningColour2})
    out.push_back(shown("the clock's warning colour " + std::to_string(c), palette(c),
                        tinted(hc::kGeneralBarImage, white, kBlack)));
  // Floating labels and messages, young to old, on their own outline (what
  // stands between them and a kill's white burst) and on the dark field.
  for (float w : fade_steps()) {
    const Vec4 label = lerp(palette(ft::kLabelColourFirst), palette(ft::kLabelColourFirst + 1), w);
    const Vec4 message = lerp(palette(ft::kMessageColourFirst), palette(ft::kMessageColourFirst + 1), w);
    out.push_back(shown("floating label on its outline, age " + std::to_string(w), label,
                        rgb(palette(ft::kTextThirdColour))));
    out.push_back(shown("floating label on the dark, age " + std::to_string(w), label, kBlack));
    out.push_back(shown("floating message on its outline, age " + std::to_string(w), message,
                        rgb(palette(ft::kTextThirdColour))));
  }
  EXPECT_EQ(palette(ft::kTextThirdColour).w, 1.0f) << "an outline that shows through would hold nothing back";
  // A pressed button (the exit dialog's YES, the buy dialog's button): its
  // label on its background picture tinted by the fade and by the flash.
  const char* button = uc::kFrameBackgroundFirst.names[8];
  for (float w : fade_steps())
    out.push_back(shown("a pressed button's label, fade " + std::to_string(w), palette(uc::kButtonLabelColour),
                        tinted(button, lerp(palette(uc::kColourPairEntries[0]), palette(uc::kColourPairEntries[0] + 1), w),
                               kBlack)));
  out.push_back(shown("a button's label", palette(uc::kButtonLabelColour),
                      tinted(button, palette(uc::kButtonBackgroundColour), kBlack)));
  // A list's selected row under its highlight (the fade of kind 0 for an
  // enabled row, kind 1 for a disabled one, as the entry shop's CONTINUE
  // before an entry is owned), and a disabled row on the list.
  const char* highlight = uc::kListHighlightPictures.names[8];
  for (float w : fade_steps()) {
    out.push_back(shown("a selected row, fade " + std::to_string(w), palette(uc::kListEnabledColour),
                        tinted(highlight, lerp(palette(uc::kColourPairEntries[0]), palette(uc::kColourPairEntries[0] + 1), w),
                               kBlack)));
    out.push_back(shown("a selected disabled row, fade " + std::to_string(w), palette(uc::kListDisabledColour),
                        tinted(highlight, lerp(palette(uc::kColourPairEntries[1]), palette(uc::kColourPairEntries[1] + 1), w),
                               kBlack)));
  }
  out.push_back(shown("a disabled row", palette(uc::kListDisabledColour),
                      tinted(uc::kFrameSoftFill.names[8], palette(uc::kListPanelBackColour), kBlack)));
  // The value rows of a result's table: white texts on the rows' two
  // colours, and on a selected row's fade.
  const char* value_row = uc::kValueRowFramePlain.names[8];
  for (int32_t entry : {uc::kValueRowEvenColour, uc::kValueRowOddColour})
    out.push_back(shown("a value row, colour " + std::to_string(entry), palette(0), tinted(value_row, palette(entry), kBlack)));
  for (float w : fade_steps())
    out.push_back(shown("a selected value row, fade " + std::to_string(w), palette(0),
                        tinted(value_row,
                               lerp(palette(uc::kColourPairEntries[uc::kValueRowSelectionFade]),
                                    palette(uc::kColourPairEntries[uc::kValueRowSelectionFade] + 1), w),
                               kBlack)));
  // The grid callout's rows over the scene behind it, from dark to light
  // (the grid's cells and a fading dialog show through).
  for (const Rgb& under : {kBlack, kWhite})
    for (int32_t entry : {uc::kValueRowEvenColour, uc::kValueRowOddColour})
      out.push_back(shown("a callout row, colour " + std::to_string(entry) + ", over " + (under.r > 0.5 ? "light" : "dark"),
                          palette(0), blended(uc::kCalloutRowWord, value_row, palette(entry), under)));
  // A waiting slot's badge on the local join page, on the slot's light body:
  // its soft rim lightening its soft fill.
  const Rgb body = blended(uc::kSoftBlendBits, uc::kFrameSoftRim.names[4], palette(uc::kSoftRimColour),
                           blended(uc::kSoftBlendBits, uc::kFrameSoftFill.names[8], palette(uc::kSoftFillColour), kBlack));
  for (const Vec4& badge : frontend_constants::kJoinWaitingColours)
    out.push_back(shown("a waiting join badge", badge, body));
  return out;
}

TEST(ScreenContrast, EveryTextReadsOnItsBackground) {
  for (const Pair& p : pairs()) {
    const double ratio = contrast(p.text, p.background);
    EXPECT_GE(ratio, 4.5) << p.name << ": text (" << p.text.r << ", " << p.text.g << ", " << p.text.b << ") on ("
                          << p.background.r << ", " << p.background.g << ", " << p.background.b << ")";
  }
}

// The measure itself, on the pairs the guidance gives.
TEST(ScreenContrast, TheRatioIsTheGuidancesOne) {
  EXPECT_NEAR(contrast({1, 1, 1}, {0, 0, 0}), 21.0, 1e-9);
  EXPECT_NEAR(contrast({1, 1, 1}, {1, 1, 1}), 1.0, 1e-9);
  EXPECT_NEAR(contrast({118 / 255.0, 118 / 255.0, 118 / 255.0}, {1, 1, 1}), 4.54, 0.01);
}

}  // namespace
}  // namespace vantor
