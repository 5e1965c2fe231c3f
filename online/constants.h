// Read-only values of the platform and online services.
#pragma once

#include <cstdint>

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
inline constexpr const char kOpJoin[] = "join";
inline constexpr const char kOpSearch[] = "session search";
inline constexpr const char kOpConnectSession[] = "session connect";
inline constexpr const char kOpSessionCreate[] = "session creation";
inline constexpr const char kOpSessionTask[] = "session publication";
inline constexpr const char kOpIdTask[] = "id publication";
inline constexpr const char kOpSessionUpdate[] = "session update";
inline constexpr const char kOpFlag[] = "session flag";

// Messages of the join, the search and the connect operation.
inline constexpr uint32_t kMessageSessionEventOk = 272;
inline constexpr uint32_t kMessageNothingToSearch = 376;
inline constexpr uint32_t kMessageSearchFailed = 382;
inline constexpr uint32_t kMessageSessionNotFound = 383;
inline constexpr uint32_t kMessageLinkLostA = 531;
inline constexpr uint32_t kMessageLinkLostB = 532;

// The search asks for at most this many sessions.
inline constexpr uint32_t kSearchCapacity = 10;
inline constexpr uint32_t kSearchKind = 2;
// The local session's description.
inline constexpr uint32_t kSessionSlots = 8;
inline constexpr uint32_t kHostBlockLength = 42;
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

// Every 15th online step runs the session manager's periodic service.
inline constexpr uint32_t kSessionManagerCadence = 15;

}  // namespace vantor::online_constants
