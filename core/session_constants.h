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

}  // namespace vantor::session_constants
