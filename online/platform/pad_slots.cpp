/*
 * Owns the state blocks of the four slots, fills them from the system and turns raw controls into
 * floats. Start-up builds the slots, then controller_slots_init gives each its user, pad_poll_all
 * refreshes them, and the control reads use the last polled state without touching the controller.
 * A slot whose allocation failed has a null block, which polling and reading both check.
 */
#include "online/platform/pad_slots.h"

#include <new>

#include "kiln/xam/xam_input.h"
#include "online/constants.h"
#include "platform/system/exit_table.h"

namespace vantor {

namespace oc = online_constants;

namespace {

// Keeps a second start-up from allocating new blocks over the ones still held; the exit lowers it
// again.
bool g_slots_built = false;

// The last slot's block first.
void pad_slots_exit() {
  for (int32_t i = 3; i >= 0; --i) pad_slot_release(&pad_slots[i]);
  g_slots_built = false;
}

float button(const PadInputState& s, uint16_t mask) { return (s.gamepad.buttons & mask) ? 1.0f : 0.0f; }

float stick(int16_t value, float scale) { return (float(value) - oc::kStickOffset) * scale; }

}  // namespace

constinit PadSlot pad_slots[4];
constinit uint32_t connected_pad_count = 0;

void pad_slots_init() {
  if (g_slots_built) return;
  g_slots_built = true;
  for (PadSlot& slot : pad_slots) pad_slot_init(&slot);
  exit_thunk_register(&pad_slots_exit, "controller_slots");
}

void pad_slot_init(PadSlot* slot) {
  slot->reserved = 0;
  slot->system_user_index = -1;
  slot->connected = 0;
  slot->state = new (std::nothrow) PadInputState{};
}

void pad_slot_release(PadSlot* slot) {
  delete slot->state;
  slot->state = nullptr;
  slot->connected = 0;
}

void pad_poll_slot(PadSlot* slot) {
  if (!slot->state) {
    slot->connected = 0;
    return;
  }
  // The index stays -1 until controller_slots_init runs, and the cast would turn that into
  // 0xFFFFFFFF.
  const uint32_t result =
      kiln::xam::XamInputGetState(uint32_t(slot->system_user_index), oc::kPadReadFlags, slot->state);
  slot->connected = result == 0 ? 1 : 0;
  // Wiping the block keeps buttons held at the moment of a disconnect from reading as still
  // pressed.
  if (result != 0) *slot->state = PadInputState{};
}

void pad_poll_all() {
  connected_pad_count = 0;
  for (PadSlot& slot : pad_slots) {
    pad_poll_slot(&slot);
    if (pad_slot_connected(slot)) connected_pad_count += 1;
  }
}

bool pad_slot_connected(int32_t index) {
  return index >= 0 && index < 4 && pad_slot_connected(pad_slots[index]) != 0;
}

float gamepad_control_value(const PadSlot& slot, uint32_t control) {
  if (!slot.state) return 0.0f;
  const PadInputState& s = *slot.state;
  switch (control) {
    case 0: return stick(s.gamepad.thumb_lx, oc::kStickScaleX);
    case 1: return stick(s.gamepad.thumb_ly, oc::kStickScaleY);
    case 2: return stick(s.gamepad.thumb_rx, oc::kStickScaleX);
    case 3: return stick(s.gamepad.thumb_ry, oc::kStickScaleY);
    // Opposite directions cancel: one gives 1, the other -1, both or neither 0.
    case 4: return button(s, 0x0008) - button(s, 0x0004);
    case 5: return button(s, 0x0002) - button(s, 0x0001);
    case 6: return button(s, 0x0040);
    case 7: return button(s, 0x0080);
    case 8: return float(s.gamepad.left_trigger) * oc::kTriggerScale;
    case 9: return float(s.gamepad.right_trigger) * oc::kTriggerScale;
    case 10: return button(s, 0x0100);
    case 11: return button(s, 0x0200);
    case 12: return button(s, 0x1000);
    case 13: return button(s, 0x2000);
    case 14: return button(s, 0x4000);
    case 15: return button(s, 0x8000);
    case 16: return button(s, 0x0010);
    case 17: return button(s, 0x0020);
    default: return 0.0f;
  }
}

// The slots must be built first, because building sets each user index back to -1.
void controller_slots_init() {
  pad_slots_init();  // a process that skipped start-up
  for (int32_t i = 0; i < 4; ++i) pad_slots[i].system_user_index = i;
}

}  // namespace vantor
