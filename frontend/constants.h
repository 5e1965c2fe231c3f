// Read-only values of the front end: the action table's size and the
// message ids of its action titles; the level grid, plate, mode switch and
// menu camera, chosen so that the animations can be followed by hand: the
// plate opens in half a second, flickers from 0.4 s, and pulses once per
// quarter turn of the scroll angle. Tests may change the tuning and put it
// back with front_tuning_reset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <numbers>

#include "platform/maths/vector_math.h"

namespace vantor::frontend_constants {

// Each action is titled by its own message id from the first one on.
inline constexpr int32_t kActionCount = 81;
inline constexpr int32_t kActionTitleFirstMessage = 100;
// The status line of a selected item, given its name and then its number:
// the number first, as the item's own title reads.
inline constexpr const char* kStatusItemFormat = "%2$d. %1$s";
// The status line of single-record play: its message alone.
inline constexpr const char* kStatusRecordFormat = "%s";
inline constexpr int32_t kStatusRecordMessage = 4;
// The actions with openers: the main menu, the page below the pause and the
// start-up's events (plain pages until their screens exist; the three record
// errors open the profile error screen).
inline constexpr int32_t kActionMainMenu = 20;
inline constexpr int32_t kActionPausePage = 38;
inline constexpr int32_t kActionStartupFirst = 49;
inline constexpr int32_t kActionStartupLast = 54;
inline constexpr int32_t kActionStartupEnter = 54;
inline constexpr int32_t kActionProfileError430 = 51;
inline constexpr int32_t kActionProfileError432 = 52;
inline constexpr int32_t kActionProfileError431 = 53;
// The screens between the grid and play.
inline constexpr int32_t kActionItemPlay = 22;
// The item play screen's back: queued over the grid it returns to.
inline constexpr int32_t kActionItemPlayBack = 3;
inline constexpr int32_t kActionGridDetails = 23;
inline constexpr int32_t kActionPauseMenu = 24;
inline constexpr int32_t kActionGridAgain = 61;
inline constexpr int32_t kActionPlayResult = 26;
inline constexpr int32_t kActionResultTable2 = 29;
inline constexpr int32_t kActionResultTable3 = 30;
// After a play of the item tables: the score climb, whose leave (event 27)
// opens the play result; a play of several local entries ranks them on the
// play results. The session summary has its own row.
inline constexpr int32_t kActionClimbResult = 27;
inline constexpr int32_t kActionSessionSummary = 45;
inline constexpr int32_t kActionPlayResults = 46;
inline constexpr int32_t kActionScoreClimb = 47;
inline constexpr int32_t kActionProfileEntry = 56;
// The online path: the main menu's online entry opens the match mode, whose
// two choices connect; connected, the kind is chosen, then the session is
// waited for and its lobby opened.
inline constexpr int32_t kActionOnlineEntry = 32;
inline constexpr int32_t kActionMatchFind = 9;
inline constexpr int32_t kActionMatchHost = 10;
inline constexpr int32_t kActionKindChoice = 13;
inline constexpr int32_t kActionSessionWait = 8;
inline constexpr int32_t kActionLobby = 7;
// The online screens reached only through their rows: the three-command
// list, the panel-only page, the game's player tiles and the session's
// players.
inline constexpr int32_t kActionThreeCommand = 25;
inline constexpr int32_t kActionPanelOnly = 21;
inline constexpr int32_t kActionPlayerTiles = 55;
inline constexpr int32_t kActionSessionPlayers = 62;
inline constexpr const char* kGridDetailsName = "grid_details_screen";
inline constexpr const char* kItemPlayName = "item_play_screen";
inline constexpr const char* kPauseMenuName = "pause_menu_screen";
inline constexpr const char* kPlayResultName = "play_result_screen";
inline constexpr int32_t kGridDetailsOpenSound = 60;
inline constexpr int32_t kItemPlayOpenSound = 29;
inline constexpr int32_t kPauseMenuOpenSound = 29;
inline constexpr int32_t kPlayResultOpenSound = 29;
inline constexpr int32_t kSoundRefused = 26;
inline constexpr int32_t kPlayButtonMessage = 89;
// The actions the grid's details start: the main menu (back) and the
// selected item (start).
inline constexpr int32_t kActionMainMenuOpen = 2;
inline constexpr int32_t kActionStartItem = 9;

// The grid's item details: the front-end mode it shows in, its texts,
// badge rows, icon, frame and dialog. The caption frame and the badge label
// (120 high) stand with their tops at y 496, so both end above the footer
// bar (y 628 of 720).
inline constexpr int32_t kDetailsMode = 3;
inline constexpr int32_t kDetailsCaptionMessage = 449;
inline constexpr int32_t kBadgeLabelMessage = 450;
inline constexpr int32_t kBadgeNoneMessage = 136;
inline constexpr int32_t kBadgeRowAFirstMessage = 391;
inline constexpr int32_t kBadgeRowBFirstMessage = 137;
inline constexpr int32_t kBadgeRowALimitMessage = 108;
inline constexpr int32_t kItemKindMessage = 371;
inline constexpr int32_t kItemInfoTitleMessage = 449;
inline constexpr int32_t kUnlockNoticeMessage = 387;
inline constexpr int32_t kUnlockNoticeButtonMessage = 175;
inline constexpr int32_t kUnlockNoticeFormatMessage = 386;
// The unlock notice stands this far from the grid's callout, between the
// headers and the footer.
inline constexpr const char* kUnlockNoticePlacerName = "unlock_notice_placer";
inline constexpr float kUnlockNoticeGap = 12.0f;
inline constexpr float kUnlockNoticeHighest = 100.0f;
inline constexpr float kUnlockNoticeLowest = 620.0f;
inline constexpr float kUnlockNoticeSideMargin = 40.0f;
inline constexpr float kUnlockNoticeCentreY = 360.0f;
inline constexpr const char* kItemNumberFormat = "%d. %s";
inline constexpr const char* kItemKindFormat = "%s %s";
inline constexpr const char* kItemPointsFormat = "%d";
inline constexpr const char* kDetailsFrameName = "details_frame";
inline constexpr const char* kBadgeLabelName = "badge_label";
inline constexpr const char* kDetailsDialogName = "details_dialog";
inline constexpr const char* kBadgeImagesA[6] = {"ui/badges/a0.png", "ui/badges/a1.png", "ui/badges/a2.png",
                                                 "ui/badges/a3.png", "ui/badges/a4.png", "ui/badges/a5.png"};
inline constexpr const char* kBadgeImagesB[6] = {"ui/badges/b0.png", "ui/badges/b1.png", "ui/badges/b2.png",
                                                 "ui/badges/b3.png", "ui/badges/b4.png", "ui/badges/b5.png"};
inline constexpr int32_t kDetailsIconKind = 3;
inline constexpr int32_t kDetailsIconVariant = 1;
inline constexpr int32_t kDetailsFrameColour = 64;
inline constexpr float kDetailsFrameWidth = 320.0f;
inline constexpr float kDetailsFrameHeight = 56.0f;
inline constexpr float kDetailsFrameMargin = 72.0f;
inline constexpr float kDetailsIconX = 16.0f;
inline constexpr float kDetailsIconY = 12.0f;
inline constexpr int32_t kDetailsIconState = 1;
inline constexpr float kDetailsCaptionX = 56.0f;
inline constexpr float kDetailsCaptionY = 14.0f;
inline constexpr float kDetailsX = 80.0f;
inline constexpr float kDetailsY = 496.0f;
inline constexpr float kBadgeLabelSize = 200.0f;
inline constexpr float kBadgeLabelHeight = 120.0f;
inline constexpr float kBadgeLabelMinWidth = 200.0f;
inline constexpr float kBadgeRowMargin = 16.0f;
inline constexpr float kBadgeImageX = 12.0f;
inline constexpr float kBadgeImageAY = 40.0f;
inline constexpr float kBadgeImageBY = 80.0f;
inline constexpr float kBadgeTextX = 52.0f;
inline constexpr float kBadgeTextAY = 44.0f;
inline constexpr float kBadgeTextBY = 84.0f;
inline constexpr float kBadgesRight = 1200.0f;
inline constexpr float kBadgesInset = 0.0f;
inline constexpr float kBadgesY = 496.0f;
// The item callout follows the grid item this far below its anchor.
inline constexpr float kDetailsCalloutLift = 0.0f;

// The item screens: the ranking list and title panels, the award icons,
// the buttons, the consumable columns and the next award's text. On the
// 1280 x 720 screen the header and footer bars leave y 92 to 628: the panels
// (their captions on their top line) stand from y 104 to 444 and the button
// column, up to five rows, is centred under them clear of the footer; the
// result pages use the same places.
inline constexpr int32_t kSignedInOnline = 3;
inline constexpr int32_t kRankingListCaption = 86;
inline constexpr int32_t kRankingSignedOutMessage = 191;
inline constexpr int32_t kRankingWaitingMessage = 192;
inline constexpr int32_t kSigninButtonMessage = 117;
inline constexpr const char* kRankingShownText = "";
inline constexpr const char* kRankingStatusElement = "ranking_status";
inline constexpr const char* kRankingNameElement = "ranking_name";
inline constexpr const char* kRankingValueElement = "ranking_value";
inline constexpr const char* kRankingPositionElement = "ranking_position";
inline constexpr const char* kRankingSeparatorElement = "ranking_separator";
inline constexpr const char* kRankingSeparatorImage = "ui/ranking/separator.png";
inline constexpr const char* kRankingCreatePositionFormat = "%d.";
inline constexpr const char* kRankingFillPositionFormat = "%d.";
inline constexpr int32_t kRankingColourEntry = 21;
inline constexpr float kRankingGap = 8.0f;
inline constexpr float kRankingLineHeight = 2.0f;
inline constexpr float kRankingPanelWidth = 560.0f;
inline constexpr float kRankingPanelHeight = 340.0f;
inline constexpr float kRankingColumnGap = 24.0f;
inline constexpr float kRankingListWidth = 520.0f;
inline constexpr float kRankingListHeight = 260.0f;
inline constexpr const char* kRankingRootCaption = "";
inline constexpr float kRankingCloseInset = 12.0f;
inline constexpr float kRankingSigninWidth = 220.0f;
inline constexpr float kRankingSigninHeight = 44.0f;
// The sign-in button's centre on the page: under the notice, in the list panel.
inline constexpr float kRankingSigninX = 328.0f;
inline constexpr float kRankingSigninY = 322.0f;
// Rows the ranking screen asks of its board.
inline constexpr int32_t kRankingRowsAsked = 50;
// Buttons whose centres lie closer than this in height stand on one line.
inline constexpr float kRankingLineTolerance = 8.0f;
inline constexpr int32_t kRankingRowMode = 0;
inline constexpr uint32_t kRankingRowParts = 113;
inline constexpr const char* kItemCaptionFormat = "%s: %s";
inline constexpr const char* kAwardIconElement = "award_icon";
inline constexpr const char* kAwardEarnedImage = "ui/awards/earned.png";
inline constexpr const char* kAwardOpenImage = "ui/awards/open.png";
inline constexpr float kAwardIconGap = 12.0f;
inline constexpr float kAwardSpacerFactor = 0.5f;
inline constexpr float kItemScreenGapHeight = 16.0f;
inline constexpr float kItemScreenCentreY = 274.0f;
// The buttons under the panels, one under the other.
inline constexpr float kItemButtonsTop = 492.0f;
inline constexpr float kItemButtonsStep = 52.0f;
inline constexpr float kBuyButtonHeight = 32.0f;
inline constexpr float kCentring = 0.5f;
inline constexpr float kScreenCentreX = 640.0f;
inline constexpr float kPlayButtonGap = 24.0f;
inline constexpr float kConsumableGapAbove = 12.0f;
inline constexpr float kConsumableGapBelow = 8.0f;
inline constexpr float kConsumableFrameHeight = 140.0f;
inline constexpr float kConsumableColumnFactor = 1.0f;
inline constexpr float kConsumableTileSize = 72.0f;
inline constexpr const char* kConsumableFrameName = "consumable_frame";
inline constexpr const char* kConsumableTileName = "consumable_tile";
inline constexpr const char* kConsumableImages[6] = {"ui/consumables/c0.png", "ui/consumables/c1.png",
                                                     "ui/consumables/c2.png", "ui/consumables/c3.png",
                                                     "ui/consumables/c4.png", "ui/consumables/c5.png"};
inline constexpr const char* kConsumablePriceFormat = "%d";
// The buy dialog says what the consumable is, what it costs in rush tokens
// and how many the player has; its button buys.
inline constexpr const char* kConsumableBuyTextFormat = "%s. %s %d %s. %s %u %s.";
inline constexpr int32_t kConsumableBuyPriceMessage = 350;
inline constexpr int32_t kConsumableBuyAcceptMessage = 300;
inline constexpr int32_t kEconomyTokensMessage = 418;
inline constexpr int32_t kEconomyCoinsMessage = 433;
inline constexpr int32_t kEconomyBalanceMessage = 439;
inline constexpr int32_t kBuyButtonMessage = 300;
inline constexpr int32_t kConsumableTip = 13;
inline constexpr const char* kItemTextElement = "item_text";
inline constexpr int32_t kTargetMessage = 125;
// Message 125 is a bare label: the two-text rows join it with their colon.
inline constexpr const char* kTargetFormat = "%s: %s";
// The after-play line of the highest award reached: message 125 stays the
// next award's word on every screen.

// The front screens: the panel flag and open sound of their record, the
// panel styles, the online kind word of a session's data record.
inline constexpr int32_t kFrontScreenPanelFlag = 1;
inline constexpr int32_t kFrontScreenOpenSound = 29;
inline constexpr int32_t kFrontPanelInfoStyle = 2;
inline constexpr int32_t kFrontPanelStyle = 4;
inline constexpr uint32_t kNoOnlineKind = 18;

// Action 7's three camera records of ten values.
inline constexpr float kAction7Records[3][10] = {
    {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f},
    {0.0f, 0.5f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.5f},
    {0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f},
};
// The middle text of the panel the reduced front end opens after a play.
inline constexpr const char* kPanelSecondText = "";

// The pause menu's list height.
inline constexpr float kPauseMenuRootY = 380.0f;

// The economy's notices: the allowance dialog and the shortfall dialog.
inline constexpr int32_t kAllowanceTitleMessage = 506;
inline constexpr int32_t kAllowanceHeaderMessage = 505;
inline constexpr int32_t kAllowanceOfferMessage = 104;
inline constexpr int32_t kAllowanceFriendsMessage = 494;
inline constexpr const char* kAllowancePriceFormat = "%d";
inline constexpr const char* kAllowanceMinutesFormat = "%02d";
inline constexpr const char* kAllowanceSecondsFormat = ":%02d";
inline constexpr const char* kAllowancePictureFrameName = "allowance_picture_frame";
inline constexpr const char* kAllowancePictureName = "allowance_picture";
// The plays' picture, as on the social hub's allowance button.
inline constexpr const char* kAllowancePicture = "social/allowance.png";
inline constexpr const char* kEconomyTextName = "economy_text";
inline constexpr float kAllowancePicturePadding = 8.0f;
inline constexpr float kAllowanceGap = 12.0f;
inline constexpr float kAllowanceGaugeWidth = 320.0f;
inline constexpr float kAllowanceGaugeHeight = 16.0f;
inline constexpr int32_t kShortfallRushTitleMessage = 241;
inline constexpr int32_t kShortfallRushMessage = 242;
inline constexpr int32_t kShortfallCoinTitleMessage = 243;
inline constexpr int32_t kShortfallCoinMessage = 244;
inline constexpr int32_t kShortfallCloseMessage = 245;
inline constexpr int32_t kShortfallConsumableTitleMessage = 519;
inline constexpr const char* kShortfallEntryFormat = "%d";
inline constexpr const char* kShortfallConsumableFormat = "%d";

// The continue offer of a held play: its texts, buttons, countdown and action.
inline constexpr int32_t kActionContinueOffer = 57;
inline constexpr const char* kContinueOfferName = "continue_offer_screen";
inline constexpr int32_t kContinueOpenSound = 29;
inline constexpr int32_t kContinueScoreMessage = 517;
inline constexpr int32_t kContinueGoalMessage = 125;
inline constexpr int32_t kContinueLabelMessage = 255;
inline constexpr int32_t kContinueDeclineMessage = 10;
// The offer's price in rush tokens; the decline's seconds left.
inline constexpr const char* kContinueLabelFormat = "%s (%d %s)";
inline constexpr const char* kContinueDeclineFormat = "%s (%d)";
inline constexpr float kContinueTextY[4] = {230.0f, 270.0f, 330.0f, 370.0f};
// The offer's panel behind the texts and the buttons, its caption at its
// top: the play field and its entities go on under the offer and can be as
// bright as the texts, so the panel is of the style with a framed ground
// (the pause menu's), which covers them; the see-through style let them
// show through the texts.
inline constexpr int32_t kContinuePanelStyle = 2;
inline constexpr int32_t kContinueCaptionMessage = 254;
inline constexpr float kContinuePanelWidth = 560.0f;
inline constexpr float kContinuePanelHeight = 420.0f;
inline constexpr float kContinueCaptionY = 185.0f;
// The continue and the decline button side by side.
inline constexpr float kContinueButtonX[2] = {510.0f, 770.0f};
inline constexpr float kContinueButtonY = 470.0f;
inline constexpr float kContinueButtonWidth = 240.0f;
inline constexpr float kContinueButtonHeight = 48.0f;
// The offer declines itself once its time is no more than this.
inline constexpr float kContinueExpiry = 0.0f;

// The consumables' screen of a play held at its start, its tiles and the
// buy dialog of one consumable.
inline constexpr int32_t kActionConsumables = 69;
inline constexpr const char* kConsumableScreenName = "consumable_screen";
inline constexpr const char* kChoiceTileName = "choice_tile";
inline constexpr const char* kChoiceTileFrameName = "choice_tile_frame";
inline constexpr float kChoiceTileCentre = 0.5f;
inline constexpr float kChoiceTileLabelFactor = 0.5f;
inline constexpr int32_t kConsumableOpenSound = 29;
inline constexpr int32_t kConsumableNameMessages[6] = {520, 521, 522, 523, 524, 525};
inline constexpr int32_t kConsumableTextMessages[6] = {526, 527, 528, 529, 530, 301};
// A held consumable reads as a joined player's mark does.
inline constexpr int32_t kConsumableHeldMessage = 42;
inline constexpr int32_t kConsumableBuyMessage = 240;
inline constexpr int32_t kConsumableDefaultMessage = 533;
inline constexpr int32_t kConsumableChosenMessage = 534;
inline constexpr int32_t kConsumableBuyTitleMessage = 253;
inline constexpr int32_t kConsumableOwnedMessage = 503;
inline constexpr int32_t kConsumableChoiceTip = 16;
inline constexpr int32_t kConsumableIntroTip = 15;   // offered once something is held
inline constexpr int32_t kConsumableScreenTip = 14;
// The panel behind it all, centred on the screen, its caption at its top;
// the held play stands under it, so it is of the style with a framed ground,
// as the continue offer's.
inline constexpr int32_t kConsumablePanelStyle = 2;
inline constexpr int32_t kConsumableCaptionMessage = 28;
inline constexpr float kConsumablePanelWidth = 720.0f;
inline constexpr float kConsumablePanelHeight = 500.0f;
inline constexpr float kConsumableCaptionY = 140.0f;
inline constexpr float kConsumableTileGap = 16.0f;
inline constexpr float kConsumableLabelHeight = 24.0f;
inline constexpr float kConsumableTileRowY = 210.0f;
inline constexpr float kConsumableMarkerY = 290.0f;
inline constexpr float kConsumableDescriptionY = 350.0f;
inline constexpr float kConsumableDescriptionWidth = 640.0f;
inline constexpr float kConsumableDescriptionHeight = 60.0f;
// The play control under the description; the picture button beside it
// opens the outcome of an online game played in teams.
inline constexpr float kConsumablePlayY = 460.0f;
inline constexpr const char* kConsumableImagePicture = "social/third.png";
inline constexpr float kConsumableImageSize = 64.0f;
inline constexpr float kConsumableImageX = 880.0f;

// The entry shop: its action, the entries it lists, its rows and texts.
inline constexpr int32_t kActionEntryShop = 67;
// The scene's mode behind the shops' carousels: the main menu's drum.
inline constexpr int32_t kShopSceneMode = 2;
inline constexpr int32_t kEntryShopListed[7] = {0, 1, 2, 3, 4, 5, -1};
inline constexpr int32_t kEntryShopOpenSound = 29;
inline constexpr int32_t kEntryShopPaidSound = 42;
inline constexpr int32_t kEntryShopRowMessage = 167;
inline constexpr int32_t kEntryShopUnlockMessage = 104;
inline constexpr int32_t kEntryShopLockedMessage = 107;
inline constexpr int32_t kEntryShopExcludedMessage = 108;
inline constexpr int32_t kEntryShopUpgradeMessage = 349;
inline constexpr int32_t kEntryShopTopMessage = 351;
inline constexpr int32_t kEntryShopChooseOwnedMessage = 358;
inline constexpr int32_t kEntryShopChosenMessage = 492;
inline constexpr int32_t kEntryShopForPlayAction = 13;
inline constexpr const char* kEntryShopAltChooseLabel = "Take into play";
// Choosing an entry while upgrade items are at hand goes on to the items.
inline constexpr int32_t kEventEntryChosen = 31;
// An unlockable entry's card gives its price in coins; an owned one's shows
// its level on a bar out of five.
inline constexpr const char* kEntryShopPlainFormat = "%s";
inline constexpr const char* kEntryShopPriceFormat = "%d %s";
inline constexpr const char* kEntryShopLabelPrice = "%s %d %s";
inline constexpr const char* kEntryShopTwoTextFormat = "%s (%s)";
inline constexpr float kEntryShopBarFirst = 0.0f;
inline constexpr float kEntryShopBarSecond = 5.0f;
// What a purchase reports.
inline constexpr const char* kEntryShopUnlockReport = "entry_unlock";
inline constexpr const char* kEntryShopUnlockReportKind = "coins";
inline constexpr const char* kEntryShopUpgradeReport = "entry_upgrade";
inline constexpr float kEntryShopItemHeight = 380.0f;
inline constexpr float kEntryShopBillboardHeight = 0.0f;
inline constexpr float kEntryShopRowsY = 560.0f;
// The model each listed position shows: the companion of the entry's slot.
inline constexpr const char* kEntryShopIcons[6] = {
    "objects/companion_gunner", "objects/companion_rear_gunner", "objects/companion_collector",
    "objects/companion_volley", "objects/companion_orbiter",     "objects/companion_guard"};

// The item shop: its action, the item ids it shows in order (ended by -1),
// its rows, texts and sounds, and each item's tuning texts.
inline constexpr int32_t kActionItemShop = 68;
inline constexpr int32_t kItemShopIds[7] = {0, 1, 2, 3, 4, 5, -1};
inline constexpr int32_t kItemShopOpenSound = 29;
inline constexpr int32_t kItemShopLevelUpSound = 42;
// The burst over a raised item and how long it shows.
inline constexpr const char* kItemShopLevelEffect = "effect65";
inline constexpr float kItemShopLevelEffectSeconds = 1.5f;
inline constexpr int32_t kItemShopRowMessage = 168;
inline constexpr int32_t kItemShopBuyMessage = 104;
inline constexpr int32_t kItemShopUseMessage = 359;
inline constexpr int32_t kItemShopLockedMessage = 107;
inline constexpr int32_t kItemShopPriceMessage = 350;
inline constexpr int32_t kItemShopTopMessage = 352;
inline constexpr int32_t kItemShopBlockedMessage = 108;
inline constexpr int32_t kItemShopFirstNameMessage = 137;
inline constexpr int32_t kItemShopDetailsAccept = 175;
inline constexpr int32_t kItemShopLevelMax = 5;
inline constexpr float kItemShopNoBar = 0.0f;
inline constexpr float kItemShopItemHeight = 380.0f;
inline constexpr float kItemShopBillboardHeight = 0.0f;
inline constexpr float kItemShopBillboardDistance = 0.0f;
inline constexpr float kItemShopRowsY = 560.0f;
// Model views are named by their definitions: the sample's pickups stand
// in for the six items' looks.
inline constexpr const char* kItemShopModelNames[6] = {"objects/pickup",           "objects/collectible_small",
                                                       "objects/collectible_medium", "objects/collectible_large",
                                                       "objects/charge",           "objects/shell"};
inline constexpr const char* kItemShopPlainFormat = "%s";
inline constexpr const char* kItemShopLockedLineFormat = "%s %s";
inline constexpr const char* kItemShopPriceLineFormat = "%s %d";
inline constexpr const char* kItemShopCaptionPriceFormat = "%d";
inline constexpr const char* kItemShopUpgradeText = "UPGRADE";
struct ItemTuning {
  int32_t id;
  const char* description_key;
  const char* owned_key;
  const char* locked_key;
};
inline constexpr ItemTuning kItemTuning[6] = {
    {0, "ITEM_TEXT_0", "ITEM_OWNED", "ITEM_LOCKED"}, {1, "ITEM_TEXT_1", "ITEM_OWNED", "ITEM_LOCKED"},
    {2, "ITEM_TEXT_2", "ITEM_OWNED", "ITEM_LOCKED"}, {3, "ITEM_TEXT_3", "ITEM_OWNED", "ITEM_LOCKED"},
    {4, "ITEM_TEXT_4", "ITEM_OWNED", "ITEM_LOCKED"}, {5, "ITEM_TEXT_5", "ITEM_OWNED", "ITEM_LOCKED"},
};

// The profile entry screen and its rush dialogs.
inline constexpr const char* kEntryScreenName = "profile_entry_screen";
inline constexpr int32_t kEntryOpenSound = 29;
inline constexpr int32_t kEntryPlayMessage = 71;
inline constexpr int32_t kEntryNameMessages[6] = {440, 441, 442, 443, 444, 445};
// The entries' keyed texts, and the captions under them on their details.
inline constexpr const char* kEntryNameKeys[6] = {"ENTRY_NAME_0", "ENTRY_NAME_1", "ENTRY_NAME_2",
                                                  "ENTRY_NAME_3", "ENTRY_NAME_4", "ENTRY_NAME_5"};
inline constexpr const char* kEntryTextKeys[6] = {"ENTRY_TEXT_0", "ENTRY_TEXT_1", "ENTRY_TEXT_2",
                                                  "ENTRY_TEXT_3", "ENTRY_TEXT_4", "ENTRY_TEXT_5"};
inline constexpr const char* kEntryDetailCaptionKeys[3] = {"ENTRY_LEVEL", "ENTRY_UNLOCK", "ENTRY_TIME_LEFT"};
inline constexpr int32_t kEntryTextMessages[6] = {302, 303, 304, 305, 306, 307};
inline constexpr const char* kEntryPictures[6] = {"ui/entries/entry_0.png", "ui/entries/entry_1.png",
                                                   "ui/entries/entry_2.png", "ui/entries/entry_3.png",
                                                   "ui/entries/entry_4.png", "ui/entries/entry_5.png"};
inline constexpr const char* kLabelWithNumber = "%s %d";
inline constexpr const char* kLabelWithText = "%s %s";
inline constexpr const char* kTwoLines = "%s\n%s";
inline constexpr const char* kRushPriceFormat = "%d";
inline constexpr int32_t kEntryTipShown = 7;
inline constexpr int32_t kEntryTipUnlocked = 8;
inline constexpr int32_t kEntryTipUpgraded = 10;
inline constexpr const char* kEntryPaidEvent = "entry_paid";
inline constexpr const char* kEntryPaidKind = "coins";
// The screen's panel, in the middle of the screen, and what stands on it:
// the caption, the column of the framed picture and the two texts (its top
// fixed, so a line that empties moves nothing above it), the two buttons
// and the close control. The picture's frame holds the running work's wipe.
inline constexpr const char* kEntryPanelName = "entry_panel";
inline constexpr int32_t kEntryPanelStyle = 4;
inline constexpr float kEntryPanelWidth = 560.0f;
inline constexpr float kEntryPanelHeight = 480.0f;
inline constexpr int32_t kEntryCloseMessage = 372;
inline constexpr float kEntryX = 640.0f;
inline constexpr float kEntryCaptionY = 150.0f;
inline constexpr float kEntryStackTop = 180.0f;
inline constexpr const char* kEntryPictureName = "entry_picture";
inline constexpr const char* kEntryPictureFrameName = "entry_picture_frame";
inline constexpr float kEntryPictureMargin = 8.0f;
inline constexpr int32_t kEntryPictureFramePalette = 60;
inline constexpr float kEntryStackGap = 12.0f;
inline constexpr float kEntryButtonWidth = 320.0f;
inline constexpr float kEntryButtonHeight = 48.0f;
inline constexpr float kEntryStatusY = 390.0f;
inline constexpr float kEntryPlayY = 450.0f;
inline constexpr float kEntryCloseY = 540.0f;
// The running work's wipe over the picture: the entry's picture comes in
// over the not-yet-there one, framed while the work runs.
inline constexpr const char* kEntryWorkImages[3] = {"ui/entries/entry_none.png", "ui/border.png", "ui/dial_overlay.png"};
inline constexpr float kEntryWorkSize = 64.0f;

// The result pages.
inline constexpr const char* kRecordsResultName = "records_result_screen";
// The play result's buttons: leave and replay, and in their place, when the
// result's flag byte is set, the second pair.
inline constexpr int32_t kResultLeaveMessage = 103;
inline constexpr int32_t kResultReplayMessage = 109;
inline constexpr int32_t kResultFlagLeaveMessage = 89;
inline constexpr int32_t kResultFlagReplayMessage = 124;
inline constexpr int32_t kResultTitleMessage = 125;
inline constexpr int32_t kResultRefillMessage = 493;
inline constexpr int32_t kResultFlagMessage = 414;
inline constexpr int32_t kResultPlainMessage = 479;
inline constexpr const char* kResultTitleFormat = "%s: %s";
inline constexpr const char* kResultTitleAllFormat = "%s";
inline constexpr uint32_t kResultFallbackValue = 500;
inline constexpr uint64_t kResultFallbackScore = 13371337;
inline constexpr uint32_t kResultFallbackCount = 1337;
inline constexpr uint64_t kResultSmallTarget = 300;
inline constexpr uint64_t kResultStepDivisor = 150;
inline constexpr const char* kResultCaptionFormat = "%s";
inline constexpr const char* kResultValueFormat = "%s";
inline constexpr const char* kResultAllowanceFormat = "x %d";
// The play result's rows: the gap between two rows and between the
// captions' column and the values'.
inline constexpr float kResultRowGap = 6.0f;
// The play's time on the result page: the readout's least width.
inline constexpr float kResultTimeReadoutWidth = 120.0f;
inline constexpr float kResultColumnGap = 12.0f;
inline constexpr float kResultColumnLeft = 440.0f;
inline constexpr float kResultColumnRight = 840.0f;
inline constexpr float kResultRowY[3] = {180.0f, 230.0f, 280.0f};
inline constexpr const char* kRecordsCaptionFormat = "%s: %s";
// The records table's rows beside a records page.
inline constexpr int32_t kRecordRowMode = 3;
inline constexpr uint32_t kRecordRowStyle = 113;
inline constexpr uint16_t kRecordsListRows = 7;
// The records pages' two panels: the caption frame with the table on the
// left, the page's content on the right, both of one size.
inline constexpr const char* kRecordsCaptionFrameName = "records_caption_frame";
inline constexpr const char* kRecordsContentFrameName = "records_content_frame";
inline constexpr float kRecordsPanelWidth = 560.0f;
inline constexpr float kRecordsPanelHeight = 420.0f;
inline constexpr float kRecordsPanelLeft = 60.0f;
inline constexpr float kRecordsPanelRight = 1220.0f;
inline constexpr float kRecordsPanelTop = 150.0f;
inline constexpr int32_t kRecordsViewMessages[3] = {76, 77, 75};
inline constexpr const char* kRecordsTitleNone = "%s";
inline constexpr const char* kRecordsTitleSome = "%d/3 %s";
inline constexpr const char* kRecordsCountFormat = "%s";
inline constexpr const char* kRecordsResultFrameName = "records_result_frame";
inline constexpr float kRecordsValueSpacing = 8.0f;
inline constexpr float kRecordsValueSize = 8.0f;
inline constexpr const char* kRecordsValueStart = "0";
inline constexpr float kRecordsHintScale = 1.0f;
inline constexpr int32_t kSoundCountTick = 40;
inline constexpr int32_t kSoundCountDone = 41;
inline constexpr float kSlotSpread = 80.0f;
inline constexpr float kSlotOffsetY = 0.0f;
inline constexpr float kSlotCentreFactor = 0.5f;
inline constexpr uint64_t kSlotDefaultValue = 999999;
inline constexpr const char* kSlotSetHolderName = "slot_set";
inline constexpr const char* kSlotSetInnerName = "slot_set_turn";
inline constexpr const char* kSlotUnsetHolderName = "slot_unset";
inline constexpr const char* kSlotUnsetInnerName = "slot_unset_turn";
inline constexpr const char* kSlotSetShape = "objects/reward";
inline constexpr const char* kSlotUnsetShape = "objects/reward";
inline constexpr float kSlotSetTilt = 0.3f;
inline constexpr float kSlotUnsetTilt = 0.3f;
inline constexpr const char* kSlotValueFormat = "%s %s";
inline constexpr float kRecordsContentK = 0.5f;
inline constexpr float kRecordsContentOffset = 40.0f;
// The records pages without their service say what the ranking says.
inline constexpr int32_t kRecordsOfflineMessage = 133;
// Why online play is not there: the multiplayer statuses, in the order they
// are asked, and their status modes; any other status shows mode 3.
struct RecordsStatusMode {
  uint32_t status;
  int32_t mode;
  int32_t message;
};
inline constexpr RecordsStatusMode kRecordsStatusModes[4] = {{3, 4, 543}, {2, 5, 180}, {5, 8, 327}, {6, 7, 178}};
inline constexpr int32_t kRecordsStatusOtherMode = 3;

// The online notice page.
inline constexpr uint32_t kNoticeBackToMenuMessage = 374;
inline constexpr int32_t kNoticeLabelMessage = 270;
inline constexpr int32_t kNoticeAcceptMessage = 175;
inline constexpr int32_t kFixedNoticeBodyMessage = 13;
inline constexpr int32_t kFixedNoticeTitleMessage = 383;
inline constexpr int32_t kNoticeRowId = 44;
inline constexpr float kNoticeRowWidth = 640.0f;
inline constexpr float kNoticeRowY = 360.0f;

// The link-status dialog: its heading, label and the two choices (leave the
// game, carry on), in a row as wide as the platform dialogs'.
inline constexpr int32_t kLinkDialogHeadingMessage = 552;
inline constexpr int32_t kLinkDialogLabelMessage = 553;
inline constexpr int32_t kLinkDialogLeaveMessage = 541;
inline constexpr int32_t kLinkDialogStayMessage = 542;
inline constexpr int32_t kLinkDialogRowId = 44;
inline constexpr float kLinkDialogWidth = 640.0f;
inline constexpr int32_t kLinkDialogModalArgument = 1;  // kept over stage switches
inline constexpr int32_t kLinkDialogShowingState = 2;
inline constexpr uint32_t kLinkDialogLeaveSound = 27;

// The start-up: the pause before the front end opens, in seconds, and the
// busy text's message.
inline constexpr double start_up_delay = 0.5;
inline constexpr int32_t kBusyTextMessage = 184;
// Under the start-up's busy text: the load's bar and the flip-book beside
// it, placed from the text's origin.
inline constexpr float kLoadBarWidth = 240.0f;
inline constexpr float kLoadBarHeight = 10.0f;
inline constexpr float kLoadBarX = 0.0f;
inline constexpr float kLoadBarY = 28.0f;
inline constexpr const char* kLoadFlipFrames[3] = {"ui/flip_0.png", "ui/flip_1.png", "ui/flip_2.png"};
inline constexpr uint32_t kLoadFlipFrameCount = 3;
inline constexpr float kLoadFlipRate = 6.0f;
inline constexpr float kLoadFlipX = 136.0f;
inline constexpr float kLoadFlipY = 20.0f;
inline constexpr int32_t kSoundAccept = 27;
inline constexpr uint32_t kStartupPoolNodes = 1024;
// What the start-up loads: definitions by name (null-terminated), and the
// five shape files of the front end, each in turn under one render-resource
// name (it ends mapped to the fifth; the others stay loaded for a switch).
inline constexpr const char* kStartupDefinitionNames[] = {"player", "front_cell", nullptr};
inline constexpr const char* kStartupRenderResourceName = "front_shapes";
inline constexpr const char* kStartupRenderResources[5] = {"shapes/front_glow.xml", "shapes/front_tube.xml",
                                                           "shapes/front_item.xml", "shapes/front_plate.xml",
                                                           "shapes/front_label.xml"};
// How the front end draws them: blend 2, depth off, no culling, both
// samplers' filter words with every byte 1, no textures.
inline constexpr int32_t kStartupShapeBlendMode = 2;
inline constexpr int32_t kStartupShapeDepthMode = 1;
inline constexpr int32_t kStartupShapeCullMode = 0;
inline constexpr uint32_t kStartupShapeFilterWord = 0x01010101u;

// The plain page: its message text and where it stands.
inline constexpr float kPlainPageX = 640.0f;
inline constexpr float kPlainPageY = 360.0f;
inline constexpr int32_t kPlainPageOpenSound = 29;
// The plain pages do not open the panel host: its stage would take the
// screens that follow.
inline constexpr int32_t kPlainPageHeaderMode = 0;
// The menu screens that show the panel host's bars while they are active.
inline constexpr int32_t kBarsPageHeaderMode = 1;
inline constexpr float kPlainPageColour = 0.25f;
// The notice of a record that could not be loaded: its text, label and
// button messages, its id, width and height.
inline constexpr int32_t kProfileNoticeText = 457;
inline constexpr int32_t kProfileNoticeLabel = 458;
inline constexpr int32_t kProfileNoticeButton = 89;
inline constexpr int32_t kProfileNoticeId = 44;
inline constexpr float kProfileNoticeWidth = 640.0f;
inline constexpr float kProfileNoticeY = 360.0f;
// The profile error screen: the panel's heading and its body until the
// screen's opener sets it, the two choices, and where everything stands.
inline constexpr const char* kProfileErrorName = "profile_error_screen";
inline constexpr const char* kProfileErrorPanelName = "profile_error_panel";
inline constexpr int32_t kProfileErrorHeading = 416;
inline constexpr const char* kProfileErrorPlaceholder = "";
inline constexpr int32_t kProfileErrorFresh = 417;
inline constexpr int32_t kProfileErrorRetry = 109;
// The body texts of start-up steps 10, 11 and 12 (load results 3, 4 and 5).
inline constexpr int32_t kProfileErrorBodies[3] = {430, 431, 432};
inline constexpr int32_t kProfileErrorPanelStyle = 2;
inline constexpr float kProfileErrorPanelWidth = 820.0f;
inline constexpr float kProfileErrorPanelHeight = 170.0f;
inline constexpr float kProfileErrorPanelX = 640.0f;
inline constexpr float kProfileErrorPanelY = 250.0f;
inline constexpr float kProfileErrorHeadingY = 0.25f;
inline constexpr float kProfileErrorBodyY = 0.55f;
inline constexpr float kProfileErrorTextMargin = 80.0f;
inline constexpr float kProfileErrorRootY = 480.0f;
// The sign-in choice screen.
inline constexpr const char* kSigninChoiceName = "signin_choice_screen";
inline constexpr int32_t kSigninChoiceCaption = 336;
inline constexpr int32_t kSigninContinueMessage = 71;
inline constexpr int32_t kSigninPromptMessage = 117;
inline constexpr const char* kSigninChoicePanelName = "signin_choice_panel";
inline constexpr float kSigninChoicePanelWidth = 520.0f;
inline constexpr float kSigninChoicePanelHeight = 260.0f;
inline constexpr float kSigninButtonWidth = 360.0f;
inline constexpr float kSigninButtonHeight = 44.0f;
inline constexpr float kSigninCaptionY = 260.0f;
inline constexpr float kSigninContinueY = 340.0f;
inline constexpr float kSigninPromptY = 410.0f;
inline constexpr float kScreenWidth = 1280.0f;
// The front end's two background tracks.
inline constexpr const char* kFrontTrackFirst = "front_theme";
inline constexpr const char* kFrontTrackSecond = "front_loop";
// The white fade over the scene when play starts and when it ends: its
// change per second (from full cover to none in half a second).
inline constexpr float kPlayStartFadeSpeed = -2.0f;
inline constexpr float kPlayExitFadeSpeed = -2.0f;

}  // namespace vantor::frontend_constants

namespace vantor::front_constants {

// The grid element's colour is (0, 0, c1, c2).
inline constexpr float kGridColourC1 = 1.0f;
inline constexpr float kGridColourC2 = 1.0f;

// The randomised level path.
inline constexpr uint32_t kLayoutSeed = 55671;
inline constexpr int32_t kTailCells = 10;
inline constexpr const char* kLabelFormat = "%d";
inline constexpr const char* kBonusLabelFormat = "P%d";
inline constexpr int32_t kLabelMaxChars = 4;

// The plate: 68 vertices of 32 bytes, a quad list.
inline constexpr int32_t kPlateVertexCount = 68;
inline constexpr int32_t kPlateVertexStride = 32;
inline constexpr int32_t kPlateBytes = kPlateVertexCount * kPlateVertexStride;
inline constexpr uint32_t kPlateBufferFormat = 13;
inline constexpr uint32_t kPlateBufferUsage = 512;

// The plate is drawn lifted by K_LENGTH * N_COUNT / D_UNIT - K_LIFT and
// turned about x by the parameter block's plate_param times K_ANGLE.
inline constexpr int kPlateProgram = 58;
inline constexpr float kPlateAxis = 1.0f;
inline constexpr float kPlateAngle = 0.5f;
inline constexpr float kPlateLength = 0.5f;
inline constexpr float kPlateLift = 1.0f;
inline constexpr int32_t kPlateCount = 4;
inline constexpr float kPlateUnit = 1.0f;

// UI sounds.
inline constexpr int32_t kSoundFrontLoop = 31;
inline constexpr int32_t kSoundFrontOpening = 48;
inline constexpr const char* kLoopSoundText = "front_loop_end";

// The menu camera's views. The drum turns the selected row in front of
// its axis (+z, about 509 units out); the title and overview views look
// along z at it from a dozen units inside, the grid's views from the
// selected item's own frame.
inline constexpr float kColumnPitch = 0.5f;
inline constexpr int32_t kDropCount = 2;
inline constexpr float kCameraUnit = 4.0f;
inline constexpr float kTitleHeight = 1.75f;
inline constexpr float kTitleTargetDrop = 0.6f;
inline constexpr float kTitleTargetDepth = 504.0f;
inline constexpr float kOverviewHeight = 0.25f;
inline constexpr float kEyeDepth = 497.0f;
inline constexpr double kOverviewTilt = 0.12;
inline constexpr float kOverviewTargetBack = -kEyeDepth;
inline constexpr float kFrontTargetDepth = 5.0f;
inline constexpr float kDefaultZoom = 1.0f;
inline constexpr float kCellViewDistance = 1.2f;
inline constexpr float kItemTargetDrop = 0.3f;
inline constexpr float kApproachDistance = 1.0f;
inline constexpr float kItemViewDrop = 0.4f;
inline constexpr float kLargeItemViewDrop = 5.0f;
inline constexpr float kLargeItemEyeShift = 0.3f;
inline constexpr float kTransitionTime = 1.0f;
inline constexpr float kApproachTime = 0.5f;
inline constexpr float kLongTransitionTime = 1.5f;
inline constexpr float kFitMargin = 0.0f;
inline constexpr float kFitZoom = 1.0f;
inline constexpr double kOverviewTiltB = 0.12;
// The grid's input: direction pairs of the pad's bits, the controller's
// repeat, the pointer's tap, pick segment and drag, and the step sounds.
inline constexpr uint32_t kDirectionLeft = 0x8010;
inline constexpr uint32_t kDirectionRight = 0x10020;
inline constexpr uint32_t kDirectionDown = 0x2004;
inline constexpr uint32_t kDirectionUp = 0x4008;
inline constexpr float kRepeatDelay = 0.4f;
inline constexpr float kRepeatPeriod = 0.12f;
inline constexpr float kTapTime = 0.25f;
inline constexpr float kPickLength = 100.0f;
inline constexpr float kPickDistance = 1000.0f;
inline constexpr float kDragScale = 0.01f;
inline constexpr float kCoastDecay = 0.05f;
inline constexpr float kHoldDecay = 0.001f;
inline constexpr int32_t kSoundStepOpen = 33;
inline constexpr int32_t kSoundStepLocked = 34;
// UI sounds of the camera's moves.
inline constexpr int32_t kSoundCameraMove = 32;
inline constexpr int32_t kSoundCameraApproach = 36;

}  // namespace vantor::front_constants

namespace vantor {

struct FrontTuning {
  float k_ramp = 2.0f;    // ramp rate of depth and spread
  float k_delay = 0.25f;  // delay of the second ramp
  float t_close = 0.4f;   // closing duration; the opening flickers from here
  float c_mid = 0.5f;     // opening duration, pulse centre, single-cell half-size
  float c_scale = 2.0f;   // pulse scale; fade-in rate of state 6
  float d_unit = 2.0f * std::numbers::pi_v<float>;
  int32_t n_count = 4;
  float k_angle = 1.0f;
  float k_corner = 4.0f;  // fringe length; flicker frequency and amplitude
  float k_spread = 0.5f;
  float k_top = 0.25f;
  float k_skirt = 0.5f;
  double d_flicker_low = 0.2;
  double d_flicker_high = 1.0;
  float k_sel_depth = 0.25f;
  float k_sel_spread_cell = 0.5f;
  float k_sel_spread_block = 1.0f;
};
FrontTuning& front_tuning();
void front_tuning_reset();

// The reciprocal of the default D_UNIT.
inline constexpr float U_RECIP = 1.0f / (2.0f * std::numbers::pi_v<float>);

}  // namespace vantor

namespace vantor::carousel_constants {

// The ring: six entries a sixth of a turn apart in front of the 1280 x 720
// view; a move takes a quarter of a second.
inline constexpr float kFullTurn = 2.0f * std::numbers::pi_v<float>;
inline constexpr float kHalfTurn = std::numbers::pi_v<float>;
inline constexpr float kQuarterTurn = 0.5f * std::numbers::pi_v<float>;
inline constexpr float kOneHalf = 0.5f;
inline constexpr float kMirrorFactor = -1.0f;
inline constexpr float kMoveRate = 4.0f;
inline constexpr float kRingRadius = 420.0f;
inline constexpr float kViewCentreX = 640.0f;
inline constexpr float kViewCentreY = 360.0f;
inline constexpr float kLiftHeight = -40.0f;
// A lifted entry turns back towards the viewer: on the ring's own yaw alone
// the entries beside the front one stand edge-on to the eye.
inline constexpr float kTiltNegative = 0.6f;
inline constexpr float kTiltPositive = -0.6f;
inline constexpr float kTurnScale = 0.25f;
inline constexpr float kRandomScale = 1.0f / 4294967296.0f;
inline constexpr float kJitterAmplitude = 0.1f;
inline constexpr int32_t kSoundMove = 30;

// An entry: its card, caption, bar and detail panel.
inline constexpr int32_t kItemLayer = 2;
inline constexpr int32_t kCardOrder = -6;
inline constexpr int32_t kCaptionFont = 3;
inline constexpr float kCardWidth = 220.0f;
inline constexpr float kCardHeight = 120.0f;
// The cards' labels: a longest one (15 letters of 8 units) stays inside the card.
inline constexpr float kCardTextScale = 1.5f;
inline constexpr float kCaptionY = 90.0f;
inline constexpr float kShapeScale = 90.0f;
inline constexpr float kSpacerWidth = 8.0f;
inline constexpr float kBarWidth = 80.0f;
inline constexpr float kBarHeight = 12.0f;
inline constexpr float kViewerZ = 800.0f;
inline constexpr int32_t kDetailMessage = 372;
inline constexpr const char* kScreenName = "carousel_screen";
inline constexpr const char* kCardName = "carousel_card";
inline constexpr const char* kBillboardRootName = "carousel_billboard";
inline constexpr const char* kPulseNodeName = "carousel_pulse";
inline constexpr const char* kHighlightNodeName = "carousel_highlight";
// Left, the left shoulder and trigger turn back; right, the right ones on.
inline constexpr uint32_t kPreviousBits = 0x290;
inline constexpr uint32_t kNextBits = 0x520;

// The entrance: the screen grows about the view's centre in 0.6 s, turning
// in by half a turn and rising by 80.
inline constexpr float kIntroDuration = 0.6f;
inline constexpr float kAnchorX = 0.0f;
inline constexpr float kIntroSpin = std::numbers::pi_v<float>;
inline constexpr float kIntroPivotX = -kViewCentreX;
inline constexpr float kIntroPivotY = -kViewCentreY;
inline constexpr float kIntroRise = 80.0f;
inline constexpr const char* kIntroName = "carousel_intro";

// The main menu.
inline constexpr float kMenuItemHeight = 440.0f;
inline constexpr int32_t kMenuOpenSound = 29;
// The main menu's root centre, the one every screen's base starts with.
inline constexpr float kMenuScreenValue = 400.0f;
inline constexpr float kTitleX = 640.0f;
inline constexpr float kTitleY = 150.0f;
inline constexpr const char* kTitleImageClass = "title_image";
inline constexpr const char* kTitleFirstTexture = "ui/title_logo.png";
inline constexpr const char* kTitleSecondTexture = "ui/title_glow.png";
// The entry's model stands clear above its card.
inline constexpr float kMenuBillboardHeight = -150.0f;
inline constexpr float kMenuBillboardDistance = 0.0f;
inline constexpr int32_t kSoundActivate = 27;
// The models over the main menu's entries, in the order the entries are
// added (the third only when the player has one of its items).
inline constexpr const char* kMenuEntryModels[9] = {
    "objects/participant", "objects/sample_spinner", "objects/sample_drone", "objects/shooter",     "objects/spinner",
    "objects/bouncer",     "objects/tumbling_block", "objects/reward",       "objects/sample_model"};


}  // namespace vantor::carousel_constants

namespace vantor::frontend_constants {

// The flow dialogs: the pause choice's title, label and its two choices
// (continue, restart) with the restart's sound; the online end's title, the
// labels of its two forms and its one choice; their row id and width.
inline constexpr int32_t kPauseChoiceTitle = 539;
inline constexpr int32_t kPauseChoiceLabel = 540;
inline constexpr int32_t kPauseChoiceContinue = 544;
inline constexpr int32_t kPauseChoiceRestart = 545;
inline constexpr uint32_t kPauseChoiceRestartSound = 26;
inline constexpr int32_t kOnlineEndTitle = 427;
inline constexpr int32_t kOnlineEndLabelA = 428;
inline constexpr int32_t kOnlineEndLabelB = 429;
inline constexpr int32_t kOnlineEndRestart = 89;
inline constexpr int32_t kFlowDialogRowId = 44;
inline constexpr float kFlowDialogWidth = 640.0f;

}  // namespace vantor::frontend_constants

namespace vantor::frontend_constants {

// The volume settings screen: the settings menu's first row pushes
// action 0.
inline constexpr int32_t kActionVolumeSettings = 0;
inline constexpr const char* kVolumeScreenName = "volume_settings_screen";
// Where the volume screen centres its list.
inline constexpr float kVolumeScreenRootY = 400.0f;
inline constexpr int32_t kVolumeOpenSound = 29;
// The first slider is the effects (two categories), the second the music.
inline constexpr int32_t kVolumeFirstMessage = 12;
inline constexpr int32_t kVolumeSecondMessage = 11;
inline constexpr int32_t kVolumeConfirmMessage = 175;
// Slider rates a left or right press gives for one update, in value per
// second: a tenth of the range per press at 60 frames a second.
inline constexpr float kVolumeStepLeft = -6.0f;
inline constexpr float kVolumeStepRight = 6.0f;
// How much the first slider moves between two plays of its sample sound.
inline constexpr float kVolumeSampleInterval = 0.2f;
inline constexpr int32_t kVolumeSampleSound = 49;
inline constexpr const char* kVolumeRequestName = "volume_settings";
// The sliders sit right of their rows.
inline constexpr float kVolumeSliderWidth = 240.0f;
inline constexpr float kVolumeSliderHeight = 24.0f;
inline constexpr float kVolumeSliderGap = 24.0f;
// Each settings slider's value, in hundredths, right of its track, and the
// panel behind the two.
inline constexpr const char* kSliderValueFormat = "%d%%";
inline constexpr float kSliderValueWidth = 64.0f;
inline constexpr float kSliderPanelMargin = 6.0f;

}  // namespace vantor::frontend_constants

namespace vantor::frontend_constants {

// The scrolling document: its file among the title's data, the root and
// the five line elements (kinds 0, 1, 2, 5 and 6), the two text attributes
// and the condition a group's children need.
inline constexpr const char* kDocumentFile = "documents/credits.xml";
inline constexpr const char* kDocumentRoot = "document";
inline constexpr const char* kDocumentLineNames[5] = {"heading", "subheading", "line", "image", "group"};
inline constexpr uint32_t kDocumentLineKinds[5] = {0, 1, 2, 5, 6};
inline constexpr const char* kDocumentFirstText = "text";
inline constexpr const char* kDocumentSecondText = "text2";
inline constexpr const char* kDocumentCondition = "platform";
inline constexpr const char* kDocumentConditionText = "desktop";
inline constexpr const char* kDocumentMissingLog = "document: \"{}\" could not be read; it shows no lines";
// The document is read whole: one past this is no document of the game's.
inline constexpr uint64_t kDocumentFileLimit = 16u << 20;
inline constexpr const char* kDocumentTooLargeLog =
    "document: \"{}\" is {} bytes, more than the {} it may have; it shows no lines";

}  // namespace vantor::frontend_constants

namespace vantor::frontend_constants {

// The start-up's screens: no open sound; the front-entry screen's image.
inline constexpr int32_t kStartScreenOpenSound = 201;
inline constexpr const char* kFrontEntryName = "front_entry_screen";
inline constexpr const char* kFrontEntryImageName = "startup_image";
inline constexpr const char* kFrontEntryTexture = "ui/startup_mark.png";
inline constexpr float kFrontEntryImageX = 640.0f;
inline constexpr float kFrontEntryImageY = 360.0f;
// Drawn behind the stage's other elements.
inline constexpr int32_t kFrontEntryImageState = -6;
// The notice screens: one framed panel each.
inline constexpr const char* kNoticeScreenNameA = "notice_screen";
inline constexpr const char* kNoticeScreenNameB = "notice_screen_titled";
inline constexpr const char* kNoticePanelName = "notice_panel";
inline constexpr int32_t kNoticePanelStyle = 2;
inline constexpr int32_t kNoticeBodyA = 186;
inline constexpr int32_t kNoticeBodyB = 185;
inline constexpr int32_t kNoticeTitleC = 135;
inline constexpr int32_t kNoticeBodyC = 197;
inline constexpr float kNoticePanelWidth = 760.0f;
inline constexpr float kNoticePanelHeight = 160.0f;
inline constexpr float kNoticePanelX = 640.0f;
inline constexpr float kNoticePanelY = 360.0f;
inline constexpr float kNoticeHeadingY = 0.25f;
inline constexpr float kNoticeBodyY = 0.6f;
inline constexpr float kNoticeTextMargin = 60.0f;

// The sign-in prompt: two images drifting on their animators, the prompt
// in its panel, the optional fixed text.
inline constexpr const char* kSigninPromptName = "signin_prompt_screen";
// The owner word the start-up gives its sign-in prompt.
inline constexpr int32_t kSigninOwner = 19;
inline constexpr const char* kSigninImageNameA = "signin_image_a";
inline constexpr const char* kSigninImageNameB = "signin_image_b";
inline constexpr const char* kSigninTextureA = "ui/signin_mark.png";
inline constexpr const char* kSigninTextureB = "ui/signin_glow.png";
inline constexpr float kSigninImageAX = 640.0f;
inline constexpr float kSigninImageAY = 250.0f;
inline constexpr float kSigninImageBX = 640.0f;
inline constexpr float kSigninImageBY = 250.0f;
inline constexpr float kSigninAnimatorA = 1.0f;
inline constexpr float kSigninAnimatorB = 0.5f;
inline constexpr const char* kSigninPanelName = "signin_panel";
inline constexpr const char* kSigninTextName = "signin_text";
inline constexpr int32_t kSigninPanelStyle = 2;
inline constexpr float kSigninPanelWidth = 520.0f;
inline constexpr float kSigninPanelHeight = 60.0f;
inline constexpr float kSigninPulseX = 640.0f;
inline constexpr float kSigninPulseY = 500.0f;
// The prompt's scale runs between 1 - depth and 1.
inline constexpr float kSigninPulseDepth = 0.1f;
inline constexpr int32_t kSigninWaitMessage = 194;
inline constexpr int32_t kSigninPressMessage = 195;
inline constexpr int32_t kSigninFixedMessage = 196;
inline constexpr float kSigninFixedPanelWidth = 760.0f;
inline constexpr float kSigninFixedX = 640.0f;
inline constexpr float kSigninFixedY = 600.0f;
inline constexpr float kSigninFixedScale = 0.8f;

}  // namespace vantor::frontend_constants

namespace vantor::frontend_constants {

// The settings menu the main menu's options open (action 41) and its rows:
// the message and the action each opens. Past the settings screens it
// offers local play (the join screen), the block-select menu and the two
// groups of information pages.
inline constexpr int32_t kActionSettingsMenu = 41;
inline constexpr int32_t kActionSliderSettings = 42;
inline constexpr int32_t kActionOptionLayout = 43;
inline constexpr int32_t kActionOptions = 44;
inline constexpr int32_t kActionSlotList = 19;
inline constexpr const char* kSettingsMenuName = "settings_menu_screen";
struct SettingsMenuRow {
  int32_t message;
  int32_t action;
};
// (The rows follow the block-select menu's values below.)
// The settings screens: the open sound, the shared done row and sound.
inline constexpr int32_t kSettingsOpenSound = 29;
inline constexpr int32_t kSettingsDoneMessage = 175;
inline constexpr int32_t kSettingsStepSound = 28;
// The two-slider screen.
inline constexpr const char* kSliderScreenName = "slider_settings_screen";
// Where the slider screen centres its list.
inline constexpr float kSliderScreenRootY = 400.0f;
inline constexpr int32_t kSliderFirstMessage = 30;
inline constexpr int32_t kSliderSecondMessage = 31;
inline constexpr const char* kSliderRequestName = "view_settings";
// The option screen with its layout panels: the option row, the two
// choices (value, message), the panels' pictures, texts and placement.
inline constexpr const char* kOptionLayoutName = "option_layout_screen";
inline constexpr int32_t kOptionLayoutMessage = 15;
inline constexpr int32_t kOptionLayoutEvent = 47;
inline constexpr const char* kOptionLayoutRequestName = "layout_settings";
struct OptionChoice {
  uint32_t value;
  int32_t message;
};
inline constexpr OptionChoice kOptionLayoutChoices[2] = {{0, 467}, {1, 468}};
inline constexpr const char* kOptionFrameStyle = "option_frame";
inline constexpr const char* kOptionPanelName = "option_panel";
inline constexpr const char* kOptionPanelTextName = "option_panel_text";
inline constexpr const char* kOptionPanelImage = "ui/layout_pad.png";
inline constexpr const char* kOptionPanelImageSecond = "ui/layout_pad_alt.png";
// Top-left, top-right, bottom-left, bottom-right by variant; 0 for none.
inline constexpr int32_t kOptionPanelTexts[3][4] = {{460, 463, 462, 461}, {460, 464, 465, 461}, {460, 466, 0, 461}};
inline constexpr float kOptionPanelMinWidth = 480.0f;
// The frame stands below the two-row list and above the footer; its labels
// stand above and below the 64 px picture, clear of it.
inline constexpr float kOptionPanelHeight = 160.0f;
inline constexpr float kOptionPanelFrameY = 532.0f;
inline constexpr float kOptionPanelCentring = 0.5f;
inline constexpr float kOptionPanelGap = 40.0f;
inline constexpr float kOptionPanelMargin = 40.0f;
inline constexpr float kOptionPanelWidthFactor = 2.0f;
inline constexpr float kOptionPanelRowFirst = -16.0f;
inline constexpr float kOptionPanelRowSecond = 80.0f;
// The hidden page of ten lines: its labels (row, column of the id table),
// its line format and default value, where it stands.
inline constexpr int32_t kOptionPageLines = 10;
inline constexpr int32_t kOptionPageLabels[10][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0},
                                                      {2, 1}, {3, 0}, {3, 1}, {4, 0}, {4, 1}};
inline constexpr const char* kOptionPageFormat = "%s: %s";
inline constexpr const char* kOptionPageDefault = "-";
inline constexpr float kOptionPageHeight = 420.0f;
inline constexpr float kOptionPageColumn = 640.0f;
inline constexpr float kOptionPageFirstY = 180.0f;
inline constexpr float kOptionPageStep = 36.0f;

}  // namespace vantor::frontend_constants

namespace vantor::frontend_constants {

// The options screen: the six choices (label, stored value), its texts,
// buttons and check rows.
struct OptionChoiceEntry {
  const char* label;
  uint32_t value;
};
// In capitals, as every keyed text is shown.
inline constexpr OptionChoiceEntry kOptionChoices[6] = {{"STANDARD", 0}, {"SWIFT", 1},  {"STEADY", 2},
                                                        {"BOLD", 3},     {"GENTLE", 4}, {"WILD", 5}};
inline constexpr const char* kOptionsScreenName = "options_screen";
// The root panel's caption.
inline constexpr int32_t kOptionsTitleMessage = 19;
inline constexpr int32_t kOptionsCaptionMessage = 234;
inline constexpr int32_t kOptionsNextMessage = 238;
inline constexpr int32_t kOptionsPreviousMessage = 235;
inline constexpr int32_t kOptionsFirstCheckMessage = 236;
inline constexpr int32_t kOptionsSecondCheckMessage = 237;
inline constexpr float kOptionsX = 640.0f;
inline constexpr float kOptionsCaptionY = 190.0f;
inline constexpr float kOptionsChoiceY = 240.0f;
inline constexpr float kOptionsButtonY = 320.0f;
inline constexpr float kOptionsNextX = 780.0f;
inline constexpr float kOptionsPreviousX = 500.0f;
inline constexpr float kOptionsCheckLabelX = 600.0f;
inline constexpr float kOptionsCheckX = 640.0f;
inline constexpr float kOptionsFirstCheckY = 400.0f;
inline constexpr float kOptionsSecondCheckY = 450.0f;
// A check label's palette entry with and without the pad's focus.
// The pad's focus lights its row's text gold (entry 20 was all but the
// labels' own white).
inline constexpr int32_t kOptionsFocusColour = 24;
inline constexpr int32_t kOptionsLabelColour = 0;

}  // namespace vantor::frontend_constants

namespace vantor::frontend_constants {

// The scrolling document screen: its frame, the list inside it, the line
// items' spacers and how fast it runs (units a second). The main menu's
// credits push its action; the entry and the page it opens read its words.
inline constexpr int32_t kActionDocument = 40;
inline constexpr int32_t kMainMenuCreditsMessage = 299;
inline constexpr const char* kDocumentScreenName = "document_screen";
inline constexpr const char* kDocumentItemName = "document_line";
inline constexpr const char* kDocumentFrameStyle = "document_frame";
inline constexpr float kDocumentFrameWidth = 720.0f;
inline constexpr float kDocumentFrameHeight = 300.0f;
inline constexpr float kDocumentCentreX = 640.0f;
inline constexpr float kDocumentCentreY = 380.0f;
inline constexpr float kDocumentMargin = 40.0f;
inline constexpr float kDocumentInset = 20.0f;
inline constexpr float kDocumentItemCentring = 0.5f;
inline constexpr float kDocumentFooterOffset = -170.0f;
inline constexpr float kDocumentSpacerFirst = 16.0f;
inline constexpr float kDocumentSpacerSecond = 28.0f;
inline constexpr float kDocumentScrollSpeed = 60.0f;
// The title row over the logo stands in the band above the frame.
inline constexpr int32_t kDocumentTitleFont = 3;
inline constexpr float kDocumentTitleCentreY = 165.0f;
inline constexpr float kDocumentLogoWidth = 240.0f;
inline constexpr float kDocumentLogoHeight = 60.0f;
inline constexpr const char* kDocumentLogoTexture = "ui/title_logo.png";

}  // namespace vantor::frontend_constants

namespace vantor::frontend_constants {

// The information pages: the actions that open each group, per page its
// picture, text and caption messages.
inline constexpr int32_t kActionInfoPagesA = 64;
inline constexpr int32_t kActionInfoPagesB = 65;
struct InfoPage {
  const char* visual;
  int32_t body;
  int32_t caption;
};
inline constexpr int32_t kInfoPagesPerGroup = 6;
inline constexpr int32_t kInfoPageTitleA = 343;
inline constexpr int32_t kInfoPageTitleB = 344;
inline constexpr int32_t kInfoPagePrompt = 252;
inline constexpr float kInfoPageCaptionScale = 0.8f;
inline constexpr InfoPage kInfoPagesA[6] = {
    {"info/basics_move.png", 391, 145},  {"info/basics_aim.png", 392, 147},   {"info/basics_shoot.png", 393, 146},
    {"info/basics_boost.png", 394, 149}, {"info/basics_pickup.png", 395, 150}, {"info/basics_score.png", 396, 148}};
// The second group's pages are the items': each names its item (137 + id)
// over the item's line.
inline constexpr InfoPage kInfoPagesB[6] = {
    {"info/kinds_swarm.png", 137, 397}, {"info/kinds_chaser.png", 138, 398}, {"info/kinds_spinner.png", 139, 399},
    {"info/kinds_splitter.png", 140, 400}, {"info/kinds_drifter.png", 141, 401}, {"info/kinds_tumbler.png", 142, 402}};

}  // namespace vantor::frontend_constants

namespace vantor::frontend_constants {

// The local join screen: its slot panels, badges, texts and colours, and
// what a start does (action 4 run, action 23 queued).
inline constexpr int32_t kActionLocalJoin = 63;
inline constexpr const char* kJoinScreenName = "local_join_screen";
inline constexpr const char* kJoinSlotName = "join_slot";
inline constexpr const char* kJoinHolderName = "join_mark";
inline constexpr const char* kJoinBadgeName = "join_badge";
inline constexpr const char* kJoinTextName = "join_text";
inline constexpr int32_t kJoinPlayerMessages[4] = {410, 411, 412, 413};
inline constexpr int32_t kJoinWaitMessage = 177;
inline constexpr int32_t kJoinStartMessage = 71;
inline constexpr int32_t kJoinPresentMessage = 40;
inline constexpr int32_t kJoinNoPadMessage = 41;
inline constexpr int32_t kJoinJoinedMessage = 42;
// A joined player's hint: the B button's picture and the word of the exit
// dialog's title.
inline constexpr int32_t kJoinHintMessage = 111;
inline constexpr const char* kJoinHintFormat = "~<B> %s";
inline constexpr const char* kJoinCaptionFormat = "%s: %s";
inline constexpr const char* kJoinBadgeFormat = "%d";
// The badge's model and its size in the slot.
inline constexpr const char* kJoinBadgeModel = "objects/sample_model";
inline constexpr float kJoinBadgeModelScale = 0.5f;
inline constexpr const char* kJoinBadgeExtraText = "*";
inline constexpr int32_t kJoinSound = 43;
inline constexpr int32_t kJoinStartAction = 4;
inline constexpr int32_t kJoinStartQueued = 23;
// The two rows of slots stand above the start row (the screen's list at the
// root's y), under the header.
inline constexpr float kJoinSlotWidth = 360.0f;
inline constexpr float kJoinSlotHeight = 110.0f;
inline constexpr float kJoinBadgeX = 300.0f;
inline constexpr float kJoinBadgeY = 60.0f;
inline constexpr float kJoinBadgeValue = 0.3f;
inline constexpr float kJoinBadgeExtraY = 26.0f;
inline constexpr float kJoinBadgeBase = 10.0f;
inline constexpr float kJoinBadgeFactor = 0.5f;
inline constexpr float kJoinHintX = 20.0f;
inline constexpr float kJoinHintY = 78.0f;
inline constexpr float kJoinCentring = 0.5f;
inline constexpr float kJoinRowSpacing = 24.0f;
inline constexpr float kJoinColumnY = 220.0f;
// Per player: while waiting, and once joined.
// A waiting slot's badge stands on the slot's light body: dark, so it reads
// there (grey did not).
inline constexpr Vec4 kJoinWaitingColours[4] = {
    {0.02f, 0.03f, 0.12f, 1.0f}, {0.02f, 0.03f, 0.12f, 1.0f}, {0.02f, 0.03f, 0.12f, 1.0f}, {0.02f, 0.03f, 0.12f, 1.0f}};
inline constexpr Vec4 kJoinJoinedColours[4] = {
    {0.3f, 0.7f, 1.0f, 1.0f}, {1.0f, 0.45f, 0.3f, 1.0f}, {0.4f, 1.0f, 0.45f, 1.0f}, {1.0f, 0.9f, 0.3f, 1.0f}};

}  // namespace vantor::frontend_constants

namespace vantor::frontend_constants {

// The block-select menu: the data store's list it offers, its three text
// panels' menus, titles and formats, the six options and the key prefix of
// names that are localised; action 66 starts it. It offers the named
// records, whose data begins with the name.
inline constexpr int32_t kActionBlockMenu = 66;
inline constexpr int32_t kBlockMenuList = 0;
inline constexpr int32_t kBlockMenuGroups = 32;
inline constexpr int32_t kBlockMenuPage = 33;
inline constexpr int32_t kBlockMenuOptions = 34;
inline constexpr const char* kBlockKeyPrefix = "TEXT_";
// In capitals, as every keyed text is shown. The six launch options are the
// ways a script can start a block.
inline constexpr const char* kBlockGroupTitle = "BLOCKS";
inline constexpr const char* kBlockGroupFormat = "%c - %c";
inline constexpr const char* kBlockPageFormat = "BLOCKS %c - %c";
inline constexpr const char* kBlockOptionTitle = "LAUNCH";
inline constexpr const char* kBlockOptions[6] = {"STANDARD", "EASY", "HARD", "NO TIMER", "PRACTICE", "ENDLESS"};

// The settings menu's rows.
// The last opens the slot list (its action's title message, 119).
// The last two rows: the notice that the game saves by itself and the
// three-command list.
inline constexpr int32_t kActionSavingNotice = 72;
inline constexpr SettingsMenuRow kSettingsMenuRows[11] = {
    {98, kActionVolumeSettings}, {234, kActionOptions},   {15, kActionOptionLayout},   {239, kActionSliderSettings},
    {548, kActionLocalJoin},     {549, kActionBlockMenu}, {550, kActionInfoPagesA},    {551, kActionInfoPagesB},
    {119, kActionSlotList},      {482, kActionSavingNotice}, {504, kActionThreeCommand}};

}  // namespace vantor::frontend_constants

namespace vantor::frontend_constants {

// The item info screens: their names, the callout, the grid mode that
// shows it, the extra button's key and event, the unavailable item's text.
// The main menu's two further grids post events 11 and 12 (actions 5 and
// 6, the grids of menu states 3 and 4); their rows open the screen over
// each grid: every item of state 3 is open, state 4's are taken when
// unlocked.
inline constexpr int32_t kActionOpenItemInfo = 11;
inline constexpr int32_t kActionItemInfo = 12;
inline constexpr const char* kItemInfoName = "item_info_screen";
inline constexpr const char* kOpenItemInfoName = "open_item_info_screen";
inline constexpr const char* kItemInfoDialogName = "item_info_dialog";
inline constexpr int32_t kItemInfoOpenSound = 60;
// The grids these screens stand over show the bars as the play grid's page
// does: a header that names the grid and the footer's counts (a panel
// mode of 4 would close the bars and leave the grid without either).
inline constexpr int32_t kItemInfoPanelMode = 1;
inline constexpr int32_t kItemInfoGridMode = 3;
// The scene's modes of the grid's entrance (its title view, then the move to
// the grid), during which the callout already shows.
inline constexpr uint32_t kItemInfoEntranceModes[2] = {2, 8};
inline constexpr uint32_t kItemInfoExtraKey = 0x80;
inline constexpr int32_t kItemInfoExtraEvent = 5;
inline constexpr int32_t kItemInfoUnavailableMessage = 534;
inline constexpr float kItemInfoDialogFloat = 0.0f;
// The challenge grid's callout stands over its item, whose view fills the
// lower half of the screen.
inline constexpr float kOpenItemInfoDialogFloat = -200.0f;

// The after-play screens on the online list base: the base's titled
// container and its own list, the session summary's field pictures and
// count-up rows, the play results' ranked entries and award summary.
inline constexpr int32_t kOnlineListOpenSound = 29;
inline constexpr int32_t kOnlineListTitleMessage = 251;
inline constexpr int32_t kOnlineListTitleFont = 4;
inline constexpr const char* kOnlineListLabelName = "online_list_label";
inline constexpr int32_t kOnlineListLabelStyle = 2;
inline constexpr const char* kOnlineListStatusName = "online_list_status";
inline constexpr int32_t kOnlineListSignedOutMessage = 180;
inline constexpr float kOnlineListWidth = 760.0f;
inline constexpr float kOnlineListHeight = 300.0f;
inline constexpr float kOnlineListOwnHeight = 60.0f;
// How far the panel reaches past its content: under the own list and its
// message.
inline constexpr float kOnlineListGroundHeight = 80.0f;
inline constexpr uint16_t kOnlineListRows = 1;
inline constexpr float kOnlineListCentreY = 260.0f;
inline constexpr float kOnlineListChoicesY = 560.0f;
inline constexpr const char* kListPanelName = "list_panel";
inline constexpr const char* kListPanelCaptionName = "list_panel_caption";
inline constexpr const char* kListPanelCaptionFormat = "%s (%d)";
inline constexpr int32_t kListPanelCaptionMessage = 86;
inline constexpr const char* kAfterPlayLabelName = "after_play_label";
inline constexpr float kAfterPlayRowGap = 8.0f;
inline constexpr float kAfterPlaySpacing = 6.0f;
inline constexpr const char* kSummaryScreenName = "session_summary_screen";
inline constexpr int32_t kSummaryPanelMode = 4;
inline constexpr const char* kSummaryImageName = "summary_field_picture";
inline constexpr const char* kSummaryDefaultPicture = "ui/fields/default.png";
inline constexpr const char* kSummaryValueFormat = "%s";
inline constexpr float kSummaryHorizontalFactor = 0.5f;
inline constexpr float kSummaryStackY = 150.0f;
inline constexpr float kSummaryImageY = 80.0f;
struct FieldPicture {
  int32_t kind;
  const char* picture;
};
inline constexpr FieldPicture kSummaryFieldPictures[] = {
    {0, "ui/fields/kind_0.png"},   {1, "ui/fields/kind_1.png"},   {2, "ui/fields/kind_2.png"},
    {3, "ui/fields/kind_3.png"},   {4, "ui/fields/kind_4.png"},   {5, "ui/fields/kind_5.png"},
    {6, "ui/fields/kind_6.png"},   {8, "ui/fields/kind_8.png"},   {10, "ui/fields/kind_10.png"},
    {11, "ui/fields/kind_11.png"}, {17, "ui/fields/kind_17.png"},
};
inline constexpr const char* kPlayResultsScreenName = "play_results_screen";
inline constexpr int32_t kResultsParamsTable = 1;
inline constexpr const char* kResultsTitleNone = "%s";
inline constexpr const char* kResultsTitleSome = "%d/3 %s";
// The team totals' captions: the teams' names.
inline constexpr int32_t kResultsTeamMessages[2] = {127, 128};
// The summary's captions: the total's and the target's.
inline constexpr int32_t kResultsScoreMessage = 227;
inline constexpr int32_t kResultsTargetMessage = 125;
inline constexpr float kResultsSummaryOffset = 20.0f;
// The room between the summary's label and the ranked list's caption, and
// how far the caption stands above the rows (part of that room).
inline constexpr float kResultsCaptionGap = 8.0f;
inline constexpr float kRankedCaptionLift = 4.0f;
inline constexpr int32_t kRankedRowMode = 3;
inline constexpr uint32_t kRankedRowParts = 17;
inline constexpr int32_t kRankedRowBlend = 10;
inline constexpr float kRankedRowAlpha = 0.8f;
inline constexpr uint16_t kRankedListRows = 4;
inline constexpr float kRankedListHeightFactor = 0.5f;
inline constexpr float kRankedCaptionInset = 12.0f;
inline constexpr const char* kRankedSlotFormat = "P%d";
inline constexpr const char* kRankedAwardFormat = "P%d  %s";

// The score climb after a play: the marks, lines, record row and the
// timed sequence's pace.
inline constexpr const char* kClimbScreenName = "score_climb_screen";
inline constexpr int32_t kClimbOpenSound = 38;
inline constexpr const char* kClimbMarkName = "award_mark";
inline constexpr const char* kClimbMarkModel = "objects/sample_model";
inline constexpr int32_t kClimbMarkSound = 39;
inline constexpr const char* kClimbFrameName = "score_climb_frame";
// The frame stands under the header's awards summary strip (its bottom at
// 164) and the menu under the frame, above the footer: the record row and
// the menu never share a place.
inline constexpr float kClimbFrameWidth = 640.0f;
inline constexpr float kClimbFrameHeight = 300.0f;
inline constexpr float kClimbFrameX = 320.0f;
inline constexpr float kClimbFrameY = 176.0f;
inline constexpr float kClimbMenuY = 536.0f;
inline constexpr float kClimbRevealStep = 0.3f;
inline constexpr float kClimbMarkTilt = kClimbRevealStep;  // radians: one value with the reveal step
inline constexpr float kClimbMarkX0 = 200.0f;
inline constexpr float kClimbMarkStep = 120.0f;
inline constexpr float kClimbMarkY = 60.0f;
inline constexpr float kClimbLineSpacing = 8.0f;
inline constexpr float kClimbLinesX = 320.0f;
inline constexpr float kClimbLinesY = 110.0f;
inline constexpr float kClimbRecordY = 230.0f;
inline constexpr float kClimbWindow = 3.0f;
inline constexpr float kClimbCardSize = 260.0f;
inline constexpr uint64_t kClimbDefaultTier = 100000;
// What the page shows when no play left its results.
inline constexpr uint64_t kClimbDefaultBest = 100000;
inline constexpr uint64_t kClimbDefaultScore = 9000000;
inline constexpr const char* kClimbTitleFormat = "%d. %s";
// The awards count out of the three a play has.
inline constexpr const char* kClimbSummaryFormat = "%d/3 %s";
inline constexpr const char* kClimbPlainFormat = "%s";
inline constexpr const char* kClimbRecordFormat = "%s  %s";
inline constexpr const char* kClimbValueFormat = "%s";
inline constexpr const char* kClimbRecordTextName = "score_climb_record";
inline constexpr const char* kClimbHighlightName = "score_climb_highlight";
inline constexpr const char* kClimbHighlightImage = "ui/climb/highlight.png";
inline constexpr float kClimbPause = 0.5f;
inline constexpr float kClimbPulseSpeed = 6.0f;
inline constexpr float kClimbPulseEnd = 3.14159265f;
inline constexpr float kClimbPassSpeed = 4.0f;
inline constexpr float kClimbHighlightAlpha = 0.8f;
inline constexpr int32_t kClimbLeaveEvent = 27;

// The ranking screen's table in three views, its page hints and sounds.
inline constexpr const char* kRankingTableName = "ranking_table_screen";
inline constexpr int32_t kRankingTableOpenSound = 29;
inline constexpr const char* kRankingTableLabelName = "ranking_table_label";
inline constexpr float kRankingTableWidth = 640.0f;
inline constexpr float kRankingTableHeight = 420.0f;
inline constexpr float kRankingTableCentreY = 320.0f;
inline constexpr uint16_t kRankingTableRows = 10;
inline constexpr const char* kRankingBusyName = "ranking_busy";
inline constexpr const char* kRankingBusyImage = "ui/ranking/busy.png";
inline constexpr const char* kRankingHintsName = "ranking_hints";
inline constexpr const char* kRankingFrameName = "ranking_frame";
inline constexpr const char* const kRankingUpperFrameImages[9] = {
    "ui/rows/row_a_tl.png", "ui/rows/row_a_tr.png", "ui/rows/row_a_bl.png", "ui/rows/row_a_br.png", "ui/rows/row_a_l.png",
    "ui/rows/row_a_r.png",  "ui/rows/row_a_t.png",  "ui/rows/row_a_b.png",  "ui/rows/row_a_c.png"};
inline constexpr const char* const kRankingLowerFrameImages[9] = {
    "ui/rows/row_a_tl.png", "ui/rows/row_a_tr.png", "ui/rows/row_a_bl.png", "ui/rows/row_a_br.png", "ui/rows/row_a_l.png",
    "ui/rows/row_a_r.png",  "ui/rows/row_a_t.png",  "ui/rows/row_a_b.png",  nullptr};
inline constexpr int32_t kRankingUpperFrameBlend = 8;
inline constexpr int32_t kRankingLowerFrameDepth = 1;
inline constexpr int32_t kRankingLowerFrameCull = 2;
// Draw order: the frames behind the table, the hints over them.
inline constexpr int32_t kRankingUpperFrameState = -6;
inline constexpr int32_t kRankingLowerFrameState = -5;
inline constexpr int32_t kRankingHintState = 4;
inline constexpr int32_t kRankingUpperFrameColour = 60;
inline constexpr int32_t kRankingLowerFrameColour = 61;
inline constexpr const char* kRankingHintFormat = "%s";
inline constexpr float kRankingHintY = 16.0f;
// The friends view's line of the player's standing among friends (the
// friend ranking's place) and best score (the first ranked score table).
inline constexpr const char* kRankingStandingFormat = "AMONG FRIENDS: %u OF %u";
inline constexpr const char* kRankingBestFormat = ", BEST %lld";
inline constexpr float kRankingStandingY = 44.0f;
inline constexpr int32_t kRankingViewCaptions[3] = {76, 77, 75};
// The table's status modes: 3 tells it is offline (message 133), 2 that
// the table is empty (message 537).
inline constexpr int32_t kRankingOfflineMode = 3;
inline constexpr int32_t kRankingEmptyMode = 2;
inline constexpr int32_t kRankingEmptyMessage = 537;
inline constexpr uint32_t kRankingFocusTableBit = 0x800;
inline constexpr int32_t kRankingPageSound = 25;
inline constexpr int32_t kActionRankingScreen = 48;

// The level progress after a game: its frame and labels, the fill pace,
// the countdown and its tick.
inline constexpr const char* kLevelProgressName = "level_progress_screen";
inline constexpr const char* kLevelProgressFrameName = "level_progress_frame";
inline constexpr const char* kLevelProgressLabelName = "level_progress_label";
inline constexpr float kLevelProgressWidth = 560.0f;
inline constexpr float kLevelProgressHeight = 260.0f;
inline constexpr float kLevelProgressFactor = 0.5f;
inline constexpr float kLevelProgressOffsetB = 40.0f;
inline constexpr float kLevelProgressOffsetC = 80.0f;
inline constexpr double kLevelProgressLimit = 5.0;
inline constexpr float kLevelProgressWarningRed = 1.0f;
inline constexpr const char* kLevelProgressFirstText = "";
inline constexpr const char* kLevelProgressLevelFormat = "%s %d";
inline constexpr const char* kLevelProgressPointsFormat = "%s %d: %d / %d %s";
inline constexpr const char* kLevelProgressTotalFormat = "%d %s";
inline constexpr const char* kLevelProgressTimeFormat = "%d:%02d";
inline constexpr int32_t kLevelProgressTickSound = 88;
inline constexpr int32_t kLevelProgressLeaveEvent = 36;
inline constexpr int32_t kActionLevelProgress = 28;

// The outcome tiles of an online team game.
inline constexpr const char* kOutcomeTilesName = "outcome_tiles_screen";
inline constexpr const char* kOutcomeFrameName = "outcome_frame";
inline constexpr const char* kOutcomeMessageName = "outcome_message";
inline constexpr const char* kOutcomeTileName = "outcome_tile";
inline constexpr float kOutcomeFrameWidth = 600.0f;
inline constexpr float kOutcomeFrameHeight = 300.0f;
inline constexpr float kOutcomeFrameY = 330.0f;
inline constexpr float kOutcomeMessageOffset = 100.0f;
inline constexpr float kOutcomeTileX = 120.0f;
inline constexpr float kOutcomeTileY = 20.0f;
inline constexpr float kOutcomeLitValue = 1.2f;
inline constexpr float kOutcomePlainValue = 0.8f;
inline constexpr float kOutcomeDisplayTime = 4.0f;
inline constexpr int32_t kActionOutcomeTiles = 58;
// A team match that ended queues its event 34, which opens the page after
// the game; that page's leave (event 36) takes the session back to its
// lobby for the next game.
inline constexpr int32_t kActionMatchEnd = 34;
inline constexpr int32_t kActionMatchEndLeave = kLevelProgressLeaveEvent;

// The records pages' wait and view button; the caption's three view icons
// (the one of the next view shows) and the image box beside them; the
// panel host's text once the table lets the focus go.
inline constexpr const char* kRecordsIconGroupName = "records_view_icons";
inline constexpr const char* kRecordsViewIconName = "records_view_icon";
inline constexpr const char* kRecordsViewIconImages[3] = {"ui/records/view_top.png", "ui/records/view_near.png",
                                                          "ui/records/view_friends.png"};
inline constexpr int32_t kRecordsImageBoxKind = 5;
inline constexpr int32_t kRecordsImageBoxVariant = 1;
inline constexpr float kRecordsIconFactor = 0.5f;
inline constexpr int32_t kRecordsTableClosedMessage = 363;
inline constexpr int32_t kRecordsBusyMessage = 537;
inline constexpr uint32_t kRecordsNextViewBit = 0x80;
inline constexpr int32_t kRecordsViewSound = 51;
// Event 5 asks for the online records of the chosen entry: the ranking.
// The rows that post it, on the result and records pages, read message 87.
inline constexpr int32_t kActionEntryRecords = 5;
inline constexpr int32_t kRankingRowMessage = 87;

// The level records page: its marks, tier lines, hint, name, the turning
// preview of the entry and the dialog button.
inline constexpr int32_t kActionLevelRecords = 16;
inline constexpr const char* kLevelRecordsName = "level_records_screen";
inline constexpr const char* kLevelRecordsFrameName = "level_records_frame";
inline constexpr const char* kLevelRecordsTitleFormat = "%s %s";
inline constexpr const char* kLevelRecordsTierFormat = "%s";
inline constexpr const char* kLevelRecordsHintFormat = "%s";
inline constexpr int32_t kLevelRecordsHintMessage = 370;
inline constexpr int32_t kLevelRecordsTitleMessage = 371;
inline constexpr const char* kLevelRecordsHolderName = "level_records_mark_holder";
inline constexpr const char* kLevelRecordsMarkName = "level_records_mark";
inline constexpr const char* kLevelRecordsMarkShape = "objects/reward";
inline constexpr uint64_t kLevelRecordsDefaultTiers[3] = {1000, 2000, 3000};
inline constexpr int32_t kLevelRecordsKind = 7;
inline constexpr uint32_t kLevelRecordsDialogBit = 0x1000;
inline constexpr int32_t kLevelRecordsPlayAction = 10;
inline constexpr int32_t kLevelRecordsPlayEvent = 1;
inline constexpr int32_t kLevelRecordsBackEvent = 23;
// Layout: row heights a, b, c under the content's metric, the marks' three
// columns, the tier texts' x and drop, the preview, hint and name offsets.
inline constexpr float kLevelRecordsA = 40.0f;
inline constexpr float kLevelRecordsB = 80.0f;
inline constexpr float kLevelRecordsC = 120.0f;
inline constexpr float kLevelRecordsMarkX[3] = {40.0f, 80.0f, 120.0f};
inline constexpr float kLevelRecordsTierX = 150.0f;
inline constexpr float kLevelRecordsTierDrop = -12.0f;
inline constexpr float kLevelRecordsPreviewX = 400.0f;
inline constexpr float kLevelRecordsPreviewRise = -60.0f;
inline constexpr float kLevelRecordsHintRise = 140.0f;
inline constexpr float kLevelRecordsHintInset = 20.0f;
inline constexpr float kLevelRecordsNameX = 20.0f;
inline constexpr float kLevelRecordsNameRise = -20.0f;
inline constexpr float kLevelRecordsNameScale = 1.2f;
inline constexpr float kLevelRecordsPanelWidth = 560.0f;
inline constexpr float kLevelRecordsPanelHeight = 420.0f;
// The preview: its model, size, tilt and turn.
inline constexpr const char* kEntryPreviewName = "entry_preview";
inline constexpr const char* kEntryPreviewModel = "objects/sample_model";
inline constexpr float kEntryPreviewSize = 120.0f;
inline constexpr float kEntryPreviewTilt = 0.35f;
inline constexpr float kEntryPreviewTurnSpeed = 1.2f;
inline constexpr float kEntryPreviewPeriod = 6.28318531f;
inline constexpr int32_t kEntryPreviewLayer = 6;

// The entry choice screens: their names, their shared root height, the
// numbering of the numbered lists, the group list's texts and the command
// menu's entries and events.
inline constexpr const char* kGroupedEntryName = "grouped_entry_screen";
inline constexpr const char* kGroupChoiceName = "group_choice_screen";
inline constexpr const char* kTripleEntryName = "triple_entry_screen";
inline constexpr const char* kFiveEntryName = "five_entry_screen";
inline constexpr const char* kTenEntryName = "ten_entry_screen";
inline constexpr const char* kCommandMenuName = "command_menu_screen";
inline constexpr const char* kDescriptorScreenName = "descriptor_screen";
inline constexpr int32_t kEntryChoiceOpenSound = 29;
inline constexpr float kEntryChoiceRootY = 360.0f;
inline constexpr const char* kEntryChoiceNumberFormat = "%d. %s";
inline constexpr int32_t kEntryChoiceEvent = 5;
inline constexpr int32_t kGroupChoiceMessages[6] = {473, 474, 475, 476, 477, 478};
inline constexpr const char* kGroupChoiceFormats[6] = {"%s", "%s", "%s", "%s", "%s", "%s"};
// The entry choice screens' own rows: rows 41 to 45 are the settings
// screens' and the session summary's, so the command menu's and the group
// list's events are these. The command menu's entry i lists parameter
// table i, table 0 through its groups; the ranking's Y button opens it.
inline constexpr int32_t kActionCommandMenu = 18;
inline constexpr int32_t kActionGroupChoice = 76;
inline constexpr int32_t kActionGroupedEntry = 77;
inline constexpr int32_t kActionTenEntry = 78;
inline constexpr int32_t kActionFiveEntry = 79;
inline constexpr int32_t kActionTripleEntry = 80;
inline constexpr int32_t kGroupChoiceEvent = kActionGroupedEntry;
inline constexpr int32_t kCommandMenuMessages[4] = {58, 62, 59, 60};
inline constexpr int32_t kCommandMenuEvents[4] = {kActionGroupChoice, kActionTenEntry, kActionFiveEntry,
                                                  kActionTripleEntry};
inline constexpr uint32_t kRankingChooseEntryBit = 0x1000;

}  // namespace vantor::frontend_constants

namespace vantor::frontend_constants {

// The menu list screens: their panel, the column of item buttons, the
// pad's focus and the start of the slide the open routines show them with.
inline constexpr const char* kMenuListName = "menu_list_screen";
inline constexpr const char* kMenuListPanelName = "menu_list_panel";
inline constexpr int32_t kMenuListOpenSound = 29;
inline constexpr int32_t kMenuListCaptionMessage = 67;
inline constexpr int32_t kMenuListCloseMessage = 372;
inline constexpr float kMenuListPanelWidth = 560.0f;
inline constexpr float kMenuListPanelHeight = 460.0f;
inline constexpr float kMenuListX = 640.0f;
inline constexpr float kMenuListTop = 250.0f;
inline constexpr float kMenuListStep = 70.0f;
inline constexpr float kMenuListCloseY = 540.0f;
inline constexpr float kSlideStart = 1280.0f;

// The pause lists: the three-item list the pause menu's second row opens
// (volume, options, quit) and the two-item list without quit; their item
// labels, the events their first two items post and the quit dialog.
inline constexpr int32_t kActionPlayPauseList = 14;
inline constexpr int32_t kActionShortPauseMenu = 70;
inline constexpr int32_t kPauseListFirstEvent = 60;
inline constexpr int32_t kPauseListSecondEvent = 59;
inline constexpr int32_t kPauseListLabels[3] = {98, 234, 10};
inline constexpr int32_t kShortPauseLabels[2] = {98, 234};
inline constexpr int32_t kQuitPlayTextMessage = 249;
inline constexpr int32_t kQuitPlayCaptionMessage = 69;
// With no play to quit (the main menu's extras), quit asks the main menu's
// exit as a prompt: its title and words, centred at this height, opening
// with the menu's sound.
inline constexpr int32_t kExtrasQuitTitleMessage = 111;
inline constexpr float kExtrasQuitCentreY = 360.0f;
inline constexpr int32_t kExtrasQuitOpenSound = 29;
// The notice over a play whose script failed: its words and its button's
// label (the dialogs' OK).
inline constexpr const char* kScriptFailureText = "THIS LEVEL'S SCRIPT FAILED: THE LEVEL CANNOT GO ON.";
inline constexpr int32_t kScriptFailureOkMessage = 175;

// The hold-to-resume screen: its opener's row, names, texts, layout and
// the seconds a press must be held.
inline constexpr int32_t kActionHoldToResume = 73;
inline constexpr int32_t kHoldToResumeTitleMessage = 131;
inline constexpr const char* kHoldResumeName = "hold_resume_screen";
inline constexpr const char* kHoldResumeCatcherName = "hold_resume_catcher";
inline constexpr const char* kHoldResumeFirstText = "HOLD ANYWHERE TO RESUME";
inline constexpr const char* kHoldResumeSecondText = "RELEASE TO STAY PAUSED";
inline constexpr const char* kHoldResumeCountFormat = "%d";
inline constexpr const char* kHoldResumeTargetFormat = "NEXT AWARD AT %s";
inline constexpr float kHoldResumeStart = 2.0f;
inline constexpr float kHoldResumeScale = 1.0f;
inline constexpr float kHoldResumePanelWidth = 760.0f;
inline constexpr float kHoldResumePanelHeight = 480.0f;
inline constexpr float kHoldResumeY[5] = {220.0f, 300.0f, 360.0f, 430.0f, 500.0f};
inline constexpr float kHoldResumeScreenHeight = 720.0f;

// The profile entry list: its row, the six tiles' caption, layout and one-time tip.
inline constexpr int32_t kActionProfileEntryList = 33;
inline constexpr int32_t kEntryListCaptionMessage = 114;
inline constexpr int32_t kEntryListTip = 7;
inline constexpr const char* kEntryTileName = "profile_entry_tile";
inline constexpr float kEntryListPanelWidth = 900.0f;
inline constexpr float kEntryListPanelHeight = 520.0f;
inline constexpr float kEntryTileWidth = 220.0f;
inline constexpr float kEntryTileHeight = 160.0f;
inline constexpr float kEntryTileFirstX = 400.0f;
inline constexpr float kEntryTileStepX = 240.0f;
inline constexpr float kEntryTileFirstY = 280.0f;
inline constexpr float kEntryTileStepY = 180.0f;
inline constexpr const char* kEntryTileLevelFormat = "%s %u";
inline constexpr const char* kEntryTileReadyFormat = "%d";
inline constexpr const char* kEntryTileDefaultPicture = "ui/entries/entry_none.png";
inline constexpr int32_t kEntryTileOwnedPalette = 23;
inline constexpr int32_t kEntryTileLevelMessage = 113;
inline constexpr int32_t kEntryTileUnavailableMessage = 353;
inline constexpr int32_t kEntryTileRunningMessage = 499;
inline constexpr int32_t kEntryTileLevellingMessage = 498;
inline constexpr float kEntryTileNameY = 24.0f;
inline constexpr float kEntryTilePictureY = 80.0f;
inline constexpr float kEntryTileStatusY = 136.0f;

// The selection lists: rows, list window, dialog and the texts of the
// select-all and done buttons; the request rows' state texts.
inline constexpr const char* kSelectionRowTitleName = "selection_row_title";
inline constexpr const char* kSelectionRowDetailName = "selection_row_detail";
inline constexpr const char* kSelectionRowDividerImage = "ui/panel_frame.png";
inline constexpr float kSelectionRowGap = 8.0f;
inline constexpr float kSelectionRowDivider = 2.0f;
inline constexpr float kSelectionToggleCentring = 0.5f;
inline constexpr int32_t kSelectionDividerColour = 21;
inline constexpr float kSelectionListWidth = 520.0f;
inline constexpr float kSelectionListHeight = 260.0f;
inline constexpr float kSelectionBodyHeight = 270.0f;
inline constexpr float kSelectionExtraHeight = 20.0f;
inline constexpr int32_t kSelectAllMessage = 120;
inline constexpr int32_t kSelectNoneMessage = 121;
inline constexpr int32_t kSelectionDoneMessage = 89;
inline constexpr int32_t kRequestCaptionMessage = 126;
inline constexpr int32_t kFriendCaptionMessage = 260;
inline constexpr int32_t kRequestStateFirstMessage = 260;
inline constexpr int32_t kRequestStateSecondMessage = 261;
inline constexpr const char* kRequestStateOther = "-";
inline constexpr int32_t kActionRequestDialog = 35;
inline constexpr int32_t kActionFriendDialog = 37;

// The social hub: its row, the mode it shows in, its three pictures, the
// layout, the formats of its labels, the event of its third button and
// the dialogs it opens.
inline constexpr int32_t kActionSocialHub = 71;
inline constexpr const char* kSocialHubName = "social_hub_screen";
inline constexpr const char* kSocialHolderName = "social_requests_holder";
inline constexpr const char* kSocialTextName = "social_label";
inline constexpr int32_t kSocialHubOpenSound = 201;
inline constexpr int32_t kSocialHubMode = 3;
inline constexpr const char* kSocialAllowancePicture = "social/allowance.png";
inline constexpr const char* kSocialRequestsPicture = "social/requests.png";
inline constexpr const char* kSocialThirdPicture = "social/third.png";
inline constexpr float kSocialButtonX = 1140.0f;
inline constexpr float kSocialAllowanceY = 200.0f;
inline constexpr float kSocialRequestsY = 300.0f;
inline constexpr float kSocialThirdY = 400.0f;
// The page's title over its buttons (a text of the title's data).
inline constexpr const char* kSocialHubTitleKey = "SOCIAL_HUB_TITLE";
inline constexpr float kSocialTitleY = 130.0f;
inline constexpr float kSocialTextX = 74.0f;
inline constexpr float kSocialTextY = 40.0f;
inline constexpr const char* kSocialAllowanceFormat = "%d";
inline constexpr const char* kSocialRefillFormat = "%d:%02d";
inline constexpr const char* kSocialCountFormat = "%d";
inline constexpr int32_t kSocialThirdEvent = 62;
inline constexpr int32_t kDailyPromptCaptionMessage = 331;
inline constexpr int32_t kDailyPromptTextMessage = 332;
inline constexpr int32_t kOnlineRequiredTextMessage = 333;
inline constexpr int32_t kOnlineRequiredCaptionMessage = 335;
inline constexpr int32_t kOnlineRequiredFirstMessage = 336;

}  // namespace vantor::frontend_constants

namespace vantor::frontend_constants {

// The rows and buttons that lead to the screens the menus reach: the pause
// menu's held resume (after its resume row), the item play's settings (the
// short pause list, after the item shop's row); the challenge grid's Y
// opens the social hub, whose buttons show over that grid. (The settings
// menu's saving notice and command list are among its rows.)
inline constexpr int32_t kPauseHoldResumeMessage = 469;
inline constexpr int32_t kItemPlaySettingsMessage = 481;
inline constexpr uint32_t kSocialHubKey = 0x1000;
// Start on the item play screen opens the short pause list.
inline constexpr uint32_t kItemPlaySettingsKey = 0x01;
// On the hub the right shoulder steps down its buttons, the left one up.
inline constexpr uint32_t kSocialHubNextKey = 0x100;
inline constexpr uint32_t kSocialHubPreviousKey = 0x80;
// The start-up's sign-in events: a user signed in (the record is read from
// the storage device next) and the sign-in ended without a user.
inline constexpr int32_t kEventSignedIn = 49;
inline constexpr int32_t kEventNoUser = 50;
// The three-command list's events: its volume entry opens the volume
// settings, the other two the panel-only page and the player tiles.
inline constexpr int32_t kEventCommandVolume = 15;
inline constexpr int32_t kEventCommandPanel = 17;
inline constexpr int32_t kEventCommandTiles = 6;

}  // namespace vantor::frontend_constants

namespace vantor::frontend_constants {

// The slot list: the ten entries' label pairs, its rows, its
// dialogs, texts and the time a change may take before it counts as failed.
inline constexpr const char* kSlotListName = "slot_list_screen";
inline constexpr int32_t kSlotListOpenSound = 29;
struct SlotEntryRef {
  uint32_t row;
  uint32_t column;
};
inline constexpr SlotEntryRef kSlotEntries[10] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0},
                                                  {2, 1}, {3, 0}, {3, 1}, {4, 0}, {4, 1}};
inline constexpr const char* kSlotEntryFormat = "%s: %s";
inline constexpr int32_t kSlotNoNameMessage = 230;
inline constexpr int32_t kSlotInfoRowMessage = 515;
// The leave row, and its text once a change went through (ids of their
// own: 13 is the notices' title, 517 the continue offer's score line).
inline constexpr int32_t kSlotLeaveMessage = 546;
inline constexpr int32_t kSlotLeaveChangedMessage = 547;
inline constexpr int32_t kSlotDialogTitleMessage = 512;
inline constexpr int32_t kSlotWaitMessage = 513;
inline constexpr int32_t kSlotFailureMessage = 514;
inline constexpr int32_t kSlotInfoMessage = 516;
inline constexpr int32_t kSlotDialogButtonMessage = 175;
inline constexpr int32_t kSlotDialogTag = 44;
inline constexpr int32_t kSlotStatusDone = 1;
inline constexpr int32_t kSlotStatusFailed = 3;
inline constexpr float kSlotChangeTimeout = 30.0f;
// Midway between the header and the footer: the twelve rows fill most of it.
inline constexpr float kSlotListRootY = 360.0f;
inline constexpr const char* kSlotListRequestName = "slot_list";

}  // namespace vantor::frontend_constants
