// Read-only values of the platform and online services.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace vantor {

// Message texts of the fallback user names: the first for user 0 and any
// other index, the next three for users 1 to 3.
inline constexpr uint32_t kUserNameMessageFirst = 410;

// The platform text every request names.
inline constexpr const char kPlatformText[] = "desktop";

}  // namespace vantor

namespace vantor::online_constants {

// The damaged-disc screen's thread: priority unchanged, hardware thread 5.
inline constexpr uint32_t kDamagedDiscThreadCode = 5;
// The system screen is shown for user slot 0.
inline constexpr uint32_t kDamagedDiscUser = 0;
// Every colour target.
inline constexpr uint32_t kDamagedDiscClearFlags = 15;

// ---- Identity.
inline constexpr uint32_t kTitleId = 0x56414E54;
// The value every local player's info carries.
inline constexpr uint32_t kLocalPlayerTitleValue = 0x00000001;

// ---- Controllers: the mapping of stick and trigger values.
inline constexpr float kStickOffset = 0.0f;
inline constexpr float kStickScaleX = 1.0f / 32768.0f;
inline constexpr float kStickScaleY = 1.0f / 32768.0f;
inline constexpr float kTriggerScale = 1.0f / 255.0f;
inline constexpr uint32_t kControlCount = 18;
inline constexpr uint32_t kPadSlots = 4;
inline constexpr uint32_t kPadReadFlags = 1;
// The sum of one control over every controller.
inline constexpr float kControlSumLowerBound = -1.0f;
inline constexpr float kControlSumLowerValue = -1.0f;
inline constexpr float kControlSumUpperValue = 1.0f;
// Rumble: a level times the scale gives the motor speed.
inline constexpr float kRumbleScale = 65535.0f;
inline constexpr float kRumbleLowSpeed = 0.0f;
inline constexpr float kRumbleHighSpeed = 65535.0f;
inline constexpr uint16_t kButtonA = 0x1000;
inline constexpr uint16_t kButtonB = 0x2000;

// ---- Users.
inline constexpr int32_t kUserRecordRoom = 3;  // records after the default one
inline constexpr uint32_t kXuidTypeMask = 7;
inline constexpr uint32_t kNameBufferSize = 16;
inline constexpr int32_t kSigninGraceRefreshes = 120;
inline constexpr int32_t kDefaultNameMessage = 47;
inline constexpr const char kDefaultNameFormat[] = "%s%d";
inline constexpr const char kUserNameFormat[] = "%s";
inline constexpr uint32_t kOptionsSettingId = 0x10040024;
inline constexpr uint32_t kMultiplayerPrivilege = 254;
inline constexpr uint32_t kPresenceContext = 0x8001;
inline constexpr uint32_t kSessionModeContext = 0x800B;
inline constexpr uint32_t kSessionMemberContext = 0x800A;
inline constexpr uint32_t kPresenceInactive = 6;
// The presence value of an active user per mode 0-6.
inline constexpr uint32_t kPresenceValues[7] = {0, 1, 3, 2, 7, 4, 5};
inline constexpr uint32_t kSigninPanes = 1;

// ---- Notifications.
inline constexpr uint64_t kNotifyAreas = 7;
inline constexpr uint32_t kNotifySystemUi = 0x00000009;
inline constexpr uint32_t kNotifySigninChanged = 0x0000000A;
inline constexpr uint32_t kNotifyStorageChanged = 0x0000000B;
inline constexpr uint32_t kNotifyProfileChanged = 0x0000000E;
inline constexpr uint32_t kNotifyMuteListChanged = 0x00000011;
inline constexpr uint32_t kNotifyConnectionChanged = 0x02000001;
inline constexpr uint32_t kConnectionEstablished = 0x001510F0;
inline constexpr uint32_t kNotifyInviteAccepted = 0x02000002;
inline constexpr uint32_t kNotifyContentInstalled = 0x02000007;
inline constexpr uint32_t kNotifyFriendsPresence = 0x04000001;
inline constexpr uint32_t kNotifyFriendAdded = 0x04000002;
inline constexpr uint32_t kNotifyFriendRemoved = 0x04000003;
inline constexpr uint32_t kDeviceNotConnected = 1167;

// ---- Requests and their threads.
inline constexpr uint32_t kWorkerCode = 5;  // hardware thread 5, priority unchanged
inline constexpr uint32_t kWorkerStackSize = 0x4000;
inline constexpr const char kSessionWorkerName[] = "Platform Session Worker";
inline constexpr const char kStorageWorkerName[] = "Platform Storage Worker";
inline constexpr const char kHandleCloseName[] = "Handle Close Worker";
inline constexpr uint32_t kStatsPropertyId = 0x20000001;
inline constexpr uint8_t kStatsDataType = 2;
inline constexpr uint32_t kSessionFlagsWithStats = 0x706;
inline constexpr uint32_t kFriendsCount = 100;
inline constexpr uint32_t kAchievementsCount = 12;
inline constexpr uint32_t kPlayerStatsIdentities = 101;
inline constexpr uint32_t kStatsViewsPerRead = 5;
inline constexpr uint32_t kStatsColumns = 64;

// ---- Content.
inline constexpr uint32_t kContentItems = 10;
inline constexpr uint32_t kRecordBytes = 46080;
inline constexpr uint32_t kOpenExisting = 3;
inline constexpr uint32_t kFileAttributesNormal = 128;
inline constexpr uint32_t kShareRead = 1;
inline constexpr uint32_t kCreateAlways = 2;
inline constexpr const char kSavedGameRoot[] = "save";
// The saved-game package the record is written into, and its display name:
// message 205 through the format.
inline constexpr const char kSavedGameFileName[] = "vantor_save";
inline constexpr const char kSavedGameDisplayFormat[] = "%s";
inline constexpr int32_t kSavedGameDisplayText = 205;
inline constexpr const char kRecordFilePath[] = "save:\\record.bin";
inline constexpr const char kMountRootFormat[] = "dlc%u";
inline constexpr const char kMountSearchFormat[] = "%s:\\";
inline constexpr const char kReleaseSearchFormat[] = "%s:\\";
inline constexpr uint32_t kRootNameSize = 32;
// A root name with the search-root format around it.
inline constexpr uint32_t kSearchPathSize = kRootNameSize + 4;
inline constexpr uint32_t kSearchRootLimit = 10;
inline constexpr uint32_t kErrorAccessDenied = 5;
inline constexpr uint32_t kErrorInvalidName = 123;
inline constexpr uint32_t kErrorFileCorrupt = 1392;
inline constexpr uint32_t kErrorNoMoreFiles = 0x80070012;
inline constexpr uint32_t kErrorPackageCorrupt = 0x80070570;

// ---- The platform session.
inline constexpr uint32_t kPlatformSessionFlags = 0x2A;
inline constexpr uint32_t kPlatformSessionFlagsType2 = 0x22A;
inline constexpr uint32_t kPlatformSessionHostFlag = 0x1;
inline constexpr uint32_t kPlatformSessionProbeFlags = 0x2B;
inline constexpr uint32_t kPlatformSessionPublicSlots = 8;
// The event the online services' listeners get when the session fails.
inline constexpr uint32_t kPlatformSessionFailedMessage = 385;

// ---- Dialogs: the damaged-content message's format text.
inline constexpr int32_t kContentErrorFormat = 560;
inline constexpr uint32_t kDialogMessageSize = 256;

// ---- Online services.
// Message texts of the online services' events.
inline constexpr uint32_t kMessageNotSignedIn = 178;
inline constexpr uint32_t kMessageNoPrivilege = 179;
inline constexpr uint32_t kMessageLinkFailed = 272;
inline constexpr uint32_t kMessageSessionFailed = 273;
inline constexpr uint32_t kMessageQueryFailed = 274;
inline constexpr uint32_t kMessageNoNetwork = 326;
inline constexpr uint32_t kMessageDisconnected = 348;

// Names of the queued operations.
inline constexpr const char kOpSignin[] = "signin check";
inline constexpr const char kOpNetworkStart[] = "network start";
inline constexpr const char kOpSessionA[] = "session layer a";
inline constexpr const char kOpConnect[] = "service connection";
inline constexpr const char kOpSessionC[] = "session layer c";
inline constexpr const char kOpContextTask[] = "context task";
inline constexpr const char kOpGenerationSync[] = "generation sync";
inline constexpr const char kOpServiceQuery[] = "service query";
inline constexpr const char kOpContextQuery[] = "context query";
inline constexpr const char kOpUpload[] = "progress upload";
// The name of the context's interface the context task goes through.
inline constexpr const char kContextInterfaceName[] = "title context";
inline constexpr const char kOpJoin[] = "join";
inline constexpr const char kOpSearch[] = "session search";
inline constexpr const char kOpConnectSession[] = "session connect";
inline constexpr const char kOpSessionCreate[] = "session creation";
inline constexpr const char kOpSessionTask[] = "session publication";
inline constexpr const char kOpIdTask[] = "id publication";
inline constexpr const char kOpSessionUpdate[] = "session update";
inline constexpr const char kOpFlag[] = "session flag";
inline constexpr const char kOpFriends[] = "friends documents";
inline constexpr const char kOpEnumeration[] = "record enumeration";
inline constexpr const char kOpLeaveWatch[] = "session leave watch";
inline constexpr const char kOpEnumerator[] = "session players";
inline constexpr const char kOpRequestA[] = "service request a";
inline constexpr const char kOpRequestB[] = "service request b";
inline constexpr const char kOpDocumentDownload[] = "document download";
// The title's document of keyed texts: where it is asked for, its name,
// the type it must have and the most bytes taken.
inline constexpr const char kDocumentServiceName[] = "documents";
inline constexpr const char kDocumentName[] = "title_texts";
inline constexpr const char kDocumentExpectedType[] = "application/json";
inline constexpr uint32_t kDocumentSizeLimit = 1u << 20;
inline constexpr const char kDocumentDescribeFailedText[] = "The title document could not be looked up.";
inline constexpr const char kDocumentTypeFailedText[] = "The title document is not of the expected type.";
inline constexpr const char kDocumentFetchFailedText[] = "The title document could not be downloaded.";
// What a failed request of either kind tells its listeners.
inline constexpr const char kRequestAFailedText[] = "The online service refused the request.";
inline constexpr const char kRequestBFailedText[] = "The online service could not be reached.";

// Messages of the join, the search and the connect operation.
inline constexpr uint32_t kMessageSessionEventOk = 272;
inline constexpr uint32_t kMessageNothingToSearch = 376;
inline constexpr uint32_t kMessageEnumerationFailed = 381;
inline constexpr uint32_t kMessageSearchFailed = 382;
// A hosted session whose platform session did not become ready in time.
inline constexpr uint32_t kMessageSessionTimedOut = 382;
inline constexpr uint32_t kMessageSessionNotFound = 383;
inline constexpr uint32_t kMessageLinkLostA = 531;
inline constexpr uint32_t kMessageLinkLostB = 532;

// The search asks for at most this many sessions.
inline constexpr uint32_t kSearchCapacity = 10;
inline constexpr uint32_t kSearchKind = 2;
// The local session's description.
inline constexpr uint32_t kSessionSlots = 8;
inline constexpr uint32_t kHostBlockLength = 42;
// How long a hosted session may take to become ready.
inline constexpr float kSessionCreateTimeoutSeconds = 30.0f;
// The share of its slots a session may fill and still report itself
// ready to the service.
inline constexpr float kReadinessRatingLimit = 0.875f;
// The texts behind the version hash and the session kind id.
inline constexpr const char kVersionTextA[] = "vantor";
inline constexpr const char kVersionTextB[] = "1.0";
inline constexpr const char kSessionKindA[] = "title";
inline constexpr const char kSessionKindB[] = "multiplayer";

// The title's service: its id, its record word and the text the
// title-server lookup asks for.
inline constexpr uint32_t kServiceId = 0x5A1E0001;
inline constexpr uint32_t kServiceRecordWord = 0x00010003;
inline constexpr const char kServiceInfoText[] = "vantor online";
inline constexpr uint16_t kTitleServerPort = 1020;
inline constexpr uint32_t kTitleServerRecords = 10;

// Time limits of the service link, in seconds.
inline constexpr float kConnectTimeout = 10.0f;
inline constexpr float kKeepAliveInterval = 5.0f;
inline constexpr float kReceiveTimeout = 30.0f;

// Gamer pictures: the pixel buffer of one read (32 rows of a 256-byte
// pitch), the attempts of a local read, the people one profile read
// resolves and the calls a local request makes while its read does not start.
inline constexpr uint32_t kPicturePitch = 256;
inline constexpr uint32_t kPictureBufferSize = 8192;
inline constexpr uint32_t kPictureReadAttempts = 5;
inline constexpr uint32_t kPictureProfileReadPeople = 4;
inline constexpr uint32_t kPictureLocalRequestCalls = 5;

// The friends list: how many friends one enumeration asks for, the list's
// limit, the system friend entry's fields, the members and key prefix of the
// online friends reply, and the 64-bit name hash (FNV-1a over at most 64
// lower-cased characters).
inline constexpr uint32_t kFriendsEnumerated = 100;
inline constexpr uint32_t kFriendsMax = 100;
inline constexpr size_t kFriendEntryIdOffset = 0;
inline constexpr size_t kFriendEntryTagOffset = 8;
inline constexpr size_t kFriendEntryStateOffset = 24;
inline constexpr const char kFriendsReplyMarker[] = "friends";
inline constexpr const char kFriendsReplyList[] = "list";
inline constexpr const char kFriendsReplyName[] = "name";
inline constexpr const char kFriendsReplyKey[] = "id";
inline constexpr const char kFriendsReplySecond[] = "status";
inline constexpr const char kFriendsKeyPrefix[] = "friend:";

// The record catalogue and the leaderboards.
inline constexpr const char kFriendUnknownName[] = "unknown player";
inline constexpr const char kFriendUnknownDisplay[] = "Unknown player";
// A better record counts as recent for seven days.
inline constexpr uint32_t kRecentRecordSeconds = 604800;
inline constexpr const char kRowTextFormat[] = "%s";
inline constexpr int32_t kSubmitKind = 4;
// A read gives up ten seconds after sending; a friends read waits for the
// friends list for 600 of its starts.
inline constexpr uint64_t kReadTimeoutSeconds = 9;
inline constexpr int32_t kFriendsWaitSteps = 600;
inline constexpr const char kReadFailedText[] = "The online records could not be read.";
inline constexpr const char kReadTimeoutText[] = "The online records did not arrive in time.";
inline constexpr const char kEnumerationFailedText[] = "The online records could not be listed.";
// The friend ranking: the first of its six statistics boards and the
// score constants.
inline constexpr uint32_t kRankingFirstBoard = 0;
inline constexpr double kRankingK = 1.0;
inline constexpr double kRankingA0 = 0.002;
inline constexpr double kRankingA1 = 0.001;
inline constexpr double kRankingA2 = 0.004;
inline constexpr double kRankingA3 = 0.003;
inline constexpr double kRankingN = 6.0;
inline constexpr double kRankingS = 100.0;
// The request id of the friends' record enumeration.
inline constexpr int32_t kFriendsEnumerationRequest = 0;
// Batch reads: groups of twenty boards per user.
inline constexpr float kBatchGroupFactor = 0.05f;
// Progress documents' data blocks: at most this many decoded bytes.
inline constexpr uint32_t kImportDataMax = 128;

// Awards: the game's award ids and the title's achievements, ended by the
// pair whose award id is 34; a failed write is tried five more times.
inline constexpr uint32_t kAwardMapEnd = 34;
inline constexpr std::pair<uint32_t, int32_t> award_achievement_map[] = {
    {0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 10}, {10, 11}, {11, 12},
    {12, 13}, {13, 14}, {14, 15}, {15, 16}, {16, 17}, {17, 18}, {18, 19}, {19, 20}, {20, 21}, {21, 22},
    {22, 23}, {23, 24}, {24, 25}, {25, 26}, {26, 27}, {27, 28}, {28, 29}, {29, 30}, {kAwardMapEnd, 0},
};
inline constexpr uint32_t kAwardRetries = 5;

// Voice chat: the unstarted worker's name, stack and hardware thread, the
// direct mode's flush age, threshold and piece, the queued mode's batch
// period, the processing mode handed to the voice library, the privileges,
// the capture size and the audio engine's processors.
inline constexpr const char kVoiceWorkerName[] = "voice chat";
inline constexpr uint32_t kVoiceWorkerStack = 102400;
inline constexpr uint32_t kVoiceWorkerThreadCode = 5;
inline constexpr float kVoiceFlushInterval = 0.2f;
inline constexpr uint32_t kVoiceFlushThreshold = 250;
inline constexpr uint32_t kVoiceFlushBuffer = 420;
inline constexpr uint32_t kVoiceBatchSteps = 15;
inline constexpr uint32_t kVoiceProcessingMode = 1;
inline constexpr uint32_t kCommunicationsPrivilege = 252;
inline constexpr uint32_t kFriendsOnlyPrivilege = 251;
inline constexpr uint32_t kVoiceCaptureSize = 1024;
inline constexpr uint32_t kVoiceAudioProcessors = 0x30;

// Session replication: the flag bit a read member sets, the host-moved
// call's key and name texts, the name of the no-call record, the call's
// stream size and the user index of a migration no local user hosts.
inline constexpr uint8_t kReplicatedReadFlag = 0x04;
inline constexpr const char kHostMovedCallKey[] = "platform_session_host_moved";
inline constexpr const char kHostMovedCallName[] = "PlatformSession::HostMoved";
inline constexpr const char kNoCallName[] = "";
inline constexpr uint32_t kReplicatedCallBuffer = 1280;
inline constexpr uint32_t kFollowHostUserIndex = 254;

// The platform helpers: the lookup table's pairs, ended by the pair whose
// key is 34 (never matched); the voice state entry's not-ready answer; the
// notice page's text and closing sound; the title's launch path.
inline constexpr int32_t kIdPairEnd = 34;
inline constexpr std::pair<int32_t, int32_t> kIdPairTable[] = {
    {0, 0}, {1, 1}, {2, 3}, {3, 2}, {4, 7}, {5, 4}, {6, 5}, {kIdPairEnd, -1},
};
inline constexpr uint32_t kVoiceStateNotReady = 0x807D0003u;
inline constexpr int32_t kNoticePageText = 175;
inline constexpr uint32_t kNoticePageSound = 27;
inline constexpr const char kTitleLaunchPath[] = "game:\\default.xex";

// Match awards: the bounds a participant must pass, and the twelve slots'
// text keys and values.
inline constexpr float kAwardRatioStart = 1.0f;
inline constexpr int64_t kAwardLowScoreStart = 10000;
inline constexpr int32_t kAwardCountBHighStart = 20;
inline constexpr int32_t kAwardCountBLowStart = 5;
inline constexpr int32_t kAwardCountAHighStart = 100;
inline constexpr int32_t kAwardCountALowStart = 5;
inline constexpr float kAwardRateHighStart = 0.5f;
inline constexpr float kAwardRateLowStart = 0.1f;
inline constexpr const char* kSlotLabelKeys[12] = {
    "award_sharpest", "award_gentlest", "award_busiest", "award_idlest",   "award_hunter", "award_pacifist",
    "award_fastest",  "award_slowest",  "award_keeper",  "award_gatherer", "award_winner", "award_taking_part",
};
inline constexpr int32_t kSlotLabelValues[12] = {100, 25, 75, 25, 75, 25, 50, 25, 50, 50, 150, 10};

// Every 15th online step runs the session manager's periodic service.
inline constexpr uint32_t kSessionManagerCadence = 15;

// The online game kind while none is chosen (kinds are 0 to 17).
inline constexpr uint32_t kNoGameKind = 18;

// The player slots' label keys and images.
inline constexpr int32_t kPlayerSlotCount = 12;
inline constexpr const char* kPlayerSlotKeys[kPlayerSlotCount] = {
    "PLAYER_SLOT_1", "PLAYER_SLOT_2", "PLAYER_SLOT_3", "PLAYER_SLOT_4",  "PLAYER_SLOT_5",  "PLAYER_SLOT_6",
    "PLAYER_SLOT_7", "PLAYER_SLOT_8", "PLAYER_SLOT_9", "PLAYER_SLOT_10", "PLAYER_SLOT_11", "PLAYER_SLOT_12"};
inline constexpr const char* kPlayerSlotImages[kPlayerSlotCount] = {
    "media/textures/slot_1.png", "media/textures/slot_2.png",  "media/textures/slot_3.png",
    "media/textures/slot_4.png", "media/textures/slot_5.png",  "media/textures/slot_6.png",
    "media/textures/slot_7.png", "media/textures/slot_8.png",  "media/textures/slot_9.png",
    "media/textures/slot_10.png", "media/textures/slot_11.png", "media/textures/slot_12.png"};

}  // namespace vantor::online_constants
