// The sample images: a 16 x 16 picture of four 8 x 8 squares of known
// colours, as a PNG (with the alpha below) and as a JPEG (opaque), kept in
// the sample root where the title's texture loader looks for them.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vantor::tools {

inline constexpr uint32_t kSampleImageSide = 16;
inline constexpr const char* kSamplePngName = "sample_squares.png";
inline constexpr const char* kSampleJpegName = "sample_squares.jpg";
// Relative to the game data root.
inline constexpr const char* kSampleImageFolder = "media/textures";

struct SampleRgba {
  uint8_t r, g, b, a;
};

// Top-left, top-right, bottom-left, bottom-right.
inline constexpr SampleRgba kSampleSquares[4] = {
    {200, 40, 40, 255}, {40, 200, 40, 160}, {40, 40, 200, 96}, {220, 220, 60, 255}};

// The PNG's pixel; the JPEG has the same colours with alpha 255.
inline SampleRgba sample_image_pixel(uint32_t x, uint32_t y) {
  const uint32_t half = kSampleImageSide / 2;
  return kSampleSquares[(y < half ? 0 : 2) + (x < half ? 0 : 1)];
}

// The images the title's named-texture loader finds (paths relative to the
// game data root): the three shared textures, one image under asset variant
// 1's folder only, one under the common folder only, and a packed pair with
// its companion.
struct SampleLoaderImage {
  const char* path;
  const char* name;  // as the loader is asked for it
  uint32_t width, height;
};
inline constexpr SampleLoaderImage kSampleLoaderImages[] = {
    {"media/shared/backdrop.png", "shared/backdrop.png", 64, 36},
    {"media/shared/glow.png", "shared/glow.png", 32, 32},
    {"media/shared/line.png", "shared/line.png", 16, 4},
    {"media/hd/ui/panel_frame.png", "ui/panel_frame.png", 24, 24},
    {"media/ui/button_face.png", "ui/button_face.png", 20, 10},
    {"media/ui/logo_pair.png", "ui/logo_pair.png", 8, 8},
    {"media/ui/logo_pair_alpha2.png", nullptr, 8, 8},
    // The pictures of the sample's render-object parts.
    {"media/parts/part_core.png", "parts/part_core.png", 16, 16},
    {"media/parts/part_rim.png", "parts/part_rim.png", 16, 16},
    {"media/parts/participant_body.png", "parts/participant_body.png", 16, 16},
    // The front-end scene's overlay and its line items' two textures.
    {"media/scene/overlay.png", "scene/overlay.png", 32, 32},
    {"media/scene/line_a.png", "scene/line_a.png", 16, 4},
    {"media/scene/line_b.png", "scene/line_b.png", 16, 4},
    // The start-up image and the sign-in prompt's two images.
    {"media/ui/startup_mark.png", "ui/startup_mark.png", 64, 64},
    {"media/ui/signin_mark.png", "ui/signin_mark.png", 64, 64},
    {"media/ui/signin_glow.png", "ui/signin_glow.png", 96, 96},
    // The information pages' pictures, and the controls layout's two.
    {"media/info/basics_move.png", "info/basics_move.png", 48, 48},
    {"media/info/basics_aim.png", "info/basics_aim.png", 48, 48},
    {"media/info/basics_shoot.png", "info/basics_shoot.png", 48, 48},
    {"media/info/basics_boost.png", "info/basics_boost.png", 48, 48},
    {"media/info/basics_pickup.png", "info/basics_pickup.png", 48, 48},
    {"media/info/basics_score.png", "info/basics_score.png", 48, 48},
    {"media/info/kinds_swarm.png", "info/kinds_swarm.png", 48, 48},
    {"media/info/kinds_chaser.png", "info/kinds_chaser.png", 48, 48},
    {"media/info/kinds_spinner.png", "info/kinds_spinner.png", 48, 48},
    {"media/info/kinds_splitter.png", "info/kinds_splitter.png", 48, 48},
    {"media/info/kinds_drifter.png", "info/kinds_drifter.png", 48, 48},
    {"media/info/kinds_tumbler.png", "info/kinds_tumbler.png", 48, 48},
    {"media/ui/layout_pad.png", "ui/layout_pad.png", 96, 64},
    {"media/ui/layout_pad_alt.png", "ui/layout_pad_alt.png", 96, 64},
    // The social hub's three pictures and the request entries' icons.
    {"media/social/allowance.png", "social/allowance.png", 64, 64},
    {"media/social/requests.png", "social/requests.png", 64, 64},
    {"media/social/third.png", "social/third.png", 64, 64},
    {"media/social/request_gift.png", "social/request_gift.png", 24, 24},
    {"media/social/request_help.png", "social/request_help.png", 24, 24},
};

// The path ribbons' strip and sweep textures (asked for as the bare name
// with the requests' suffixes), flat colours.
struct SampleFlatImage {
  const char* path;
  uint32_t width, height;
  SampleRgba colour;
};
inline constexpr const char kSampleRibbonTexture[] = "ribbons/flare";
inline constexpr const char kSampleRibbonSweep[] = "ribbons/sweep";
inline constexpr SampleFlatImage kSampleRibbonImages[] = {
    {"media/ribbons/flare_strip.png", 16, 4, {255, 190, 110, 255}},
    {"media/ribbons/sweep_sweep_a.png", 16, 4, {255, 255, 255, 255}},
};
// The keyed marker's picture: one bright opaque colour, so the marker shows
// over the lit field.
inline constexpr SampleFlatImage kSampleMarkerImage = {"media/parts/marker.png", 16, 16, {255, 240, 120, 255}};
// The award emitters' sparkle: a four-pointed star, opaque at its middle,
// fading along its arms and round it.
inline constexpr const char kSampleSparkleImagePath[] = "media/parts/sparkle.png";
inline constexpr uint32_t kSampleSparkleImageSide = 16;
inline SampleRgba sample_sparkle_pixel(uint32_t x, uint32_t y) {
  const float c = float(kSampleSparkleImageSide - 1) * 0.5f;
  const float dx = std::fabs(float(x) - c) / c, dy = std::fabs(float(y) - c) / c;
  const float glow = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
  const float arms = std::max(std::max(0.0f, 1.0f - dx) * std::max(0.0f, 1.0f - 4.0f * dy),
                              std::max(0.0f, 1.0f - dy) * std::max(0.0f, 1.0f - 4.0f * dx));
  const float a = std::min(1.0f, glow * glow + arms);
  return {255, 250, uint8_t(200 + 55 * a), uint8_t(255.0f * a)};
}

// The menu scene's textures (asked for as the path under media/): the
// drum's, the three glow layers', two tier-mark pairs and the localised
// label textures, flat colours (the tag glyphs and the label ids' marks
// are drawn: tools/sample_menu_pictures.h).
inline constexpr SampleFlatImage kSampleMenuImages[] = {
    {"media/menu/tube.png", 16, 16, {90, 150, 230, 140}},
    {"media/menu/glow_1.png", 16, 16, {120, 220, 255, 200}},
    {"media/menu/glow_2.png", 16, 16, {255, 230, 140, 180}},
    // The face glow stays dim: the tile's number and mark are added on it.
    {"media/menu/glow_3.png", 16, 16, {60, 100, 130, 120}},
    {"media/menu/mark_lit_a.png", 8, 8, {255, 220, 90, 255}},
    {"media/menu/mark_dim_a.png", 8, 8, {70, 80, 110, 255}},
    {"media/menu/mark_lit_b.png", 8, 8, {140, 255, 160, 255}},
    {"media/menu/mark_dim_b.png", 8, 8, {60, 90, 80, 255}},
    {"media/menu/label_en_0.png", 32, 16, {255, 150, 90, 230}},
    {"media/menu/label_en_1.png", 32, 16, {255, 150, 115, 230}},
    {"media/menu/label_en_2.png", 32, 16, {255, 150, 140, 230}},
    {"media/menu/label_en_5.png", 32, 16, {255, 150, 165, 230}},
    {"media/menu/label_en_6.png", 32, 16, {255, 150, 190, 230}},
    {"media/menu/label_fr_0.png", 32, 16, {255, 170, 90, 230}},
    {"media/menu/label_fr_1.png", 32, 16, {255, 170, 115, 230}},
    {"media/menu/label_fr_2.png", 32, 16, {255, 170, 140, 230}},
    {"media/menu/label_fr_5.png", 32, 16, {255, 170, 165, 230}},
    {"media/menu/label_fr_6.png", 32, 16, {255, 170, 190, 230}},
    {"media/menu/label_de_0.png", 32, 16, {255, 190, 90, 230}},
    {"media/menu/label_de_1.png", 32, 16, {255, 190, 115, 230}},
    {"media/menu/label_de_2.png", 32, 16, {255, 190, 140, 230}},
    {"media/menu/label_de_5.png", 32, 16, {255, 190, 165, 230}},
    {"media/menu/label_de_6.png", 32, 16, {255, 190, 190, 230}},
    {"media/menu/label_it_0.png", 32, 16, {255, 210, 90, 230}},
    {"media/menu/label_it_1.png", 32, 16, {255, 210, 115, 230}},
    {"media/menu/label_it_2.png", 32, 16, {255, 210, 140, 230}},
    {"media/menu/label_it_5.png", 32, 16, {255, 210, 165, 230}},
    {"media/menu/label_it_6.png", 32, 16, {255, 210, 190, 230}},
    {"media/menu/label_es_0.png", 32, 16, {255, 230, 90, 230}},
    {"media/menu/label_es_1.png", 32, 16, {255, 230, 115, 230}},
    {"media/menu/label_es_2.png", 32, 16, {255, 230, 140, 230}},
    {"media/menu/label_es_5.png", 32, 16, {255, 230, 165, 230}},
    {"media/menu/label_es_6.png", 32, 16, {255, 230, 190, 230}},
};

// Pixel (x, y) of loader image i.
inline SampleRgba sample_loader_pixel(uint32_t image, uint32_t x, uint32_t y) {
  return {uint8_t(30 + 40 * image), uint8_t(x * 8), uint8_t(y * 8), uint8_t(255 - 16 * image)};
}

}  // namespace vantor::tools
