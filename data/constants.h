// Read-only values of the data-file code.
#pragma once

#include <cstdint>

namespace vantor::data_constants {

// Byte scrambler of version 2 table files: start value of the running key and
// the mask. Writers and readers must agree.
inline constexpr uint8_t kScrambleKey = 0x5A;
inline constexpr uint8_t kScrambleMask = 0xA7;

// Schema file limits.
inline constexpr uint32_t kXtscMagic = 0x58545343;  // "CSTX" in file order
inline constexpr uint16_t kXtscVersion = 4;
inline constexpr uint32_t kXtscMaxTypes = 4096;
inline constexpr uint32_t kXtscMaxBases = 4096;
inline constexpr uint32_t kXtscMaxMembers = 16384;
inline constexpr uint32_t kXtscMaxNames = 0x40000;
// Work one file may cause, as in the table-file loader: so many steps per
// file byte plus a fixed allowance. Bounds the nested parts of all types.
inline constexpr uint64_t kWorkPerFileByte = 16;
inline constexpr uint64_t kWorkAllowance = 1u << 20;

// Descriptor registry.
inline constexpr uint32_t kTypeRegistryCapacity = 4096;

// Keyed-item archive.
inline constexpr uint32_t kXtloMaxBlock = 0x400000;

// The game's data arena.
inline constexpr uint32_t kDataArenaSlots = 700;

// Report buffer of the table-file loader (511 characters and the NUL).
inline constexpr uint32_t kReportBufferSize = 512;

// Largest allocation one instance may take (keeps sizes in 32 bits).
inline constexpr uint64_t kMaxInstanceAllocation = 0x40000000;

inline constexpr const char* kMsgNotFlsk = "not an FLSK file";
inline constexpr const char* kMsgVersion = "unsupported FLSK version";
inline constexpr const char* kMsgDamaged = "damaged FLSK file";
inline constexpr const char* kMsgNoObjects = "FLSK file holds no objects";
inline constexpr const char* kMsgBindFailed = "out of memory binding FLSK schema";
inline constexpr const char* kMsgArenaFull = "data arena full: %u objects, %u free slots";
inline constexpr const char* kMsgResultFailed = "out of memory for the load result";
inline constexpr const char* kMsgUnknownType = "unknown type '%s'";
inline constexpr const char* kMsgMissingBase = "type '%s' lacks base '%s'";
inline constexpr const char* kMsgMemberMismatch = "member '%s.%s' does not match (program type '%s')";
inline constexpr const char* kMsgMissingMember = "member '%s.%s' is unknown";
inline constexpr const char* kMsgValueMissing = "object %u does not start with a value of its type '%s'";

}  // namespace vantor::data_constants
