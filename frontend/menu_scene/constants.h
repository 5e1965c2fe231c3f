// Read-only values of the menu scene: the drum's geometry, the scroll
// spring, the mode animations and the effect timer. The drum is large and
// gently curved: a row is one unit of its surface, and the 3200 rows of the
// tube go once around it. The spring settles in about half a second.
#pragma once

#include <cstdint>
#include <numbers>

namespace vantor::menu_scene_constants {

inline constexpr float kGridCurvature = 2.0f * std::numbers::pi_v<float>;
inline constexpr float kRowAngleStep = 1.0f / 3200.0f;
inline constexpr float kHalfCell = 0.5f;
inline constexpr float kDrumAxisX = -1.0f;
// The drum's radius is this many units per unit of the inverse curvature:
// about 509 units from the axis.
inline constexpr float kDrumRadiusFactor = 3200.0f;
inline constexpr float kItemSurfaceOffset = 0.02f;
inline constexpr float kTierHeightStep = 0.25f;
inline constexpr float kGridFraction = 0.2f;
inline constexpr float kLockedState4Value = 0.05f;

// The preview delay is the same stored value as the tier height step.
inline constexpr float kDelay = kTierHeightStep;
inline constexpr float kNoiseRate = 3.0f;
inline constexpr float kGain = 8.0f;
inline constexpr double kFadeLow = 0.0;
inline constexpr double kFadeHigh = 1.0;
inline constexpr float kOffset1 = 0.0f;
inline constexpr float kOffset2 = 2.0f;
inline constexpr float kOffsetUnit = kGridCurvature * kRowAngleStep;
// The selected row comes to rest in front of the axis (+z).
inline constexpr float kScrollBias = std::numbers::pi_v<float> / 2.0f;
inline constexpr float kSpringA = 0.48f;
inline constexpr float kSpringB = 0.235f;
inline constexpr float kChangeLow = -std::numbers::pi_v<float>;
inline constexpr float kChangeHigh = std::numbers::pi_v<float>;
inline constexpr double kChangeLowValue = -std::numbers::pi;
inline constexpr double kChangeHighValue = std::numbers::pi;

inline constexpr float kEffectStartA = 0.0f;
inline constexpr float kEffectStartB = 0.0f;
inline constexpr float kPulseRate = 4.0f;
inline constexpr int32_t kSoundEffectRestart = 47;
inline constexpr const char* kSoundCommandText = "menu_sound_end";

inline constexpr float kEffectRate = 1.0f;
inline constexpr float kEffectLimit = 1.5f;
inline constexpr float kSpinAcceleration = 2.0f;
inline constexpr float kRevealRate = 2.0f;
inline constexpr float kWrapLow = -std::numbers::pi_v<float>;
inline constexpr float kIntroRate = 4.0f;
inline constexpr float kIntroChangeLow = -std::numbers::pi_v<float>;
inline constexpr float kIntroChangeHigh = std::numbers::pi_v<float>;
inline constexpr float kSettleTolerance = 0.01f;
// The farthest the springs that bring the grid into view (the intro's, and
// the follow after the drum spun on the way back) turn the drum, about five
// rows: the grid swings in from just past the view's edge, not round most
// of a turn with nothing in view.
inline constexpr float kIntroSwing = 0.01f;
inline constexpr float kStagger = 0.05f;
inline constexpr float kHoldTime = 0.3f;
inline constexpr float kRangeStart = 2.0f;
inline constexpr int32_t kSoundReveal = 52;
inline constexpr int32_t kSoundHoldEnd = 33;

// The cells' animation: exponential (menu state 3) or linear approach of
// the heights, the entrance wave and the noise phase, the pop-in.
inline constexpr double kApproachBase = 0.02;
inline constexpr float kApproachSpeed = 2.0f;
inline constexpr float kRandomScale = 1.0f / 4294967296.0f;
inline constexpr float kWaveSpeed = 3.0f;
inline constexpr float kWaveAmplitude = 0.1f;
inline constexpr float kEntranceRate = 2.0f;
inline constexpr float kPhaseSpread = 10.0f;
inline constexpr float kPhaseRate = kItemSurfaceOffset;
inline constexpr float kAppearRate = 3.0f;

// The tube: its ends along the drum axis and the u of the near end. The
// grid's columns start (39 - columns) / 2 units in from the far end, so a
// grid of any width sits centred where the items are placed.
inline constexpr int32_t kTubeQuads = 3200;
inline constexpr float kTubeNearX = 19.5f;
inline constexpr float kTubeFarX = -19.5f;
inline constexpr float kTubeNearU = 39.0f;
// The overlay: the block frame's scale and the alpha mid-side.
inline constexpr float kBlockScale = 2.0f;
inline constexpr float kOverlayMidAlpha = 0.4f;
inline constexpr float kOverlayColour[3] = {0.3f, 0.9f, 1.0f};
inline constexpr float kOverlayHalfWidth = 0.04f;

// The noise ramp: 256 texels, channel c of texel i at noise position
// (256 c + i) times the step.
inline constexpr int32_t kRampWidth = 256;
inline constexpr float kRampStep = 0.05f;
inline constexpr float kRampGain = 300.0f;

// Named textures of the set-up.
inline constexpr const char* kTubeTextureName = "menu/tube.png";
inline constexpr const char* kGlowTextureNames[3] = {"menu/glow_1.png", "menu/glow_2.png", "menu/glow_3.png"};
inline constexpr const char* kTierMarkNamesA[2] = {"menu/mark_lit_a.png", "menu/mark_dim_a.png"};
inline constexpr const char* kTierMarkNamesB[2] = {"menu/mark_lit_b.png", "menu/mark_dim_b.png"};
inline constexpr const char* kGlyphNames[12] = {"menu/glyph_0.png", "menu/glyph_1.png", "menu/glyph_2.png",
                                                "menu/glyph_3.png", "menu/glyph_4.png", "menu/glyph_5.png",
                                                "menu/glyph_6.png", "menu/glyph_7.png", "menu/glyph_8.png",
                                                "menu/glyph_9.png", "menu/glyph_p.png", "menu/glyph_x.png"};

// Quads of the per-item buffers: four 36-byte vertices.
inline constexpr int32_t kQuadBytes = 144;
inline constexpr int32_t kTubeQuadBytes = 224;
inline constexpr int32_t kMarkedBoxBytes = 1120;

// The cells' rest values: a wave over the item ids plus a random spread.
inline constexpr uint32_t kCellSeed = 8008135;
inline constexpr float kRestWaveRate = 0.7f;
inline constexpr float kRestWaveAmplitude = 0.03f;
inline constexpr float kRestBase = 0.1f;
inline constexpr float kRestSpread = 0.04f;

// The grid batches: the shaded band of an available item's top, the
// fading of hidden items.
inline constexpr float kBandFraction = 0.2f;
inline constexpr float kBandShade = 0.6f;
inline constexpr float kHiddenStep = 0.1f;

// The built-in records the batches draw with, read as floats by byte
// offset (index = offset / 4). The drum's material: its colour (4-16), the
// lit pass's ambient (20) and two light strengths (60, 64), the item
// colours A (24-36), B (44-56) and D (84-96) of the grid batches, the
// opacity (104) and the two light points (112-120, 124-132).
inline constexpr float kDrumMaterial[36] = {
    0.0f,                                                      // header
    0.16f, 0.22f, 0.34f, 1.0f,                                 // 4-16 colour
    0.35f,                                                     // 20 ambient
    0.30f, 0.36f, 0.50f, 1.0f,                                 // 24-36 A
    0.0f,                                                      // 40
    0.95f, 0.60f, 0.25f, 1.0f,                                 // 44-56 B
    0.6f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f,                        // 60-80
    0.10f, 0.12f, 0.18f, 1.0f,                                 // 84-96 D
    0.0f, 1.0f, 0.0f,                                          // 100-108
    0.0f, 6.0f, -6.0f, 0.0f, -6.0f, 6.0f,                      // 112-132 light points
    0.0f, 0.0f};
// The textured pass's record: tint (4-16), scroll rates (20, 24), depth
// fade start and length (36, 40) and strength (44).
inline constexpr float kDrumSecond[12] = {0.0f, 0.5f, 0.7f, 1.0f, 0.6f, 0.0f, 0.05f, 0.0f, 0.0f, 2.0f, 20.0f, 0.5f};
// The available items' material: colour K (4-16), a deep teal that the
// white number and the mode's mark on a tile read on; the rest as the drum's.
inline constexpr float kItemMaterial[36] = {
    0.0f, 0.04f, 0.20f, 0.36f, 1.0f, 0.45f, 0.30f, 0.36f, 0.50f, 1.0f, 0.0f, 0.95f, 0.60f, 0.25f, 1.0f, 0.7f, 0.5f, 0.0f,
    0.0f, 0.0f,  0.0f,  0.10f, 0.12f, 0.18f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 6.0f, -6.0f, 0.0f, -6.0f, 6.0f, 0.0f, 0.0f};
inline constexpr float kItemSecond[12] = {0.0f, 0.8f, 1.0f, 1.0f, 1.0f, 0.0f, 0.05f, 0.0f, 0.0f, 2.0f, 20.0f, 0.7f};

// Built-in programs of the scene's passes (objects of the shader set).
inline constexpr int kTierMarksProgram = 59;
inline constexpr int kTubeLitProgram = 60;
inline constexpr int kTubeTexturedProgram = 61;
inline constexpr int kOverlayProgram = 62;
inline constexpr int kMenuQuadProgram = 63;

// Tier marks: three squares per item before its near edge.
inline constexpr uint32_t kMarkSeed = 7777;
inline constexpr float kMarkHeight = 0.0f;
inline constexpr float kMarkSpacing = 0.28f;
inline constexpr float kMarkStart = 0.38f;
inline constexpr float kMarkEdge = 0.05f;
inline constexpr float kMarkTimeRate = 0.5f;
inline constexpr float kMarkShade = 0.35f;

// The lit pass's view fade by the camera's forward z, and the textured
// pass's effect value.
inline constexpr float kViewFadeOffset = 0.2f;
inline constexpr float kViewFadeScale = 1.25f;
inline constexpr float kEffectValue = 1.0f;

// The glow: the random time shift per quad and the sizes per pixel of the
// glow textures at full appear and full highlight.
inline constexpr float kGlowTimeSpread = 4.0f;
inline constexpr float kGlowAppearSize = 0.05f;
inline constexpr float kGlowHighlightSize = 0.08f;

// Tags and labels lie flat just above the item's top: glyphs by the
// pixel, the tag centred, its line towards the item's near edge; labels
// sized by their texture over the divisor (the wider one in menu states 3
// and 4).
inline constexpr float kGlyphWidthScale = 0.03f;
inline constexpr float kGlyphHeightScale = 0.015f;
inline constexpr float kGlyphLineInset = 0.8f;
inline constexpr float kQuadLift = 0.01f;
inline constexpr float kTagAlignment = -0.5f;
inline constexpr float kLabelSizeDivisor = 32.0f;
inline constexpr float kLabelSizeDivisorWide = 48.0f;
inline constexpr float kLargeTextSize = 0.8f;
inline constexpr float kLocalizedScale = 0.5f;
inline constexpr float kLocalizedLift = 0.3f;
// Label layers from this one up are never drawn.
inline constexpr int32_t kLabelLayerEnd = 99999;

// Label textures by label id (the level's mode): the plain names of ids
// 0-17 and the names per language (0-4) of ids 0, 1, 2, 5 and 6.
inline constexpr const char* kKindLabelNames[18] = {
    "menu/label_0.png", "menu/label_1.png",  "menu/label_2.png",  "menu/label_3.png", "menu/label_4.png",
    "menu/label_5.png", "menu/label_6.png",  nullptr,             "menu/label_8.png", nullptr,
    "menu/label_10.png", "menu/label_11.png", nullptr,            nullptr,            nullptr,
    nullptr,            nullptr,             "menu/label_17.png"};
inline constexpr const char* kLocalizedLabelNames[5][5] = {
    {"menu/label_en_0.png", "menu/label_en_1.png", "menu/label_en_2.png", "menu/label_en_5.png", "menu/label_en_6.png"},
    {"menu/label_fr_0.png", "menu/label_fr_1.png", "menu/label_fr_2.png", "menu/label_fr_5.png", "menu/label_fr_6.png"},
    {"menu/label_de_0.png", "menu/label_de_1.png", "menu/label_de_2.png", "menu/label_de_5.png", "menu/label_de_6.png"},
    {"menu/label_it_0.png", "menu/label_it_1.png", "menu/label_it_2.png", "menu/label_it_5.png", "menu/label_it_6.png"},
    {"menu/label_es_0.png", "menu/label_es_1.png", "menu/label_es_2.png", "menu/label_es_5.png", "menu/label_es_6.png"},
};

// The selected item's preview: the spacing of its shape and the turn it is
// shown at, the same for every kind, in the unit of the scroll offsets.
inline constexpr float kPreviewScale = 4.0f;
inline constexpr float kAngleUnit = kOffsetUnit;
inline constexpr float kPreviewTilt = 160.0f;
inline constexpr float kPreviewRoll = 0.0f;

// The resting selection's turning model: it shows once the selection has
// rested kDelay, grows over 1 / kModelGrowRate, is kModelSize across, turns
// at kModelSpinRate and stands kModelLift above the item; a cell whose
// appear value is at or below the threshold shows it at size 0. Its looping
// sound.
inline constexpr float kModelGrowRate = 2.0f;
inline constexpr float kModelThreshold = 0.0f;
inline constexpr float kModelSize = 1.5f;
inline constexpr float kModelSpinRate = 0.8f;
inline constexpr float kModelLift = 0.6f;
inline constexpr int32_t kSoundSelection = 35;
// The preview's look (a shape look's 24 words): rim, light, surface and
// edge colours, ambient and rim strengths, line pairs and edge width.
inline constexpr float kPreviewLook[24] = {0.0f, 0.4f, 0.8f, 1.0f, 0.9f, 0.3f, 0.8f, 0.5f, 0.0f, 0.35f, 0.75f, 1.0f,
                                           0.9f, 0.6f, 0.9f, 1.0f,  1.0f, 0.35f, 0.6f, 1.0f, 0.5f, 1.0f, 0.5f, 0.02f};

// The player pictures over the items: the pulse of their brightness (rate,
// floor, base), their half size and lift over the item, the depth bases of
// menu state 3 and of the others, and the picture shown until one arrives.
inline constexpr float kPicturePulseRate = 2.0f;
inline constexpr float kPicturePulseFloor = 0.2f;
inline constexpr float kPictureBrightness = 0.5f;
inline constexpr float kPictureHalfSize = 0.12f;
inline constexpr float kPictureLift = 0.03f;
inline constexpr float kPictureDepthBaseState3 = 0.2f;
inline constexpr float kPictureDepthBase = 0.6f;
inline constexpr const char* kPicturePlaceholder = "people/gamer_picture.png";
inline constexpr int32_t kPictureBlendMode = 10;

// Used when the data has no front-end parameter block.
inline constexpr float kDefaultSpinRate = 0.5f;

}  // namespace vantor::menu_scene_constants
