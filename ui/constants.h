// Read-only values of the widget toolkit: list sizes, layers, centring,
// transition and animator tuning, the projection, the element names, and the
// pages' sounds and texts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/maths/unit_angle.h"

namespace vantor {

// UI sounds.
inline constexpr uint32_t kSoundModalCloseB = 27;
inline constexpr uint32_t kSoundNoticeClose = 26;

// The notice dialog: its title and row texts and its modal argument.
inline constexpr uint32_t kNoticeDialogTitleText = 337;
inline constexpr uint32_t kNoticeDialogRowText = 175;
inline constexpr int32_t kNoticeDialogModalArgument = 1;

}  // namespace vantor

namespace vantor::ui_constants {

// Gamer pictures: the placeholder shown until a person's picture arrives,
// the two size modes' factors (times the placeholder's scale), the entries
// the picture cache keeps before it evicts, how many a trim evicts, and the
// value text a user row shows first.
inline constexpr const char* kGamerPicturePlaceholder = "people/gamer_picture.png";
inline constexpr float kGamerPictureModeScale[2] = {20.0f, 32.0f};
inline constexpr size_t kPictureCacheLimit = 60;
inline constexpr size_t kPictureCacheTrim = 5;
inline constexpr const char* kUserRowInitialValueText = "";
inline constexpr float kUserRowGap = 6.0f;
inline constexpr int32_t kUserRowNameFont = 1;

// Halves extents for centring and is the half of the in-out easing curves.
inline constexpr float kHalfFactor = 0.5f;
inline constexpr uint32_t kFirstElementSerial = 1;

// The UI manager's lists.
inline constexpr int32_t kListCapacity = 2000;
inline constexpr int32_t kLayerCount = 13;  // layers 0 to 12
inline constexpr int32_t kFirstDrawnLayer = 1;
inline constexpr int32_t kLastDrawnLayer = 12;
inline constexpr int32_t kRootLayer = 5;
// The status text: over the pages, near the bottom of the 1280 x 720 view.
inline constexpr int32_t kStatusTextLayer = 11;
inline constexpr float kStatusTextX = 640.0f;
inline constexpr float kStatusTextY = 620.0f;
inline constexpr int32_t kOverlayLayer = 11;
inline constexpr int32_t kLayerFlagSetSize = 16;
inline constexpr int32_t kModelViewLayers[] = {3, 6, 8, 10};

// The modal page stack: its room, the layers of the covered and the top
// backdrop, the order step between backdrops and the blocker's extent.
inline constexpr int32_t kModalCapacity = 20;
inline constexpr int32_t kModalCoveredLayer = 7;
inline constexpr int32_t kModalTopLayer = 9;
inline constexpr int32_t kModalOrderStep = 100;
inline constexpr float kModalBlockerRight = 1280.0f;
inline constexpr float kModalBlockerBottom = 720.0f;
inline constexpr const char kModalBackdropName[] = "ui_modal_backdrop";
inline constexpr const char kModalBlockerName[] = "ui_modal_blocker";

// Menu sounds: a move of the selection, a refusal or back, an accept.
inline constexpr uint32_t kSoundMove = 25;
inline constexpr uint32_t kSoundBack = 26;
inline constexpr uint32_t kSoundAccept = 27;

// The text panel: the share of an item's width at either end where a tap
// also counts as left or right, the fade step, the highlight speed and the
// wrap of its phase (inverse and period), and the masks that turn newly
// pressed buttons into the menu key (the first that matches wins; its word
// is the key).
inline constexpr float kTextPanelEdgeZone = 0.25f;
inline constexpr float kTextPanelFadeStep = 0.05f;
inline constexpr float kTextPanelHighlightSpeed = 4.0f;
inline constexpr double kTextPanelPhaseWrapPeriod = 6.283185307179586;
inline constexpr double kTextPanelPhaseWrapInverse = 1.0 / kTextPanelPhaseWrapPeriod;
// START (0x01) is last: it pauses play through the fallback handler.
// After the menu keys: the records (X) and information (Y) buttons, the
// shoulders and the triggers, for the screens that read them.
inline constexpr uint32_t kTextPanelKeyMasks[18] = {0x02, 0x40, 0x04,  0x08,  0x10,  0x20,  0x01,
                                                    0x800, 0x1000, 0x80, 0x100, 0x200, 0x400};

// The bands behind the text panel (1280 x 720 UI units): the centre of the
// edges' falloff, its peak, slope and the other falloff's scale, the grid's
// and the fill's colour scales and the full band's width.
inline constexpr float kBandCentreX = 640.0f;
inline constexpr float kBandFalloffPeak = 1.0f;
inline constexpr float kBandFalloffSlope = 1.0f / 640.0f;
inline constexpr float kBandFalloffScale = 1.0f / 640.0f;
inline constexpr float kBandGridRgbScale = 0.35f;
inline constexpr float kBandGridAlphaScale = 0.5f;
inline constexpr float kBandQuadRgbScale = 1.0f;
inline constexpr float kBandFullWidth = 1280.0f;
inline constexpr float kBandCell = 10.0f;

// The text panel's drawing: the base line, row pitch and band height, the
// label's offset and size, the title band's margin, the list's margin and
// widest width, the gap between blocks, the highlight inset, the pulse, the
// title sizes and widths, the tallest title block, the spinner and the
// three title formats.
// The labels and the title are sized to read at 1280x720 (at 14 the
// strokes ran together).
inline constexpr float kPanelBaseLine = 640.0f;
inline constexpr float kPanelRowPitch = 40.0f;
inline constexpr float kPanelRowBandHeight = 34.0f;
inline constexpr float kPanelLabelOffset = 6.0f;
inline constexpr float kPanelItemTextSize = 22.0f;
inline constexpr float kPanelTitleBandMargin = kPanelItemTextSize;
inline constexpr float kPanelListMargin = 40.0f;
inline constexpr float kPanelListMaxWidth = 600.0f;
inline constexpr float kPanelGap = 6.0f;
inline constexpr float kPanelHighlightInset = 3.0f;
// The selected label swings between half and its full colour: a wider swing
// took it past black for part of each cycle, and the row read as empty.
inline constexpr float kPanelPulseAmplitude = 0.5f;
inline constexpr float kPanelPulseBase = 0.25f;
inline constexpr float kPanelTitleSize = 28.0f;
inline constexpr float kPanelTitleLineHeight = 26.0f;
inline constexpr float kPanelCompactTitleSize = kPanelTitleLineHeight;
inline constexpr float kPanelTitleWidth = 900.0f;
inline constexpr float kPanelBusyTitleWidth = 760.0f;
inline constexpr float kPanelTitleMaxHeight = 200.0f;
inline constexpr int32_t kPanelVisibleRows = 10;
inline constexpr int32_t kPanelWindowLead = 5;
inline constexpr float kSpinnerSpeed = 6.0f;
inline constexpr float kSpinnerStep = 0.7853981633974483f;
inline constexpr float kSpinnerHalfArc = 0.3f;
inline constexpr float kSpinnerOuterRadius = 14.0f;
inline constexpr float kSpinnerMirroredRadius = kPanelHighlightInset;
inline constexpr float kSpinnerFirstX = 180.0f;
inline constexpr float kSpinnerSecondX = kPanelRowPitch;
inline constexpr float kSpinnerSecondFactor = -1.0f;
inline constexpr const char kPanelTitleMeasureFormat[] = "%s";
inline constexpr const char kPanelTitleCompactFormat[] = "%s";
inline constexpr const char kPanelTitleDrawFormat[] = "%s";

// The slider's clamp values, its track's six pictures (corners, top,
// bottom) and its knob.
inline constexpr float kSliderValueLow = 0.0f;
inline constexpr float kSliderValueHigh = 1.0f;
inline constexpr const char* kSliderTrackImages[6] = {
    "ui/slider_corner_tl.png", "ui/slider_corner_tr.png", "ui/slider_corner_bl.png",
    "ui/slider_corner_br.png", "ui/slider_top.png",       "ui/slider_bottom.png"};
inline constexpr const char kSliderKnobImage[] = "ui/slider_knob.png";

// The dial gauge: start value, full sweep, the hand's angle per sweep unit,
// its pivot above its bottom edge, where the hand starts, and its pictures.
inline constexpr double kDialInitialValue = 1.0;
inline constexpr float kDialFullSweep = 1.0f;
inline constexpr float kDialHandAngleFactor = 6.283185307179586f;
inline constexpr float kDialHandPivotInset = 4.0f;
inline constexpr float kDialHandStart[2] = {32.0f, 32.0f};
inline constexpr const char kDialFaceImage[] = "ui/dial_face.png";
inline constexpr const char kDialOverlayImage[] = "ui/dial_overlay.png";
inline constexpr const char kDialHandImage[] = "ui/dial_hand.png";
inline constexpr const char kDialFillImage[] = "ui/dial_fill.png";

// The progress bar's two framed widgets.
inline constexpr const char kProgressBackName[] = "ui_progress_back";
inline constexpr const char kProgressFillName[] = "ui_progress_fill";

// The separated text pairs' first strings.
inline constexpr const char kDoubleTextSeparator[] = ":";
inline constexpr const char kDoubleTextLeft[] = "";
inline constexpr const char kDoubleTextRight[] = "";

// The time readout: frame margin G, height offset K, threshold T, unit
// scale S, fraction modulus M and scale N, its initial texts and formats
// (seconds:hundredths above a minute, minutes:seconds up to it).
inline constexpr float kReadoutMargin = 16.0f;
inline constexpr float kReadoutHeightOffset = 8.0f;
inline constexpr float kReadoutThreshold = 60.0f;
inline constexpr float kReadoutUnitScale = 1.0f / 60.0f;
inline constexpr double kReadoutModulus = 1.0;
inline constexpr float kReadoutFractionScale = 100.0f;
inline constexpr const char kReadoutFrameName[] = "ui_time_readout";
inline constexpr int32_t kReadoutFrameState = -6;
inline constexpr const char kReadoutInitialFirst[] = "00";
inline constexpr const char kReadoutInitialSecond[] = "00";
inline constexpr const char kReadoutFormat1[] = "%d";
inline constexpr const char kReadoutFormat2[] = "%02d";
inline constexpr const char kReadoutFormat3[] = "%d";
inline constexpr const char kReadoutFormat4[] = "%02d";

// The radial wipe: mid and far factors, the eight step thresholds (the
// last the full value), the angle scale and offset.
inline constexpr float kWipeMid = 0.5f;
inline constexpr float kWipeFar = 2.0f;
inline constexpr float kWipeFull = 1.0f;
inline constexpr float kWipeSteps[9] = {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, kWipeFull};
inline constexpr float kWipeAngleScale = 6.283185307179586f;
inline constexpr float kWipeAngleOffset = 3.141592653589793f - 0.25f * 6.283185307179586f;
inline constexpr uint32_t kWipeBufferBytes = 1248;
inline constexpr uint32_t kWipeBufferWord = 22;
inline constexpr uint32_t kWipeBufferUsage = 512;

// Notices: margin, first size, text scales, the countdown per update, the
// hint notice's time, the picture a hint without one names, and the
// message notice's close label.
inline constexpr float kNoticeMargin = 12.0f;
inline constexpr float kNoticeInitialWidth = 200.0f;
inline constexpr float kNoticeInitialHeight = 60.0f;
inline constexpr float kNoticeTextScale = 1.0f;
inline constexpr float kMessageNoticeTextScale = 1.0f;
inline constexpr float kNoticeTimerStep = 1.0f / 60.0f;
inline constexpr float kHintNoticeSeconds = 5.0f;
inline constexpr const char kHintNoIconName[] = "none";
inline constexpr int32_t kNoticeCloseLabel = 229;
inline constexpr uint32_t kSoundMessageNotice = 44;

// The colour records: the first palette entry of pairs 0, 1 and 2 (the
// second is the next entry), the pulse's swing rate, its midpoint (also the
// hold time between swings, in seconds) and the blink's phase length.
inline constexpr int32_t kColourPairEntries[3] = {52, 54, 56};
inline constexpr float kPulseSwingRate = 1.25f;
inline constexpr float kPulseMidpoint = 0.5f;
inline constexpr float kBlinkPhaseLength = 0.1f;

// Pointer routing: a press farther than this (squared) from the last held
// point starts a drag and captures nothing.
inline constexpr float kDragThresholdSquared = 64.0f;

// The manager tree's element names.
inline constexpr const char kRootName[] = "ui_root";
inline constexpr const char kScreenParentName[] = "ui_screen_parent";
inline constexpr const char kStageParentName[] = "ui_stage_parent";
inline constexpr const char kOverlayName[] = "ui_overlay";
inline constexpr const char kModalParentName[] = "ui_modal_parent";
inline constexpr const char kSpareName[] = "ui_spare";
inline constexpr const char kListContentName[] = "ui_list_content";
inline constexpr const char kMenuParentName[] = "ui_menu_parent";
inline constexpr const char kGroupName[] = "ui_group";
inline constexpr const char kStageLayerName[] = "ui_stage_layer";
inline constexpr const char kEmptyStageLayerName[] = "ui_empty_stage_layer";

// Stage transitions (seconds and screen units).
inline constexpr float kTransitionDuration = 0.5f;
inline constexpr float kBlinkDuration = 0.4f;
inline constexpr float kShiftOffset = 4096.0f;  // far enough to leave the screen
inline constexpr float kSwingAngleFactor = 1.5f;
inline constexpr float kSwingPivotX = 0.0f;
inline constexpr float kSwingPivotY = 0.0f;
inline constexpr float kSwingDropHeight = 120.0f;
inline constexpr float kSwingBlinkThreshold = 0.9f;
inline constexpr float kSwingPlaceX = 0.0f;
inline constexpr float kSwingPlaceY = 0.0f;

// Easing: the standard in-out constant 2 and the back curves' overshoots
// (the in-out one is the plain one times 1.525), each with itself plus one.
inline constexpr float kEaseTwo = 2.0f;
inline constexpr float kBackOvershoot = 1.70158f;
inline constexpr float kBackOvershootPlusOne = 2.70158f;
inline constexpr float kInOutOvershoot = 2.5949095f;
inline constexpr float kInOutOvershootPlusOne = 3.5949095f;

// The wobble animator.
inline constexpr float kFullTurn = unit_angle_constant;
inline constexpr float kWobbleRate = 1.5f;
inline constexpr float kWobbleX = 0.02f;
inline constexpr float kWobbleY = 0.03f;
inline constexpr float kWobbleLean = 0.05f;
inline constexpr float kWobbleDepth = -1.0f;  // towards the viewer: no mirroring
inline constexpr float kWobbleRampRate = 2.0f;

// The tilt animator: its angle's rate, the lean per unit of amount and the
// bob across (x and z) and up.
inline constexpr float kTiltRate = 1.0f;
inline constexpr float kTiltLean = 0.1f;
inline constexpr float kTiltBobAcross = 2.0f;
inline constexpr float kTiltBobUp = 3.0f;
// The spin animator: the continuous speed (radians a second at rate 1), the
// return's time rate, the burst's time rate (also the pulse's and the pop's),
// the speed the burst dips to half-way, and the burst's weight at its ends.
inline constexpr float kSpinSpeed = 2.0f;
inline constexpr float kSpinReturnRate = 1.5f;
inline constexpr float kSpinBurstRate = 2.0f;
inline constexpr float kSpinBurstSpeed = 24.0f;
inline constexpr float kSpinBurstLimit = 1.0f;
// The swing animator: its amplitude (radians) and frequency (turns a second).
inline constexpr float kSwingAmplitude = 0.3f;
inline constexpr float kSwingFrequency = 0.5f;

// The projection to screen coordinates.
inline constexpr float kReferenceWidth = 1280.0f;
inline constexpr float kReferenceHeight = 720.0f;
inline constexpr float kProjectCentring = 0.5f;

// Layout presets picked by the game object's display flag, and the pair default.
inline constexpr float kLayoutPresetA = 64.0f;
inline constexpr float kLayoutPresetB = 48.0f;
inline constexpr float kPairDefault = 0.0f;

// The drawing hub's capture parameter while the scene is covered.
inline constexpr int32_t kBackgroundParameter = 1;

// The deferred mesh.
inline constexpr int32_t kMeshStride = 52;
inline constexpr int32_t kMeshMatrixRegister = 10;
inline constexpr int32_t kMeshFilterMode = 13;
inline constexpr int32_t kMeshDepthMode = 3;
inline constexpr int32_t kMeshBlendMode = 10;
// The built-in object the UI mesh and the overlay triangles are drawn with.
inline constexpr int32_t kMeshShaderObject = 39;


// ---- The colour palette's sources (red, green, blue, alpha). The palette
// entry each feeds is named after it; entries 52 to 57 (the colour fades)
// and the framed looks' colours are told apart by the menus.
struct UiColour {
  float r, g, b, a;
};
inline constexpr int32_t kUiColourConstantCount = 46;
inline constexpr int32_t kUiColourTableCount = 35;
inline constexpr UiColour kUiColourConstantValues[kUiColourConstantCount] = {
    {1.00f, 1.00f, 1.00f, 1.00f},  // 0 -> 1: the second colour of texts and images
    // 1 -> 3: disabled list texts, light enough on the lists' dark selection
    {1.00f, 0.80f, 0.80f, 1.00f},
    {0.80f, 0.80f, 0.80f, 1.00f},  // 2 -> 4
    {1.00f, 1.00f, 1.00f, 1.00f},  // 3 -> 2: an image's second colour, as 0
    {0.90f, 0.30f, 0.30f, 1.00f},  // 4 -> 5
    {1.00f, 1.00f, 1.00f, 1.00f},  // 5 -> 9
    {1.00f, 1.00f, 1.00f, 1.00f},  // 6 -> 10
    {1.00f, 0.95f, 0.00f, 1.00f},  // 7 -> 11: floating labels, new
    {1.00f, 0.40f, 0.30f, 1.00f},  // 8 -> 13, 14
    {1.00f, 0.75f, 0.00f, 1.00f},  // 9 -> 12: floating labels, old
    {1.00f, 0.25f, 0.16f, 1.00f},  // 10: no entry
    {1.00f, 1.00f, 1.00f, 1.00f},  // 11 -> 15: floating messages
    {1.00f, 0.75f, 0.00f, 1.00f},  // 12 -> 17
    {1.00f, 1.00f, 1.00f, 1.00f},  // 13 -> 16
    {0.40f, 1.00f, 1.00f, 1.00f},  // 14 -> 18
    {1.00f, 1.00f, 1.00f, 1.00f},  // 15 -> 21
    {0.00f, 0.00f, 0.00f, 0.00f},  // 16 -> 50: the outline (third) colour of texts
    {0.00f, 0.00f, 0.00f, 1.00f},  // 17 -> 51: the HUD's and floating texts' outline
    // The colour fades behind white (52, 53) and disabled (54, 55) texts:
    // dark enough for them to read (53 a dark green: a light one washes the
    // white texts out).
    {0.20f, 1.00f, 1.00f, 0.35f},  // 18 -> 52: colour fades
    {0.20f, 0.60f, 0.20f, 1.00f},  // 19 -> 53
    {0.15f, 0.20f, 0.20f, 1.00f},  // 20 -> 54
    {1.00f, 0.16f, 0.16f, 1.00f},  // 21 -> 55
    {0.10f, 0.45f, 0.55f, 0.35f},  // 22 -> 56: a selected value row
    {0.50f, 0.15f, 1.00f, 0.50f},  // 23 -> 57
    {0.16f, 0.20f, 0.34f, 1.00f},  // 24 -> 59: value rows behind white texts
    {0.30f, 0.18f, 1.00f, 1.00f},  // 25 -> 58
    {0.30f, 0.18f, 1.00f, 1.00f},  // 26 -> 60: solid fill
    {0.55f, 0.75f, 1.00f, 1.00f},  // 27 -> 61: solid rim
    {0.30f, 0.10f, 0.10f, 0.48f},  // 28 -> 62: the callout's odd rows
    {0.60f, 0.18f, 1.00f, 1.00f},  // 29 -> 63
    // 30 -> 64: soft fill, dim enough under its alpha for white texts on the
    // panels that lighten what stands behind them
    {0.25f, 0.50f, 1.00f, 0.48f},
    // 31 -> 65: soft rim; its green lighter than the value rows' (25) so a
    // waiting join badge reads on the slot's body
    {0.60f, 0.85f, 1.00f, 1.00f},
    {0.00f, 0.45f, 0.10f, 1.00f},  // 32 -> 66
    {1.00f, 1.00f, 0.50f, 1.00f},  // 33 -> 67
    {0.90f, 0.45f, 0.45f, 1.00f},  // 34 -> 68
    {0.80f, 0.50f, 0.50f, 1.00f},  // 35 -> 69
    {0.00f, 0.25f, 0.40f, 1.00f},  // 36 -> 70: the framed widgets' background
    {1.00f, 1.00f, 1.00f, 1.00f},  // 37 -> 73
    {0.20f, 0.30f, 1.00f, 1.00f},  // 38 -> 74
    {0.90f, 0.75f, 0.10f, 1.00f},  // 39 -> 75
    {0.00f, 1.00f, 0.00f, 1.00f},  // 40 -> 76
    {0.50f, 0.90f, 0.10f, 1.00f},  // 41 -> 77
    {0.90f, 0.10f, 0.50f, 1.00f},  // 42 -> 78
    {0.20f, 1.00f, 0.70f, 0.48f},  // 43 -> 29
    {1.00f, 0.55f, 0.55f, 1.00f},  // 44 -> 71: the clock's warning texts
    // 45 -> 72: amber, not red: red reads at 3.9 to 1 on the clock's bar
    {1.00f, 0.85f, 0.50f, 1.00f},
};
inline constexpr UiColour kUiColourTableValues[kUiColourTableCount] = {
    {1.00f, 1.00f, 1.00f, 1.00f},  // 0 -> 0: the first colour of texts
    {0.80f, 0.20f, 0.20f, 0.50f},  // 1 -> 6
    {0.60f, 1.00f, 0.60f, 1.00f},  // 2 -> 7: the HUD's texts
    {0.20f, 0.20f, 0.80f, 0.50f},  // 3 -> 8
    {0.10f, 0.15f, 0.30f, 0.85f},  // 4 -> 19: the bands
    {0.90f, 0.90f, 1.00f, 0.90f},  // 5 -> 20
    // 6 -> 22: the texts of tiles not lit, light enough to read on the
    // dark panels they stand on (a dark red read at 2.4 to 1 there)
    {1.00f, 0.78f, 0.78f, 1.00f},
    {0.20f, 0.60f, 0.20f, 1.00f},  // 7 -> 23
    {1.00f, 0.85f, 0.40f, 1.00f},  // 8 -> 24
    {0.20f, 0.20f, 0.60f, 1.00f},  // 9 -> 25
    {0.60f, 0.60f, 0.20f, 1.00f},  // 10 -> 26
    {0.60f, 0.20f, 0.60f, 1.00f},  // 11 -> 27
    {0.05f, 0.10f, 0.20f, 0.50f},  // 12 -> 30
    {0.10f, 0.20f, 0.40f, 0.50f},  // 13 -> 31
    {0.15f, 0.30f, 0.60f, 0.50f},  // 14 -> 32
    {0.20f, 0.40f, 0.80f, 0.50f},  // 15 -> 33
    {0.25f, 0.50f, 1.00f, 0.50f},  // 16 -> 34
    {0.20f, 0.05f, 0.10f, 0.50f},  // 17 -> 35
    {0.40f, 0.10f, 0.20f, 0.50f},  // 18 -> 36
    {0.60f, 0.15f, 0.30f, 0.50f},  // 19 -> 37
    {0.80f, 0.20f, 0.40f, 0.50f},  // 20 -> 38
    {1.00f, 0.25f, 0.50f, 0.50f},  // 21 -> 39
    {0.10f, 0.20f, 0.05f, 0.75f},  // 22 -> 40
    {0.20f, 0.40f, 0.10f, 0.75f},  // 23 -> 41
    {0.30f, 0.60f, 0.15f, 0.75f},  // 24 -> 42
    {0.40f, 0.80f, 0.20f, 0.75f},  // 25 -> 43
    {0.50f, 1.00f, 0.25f, 0.75f},  // 26 -> 44
    {0.20f, 0.10f, 0.05f, 0.25f},  // 27 -> 45
    {0.40f, 0.20f, 0.10f, 0.25f},  // 28 -> 46
    {0.60f, 0.30f, 0.15f, 0.25f},  // 29 -> 47
    {0.80f, 0.40f, 0.20f, 0.25f},  // 30 -> 48
    {1.00f, 0.50f, 0.25f, 0.25f},  // 31 -> 49
    {0.75f, 0.75f, 0.75f, 0.60f},  // 32 -> 28
    {0.30f, 0.30f, 0.30f, 0.95f},  // 33 -> 79
    {0.70f, 0.70f, 0.70f, 0.95f},  // 34 -> 80
};

// ---- Images and frames.

// A centred image is drawn offset by its size times this.
inline constexpr float kImageCentreFactor = -0.5f;
// A frame is inset by its inset on every side and scales about its centre.
inline constexpr float kFrameCentreFactor = 0.5f;
inline constexpr float kFrameInsetMultiplier = 2.0f;
// The framed items' border size: the measured corner width times this.
inline constexpr float kFrameBorderFactor = 0.5f;
// The built-in image of a frame's plain border.
inline constexpr const char kFrameBorderImage[] = "ui/border.png";

// The nine pictures of a frame, in slot order: top-left, top-right,
// bottom-left, bottom-right corners, left, right, top, bottom edges, centre
// (null in the hollow looks).
struct UiFramePictures {
  const char* names[9];
};
inline constexpr UiFramePictures kFrameBackgroundFirst = {
    {"ui/bg_a_tl.png", "ui/bg_a_tr.png", "ui/bg_a_bl.png", "ui/bg_a_br.png", "ui/bg_a_l.png", "ui/bg_a_r.png",
     "ui/bg_a_t.png", "ui/bg_a_b.png", "ui/bg_a_c.png"}};
inline constexpr UiFramePictures kFrameBackgroundSecond = {
    {"ui/bg_b_tl.png", "ui/bg_b_tr.png", "ui/bg_b_bl.png", "ui/bg_b_br.png", "ui/bg_b_l.png", "ui/bg_b_r.png",
     "ui/bg_b_t.png", "ui/bg_b_b.png", "ui/bg_b_c.png"}};
inline constexpr UiFramePictures kFrameSoftFill = {
    {"ui/soft_fill_tl.png", "ui/soft_fill_tr.png", "ui/soft_fill_bl.png", "ui/soft_fill_br.png",
     "ui/soft_fill_l.png", "ui/soft_fill_r.png", "ui/soft_fill_t.png", "ui/soft_fill_b.png", "ui/soft_fill_c.png"}};
inline constexpr UiFramePictures kFrameSoftRim = {
    {"ui/soft_rim_tl.png", "ui/soft_rim_tr.png", "ui/soft_rim_bl.png", "ui/soft_rim_br.png", "ui/soft_rim_l.png",
     "ui/soft_rim_r.png", "ui/soft_rim_t.png", "ui/soft_rim_b.png", nullptr}};
inline constexpr UiFramePictures kFrameSolidFill = {
    {"ui/solid_fill_tl.png", "ui/solid_fill_tr.png", "ui/solid_fill_bl.png", "ui/solid_fill_br.png",
     "ui/solid_fill_l.png", "ui/solid_fill_r.png", "ui/solid_fill_t.png", "ui/solid_fill_b.png",
     "ui/solid_fill_c.png"}};
inline constexpr UiFramePictures kFrameSolidRim = {
    {"ui/solid_rim_tl.png", "ui/solid_rim_tr.png", "ui/solid_rim_bl.png", "ui/solid_rim_br.png",
     "ui/solid_rim_l.png", "ui/solid_rim_r.png", "ui/solid_rim_t.png", "ui/solid_rim_b.png", nullptr}};

// ---- The framed widgets' looks: depth offsets, render-state modes and
// palette entries.
inline constexpr int32_t kBackgroundDepth = -7;
inline constexpr int32_t kFillDepth = -6;
inline constexpr int32_t kRimDepth = -5;
inline constexpr int32_t kBackgroundDepthBits = 1;
inline constexpr int32_t kBackgroundCullBits = 2;
inline constexpr int32_t kBackgroundBlendBits = 10;
inline constexpr int32_t kSoftBlendBits = 11;
inline constexpr int32_t kSolidFillBlendBits = 8;
inline constexpr int32_t kSolidRimDepthBits = 1;
inline constexpr int32_t kSolidRimCullBits = 2;
inline constexpr int32_t kPlainFillBlendBits = 0;
inline constexpr int32_t kBackgroundColour = 70;
inline constexpr int32_t kSoftFillColour = 64;
inline constexpr int32_t kSoftRimColour = 65;
inline constexpr int32_t kSolidFillColour = 60;
inline constexpr int32_t kSolidRimColour = 61;
// A heading's height times this is the height of its band.
inline constexpr float kBandFactor = 2.0f;
// The styles of a framed widget's background.
inline constexpr int32_t kStyleFirstBackground = 2;
inline constexpr int32_t kStyleSecondBackground = 1;

// ---- The card: a solid fill behind its text, blended over what lies behind
// (a multiplied fill would vanish over the dark front end).
inline constexpr const UiFramePictures& kCardFramePictures = kFrameSolidFill;
inline constexpr int32_t kCardFrameDepth = -1;
inline constexpr int32_t kCardFrameBlend = 3;
inline constexpr int32_t kCardFrameColour = 60;

// ---- Texts.

// A text's vertical centring (alignment 1): its box straddles the origin by
// this share of its height. The draw moves the text by minus this share, so
// the drawn text and its bounds agree.
inline constexpr float kTextCentreFactor = 0.5f;
inline constexpr float kTextDrawCentreFactor = -kTextCentreFactor;
inline constexpr int32_t kTextDefaultFont = 3;
// Font 1's sixth word while its text may wrap.
inline constexpr float kFont1WrapWord = 20.0f;
// The heading and body fonts of the framed panel with texts.
inline constexpr int32_t kHeadingFont = 0;
inline constexpr int32_t kBodyFont = 3;
// Palette entries of a text's three colours.
inline constexpr int32_t kTextColour = 0;
inline constexpr int32_t kTextColour2 = 1;
inline constexpr int32_t kTextColour3 = 50;
inline constexpr int32_t kImageColour2 = 2;
inline constexpr int32_t kSetColourSecond = 1;

// ---- The five UI fonts: names, files (under the folder the mode word
// picks), and the values handed to the loader: tracking, horizontal and
// vertical inset, the fourth value and the line spacing. A text's measured
// box is its line spacing high, so no spacing is below the 16-pixel cells
// of the fonts the build ships.
inline constexpr int32_t kUiFontCount = 5;
inline constexpr const char* kUiFontNames[kUiFontCount] = {"ui_font_large", "ui_font_system", "ui_font_small",
                                                           "ui_font_body", "ui_font_medium"};
inline constexpr const char* kUiFontFiles[kUiFontCount] = {"fonts/ui_font_large.fnt", "fonts/ui_font_system.fnt",
                                                           "fonts/ui_font_small.fnt", "fonts/ui_font_body.fnt",
                                                           "fonts/ui_font_medium.fnt"};
struct UiFontValues {
  float float_a;
  int32_t int_a;
  int32_t int_b;
  float float_b;
  float float_c;
};
inline constexpr UiFontValues kUiFontValues[kUiFontCount] = {
    {1.0f, 15, -15, 0.0f, 18.0f},  // 0
    {1.0f, 7, -8, 0.0f, 16.0f},    // 1
    {0.0f, 5, -5, 0.0f, 16.0f},    // 2
    {0.0f, 10, -10, 0.0f, 16.0f},  // 3
    {0.5f, 12, -12, 0.0f, 17.0f},  // 4
};
// The order of the later loads.
inline constexpr int32_t kUiFontRestOrder[] = {0, 4, 3, 2};
inline constexpr int32_t kUiFontFirst = 1;
inline constexpr const char kUiFontPathFormat[] = "%s%s";
inline constexpr size_t kUiFontPathSize = 260;
inline constexpr float kNamedResourceRequestValue = 1.0f;

// ---- The bitmap font.

// Its page is named after the descriptor: the last part of the descriptor's
// name with this extension, in this folder.
inline constexpr const char kFontPageExtension[] = "png";
inline constexpr const char kFontPageFormat[] = "fonts/%s";
// The glyph of characters without one.
inline constexpr uint32_t kSubstituteGlyph = '*';
// The rectangle helpers' centre.
inline constexpr float kRectCentreFactor = 0.5f;
inline constexpr double kRectYOffsetFactor = 0.5;

// The platform services' dialogs: row id, width and message ids.
inline constexpr int32_t kPlatformDialogRowId = 44;
inline constexpr float kPlatformDialogWidth = 640.0f;
inline constexpr float kPlatformDialogRowY = 360.0f;
inline constexpr int32_t kDeviceLostHeading = 434;
inline constexpr int32_t kDeviceLostLabel = 435;
inline constexpr int32_t kDeviceLostContinue = 436;
inline constexpr int32_t kDeviceLostRestart = 437;
inline constexpr int32_t kContentLostHeading = 557;
inline constexpr int32_t kContentLostText = 558;
inline constexpr int32_t kContentErrorHeading = 559;
inline constexpr int32_t kPlatformDialogConfirm = 175;
inline constexpr int32_t kPlatformDialogModalArgument = 1;

// The fonts' markup: the built-in image tags, their images' scale per pixel
// of font size, and the image run's three metrics before that scale.
struct ImageTag {
  const char* tag;
  const char* image;
};
inline constexpr ImageTag kImageTags[13] = {
    {"A", "ui/tags/button_a.png"},        {"B", "ui/tags/button_b.png"},
    {"X", "ui/tags/button_x.png"},        {"Y", "ui/tags/button_y.png"},
    {"LB", "ui/tags/shoulder_left.png"},  {"RB", "ui/tags/shoulder_right.png"},
    {"LT", "ui/tags/trigger_left.png"},   {"RT", "ui/tags/trigger_right.png"},
    {"START", "ui/tags/start.png"},       {"BACK", "ui/tags/back.png"},
    {"DPAD", "ui/tags/dpad.png"},         {"LSTICK", "ui/tags/stick_left.png"},
    {"RSTICK", "ui/tags/stick_right.png"},
};
inline constexpr float kImageRunScale = 1.0f / 32.0f;
inline constexpr float kImageRunA = 0.0f;
inline constexpr float kImageRunB = 24.0f;
inline constexpr float kImageRunC = 34.0f;
// Texts longer than the limit (at most this many characters) end in dots.
inline constexpr int32_t kTextRunLimit = 1020;
inline constexpr int32_t kTagNameMost = 255;

// ---- Icons: the button pictures of the icon boxes (the keys START, A, B,
// X, Y, the shoulders, BACK and the d-pad), by kind, for variant 0 and for
// any other variant.
inline constexpr int32_t kIconKinds = 9;
inline constexpr const char* kIconNames[2][kIconKinds] = {
    {"ui/icon_start.png", "ui/icon_a.png", "ui/icon_b.png", "ui/icon_x.png", "ui/icon_y.png", "ui/icon_lb.png",
     "ui/icon_rb.png", "ui/icon_back.png", "ui/icon_dpad.png"},
    {"ui/icon_start_s.png", "ui/icon_a_s.png", "ui/icon_b_s.png", "ui/icon_x_s.png", "ui/icon_y_s.png",
     "ui/icon_lb_s.png", "ui/icon_rb_s.png", "ui/icon_back_s.png", "ui/icon_dpad_s.png"}};

// ---- The list widgets.

// The highlight frame behind the selected entry (blend 11, drawn just
// behind the entries) and the three layers of the background panel (front:
// a hollow rim, blend 11; middle: a fill, blend 8; back: the background,
// pushed out by its corners' width times the shadow factor).
inline constexpr const UiFramePictures& kListHighlightPictures = kFrameSoftFill;
inline constexpr const UiFramePictures& kListPanelFrontPictures = kFrameSoftRim;
inline constexpr const UiFramePictures& kListPanelMiddlePictures = kFrameSolidFill;
inline constexpr const UiFramePictures& kListPanelBackPictures = kFrameBackgroundFirst;
inline constexpr int32_t kListHighlightDepth = -1;
inline constexpr int32_t kListHintDepth = 3;
inline constexpr int32_t kListLabelDepth = 3;
inline constexpr int32_t kListHighlightBlend = 11;
inline constexpr int32_t kListPanelFrontBlend = 11;
inline constexpr int32_t kListPanelMiddleBlend = 8;
inline constexpr int32_t kListPanelFrontColour = 65;
inline constexpr int32_t kListPanelMiddleColour = 60;
inline constexpr int32_t kListPanelBackColour = 70;
inline constexpr float kListPanelShadowFactor = 0.5f;
// The accept hint (icon kind 1) with its two pictures, and the back row's
// icon (kind 2) after message text 372.
inline constexpr int32_t kListAcceptIconKind = 1;
inline constexpr int32_t kListBackIconKind = 2;
inline constexpr int32_t kListIconVariant = 1;
inline constexpr const char kListHintImageA[] = "ui/hint_left.png";
inline constexpr const char kListHintImageB[] = "ui/hint_right.png";
inline constexpr int32_t kListBackText = 372;
inline constexpr int32_t kListEntryCapacity = 30;
// The entries' fonts: selected and not.
inline constexpr int32_t kListSelectedFont = 4;
inline constexpr int32_t kListEntryFont = 3;
// The entries' label colours (palette entries): enabled and disabled.
inline constexpr int32_t kListEnabledColour = 0;
inline constexpr int32_t kListEnabledColour2 = 1;
inline constexpr int32_t kListDisabledColour = 3;
inline constexpr int32_t kListDisabledColour2 = 4;
// The menu column: its least width, the gap between a label and the accept
// icon, the margin above and below a label (more than the panel rim's 8 px,
// so the first and last labels stand clear of it), the hints' inset and the
// highlight's alpha.
inline constexpr float kMenuListWidth = 320.0f;
inline constexpr float kListEntryGap = 16.0f;
inline constexpr float kListRowMargin = 12.0f;
inline constexpr float kListHintMargin = 12.0f;
inline constexpr float kListHighlightAlpha = 1.0f;

// ---- Pages and screens: the open sound that plays nothing, the header
// mode that shows the panel host, and the screens' centring (x, the
// header's y and the root's default y).
inline constexpr int32_t kPageSilent = 201;
inline constexpr int32_t kPageShowsHost = 1;
inline constexpr float kScreenCentreX = 640.0f;
inline constexpr float kScreenHeaderY = 140.0f;
inline constexpr float kScreenRootY = 400.0f;
// The content page keeps its content centred on (screen centre x, this).
inline constexpr float kContentCentreY = 360.0f;
// The screen's size in UI units: a screen's bounds.
inline constexpr float kScreenWidth = 1280.0f;
inline constexpr float kScreenHeight = 720.0f;
// The texts the page's activation shows when the queue holds no action, and
// the block's second text.
inline constexpr const char kPageDefaultTitle[] = "";
inline constexpr const char kPageDefaultPrevious[] = "";
inline constexpr const char kPageSecondText[] = "";

// ---- The panel host: its layers' names and the bars' fixed texts.
inline constexpr const char kHostLayerName[] = "ui_host_layer";
inline constexpr const char kPanelLayerName[] = "ui_panel_layer";
inline constexpr const char kHostContentName[] = "ui_host_content";
inline constexpr const char kBarResetTitle[] = "";
inline constexpr const char kBarResetSecond[] = "";
inline constexpr const char kBarResetSubtitle[] = "";
inline constexpr const char kBarClearedSecond[] = "";
inline constexpr const char kBarDefaultSubtitle[] = "";

// ---- The bar panels: the panel layer's kind, the turn transition's length
// and its two fixed angles (the incoming panel starts turned, the outgoing
// one ends turned away), the panels' names, fonts, texts and colours.
inline constexpr int32_t kPanelLayerKind = 2;
inline constexpr float kTurnDuration = 0.4f;
inline constexpr float kTurnInAngle = -1.5707964f;
inline constexpr float kTurnAwayAngle = 1.5707964f;
inline constexpr const char kBarPanelPivotName[] = "ui_bar_panel_pivot";
inline constexpr const char kTitlePanelFrameName[] = "ui_title_panel_frame";
inline constexpr const char kSubtitlePanelFrameName[] = "ui_subtitle_panel_frame";
inline constexpr const char kDescriptionFrameName[] = "ui_description_panel_frame";
inline constexpr const char kFooterFrameName[] = "ui_footer_panel_frame";
inline constexpr const char kTitlePanelText[] = "";
inline constexpr const char kSubtitlePanelText[] = "";
inline constexpr const char kDescriptionPanelText[] = "";
inline constexpr int32_t kBarPanelFont = 3;
inline constexpr int32_t kDescriptionLabelFont = 2;
inline constexpr int32_t kDescriptionFirstLabel = 91;
inline constexpr int32_t kDescriptionSecondLabel = 92;
inline constexpr float kDescriptionInset = 16.0f;
// The subtitle's badge icon (kind, variant 1), its gap before the row, the
// frame's colour, the placeholder message and the empty-subtitle flag.
inline constexpr int32_t kSubtitleIconKind = 4;
inline constexpr float kSubtitleIconGap = 4.0f;
inline constexpr int32_t kSubtitleFrameColour = 64;
inline constexpr int32_t kSubtitlePlaceholderText = 367;
inline constexpr uint8_t kSubtitleEmptyFlag = 255;
// The footer panels: the first kind's two count pictures and their palette
// entries, the texts' depth, the spacers' width and the row's inset; the
// second kind's hint groups as button prompts (icon kind, text, mask), the
// readout's threshold format and the event code that opens the shared page.
inline constexpr const char* kFooterCountImages[2] = {"ui/footer_count_a.png", "ui/footer_count_b.png"};
inline constexpr int32_t kFooterFirstImageColour = 31;
inline constexpr int32_t kFooterSecondImageColour = 30;
inline constexpr int32_t kFooterTextDepth = 10;
inline constexpr float kFooterSpacer = 12.0f;
// The room between the prompts and the counts after them.
inline constexpr float kFooterCountGap = 24.0f;
inline constexpr float kFooterInset = 16.0f;
inline constexpr int32_t kFooterPromptKinds[3] = {1, 2, 3};
inline constexpr const char* kFooterPromptTexts[3] = {"SELECT", "BACK", "RANK"};
inline constexpr uint32_t kFooterPromptMasks[3] = {0x02, 0x40, 0x10};
inline constexpr const char kThresholdFormat[] = "%lld";
// The two counts of the footer's hint groups, each after its word: the
// player's points and the selected table's award points.
inline constexpr int32_t kFooterReadoutLabels[2] = {408, 409};
inline constexpr const char kFooterReadoutFormat[] = "%s %s";
inline constexpr int32_t kFooterActionCode = 5;
// The button prompt's gap between its picture and its text.
inline constexpr float kPromptGap = 8.0f;

// The draw groups the effect instances and model views of a UI layer go
// in: drawn before the UI layer of the same number.
struct UiLayerGroup {
  int32_t layer;
  int32_t group;
};
inline constexpr UiLayerGroup kLayerDrawGroups[3] = {{2, 3}, {7, 8}, {9, 10}};
inline constexpr int32_t kDefaultDrawGroup = 6;

// The effect emitter: its class name and name format, its default timing
// (seconds), the raised cosine's angle factor (the rate falls from 1 to 0 over
// a run), the progress clamps, the points' vertical scale and the start sound.
inline constexpr const char kEmitterClassName[] = "ui_effect_emitter";
inline constexpr const char kEmitterNameFormat[] = "emitter %s";
inline constexpr float kEmitterInterval = 0.05f;
inline constexpr float kEmitterLeadTime = 0.0f;
inline constexpr float kEmitterRunLength = 1.0f;
inline constexpr float kEmitterAngleFactor = 3.14159265f;
inline constexpr float kEmitterLowerClamp = 0.0f;
inline constexpr float kEmitterUpperClamp = 1.0f;
inline constexpr float kEmitterVerticalScale = 1.0f;
inline constexpr uint32_t kEmitterStartSound = 39;

// The animated icon's sheet: its name and load option, the cells' side in
// pixels, four cells a row, the icon's side per pixel of the sheet's height,
// the step period (seconds) and the twelve steps' cells.
inline constexpr const char kIconSheetName[] = "ui/icon_sheet.png";
inline constexpr uint8_t kIconSheetOption = 1;
inline constexpr float kIconCellPixels = 32.0f;
inline constexpr int32_t kIconSheetColumns = 4;
inline constexpr float kIconScale = 1.0f / 3.0f;
inline constexpr float kIconStepPeriod = 1.0f / 12.0f;
inline constexpr int32_t kIconSteps = 12;
inline constexpr int32_t kIconCellTable[kIconSteps] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

// The animated composite: its holders' name, the name that shows no image,
// the image table and the image's blend bits.
inline constexpr const char kCompositeHolderName[] = "ui_composite_holder";
inline constexpr const char kCompositePlainName[] = "ui_composite";
inline constexpr const char* kCompositeImages[] = {"ui/plain.png"};
inline constexpr int32_t kCompositeImageBlend = 2;

// The layout presets, each for the display flag clear and set: the bars'
// inset (and the pair's fixed second value), a bar panel's height, the
// subtitle's width, the gap after the title, the panels' height, the footer's
// and the title's widths, the gap and the margin pair.
inline constexpr float kPresetBarInset[2] = {16.0f, 12.0f};
inline constexpr float kPresetBarInsetSecond = 0.0f;
inline constexpr float kPresetBarHeight[2] = {56.0f, 48.0f};
inline constexpr float kPresetSubtitleWidth[2] = {320.0f, 280.0f};
inline constexpr float kPresetTitleGap[2] = {32.0f, 24.0f};
inline constexpr float kPresetPanelHeight[2] = {56.0f, 48.0f};
inline constexpr float kPresetFooterWidth[2] = {560.0f, 480.0f};
inline constexpr float kPresetTitleWidth[2] = {480.0f, 400.0f};
inline constexpr float kPresetPanelGap[2] = {16.0f, 12.0f};
inline constexpr float kPresetMarginX[2] = {0.0f, 0.0f};
inline constexpr float kPresetMarginY[2] = {0.0f, 0.0f};

// ---- The list row: the page it sits on centres it at this x.
inline constexpr float kListRowPageX = 640.0f;
// The space between the row's texts as its least arrangement stacks them.
inline constexpr float kListRowTextGap = 8.0f;
inline constexpr const char kListRowIconName[] = "ui_list_row_icon";
// Its hint for the panel host (kind 0: a message text with the panels
// shown; any other kind: a fixed text), the font its label is measured in,
// its two button prompts (icon kinds, variant), the gap between them, the
// gap above them and the margin of the highlight round the column.
inline constexpr int32_t kListRowHintMessage = 367;
inline constexpr const char kListRowFixedHint[] = "";
inline constexpr int32_t kListRowLabelFont = 4;
inline constexpr int32_t kListRowFirstIcon = 1;
inline constexpr int32_t kListRowSecondIcon = 4;
inline constexpr int32_t kListRowButtonVariant = 1;
inline constexpr float kListRowButtonGap = 32.0f;
inline constexpr float kListRowButtonsGap = 16.0f;
inline constexpr float kListRowHighlightMargin = 24.0f;

// ---- The missing-controller page: its message texts, element id, modal tag
// and the row's place.
inline constexpr int32_t kMissingPadText = 360;
inline constexpr int32_t kMissingPadOtherLabel = 361;
inline constexpr int32_t kMissingPadPrimaryLabel = 362;
inline constexpr int32_t kMissingPadElementId = 44;
inline constexpr int32_t kMissingPadModalTag = 2;
inline constexpr float kMissingPadRowY = 360.0f;

// ---- The action queue's views: the header's three default texts and the
// fourth that stands between the newest and the previous title, and the
// names of the in-play overlay layer and of the plain layer.
inline constexpr const char kHeaderFirstText[] = "";
inline constexpr const char kHeaderSecondText[] = "";
inline constexpr const char kHeaderThirdText[] = "";
inline constexpr const char kHeaderFourthText[] = "/";
inline constexpr const char kOverlayLayerName[] = "ui_overlay_layer";
inline constexpr const char kPlainOverlayLayerName[] = "ui_plain_overlay_layer";
// The message that sets the text panels' shared word, and the word.
inline constexpr int32_t kSharedWordMessage = 5;
inline constexpr uint32_t kSharedWordValue = 64;

// ---- Pop-ups and tips: the names, the message shown as the rows' title,
// the rows' float (their centre y), the notices' padding, the modal tag,
// the counter pop-up's style and title flag.
inline constexpr const char kPopupLayerName[] = "ui_popup_layer";
inline constexpr const char kTipPopupName[] = "ui_tip_popup";
inline constexpr int32_t kPopupTitleMessage = 13;
inline constexpr float kPopupRowFloat = 360.0f;
inline constexpr float kPopupNoticeGap = 8.0f;
inline constexpr int32_t kPopupModalArgument = 0;
inline constexpr uint8_t kProgressPopupStyle = 1;
inline constexpr uint8_t kProgressPopupTitle = 1;
// The first list-row class as the tips build it.
inline constexpr uint8_t kTipRowFlag = 0;
inline constexpr int32_t kTipRowId = 44;

// A tip: its id (0 ends the table), its body message (0 for none) and its
// caption message. Ids 0 to 31 own a bit of the shown-tips word.
struct TipRecord {
  int32_t tip;
  int32_t body_message;
  int32_t caption_message;
};
inline constexpr TipRecord tip_table[] = {
    {1, 275, 277},
    {7, 0, 289},
    {8, 0, 291},
    {10, 0, 293},
    {14, 0, 278},
    {15, 282, 283},
    {16, 0, 297},
    {40, 285, 286},
    {0, 0, 0},
};
inline constexpr int32_t kTipBits = 32;
// The user slots that own a player record.
inline constexpr int32_t kRecordUsers = 4;

// ---- The stage-host screen: its names, its sub-stages and their layer,
// and its two texts' font, alignment, colours and state.
inline constexpr const char kStageHostName[] = "ui_stage_host";
inline constexpr const char kStageHostTextNames[2][24] = {"ui_stage_host_text_a", "ui_stage_host_text_b"};
inline constexpr const char kSubStageName[] = "ui_sub_stage";
inline constexpr int32_t kStageHostStages = 5;
inline constexpr int32_t kStageHostPanelStages = 3;  // shown from the panel host's state
inline constexpr int32_t kStageHostStageLayer = 11;
inline constexpr int32_t kStageHostTextFont = 3;
inline constexpr int32_t kStageHostTextAlign = 0;
inline constexpr int32_t kStageHostFirstTextState = 2;
inline constexpr float kStageHostTextColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr float kStageHostTextColourB[4] = {0.0f, 0.0f, 0.0f, 1.0f};

// The titled panel: its names, the title's font and the frame's size
// before the first set_size.
inline constexpr const char kTitledPanelName[] = "ui_titled_panel";
inline constexpr const char kTitledPanelFrameName[] = "ui_titled_panel_frame";
inline constexpr int32_t kTitledPanelTitleFont = 3;
inline constexpr float kTitledPanelInitialSize = 64.0f;

// ---- The titled label: the title's colour, the caption's format, and the
// default caption (a message text in its own format).
inline constexpr int32_t kLabelTitleColour = 0;
inline constexpr const char kCaptionFormat[] = "%s";
inline constexpr const char kDefaultCaptionFormat[] = "%s";
inline constexpr int32_t kDefaultCaptionMessage = 372;
// The framed item: its name and a labelled item's font.
inline constexpr const char kFramedItemName[] = "ui_framed_item";
inline constexpr int32_t kFramedItemFont = 4;
// The built-in images (the first is the titled panel's close marker) with
// their render-state flags, their class name and their tint.
inline constexpr const char* kBuiltinImages[2] = {"ui/close_marker.png", "ui/mark.png"};
inline constexpr uint8_t kBuiltinImageFlags[2] = {1, 0};
inline constexpr const char kBuiltinImageName[] = "ui_builtin_image";
inline constexpr int32_t kBuiltinImageColour = 21;
// The image items: names, family A's fixed picture, the variant pictures,
// the two looks' blends and look B's palette entry.
inline constexpr const char kImageItemNameA[] = "ui_image_item_a";
inline constexpr const char kImageItemNameB[] = "ui_image_item_b";
inline constexpr const char kImageItemImageName[] = "ui_image_item_image";
inline constexpr const char kImageItemPictureA[] = "ui/item_a.png";
inline constexpr const char* kImageItemVariantsA[3] = {"ui/item_a0.png", "ui/item_a1.png", "ui/item_a2.png"};
inline constexpr const char* kImageItemVariantsB[3] = {"ui/item_b0.png", "ui/item_b1.png", "ui/item_b2.png"};
inline constexpr int32_t kImageItemBlendA = 8;
inline constexpr int32_t kImageItemBlendB = 11;
inline constexpr int32_t kImageItemColourB = 64;
// The titled icon panel: names and pictures, the title's margin, the band
// factors (flag set, clear), addend and least height, the icon's fade rate
// (alpha a second), the background's border factor and the frame modes of
// body fill, header fill, header rim, body rim and background.
inline constexpr const char kIconPanelFrameName[] = "ui_icon_panel_frame";
inline constexpr const char kIconPanelImageName[] = "ui_icon_panel_image";
inline constexpr const char kIconPanelTitleName[] = "ui_icon_panel_title";
inline constexpr const char kIconPanelIconName[] = "ui_icon_panel_icon";
inline constexpr const char kIconPanelBodyPicture[] = "ui/panel_body.png";
inline constexpr const char kIconPanelHeaderPicture[] = "ui/panel_header.png";
inline constexpr float kIconPanelTitleMargin = 32.0f;
inline constexpr float kIconPanelBandFactorSet = 0.75f;
inline constexpr float kIconPanelBandFactorClear = 1.5f;
inline constexpr float kIconPanelBandAddend = 8.0f;
inline constexpr float kIconPanelBandMinimum = 40.0f;
inline constexpr float kIconPanelFadeRate = 4.0f;
inline constexpr float kIconPanelBorderFactor = 0.5f;
inline constexpr int32_t kIconPanelModes[5] = {11, 8, 10, 11, 10};
// ---- The labelled buttons: names, the press sound, the palette entries
// (label, background at rest, disabled; the image button pressed and at
// rest), the default sizes of A and B (one width, two heights) and of C with
// its hit rectangle before the first sizing, and C's font.
inline constexpr const char kButtonName[] = "ui_button";
inline constexpr const char kButtonBackgroundName[] = "ui_button_background";
inline constexpr const char kButtonLabelName[] = "ui_button_label";
inline constexpr const char kImageButtonName[] = "ui_image_button";
inline constexpr uint32_t kSoundButtonPress = 28;
inline constexpr int32_t kButtonLabelColour = 0;
inline constexpr int32_t kButtonBackgroundColour = 64;
inline constexpr int32_t kButtonDisabledColour = 25;
inline constexpr int32_t kImageButtonPressedColour = 20;
inline constexpr int32_t kImageButtonColour = 21;
inline constexpr float kButtonWidth = 220.0f;
inline constexpr float kButtonAHeight = 48.0f;
inline constexpr float kButtonBHeight = 40.0f;
inline constexpr float kButtonCWidth = 220.0f;
inline constexpr float kButtonCHeight = 56.0f;
inline constexpr float kButtonCHitRect[4] = {0.0f, 0.0f, 220.0f, 56.0f};
inline constexpr int32_t kButtonCFont = 0;
// The toggle: its names and its built-in pair of pictures (on, off).
inline constexpr const char kToggleName[] = "ui_toggle";
inline constexpr const char kToggleImageName[] = "ui_toggle_image";
inline constexpr const char* kToggleImages[2] = {"ui/toggle_on.png", "ui/toggle_off.png"};
// ---- The dialogs: names; the message dialog's panel width, its margin
// above the first and below the last entry (room for the title too), the
// gap between entries (and the side of the square gap between buttons) and
// its text size, which is the text's line width and the dialog's default
// centre y; the prompt dialog's text line width, header width, the body's
// x and its two controller controls (accept, cancel).
inline constexpr const char kDialogName[] = "ui_dialog";
inline constexpr const char kDialogTextName[] = "ui_dialog_text";
inline constexpr const char kDialogImageName[] = "ui_dialog_image";
inline constexpr const char kDialogHeaderName[] = "ui_dialog_header";
inline constexpr float kDialogPanelWidth = 560.0f;
inline constexpr float kDialogMargin = 56.0f;
inline constexpr float kDialogContentGap = 16.0f;
inline constexpr float kDialogTextSize = 360.0f;
inline constexpr float kPromptTextSize = 440.0f;
inline constexpr float kPromptHeaderWidth = 560.0f;
inline constexpr float kPromptBodyX = 280.0f;
inline constexpr int32_t kPromptAcceptControl = 12;
inline constexpr int32_t kPromptCancelControl = 13;
// The wheel list: the drum's name, the angle step between entries, the drum
// radius, the visible half-angle (which also scales the scroll flash), the
// scroll rate (a scroll lasts its inverse in seconds), the drum's depth, the
// panel's height (its width is the menu list's) and the palette entries of a
// disabled entry and of the flash.
inline constexpr const char kWheelDrumName[] = "ui_wheel_drum";
inline constexpr float kWheelStep = 0.5f;
inline constexpr float kWheelRadius = 80.0f;
inline constexpr float kWheelVisibleAngle = 1.0f;
inline constexpr float kWheelScrollRate = 5.0f;
inline constexpr float kWheelDepth = -80.0f;
inline constexpr float kWheelHeight = 100.0f;
inline constexpr int32_t kWheelDisabledColour = 6;
inline constexpr int32_t kWheelFlashColour = 20;
// The choice panel: its name, the caption's text and first size, the gap
// under the caption and between buttons, and the two factors that place
// the column.
inline constexpr const char kChoicePanelName[] = "ui_choice_panel";
inline constexpr const char kChoiceCaptionText[] = "";
inline constexpr float kChoiceCaptionSize = 320.0f;
inline constexpr float kChoiceGap = 16.0f;
inline constexpr float kChoiceK1 = 0.5f;
inline constexpr float kChoiceK2 = 0.5f;
// ---- Notices: names, the font, the framed notice's kind, message, picture
// and text line width, and the layer a notice is shown in.
inline constexpr const char kNoticeName[] = "ui_notice";
inline constexpr const char kNoticeIconName[] = "ui_notice_icon";
inline constexpr const char kNoticeTextName[] = "ui_notice_text";
inline constexpr const char kNoticeFrameName[] = "ui_notice_frame";
inline constexpr const char kNoticeImageName[] = "ui_notice_image";
inline constexpr const char kNoticeLayerName[] = "ui_notice_layer";
inline constexpr int32_t kNoticeFont = 1;
inline constexpr int32_t kFramedNoticeKind = 3;
inline constexpr int32_t kFramedNoticeMessage = 298;
inline constexpr const char kNoticePicture[] = "ui/notice.png";
inline constexpr float kNoticeTextSize = 320.0f;
// The save scheduler's notices stay at least this long (seconds).
inline constexpr float kSaveNoticeTime = 1.0f;
// The play notice: names, its message, the icon kind, the sound it comes up
// with, its display time (seconds), the dismiss control and its layer; the
// game-flow notice dialogs' id, centre y, title and the two texts.
inline constexpr const char kPlayNoticeName[] = "ui_play_notice";
inline constexpr const char kPlayNoticeFrameName[] = "ui_play_notice_frame";
inline constexpr const char kPlayNoticeTextName[] = "ui_play_notice_text";
inline constexpr const char kPlayNoticeLayerName[] = "ui_play_notice_layer";
inline constexpr int32_t kPlayNoticeMessage = 131;
inline constexpr int32_t kPlayNoticeIconKind = 3;
inline constexpr uint32_t kSoundPlayNotice = 44;
inline constexpr float kPlayNoticeTime = 5.0f;
inline constexpr int32_t kPlayNoticeDismissControl = 14;
inline constexpr int32_t kPlayNoticeDialogId = 44;
inline constexpr float kPlayNoticeDialogY = 360.0f;
inline constexpr int32_t kPlayNoticeDialogTitle = 13;
inline constexpr int32_t kNoticeDialogAText = 388;
inline constexpr int32_t kNoticeDialogBText = 389;
inline constexpr int32_t kNoticeDialogButtonText = 175;
// ---- The persistent overlay: its name and layer, the width of its
// countdown and log, the log's height, line spacing and font, the fixed
// format of its formatted lines; the log's names, line format, the text of
// an item without a line, its clock's start and its room in lines; the
// countdown's names, height, font, caption, separator, lines' places, the
// throb's period (seconds) and growth, and its base and warning colours.
inline constexpr const char kOverlayElementName[] = "ui_persistent_overlay";
inline constexpr int32_t kOverlayElementLayer = 6;
inline constexpr float kOverlayWidth = 360.0f;
inline constexpr float kLogHeight = 160.0f;
inline constexpr float kLogLineSpacing = 20.0f;
inline constexpr int32_t kLogFont = 1;
inline constexpr const char kOverlayLineFormat[] = "%s";
inline constexpr const char kMessageLogName[] = "ui_message_log";
inline constexpr const char kMessageLogFrameName[] = "ui_message_log_frame";
inline constexpr const char kMessageLogLineName[] = "ui_message_log_line";
inline constexpr const char kMessageLogTextName[] = "ui_message_log_text";
inline constexpr const char kLogLineFormat[] = "%s";
inline constexpr const char kLogEmptyText[] = "";
inline constexpr double kLogClockStart = 0.0;
inline constexpr int32_t kLogLines = 20;
inline constexpr const char kCountdownName[] = "ui_countdown";
inline constexpr const char kCountdownFrameName[] = "ui_countdown_frame";
inline constexpr const char kCountdownTextName[] = "ui_countdown_text";
inline constexpr float kCountdownHeight = 72.0f;
inline constexpr int32_t kCountdownFont = 1;
inline constexpr const char kCountdownCaption[] = "TIME";
inline constexpr const char kCountdownSeparator[] = ":";
inline constexpr float kCountdownCaptionY = 8.0f;
inline constexpr float kCountdownTimeY = 36.0f;
inline constexpr double kCountdownThrobPeriod = 1.0;
inline constexpr float kCountdownThrobGrowth = 0.25f;
inline constexpr int32_t kCountdownBaseColour = 0;
inline constexpr int32_t kCountdownWarningColour = 71;
// The custom element: its names, the record pictures of fonts 3 and 1 and
// the gap after font 1's picture.
inline constexpr const char kCustomElementName[] = "ui_custom_element";
inline constexpr const char kCustomElementTextName[] = "ui_custom_element_text";
inline constexpr const char kRecordPictureName[] = "ui_record_picture";
inline constexpr const char* kRecordPictures[2] = {"ui/record_a.png", "ui/record_b.png"};
inline constexpr float kRecordRowGap = 8.0f;

// ---- The value rows: names; the background frame's three picture sets
// (plain, the joined style's first row and its other rows) and the joined
// style's divider; the arrow pair's and the marker's pictures; the edge
// inset, the content's centre (a share of the row's height), the label's
// and the number's formats, the composite row's scales by mode, its text in
// mode 1, mode 3's label width; the frame's default blend mode and the
// divider's, the frame's and divider's states; the even and odd rows'
// palette entries and the marker's.
inline constexpr const char kValueRowName[] = "ui_value_row";
inline constexpr const char kValueRowLayerName[] = "ui_value_row_layer";
inline constexpr const char kValueRowPartName[] = "ui_value_row_part";
inline constexpr UiFramePictures kValueRowFramePlain = {
    {"ui/rows/row_a_tl.png", "ui/rows/row_a_tr.png", "ui/rows/row_a_bl.png", "ui/rows/row_a_br.png",
     "ui/rows/row_a_l.png", "ui/rows/row_a_r.png", "ui/rows/row_a_t.png", "ui/rows/row_a_b.png", "ui/rows/row_a_c.png"}};
inline constexpr UiFramePictures kValueRowFrameFirst = {
    {"ui/rows/row_b_tl.png", "ui/rows/row_b_tr.png", "ui/rows/row_b_bl.png", "ui/rows/row_b_br.png",
     "ui/rows/row_b_l.png", "ui/rows/row_b_r.png", "ui/rows/row_b_t.png", "ui/rows/row_b_b.png", "ui/rows/row_b_c.png"}};
inline constexpr UiFramePictures kValueRowFrameOther = {
    {"ui/rows/row_c_tl.png", "ui/rows/row_c_tr.png", "ui/rows/row_c_bl.png", "ui/rows/row_c_br.png",
     "ui/rows/row_c_l.png", "ui/rows/row_c_r.png", "ui/rows/row_c_t.png", "ui/rows/row_c_b.png", "ui/rows/row_c_c.png"}};
inline constexpr UiFramePictures kValueRowDivider = {
    {"ui/rows/row_div_tl.png", "ui/rows/row_div_tr.png", "ui/rows/row_div_bl.png", "ui/rows/row_div_br.png",
     "ui/rows/row_div_l.png", "ui/rows/row_div_r.png", "ui/rows/row_div_t.png", "ui/rows/row_div_b.png", nullptr}};
inline constexpr const char kValueRowArrowA[] = "ui/rows/row_arrow_a.png";
inline constexpr const char kValueRowArrowB[] = "ui/rows/row_arrow_b.png";
inline constexpr const char kValueRowMarkerImage[] = "ui/rows/row_marker.png";
inline constexpr float kValueRowEdgeInset = 8.0f;
inline constexpr float kValueRowCentreShare = 0.5f;
inline constexpr const char kValueRowLabelFormat[] = "%d.";
inline constexpr const char kValueRowNumberFormat[] = "%s";
inline constexpr float kValueRowScales[4] = {1.0f, 0.8f, 0.9f, 0.75f};
inline constexpr const char kValueRowModeOneText[] = "";
inline constexpr float kValueRowModeThreeLabelWidth = 48.0f;
inline constexpr int32_t kValueRowModeThreeLayout = 16;
inline constexpr int32_t kValueRowBlend = 10;
inline constexpr int32_t kValueRowDividerBlend = 10;
inline constexpr int32_t kValueRowFrameState = -6;
inline constexpr int32_t kValueRowDividerState = -5;
inline constexpr int32_t kValueRowMarkerColour = 72;
inline constexpr int32_t kValueRowMarkerBlend = 2;
inline constexpr int32_t kValueRowSelectionFade = 2;
inline constexpr int32_t kValueRowHighlightKind = 1;
inline constexpr int32_t kValueRowEvenColour = 59;
inline constexpr int32_t kValueRowOddColour = 58;

// ---- The list view: names; the highlight frame's pictures (hollow), the
// highlight image, their palette entry, blend mode and state; the status
// block's pictures by status mode (2 to 8) and of a custom message, the
// messages of modes 2 to 8, the gap between picture and text and the text's
// share of the parent's width.
inline constexpr const char kListViewName[] = "ui_list_view";
inline constexpr const char kListViewContainerName[] = "ui_list_view_rows";
inline constexpr const char kListViewStatusName[] = "ui_list_view_status";
inline constexpr const UiFramePictures& kListViewHighlightPictures = kFrameSoftRim;
inline constexpr const char kListViewHighlightImage[] = "ui/lists/highlight.png";
inline constexpr int32_t kListViewHighlightColour = 20;
inline constexpr int32_t kListViewHighlightBlend = 11;
inline constexpr int32_t kListViewHighlightState = -1;
inline constexpr const char* kListStatusImages[9] = {
    nullptr,
    nullptr,
    "ui/lists/status_2.png",
    "ui/lists/status_3.png",
    "ui/lists/status_4.png",
    "ui/lists/status_5.png",
    "ui/lists/status_6.png",
    "ui/lists/status_7.png",
    "ui/lists/status_8.png"};
inline constexpr const char kListStatusCustomImage[] = "ui/lists/status_message.png";
inline constexpr int32_t kListStatusMessages[9] = {0, 0, 537, 133, 543, 180, 133, 178, 327};
inline constexpr int32_t kListStatusCustomMode = 3;
inline constexpr float kListStatusGap = 8.0f;
inline constexpr float kListStatusTextShare = 0.8f;

// ---- The scrolling item list: its names, the drag decay base, the coast
// decay base and the speed below which it stops.
inline constexpr const char kScrollListName[] = "ui_scroll_list";
inline constexpr const char kScrollListContentName[] = "ui_scroll_list_content";
inline constexpr double kScrollDragDecay = 0.05;
inline constexpr double kScrollCoastDecay = 0.2;
inline constexpr float kScrollStopSpeed = 1.0f;

// ---- The fit box and the framed tile.
inline constexpr const char kFitBoxName[] = "ui_fit_box";
inline constexpr const char kFramedTileName[] = "ui_framed_tile";

// ---- The carousel menu list: the scroll between two neighbours, the
// move's length (seconds), the turn per unit of offset and the strip's name.
inline constexpr const char kCarouselName[] = "ui_menu_carousel";
inline constexpr const char kCarouselStripName[] = "ui_menu_carousel_strip";
inline constexpr float kCarouselItemSpacing = 300.0f;
inline constexpr float kCarouselMoveTime = 0.25f;
inline constexpr float kCarouselTurnPerUnit = 0.002f;

// ---- The text and image item: its name and the lift of its centre.
inline constexpr const char kTextImageItemName[] = "ui_text_image_item";
inline constexpr float kTextImageItemLift = 4.0f;

// ---- The record tables: the refresh interval and the least age of the
// last request call before a table counts as stale (seconds), the window's
// margin before the first entry and its extra room.
inline constexpr float kRecordTableRefreshInterval = 30.0f;
inline constexpr float kRecordTableStaleAge = 0.5f;
inline constexpr int32_t kRecordTableWindowLead = 30;
inline constexpr int32_t kRecordTableWindowExtra = 60;

// ---- The record rows: names, the row width, the gaps after the headings
// and before each item, the two lists' empty-key texts and default keys,
// the item icon's name format and the caption's font and scale; the two
// creators' label formats and the label's room.
inline constexpr const char kRecordRowName[] = "ui_record_row";
inline constexpr const char kRecordItemName[] = "ui_record_item";
inline constexpr int32_t kRecordRowKind = 0;
inline constexpr int32_t kRecordRowId = 44;
inline constexpr float kRecordRowWidth = 560.0f;
inline constexpr float kRecordRowHeadingGap = 12.0f;
inline constexpr float kRecordRowItemGap = 4.0f;
inline constexpr const char kRecordListEmptyKeyA[] = "NONE";
inline constexpr const char kRecordListEmptyKeyB[] = "NONE";
inline constexpr const char kRecordListDefaultKeyA[] = "default";
inline constexpr const char kRecordListDefaultKeyB[] = "bonus";
inline constexpr const char kRecordItemIconFormat[] = "ui/records/item_%s.png";
inline constexpr const char* kRecordItemIconKeys[] = {kRecordListDefaultKeyA, kRecordListDefaultKeyB};
inline constexpr int32_t kRecordItemFont = 1;
inline constexpr float kRecordItemGap = 6.0f;
inline constexpr int32_t kRecordHeadingA = 372;
inline constexpr int32_t kRecordHeadingB = 459;
inline constexpr int32_t kRecordRowText = 252;
inline constexpr int32_t kRecordLabelMessage = 370;
inline constexpr const char kRecordLabelFormatA[] = "%s - %s";
inline constexpr const char kRecordLabelFormatB[] = "%s (%s)";
inline constexpr size_t kRecordLabelSize = 256;

// ---- The detail rows and icon labels: names, the detail gap, the button
// margin, the icon label's line width and font, the icon name format with
// its fixed part, the primary and secondary icon names, the two title
// formats and the texts that end the lines of the text builder.
inline constexpr const char kIconLabelName[] = "ui_icon_label";
inline constexpr const char kDetailRowName[] = "ui_detail_row";
inline constexpr float kDetailGap = 8.0f;
inline constexpr float kDetailButtonMargin = 16.0f;
inline constexpr float kIconLabelLineWidth = 420.0f;
inline constexpr int32_t kIconLabelFont = 1;
inline constexpr const char kIconLabelFormat[] = "ui/records/%s_%s.png";
inline constexpr const char kIconLabelFixedPart[] = "detail";
inline constexpr const char kDetailPrimaryIcon[] = "primary";
inline constexpr const char kDetailSecondaryIcon[] = "secondary";
inline constexpr const char kDetailTitleFormatA[] = "%s - %s";
inline constexpr const char kDetailTitleFormatB[] = "%s (%s)";
inline constexpr const char* kDetailPrimaryEnds[4] = {"", "", "", ""};
inline constexpr const char* kDetailSecondaryEnds[2] = {"", ""};
inline constexpr int32_t kDetailTitleMessage = 370;
inline constexpr int32_t kDetailRowText = 252;
inline constexpr int32_t kDetailRowId = 44;
inline constexpr float kDetailRowWidth = 560.0f;
inline constexpr int32_t kDetailDescriptionKind = 2;

// ---- The item callout: names; its slots; the anchor gap, the left limit,
// the body's height offsets (sides 1 and 2, side 3), the offset factor, the
// pointer icon's offsets (sides 1 and 2), the pointer group's offsets (side
// 1 x, side 2 x, the lift of sides 1 and 2, the drop of side 3), the
// pointers' rotations (sides 2 and 3), the mark band, spacing, inset and
// lift, the content margin, the list band, the bottom margin and the wait
// before a mode is chosen (seconds); the pictures, palette entries, blend,
// depth and cull modes and states of its parts; its texts and messages.
inline constexpr const char kCalloutName[] = "ui_item_callout";
inline constexpr const char kCalloutPartName[] = "ui_item_callout_part";
inline constexpr const char kCalloutListName[] = "ui_item_callout_list";
inline constexpr const char kCalloutRowName[] = "ui_item_callout_row";
inline constexpr int32_t kCalloutSlots = 50;
inline constexpr int32_t kCalloutFrameStyle = 2;
inline constexpr float kCalloutAnchorGap = 24.0f;
inline constexpr float kCalloutLeftLimit = 16.0f;
inline constexpr float kCalloutBodyOffset = -40.0f;
inline constexpr float kCalloutBodyOffsetSide3 = 24.0f;
inline constexpr float kCalloutOffsetFactor = -0.5f;
inline constexpr float kCalloutPointerIconOffsets[2] = {-12.0f, 12.0f};
inline constexpr float kCalloutGroupSide1X = 12.0f;
inline constexpr float kCalloutGroupSide2X = -12.0f;
inline constexpr float kCalloutGroupLift = 40.0f;
inline constexpr float kCalloutGroupDrop = 12.0f;
inline constexpr float kCalloutRotationSide2 = 3.14159265f;
inline constexpr float kCalloutRotationSide3 = 1.57079633f;
inline constexpr float kCalloutMarkBand = 32.0f;
inline constexpr float kCalloutMarkSpacing = 32.0f;
inline constexpr float kCalloutMarkInset = 12.0f;
inline constexpr float kCalloutMarkLift = 4.0f;
inline constexpr float kCalloutContentMargin = 12.0f;
inline constexpr float kCalloutListBand = 72.0f;
inline constexpr float kCalloutBottomMargin = 44.0f;
inline constexpr float kCalloutWaitTime = 0.4f;
inline constexpr float kCalloutWidth = 300.0f;
inline constexpr float kCalloutRowHeight = 32.0f;
inline constexpr int32_t kCalloutListRows = 2;
inline constexpr const char kCalloutTitleText[] = "";
inline constexpr const char kCalloutMarkEarned[] = "ui/callout/mark_on.png";
inline constexpr const char kCalloutMarkOpen[] = "ui/callout/mark_off.png";
inline constexpr const char kCalloutMarkIcon[] = "ui/callout/mark_icon.png";
inline constexpr const char kCalloutMarkText[] = "";
inline constexpr const char kCalloutPointerGlow[] = "ui/callout/pointer_glow.png";
inline constexpr const char kCalloutPointerFill[] = "ui/callout/pointer_fill.png";
inline constexpr const char kCalloutPointerEdge[] = "ui/callout/pointer_edge.png";
inline constexpr int32_t kCalloutGlowColour = 29;
inline constexpr int32_t kCalloutFillColour = 21;
inline constexpr int32_t kCalloutEdgeColour = 70;
inline constexpr int32_t kCalloutEdgeState = -7;
inline constexpr int32_t kCalloutPointerBlend = 11;
inline constexpr int32_t kCalloutEdgeDepth = 1;
inline constexpr int32_t kCalloutEdgeCull = 2;
inline constexpr int32_t kCalloutPointerIconKinds[2] = {1, 1};
inline constexpr int32_t kCalloutPartState = 2;
inline constexpr int32_t kCalloutIconState = 1;
inline constexpr const UiFramePictures& kCalloutListFramePictures = kFrameSoftRim;
inline constexpr int32_t kCalloutListFrameState = -5;
inline constexpr int32_t kCalloutListFrameColour = 65;
inline constexpr int32_t kCalloutFrameColour = 64;
inline constexpr int32_t kCalloutFooterIcons[2][2] = {{2, 0}, {5, 0}};
inline constexpr int32_t kCalloutFooterTexts[2] = {370, 87};
inline constexpr int32_t kCalloutTitleFont = 3;
inline constexpr int32_t kCalloutFooterFont = 1;
inline constexpr int32_t kCalloutRowOption = 16;
// The callout's rows are laid over the scene as the result's value rows are
// (blend 10): lightening blend 11 let a light scene wash them out under their
// white texts.
inline constexpr int32_t kCalloutRowWord = kValueRowBlend;
inline constexpr int32_t kCalloutRowMode = 0;
inline constexpr uint32_t kCalloutRowParts = 0x10;
inline constexpr int32_t kCalloutPlaceholder = 345;
inline constexpr int32_t kCalloutPlaceholderAlternate = 346;
inline constexpr int32_t kCalloutScoreMessage = 347;
// The score row: caption, then the score or the no-record text. Without the
// online service both rows carry the caption, so it names no owner and no
// colon makes a "label: value" of it.
inline constexpr const char kCalloutScoreFormat[] = "%s - %s";
inline constexpr int32_t kCalloutRowFont = 1;
// The body's width past its title, the least width being kCalloutWidth; the
// footer's gap between icon and text; the line shown for an item below its
// requirement; the rows' palette entries (even rows kCalloutFrameColour).
inline constexpr float kCalloutCaptionMargin = 48.0f;
inline constexpr float kCalloutFooterGap = 8.0f;
inline constexpr int32_t kCalloutLockedMessage = 451;
// The least room the callout's body keeps from the screen's edges.
inline constexpr float kCalloutScreenMargin = 16.0f;
inline constexpr int32_t kCalloutRowOddColour = 62;

}  // namespace vantor::ui_constants
