// The widget toolkit's sample content: the frame skins of the framed looks
// (a flat colour per piece), the plain border, a plain image, and the five
// UI fonts drawn from one monospace ASCII font of 8 x 16 cells, each font
// with its own page and descriptor metrics.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/constants.h"
#include "frontend/online_screens/constants.h"
#include "render/immediate/constants.h"
#include "tools/sample_hints.h"
#include "tools/sample_images.h"
#include "ui/constants.h"
#include "ui/hud/hud_constants.h"

namespace vantor::tools {

// Relative to the game data root: the folder of asset variant 1.
inline constexpr const char* kUiImageFolder = "media/hd";
// The built-in images' sides: the close marker's, the cells' mark's.
inline constexpr uint32_t kSampleBuiltinImageSides[2] = {20, 16};

// Pixel (x, y) of a picture drawn by code.
using SamplePainter = std::function<SampleRgba(uint32_t x, uint32_t y)>;

struct SampleUiImage {
  const char* name;  // as the toolkit asks for it
  uint32_t width, height;
  SampleRgba colour;
};
// A picture of the toolkit drawn by code.
struct SampleUiPicture {
  const char* name;  // as the toolkit asks for it
  uint32_t width, height;
  SamplePainter paint;
};
std::vector<SampleUiPicture> sample_ui_pictures();

// The pictures drawn by code (buttons, check boxes, the pad, the title's
// logo and glow), further down.
SamplePainter sample_button_painter(std::string_view key, bool lighter, uint32_t side);
SamplePainter sample_check_painter(bool on, uint32_t width, uint32_t height);
SamplePainter sample_title_logo_painter(uint32_t width, uint32_t height);
SamplePainter sample_title_glow_painter(uint32_t width, uint32_t height);

// A skin's corners, edges and centre: sizes and flat colours.
struct SampleSkin {
  const char* const* names;  // nine, a null centre for the hollow looks
  uint32_t corner;           // corner side; also the edges' thickness
  uint32_t stretch;          // the edges' other side and the centre's sides
  SampleRgba corner_colour, edge_colour, centre_colour;
};

inline constexpr SampleSkin kSampleSkins[] = {
    {ui_constants::kFrameBackgroundFirst.names, 12, 4, {250, 250, 250, 255}, {220, 220, 220, 255}, {190, 190, 190, 255}},
    {ui_constants::kFrameBackgroundSecond.names, 12, 4, {250, 230, 230, 255}, {220, 200, 200, 255}, {190, 170, 170, 255}},
    {ui_constants::kFrameSoftFill.names, 8, 4, {255, 255, 255, 255}, {235, 235, 235, 255}, {160, 160, 160, 255}},
    {ui_constants::kFrameSoftRim.names, 8, 4, {255, 255, 255, 255}, {128, 128, 128, 255}, {0, 0, 0, 0}},
    {ui_constants::kFrameSolidFill.names, 8, 4, {255, 255, 255, 255}, {235, 235, 235, 255}, {160, 160, 160, 255}},
    {ui_constants::kFrameSolidRim.names, 8, 4, {255, 255, 255, 255}, {128, 128, 128, 255}, {0, 0, 0, 0}},
    // The value rows' frames (plain, the joined style's first and other
    // rows) and the joined style's divider: white, so the parity colours
    // show; the divider a thin rim.
    {ui_constants::kValueRowFramePlain.names, 6, 4, {255, 255, 255, 255}, {240, 240, 240, 255}, {225, 225, 225, 255}},
    {ui_constants::kValueRowFrameFirst.names, 6, 4, {255, 255, 255, 255}, {235, 235, 245, 255}, {220, 220, 235, 255}},
    {ui_constants::kValueRowFrameOther.names, 6, 4, {245, 245, 255, 255}, {230, 230, 245, 255}, {215, 215, 235, 255}},
    {ui_constants::kValueRowDivider.names, 4, 4, {200, 200, 200, 255}, {160, 160, 160, 255}, {0, 0, 0, 0}},
};

// The icons named by format: the record items' default keys and the detail
// lines' two icons; made once, so the names stay put.
inline const std::vector<std::string>& sample_list_icon_names() {
  static const std::vector<std::string> names = [] {
    namespace uc = ui_constants;
    std::vector<std::string> out;
    char name[160];
    for (const char* key : uc::kRecordItemIconKeys) {
      std::snprintf(name, sizeof name, uc::kRecordItemIconFormat, key);
      out.push_back(name);
    }
    for (const char* icon : {uc::kDetailPrimaryIcon, uc::kDetailSecondaryIcon}) {
      std::snprintf(name, sizeof name, uc::kIconLabelFormat, uc::kIconLabelFixedPart, icon);
      out.push_back(name);
    }
    return out;
  }();
  return names;
}

// Every image: the skins' pieces, the plain border and a plain image.
inline constexpr const char* kSamplePlainImageName = "ui/plain.png";
// The flip-book's frames.
inline constexpr const char* kSampleFlipFrames[3] = {"ui/flip_0.png", "ui/flip_1.png", "ui/flip_2.png"};
inline constexpr uint32_t kSampleTitleLogoWidth = 480, kSampleTitleLogoHeight = 120;
inline constexpr uint32_t kSampleTitleGlowWidth = 640, kSampleTitleGlowHeight = 200;
inline constexpr SampleRgba kSamplePlainImageColour = {40, 200, 120, 255};
inline constexpr uint32_t kSamplePlainImageWidth = 32, kSamplePlainImageHeight = 16;
inline constexpr uint32_t kSampleIconSide = 12;
inline constexpr uint32_t kSampleBadgeSide = 32, kSampleAwardSide = 24;
// The button keys: START, A, B, X, Y, the left and right shoulders, BACK and
// the d-pad, by icon kind.
inline constexpr uint32_t kSampleKeySide = 24;
inline constexpr const char* kSampleKeyNames[ui_constants::kIconKinds] = {"START", "A",    "B",    "X",   "Y",
                                                                         "LB",    "RB",   "BACK", "DPAD"};
inline constexpr SampleRgba kSampleKeyColours[ui_constants::kIconKinds] = {
    {220, 220, 220, 255}, {60, 190, 70, 255}, {210, 50, 50, 255},  {50, 100, 220, 255}, {230, 200, 40, 255},
    {90, 90, 130, 255},   {90, 90, 130, 255}, {150, 150, 150, 255}, {110, 110, 110, 255},
};
// The animated icon's sheet: twelve cells in rows of four, each a shade of
// its own, so the steps tell apart.
inline constexpr uint32_t kSampleSheetCell = uint32_t(ui_constants::kIconCellPixels);
inline std::vector<SampleUiImage> sample_ui_images() {
  std::vector<SampleUiImage> out;
  for (const SampleSkin& s : kSampleSkins)
    for (int i = 0; i < 9; ++i) {
      if (s.names[i] == nullptr) continue;
      if (i < 4) out.push_back({s.names[i], s.corner, s.corner, s.corner_colour});
      if (i == 4 || i == 5) out.push_back({s.names[i], s.corner, s.stretch, s.edge_colour});
      if (i == 6 || i == 7) out.push_back({s.names[i], s.stretch, s.corner, s.edge_colour});
      if (i == 8) out.push_back({s.names[i], s.stretch, s.stretch, s.centre_colour});
    }
  out.push_back({ui_constants::kFrameBorderImage, 6, 6, {255, 255, 255, 255}});
  out.push_back({kSamplePlainImageName, kSamplePlainImageWidth, kSamplePlainImageHeight, kSamplePlainImageColour});
  // The list's two hint pictures.
  // The footer's two count pictures.
  out.push_back({ui_constants::kFooterCountImages[0], kSampleIconSide, kSampleIconSide, {240, 200, 60, 255}});
  out.push_back({ui_constants::kFooterCountImages[1], kSampleIconSide, kSampleIconSide, {120, 220, 240, 255}});
  out.push_back({ui_constants::kListHintImageA, kSampleIconSide, kSampleIconSide, {230, 180, 60, 255}});
  out.push_back({ui_constants::kListHintImageB, kSampleIconSide, kSampleIconSide, {60, 180, 230, 255}});
  // The in-play HUD's panel skins, bars, marks and badges: dim greys and
  // blues, so the HUD's green text stands apart from them.
  namespace hc = hud_constants;
  const uint32_t row_w = uint32_t(hc::kRowWidth), bar_w = uint32_t(hc::kBarWidth);
  for (int i = 0; i < 3; ++i) {
    out.push_back({hc::kRowIconImages[i], row_w, uint32_t(hc::kRowHeight), {48, 48, uint8_t(64 + 16 * i), 200}});
    out.push_back({hc::kRowIconImagesB[i], row_w, uint32_t(hc::kRowTallHeight), {56, 56, uint8_t(72 + 16 * i), 200}});
    out.push_back({hc::kAwardBodyImages[i], 100, 8, {uint8_t(90 + 30 * i), 90, 110, 255}});
  }
  out.push_back({hc::kRowElementImageC, row_w, uint32_t(hc::kRowHeight), {44, 44, 60, 200}});
  out.push_back({hc::kRowElementImageD, row_w, uint32_t(hc::kRowHeight), {60, 44, 44, 200}});
  out.push_back({hc::kGeneralBarImage, bar_w, 36, {40, 40, 80, 200}});
  out.push_back({hc::kGaugeImage, 32, 32, {200, 120, 40, 255}});
  out.push_back({hc::kGaugeFrameImage, bar_w, 36, {120, 120, 140, 255}});
  out.push_back({hc::kSideBackImage, 120, 8, {255, 255, 255, 255}});
  out.push_back({hc::kSideFillImage, 120, 8, {255, 255, 255, 255}});
  out.push_back({hc::kSideMarkerImage, 8, 16, {255, 255, 255, 255}});
  out.push_back({hc::kMode5BarImage, bar_w, 40, {40, 60, 100, 200}});
  out.push_back({hc::kMode6BarImage, bar_w, 40, {60, 40, 100, 200}});
  out.push_back({hc::kMode5IconImage, 16, 16, {220, 200, 60, 255}});
  out.push_back({hc::kMode6IconImage, 16, 16, {220, 120, 200, 255}});
  out.push_back({hc::kAwardFillImage, 100, 8, {230, 190, 40, 255}});
  for (const char* name : hc::kStatusIcons) out.push_back({name, 16, 16, {180, 180, 220, 255}});
  for (const char* name : hc::kStatusIconTable) out.push_back({name, 16, 16, {220, 180, 180, 255}});
  out.push_back({hc::kCardPictureImage, uint32_t(hc::kCardPictureSide), uint32_t(hc::kCardPictureSide),
                 {150, 150, 170, 255}});
  // The online HUD's team icon and talking marker (white: tinted by team),
  // and the objective markers.
  out.push_back({hc::kTeamIconImage, uint32_t(hc::kTeamIconWidth), 16, {255, 255, 255, 255}});
  out.push_back({hc::kRosterMarkerImage, 12, 12, {240, 240, 240, 255}});
  out.push_back({hc::kObjectiveMarkerImage, 16, 16, {255, 255, 255, 255}});
  // The gamer picture shown until a person's own picture arrives.
  out.push_back({ui_constants::kGamerPicturePlaceholder, 32, 32, {96, 96, 112, 255}});
  // The item screens' badges (the first row warm, the second cool, lighter
  // with each rank).
  for (int i = 0; i < 6; ++i) {
    out.push_back({frontend_constants::kBadgeImagesA[i], kSampleBadgeSide, kSampleBadgeSide,
                   {uint8_t(200 + 10 * i), uint8_t(90 + 25 * i), 40, 255}});
    out.push_back({frontend_constants::kBadgeImagesB[i], kSampleBadgeSide, kSampleBadgeSide,
                   {40, uint8_t(90 + 25 * i), uint8_t(200 + 10 * i), 255}});
  }
  // The award marks and the six consumables' pictures are drawn
  // (sample_pictures.h).
  // The six profile entries' pictures and the one of an entry not yet there.
  for (int i = 0; i < 6; ++i)
    out.push_back({frontend_constants::kEntryPictures[i], kSampleBadgeSide, kSampleBadgeSide,
                   {uint8_t(220 - 30 * i), 120, uint8_t(60 + 30 * i), 255}});
  out.push_back({frontend_constants::kEntryTileDefaultPicture, kSampleBadgeSide, kSampleBadgeSide, {100, 100, 100, 255}});
  // The after-play screens: the session summary's play-field pictures (a
  // shade per kind) and its default, and the score climb's highlight.
  out.push_back({frontend_constants::kSummaryDefaultPicture, 64, 64, {90, 90, 110, 255}});
  for (const auto& p : frontend_constants::kSummaryFieldPictures)
    out.push_back({p.picture, 64, 64, {uint8_t(60 + 10 * p.kind), 140, uint8_t(220 - 10 * p.kind), 255}});
  out.push_back({frontend_constants::kClimbHighlightImage, 64, 16, {255, 255, 255, 255}});
  // The ranking's busy icon and its rows' separator line.
  out.push_back({frontend_constants::kRankingBusyImage, 24, 24, {200, 200, 220, 255}});
  out.push_back({frontend_constants::kRankingSeparatorImage, 16, 4, {255, 255, 255, 255}});
  for (int i = 0; i < 3; ++i)
    out.push_back({frontend_constants::kRecordsViewIconImages[i], 20, 20, {uint8_t(90 + 60 * i), 180, 230, 255}});
  // The game kinds' information pictures, a shade per line.
  for (int i = 0; i < 4; ++i) {
    out.push_back({online_screen_constants::kKindAPictures[i], 32, 32, {uint8_t(80 + 40 * i), 120, 220, 255}});
    out.push_back({online_screen_constants::kKindBPictures[i], 32, 32, {220, uint8_t(80 + 40 * i), 120, 255}});
  }
  // The image items' fixed and variant pictures, the titled icon panel's
  // band tints and the framed notice's picture.
  namespace uc = ui_constants;
  out.push_back({uc::kImageItemPictureA, 32, 32, {200, 200, 200, 255}});
  for (int i = 0; i < 3; ++i) {
    out.push_back({uc::kImageItemVariantsA[i], 32, 32, {uint8_t(120 + 40 * i), 160, 200, 255}});
    out.push_back({uc::kImageItemVariantsB[i], 32, 32, {200, uint8_t(120 + 40 * i), 160, 255}});
  }
  out.push_back({uc::kIconPanelBodyPicture, 8, 8, {255, 255, 255, 90}});
  out.push_back({uc::kIconPanelHeaderPicture, 8, 8, {255, 255, 255, 120}});
  out.push_back({uc::kNoticePicture, 24, 24, {120, 200, 240, 255}});
  // The slider's track pieces and knob, the dial's face, overlay, hand and
  // fill, the hint notice's icon and a three-frame flip-book.
  for (const char* name : uc::kSliderTrackImages) out.push_back({name, 6, 6, {120, 130, 160, 255}});
  out.push_back({uc::kSliderKnobImage, 12, 16, {230, 230, 240, 255}});
  out.push_back({uc::kDialFaceImage, 64, 64, {60, 70, 90, 255}});
  out.push_back({uc::kDialOverlayImage, 16, 8, {240, 200, 80, 255}});
  out.push_back({uc::kDialHandImage, 4, 28, {240, 240, 240, 255}});
  out.push_back({uc::kDialFillImage, 64, 64, {80, 200, 120, 200}});
  out.push_back({kSampleHintIconName, kSampleIconSide, kSampleIconSide, {250, 220, 90, 255}});
  for (int i = 0; i < 3; ++i) out.push_back({kSampleFlipFrames[i], 16, 16, {uint8_t(80 * i + 60), 90, 200, 255}});
  out.push_back({uc::kRecordPictures[0], 32, 32, {200, 160, 90, 255}});
  out.push_back({uc::kRecordPictures[1], 24, 24, {90, 160, 200, 255}});
  // The lists' pictures: the value row's arrows and marker, the list
  // view's highlight and its status blocks (a shade per mode), the item
  // callout's marks, mark icon and three pointer images, the record items'
  // icons of their default keys and the detail lines' two icons.
  out.push_back({uc::kValueRowArrowA, 12, 12, {90, 200, 90, 255}});
  out.push_back({uc::kValueRowArrowB, 12, 12, {200, 90, 90, 255}});
  out.push_back({uc::kValueRowMarkerImage, 10, 10, {255, 255, 255, 255}});
  out.push_back({uc::kListViewHighlightImage, 16, 16, {255, 255, 255, 96}});
  for (int m = 2; m <= 8; ++m)
    out.push_back({uc::kListStatusImages[m], 32, 32, {uint8_t(60 + 25 * m), 120, uint8_t(240 - 20 * m), 255}});
  out.push_back({uc::kListStatusCustomImage, 32, 32, {200, 200, 80, 255}});
  out.push_back({uc::kCalloutMarkIcon, 20, 20, {220, 120, 60, 255}});
  out.push_back({uc::kCalloutPointerGlow, 24, 24, {255, 255, 255, 120}});
  out.push_back({uc::kCalloutPointerFill, 20, 20, {255, 255, 255, 220}});
  out.push_back({uc::kCalloutPointerEdge, 24, 24, {255, 255, 255, 255}});
  for (const std::string& name : sample_list_icon_names()) out.push_back({name.c_str(), 16, 16, {150, 200, 230, 255}});

  return out;
}

// The animated icon's sheet: twelve cells in rows of four (drawn in
// sample_pictures.h).
inline constexpr uint32_t kSampleSheetWidth = ui_constants::kIconSheetColumns * kSampleSheetCell;
inline constexpr uint32_t kSampleSheetHeight =
    (ui_constants::kIconSteps / ui_constants::kIconSheetColumns) * kSampleSheetCell;

// ---- The font: printable ASCII (32 to 126), 5 x 7 dots each, drawn one dot
// wide and two high from column 1 and row 1 of its 8 x 16 cell. A UI font's
// glyph image is the cell with a clear margin round it, as wide as the
// font's horizontal inset and as high as its vertical inset (given
// negative): the text layout measures a glyph as its image less those
// margins, so the measured box is the cell. Image n of a page (n = code -
// 32) is column n % 16, row n / 16.
inline constexpr uint32_t kFontCellWidth = 8, kFontCellHeight = 16;
inline constexpr uint32_t kFontFirstCode = 32, kFontLastCode = 126;
inline constexpr uint32_t kFontLineHeight = 16;
inline constexpr uint32_t kFontPageColumns = 16;

constexpr bool font_insets_are_margins() {
  for (const ui_constants::UiFontValues& v : ui_constants::kUiFontValues)
    if (v.int_a < 0 || v.int_b > 0) return false;
  return true;
}
static_assert(font_insets_are_margins());

// The glyph images of UI font n and the page that holds them.
struct FontPage {
  uint32_t margin_x, margin_y;  // round the cell in each image
  uint32_t image_width, image_height;
  uint32_t width, height;
};
constexpr FontPage font_page(int32_t font) {
  const ui_constants::UiFontValues& v = ui_constants::kUiFontValues[font];
  FontPage p{};
  p.margin_x = uint32_t(v.int_a);
  p.margin_y = uint32_t(-v.int_b);
  p.image_width = kFontCellWidth + 2 * p.margin_x;
  p.image_height = kFontCellHeight + 2 * p.margin_y;
  p.width = kFontPageColumns * p.image_width;
  p.height = ((kFontLastCode - kFontFirstCode) / kFontPageColumns + 1) * p.image_height;
  return p;
}

// Seven rows of five dots per character, '#' lit.
inline constexpr const char* kFontDots[kFontLastCode - kFontFirstCode + 1] = {
    ".....""....."".....""....."".....""....."".....",  // space
    "..#..""..#..""..#..""..#..""..#..""....."   "..#..",  // !
    ".#.#."".#.#."".....""....."".....""....."".....",  // "
    ".#.#."".#.#.""#####"".#.#.""#####"".#.#."".#.#.",  // #
    "..#.."".####""#.#.."".###.""..#.#""####.""..#..",  // $
    "##...""##..#""...#.""..#.."".#...""#..##""...##",  // %
    ".##..""#..#.""#.#.."".#...""#.#.#""#..#."".##.#",  // &
    "..#..""..#.."".#...""....."".....""....."".....",  // '
    "...#.""..#.."".#..."".#..."".#...""..#..""...#.",  // (
    ".#...""..#..""...#.""...#.""...#.""..#.."".#...",  // )
    ".....""..#..""#.#.#"".###.""#.#.#""..#.."".....",  // *
    ".....""..#..""..#..""#####""..#..""..#.."".....",  // +
    ".....""....."".....""....."".##..""..#.."".#...",  // ,
    ".....""....."".....""#####"".....""....."".....",  // -
    "....."".....""....."".....""....."".##.."".##..",  // .
    ".....""....#""...#.""..#.."".#...""#....""....." ,  // /
    ".###.""#...#""#..##""#.#.#""##..#""#...#"".###.",  // 0
    "..#.."".##..""..#..""..#..""..#..""..#.."".###.",  // 1
    ".###.""#...#""....#""...#.""..#.."".#...""#####",  // 2
    "#####""...#.""..#..""...#.""....#""#...#"".###.",  // 3
    "...#.""..##."".#.#.""#..#.""#####""...#.""...#.",  // 4
    "#####""#....""####.""....#""....#""#...#"".###.",  // 5
    "..##."".#...""#....""####.""#...#""#...#"".###.",  // 6
    "#####""....#""...#.""..#.."".#..."".#..."".#...",  // 7
    ".###.""#...#""#...#"".###.""#...#""#...#"".###.",  // 8
    ".###.""#...#""#...#"".####""....#""...#."".##..",  // 9
    ".....""..##.""..##.""....."".##.."".##.."".....",  // :
    ".....""..##.""..##.""....."".##..""..#.."".#...",  // ;
    "...#.""..#.."".#...""#...."".#...""..#..""...#.",  // <
    ".....""....."  "#####""....."  "#####"".....""....." ,  // =
    ".#...""..#..""...#.""....#""...#.""..#.."".#...",  // >
    ".###.""#...#""....#""...#.""..#..""....."  "..#..",  // ?
    ".###.""#...#""....#"".##.#""#.#.#""#.#.#"".###.",  // @
    ".###.""#...#""#...#""#####""#...#""#...#""#...#",  // A
    "####.""#...#""#...#""####.""#...#""#...#""####.",  // B
    ".###.""#...#""#....""#....""#....""#...#"".###.",  // C
    "###..""#..#.""#...#""#...#""#...#""#..#.""###..",  // D
    "#####""#....""#....""####.""#....""#....""#####",  // E
    "#####""#....""#....""####.""#....""#....""#....",  // F
    ".###.""#...#""#....""#.###""#...#""#...#"".####",  // G
    "#...#""#...#""#...#""#####""#...#""#...#""#...#",  // H
    ".###.""..#..""..#..""..#..""..#..""..#.."".###.",  // I
    "..###""...#.""...#.""...#.""...#.""#..#."".##..",  // J
    "#...#""#..#.""#.#..""##...""#.#..""#..#.""#...#",  // K
    "#....""#....""#....""#....""#....""#....""#####",  // L
    "#...#""##.##""#.#.#""#.#.#""#...#""#...#""#...#",  // M
    "#...#""#...#""##..#""#.#.#""#..##""#...#""#...#",  // N
    ".###.""#...#""#...#""#...#""#...#""#...#"".###.",  // O
    "####.""#...#""#...#""####.""#....""#....""#....",  // P
    ".###.""#...#""#...#""#...#""#.#.#""#..#."".##.#",  // Q
    "####.""#...#""#...#""####.""#.#..""#..#.""#...#",  // R
    ".####""#....""#...."".###.""....#""....#""####.",  // S
    "#####""..#..""..#..""..#..""..#..""..#..""..#..",  // T
    "#...#""#...#""#...#""#...#""#...#""#...#"".###.",  // U
    "#...#""#...#""#...#""#...#""#...#"".#.#.""..#..",  // V
    "#...#""#...#""#...#""#.#.#""#.#.#""#.#.#"".#.#.",  // W
    "#...#""#...#"".#.#.""..#.."".#.#.""#...#""#...#",  // X
    "#...#""#...#"".#.#.""..#..""..#..""..#..""..#..",  // Y
    "#####""....#""...#.""..#.."".#...""#....""#####",  // Z
    ".###."".#..."".#..."".#..."".#..."".#..."".###.",  // [
    ".....""#...."".#...""..#..""...#.""....#"".....",  // backslash
    ".###.""...#.""...#.""...#.""...#.""...#."".###.",  // ]
    "..#.."".#.#.""#...#""....."".....""....."".....",  // ^
    ".....""....."".....""....."".....""....."  "#####",  // _
    ".#...""..#..""...#.""....."".....""....."".....",  // `
    ".....""....."".###.""....#"".####""#...#"".####",  // a
    "#....""#....""#.##.""##..#""#...#""#...#""####.",  // b
    ".....""....."".###.""#....""#....""#...#"".###.",  // c
    "....#""....#"".##.#""#..##""#...#""#...#"".####",  // d
    ".....""....."".###.""#...#""#####""#...."".###.",  // e
    "..##."".#..#"".#...""###.."".#..."".#..."".#...",  // f
    ".....""....."".####""#...#"".####""....#"".###.",  // g
    "#....""#....""#.##.""##..#""#...#""#...#""#...#",  // h
    "..#..""....."".##..""..#..""..#..""..#.."".###.",  // i
    "...#.""....."  "..##.""...#.""...#.""#..#."".##..",  // j
    "#....""#....""#..#.""#.#..""##...""#.#..""#..#.",  // k
    ".##..""..#..""..#..""..#..""..#..""..#.."".###.",  // l
    ".....""....."  "##.#.""#.#.#""#.#.#""#...#""#...#",  // m
    ".....""....."  "#.##.""##..#""#...#""#...#""#...#",  // n
    ".....""....."".###.""#...#""#...#""#...#"".###.",  // o
    ".....""....."  "####.""#...#""####.""#....""#....",  // p
    ".....""....."  ".##.#""#..##"".####""....#""....#",  // q
    ".....""....."  "#.##.""##..#""#....""#....""#....",  // r
    ".....""....."".###.""#...."".###.""....#""####.",  // s
    ".#..."".#...""###.."".#..."".#..."".#..#""..##.",  // t
    ".....""....."  "#...#""#...#""#...#""#..##"".##.#",  // u
    ".....""....."  "#...#""#...#""#...#"".#.#.""..#..",  // v
    ".....""....."  "#...#""#...#""#.#.#""#.#.#"".#.#.",  // w
    ".....""....."  "#...#"".#.#.""..#.."".#.#.""#...#",  // x
    ".....""....."  "#...#""#...#"".####""....#"".###.",  // y
    ".....""....."  "#####""...#.""..#.."".#...""#####",  // z
    "...#.""..#..""..#.."".#...""..#..""..#..""...#.",  // {
    "..#..""..#..""..#..""..#..""..#..""..#..""..#..",  // |
    ".#...""..#..""..#..""...#.""..#..""..#.."".#...",  // }
    ".....""....."".#...""#.#.#""...#.""....."".....",  // ~
};

constexpr bool font_dots_well_formed() {
  for (const char* dots : kFontDots) {
    int n = 0;
    for (; dots[n] != 0; ++n)
      if (dots[n] != '#' && dots[n] != '.') return false;
    if (n != 35) return false;
  }
  return true;
}
static_assert(font_dots_well_formed());

// The letters with a tail (g, j, p, q, y) hold their body in the lower-case
// letters' band from the third dot row and end their tail on the line in the
// UI fonts: their layout measures a text's box from the cap line to the
// line, so what hung lower would stand outside it and touch the next text's
// capitals. The developer view's grid font measures each glyph's descent:
// there they hang a dot row below the line, eight rows of five dots.
struct FontDescender {
  char code;
  const char* dots;
};
inline constexpr FontDescender kFontDescenders[] = {
    {'g', ".....""....."".####""#...#""#...#"".####""....#"".###."},
    {'j', ".....""...#."  ".....""..##.""...#.""...#.""#..#."".##.."},
    {'p', ".....""....."  "####.""#...#""#...#""####.""#....""#...."},
    {'q', ".....""....."  ".####""#...#""#...#"".####""....#""....#"},
    {'y', ".....""....."  "#...#""#...#""#...#"".####""....#"".###."},
};

constexpr bool font_descenders_well_formed() {
  for (const FontDescender& d : kFontDescenders) {
    int n = 0;
    for (; d.dots[n] != 0; ++n)
      if (d.dots[n] != '#' && d.dots[n] != '.') return false;
    if (n != 40) return false;
  }
  return true;
}
static_assert(font_descenders_well_formed());

// Whether dot (column, row) of the cell of code is lit; nothing outside the
// printable range or outside the 5 x 7 dots.
inline bool font_dot_lit(uint32_t code, uint32_t column, uint32_t row) {
  if (code < kFontFirstCode || code > kFontLastCode || column >= 5 || row >= 7) return false;
  return kFontDots[code - kFontFirstCode][row * 5 + column] == '#';
}
// The same for the grid font: a tailed letter's eight rows.
inline bool font_dot_lit_hanging(uint32_t code, uint32_t column, uint32_t row) {
  for (const FontDescender& d : kFontDescenders)
    if (uint32_t(uint8_t(d.code)) == code) return column < 5 && row < 8 && d.dots[row * 5 + column] == '#';
  return font_dot_lit(code, column, row);
}

// Pixel (x, y) of font n's page lit: within an image's cell, column 1 + c
// and rows 1 + 2r, 2 + 2r show dot (c, r), so every letter stands on row 14,
// the last row the layout measures; the margins stay clear.
inline bool font_page_lit(int32_t font, uint32_t x, uint32_t y) {
  const FontPage p = font_page(font);
  const uint32_t image = (y / p.image_height) * kFontPageColumns + x / p.image_width;
  const int64_t cx = int64_t(x % p.image_width) - p.margin_x, cy = int64_t(y % p.image_height) - p.margin_y;
  if (cx < 1 || cy < 1 || cx >= kFontCellWidth || cy >= kFontCellHeight - 1) return false;
  return font_dot_lit(kFontFirstCode + image, uint32_t(cx - 1), uint32_t(cy - 1) / 2);
}

// A w x h image as RGBA: the pixels lit(x, y) names opaque white, the rest
// transparent.
template <typename Lit>
std::vector<uint8_t> lit_pixels_rgba(uint32_t w, uint32_t h, Lit lit) {
  std::vector<uint8_t> p(size_t(w) * h * 4, 0);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x)
      if (lit(x, y)) {
        uint8_t* px = &p[(size_t(y) * w + x) * 4];
        px[0] = px[1] = px[2] = px[3] = 255;
      }
  return p;
}

inline std::vector<uint8_t> font_page_rgba(int32_t font) {
  const FontPage p = font_page(font);
  return lit_pixels_rgba(p.width, p.height, [font](uint32_t x, uint32_t y) { return font_page_lit(font, x, y); });
}

// The developer view's grid font: 256 cells of 16 x 16 pixels on a 256 x 256
// sheet, code c in column c % 16 of row c / 16. Each glyph is the same dots
// in an 8 x 8 box (column 1 + c, row r), every box pixel a 2 x 2 block, so
// a glyph's last dot row ends on the font's baseline (row 13 of a cell at its
// baseline factor). Code 0 is a solid cell: its corner texel fills the
// view's rectangles.
inline constexpr uint32_t kGridSheetSide = 256, kGridSheetCell = 16, kGridGlyphScale = 2;
inline constexpr const char* kGridSheetFile = immediate_constants::kGridFontFile;

inline bool grid_sheet_lit(uint32_t x, uint32_t y) {
  const uint32_t code = (y / kGridSheetCell) * (kGridSheetSide / kGridSheetCell) + x / kGridSheetCell;
  if (code == 0) return true;
  const uint32_t bx = (x % kGridSheetCell) / kGridGlyphScale, by = (y % kGridSheetCell) / kGridGlyphScale;
  return bx >= 1 && font_dot_lit_hanging(code, bx - 1, by);
}

inline std::vector<uint8_t> grid_font_sheet_rgba() {
  return lit_pixels_rgba(kGridSheetSide, kGridSheetSide, grid_sheet_lit);
}

// The descriptor of UI font n. Each character's image is its cell with the
// font's margins; offsets 0 put the cell's top-left corner at (pen x, pen y
// - 16), which is also where the layout measures it. Tab and line feed have
// empty glyphs so they keep their flags; a few kerning pairs are given (the
// layout does not use them).
inline std::string font_descriptor_text(int32_t font) {
  const FontPage p = font_page(font);
  std::string s;
  char line[160];
  std::snprintf(line, sizeof line, "info face=\"%s\" size=16 padding=%u,%u,%u,%u\n", ui_constants::kUiFontNames[font],
                p.margin_y, p.margin_x, p.margin_y, p.margin_x);
  s += line;
  std::snprintf(line, sizeof line, "common lineHeight=%u base=14 scaleW=%u scaleH=%u pages=1\n", kFontLineHeight,
                p.width, p.height);
  s += line;
  s += "page id=0 file=\"page.png\"\n";
  std::snprintf(line, sizeof line, "chars count=%u\n", kFontLastCode - kFontFirstCode + 3);
  s += line;
  s += "char id=9 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=0\n";
  s += "char id=10 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=0\n";
  for (uint32_t code = kFontFirstCode; code <= kFontLastCode; ++code) {
    const uint32_t n = code - kFontFirstCode;
    std::snprintf(line, sizeof line, "char id=%u x=%u y=%u width=%u height=%u xoffset=0 yoffset=0 xadvance=%u\n",
                  code, (n % kFontPageColumns) * p.image_width, (n / kFontPageColumns) * p.image_height,
                  p.image_width, p.image_height, kFontCellWidth);
    s += line;
  }
  s += "kernings count=3\n";
  s += "kerning first=65 second=86 amount=-1\n";
  s += "kerning first=86 second=65 amount=-1\n";
  s += "kerning first=76 second=84 amount=-1\n";
  return s;
}

// The descriptor and page files of UI font n, relative to the game data
// root.
inline std::string font_descriptor_file(int32_t font) {
  return std::string(kUiImageFolder) + "/" + ui_constants::kUiFontFiles[font];
}
inline std::string font_page_file(int32_t font) {
  std::string f = font_descriptor_file(font);
  return f.substr(0, f.rfind('.')) + ".png";
}

// ---- Pictures drawn by code, each pixel the mean of 4 x 4 samples so the
// edges are smooth.

namespace picture {

inline SampleRgba mix(SampleRgba under, SampleRgba over, float amount) {
  const float a = std::clamp(amount, 0.0f, 1.0f) * float(over.a) / 255.0f;
  const auto blend = [a](uint8_t u, uint8_t o) { return uint8_t(std::lround(float(u) * (1.0f - a) + float(o) * a)); };
  const float out_a = a + float(under.a) / 255.0f * (1.0f - a);
  return {blend(under.r, over.r), blend(under.g, over.g), blend(under.b, over.b), uint8_t(std::lround(255.0f * out_a))};
}

// The share of pixel (x, y) inside the shape.
template <typename Inside>
float coverage(uint32_t x, uint32_t y, Inside inside) {
  int n = 0;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) n += inside(float(x) + (float(i) + 0.5f) / 4.0f, float(y) + (float(j) + 0.5f) / 4.0f);
  return float(n) / 16.0f;
}

inline bool in_rounded_rect(float x, float y, float l, float t, float r, float b, float radius) {
  if (x < l || x > r || y < t || y > b) return false;
  const float cx = std::clamp(x, l + radius, r - radius), cy = std::clamp(y, t + radius, b - radius);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

// Within r of the segment from (ax, ay) to (bx, by).
inline bool near_segment(float px, float py, float ax, float ay, float bx, float by, float r) {
  const float dx = bx - ax, dy = by - ay;
  const float k = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  const float ex = ax + k * dx - px, ey = ay + k * dy - py;
  return ex * ex + ey * ey <= r * r;
}

// A text of the sample font's dots, each dot a `dot` x `dot` square, its
// top-left corner at (left, top).
inline bool in_text(float x, float y, std::string_view text, float left, float top, float dot) {
  if (x < left || y < top) return false;
  const int column = int((x - left) / dot), row = int((y - top) / dot);
  const int letter = column / 6, dx = column % 6;
  if (letter >= int(text.size()) || dx >= 5) return false;
  return font_dot_lit(uint8_t(text[size_t(letter)]), uint32_t(dx), uint32_t(row));
}
inline float text_width(std::string_view text, float dot) { return (6.0f * float(text.size()) - 1.0f) * dot; }

inline SampleRgba lighter(SampleRgba c) {
  return {uint8_t(c.r + (255 - c.r) / 2), uint8_t(c.g + (255 - c.g) / 2), uint8_t(c.b + (255 - c.b) / 2), c.a};
}
inline SampleRgba darker(SampleRgba c, float f = 0.55f) {
  return {uint8_t(float(c.r) * f), uint8_t(float(c.g) * f), uint8_t(float(c.b) * f), c.a};
}

}  // namespace picture

// A pad button as its key stands on the pad: the face buttons round, in
// their colours, with their letter; START and BACK small pills with their
// arrows; the shoulders and triggers wide with their names; the d-pad a
// cross; a stick a ring round its cap. The lighter variant is the one shown
// on dark panels.
inline SamplePainter sample_button_painter(std::string_view key, bool light, uint32_t side) {
  using namespace picture;
  const float w = float(side), c = w / 2.0f;
  SampleRgba face{200, 200, 205, 255};
  if (key == "A") face = {60, 190, 70, 255};
  if (key == "B") face = {210, 50, 50, 255};
  if (key == "X") face = {50, 100, 220, 255};
  if (key == "Y") face = {230, 200, 40, 255};
  if (light) face = lighter(face);
  const SampleRgba rim = darker(face), mark{255, 255, 255, 255}, ink{30, 30, 40, 255};
  const std::string label(key);
  return [=](uint32_t x, uint32_t y) -> SampleRgba {
    SampleRgba out{0, 0, 0, 0};
    if (label.size() == 1) {  // a face button
      out = mix(out, rim, coverage(x, y, [&](float px, float py) {
                  return (px - c) * (px - c) + (py - c) * (py - c) <= (c - 0.5f) * (c - 0.5f);
                }));
      out = mix(out, face, coverage(x, y, [&](float px, float py) {
                  return (px - c) * (px - c) + (py - c) * (py - c) <= (c - 2.5f) * (c - 2.5f);
                }));
      const float dot = std::floor(w / 12.0f);
      const float left = std::floor(c - text_width(label, dot) / 2.0f), top = std::floor(c - 3.5f * dot);
      // On the lighter face a white letter would vanish: it is dark there.
      const SampleRgba letter = light ? ink : mark;
      return mix(out, letter, coverage(x, y, [&](float px, float py) { return in_text(px, py, label, left, top, dot); }));
    }
    if (label == "DPAD") {
      const float arm = w * 0.18f;
      out = mix(out, {90, 90, 100, 255}, coverage(x, y, [&](float px, float py) {
                  return (std::fabs(px - c) <= arm && std::fabs(py - c) <= c - 1.0f) ||
                         (std::fabs(py - c) <= arm && std::fabs(px - c) <= c - 1.0f);
                }));
      return mix(out, {200, 200, 210, 255}, coverage(x, y, [&](float px, float py) {
                   return (std::fabs(px - c) <= arm - 1.5f && std::fabs(py - c) <= c - 2.5f) ||
                          (std::fabs(py - c) <= arm - 1.5f && std::fabs(px - c) <= c - 2.5f);
                 }));
    }
    if (label == "LSTICK" || label == "RSTICK") {
      out = mix(out, {70, 70, 80, 255}, coverage(x, y, [&](float px, float py) {
                  return (px - c) * (px - c) + (py - c) * (py - c) <= (c - 0.5f) * (c - 0.5f);
                }));
      out = mix(out, {200, 200, 210, 255}, coverage(x, y, [&](float px, float py) {
                  return (px - c) * (px - c) + (py - c) * (py - c) <= (c * 0.55f) * (c * 0.55f);
                }));
      const std::string_view side_letter = label == "LSTICK" ? "L" : "R";
      const float left = std::floor(c - 2.5f), top = std::floor(c - 3.5f);
      return mix(out, ink, coverage(x, y, [&](float px, float py) { return in_text(px, py, side_letter, left, top, 1.0f); }));
    }
    if (label == "START" || label == "BACK") {
      const float t = w * 0.25f, b = w * 0.75f;
      out = mix(out, rim, coverage(x, y, [&](float px, float py) { return in_rounded_rect(px, py, 0.5f, t, w - 0.5f, b, (b - t) / 2.0f); }));
      out = mix(out, face, coverage(x, y, [&](float px, float py) {
                  return in_rounded_rect(px, py, 2.0f, t + 1.5f, w - 2.0f, b - 1.5f, (b - t) / 2.0f - 1.5f);
                }));
      // START points on, BACK back.
      const float s = label == "START" ? 1.0f : -1.0f, h = (b - t) * 0.3f;
      return mix(out, ink, coverage(x, y, [&](float px, float py) {
                   const float u = s * (px - c);
                   return u >= -h && u <= h && std::fabs(py - c) <= (h - u) / 2.0f;
                 }));
    }
    // A shoulder (LB, RB) or a trigger (LT, RT): a wide key with its name.
    const float t = label[1] == 'T' ? 1.0f : w * 0.2f, b = w - 1.0f - (label[1] == 'T' ? 0.0f : w * 0.2f);
    out = mix(out, rim, coverage(x, y, [&](float px, float py) { return in_rounded_rect(px, py, 0.5f, t, w - 0.5f, b, 4.0f); }));
    out = mix(out, {70, 70, 85, 255}, coverage(x, y, [&](float px, float py) {
                return in_rounded_rect(px, py, 2.0f, t + 1.5f, w - 2.0f, b - 1.5f, 3.0f);
              }));
    const float left = std::floor(c - text_width(label, 1.0f) / 2.0f), top = std::floor((t + b) / 2.0f - 3.5f);
    return mix(out, mark, coverage(x, y, [&](float px, float py) { return in_text(px, py, label, left, top, 1.0f); }));
  };
}

// A check box: a light box with a dark border, ticked when on, in the middle
// of its picture.
inline SamplePainter sample_check_painter(bool on, uint32_t width, uint32_t height) {
  using namespace picture;
  const float side = float(std::min(width, height)) - 2.0f;
  const float l = (float(width) - side) / 2.0f, t = (float(height) - side) / 2.0f;
  return [=](uint32_t x, uint32_t y) -> SampleRgba {
    SampleRgba out{0, 0, 0, 0};
    out = mix(out, {40, 50, 70, 255}, coverage(x, y, [&](float px, float py) {
                return in_rounded_rect(px, py, l, t, l + side, t + side, 3.0f);
              }));
    out = mix(out, {235, 240, 245, 255}, coverage(x, y, [&](float px, float py) {
                return in_rounded_rect(px, py, l + 2.5f, t + 2.5f, l + side - 2.5f, t + side - 2.5f, 1.5f);
              }));
    if (!on) return out;
    // The tick: two strokes, down to the bottom point and up to the right.
    return mix(out, {40, 160, 60, 255}, coverage(x, y, [&](float px, float py) {
                 const float r = side * 0.09f;
                 return near_segment(px, py, l + side * 0.22f, t + side * 0.52f, l + side * 0.42f, t + side * 0.74f, r) ||
                        near_segment(px, py, l + side * 0.42f, t + side * 0.74f, l + side * 0.80f, t + side * 0.26f, r);
               }));
  };
}

// The titled panel's close marker: a cross on a round plate. The toolkit
// tints both built-in images, so they are drawn light.
inline SamplePainter sample_close_marker_painter(uint32_t side) {
  using namespace picture;
  const float c = float(side) / 2.0f, r = c - 1.0f;
  return [=](uint32_t x, uint32_t y) -> SampleRgba {
    SampleRgba out{0, 0, 0, 0};
    out = mix(out, {150, 150, 150, 255}, coverage(x, y, [&](float px, float py) {
                return (px - c) * (px - c) + (py - c) * (py - c) <= r * r;
              }));
    const float a = r * 0.45f, w = r * 0.16f;
    return mix(out, {255, 255, 255, 255}, coverage(x, y, [&](float px, float py) {
                 return near_segment(px, py, c - a, c - a, c + a, c + a, w) ||
                        near_segment(px, py, c - a, c + a, c + a, c - a, w);
               }));
  };
}

// The item cells' mark: a tick.
inline SamplePainter sample_mark_painter(uint32_t side) {
  using namespace picture;
  const float s = float(side);
  return [=](uint32_t x, uint32_t y) -> SampleRgba {
    return mix({0, 0, 0, 0}, {255, 255, 255, 255}, coverage(x, y, [&](float px, float py) {
                 const float r = s * 0.1f;
                 return near_segment(px, py, s * 0.18f, s * 0.52f, s * 0.40f, s * 0.76f, r) ||
                        near_segment(px, py, s * 0.40f, s * 0.76f, s * 0.82f, s * 0.24f, r);
               }));
  };
}

// The pad of the controls page: its body, the two sticks, the d-pad, the
// four face buttons in their colours, the shoulders and START and BACK. The
// second picture (the other layout) swaps the left stick and the d-pad.
inline SamplePainter sample_pad_painter(bool second, uint32_t width, uint32_t height) {
  using namespace picture;
  const float w = float(width), h = float(height);
  return [=](uint32_t x, uint32_t y) -> SampleRgba {
    const auto disc = [](float cx, float cy, float r) {
      return [=](float px, float py) { return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r; };
    };
    SampleRgba out{0, 0, 0, 0};
    // The shoulders behind the body, then the body: a bar with two grips.
    out = mix(out, {90, 95, 110, 255}, coverage(x, y, [&](float px, float py) {
                return in_rounded_rect(px, py, w * 0.12f, h * 0.06f, w * 0.38f, h * 0.24f, 3.0f) ||
                       in_rounded_rect(px, py, w * 0.62f, h * 0.06f, w * 0.88f, h * 0.24f, 3.0f);
              }));
    const SampleRgba body = second ? SampleRgba{70, 75, 95, 255} : SampleRgba{215, 218, 225, 255};
    out = mix(out, body, coverage(x, y, [&](float px, float py) {
                return in_rounded_rect(px, py, w * 0.08f, h * 0.16f, w * 0.92f, h * 0.62f, h * 0.2f) ||
                       disc(w * 0.2f, h * 0.66f, h * 0.26f)(px, py) || disc(w * 0.8f, h * 0.66f, h * 0.26f)(px, py);
              }));
    const float stick_y = h * 0.36f, pad_y = h * 0.62f;
    const float stick_x = second ? w * 0.36f : w * 0.22f, cross_x = second ? w * 0.22f : w * 0.36f;
    const float cross_y = second ? stick_y : pad_y, left_stick_y = second ? pad_y : stick_y;
    // The sticks.
    for (const float sx : {stick_x, w * 0.64f}) {
      const float sy = sx == stick_x ? left_stick_y : pad_y;
      out = mix(out, {45, 45, 55, 255}, coverage(x, y, disc(sx, sy, h * 0.13f)));
      out = mix(out, {120, 120, 135, 255}, coverage(x, y, disc(sx, sy, h * 0.08f)));
    }
    // The d-pad.
    const float arm = h * 0.04f, reach = h * 0.12f;
    out = mix(out, {45, 45, 55, 255}, coverage(x, y, [&](float px, float py) {
                return (std::fabs(px - cross_x) <= arm && std::fabs(py - cross_y) <= reach) ||
                       (std::fabs(py - cross_y) <= arm && std::fabs(px - cross_x) <= reach);
              }));
    // The face buttons: Y above, A below, X left, B right.
    const float fx = w * 0.78f, fy = h * 0.36f, d = h * 0.11f, r = h * 0.055f;
    out = mix(out, {230, 200, 40, 255}, coverage(x, y, disc(fx, fy - d, r)));
    out = mix(out, {60, 190, 70, 255}, coverage(x, y, disc(fx, fy + d, r)));
    out = mix(out, {50, 100, 220, 255}, coverage(x, y, disc(fx - d, fy, r)));
    out = mix(out, {210, 50, 50, 255}, coverage(x, y, disc(fx + d, fy, r)));
    // BACK and START between the sticks.
    out = mix(out, {60, 60, 70, 255}, coverage(x, y, [&](float px, float py) {
                return in_rounded_rect(px, py, w * 0.43f, h * 0.33f, w * 0.48f, h * 0.39f, 1.5f) ||
                       in_rounded_rect(px, py, w * 0.52f, h * 0.33f, w * 0.57f, h * 0.39f, 1.5f);
              }));
    return out;
  };
}

// The main menu's title: the game's name in large letters of the sample
// font, warm gold with a dark edge, on a clear ground.
inline SamplePainter sample_title_logo_painter(uint32_t width, uint32_t height) {
  using namespace picture;
  static constexpr std::string_view kName = "VANTOR";
  const float dot = std::floor(std::min((float(width) - 24.0f) / (6.0f * float(kName.size()) - 1.0f),
                                        (float(height) - 24.0f) / 7.0f));
  const float left = std::floor((float(width) - text_width(kName, dot)) / 2.0f);
  const float top = std::floor((float(height) - 7.0f * dot) / 2.0f);
  const float edge = std::max(2.0f, dot / 4.0f);
  return [=](uint32_t x, uint32_t y) -> SampleRgba {
    SampleRgba out{0, 0, 0, 0};
    out = mix(out, {40, 25, 10, 255}, coverage(x, y, [&](float px, float py) {
                for (const float ox : {-edge, 0.0f, edge})
                  for (const float oy : {-edge, 0.0f, edge})
                    if (in_text(px + ox, py + oy, kName, left, top, dot)) return true;
                return false;
              }));
    // The letters run from pale gold at the top to deep gold at the foot.
    const float k = std::clamp((float(y) - top) / (7.0f * dot), 0.0f, 1.0f);
    const SampleRgba gold{uint8_t(255 - 25 * k), uint8_t(230 - 70 * k), uint8_t(140 - 100 * k), 255};
    return mix(out, gold, coverage(x, y, [&](float px, float py) { return in_text(px, py, kName, left, top, dot); }));
  };
}

// The glow laid behind the logo: a soft oval of light that fades to nothing
// at its edges.
inline SamplePainter sample_title_glow_painter(uint32_t width, uint32_t height) {
  const float cx = float(width) / 2.0f, cy = float(height) / 2.0f;
  return [=](uint32_t x, uint32_t y) -> SampleRgba {
    const float dx = (float(x) + 0.5f - cx) / cx, dy = (float(y) + 0.5f - cy) / cy;
    const float d = std::sqrt(dx * dx + dy * dy);
    const float a = d >= 1.0f ? 0.0f : (1.0f - d) * (1.0f - d);
    return {120, 170, 255, uint8_t(std::lround(220.0f * a))};
  };
}

// The pictures drawn by code: the button keys (the second variant lighter)
// and the buttons a text names in its markup, the toggle's two states (a
// check box), and the main menu's title, the logo and the wider glow laid
// behind it.
inline std::vector<SampleUiPicture> sample_ui_pictures() {
  std::vector<SampleUiPicture> out;
  for (int v = 0; v < 2; ++v)
    for (int k = 0; k < ui_constants::kIconKinds; ++k)
      out.push_back({ui_constants::kIconNames[v][k], kSampleKeySide, kSampleKeySide,
                     sample_button_painter(kSampleKeyNames[k], v != 0, kSampleKeySide)});
  for (const ui_constants::ImageTag& tag : ui_constants::kImageTags)
    out.push_back({tag.image, kSampleKeySide, kSampleKeySide, sample_button_painter(tag.tag, false, kSampleKeySide)});
  out.push_back({ui_constants::kToggleImages[0], 40, 24, sample_check_painter(true, 40, 24)});
  out.push_back({ui_constants::kToggleImages[1], 40, 24, sample_check_painter(false, 40, 24)});
  out.push_back({carousel_constants::kTitleFirstTexture, kSampleTitleLogoWidth, kSampleTitleLogoHeight,
                 sample_title_logo_painter(kSampleTitleLogoWidth, kSampleTitleLogoHeight)});
  out.push_back({carousel_constants::kTitleSecondTexture, kSampleTitleGlowWidth, kSampleTitleGlowHeight,
                 sample_title_glow_painter(kSampleTitleGlowWidth, kSampleTitleGlowHeight)});
  const uint32_t* sides = kSampleBuiltinImageSides;
  out.push_back({ui_constants::kBuiltinImages[0], sides[0], sides[0], sample_close_marker_painter(sides[0])});
  out.push_back({ui_constants::kBuiltinImages[1], sides[1], sides[1], sample_mark_painter(sides[1])});
  return out;
}

}  // namespace vantor::tools
