// The ten assignable entries each user's profile keeps with the system: a
// 144-byte block that names them (ten name fields of 14 bytes, an empty
// field for an entry without a name, then four bytes the system keeps), and
// the change of one entry, which runs until the first poll after it began
// and then gives the entry the next name of its profile's table in the
// block the poll is given: the user's own block changes only when that
// block is stored.
//
// A fault on "XamSlotChange" (kiln/xam/xam_async.h) makes the next change
// end with status 3 and leave the entry as it was; one on
// "XamSlotChangeBegin" refuses the next start, so nothing ever reports.
#pragma once

#include <cstdint>

namespace kiln::xam {

inline constexpr uint32_t kSlotBlockSize = 144;
inline constexpr uint32_t kSlotEntryCount = 10;
inline constexpr uint32_t kSlotNameSize = 14;
inline constexpr uint32_t kSlotUsers = 4;

// A change's status: running, done, failed.
inline constexpr uint32_t kSlotChangeRunning = 0;
inline constexpr uint32_t kSlotChangeDone = 1;
inline constexpr uint32_t kSlotChangeFailed = 3;

// The user's block; null for a user index outside the four.
const uint8_t* XamSlotBlockGet(uint32_t user_index);
// Stores a whole block for the user (nothing for a bad index or block).
void XamSlotBlockStore(uint32_t user_index, const uint8_t* block);
// Starts changing an entry; 0, or 87 for a bad user or entry or while
// another change runs.
uint32_t XamSlotChangeBegin(uint32_t user_index, uint32_t entry);
// The running change's status: 0 while it runs (and when none runs). Once
// done, the entry's new name is written into the given block (into the
// user's own block when none is given).
uint32_t XamSlotChangePoll(uint8_t* block);
// The name field of an entry in a block, or null for an entry outside the
// ten or an empty field. The field is read up to its size.
const char* XamSlotName(const uint8_t* block, uint32_t entry, char* buffer, uint32_t size);

// Tests: every block back to its profile's first names, no change running.
void XamSlotsResetForTest();

}  // namespace kiln::xam
