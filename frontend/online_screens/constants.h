// Read-only values of the online set-up, lobby and after-game screens: the
// screens' names, the message ids they show, the front-end events they
// raise, the buttons they read and their sizes and places.
#pragma once

#include <cstdint>

namespace vantor::online_screen_constants {

// Front-end events the screens raise and actions they queue.
inline constexpr int32_t kEventLobby = 7;         // the session is ready
inline constexpr int32_t kEventSessionWait = 8;   // the kind is chosen
inline constexpr int32_t kEventMatchFind = 9;     // match mode 0
// The event is not the mode plus nine: mode 0 goes with 9 but mode 2 with 10, so the pair has to
// be mapped by name.
inline constexpr int32_t kEventMatchHost = 10;    // match mode 2
inline constexpr int32_t kEventConnected = 13;    // connected, or the lobby left
inline constexpr int32_t kEventMainMenu = 20;
inline constexpr int32_t kEventTileContinue = 37;
// Commands A, B and C have 15, 17 and 6, so the numbers follow neither the letters nor a step and
// cannot be computed from a row index.
inline constexpr int32_t kEventCommandA = 15;
inline constexpr int32_t kEventCommandB = 17;
inline constexpr int32_t kEventCommandC = 6;
// An action's number says nothing about the event of the same number: 20 is used for the main menu
// in both, yet 9 is both kEventMatchFind and kActionAfterPlayers.
inline constexpr int32_t kActionMainMenu = 20;
inline constexpr int32_t kActionAfterPlayers = 9;

// Match modes.
inline constexpr uint32_t kMatchFind = 0;
inline constexpr uint32_t kMatchHost = 2;
// Lies outside the named kinds, 13 to 16, so info_dialog_record_for_kind returns false for it.
inline constexpr uint32_t kNoGameKind = 18;
// The letters do not follow the numbers, which run B, C, A, D. Only A and B have an information
// dialog, so compare kinds by name rather than by range.
inline constexpr uint32_t kGameKindA = 15;
inline constexpr uint32_t kGameKindB = 13;
inline constexpr uint32_t kGameKindC = 14;
inline constexpr uint32_t kGameKindD = 16;
// The services' state word while they host.
inline constexpr uint32_t kServicesHosting = 3;
inline constexpr uint32_t kPresenceLobby = 4;
inline constexpr uint32_t kPresenceMenu = 0;

// Buttons (action bits) the screens read.
inline constexpr uint32_t kButtonDismiss = 0x0800;
// Each button is a single bit of its own, so tests use a bitwise and; the four together make
// 0x1830.
inline constexpr uint32_t kButtonInfo = 0x1000;
inline constexpr uint32_t kButtonTowardsFirst = 0x0010;
inline constexpr uint32_t kButtonTowardsSecond = 0x0020;

// Sounds.
inline constexpr int32_t kSoundTeamChange = 25;

// Screen names.
inline constexpr const char* kLobbyName = "online_lobby_screen";
inline constexpr const char* kConnectName = "online_connect_screen";
inline constexpr const char* kSessionWaitName = "session_wait_screen";
inline constexpr const char* kGameKindName = "game_kind_screen";
inline constexpr const char* kSessionPlayersName = "session_players_screen";
inline constexpr const char* kPlayerTileName = "player_tile_screen";
inline constexpr const char* kPanelOnlyName = "panel_only_screen";
inline constexpr const char* kMatchModeName = "match_mode_screen";
inline constexpr const char* kThreeCommandName = "three_command_screen";
// Passed by the panel constructor for plain and tinted panels alike, so the name does not tell one
// panel from another.
inline constexpr const char* kPanelName = "member_list_panel";
inline constexpr const char* kPanelLabelName = "member_panel_label";
inline constexpr const char* kPanelContainerName = "member_panels";
inline constexpr const char* kStatusBoxName = "lobby_status_box";
inline constexpr const char* kStatusTextName = "lobby_status_text";
inline constexpr const char* kPlayerPanelName = "player_list_panel";
inline constexpr const char* kTileName = "player_tile";
inline constexpr const char* kTileImageName = "player_tile_image";
inline constexpr const char* kTileTextName = "player_tile_text";
// Panel titles go in as the argument and not as the format, so a percent sign in a title is
// printed as it is.
inline constexpr const char* kTitleFormat = "%s";

// Member panels and rows.
inline constexpr int32_t kMemberRowMode = 2;
inline constexpr uint32_t kMemberRowParts = 0x11;  // label and value text
inline constexpr float kMemberRowPlaceFactor = 0.5f;
// Scales red, green and blue of the palette colour but not its alpha: a channel of 0.5 becomes
// 0.3.
inline constexpr float kMemberRowColourFactor = 0.6f;
// Replaces the palette entry's alpha instead of scaling it.
inline constexpr float kMemberRowAlpha = 0.85f;
// An index into ui_colour_palette, so that palette needs at least 65 entries.
inline constexpr int32_t kMemberRowColourEntry = 64;
inline constexpr int32_t kPanelTitleFont = 3;
inline constexpr int32_t kPanelStyle = 2;
// Row counts are 16-bit to match the panel's visible_rows parameter, so they pass without
// narrowing.
inline constexpr uint16_t kCentreRows = 8;
inline constexpr uint16_t kSideRows = 4;
inline constexpr float kPanelWidth = 300.0f;
inline constexpr float kPanelHeight = 320.0f;
inline constexpr int32_t kLeftTintEntry = 79;
inline constexpr int32_t kRightTintEntry = 80;

// The lobby's messages.
inline constexpr int32_t kMsgCentrePanel = 94;
inline constexpr int32_t kMsgFirstTeam = 127;
inline constexpr int32_t kMsgSecondTeam = 128;
inline constexpr int32_t kMsgKindATitle = 157;
inline constexpr int32_t kMsgKindBTitle = 159;
inline constexpr int32_t kMsgFriends = 212;
inline constexpr int32_t kMsgSystem = 213;
inline constexpr int32_t kMsgTeam = 214;
inline constexpr int32_t kMsgRequest = 215;
inline constexpr int32_t kMsgRequestWaiting = 216;
inline constexpr int32_t kMsgTalk = 217;
inline constexpr int32_t kMsgMuted = 218;
inline constexpr int32_t kMsgGamerCard = 219;
inline constexpr int32_t kMsgHint = 363;
inline constexpr int32_t kMsgCaption = 370;
inline constexpr int32_t kMsgStart = 448;
inline constexpr int32_t kMsgKindAStatus = 455;
inline constexpr int32_t kMsgKindBStatus = 456;
inline constexpr int32_t kMsgLobbyStatus = 169;
inline constexpr int32_t kMsgStarting = 340;
inline constexpr int32_t kMsgConfirmBody = 165;
inline constexpr int32_t kMsgConfirmLabel = 248;
inline constexpr int32_t kMsgYes = 23;
inline constexpr int32_t kMsgNo = 24;
inline constexpr int32_t kMsgOwnerLeft = 508;
inline constexpr int32_t kMsgOk = 175;
// The information dialog of the two kinds: title, lines and buttons.
inline constexpr int32_t kKindALines[4] = {480, 535, 536, 483};
// Entry i is shown with entry i of the kind's pictures, so both arrays must keep the same order.
// Kind A's ids are not consecutive, 480, 535, 536 and 483, so lines are looked up in the table and
// not counted up from the first.
inline constexpr int32_t kKindBLines[4] = {486, 487, 488, 489};
// The first button has a text per kind, while kKindCloseButton is the second button for both.
inline constexpr int32_t kKindAButton = 484;
inline constexpr int32_t kKindBButton = 490;
inline constexpr int32_t kKindCloseButton = 485;
// Each line's picture, as the toolkit names its images.
inline constexpr const char* kKindAPictures[4] = {"ui/online/kind_a_1.png", "ui/online/kind_a_2.png",
                                                 "ui/online/kind_a_3.png", "ui/online/kind_a_4.png"};
// The loop that fills the dialog copies exactly four entries, so an array with fewer would be read
// past its end.
inline constexpr const char* kKindBPictures[4] = {"ui/online/kind_b_1.png", "ui/online/kind_b_2.png",
                                                 "ui/online/kind_b_3.png", "ui/online/kind_b_4.png"};

// Lobby layout and countdown.
inline constexpr float kCentreX = 640.0f;
inline constexpr float kCentreY = 300.0f;
inline constexpr float kCentreFactor = 0.5f;
inline constexpr float kStatusBoxHeight = 70.0f;
inline constexpr float kScreenRight = 1240.0f;
inline constexpr float kStatusTextX = 16.0f;
inline constexpr float kStatusTextY = 40.0f;
inline constexpr float kStatusTextMargin = 32.0f;
inline constexpr float kStatusCaptionMargin = 16.0f;
inline constexpr float kStatusCaptionY = 12.0f;
inline constexpr float kListFitBound = 1.0e6f;
inline constexpr float kListFitFactor = 6.0f;
inline constexpr float kListOffsetY = 200.0f;
inline constexpr float kTimerLimit = 10.0f;
inline constexpr int32_t kSessionFullCount = 8;

// Connect and session wait.
inline constexpr float kRowWidth = 640.0f;
inline constexpr float kRowY = 360.0f;
inline constexpr int32_t kRowStyle = 44;
inline constexpr float kConnectDelay = 1.0f;
inline constexpr int32_t kMsgConnecting = 160;
inline constexpr int32_t kMsgPleaseWait = 161;
inline constexpr int32_t kMsgCancel = 367;
inline constexpr int32_t kMsgSearching = 163;
inline constexpr int32_t kMsgCreating = 164;
inline constexpr int32_t kMsgBlockedBody = 404;
inline constexpr int32_t kMsgBlockedTitle = 403;
inline constexpr float kKindScreenValue = 1.0f;

// Small menus.
inline constexpr int32_t kMsgFind = 74;
inline constexpr int32_t kMsgHost = 269;
inline constexpr int32_t kMsgCommandA = 98;
inline constexpr int32_t kMsgCommandB = 99;
inline constexpr int32_t kMsgCommandC = 266;
inline constexpr float kSmallMenuValue = 1.0f;
inline constexpr int32_t kPanelStyleWord = 4;

// Session players screen.
inline constexpr int32_t kMsgLeave = 89;
inline constexpr int32_t kMsgPlayersCaption = 221;
inline constexpr int32_t kMsgFirstHeader = 222;
inline constexpr int32_t kMsgSecondHeader = 224;
inline constexpr int32_t kMsgResultFirst = 129;
inline constexpr int32_t kMsgResultSecond = 130;
inline constexpr uint32_t kPlayerRowParts = 0x05;
// Bits 0, 4 and 5: the two of kMemberRowParts, 0x11, with 0x20 added.
inline constexpr uint32_t kSessionPlayerRowParts = 0x31;
inline constexpr uint16_t kPlayerPanelRows = 4;
inline constexpr uint16_t kPlayersListRows = 8;
inline constexpr float kPlayerPanelWidth = 320.0f;
// The caption's frame draws behind the panels.
inline constexpr int32_t kPlayersFrameState = -7;
inline constexpr float kPlayerPanelHeight = 200.0f;
inline constexpr float kPlayersCaptionHeight = 420.0f;
inline constexpr float kPlayersFrameHeight = 24.0f;
inline constexpr float kPlayersAnchorX = 640.0f;
inline constexpr float kPlayersAnchorY = 520.0f;
inline constexpr float kPlayersMarginLeft = 16.0f;
inline constexpr float kPlayersMarginTop = 16.0f;
inline constexpr float kPlayersCaptionX = 660.0f;
inline constexpr float kColumnFirstX = 200.0f;
// The two columns are 80 apart, which bounds how wide the first can be before they meet.
inline constexpr float kColumnSecondX = 280.0f;
inline constexpr float kColumnY = 12.0f;
inline constexpr float kPlayersFrameFactor = 0.8f;
inline constexpr const char* kOneTitleFormat = "%s";
// Needs two string arguments where kOneTitleFormat needs one; a missing argument is undefined
// behaviour in the printf family.
inline constexpr const char* kTwoTitleFormat = "%s - %s";
inline constexpr const char* kIntegerFormat = "%d";

// Player tiles.
inline constexpr int32_t kMsgTilesTitle = 166;
inline constexpr int32_t kTileCount = 8;
// Eight tiles at four per row make two rows, and four tiles at 150 each take 600 of the frame's
// width of 640.
inline constexpr int32_t kTilesPerRow = 4;
// More slots than the eight tiles, so a slot index of 8 to 11 has no tile of its own and must not
// index a tile array.
inline constexpr int32_t kPlayerSlots = 12;
inline constexpr float kTileFactor = 0.5f;
inline constexpr float kTileWidth = 150.0f;
inline constexpr float kTileRowMargin = 10.0f;
inline constexpr float kTileRowOffset = 4.0f;
inline constexpr float kTilesFrameWidth = 640.0f;
inline constexpr float kTilesFrameHeight = 360.0f;
inline constexpr float kTilesFrameX = 320.0f;
inline constexpr float kTilesFrameY = 160.0f;
inline constexpr float kTileFadeStart = 5.0f;

}  // namespace vantor::online_screen_constants
