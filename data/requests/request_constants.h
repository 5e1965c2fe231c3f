// Read-only values of the request builders, the request pipeline, the
// pending notices and the picture downloads. The member names and fixed value
// texts are ours; their lengths are part of what the online service reads and
// are checked here at compile time.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantor {

// A fixed text with its length.
struct JsonText {
  const char* text;
  uint32_t length;
};

template <uint32_t Length, size_t N>
consteval JsonText fixed_text(const char (&text)[N]) {
  static_assert(N - 1 == Length, "a fixed request text has the wrong length");
  return {text, Length};
}

namespace request_text {

// The common head and the parameters object.
inline constexpr JsonText kKeyEventKind = fixed_text<9>("eventName");
inline constexpr JsonText kKeyDisplayName = fixed_text<6>("player");
inline constexpr JsonText kKeySession = fixed_text<9>("sessionId");
inline constexpr JsonText kKeyDateTime = fixed_text<14>("eventTimestamp");
inline constexpr JsonText kKeyParams = fixed_text<11>("eventParams");
inline constexpr JsonText kKeyPlatform = fixed_text<8>("platform");

// The player's three figures.
inline constexpr JsonText kKeyPlayCounter = fixed_text<9>("playCount");
inline constexpr JsonText kKeyAwardPoints = fixed_text<9>("starTotal");
inline constexpr JsonText kKeyBalance = fixed_text<6>("wallet");

// Screen exits and front-end actions.
inline constexpr JsonText kKeyScreen = fixed_text<6>("screen");
inline constexpr JsonText kKeyExitMethod = fixed_text<6>("method");
inline constexpr JsonText kExitMethodText = fixed_text<5>("close");
inline constexpr JsonText kKeyActionOrigin = fixed_text<6>("origin");
inline constexpr JsonText kActionOriginText = fixed_text<6>("menuUI");
inline constexpr JsonText kKeyActionCategory = fixed_text<8>("category");
inline constexpr JsonText kActionCategoryText = fixed_text<5>("input");
inline constexpr JsonText kKeyAction = fixed_text<6>("action");

// Currency transactions and the reward of a cleared level.
inline constexpr JsonText kKeySpentGroup = fixed_text<13>("currencySpent");
inline constexpr JsonText kKeyReceivedGroup = fixed_text<16>("productsReceived");
inline constexpr JsonText kKeyTransactionName = fixed_text<15>("transactionName");
inline constexpr JsonText kKeyTransactionType = fixed_text<15>("transactionType");
inline constexpr JsonText kTransactionTypeText = fixed_text<8>("purchase");
inline constexpr JsonText kKeyCurrencies = fixed_text<17>("virtualCurrencies");
inline constexpr JsonText kKeyItems = fixed_text<5>("items");
inline constexpr JsonText kKeyCurrencyWrapper = fixed_text<15>("virtualCurrency");
inline constexpr JsonText kKeyCurrencyName = fixed_text<19>("virtualCurrencyName");
inline constexpr JsonText kKeyCurrencyAmount = fixed_text<21>("virtualCurrencyAmount");
inline constexpr JsonText kKeyCurrencyType = fixed_text<19>("virtualCurrencyType");
inline constexpr JsonText kCurrencyNameText = fixed_text<5>("coins");
inline constexpr JsonText kCurrencyTypeText = fixed_text<5>("grind");
inline constexpr JsonText kKeyItemWrapper = fixed_text<4>("item");
inline constexpr JsonText kKeyItemAmount = fixed_text<10>("itemAmount");
inline constexpr JsonText kKeyItemType = fixed_text<8>("itemType");
inline constexpr JsonText kKeyItemName = fixed_text<8>("itemName");
inline constexpr JsonText kKeyReward = fixed_text<6>("reward");
inline constexpr JsonText kKeyRewardName = fixed_text<10>("rewardName");
inline constexpr JsonText kRewardNameText = fixed_text<7>("victory");
inline constexpr JsonText kKeyRewardProducts = fixed_text<14>("rewardProducts");
inline constexpr JsonText kScoreItemType = fixed_text<10>("scoreValue");
inline constexpr JsonText kScoreItemName = fixed_text<5>("score");
inline constexpr JsonText kResultItemType = fixed_text<15>("resultIndicator");
inline constexpr JsonText kResultItemName = fixed_text<10>("resultWord");
inline constexpr JsonText kAwardItemType = fixed_text<10>("awardValue");
inline constexpr JsonText kAwardItemName = fixed_text<5>("stars");

// Play starts and level results.
inline constexpr JsonText kKeyFlag = fixed_text<10>("isTutorial");
inline constexpr JsonText kKeyLevelText = fixed_text<11>("missionName");
inline constexpr JsonText kKeyFirstItem = fixed_text<8>("mainItem");
inline constexpr JsonText kKeySecondItem = fixed_text<6>("addons");
inline constexpr JsonText kKeyScoreText = fixed_text<8>("runScore");
inline constexpr JsonText kKeyResultWord = fixed_text<10>("resultWord");
inline constexpr JsonText kKeyScoreTable = fixed_text<10>("scoreTable");
inline constexpr JsonText kScoreTableText = fixed_text<11>("levelScores");
inline constexpr JsonText kKeyPlayKind = fixed_text<9>("matchType");
inline constexpr JsonText kKeyPlayName = fixed_text<9>("matchName");
inline constexpr JsonText kKeyPlayNameAgain = fixed_text<7>("mapName");
inline constexpr JsonText kKeyPlayMode = fixed_text<9>("matchMode");
inline constexpr JsonText kKeyClient = fixed_text<6>("client");
inline constexpr JsonText kClientText = fixed_text<11>("desktopGame");

// Item changes and raised counts.
inline constexpr JsonText kKeyItemChange = fixed_text<11>("stateChange");
inline constexpr JsonText kKeyItemChanged = fixed_text<11>("itemChanged");
inline constexpr JsonText kKeySubject = fixed_text<9>("counterId");
inline constexpr JsonText kKeyPreviousValue = fixed_text<17>("levelBeforeChange");
inline constexpr JsonText kKeyNewValue = fixed_text<13>("newLevelValue");
inline constexpr JsonText kKeySubjectAgain = fixed_text<7>("counter");

// Event kinds, builders 1 to 16.
inline constexpr JsonText kEventKind[17] = {
    {"", 0},
    fixed_text<12>("installEvent"),
    fixed_text<9>("firstPlay"),
    fixed_text<11>("profileLoad"),
    fixed_text<9>("gameClose"),
    fixed_text<7>("backOut"),
    fixed_text<13>("menuSelection"),
    fixed_text<11>("transaction"),
    fixed_text<14>("playStartStats"),
    fixed_text<16>("missionCompleted"),
    fixed_text<13>("missionFailed"),
    fixed_text<12>("missionStart"),
    fixed_text<8>("matchWon"),
    fixed_text<9>("matchLost"),
    fixed_text<15>("itemStateChange"),
    fixed_text<13>("levelIncrease"),
    fixed_text<6>("scored"),
};

// Number texts: the date-time text from year, month, day, hour, minute,
// second and 0; the session's start time; the start word, entry index, score
// and mode texts.
inline constexpr char kDateTimeFormat[] = "%04d-%02d-%02dT%02d:%02d:%02d.%03d";
inline constexpr char kSessionSeparator[] = "-";
inline constexpr char kSessionTimeFormat[] = "%lld";
inline constexpr char kStartWordFormat[] = "%u";
inline constexpr char kEntryFormat[] = "%d";
inline constexpr char kScoreLowFormat[] = "%u";
inline constexpr char kScoreFormat[] = "%llu";
inline constexpr char kModeFormat[] = "%u";
inline constexpr size_t kNumberTextBytes = 128;
inline constexpr size_t kDateTimeBytes = 64;

// Name lookups.
inline constexpr const char* kItemNamesA[6] = {"ENTRY_A", "ENTRY_B", "ENTRY_C", "ENTRY_D", "ENTRY_E", "ENTRY_F"};
inline constexpr const char* kItemNamesB[6] = {"UPGRADE_A", "UPGRADE_B", "UPGRADE_C",
                                               "UPGRADE_D", "UPGRADE_E", "UPGRADE_F"};
inline constexpr const char kItemNameDefault[] = "NONE";
inline constexpr const char* kPlayKindNames[18] = {
    "PLAY_00", "PLAY_01", "PLAY_02", "PLAY_03", "PLAY_04", "PLAY_05", "PLAY_06", "PLAY_07", "PLAY_08",
    "PLAY_09", "PLAY_10", "PLAY_11", "PLAY_12", "PLAY_13", "PLAY_14", "PLAY_15", "PLAY_16", "PLAY_17"};
inline constexpr const char kPlayKindDefault[] = "PLAY_NONE";
inline constexpr const char* kActionNames[40] = {
    "ACTION_00", "ACTION_01", "ACTION_02", "ACTION_03", "ACTION_04", "ACTION_05", "ACTION_06", "ACTION_07",
    "ACTION_08", "ACTION_09", "ACTION_10", "ACTION_11", "ACTION_12", "ACTION_13", "ACTION_14", "ACTION_15",
    "ACTION_16", "ACTION_17", "ACTION_18", "ACTION_19", "ACTION_20", "ACTION_21", "ACTION_22", "ACTION_23",
    "ACTION_24", "ACTION_25", "ACTION_26", "ACTION_27", "ACTION_28", "ACTION_29", "ACTION_30", "ACTION_31",
    "ACTION_32", "ACTION_33", "ACTION_34", "ACTION_35", "ACTION_36", "ACTION_37", "ACTION_38", "ACTION_39"};
inline constexpr const char kActionNameDefault[] = "ACTION_NONE";

// The members a reply must have for reply_int_read: present, numeric, read.
inline constexpr char kReplyPresentKey[] = "result";
inline constexpr char kReplyNumberKey[] = "code";
inline constexpr char kReplyValueKey[] = "value";

}  // namespace request_text

// The request document's root text, the body copy's format and the type text
// the client sends with the body.
inline constexpr char kRequestRootText[] = "{}";
inline constexpr char kRequestBodyCopyFormat[] = "%s";
inline constexpr char kRequestTypeText[] = "application/json";

// The request pipeline. A request makes one attempt and up to five retries,
// each retry with a response buffer twice as large.
inline constexpr uint32_t kRequestRetries = 5;
// A retry waits this long after the first failed attempt, twice as long
// after each further one (1, 2, 4, 8 and 16 seconds), so a service that is
// down for a moment is not asked six times within a tenth of a second.
inline constexpr double kRequestRetryDelaySeconds = 1.0;
inline constexpr uint32_t kRequestResponseCapacity = 1024;
inline constexpr uint32_t kRequestStatusDone = 2;
inline constexpr uint32_t kRequestCodeNoContent = 204;
// The base address the signature follows, and the longest signing text.
inline constexpr size_t kRequestBaseAddressLength = 87;
inline constexpr size_t kRequestSigningTextMax = 35;
// Requests queued and not yet finished. Offline they wait for the network;
// past this many a new request is dropped, so the list stays bounded.
inline constexpr uint32_t kRequestsPendingMax = 64;

// The settings of the online service's deployment.
inline constexpr char kRequestBaseAddressFlag[] = "request_base_address";
inline constexpr char kRequestSigningTextFlag[] = "request_signing_text";

// Pending notices: the one-time tip asked for when the list stops being
// empty, and the message every notice job shows.
inline constexpr uint32_t kPendingNoticeTip = 22;
inline constexpr uint32_t kNoticeKindJob = 1;
inline constexpr uint32_t kNoticeKindHook = 0;

// Picture downloads.
inline constexpr uint32_t kPictureResponseCapacity = 2048;
inline constexpr uint32_t kPictureRetries = 5;
inline constexpr char kPicturePlaceholderName[] = "picture_placeholder";
inline constexpr char kPictureDefaultName[] = "picture_default";
inline constexpr char kPictureKeyPrefix[] = "u:";

// The request entries' icons: the named image prefix + key + suffix.
inline constexpr char kRequestIconPrefix[] = "social/request_";
inline constexpr char kRequestIconSuffix[] = ".png";

// Keyed texts: the characters of a key past this many are ignored.
inline constexpr uint32_t kKeyTextChars = 128;

}  // namespace vantor
