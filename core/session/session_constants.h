// Values of the shared-object layer and the session manager: sentinels,
// sizes, type names and the scale factors of the session clock and meters.
// Every machine of a session must use the same values.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantor::session_constants {

// An absent object key; also the header id that addresses no object and the
// key of a call that cannot be made.
inline constexpr uint32_t kNoKey = 0x00000000u;
inline constexpr uint32_t kNoObjectId = kNoKey;
// An absent base key: the name key of an empty base name.
inline constexpr uint32_t kNoBaseKey = 0xFFFFFFFFu;
// The group key that stands for every group (an announcement of the machine).
inline constexpr uint32_t kNoneKey = 0xFFFFFFFEu;

inline constexpr int32_t kNoSlot = -1;
inline constexpr int32_t kSlotCount = 8;

// Flags word of a shared object.
inline constexpr uint16_t kFlagWatchedMembers = 0x0001;
inline constexpr uint16_t kFlagReplicating = 0x0002;
inline constexpr uint16_t kFlagFullState = 0x0004;
inline constexpr uint16_t kFlagLocal = 0x0008;
inline constexpr uint16_t kFlagRegistered = 0x0010;

// Flags byte of a member.
inline constexpr uint8_t kMemberWatched = 0x01;
inline constexpr uint8_t kMemberChanged = 0x02;
inline constexpr uint8_t kMemberSendPending = 0x04;

// A member is addressed by one index byte and the entry count of a state
// record travels in one byte, so a list holds at most 255 members.
inline constexpr size_t kMaxMembers = 255;
inline constexpr size_t kMaxWatchedMembers = 255;

inline constexpr uint32_t kFirstObjectSerial = 1;
// Rate and priority of a new shared object.
inline constexpr float kObjectRateDefault = 1.0f;
// Seconds an open claim on an object's primary value may stay pending.
inline constexpr float kPrimaryValueTimeout = 1.0f;

// The full name of a registered object: base name, slot, second argument.
inline constexpr const char kRegisterNameFormat[] = "%s_%d_%u";
inline constexpr size_t kRegisterNameBuffer = 512;

inline constexpr size_t kGroupNameSize = 32;

// The creation payload on the wire: name block, data block, length, value.
inline constexpr size_t kPayloadHeadSize = 64;
inline constexpr size_t kPayloadDataSize = 128;
inline constexpr size_t kPayloadWireSize = kPayloadHeadSize + kPayloadDataSize + 4 + 8;
// Three words in front of a state record: base key, serial, type key.
inline constexpr size_t kStateRecordHeadSize = 12;

inline constexpr size_t kMessageBufferSize = 1280;

// Names hashed into the member classes' type keys.
inline constexpr const char kByteMemberTypeName[] = "ByteMember";
inline constexpr const char kCreationRecordTypeName[] = "CreationRecord";
inline constexpr const char kHolderWatcherTypeName[] = "HolderWatcher";

// Meters: bytes per millisecond to bytes per second, and milliseconds to
// seconds for the budget's refill.
inline constexpr float kRateScale = 1000.0f;
inline constexpr float kBudgetScale = 0.001f;
inline constexpr uint32_t kRateWindowMs = 1000;
inline constexpr float kSharedZero = 0.0f;
// Rate and capacity of a new send budget; a rate of 0 does not limit.
inline constexpr float kBudgetDefault = 0.0f;

inline constexpr float kSecondsPerMs = 0.001f;

// Session clock and manager sentinels.
inline constexpr uint32_t kNoDeadline = 0xFFFFFFFFu;
inline constexpr uint32_t kSyncSendNow = 0xFFFFFFFFu;

// A peer that has not been heard from for this long has left.
inline constexpr uint32_t kPeerTimeoutMs = 3750;
// A placed machine with peers sends at least this often: a quiet lobby still
// keeps every peer within its deadline.
inline constexpr uint32_t kKeepAliveMs = 1000;
// The host's time-sync schedule: a series of five samples 500 ms apart, and
// a longer pause after the last of a series.
inline constexpr uint32_t kSyncSeriesLength = 5;
inline constexpr uint32_t kSyncSpacingMs = 500;
inline constexpr uint32_t kSyncSeriesPauseMs = 2500;

// The network message type that carries one session message.
inline constexpr uint8_t kSessionNetMessageType = 30;
// Session messages: a 12-byte header and a body, at most 1280 bytes in all.
inline constexpr size_t kHeaderSize = 12;
inline constexpr size_t kMaxBodySize = kMessageBufferSize - kHeaderSize;
// Session message types.
inline constexpr uint8_t kTypeDelta = 0;
inline constexpr uint8_t kTypeFullState = 1;
inline constexpr uint8_t kTypeAnnounce = 2;
inline constexpr uint8_t kTypeObjectMessage = 3;
inline constexpr uint8_t kTypeStateRequest = 4;
inline constexpr uint8_t kTypeTimeSync = 5;
inline constexpr uint8_t kTypeValueTimed = 6;
inline constexpr uint8_t kTypeValueTargeted = 7;
inline constexpr uint8_t kTypeAcknowledge = 8;
// Header only; a receiver only takes it as word from its sender (every type
// from 9 on is ignored past the deadline's refresh).
inline constexpr uint8_t kTypeKeepAlive = 9;
// The type of the header written before an update is known.
inline constexpr uint8_t kTypePlaceholder = 255;
// The time-sync body and the bodies of the value messages.
inline constexpr size_t kTimeSyncMessageSize = kHeaderSize + 8;
inline constexpr size_t kValueBodyBufferSize = 128;

// The send context that sends to the whole session.
inline constexpr uint32_t kSendToWholeSession = 0;

// Milliseconds a priority rate counts in: rates are per second.
inline constexpr float kPriorityTimeScale = 0.001f;

// Arbitrated values: time-outs are seconds; an open claim is dropped
// unresolved once it is this old.
inline constexpr float kMsPerSecond = 1000.0f;
inline constexpr uint32_t kClaimClearMs = 2000;

// The name of a call that cannot be made, and of every listener entry.
inline constexpr const char kEmptyMethodName[] = "";
inline constexpr const char kListenerEntryName[] = "listener";
// Type names hashed into the value bindings' type keys.
inline constexpr const char kValueBindingU32TypeName[] = "ValueBindingU32";
inline constexpr const char kValueBindingFloatTypeName[] = "ValueBindingFloat";
inline constexpr const char kValueBindingVec4TypeName[] = "ValueBindingVec4";
// The text of three record words.
inline constexpr char kThreeWordsFormat[] = "%u %u %u";
inline constexpr size_t kThreeWordsTextSize = 40;
inline constexpr const char kNamedU64EventTypeName[] = "NamedU64Event";


// The session layer: the roster, its members and the game session.
inline constexpr const char kRosterName[] = "session_roster";
inline constexpr const char kMemberTypeName[] = "SessionMember";
inline constexpr const char kGameSessionName[] = "game_session";
// A member is one block of this size in the title's memory.
inline constexpr uint32_t kMemberAllocationSize = 416;
inline constexpr size_t kDisplayNameSize = 64;
inline constexpr int32_t kTeamWaiting = -1;
inline constexpr size_t kTeamCapacity = 4;
inline constexpr size_t kWaitingCapacity = 8;

// Remote methods of a member and of the game session: the key is the name's
// key, the text is the descriptor's name.
inline constexpr const char kMemberSetTeamMethod[] = "member.set_team";
inline constexpr const char kMemberMuteBitMethod[] = "member.toggle_mute_bit";
inline constexpr const char kMemberTimeStampMethod[] = "member.time_stamp";
inline constexpr const char kMemberVoiceMethod[] = "member.receive_voice";
inline constexpr const char kSessionClaimSlotMethod[] = "session.claim_slot";
inline constexpr const char kSessionDeadlineMethod[] = "session.set_deadline";
inline constexpr const char kSessionSlotsMethod[] = "session.set_slots";
inline constexpr const char kSessionPlayMarkMethod[] = "session.play_mark";
inline constexpr const char kSessionDataIdMethod[] = "session.set_data_id";
// The name of the game session's handler record.
inline constexpr const char kSessionHandlerName[] = "notice";

// A free slot of the game session's slot table.
inline constexpr uint32_t kSlotFree = 0xFFFFFFFFu;
// What the online services' listeners are told when the host leaves in mode 2.
inline constexpr uint32_t kHostLeftCode = 1;
inline constexpr uint32_t kHostLeftValue = 538;
inline constexpr uint32_t kOnlineModeTwo = 2;

// Seconds: how long voice data keeps a member talking, how long a refresh
// keeps it, and how long a time-stamp mark lasts.
inline constexpr float kTalkHoldSeconds = 0.5f;
inline constexpr float kExpiryRefreshSeconds = 0.5f;
inline constexpr float kMarkSeconds = 10.0f;

// The countdown before a game: its lengths (the mode-2 one while the online
// services are in mode 2), the final-phase and status-reset thresholds, and
// the weighted member count that keeps the chosen item.
inline constexpr float kCountdownSeconds = 30.0f;
inline constexpr float kCountdownModeTwoSeconds = 15.0f;
inline constexpr float kPlayMarkSeconds = 3.0f;
inline constexpr float kFinalPhaseSeconds = 5.0f;
inline constexpr float kStatusResetSeconds = 2.0f;
inline constexpr float kMemberWeight = 1.0f;
inline constexpr float kMemberLimit = 1.0f;
inline constexpr float kZeroSeconds = 0.0f;
inline constexpr float kOneMember = 1.0f;
// The status value of a member whose status was reset.
inline constexpr uint32_t kStatusValueCleared = 0xFFFFu;
// The status value of a member whose status was reset, in the upper half.
inline constexpr uint32_t kStatusUpperFill = 0xFFFF0000u;

// The network log: its folder, the suffix after the named object's name,
// the byte a new file starts with, and the four labels of a line.
inline constexpr const char kNetLogFolder[] = "logs";
inline constexpr const char kNetLogSuffix[] = ".log";
inline constexpr uint8_t kNetLogFirstByte = '\n';
inline constexpr const char kNetLogLabel1[] = "[net]  ";
inline constexpr const char kNetLogLabel2[] = " function: ";
inline constexpr const char kNetLogLabel3[] = " text ";
inline constexpr const char kNetLogLabel4[] = "\r\n";

// Online-services helpers.
inline constexpr uint32_t kRequestConfigWord = 5517;
inline constexpr uint32_t kCounterBlockStart = 100;
inline constexpr uint32_t kStatusBlockSize = 24;
inline constexpr uint32_t kPoisonWord = 0xDEADBEEFu;
inline constexpr size_t kTextRecordTextSize = 1024;
inline constexpr size_t kTextFormatBuffer = 128;
inline constexpr size_t kFriendRecordSize = 128;
inline constexpr size_t kFriendIdOffset = 112;
inline constexpr uint32_t kValueTag32 = 8;
inline constexpr uint32_t kProfileTextLimit = 32;
// The six texts of the online services' two text records: a format and its
// argument each.
inline constexpr const char* kOnlineTextFormats[6] = {"title=%s", "service=%s", "platform=%s",
                                                      "title=%s", "service=%s", "channel=%s"};
inline constexpr const char* kOnlineTextArguments[6] = {"vantor", "session", "desktop",
                                                        "vantor", "records", "main"};

}  // namespace vantor::session_constants
