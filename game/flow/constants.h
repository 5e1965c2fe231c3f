// Read-only values of the game flow: step timing, screen geometry and the
// start-up block's values.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantor::flow_constants {

// Fixed step length T and the catch-up threshold: a remainder at or below
// the threshold is dropped instead of carried into the next frame.
inline constexpr float kFixedStep = 1.0f / 60.0f;
inline constexpr float kCatchUpThreshold = 1.0f / 256.0f;

// Start-up block values.
inline constexpr uint32_t kOutputWidth = 1920;
inline constexpr uint32_t kOutputHeight = 1080;
inline constexpr uint32_t kDisplayMode = 7;
inline constexpr uint32_t kVariantWord = 1;
inline constexpr uint32_t kOptionWord = 1;
inline constexpr float kSharedOne = 1.0f;
inline constexpr uint8_t kStartupByte = 1;
inline constexpr uint32_t kDrawMode = 1;
// Which of the block's flag bytes turns the missing-controller page off.
inline constexpr int kMissingPadOptionByte = 0;
// The flag bytes the player records read: while the timer byte is set,
// profile timers run and failed runs use up a charge; the other is copied
// into a reset record. The option word is the records' mode word (1 or 2).
inline constexpr int kRecordTimerFlagByte = 1;
inline constexpr int kRecordFlagByte = 2;
// The flag byte the widget toolkit picks its layout variant by.
inline constexpr int kUiLayoutFlagByte = 3;
// Set: the front end takes pointer input instead of the controller's.
inline constexpr int kPointerModeFlagByte = 4;

// Virtual screen and safe-area values.
inline constexpr float kReferenceWidth = 1280.0f;   // W
inline constexpr float kReferenceHeight = 720.0f;   // H
inline constexpr float kCentreFactor = 0.5f;        // K
inline constexpr float kSafeScale = 1.0f;           // M
// T0 and T8 are the safe area's far edges: the reference screen less the
// insets of T6 and T7, so the HUD keeps clear of the right and bottom edges
// as it does of the left and top.
inline constexpr float kSafeTable[10] = {684.0f, 36.0f,  64.0f, 72.0f, 32.0f,
                                         48.0f,  36.0f,  64.0f, 1216.0f, 0.0f};
inline constexpr float kSafeAlt = 40.0f;            // X
// The game object's layout float: the lowest line of the play field on the
// virtual screen before the HUD's bottom regions take their share.
inline constexpr float kLayoutFloat = 684.0f;

// Read-only tables behind the small getters.
inline constexpr float kGameFloatTable[8] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 4.0f};
inline constexpr uint32_t kLookupWordsA[4] = {0, 1, 2, 3};
inline constexpr uint32_t kLookupWordsB[4] = {0, 10, 20, 30};
inline constexpr uint32_t kLookupWordsC[4] = {0, 100, 200, 300};

// Start-state reasons.
inline constexpr uint32_t kStartReasonLocal = 3;
inline constexpr uint32_t kStartReasonOnline = 15;

// Action queued by the reason-11 request.
inline constexpr int32_t kReasonResetAction = 20;

// The name of a keyed data block: its text member, and the text used when
// the block has none.
inline constexpr const char kDataNameMember[] = "name";
inline constexpr const char kDefaultDataNameText[] = "unnamed";

// The value formatter: kind 0 has a text of its own, kinds 1 to 4 print the
// value (and, for kind 4, the index); other kinds print nothing.
inline constexpr const char kValueKind0Text[] = "-";
inline constexpr const char* kValueKindFormats[5] = {nullptr, "%d", "+%d", "x%d", "%d/%d"};
inline constexpr size_t kValueTextMax = 255;

// The wave colour field: six lights on a circle of radius R around (0, R),
// spaced by a fraction of the full turn, lights 2 to 5 turned by their own
// multipliers; the effect time's start and rate; the luminance weights of
// the saturation (x, then z, then y); the six palette colours.
inline constexpr float kFullTurn = 6.2831855f;
inline constexpr float kLightSpacing = 1.0f / 6.0f;
inline constexpr float kLightMultipliers[4] = {2.0f, 3.0f, 4.0f, 5.0f};  // k2 to k5
inline constexpr float kFieldRadius = 400.0f;
inline constexpr float kEffectTimeStart = 0.0f;
inline constexpr float kEffectTimeRate = kLightMultipliers[0];
inline constexpr float kLuminanceWeights[3] = {0.299f, 0.114f, 0.587f};
inline constexpr float kPaletteRed[6] = {1.0f, 1.0f, 0.2f, 0.1f, 0.6f, 1.0f};
inline constexpr float kPaletteGreen[6] = {0.2f, 0.8f, 1.0f, 0.6f, 0.2f, 0.5f};
inline constexpr float kPaletteBlue[6] = {0.2f, 0.1f, 0.3f, 1.0f, 1.0f, 0.8f};
// The emitters' ball: its radius is the speed times this factor.
inline constexpr float kBallRadiusFactor = 1.0f;
// The two-colour burst's speed at scale 1.
inline constexpr float kTwoColourBurstSpeed = 60.0f;
// The emitters' colour pair: a 32-bit draw mapped onto [-1, 1] (the scale
// of random_vector), the spread around it, the half gap between the two
// samples and the dimming of the second; the fraction draws' scale onto
// [0, 1); the brightness while the effect parameters do not resolve.
inline constexpr float kSpreadScale = 4.656612873077392578125e-10f;  // 2^-31
inline constexpr float kSpreadAmplitude = 0.5f;
inline constexpr float kHalfSpread = 0.25f;
inline constexpr float kSecondColourDim = 0.5f;
inline constexpr float kFractionScale = 0x1.fffffep-33f;
inline constexpr float kEffectBrightnessDefault = 1.0f;
// The module's own generator: its start state and the scale of its 15-bit
// outputs onto [-1, 1].
inline constexpr uint32_t kEffectLcgStart = 12345;
inline constexpr float kLcgOutputScale = 2.0f / 32767.0f;
// The ring emitter: the three rings' speeds (the first is the light
// multiplier k4), their jitter amplitudes and the local transform's fill.
inline constexpr float kRingSpeeds[3] = {kLightMultipliers[2], 6.0f, 8.0f};
inline constexpr float kRingJitter[3] = {0.5f, 0.75f, 1.0f};
inline constexpr float kRingFill = 0.0f;

// The reward rows' messages and the enable row's format.
inline constexpr int32_t kRowItemA = 199;
inline constexpr int32_t kRowItemB = 343;
inline constexpr int32_t kRowItemC = 200;
inline constexpr int32_t kRowItemD = 344;
inline constexpr int32_t kRowAdd = 203;
inline constexpr int32_t kRowEnable = 204;
inline constexpr int32_t kRowFlag = 201;
inline constexpr int32_t kRowBit = 202;
inline constexpr char kEnableRowFormat[] = "%s";
inline constexpr int32_t kRewardScreenCount = 6;
// The label of the row list's start-up entry.
inline constexpr char kResultRowsStartLabel[] = "";

// The progress of each profile entry done towards an award that asks for
// every entry.
inline constexpr float kProfileDoneFactor = 0.15f;
// The level data byte a passed-level award asks to be set.
inline constexpr size_t kLevelPassableByte = 49;

// The game kind word while an online game is in progress.
inline constexpr uint32_t kGameKindOnline = 2;

// The game mode that plays the side game (a single-record play of it).
inline constexpr int32_t kSideGameMode = 4;

}  // namespace vantor::flow_constants
