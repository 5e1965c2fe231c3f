// Read-only values of the in-play HUD: its names, sizes, gaps, rates,
// images, formats, palette entries and message ids.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor::hud_constants {

// The shared centring factor (half a size).
inline constexpr float kCentring = 0.5f;

// The slots: how far outside the screen a slot's content starts, as a share
// of the screen's width or height, and the draw layer of slots 0 to 2.
inline constexpr int32_t kSlotCount = 5;
inline constexpr float kSlideFactor = 0.5f;
inline constexpr int32_t kSlotLayer = 11;

// Palette entries: the standard HUD text colour and its third colour, the
// frame colour, the clock's normal and warning colours, the side backs.
inline constexpr int32_t kTextColour = 7;
inline constexpr int32_t kTextColour2 = 8;
inline constexpr int32_t kTextColour3 = 51;
inline constexpr int32_t kFrameColour = 64;
inline constexpr int32_t kSideBackColour = 76;

// Fonts.
inline constexpr int32_t kHudFont = 1;
inline constexpr int32_t kCountFont = 3;
inline constexpr int32_t kMarkerFont = 3;

// Messages: the flow-6 caption, the award panel's caption over the next
// goal and its text once the highest goal is reached.
inline constexpr int32_t kFlow6CaptionMessage = 357;
inline constexpr int32_t kGoalCaptionMessage = 125;
inline constexpr int32_t kGoalReachedMessage = 406;

// Game flows and modes the HUD tells apart.
inline constexpr uint32_t kFlowRosterPlay = 6;
inline constexpr uint32_t kFlowRivalTopA = 2;
inline constexpr uint32_t kFlowRivalTopB = 3;
inline constexpr int32_t kModeFive = 5;
inline constexpr int32_t kModeSix = 6;
inline constexpr int32_t kModeNoSecondFlag = 2;

// The row panel: row width A, normal row height H, tall first row H2, gap G,
// HUD scale S and the second-gap factor S2.
inline constexpr float kRowWidth = 220.0f;
inline constexpr float kRowHeight = 28.0f;
inline constexpr float kRowTallHeight = 40.0f;
inline constexpr float kRowGap = 4.0f;
inline constexpr float kHudScale = 1.0f;
inline constexpr float kSecondGapFactor = 2.0f;
// Where row contents start from the row's left edge.
inline constexpr float kRowMargin = 8.0f;
inline constexpr int32_t kRowState = -6;
// The three-part stack's gap between its parts, A x B.
inline constexpr float kThreePartGapA = 4.0f;
inline constexpr float kThreePartGapB = 1.0f;

// Row-element images: the three icons of each icon factory (by variant) and
// the two further row elements.
inline constexpr const char* kRowIconImages[3] = {"hud/row_a.png", "hud/row_b.png", "hud/row_c.png"};
inline constexpr const char* kRowIconImagesB[3] = {"hud/row_tall_a.png", "hud/row_tall_b.png", "hud/row_tall_c.png"};
inline constexpr const char* kRowElementImageC = "hud/row_d.png";
inline constexpr const char* kRowElementImageD = "hud/row_e.png";

// Counters: the flash decay per update and the brightness boost, the number
// format, the initial text and the pair's three labels.
inline constexpr float kFlashDecay = 0.9f;
inline constexpr float kFlashBoost = 0.6f;
inline constexpr const char kCounterFormat[] = "%lld";
inline constexpr const char kCounterInitialText[] = "0";
inline constexpr const char kPairValueLabel[] = "x";
inline constexpr const char kPairValuesLabel[] = "/";
inline constexpr const char kPairTextLabel[] = "";
inline constexpr float kCounterSpacerWidth = 1.0f;
// The team counter shows the own team's level (the level the kill points
// scale with), so its label says so, a space before the number: "TEAM" ran
// into it as TEAM1, TEAM3 for a player on no team at all.
inline constexpr const char kTeamCounterLabel[] = "LEVEL ";

// The caption's text when it is given none.
inline constexpr const char kDefaultCaption[] = "-";

// The status panel: the gap under its anchor, the three counters' x, the two
// fixed icons and the icon names the script's icon word picks.
inline constexpr float kStatusGap = 6.0f;
inline constexpr float kStatusX[3] = {0.0f, 72.0f, 144.0f};
inline constexpr const char* kStatusIcons[2] = {"hud/status_a.png", "hud/status_b.png"};
inline constexpr const char* kStatusIconTable[] = {"hud/status_c.png", "hud/status_d.png", "hud/status_e.png"};
inline constexpr int32_t kStatusIconTableSize = 3;

// The top-centre bars: width, heights (bar = H1 * S + H0; the play-mode bars
// are H2 * S), the screen-centre x.
inline constexpr float kBarWidth = 240.0f;
inline constexpr float kBarHeight1 = 28.0f;
inline constexpr float kBarHeight0 = 8.0f;
inline constexpr float kScreenCentreX = 640.0f;
inline constexpr int32_t kBarBlendMode = 8;
inline constexpr int32_t kMarkerBlendMode = 2;

// The general panel: its images, the side-back x scale and alpha, the side
// line and the clock's two initial texts.
inline constexpr const char* kGeneralBarImage = "hud/bar.png";
inline constexpr const char* kGaugeImage = "hud/gauge.png";
inline constexpr const char* kGaugeFrameImage = "hud/gauge_frame.png";
inline constexpr const char* kSideBackImage = "hud/side_back.png";
inline constexpr const char* kSideFillImage = "hud/side_fill.png";
inline constexpr const char* kSideMarkerImage = "hud/side_marker.png";
inline constexpr float kSideBackScale = 0.5f;
inline constexpr float kSideLineY = 44.0f;
inline constexpr float kSideBackAlpha = 0.6f;
inline constexpr const char kClockMinutesInitial[] = "0";
inline constexpr const char kClockSecondsInitial[] = "00";
inline constexpr int32_t kClockTextStyle = 3;
// The match clock: the modes that show it (2 the round's time, 4 the side
// game's counter, capped), the warning seconds and colours, the beep and
// its render pulse, the formats; the full side-fill scale.
inline constexpr int32_t kModeClock = 2;
inline constexpr int32_t kModeSides = 4;
inline constexpr int32_t kClockCounterCap = 1000;
inline constexpr int32_t kClockWarningSeconds = 10;
// The dial beside the clock stands this far left of the bar.
inline constexpr float kClockDialGap = 8.0f;
inline constexpr int32_t kClockWarningColour = 71;
inline constexpr int32_t kClockWarningColour2 = 72;
inline constexpr int32_t kClockBeepSound = 88;
inline constexpr float kClockPulseStep = 0.5f;
inline constexpr const char kClockMinutesFormat[] = "%d";
inline constexpr const char kClockSecondsFormat[] = "%02d";
inline constexpr float kSideFillScale = 0.5f;

// The play-mode panels: bar and icon images and number formats.
inline constexpr const char* kMode5BarImage = "hud/mode5_bar.png";
inline constexpr const char* kMode5IconImage = "hud/mode5_icon.png";
inline constexpr const char* kMode6BarImage = "hud/mode6_bar.png";
inline constexpr const char* kMode6IconImage = "hud/mode6_icon.png";
inline constexpr const char kMode5Format[] = "%d";
inline constexpr const char kMode6Format[] = "%d";

// The award panel: the bar's x and y base, the mark gap and inset, the full
// value, the pending marks' dim alpha, the (start, end) fill of each of the
// three segments, and its images.
inline constexpr float kAwardBarX = 12.0f;  // the bar ends a mark gap before the first mark
inline constexpr float kAwardBarY = 0.0f;
inline constexpr float kAwardMarkGap = 4.0f;
inline constexpr float kAwardMarkInset = 8.0f;  // half a mark and a gap from the caption
inline constexpr float kAwardFull = 1.0f;
inline constexpr float kAwardDimAlpha = 0.35f;
inline constexpr float kAwardFill[3][2] = {{0.0f, 0.33f}, {0.33f, 0.66f}, {0.66f, 1.0f}};
inline constexpr const char* kAwardBodyImages[3] = {"hud/award_back.png", "hud/award_middle.png",
                                                    "hud/award_front.png"};
inline constexpr const char* kAwardFillImage = "hud/award_fill.png";
inline constexpr const char* kAwardReachedImage = "hud/award_reached.png";
inline constexpr const char* kAwardPendingImage = "hud/award_pending.png";
inline constexpr int32_t kAwardTiers = 3;
// Without a play to ask.
inline constexpr uint32_t kAwardDefaultThresholds[3] = {1000, 2000, 3000};

// The rival panel: the pulse base and alpha, the pulse rate's bounds.
inline constexpr uint32_t kRivalNothingShown = 0xFFFFFFFFu;
// The rival panel's words when there is no record to chase.
inline constexpr int32_t kRivalNoneMessage = 345;
inline constexpr float kRivalPulseBase = 0.5f;
inline constexpr float kRivalPulseAlpha = 0.8f;
inline constexpr float kRivalPulseRate = 6.0f;
// The chase runs while the own score's share of the rival's lies inside.
inline constexpr float kRivalChaseLow = 0.9f;
inline constexpr float kRivalChaseHigh = 1.0f;

// The player card: the picture's side and the gap before the name.
inline constexpr float kCardPictureSide = 20.0f;
inline constexpr float kCardGap = 6.0f;
inline constexpr const char* kCardPictureImage = "hud/card_picture.png";

// The labels over the lowest target: their formats, the value label's
// alignment (right, ending at the target's x) and their offsets from the
// target's screen point (the totals label takes both, the value label y).
inline constexpr const char kValueLabelFormat[] = "LV %d";
inline constexpr const char kTotalsLabelFormat[] = "%d";
inline constexpr int32_t kValueLabelAlign = 1;
inline constexpr float kLabelOffsetX = 12.0f;
inline constexpr float kLabelOffsetY = -40.0f;
// The labels' texts hold at most this many characters.
inline constexpr int32_t kLabelTextSize = 96;

// The general panel's target bar (its gauge): full scale, alert rate, pulse
// amplitude, back alpha, flash (start and rate) and the palette pairs
// (normal, alert).
inline constexpr float kTargetFullScale = 1.0f;
inline constexpr float kTargetAlertRate = 12.0f;
inline constexpr float kTargetPulseAmplitude = 0.4f;
inline constexpr float kTargetBackAlpha = 0.5f;
inline constexpr float kTargetFlashStart = 3.14159265f;
inline constexpr float kTargetFlashRate = 6.0f;
inline constexpr int32_t kTargetColour = 75;
inline constexpr int32_t kTargetColour2 = 76;
inline constexpr int32_t kTargetAlertColour = 77;
inline constexpr int32_t kTargetAlertColour2 = 78;

// The team rows: the icon, its width and the inset its gap fills up to.
inline constexpr const char* kTeamIconImage = "hud/team_icon.png";
inline constexpr float kTeamIconWidth = 24.0f;
inline constexpr float kHudInset = 32.0f;

// Roster entries and the bottom row: the marker, the entry's x (the marker
// stands its own 12 px before it, so this keeps it 4 px inside the row),
// the gap between entries and how many the row takes.
inline constexpr const char* kRosterMarkerImage = "hud/roster_marker.png";
inline constexpr float kRosterEntryX = 16.0f;
inline constexpr float kBottomRowGap = 12.0f;
inline constexpr int32_t kBottomRowEntries = 8;

// Participant cards: the width (a row less the entry's margin on both
// sides, so the count ends at the margin) and the message shown in place of
// the count.
inline constexpr float kCardWidth = kRowWidth * kHudScale - 2.0f * kRosterEntryX;
inline constexpr int32_t kCardAlertMessage = 407;

// The online HUD: its game types without type panels (7) and with the
// remaining count (5), slots and markers, the team
// colours when the parameter block has none, the name tags' layer, fade
// (per squared world unit) and lift, the counter flash, the texts' fonts,
// messages and places, the marker gap and neutral colour.
inline constexpr int32_t kGameTypeNoPanels = 7;
inline constexpr int32_t kGameTypeRemaining = 5;
inline constexpr int32_t kMatchSlots = 8;
inline constexpr int32_t kMatchMarkers = 8;
inline constexpr Vec4 kTeamColours[2] = {{0.2f, 0.55f, 1.0f, 1.0f}, {1.0f, 0.45f, 0.15f, 1.0f}};
inline constexpr int32_t kNameTagLayer = 4;
inline constexpr float kNameTagFade = 1.0f / 4000000.0f;
inline constexpr float kNameTagOffsetY = 36.0f;
inline constexpr float kSlotFlashTime = 1.0f;
inline constexpr int32_t kRatioFont = 4;
inline constexpr int32_t kModeCaptionMessage = 125;
inline constexpr int32_t kRatioMessage = 158;
inline constexpr int32_t kPeerEventMessage = 447;
inline constexpr const char kPeerEventFormat[] = "%s";
inline constexpr float kModeTextX[2] = {260.0f, 260.0f};
inline constexpr float kModeTextY[2] = {60.0f, 90.0f};
inline constexpr float kRatioAnchorX = 1216.0f;
inline constexpr float kRatioAnchorY = 120.0f;
inline constexpr float kRatioOffsetX = -8.0f;
inline constexpr float kRatioOffsetY[2] = {0.0f, 28.0f};
inline constexpr const char kRatioFormat[] = "%s %d";
inline constexpr const char kDetailFormat[] = "%s";
inline constexpr int32_t kAlertColour = 26;
inline constexpr int32_t kNeutralColour = 60;
inline constexpr float kMarkerGap = 6.0f;
inline constexpr const char* kObjectiveMarkerImage = "hud/objective_marker.png";
// The rival panel sits above the bottom row.
inline constexpr float kRivalAboveRow = 96.0f;

// The feed: slid in by this time, out after the next, hidden at the third;
// the slide's time and distance scales and offset, its resting x and its y,
// the sound of a new line once it is in, its size and line spacing, and
// the fixed banner text.
inline constexpr float kFeedSlideInEnd = 0.25f;
inline constexpr float kFeedSlideOutStart = 4.0f;
inline constexpr float kFeedHideTime = 4.25f;
inline constexpr float kFeedTimeScale = 4.0f;
inline constexpr float kFeedDistanceScale = 360.0f;
inline constexpr float kFeedOffset = 296.0f;
inline constexpr float kFeedRestX = 64.0f;
inline constexpr float kFeedY = 140.0f;
inline constexpr int32_t kFeedSound = 45;
inline constexpr float kFeedWidth = 420.0f;
inline constexpr float kFeedHeight = 120.0f;
inline constexpr float kFeedLineSpacing = 22.0f;
inline constexpr const char kBannerText[] = "MATCH";

// The participants HUD: four entries, the blink's threshold, the colours of
// colour indices 0 to 3.
inline constexpr int32_t kParticipantEntries = 4;
inline constexpr float kBlinkDelay = 1.0f;
inline constexpr Vec4 kParticipantColours[4] = {
    {1.0f, 1.0f, 1.0f, 1.0f}, {0.3f, 0.6f, 1.0f, 1.0f}, {1.0f, 0.35f, 0.3f, 1.0f}, {0.4f, 1.0f, 0.4f, 1.0f}};

// Element names (the element core does not keep them).
inline constexpr const char kLayerName[] = "hud_layer";
inline constexpr const char kHudName[] = "hud";
inline constexpr const char kSlotName[] = "hud_slot";
inline constexpr const char kSlotLayerName[] = "hud_slot_layer";
inline constexpr const char kCardName[] = "hud_participant_card";
inline constexpr const char kRosterEntryName[] = "hud_roster_entry";
inline constexpr const char kBottomRowName[] = "hud_bottom_row";
inline constexpr const char kTeamRowsName[] = "hud_team_rows";
inline constexpr const char kOnlineHudName[] = "hud_online";
inline constexpr const char kParticipantsHudName[] = "hud_participants";

}  // namespace vantor::hud_constants
