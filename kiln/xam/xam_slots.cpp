/*
 * Keeps a block of names for each user and plays one change of one entry at a time. A begin
 * records the user and entry, the first poll reports the change as running, and the next poll
 * moves the entry to the following name in that user's table. The new name goes into the block
 * handed to the poll, so a caller working on a copy has to store it for the change to last.
 */
#include "kiln/xam/xam_slots.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>

#include "kiln/xam/xam_async.h"

namespace kiln::xam {

namespace {

constexpr uint32_t kErrorBad = 87;
constexpr uint32_t kNamesPerProfile = 4;

// Each profile's names; entry k starts on name k modulo the table's size and
// a change moves it to the one after the name it has.
constexpr const char* kProfileNames[kSlotUsers][kNamesPerProfile] = {
    {"Quick turn", "Long jump", "Hold", "Dash"},
    {"Spin", "Block", "Sprint", "Duck"},
    {"Roll", "Lift", "Slide", "Wait"},
    {"Swap", "Guard", "Step", "Rest"},
};

// There is one change for all users together, not one each; user and entry mean something only
// while running is set.
struct SlotState {
  std::mutex lock;
  std::array<std::array<uint8_t, kSlotBlockSize>, kSlotUsers> blocks{};
  bool running = false;
  bool polled = false;
  uint32_t user = 0;
  uint32_t entry = 0;
};

void name_write(uint8_t* block, uint32_t entry, const char* name) {
  uint8_t* field = block + entry * kSlotNameSize;
  // Clearing the field first removes the tail of a longer name: "Hold" over "Quick turn" would
  // otherwise read "Holdk turn". Copying at most 13 bytes keeps a terminator.
  std::memset(field, 0, kSlotNameSize);
  std::memcpy(field, name, std::min<size_t>(std::strlen(name), kSlotNameSize - 1));
}

// The caller holds the lock or is the only one with the object. Entry 5 starts on name 5 % 4 = 1;
// the four bytes after the names become zero.
void reset(SlotState& s) {
  for (uint32_t u = 0; u < kSlotUsers; ++u) {
    s.blocks[u].fill(0);
    for (uint32_t e = 0; e < kSlotEntryCount; ++e)
      name_write(s.blocks[u].data(), e, kProfileNames[u][e % kNamesPerProfile]);
  }
  s.running = false;
  s.polled = false;
}

SlotState& state() {
  static SlotState* s = [] {
    auto* made = new SlotState;
    reset(*made);
    return made;
  }();
  return *s;
}

}  // namespace

const uint8_t* XamSlotBlockGet(uint32_t user_index) {
  if (user_index >= kSlotUsers) return nullptr;
  return state().blocks[user_index].data();
}

void XamSlotBlockStore(uint32_t user_index, const uint8_t* block) {
  if (user_index >= kSlotUsers || block == nullptr) return;
  SlotState& s = state();
  std::lock_guard guard(s.lock);
  // A caller may pass back the pointer it got from XamSlotBlockGet; memcpy must not be given
  // overlapping ranges.
  if (block != s.blocks[user_index].data()) std::memcpy(s.blocks[user_index].data(), block, kSlotBlockSize);
}

uint32_t XamSlotChangeBegin(uint32_t user_index, uint32_t entry) {
  SlotState& s = state();
  std::lock_guard guard(s.lock);
  // Checked before the fault is taken, so a refused start does not use one up.
  if (user_index >= kSlotUsers || entry >= kSlotEntryCount || s.running) return kErrorBad;
  if (auto fault = TakeXamFault("XamSlotChangeBegin")) return fault->result != 0 ? fault->result : kErrorBad;
  s.running = true;
  s.polled = false;
  s.user = user_index;
  s.entry = entry;
  return 0;
}

uint32_t XamSlotChangePoll(uint8_t* block) {
  SlotState& s = state();
  std::lock_guard guard(s.lock);
  // Without a begun change the answer is the same as for a running one, so a caller must not wait
  // on a start that was refused.
  if (!s.running) return kSlotChangeRunning;
  // The first poll finds it running; the next one finds it over.
  if (!s.polled) {
    s.polled = true;
    return kSlotChangeRunning;
  }
  // Cleared before the fault is looked at, so a failed change also makes room for the next start.
  s.running = false;
  if (TakeXamFault("XamSlotChange")) return kSlotChangeFailed;
  // The caller's block takes the change, kept only once it stores the block;
  // without one the system's own block does.
  uint8_t* into = block != nullptr ? block : s.blocks[s.user].data();
  const char* field = reinterpret_cast<const char*>(into + s.entry * kSlotNameSize);
  // A name not in the table gives the first one. The last wraps round: "Dash" is index 3, and (3 +
  // 1) % 4 leads to "Quick turn".
  uint32_t next = 0;
  for (uint32_t i = 0; i < kNamesPerProfile; ++i)
    if (std::strncmp(field, kProfileNames[s.user][i], kSlotNameSize) == 0) next = (i + 1) % kNamesPerProfile;
  name_write(into, s.entry, kProfileNames[s.user][next]);
  return kSlotChangeDone;
}

const char* XamSlotName(const uint8_t* block, uint32_t entry, char* buffer, uint32_t size) {
  if (block == nullptr || entry >= kSlotEntryCount || buffer == nullptr || size == 0) return nullptr;
  const uint8_t* field = block + entry * kSlotNameSize;
  // The field may be full without a terminator, so the search stops at its size. A buffer of 5
  // gets "Quic" from "Quick turn"; a buffer of 1 has room for no character and gives null.
  const size_t length = std::min<size_t>(strnlen(reinterpret_cast<const char*>(field), kSlotNameSize), size - 1);
  if (length == 0) return nullptr;
  std::memcpy(buffer, field, length);
  buffer[length] = '\0';
  return buffer;
}

void XamSlotsResetForTest() {
  SlotState& s = state();
  std::lock_guard guard(s.lock);
  reset(s);
}

}  // namespace kiln::xam
