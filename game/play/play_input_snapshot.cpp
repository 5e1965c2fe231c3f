/*
 * Turns the active user's controller and the tracked points into one fresh input record per step.
 * The snapshot first lets a button press choose the active user, then reads that user's pad into a
 * bit mask and four analog values, and last adds the marker data. The active slot and its lock
 * live in the play phase block, so the choice carries over from step to step.
 */
#include "game/play/play_input_snapshot.h"

#include <algorithm>
#include <iterator>

#include "game/play/game_services.h"
#include "game/play/play_constants.h"
#include "game/play/play_phase.h"
#include "game/world/tracked_points.h"
#include "platform/system/user_slot.h"

namespace vantor {

namespace pc = play_constants;

namespace {

enum Control : int {
  kLeftX = 0, kLeftY = 1, kRightX = 2, kRightY = 3, kPadX = 4, kPadY = 5,
  kTriggerL = 8, kTriggerR = 9, kShoulderL = 10, kShoulderR = 11,
  kButtonA = 12, kButtonB = 13, kButtonX = 14, kButtonY = 15, kStart = 16, kBack = 17,
};

// One row maps one control and direction to a mask bit. Rows may share a bit, which is then set
// when either matches: 0x4 comes from the left stick or the pad, both on their vertical control
// below the negative threshold.
struct Test {
  uint32_t bit;
  int control;
  bool below;
};

// Bits set when a control is above the press threshold or below its negative.
constexpr Test kMaskTests[] = {
    {0x1, kStart, false},      {0x2, kButtonA, false},    {0x4, kLeftY, true},
    {0x4, kPadY, true},        {0x8, kLeftY, false},      {0x8, kPadY, false},
    {0x10, kLeftX, true},      {0x10, kPadX, true},       {0x20, kLeftX, false},
    {0x20, kPadX, false},      {0x40, kBack, false},      {0x40, kButtonB, false},
    {0x80, kShoulderL, false}, {0x100, kShoulderR, false}, {0x200, kTriggerL, false},
    {0x400, kTriggerR, false}, {0x800, kButtonX, false},  {0x1000, kButtonY, false},
    {0x2000, kRightY, true},   {0x4000, kRightY, false},  {0x8000, kRightX, true},
    {0x10000, kRightX, false},
};

bool above(UserSlotSource& src, const PadSlot& slot, int control) {
  return src.gamepad_control_value(slot, control) > pc::kPressThreshold;
}

bool below(UserSlotSource& src, const PadSlot& slot, int control) {
  // The constant is a positive magnitude and is negated here. Both comparisons are strict, so a
  // value exactly on a threshold does not count as pressed.
  return src.gamepad_control_value(slot, control) < -pc::kNegativePressThreshold;
}

}  // namespace

uint32_t front_end_pad_mask(const PadSlot& slot) {
  UserSlotSource* src = user_slot_source();
  uint32_t mask = 0;
  if (src == nullptr) return mask;
  for (const Test& t : kMaskTests)
    if (t.below ? below(*src, slot, t.control) : above(*src, slot, t.control)) mask |= t.bit;
  return mask;
}

void front_end_input_snapshot(FrontEndInput* record, float step_time) {
  PlayPhaseBlock& b = play_phase_block();
  UserSlotSource* src = user_slot_source();
  uint32_t mask = 0;
  float analog[4] = {};

  if (src) {
    // While the lock is set, presses on other controllers cannot take over the active slot.
    if (!b.active_user_lock.load()) {
      const int32_t end = src->user_index_end();
      for (int32_t i = 0; i < end; ++i) {
        const UserRecord* user = src->get_user_record(i);
        const PadSlot* slot = src->get_user_slot_entry(i);
        if (!user || !slot || !user->active) continue;
        // The scan does not stop at the first press, so when two users press in the same step the
        // higher index wins, provided active_user_slot_set accepts it.
        if (above(*src, *slot, kStart) || above(*src, *slot, kButtonA)) active_user_slot_set(i);
      }
    }
    const PadSlot* slot = src->get_user_slot_entry(b.active_user_slot.load());
    if (slot && pad_slot_connected(*slot)) {
      mask = front_end_pad_mask(*slot);
      // The order here must match the reads of analog[0] to analog[3] that fill the record below.
      const int analog_controls[4] = {kLeftY, kRightY, kTriggerL, kTriggerR};
      for (int i = 0; i < 4; ++i) {
        analog[i] = value_deadzone_clamp(src->gamepad_control_value(*slot, analog_controls[i]));
      }
    } else {
      b.active_user_slot = 0;
    }
  } else {
    b.active_user_slot = 0;
  }

  *record = FrontEndInput{};
  // The record was just reset whole, so without a connected pad it reports no buttons and zero
  // axes, and no marker survives from the step before.
  record->step_time = step_time;
  record->mask = mask;
  record->axis_left_vertical = analog[0];
  record->axis_right_vertical = analog[1];
  record->trigger_left = analog[2];
  record->trigger_right = analog[3];
  for (const TrackedPoint& m : tracked_points()) {
    if (m.id == 0) continue;
    // Counts the points with a nonzero id up to and including the first focus marker, where the
    // loop ends. Ids 5, 0, 7 with 7 as the focus marker give a count of 2, and both positions are
    // then those of 7.
    ++record->marker_count;
    std::copy(std::begin(m.current), std::end(m.current), record->last_marker_position);
    if (m.kind == kFocusMarkerKind) {
      record->has_focus_marker = 1;
      std::copy(std::begin(m.current), std::end(m.current), record->focus_marker_position);
      record->marker_state = 0;
      break;
    }
  }
}

}  // namespace vantor
