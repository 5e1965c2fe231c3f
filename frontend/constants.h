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

// Actions 0 to 66, each titled by its own message id from the first one on.
inline constexpr int32_t kActionCount = 70;
inline constexpr int32_t kActionTitleFirstMessage = 100;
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
inline constexpr int32_t kActionGridDetails = 23;
inline constexpr int32_t kActionPauseMenu = 24;
inline constexpr int32_t kActionGridAgain = 61;
inline constexpr int32_t kActionPlayResult = 26;
inline constexpr int32_t kActionResultTable2 = 29;
inline constexpr int32_t kActionResultTable3 = 30;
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
// badge rows, icon, frame and dialog.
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
inline constexpr int32_t kUnlockNoticeTitleMessage = 175;
inline constexpr int32_t kUnlockNoticeFormatMessage = 386;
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
inline constexpr float kDetailsCaptionX = 56.0f;
inline constexpr float kDetailsCaptionY = 14.0f;
inline constexpr float kDetailsX = 80.0f;
inline constexpr float kDetailsY = 520.0f;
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
inline constexpr float kBadgesY = 520.0f;
// The item callout follows the grid item this far below its anchor.
inline constexpr float kDetailsCalloutLift = 0.0f;

// The item screens: the ranking list and title panels, the award icons,
// the buttons, the consumable columns and the next award's text.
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
inline constexpr float kRankingPanelHeight = 440.0f;
inline constexpr float kRankingColumnGap = 24.0f;
inline constexpr float kRankingListWidth = 520.0f;
inline constexpr float kRankingListHeight = 360.0f;
// Rows the ranking screen asks of its board.
inline constexpr int32_t kRankingRowsAsked = 50;
inline constexpr const char* kItemCaptionFormat = "%s: %s";
inline constexpr const char* kAwardIconElement = "award_icon";
inline constexpr const char* kAwardEarnedImage = "ui/awards/earned.png";
inline constexpr const char* kAwardOpenImage = "ui/awards/open.png";
inline constexpr float kAwardIconGap = 12.0f;
inline constexpr float kAwardSpacerFactor = 0.5f;
inline constexpr float kItemScreenGapHeight = 16.0f;
inline constexpr float kItemScreenCentreY = 300.0f;
inline constexpr float kItemButtonsY = 620.0f;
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
inline constexpr int32_t kBuyButtonMessage = 372;
inline constexpr int32_t kConsumableTip = 13;
inline constexpr const char* kItemTextElement = "item_text";
inline constexpr int32_t kTargetMessage = 125;
inline constexpr const char* kTargetFormat = "%s %s";

// The front screens: the panel flag and open sound of their record, the
// panel styles, the online kind word of a session's data record.
inline constexpr int32_t kFrontScreenPanelFlag = 1;
inline constexpr int32_t kFrontScreenOpenSound = 29;
inline constexpr int32_t kFrontPanelInfoStyle = 2;
inline constexpr int32_t kFrontPanelStyle = 4;
inline constexpr uint32_t kNoOnlineKind = 18;
inline constexpr size_t kOnlineKindOffset = 28;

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
inline constexpr int32_t kAllowanceHintMessage = 518;
inline constexpr int32_t kAllowanceFriendsMessage = 494;
inline constexpr const char* kAllowancePriceFormat = "%d";
inline constexpr const char* kAllowanceBadgeFormat = "%d";
inline constexpr const char* kAllowanceMinutesFormat = "%02d";
inline constexpr const char* kAllowanceSecondsFormat = ":%02d";
inline constexpr const char* kAllowanceBadgeFrameName = "allowance_badge";
inline constexpr const char* kEconomyTextName = "economy_text";
inline constexpr float kAllowanceBadgePadding = 8.0f;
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

// The continue offer of a held play: its texts, rows, countdown and action.
inline constexpr int32_t kActionContinueOffer = 57;
inline constexpr const char* kContinueOfferName = "continue_offer_screen";
inline constexpr int32_t kContinueOpenSound = 29;
inline constexpr int32_t kContinueScoreMessage = 517;
inline constexpr int32_t kContinueGoalMessage = 125;
inline constexpr int32_t kContinueLabelMessage = 255;
inline constexpr int32_t kContinueDeclineMessage = 10;
inline constexpr const char* kContinueLabelFormat = "%s (%d)";
inline constexpr const char* kContinueDeclineFormat = "%s (%d)";
inline constexpr float kContinueTextY[4] = {180.0f, 220.0f, 280.0f, 320.0f};
inline constexpr float kContinueRowsY = 440.0f;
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
inline constexpr int32_t kConsumableTextMessages[6] = {526, 527, 528, 529, 530, 531};
inline constexpr int32_t kConsumableHeldMessage = 532;
inline constexpr int32_t kConsumableBuyMessage = 240;
inline constexpr int32_t kConsumableDefaultMessage = 533;
inline constexpr int32_t kConsumableChosenMessage = 534;
inline constexpr int32_t kConsumableBuyTitleMessage = 253;
inline constexpr int32_t kConsumableOwnedMessage = 503;
inline constexpr int32_t kConsumableChoiceTip = 16;
inline constexpr const char* kConsumableRowHeld = "%s x%d";
inline constexpr const char* kConsumableRowPrice = "%s (%d)";
inline constexpr float kConsumableTileGap = 16.0f;
inline constexpr float kConsumableLabelHeight = 24.0f;
inline constexpr float kConsumableTileRowY = 200.0f;
inline constexpr float kConsumableMarkerY = 290.0f;
inline constexpr float kConsumableDescriptionY = 330.0f;
inline constexpr float kConsumableDescriptionWidth = 640.0f;
inline constexpr float kConsumableDescriptionHeight = 60.0f;
inline constexpr float kConsumableRowsY = 470.0f;

// The entry shop: its action, the entries it lists, its rows and texts.
inline constexpr int32_t kActionEntryShop = 67;
inline constexpr int32_t kEntryShopListed[7] = {0, 1, 2, 3, 4, 5, -1};
inline constexpr int32_t kEntryShopOpenSound = 29;
inline constexpr int32_t kEntryShopPaidSound = 42;
inline constexpr int32_t kEntryShopRowMessage = 167;
inline constexpr int32_t kEntryShopUnlockMessage = 104;
inline constexpr int32_t kEntryShopLockedMessage = 107;
inline constexpr int32_t kEntryShopExcludedMessage = 108;
inline constexpr int32_t kEntryShopUpgradeMessage = 349;
inline constexpr int32_t kEntryShopTopMessage = 351;
inline constexpr int32_t kEntryShopRushMessage = 502;
inline constexpr const char* kEntryShopPriceFormat = "%d";
inline constexpr const char* kEntryShopLevelFormat = "%s %u";
inline constexpr const char* kEntryShopLabelPrice = "%s %d";
inline constexpr float kEntryShopItemHeight = 380.0f;
inline constexpr float kEntryShopBillboardHeight = 0.0f;
inline constexpr float kEntryShopRowsY = 560.0f;

// The profile entry screen and its rush dialogs.
inline constexpr const char* kEntryScreenName = "profile_entry_screen";
inline constexpr int32_t kEntryOpenSound = 29;
inline constexpr int32_t kEntryPlayMessage = 71;
inline constexpr int32_t kEntryNameMessages[6] = {440, 441, 442, 443, 444, 445};
inline constexpr int32_t kEntryTextMessages[6] = {450, 451, 452, 453, 454, 455};
inline constexpr const char* kEntryPictures[6] = {"entry_0", "entry_1", "entry_2", "entry_3", "entry_4", "entry_5"};
inline constexpr const char* kLabelWithNumber = "%s %d";
inline constexpr const char* kLabelWithText = "%s %s";
inline constexpr const char* kTwoLines = "%s\n%s";
inline constexpr const char* kRushPriceFormat = "%d";
inline constexpr int32_t kEntryTipShown = 7;
inline constexpr int32_t kEntryTipUnlocked = 8;
inline constexpr int32_t kEntryTipUpgraded = 10;
inline constexpr const char* kEntryPaidEvent = "entry_paid";
inline constexpr const char* kEntryPaidKind = "coins";
inline constexpr float kEntryTextY = 200.0f;
inline constexpr float kEntryInfoY = 250.0f;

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
inline constexpr const char* kResultTitleFormat = "%s %s";
inline constexpr const char* kResultTitleAllFormat = "%s";
inline constexpr uint32_t kResultFallbackValue = 500;
inline constexpr uint64_t kResultFallbackScore = 13371337;
inline constexpr uint32_t kResultFallbackCount = 1337;
inline constexpr uint64_t kResultSmallTarget = 300;
inline constexpr uint64_t kResultStepDivisor = 150;
inline constexpr const char* kResultCaptionFormat = "%s";
inline constexpr const char* kResultValueFormat = "%s";
inline constexpr const char* kResultAllowanceFormat = "x %d";
inline constexpr float kResultColumnLeft = 440.0f;
inline constexpr float kResultColumnRight = 840.0f;
inline constexpr float kResultRowY[3] = {180.0f, 230.0f, 280.0f};
inline constexpr const char* kRecordsCaptionFormat = "%s: %s";
inline constexpr int32_t kRecordsViewMessages[3] = {76, 77, 75};
inline constexpr const char* kRecordsTitleNone = "%s";
inline constexpr const char* kRecordsTitleSome = "%d %s";
inline constexpr const char* kRecordsCountFormat = "%s";
inline constexpr int32_t kSoundCountTick = 40;
inline constexpr int32_t kSoundCountDone = 41;
inline constexpr float kSlotSpread = 80.0f;
inline constexpr float kSlotOffsetY = 0.0f;
inline constexpr float kSlotCentreFactor = 0.5f;
inline constexpr uint64_t kSlotDefaultValue = 999999;
inline constexpr const char* kSlotValueFormat = "%s %s";
inline constexpr float kRecordsContentK = 0.5f;
inline constexpr float kRecordsContentOffset = 40.0f;
inline constexpr int32_t kRecordsOfflineMessage = 378;
inline constexpr int32_t kRecordsHintMessage = 416;

// The online notice page.
inline constexpr uint32_t kNoticeBackToMenuMessage = 374;
inline constexpr int32_t kNoticeLabelMessage = 270;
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
inline constexpr int32_t kSoundAccept = 27;
inline constexpr uint32_t kStartupPoolNodes = 1024;
// What the start-up loads: definitions by name (null-terminated), the five
// render resources, the resource set.
inline constexpr const char* kStartupDefinitionNames[] = {"player", "front_cell", nullptr};
inline constexpr const char* kStartupRenderResources[5] = {"front_glow", "front_tube", "front_item", "front_plate",
                                                           "front_label"};
inline constexpr const char* kStartupResourceSet = "startup";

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
inline constexpr float kSigninCaptionY = 260.0f;
inline constexpr float kSigninContinueY = 340.0f;
inline constexpr float kSigninPromptY = 400.0f;
inline constexpr float kScreenWidth = 1280.0f;
// The front end's two background tracks.
inline constexpr const char* kFrontTrackFirst = "front_theme";
inline constexpr const char* kFrontTrackSecond = "front_loop";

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

// UI sounds.
inline constexpr int32_t kSoundFrontLoop = 31;
inline constexpr int32_t kSoundFrontOpening = 48;
inline constexpr const char* kLoopSoundText = "front_loop_end";

// The grid the front end opens with: every level side by side (the size
// is the level path's column count, kept for the other modes).
inline constexpr int32_t kOpenGridMode = 3;
inline constexpr int32_t kOpenGridSize = 13;

// Camera stub keys: a move lasts this long in track time.
inline constexpr float kCameraMoveTime = 1.0f;

// The grid's cells lie this far apart in the plane the menu camera looks
// at, the grid centred on its middle cell: close enough that the overview
// shows the item callout above any cell clear of the header bar.
inline constexpr float kGridCellSpacing = 0.4f;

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
inline constexpr float kTiltNegative = -0.3f;
inline constexpr float kTiltPositive = 0.3f;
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
inline constexpr float kCaptionY = 90.0f;
inline constexpr float kShapeScale = 1.0f;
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
inline constexpr float kMenuItemHeight = 380.0f;
inline constexpr int32_t kMenuOpenSound = 29;
inline constexpr float kMenuScreenValue = 0.0f;
inline constexpr float kTitleX = 640.0f;
inline constexpr float kTitleY = 150.0f;
inline constexpr const char* kTitleImageClass = "title_image";
inline constexpr const char* kTitleFirstTexture = "ui/title_logo.png";
inline constexpr const char* kTitleSecondTexture = "ui/title_glow.png";
inline constexpr float kMenuBillboardHeight = 0.0f;
inline constexpr float kMenuBillboardDistance = 0.0f;
inline constexpr int32_t kSoundActivate = 27;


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

}  // namespace vantor::frontend_constants

namespace vantor::frontend_constants {

// The start-up's screens: no open sound; the front-entry screen's image.
inline constexpr int32_t kStartScreenOpenSound = 201;
inline constexpr const char* kFrontEntryName = "front_entry_screen";
inline constexpr const char* kFrontEntryImageName = "startup_image";
inline constexpr const char* kFrontEntryTexture = "ui/startup_mark.png";
inline constexpr float kFrontEntryImageX = 640.0f;
inline constexpr float kFrontEntryImageY = 360.0f;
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
// the message and the action each opens.
inline constexpr int32_t kActionSettingsMenu = 41;
inline constexpr int32_t kActionSliderSettings = 42;
inline constexpr int32_t kActionOptionLayout = 43;
inline constexpr int32_t kActionOptions = 44;
inline constexpr const char* kSettingsMenuName = "settings_menu_screen";
struct SettingsMenuRow {
  int32_t message;
  int32_t action;
};
inline constexpr SettingsMenuRow kSettingsMenuRows[4] = {
    {98, kActionVolumeSettings}, {234, kActionOptions}, {15, kActionOptionLayout}, {239, kActionSliderSettings}};
// The settings screens: the open sound, the shared done row and sound.
inline constexpr int32_t kSettingsOpenSound = 29;
inline constexpr int32_t kSettingsDoneMessage = 175;
inline constexpr int32_t kSettingsStepSound = 28;
// The two-slider screen.
inline constexpr const char* kSliderScreenName = "slider_settings_screen";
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
inline constexpr float kOptionPanelHeight = 220.0f;
inline constexpr float kOptionPanelFrameY = 470.0f;
inline constexpr float kOptionPanelCentring = 0.5f;
inline constexpr float kOptionPanelGap = 40.0f;
inline constexpr float kOptionPanelMargin = 40.0f;
inline constexpr float kOptionPanelWidthFactor = 2.0f;
inline constexpr float kOptionPanelRowFirst = -40.0f;
inline constexpr float kOptionPanelRowSecond = 40.0f;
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
inline constexpr OptionChoiceEntry kOptionChoices[6] = {{"Standard", 0}, {"Swift", 1},  {"Steady", 2},
                                                        {"Bold", 3},     {"Gentle", 4}, {"Wild", 5}};
inline constexpr const char* kOptionsScreenName = "options_screen";
inline constexpr const char* kOptionsPanelName = "options_panel";
inline constexpr int32_t kOptionsCaptionMessage = 234;
inline constexpr int32_t kOptionsNextMessage = 238;
inline constexpr int32_t kOptionsPreviousMessage = 235;
inline constexpr int32_t kOptionsCloseMessage = 175;
inline constexpr int32_t kOptionsFirstCheckMessage = 236;
inline constexpr int32_t kOptionsSecondCheckMessage = 237;
inline constexpr float kOptionsX = 640.0f;
inline constexpr float kOptionsPanelY = 360.0f;
inline constexpr float kOptionsPanelWidth = 700.0f;
inline constexpr float kOptionsPanelHeight = 420.0f;
inline constexpr float kOptionsCaptionY = 190.0f;
inline constexpr float kOptionsChoiceY = 240.0f;
inline constexpr float kOptionsButtonY = 320.0f;
inline constexpr float kOptionsNextX = 780.0f;
inline constexpr float kOptionsPreviousX = 500.0f;
inline constexpr float kOptionsCheckLabelX = 600.0f;
inline constexpr float kOptionsCheckX = 640.0f;
inline constexpr float kOptionsFirstCheckY = 400.0f;
inline constexpr float kOptionsSecondCheckY = 450.0f;
inline constexpr float kOptionsCloseY = 530.0f;

}  // namespace vantor::frontend_constants

namespace vantor::frontend_constants {

// The scrolling document screen: its frame, the list inside it, the line
// items' spacers and how fast it runs (units a second). The main menu's
// credits push its action.
inline constexpr int32_t kActionDocument = 40;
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
    {"info/basics_move.png", 391, 421},  {"info/basics_aim.png", 392, 423},   {"info/basics_shoot.png", 393, 422},
    {"info/basics_boost.png", 394, 425}, {"info/basics_pickup.png", 395, 426}, {"info/basics_score.png", 396, 424}};
inline constexpr InfoPage kInfoPagesB[6] = {
    {"info/kinds_swarm.png", 470, 397}, {"info/kinds_chaser.png", 471, 398}, {"info/kinds_spinner.png", 472, 399},
    {"info/kinds_splitter.png", 473, 400}, {"info/kinds_drifter.png", 474, 401}, {"info/kinds_tumbler.png", 475, 402}};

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
inline constexpr int32_t kJoinHintMessage = 414;
inline constexpr const char* kJoinHintFormat = "%s";
inline constexpr const char* kJoinCaptionFormat = "%s: %s";
inline constexpr const char* kJoinBadgeFormat = "%d";
inline constexpr const char* kJoinBadgeExtraText = "*";
inline constexpr int32_t kJoinSound = 43;
inline constexpr int32_t kJoinStartAction = 4;
inline constexpr int32_t kJoinStartQueued = 23;
inline constexpr float kJoinSlotWidth = 360.0f;
inline constexpr float kJoinSlotHeight = 150.0f;
inline constexpr float kJoinBadgeX = 300.0f;
inline constexpr float kJoinBadgeY = 60.0f;
inline constexpr float kJoinBadgeValue = 0.3f;
inline constexpr float kJoinBadgeExtraY = 26.0f;
inline constexpr float kJoinBadgeBase = 10.0f;
inline constexpr float kJoinBadgeFactor = 0.5f;
inline constexpr float kJoinHintX = 20.0f;
inline constexpr float kJoinHintY = 120.0f;
inline constexpr float kJoinCentring = 0.5f;
inline constexpr float kJoinRowSpacing = 24.0f;
inline constexpr float kJoinColumnY = 330.0f;
// Per player: while waiting, and once joined.
inline constexpr Vec4 kJoinWaitingColours[4] = {
    {0.45f, 0.45f, 0.5f, 1.0f}, {0.45f, 0.45f, 0.5f, 1.0f}, {0.45f, 0.45f, 0.5f, 1.0f}, {0.45f, 0.45f, 0.5f, 1.0f}};
inline constexpr Vec4 kJoinJoinedColours[4] = {
    {0.3f, 0.7f, 1.0f, 1.0f}, {1.0f, 0.45f, 0.3f, 1.0f}, {0.4f, 1.0f, 0.45f, 1.0f}, {1.0f, 0.9f, 0.3f, 1.0f}};

}  // namespace vantor::frontend_constants

namespace vantor::frontend_constants {

// The block-select menu: the data store's list it offers, its three text
// panels' menus, titles and formats, the six options and the key prefix of
// names that are localised; action 66 starts it.
inline constexpr int32_t kActionBlockMenu = 66;
inline constexpr int32_t kBlockMenuList = 2;
inline constexpr int32_t kBlockMenuGroups = 32;
inline constexpr int32_t kBlockMenuPage = 33;
inline constexpr int32_t kBlockMenuOptions = 34;
inline constexpr const char* kBlockKeyPrefix = "TEXT_";
inline constexpr const char* kBlockGroupTitle = "Blocks";
inline constexpr const char* kBlockGroupFormat = "%c - %c";
inline constexpr const char* kBlockPageFormat = "Blocks %c - %c";
inline constexpr const char* kBlockOptionTitle = "Launch";
inline constexpr const char* kBlockOptions[6] = {"Option 0", "Option 1", "Option 2", "Option 3", "Option 4", "Option 5"};

}  // namespace vantor::frontend_constants

namespace vantor::frontend_constants {

// The item info screens: their names, the callout, the grid mode that
// shows it, the extra button's key and event, the unavailable item's text.
inline constexpr const char* kItemInfoName = "item_info_screen";
inline constexpr const char* kOpenItemInfoName = "open_item_info_screen";
inline constexpr const char* kItemInfoDialogName = "item_info_dialog";
inline constexpr int32_t kItemInfoOpenSound = 60;
inline constexpr int32_t kItemInfoPanelMode = 4;
inline constexpr int32_t kItemInfoGridMode = 3;
inline constexpr uint32_t kItemInfoExtraKey = 0x80;
inline constexpr int32_t kItemInfoExtraEvent = 5;
inline constexpr int32_t kItemInfoUnavailableMessage = 534;
inline constexpr float kItemInfoDialogFloat = 0.0f;
inline constexpr float kOpenItemInfoDialogFloat = 12.0f;

}  // namespace vantor::frontend_constants
