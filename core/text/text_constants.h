// Read-only data of the localised texts: the message keys, the language
// names, the text files and their format characters, the bitmap-font
// descriptor keys, the UTF-8 tables of the converters, the line font's
// metrics and the bitmap text layout's values.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantor {

// ---- Message-text table.

inline constexpr int32_t kMessageTextCount = 561;
inline constexpr size_t kMessageTextSize = 2048;

struct MessageKey {
  int32_t id;
  const char* key;
};

// Which key each message id has; ended by id 0.
inline constexpr MessageKey default_message_keys[] = {
    {7, "PAUSE_OPTIONS"},
    {9, "PAUSE_RESUME"},
    {10, "PAUSE_QUIT"},
    {11, "VOLUME_MUSIC"},
    {12, "VOLUME_EFFECTS"},
    {13, "DIALOG_NOTICE_TITLE"},
    {15, "OPTION_LAYOUT"},
    {19, "OPTIONS_TITLE"},
    {23, "PROMPT_YES"},
    {24, "PROMPT_NO"},
    {30, "SLIDER_FIRST"},
    {31, "SLIDER_SECOND"},
    {40, "JOIN_PRESENT"},
    {41, "JOIN_NO_PAD"},
    {42, "JOIN_JOINED"},
    {44, "RESULT_COUNT"},
    {47, "DEFAULT_PLAYER_NAME"},
    {58, "MAIN_MENU_PLAY"},
    {59, "MAIN_MENU_CHALLENGE"},
    {60, "MAIN_MENU_RECORDS"},
    {61, "MAIN_MENU_ONLINE"},
    {62, "MAIN_MENU_OPTIONS"},
    {63, "MAIN_MENU_ACHIEVEMENTS"},
    {67, "MAIN_MENU_EXTRAS"},
    {69, "MAIN_MENU_EXIT"},
    {71, "JOIN_START"},
    {74, "ONLINE_MATCH_FIND"},
    {75, "RANKING_VIEW_FRIENDS"},
    {76, "RANKING_VIEW_TOP"},
    {77, "RANKING_VIEW_NEARBY"},
    {78, "RANKING_PAGE_UP"},
    {79, "RANKING_PAGE_DOWN"},
    {86, "RANKING_CAPTION"},
    {87, "RANKING_OPEN"},
    {88, "RANKING_VIEW_SWITCH"},
    {89, "ITEM_PLAY_START"},
    {94, "LOBBY_WAITING_PANEL"},
    {98, "SETTINGS_VOLUME"},
    {99, "COMMAND_SECOND"},
    {102, "PAGE_TITLE_MAIN_MENU"},
    {103, "RESULT_LEAVE"},
    {104, "ENTRY_UNLOCK"},
    {107, "ENTRY_LOCKED"},
    {108, "ENTRY_EXCLUDED"},
    {109, "PROFILE_ERROR_RETRY"},
    {111, "EXIT_CONFIRM_TITLE"},
    {112, "ENTRY_LAST_LEVEL"},
    {113, "ENTRY_LEVEL"},
    {114, "ENTRY_LIST_CAPTION"},
    {117, "SIGN_IN"},
    {118, "ENTRY_LEVEL_UP"},
    {119, "PAGE_TITLE_SLOT_LIST"},
    {120, "SELECTION_ALL"},
    {121, "SELECTION_NONE"},
    {122, "PAGE_TITLE_ITEM_PLAY"},
    {123, "PAGE_TITLE_ITEMS"},
    {124, "PAUSE_TITLE"},
    {125, "ITEM_TARGET"},
    {126, "SOCIAL_REQUESTS_CAPTION"},
    {127, "LOBBY_FIRST_TEAM"},
    {128, "LOBBY_SECOND_TEAM"},
    {129, "RESULT_FIRST_PANEL"},
    {130, "RESULT_SECOND_PANEL"},
    {131, "PAUSE_RESTART"},
    {133, "LIST_STATUS_UNAVAILABLE"},
    {135, "NOTICE_TITLE"},
    {137, "ITEM_NAME_0"},
    {138, "ITEM_NAME_1"},
    {139, "ITEM_NAME_2"},
    {140, "ITEM_NAME_3"},
    {141, "ITEM_NAME_4"},
    {142, "ITEM_NAME_5"},
    {145, "INFO_A0_CAPTION"},
    {146, "INFO_A2_CAPTION"},
    {147, "INFO_A1_CAPTION"},
    {148, "INFO_A5_CAPTION"},
    {149, "INFO_A3_CAPTION"},
    {150, "INFO_A4_CAPTION"},
    {151, "PAGE_TITLE_SAVED_GAME"},
    {152, "PAGE_TITLE_SAVED_GAME"},
    {153, "PAGE_TITLE_SAVED_GAME"},
    {155, "PAGE_TITLE_PLAYERS"},
    {157, "ONLINE_KIND_TEAMS"},
    {159, "ONLINE_KIND_RACE"},
    {160, "ONLINE_CONNECTING"},
    {161, "ONLINE_PLEASE_WAIT"},
    {163, "ONLINE_SEARCHING"},
    {164, "ONLINE_CREATING"},
    {165, "LOBBY_LEAVE_TEXT"},
    {166, "TILES_TITLE"},
    {167, "ENTRY_SHOP_TITLE"},
    {168, "ITEM_SHOP_TITLE"},
    {169, "LOBBY_STATUS"},
    {170, "ONLINE_LOG_CONNECTED"},
    {171, "ONLINE_LOG_DISCONNECTED"},
    {172, "ONLINE_LOG_NOTICE"},
    {173, "ONLINE_LOG_JOINED"},
    {174, "ONLINE_LOG_LEFT"},
    {175, "DIALOG_OK"},
    {177, "JOIN_WAIT"},
    {178, "ONLINE_NOT_SIGNED_IN"},
    {179, "ONLINE_NO_PRIVILEGE"},
    {180, "LIST_STATUS_SIGNED_OUT"},
    {183, "SAVE_NOTICE_SAVING"},
    {184, "SAVE_NOTICE_LOADING"},
    {185, "NOTICE_STORAGE"},
    {186, "NOTICE_WAIT"},
    {191, "RANKING_SIGNED_OUT"},
    {194, "SIGNIN_PROMPT_WAIT"},
    {195, "SIGNIN_PROMPT_PRESS"},
    {196, "SIGNIN_FIXED_TEXT"},
    {197, "NOTICE_TEXT"},
    {198, "PLAY_VALUE_SENT"},
    {206, "LEVEL_PROGRESS_LEVEL"},
    {207, "LEVEL_PROGRESS_POINTS"},
    {212, "LOBBY_FRIENDS"},
    {213, "LOBBY_SYSTEM"},
    {214, "LOBBY_TEAM"},
    {215, "LOBBY_REQUEST"},
    {216, "LOBBY_REQUEST_SENT"},
    {217, "LOBBY_MUTE"},
    {218, "LOBBY_UNMUTE"},
    {219, "LOBBY_GAMER_CARD"},
    {221, "PLAYERS_CAPTION"},
    {222, "PLAYERS_FIRST_HEADER"},
    {224, "PLAYERS_SECOND_HEADER"},
    {225, "LEVEL_PROGRESS_UNIT"},
    {227, "RESULT_TOTAL"},
    {230, "SLOT_NO_NAME"},
    {234, "OPTIONS_CAPTION"},
    {235, "OPTIONS_PREVIOUS"},
    {236, "OPTIONS_CHECK_FIRST"},
    {237, "OPTIONS_CHECK_SECOND"},
    {238, "OPTIONS_NEXT"},
    {239, "SETTINGS_VIEW"},
    {240, "CONSUMABLE_BUY_LABEL"},
    {241, "SHORTFALL_RUSH_TITLE"},
    {242, "SHORTFALL_RUSH_TEXT"},
    {243, "SHORTFALL_COIN_TITLE"},
    {244, "SHORTFALL_COIN_TEXT"},
    {245, "SHORTFALL_CLOSE"},
    {248, "LOBBY_LEAVE_TITLE"},
    {249, "EXIT_CONFIRM_TEXT"},
    {250, "RESTART_CONFIRM_TEXT"},
    {251, "RESULT_NOTICE_TITLE"},
    {252, "DIALOG_CLOSE"},
    {253, "PURCHASE_TITLE"},
    {254, "CONTINUE_TITLE"},
    {255, "CONTINUE_BUY"},
    {260, "SOCIAL_FRIENDS"},
    {261, "SOCIAL_EVERYONE"},
    {266, "COMMAND_THIRD"},
    {269, "ONLINE_MATCH_HOST"},
    {270, "ONLINE_NOTICE_LABEL"},
    {271, "ONLINE_SERVICE_FAILED"},
    {272, "ONLINE_LINK_FAILED"},
    {273, "ONLINE_SESSION_LOST"},
    {274, "ONLINE_QUERY_FAILED"},
    {275, "TIP_FIRST_TITLE"},
    {277, "TIP_FIRST_TEXT"},
    {278, "TIP_ITEM_CHOICE_TEXT"},
    {282, "TIP_ITEM_OWNED_TITLE"},
    {283, "TIP_ITEM_OWNED_TEXT"},
    {285, "TIP_SPARE_TITLE"},
    {286, "TIP_SPARE_TEXT"},
    {289, "TIP_ENTRIES_TEXT"},
    {291, "TIP_ENTRY_UNLOCKED_TEXT"},
    {293, "TIP_ENTRY_UPGRADING_TEXT"},
    {297, "TIP_CONSUMABLE_CHOSEN_TEXT"},
    {298, "FRAMED_NOTICE_TEXT"},
    {299, "MAIN_MENU_CREDITS"},
    {300, "CONSUMABLE_BUY_BUTTON"},
    {301, "CONSUMABLE_TEXT_5"},
    {302, "ENTRY_TEXT_0"},
    {303, "ENTRY_TEXT_1"},
    {304, "ENTRY_TEXT_2"},
    {305, "ENTRY_TEXT_3"},
    {306, "ENTRY_TEXT_4"},
    {307, "ENTRY_TEXT_5"},
    {308, "ITEM_KIND_SURVIVAL"},
    {309, "ITEM_KIND_ENDLESS"},
    {310, "ITEM_KIND_TIMED"},
    {311, "ITEM_KIND_FREE"},
    {312, "ITEM_KIND_OBJECTIVE"},
    {313, "ITEM_KIND_SHOTS"},
    {314, "ITEM_KIND_BEST"},
    {315, "ITEM_KIND_TEAMS"},
    {321, "ONLINE_KIND_TITLE_13"},
    {323, "ONLINE_KIND_TITLE_15"},
    {326, "ONLINE_NO_NETWORK"},
    {327, "LIST_STATUS_FAILED"},
    {331, "SOCIAL_DAILY_TITLE"},
    {332, "SOCIAL_DAILY_TEXT"},
    {333, "SOCIAL_ONLINE_TEXT"},
    {335, "SOCIAL_ONLINE_TITLE"},
    {336, "SOCIAL_ONLINE_OK"},
    {340, "LOBBY_STARTING"},
    {343, "INFO_TITLE_BASICS"},
    {344, "INFO_TITLE_KINDS"},
    {345, "CALLOUT_NO_ENTRY"},
    {346, "CALLOUT_NO_OWN_ENTRY"},
    {347, "CALLOUT_OWN_SCORE"},
    {348, "ONLINE_DISCONNECTED"},
    {349, "ENTRY_UPGRADE"},
    {350, "ITEM_PRICE"},
    {351, "ENTRY_TOP_LEVEL"},
    {352, "ITEM_TOP_LEVEL"},
    {353, "ENTRY_NOT_AVAILABLE"},
    {354, "RESULT_SCORE"},
    {355, "RESULT_NEW_BEST"},
    {357, "HUD_TOGETHER_CAPTION"},
    {358, "ENTRY_CHOOSE"},
    {359, "ITEM_USE"},
    {360, "CONTROLLER_MISSING"},
    {361, "CONTROLLER_MISSING_OTHER"},
    {362, "CONTROLLER_MISSING_PRIMARY"},
    {363, "PAGE_HINT"},
    {364, "SLOT_LABEL_1"},
    {365, "SLOT_LABEL_2"},
    {366, "SLOT_LABEL_3"},
    {367, "BUTTON_CANCEL"},
    {368, "SLOT_LABEL_4"},
    {369, "SLOT_LABEL_5"},
    {370, "INFO_LABEL"},
    {371, "ITEM_KIND_LABEL"},
    {372, "DIALOG_BACK"},
    {373, "SLOT_LABEL_6"},
    {375, "SLOT_LABEL_7"},
    {376, "ONLINE_NOTHING_TO_SEARCH"},
    {377, "SLOT_LABEL_8"},
    {378, "SLOT_LABEL_9"},
    {379, "SLOT_LABEL_10"},
    {381, "ONLINE_LIST_FAILED"},
    {382, "ONLINE_NO_GAME_FOUND"},
    {383, "ONLINE_GAME_NOT_FOUND"},
    {385, "ONLINE_SESSION_FAILED"},
    {386, "ITEM_UNLOCKED_TEXT"},
    {387, "ITEM_UNLOCKED_TITLE"},
    {388, "FLOW_NOTICE_A_TEXT"},
    {389, "FLOW_NOTICE_B_TEXT"},
    {390, "PLAY_BONUS_TIME"},
    {391, "INFO_A0_TEXT"},
    {392, "INFO_A1_TEXT"},
    {393, "INFO_A2_TEXT"},
    {394, "INFO_A3_TEXT"},
    {395, "INFO_A4_TEXT"},
    {396, "INFO_A5_TEXT"},
    {397, "ITEM_TEXT_0"},
    {398, "ITEM_TEXT_1"},
    {399, "ITEM_TEXT_2"},
    {400, "ITEM_TEXT_3"},
    {401, "ITEM_TEXT_4"},
    {402, "ITEM_TEXT_5"},
    {403, "ONLINE_BLOCKED_TITLE"},
    {404, "ONLINE_BLOCKED_TEXT"},
    {405, "RESULT_PLAY_AGAIN"},
    {406, "HUD_GOALS_REACHED"},
    {407, "HUD_PLAYER_OUT"},
    {408, "FOOTER_POINTS"},
    {409, "FOOTER_AWARDS"},
    {410, "PLAYER_NAME"},
    {411, "PLAYER_2_NAME"},
    {412, "PLAYER_3_NAME"},
    {413, "PLAYER_4_NAME"},
    {414, "RESULT_AWARDS_EARNED"},
    {415, "RESULT_NO_AWARD"},
    {416, "PROFILE_ERROR_TITLE"},
    {417, "PROFILE_ERROR_FRESH"},
    {418, "ECONOMY_TOKENS"},
    {421, "PAGE_TITLE_SUMMARY"},
    {422, "PAGE_TITLE_RESULTS"},
    {423, "PAGE_TITLE_CLIMB"},
    {424, "PAGE_TITLE_RANKINGS"},
    {427, "ONLINE_END_TITLE"},
    {428, "ONLINE_END_TEXT"},
    {430, "PROFILE_ERROR_DAMAGED"},
    {431, "PROFILE_ERROR_UNREADABLE"},
    {432, "PROFILE_ERROR_REFUSED"},
    {433, "ECONOMY_COINS"},
    {434, "STORAGE_REMOVED_TITLE"},
    {435, "STORAGE_REMOVED_TEXT"},
    {436, "STORAGE_REMOVED_CONTINUE"},
    {437, "STORAGE_REMOVED_RESTART"},
    {438, "SUMMARY_SCORE"},
    {439, "ECONOMY_BALANCE"},
    {440, "ENTRY_NAME_0"},
    {441, "ENTRY_NAME_1"},
    {442, "ENTRY_NAME_2"},
    {443, "ENTRY_NAME_3"},
    {444, "ENTRY_NAME_4"},
    {445, "ENTRY_NAME_5"},
    {446, "ENTRY_HOW_TO_UNLOCK"},
    {448, "LOBBY_START"},
    {450, "ITEM_BADGE_LABEL"},
    {451, "DIALOG_STANDARD_MESSAGE"},
    {452, "OUTCOME_WON"},
    {453, "OUTCOME_LOST"},
    {454, "OUTCOME_DRAW"},
    {455, "LOBBY_STATUS_TEAMS"},
    {456, "LOBBY_STATUS_RACE"},
    {457, "PROFILE_NOTICE_TITLE"},
    {458, "PROFILE_NOTICE_TEXT"},
    {459, "RECORD_SECOND_HEADING"},
    {460, "LAYOUT_MOVE"},
    {461, "LAYOUT_FIRE"},
    {462, "LAYOUT_AIM"},
    {463, "LAYOUT_BOOST"},
    {464, "LAYOUT_AIM_STICK"},
    {465, "LAYOUT_BOOST_TRIGGER"},
    {466, "LAYOUT_BOTH"},
    {467, "LAYOUT_CHOICE_A"},
    {468, "LAYOUT_CHOICE_B"},
    {476, "GROUP_CHOICE_4"},
    {477, "GROUP_CHOICE_5"},
    {478, "GROUP_CHOICE_6"},
    {479, "RESULT_PLAIN_TEXT"},
    {480, "KIND_TEAMS_LINE_1"},
    {483, "KIND_TEAMS_LINE_4"},
    {484, "KIND_TEAMS_BUTTON"},
    {485, "KIND_CLOSE"},
    {486, "KIND_RACE_LINE_1"},
    {487, "KIND_RACE_LINE_2"},
    {488, "KIND_RACE_LINE_3"},
    {489, "KIND_RACE_LINE_4"},
    {490, "KIND_RACE_BUTTON"},
    {491, "RESTART_CONFIRM_TITLE"},
    {492, "ENTRY_CHOSEN"},
    {493, "RESULT_PLAYS_LEFT"},
    {494, "ALLOWANCE_FRIENDS"},
    {495, "ENTRY_BUSY_TITLE"},
    {496, "ENTRY_LEVELLING"},
    {497, "ENTRY_RUNNING"},
    {498, "ENTRY_TIME_LEFT"},
    {499, "ENTRY_READY_IN"},
    {500, "ENTRY_BUSY_FINISH"},
    {501, "ENTRY_BUSY_WAITS"},
    {502, "ENTRY_FINISH_NOW"},
    {503, "CONSUMABLE_OWNED"},
    {505, "ALLOWANCE_HEADER"},
    {506, "ALLOWANCE_TITLE"},
    {508, "LOBBY_OWNER_LEFT"},
    {512, "SLOT_DIALOG_TITLE"},
    {513, "SLOT_WAIT"},
    {514, "SLOT_FAILED"},
    {515, "SLOT_INFO_ROW"},
    {516, "SLOT_INFO_TEXT"},
    {517, "CONTINUE_SCORE"},
    {519, "SHORTFALL_CONSUMABLE_TITLE"},
    {520, "CONSUMABLE_NAME_0"},
    {521, "CONSUMABLE_NAME_1"},
    {522, "CONSUMABLE_NAME_2"},
    {523, "CONSUMABLE_NAME_3"},
    {524, "CONSUMABLE_NAME_4"},
    {525, "CONSUMABLE_NAME_5"},
    {526, "CONSUMABLE_TEXT_0"},
    {527, "CONSUMABLE_TEXT_1"},
    {528, "CONSUMABLE_TEXT_2"},
    {529, "CONSUMABLE_TEXT_3"},
    {530, "CONSUMABLE_TEXT_4"},
    {531, "ONLINE_LINK_LOST_FIRST"},
    {532, "ONLINE_LINK_LOST_SECOND"},
    {533, "CONSUMABLE_NONE"},
    {534, "CONSUMABLE_CHOSEN"},
    {535, "KIND_TEAMS_LINE_2"},
    {536, "KIND_TEAMS_LINE_3"},
    {537, "LIST_STATUS_LOADING"},
    {539, "PAUSE_CHOICE_TITLE"},
    {540, "PAUSE_CHOICE_TEXT"},
    {541, "LINK_LOST_LEAVE"},
    {542, "LINK_LOST_STAY"},
    {543, "LIST_STATUS_OFFLINE"},
    {544, "PAUSE_CHOICE_CONTINUE"},
    {545, "PAUSE_CHOICE_RESTART"},
    {546, "SLOT_LIST_LEAVE"},
    {547, "SLOT_LIST_DONE"},
    {548, "MENU_LOCAL_JOIN"},
    {549, "MENU_BLOCKS"},
    {550, "MENU_INFO_BASICS"},
    {551, "MENU_INFO_KINDS"},
    {552, "LINK_LOST_TITLE"},
    {553, "LINK_LOST_TEXT"},
    {554, "ONLINE_GAME_FAILED"},
    {557, "CONTENT_REMOVED_TITLE"},
    {558, "CONTENT_REMOVED_TEXT"},
    {559, "CONTENT_DAMAGED_TITLE"},
    {560, "CONTENT_DAMAGED_TEXT"},
    // The rows that lead to the screens of the menus: the pause menu's held
    // resume, the item play's settings, the settings menu's saving notice
    // and command list.
    {469, "PAUSE_HOLD_RESUME"},
    {481, "ITEM_PLAY_SETTINGS"},
    {482, "MENU_SAVING"},
    {504, "MENU_COMMANDS"},
    {0, nullptr},
};

// The column headings of the text files, by language index: 0 English,
// 1 French, 2 Italian, 3 German, 4 Spanish.
inline constexpr int32_t kLanguageCount = 5;
inline constexpr const char* language_names[kLanguageCount] = {"en_US", "fr_FR", "it_IT", "de_DE", "es_ES"};

// The three text files, read in this order; later files win.
inline constexpr const char kTextFileFirst[] = "lang/gui.csv";
inline constexpr const char kTextFileSecond[] = "lang/messages.csv";
inline constexpr const char kTextFileThird[] = "lang/network.csv";
static_assert(sizeof kTextFileFirst - 1 == 12 && sizeof kTextFileSecond - 1 == 17 && sizeof kTextFileThird - 1 == 16);

// Given for ids outside the table.
inline constexpr const char kMessageTextFallback[] = "";
inline constexpr const char kMessageKeyFormat[] = "%s";
inline constexpr const char kMessageTextFormat[] = "%s";
inline constexpr const char kUnusedMessageFormat[] = "message text %s was never asked for\n";
inline constexpr const char kUnusedCountFormat[] = "%d message texts were never asked for\n";

// ---- Keyed texts and the text file format.

// Letter case: every text is stored upper-cased except the texts of the keys
// below, which are stored as written. (Read the other way, only the listed
// keys would be upper-cased; the broad folding is what the conversion-marker
// repair is for.)
inline constexpr bool kListedKeysKeepTheirCase = true;
inline constexpr size_t kVerbatimKeyCount = 17;
inline constexpr const char* kVerbatimKeys[kVerbatimKeyCount] = {
    "PLAYER_NAME",   "PLAYER_2_NAME", "PLAYER_3_NAME", "PLAYER_4_NAME", "LEGAL_NOTICE",  "CREDITS_TEXT",
    "ONLINE_TERMS",  "PRIVACY_TEXT",  "GAMERTAG_HINT", "SUPPORT_URL",   "HOME_URL",      "VERSION_TEXT",
    "COPYRIGHT_TEXT", "NAME_ENTRY_HINT", "CHAT_HINT", "EMAIL_HINT",    "SIGNATURE_TEXT",
};

// The quote of the splitter.
inline constexpr char kTextQuote = '"';
inline constexpr char kTextFieldSeparator = ',';
inline constexpr char kTextLineFeed = '\n';
inline constexpr char kTextCarriageReturn = '\r';

// Cleanup characters of headings, keys and texts: a trailing character
// dropped at the end, then an enclosing pair.
struct TextMarkers {
  char trailing;
  char opening;
  char closing;
};
inline constexpr TextMarkers kHeadingMarkers = {'\r', '"', '"'};
inline constexpr TextMarkers kKeyMarkers = {'\r', '"', '"'};
inline constexpr TextMarkers kValueMarkers = {'\r', '"', '"'};
// Texts of this language carry one character after their closing quote.
inline constexpr const char kAlternateCloseLanguage[] = "ja";

// A row without the chosen column.
inline constexpr const char kMissingTextPlaceholder[] = "<MISSING>";
static_assert(sizeof kMissingTextPlaceholder - 1 == 9);

// Escapes, replaced in this order: a written line break, a doubled quote and
// a soft break that is dropped.
struct TextEscape {
  const char* sequence;
  const char* replacement;
};
inline constexpr TextEscape kTextEscapes[3] = {{"\\n", "\n"}, {"\"\"", "\""}, {"\\-", ""}};

// Upper-casing turns the conversions %s and %d into these; they are put back.
inline constexpr const char kStringConversionMarker[] = "%S";
inline constexpr const char kIntegerConversionMarker[] = "%D";
inline constexpr char kStringConversionLetter = 's';
inline constexpr char kIntegerConversionLetter = 'd';
static_assert(kStringConversionMarker[1] != 's' && kIntegerConversionMarker[1] != 'd');

inline constexpr size_t kUpperWorkBufferSize = 20480;
// A code point is written only while this many bytes and a terminator fit.
inline constexpr size_t kUpperCodePointRoom = 4;

inline constexpr const char kKeyWithoutTextFormat[] = "no text for the key %s\n";

// What the log says of a text file that is missing or partly refused.
inline constexpr const char kTextFileMissingFormat[] = "text file {}: not found; its texts keep their keys";
inline constexpr const char kTextFileUnreadFormat[] = "text file {}: empty or unreadable; its texts keep their keys";
// Language files and font descriptors are read whole; one past this is no
// text of the game's.
inline constexpr uint64_t kTextFileLimit = 16u << 20;
inline constexpr const char kTextFileTooLargeFormat[] =
    "text file {}: {} bytes is more than the {} a text file may have; its texts keep their keys";
inline constexpr const char kFontFileTooLargeFormat[] =
    "font descriptor {}: {} bytes is more than the {} a descriptor may have; it is not read";
inline constexpr const char kTextFileRefusedFormat[] = "text file {}: {}";
inline constexpr const char kReportNoRows[] = "no rows (no line ends after the heading)";
inline constexpr const char kReportNoColumn[] = "the heading names no column for ";
inline constexpr const char kReportRowsRefused[] = " row(s) refused (the first on line ";
inline constexpr const char kReportOpenQuoteRows[] =
    " row(s) with a quote that is not closed, kept with the quote in their text (the first on line ";
inline constexpr const char kRefusedCutRow[] = "cut short by the file's end";
inline constexpr const char kRefusedKeyNotUtf8[] = "key not UTF-8";
inline constexpr const char kRefusedTextNotUtf8[] = "text not UTF-8";

// ---- Bitmap-font descriptors (the text form of the common bitmap-font
// format).

inline constexpr const char kFontInfoPrefix[] = "info face";
inline constexpr const char kFontCommonPrefix[] = "common lineHeight";
inline constexpr const char kFontPagePrefix[] = "page id";
inline constexpr const char kFontCharsCountPrefix[] = "chars c";
inline constexpr const char kFontCharPrefix[] = "char";
inline constexpr const char kFontKerningPrefix[] = "kerning first";
static_assert(sizeof kFontInfoPrefix - 1 == 9 && sizeof kFontCommonPrefix - 1 == 17 &&
              sizeof kFontPagePrefix - 1 == 7 && sizeof kFontCharsCountPrefix - 1 == 7 &&
              sizeof kFontCharPrefix - 1 == 4 && sizeof kFontKerningPrefix - 1 == 13);

inline constexpr const char kFontPaddingKey[] = "padding=";
inline constexpr const char kFontPaddingFormat[] = "padding=%d,%d,%d,%d";
inline constexpr const char kFontIdKey[] = "id=";
inline constexpr const char kFontIdFormat[] = "id=%u";
inline constexpr const char kFontXKey[] = "x=";
inline constexpr const char kFontXFormat[] = "x=%f";
inline constexpr const char kFontYKey[] = "y=";
inline constexpr const char kFontYFormat[] = "y=%f";
inline constexpr const char kFontWidthKey[] = "width=";
inline constexpr const char kFontWidthFormat[] = "width=%f";
inline constexpr const char kFontHeightKey[] = "height=";
inline constexpr const char kFontHeightFormat[] = "height=%f";
inline constexpr const char kFontXOffsetKey[] = "xoffset=";
inline constexpr const char kFontXOffsetFormat[] = "xoffset=%hd";
inline constexpr const char kFontYOffsetKey[] = "yoffset=";
inline constexpr const char kFontYOffsetFormat[] = "yoffset=%hd";
inline constexpr const char kFontXAdvanceKey[] = "xadvance=";
inline constexpr const char kFontXAdvanceFormat[] = "xadvance=%hd";
inline constexpr const char kFontLineHeightKey[] = "lineHeight=";
inline constexpr const char kFontLineHeightFormat[] = "lineHeight=%d";
inline constexpr const char kFontFirstKey[] = "first=";
inline constexpr const char kFontFirstFormat[] = "first=%d";
inline constexpr const char kFontSecondKey[] = "second=";
inline constexpr const char kFontSecondFormat[] = "second=%d";
inline constexpr const char kFontAmountKey[] = "amount=";
inline constexpr const char kFontAmountFormat[] = "amount=%d";
static_assert(sizeof kFontPaddingKey - 1 == 8 && sizeof kFontIdKey - 1 == 3 && sizeof kFontXKey - 1 == 2 &&
              sizeof kFontYKey - 1 == 2 && sizeof kFontWidthKey - 1 == 6 && sizeof kFontHeightKey - 1 == 7 &&
              sizeof kFontXOffsetKey - 1 == 8 && sizeof kFontYOffsetKey - 1 == 8 &&
              sizeof kFontXAdvanceKey - 1 == 9 && sizeof kFontLineHeightKey - 1 == 11 &&
              sizeof kFontFirstKey - 1 == 6 && sizeof kFontSecondKey - 1 == 7 && sizeof kFontAmountKey - 1 == 7);

// ---- UTF converters.

inline constexpr uint32_t kHighSurrogateFirst = 0xD800;
inline constexpr uint32_t kHighSurrogateLast = 0xDBFF;
inline constexpr uint32_t kLowSurrogateFirst = 0xDC00;
inline constexpr uint32_t kLowSurrogateLast = 0xDFFF;
inline constexpr uint32_t kHighestCodePoint = 0x10FFFF;
inline constexpr uint32_t kFirstSupplementary = 0x10000;
inline constexpr uint32_t kReplacementCharacter = 0xFFFD;
inline constexpr int kSurrogateHalfShift = 10;
inline constexpr uint32_t kSurrogateHalfMask = 0x3FF;

// Bytes following a lead byte (the five- and six-byte forms are counted and
// then refused as illegal).
inline constexpr uint8_t utf8_trailing_bytes[256] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5,
};

// Subtracted from a sequence's accumulated value, by trailing-byte count, to
// remove its marker bits.
inline constexpr uint32_t utf8_offsets[6] = {0x00000000u, 0x00003080u, 0x000E2080u,
                                             0x03C82080u, 0xFA082080u, 0x82082080u};

// ORed into the lead byte, by byte count.
inline constexpr uint8_t utf8_first_byte_mark[7] = {0x00, 0x00, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};

// ---- The line font.

inline constexpr int32_t kLineGlyphCount = 123;
inline constexpr int32_t kLineGlyphSegments = 22;

// Metrics of the built-in line font, in font units (x) and text heights (y).
inline constexpr float kLineLetterGap = 0.125f;        // G: after every character but the last
inline constexpr float kLineSmallScale = 0.75f;        // S: small capitals, both directions
inline constexpr float kLineKernAY = -0.09375f;        // K1: A-Y, Y-A
inline constexpr float kLineKernAT = -0.0625f;         // K2: A-T, T-A, F-A
inline constexpr float kLineKernAV = -0.03125f;        // K3: W-A, A-W, A-V, L-V, L-Y, V-A
inline constexpr float kLineKernLT = 0.0625f;          // K4: L-T and W before code 7
inline constexpr float kLineRaise = 0.25f;             // C1: = 1 - S, so small capitals sit on the line
inline constexpr float kTextHalf = 0.5f;               // H: style bit 1 height, centring
inline constexpr float kLineEndMarkerThreshold = -1.0f;  // a slot whose x1 is below this ends a glyph
inline constexpr float kLineEndMarker = -2.0f;
inline constexpr float kLine3dHalfWidth = 0.05f;       // half-width of 3-D text lines
inline constexpr float kLineOutlineSide = 1.0f;        // W1, W2: the outline drawer's shape values
inline constexpr float kLineOutlineHalfWidth = 1.0f;
inline constexpr uint8_t kLineKerningOffAtLoad = 0;

// Inline codes of line-font texts.
inline constexpr int32_t kLineCodeSymbolA = 3;  // first 4 segments plain, the rest gradient
inline constexpr int32_t kLineCodeStyleA = 4;   // toggles style bit 0 (raised)
inline constexpr int32_t kLineCodeSymbolB = 5;  // first 5 segments plain, the rest gradient
inline constexpr int32_t kLineCodeStyleB = 7;   // toggles style bit 1 (reduced)
inline constexpr int32_t kLineSymbolAPlain = 4;
inline constexpr int32_t kLineSymbolBPlain = 5;

// Kerning pairs, tested in this order; gap 1-4 names K1-K4, which replaces
// the letter gap.
struct LineKerningPair {
  int32_t c;
  int32_t next;
  int32_t gap;
};
inline constexpr LineKerningPair kLineKerningPairs[13] = {
    {'W', 'A', 3}, {'W', kLineCodeStyleB, 4}, {'A', 'W', 3}, {'A', 'V', 3}, {'A', 'T', 2},
    {'A', 'Y', 1}, {'L', 'V', 3},             {'L', 'Y', 3}, {'L', 'T', 4}, {'V', 'A', 3},
    {'T', 'A', 2}, {'F', 'A', 2},             {'Y', 'A', 1},
};

// Accented lower-case letters drawn as small capitals of their capitals:
// ranges of (first lower, first capital, count), then single pairs.
struct LineAliasRange {
  int32_t lower;
  int32_t capital;
  int32_t count;
};
inline constexpr LineAliasRange kLineAliasRanges[4] = {
    {224, 192, 16}, {241, 209, 6}, {248, 216, 5}, {156, 140, 1},
};

// The formatted drawers' buffer; longer results are cut to one less.
inline constexpr size_t kLineFormatBufferSize = 256;
// Prints a row item's text unchanged.
inline constexpr const char kTextRowFormat[] = "%s";

// ---- Bitmap text layout.

// Glyph flags.
inline constexpr uint32_t kGlyphBreak = 0x01;      // a break opportunity (space)
inline constexpr uint32_t kGlyphLineBreak = 0x02;  // a newline
inline constexpr uint32_t kGlyphFixed = 0x04;      // a tab: steps by the fixed advance
inline constexpr uint32_t kGlyphWhite = 0x10;
inline constexpr uint32_t kGlyphSpaceFlags = kGlyphWhite | kGlyphBreak;
inline constexpr uint32_t kGlyphNewlineFlags = kGlyphWhite | kGlyphLineBreak;
inline constexpr uint32_t kGlyphTabFlags = kGlyphWhite | kGlyphFixed;

// Start values of measured bounds; no text reaches them. The default line
// width of a text is the same value.
inline constexpr float kTextBoundsLarge = 1.0e9f;
inline constexpr float kTextDefaultLineWidth = kTextBoundsLarge;
// The fraction above which the pen snaps to the next whole pixel.
inline constexpr float kTextSnapThreshold = 0.5f;
// Of its glyphs the first three end a cut line.
inline constexpr const char kTextEllipsis[] = "...";
inline constexpr int32_t kTextEllipsisItems = 3;
// The outline quad's size against its glyph quad.
inline constexpr float kTextOutlineScale = 1.125f;
// Initial fixed advance of a text's parameters (the step of a tab, in font
// units before the scale is applied twice).
inline constexpr float kTextFixedAdvanceDefault = 24.0f;
// Non-zero stops every layout after its glyphs are built.
inline constexpr uint8_t kTextLayoutSwitchAtLoad = 0;

// ---- Font registry.

// Definitions whose path ends in this (any case) are bitmap fonts.
inline constexpr const char kFontFileExtension[] = "fnt";
inline constexpr size_t kFontExtensionRoom = 16;
// Laid out once at registration, so the glyphs of common characters exist.
inline constexpr const char kFontWarmUpText[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,:;!?'\"-+*/()%";

// Between the groups of three digits of a grouped number.
inline constexpr char kDigitGroupSeparator = ',';

// ---- Small text and time services.

// Hours, minutes and seconds; minutes and seconds.
inline constexpr const char kDurationHmsFormat[] = "%u:%02u:%02u";
inline constexpr const char kDurationMsFormat[] = "%u:%02u";
inline constexpr size_t kDurationTextSize = 32;
// The message ids of the 18-entry name list.
inline constexpr uint32_t kSlot18FirstMessage = 308;
inline constexpr uint32_t kSlot18Count = 18;

}  // namespace vantor
