// Read-only values of the network library: log tags and channels, time
// limits, default names and the sizes its formats fix.
#pragma once

#include <cstdint>

namespace vantor::net_constants {

// Level tags of the log dispatcher, one per level.
inline constexpr const char* kLevelTags[3] = {"info", "warn", "error"};
// Tag first, channel second.
inline constexpr const char kTagChannelFormat[] = "%s:%s";
inline constexpr const char kLogChannel[] = "net log";
inline constexpr const char kLogTooLong[] = "log text too long (%d)";
inline constexpr const char kTagChannelTooLong[] = "tag and channel too long (%s, %s)";
// Separators between the tokens of a channel or a filter.
inline constexpr const char kChannelDelimiters[] = " .:/";
inline constexpr const char kConsoleLevel1[] = "warning";
inline constexpr const char kConsoleLevel2[] = "error";
inline constexpr const char kConsoleLevelOther[] = "note";
inline constexpr const char kConsoleFormat[] = "%s(%d): %s: %s\n";
inline constexpr uint32_t kLogTextSize = 256;
inline constexpr uint32_t kTokenSize = 64;

// Channels of the library's modules.
inline constexpr const char kChannelCore[] = "net core";
inline constexpr const char kChannelBuffer[] = "net buffer";
inline constexpr const char kChannelBits[] = "net bits";
inline constexpr const char kChannelContainers[] = "net containers";
inline constexpr const char kChannelTransport[] = "net transport";
inline constexpr const char kChannelCrypto[] = "net crypto";
inline constexpr const char kChannelService[] = "net service";
inline constexpr const char kChannelConnection[] = "net service connection";
inline constexpr const char kChannelRequest[] = "net service request";
inline constexpr const char kChannelDispatch[] = "net service dispatch";
inline constexpr const char kChannelContext[] = "net service context";
inline constexpr const char kChannelP2p[] = "net p2p";
inline constexpr const char kChannelRegistry[] = "net p2p registry";
inline constexpr const char kChannelEndpoint[] = "net p2p endpoint";
inline constexpr const char kChannelSingleton[] = "net p2p singleton";
inline constexpr const char kChannelSession[] = "net p2p session";
inline constexpr const char kChannelHttp[] = "net http";

// Park-Miller: the seed that replaces 0.
inline constexpr uint32_t kParkMillerZeroSeed = 12195257;

// The hash tables' default maximum load factor.
inline constexpr float kHashDefaultLoad = 0.75f;

// Tag names, one per tag number 0..22; 16 and 17 share one text.
inline constexpr const char* kTagNames[23] = {
    "end",    "bool",   "tag2",  "u8",    "tag4",  "tag5",  "u16",   "i32",
    "u32",    "i64",    "u64",   "tag11", "ranged", "tag13", "tag14", "tag15",
    "text",   "text",   "tag18", "blob",  "absent", "tag21", "other"};
inline constexpr const char* kBitModeNames[2] = {"untagged", "tagged"};

// The any-address text of family 23.
inline constexpr const char kAnyAddressV6[] = "0.0.0.0";
inline constexpr uint32_t kUnsetAddressWord = 0x00FF00FFu;
inline constexpr uint32_t kPoison = 0xDEADBEEFu;

// Stream link to the service.
inline constexpr uint32_t kPreambleProtocol = 200;
inline constexpr uint8_t kHelloFlagsByte = 0x07;
inline constexpr uint32_t kLinkTimerValue = 60;
inline constexpr uint32_t kLinkTimerThird = 600;
inline constexpr uint32_t kFrameHeaderSize = 5;
inline constexpr uint32_t kConnectParamsSize = 160;
inline constexpr uint32_t kServiceRecordPackedSize = 128;
inline constexpr uint32_t kServiceRecordCheckedBytes = 121;
inline constexpr uint16_t kContextSizeLimit = 0xFFFF;
inline constexpr uint32_t kOptLimitLow = 100;
inline constexpr uint32_t kOptLimitHigh = 10000;

// Owning byte buffers: room in front of the data and behind it.
inline constexpr uint32_t kFrontReserve = 31;
inline constexpr uint32_t kTailReserve = 24;

// Rate limiter: the longest interval one refill counts, in milliseconds.
inline constexpr float kRefillBoundMs = 1.0e6f;

// Network singleton.
inline constexpr uint16_t kSettingsPort = 1000;
inline constexpr uint16_t kSettingsSecondPort = 3074;
inline constexpr const char* kSettingsNames[4] = {"title", "peer", "lobby", "match"};
inline constexpr float kEndpointSettingsFloat = 2.0f;
inline constexpr uint32_t kEndpointSettingsCount = 10;
inline constexpr float kManagerOptionsFloat = 0.5f;
inline constexpr uint32_t kManagerOptionsFirst = 100;
inline constexpr uint32_t kManagerOptionsThird = 5;
inline constexpr uint32_t kAddressTableSize = 32;
inline constexpr float kShutdownLimitSeconds = 1.0f;
inline constexpr uint32_t kShutdownSleepMs = 20;
inline constexpr uint32_t kQosWord = 16384;
inline constexpr float kQosRttScale = 0.001f;
inline constexpr float kQosResultLast = 1.0f;

// HTTP.
inline constexpr const char kHttpScheme[] = "http";
inline constexpr const char kHttpsScheme[] = "https://";
inline constexpr const char kHttpSchemeFull[] = "http://";
inline constexpr uint16_t kHttpPort = 80;
inline constexpr uint16_t kHttpsPort = 443;
inline constexpr uint32_t kHttpHostBuffer = 384;
// The record service and the message service, with their methods.
inline constexpr uint8_t kServiceRecords = 4;
inline constexpr uint8_t kMethodRecordWrite = 1;
inline constexpr uint8_t kMethodRecordIds = 3;
inline constexpr uint8_t kMethodRecordPage = 4;
inline constexpr uint8_t kMethodRecordPageB = 5;
inline constexpr uint8_t kMethodRecordMatrix = 11;
inline constexpr uint8_t kServiceMessages = 6;
inline constexpr uint8_t kMethodRecordBlob = 18;
inline constexpr uint32_t kRecordBlobLimit = 4096;
// The three code bytes of a reset parameter record.
inline constexpr uint8_t kParamCodeA = 85;
inline constexpr uint8_t kParamCodeB = 51;
inline constexpr uint8_t kParamCodeC = 34;
// The host alias store's texts as the alias message carries them.
inline constexpr uint32_t kAliasNameCapacity = 64;
inline constexpr uint32_t kAliasHostCapacity = 256;
// The service's own messages to the context: its public key and the hosts
// of its named services.
inline constexpr uint32_t kMessageServiceKey = 1005;
inline constexpr uint32_t kMessageHostAliases = 1006;
inline constexpr uint32_t kHttpHostField = 128;
inline constexpr uint32_t kHttpBufferSize = 1264;
inline constexpr uint32_t kHttpEarlySize = 128;
inline constexpr uint32_t kHttpLongHeader = 5056;
inline constexpr uint32_t kHttpChunkMax = 1252;
inline constexpr uint32_t kHttpSleepMs = 50;
inline constexpr uint32_t kHttpStackSize = 0x8000;
inline constexpr const char kHttpStatusPrefix[] = "HTTP";
inline constexpr const char kHttpHeaderEnd[] = "\r\n\r\n";
inline constexpr const char kHttpContentLength[] = "Content-Length:";
inline constexpr const char kHttpSecondField[] = "Transfer-Encoding:";
inline constexpr const char kHttpChunkFormat[] = "%x";
// A reply's chunked coding: the coding's name in the transfer-encoding
// field, the longest chunk-size line (size and extensions) and the most
// trailer bytes taken after the last chunk.
inline constexpr const char kHttpChunkedCoding[] = "chunked";
inline constexpr uint32_t kHttpChunkLineMax = 256;
inline constexpr uint32_t kHttpTrailerMax = 5056;
// Every request's own time-out, in seconds, until its owner sets another:
// the name lookup, the connect, the upload and each of the reply's two reads
// (header, body) must each end within it. 0.0 means no limit.
inline constexpr float kHttpTimeout = 15.0f;
// The result word of a request that ran out of time.
inline constexpr int32_t kHttpTimedOut = -14;


// Datagram connections.
inline constexpr const char kChannelConn[] = "net p2p connection";
// What reading received datagrams may log (their refusals are the sender's
// to cause): this many lines a window, then one line with the count of the
// rest once the window has passed.
inline constexpr float kRefusedLogWindowSeconds = 10.0f;
inline constexpr uint32_t kRefusedLogLinesPerWindow = 8;
inline constexpr const char kRefusedLogLeftOut[] =
    "connection: %u more lines about refused datagrams were left out of the log";
inline constexpr const char kChannelHost[] = "net p2p host";
inline constexpr const char kChannelWorker[] = "net worker";
inline constexpr uint32_t kPacketHeaderSize = 6;
inline constexpr uint32_t kPacketMinParse = 7;
inline constexpr uint32_t kPacketParseLimit = 100;
inline constexpr uint32_t kTokenRecordSize = 40;
inline constexpr uint32_t kTokenKeySize = 20;
inline constexpr uint32_t kConnectWindow = 15000;
inline constexpr uint32_t kMaxUserMessage = 1236;
inline constexpr uint32_t kReceiveBufferSize = 1288;
inline constexpr uint32_t kSendBufferSize = 1256;
inline constexpr uint32_t kWireOverhead = 28;
inline constexpr uint8_t kAttemptLimit = 5;
inline constexpr uint32_t kWindowSlots = 128;
inline constexpr int32_t kSegmentSize = 1288;
inline constexpr int32_t kLossFloor = 2576;
inline constexpr int32_t kIdleFloor = 5152;
inline constexpr float kIdleSeconds = 1.0f;
inline constexpr uint8_t kMaxSkips = 3;
inline constexpr int32_t kInitialWindow = 15000;
inline constexpr int32_t kInitialCwnd = 2576;
// Retransmission timeout: the first value, and K, the backoff factor that is
// also the ceiling.
inline constexpr float kInitialRetransmit = 0.5f;
inline constexpr float kRetransmitK = 4.0f;
// Round-trip estimate weights.
inline constexpr float kRttVarKeep = 0.75f;
inline constexpr float kRttVarGain = 0.25f;
inline constexpr float kRttKeep = 0.875f;
inline constexpr float kRttGain = 0.125f;
inline constexpr float kRttVarFirst = 0.5f;
inline constexpr float kRttVarFloor = 0.01f;
inline constexpr float kRetransmitMin = 0.2f;
// Connection timers, in seconds.
inline constexpr float kCloseTimeout = 5.0f;
inline constexpr float kRetryInterval = 0.5f;
inline constexpr float kSilenceTimeout = 15.0f;
inline constexpr float kKeepaliveInterval = 1.0f;
// The host's graceful stop, in seconds.
inline constexpr float kHostStopTimeout = 2.0f;
inline constexpr const char kPeerTextAddress[] = "%s";
inline constexpr const char kPeerTextPort[] = ":%u/%u";
inline constexpr uint32_t kWorkerStackSize = 32768;

// The session service and its methods.
inline constexpr uint8_t kServiceSession = 12;
inline constexpr uint8_t kMethodJoin = 1;
inline constexpr uint8_t kMethodSearch = 2;
inline constexpr uint8_t kMethodSearchIds = 3;
inline constexpr uint8_t kMethodPublish = 4;
inline constexpr uint8_t kMethodId = 5;

// The document service: a document's description, then its bytes.
inline constexpr uint8_t kServiceDocuments = 30;
inline constexpr uint8_t kMethodDocumentDescribe = 1;
inline constexpr uint8_t kMethodDocumentFetch = 2;

// The title service: its service query answers the service information.
inline constexpr uint8_t kServiceTitle = 31;
inline constexpr uint8_t kMethodServiceQuery = 1;
// The result code of a service query that succeeded.
inline constexpr uint32_t kServiceQueryOk = 700;
inline constexpr uint32_t kServiceParamsSize = 160;

// Sessions.
inline constexpr uint8_t kKindJoinRequest = 10;
inline constexpr uint8_t kKindJoinReply = 11;
inline constexpr uint8_t kKindMemberRecord = 12;
inline constexpr uint8_t kKindMemberList = 13;
inline constexpr uint8_t kKindSessionMessage = 30;
inline constexpr uint32_t kMaxMembers = 256;
inline constexpr const char kLinkNameHost[] = "host link";
inline constexpr const char kLinkNameSelf[] = "self link";
inline constexpr const char kLinkNameOwnHost[] = "own host link";
inline constexpr const char kLinkNameMember[] = "member %u";

}  // namespace vantor::net_constants
