/*
 * Reads the four controllers into one shared state and answers the input code's questions about
 * users, slots and control values from it. controller_slots_init comes first, since it points each
 * slot at the input state that pad_poll_all fills; platform_services_start then polls once to
 * settle the engagement state. Control reads go from user to record to slot and see the values of
 * the last poll. Sign-in is reduced to a table of levels and a request counter.
 */
#include "online/platform_services.h"

#include "core/message_texts.h"
#include "online/constants.h"
#include "online/network_start.h"
#include "kiln/xam/xam_async.h"

#include <algorithm>
#include <cmath>

namespace vantor {

namespace {
constexpr uint32_t kDeviceNotConnected = 1167;
constexpr float kStickDeadZone = 7849.0f;
constexpr float kStickRange = 32767.0f;

struct PlatformServicesState {
  PadInputState states[4];
  PadSlot slots[4];
  UserRecord primary;  // user 0: the user who took control
  uint32_t engagement = 1;
  bool started = false;
};

PlatformServicesState& services_state() {
  static PlatformServicesState state;
  return state;
}

PadReadFn g_pad_read = nullptr;

namespace kInput = kiln::input;

float dpad_axis(uint16_t buttons, uint16_t negative, uint16_t positive) {
  return ((buttons & positive) ? 1.0f : 0.0f) - ((buttons & negative) ? 1.0f : 0.0f);
}

// The value is not rescaled past the dead zone: 7849 gives 0, while 7850 jumps to about 0.24. The
// clamp is for -32768, which divided by 32767 falls just below -1.
float stick(int16_t v) {
  const float f = float(v);
  if (std::abs(f) <= kStickDeadZone) return 0.0f;
  return std::clamp(f / kStickRange, -1.0f, 1.0f);
}

// Lets the input poll reach the free functions through the UserSlotSource interface. The vantor::
// prefix is required: without it each name would find the member itself and recurse without end.
class PlatformUserSlots : public UserSlotSource {
 public:
  void pad_poll_all() override { vantor::pad_poll_all(); }
  int32_t user_index_end() override { return vantor::user_index_end(); }
  const UserRecord* get_user_record(int32_t i) override { return vantor::get_user_record(i); }
  const PadSlot* get_user_slot_entry(int32_t i) override { return vantor::get_user_slot_entry(i); }
  float gamepad_control_value(const PadSlot& s, int c) override {
    return vantor::gamepad_control_value(s, c);
  }
  uint32_t platform_engagement_state() override { return vantor::platform_engagement_state(); }
};
}  // namespace

void pad_reader_set(PadReadFn read) { g_pad_read = read; }

void controller_slots_init() {
  PlatformServicesState& s = services_state();
  for (uint32_t i = 0; i < 4; ++i) {
    s.states[i] = PadInputState{};
    s.slots[i] = PadSlot{i, 0, &s.states[i]};
  }
  // Ties user 0 to controller slot 0, so get_user_slot_entry(0) has an entry from here on.
  s.primary.slot = 0;
}

int32_t pad_poll_all() {
  PlatformServicesState& s = services_state();
  int32_t connected = 0;
  for (PadSlot& slot : s.slots) {
    if (!slot.state) continue;
    const uint32_t result = g_pad_read ? g_pad_read(slot.system_user_index, slot.state)
                                       : kDeviceNotConnected;
    slot.connected = result == 0 ? 1 : 0;
    // A failed read zeroes the input, so a button held while the pad was unplugged does not stay
    // pressed.
    if (result != 0) *slot.state = PadInputState{};
    connected += slot.connected;
  }
  return connected;
}

// No users are signed in yet: only the primary user's record exists.
int32_t user_index_end() { return 1; }

const UserRecord* get_user_record(int32_t index) {
  return index == 0 ? &services_state().primary : nullptr;
}

const PadSlot* get_user_slot_entry(int32_t index) {
  const UserRecord* record = get_user_record(index);
  if (!record || record->slot < 0 || record->slot >= 4) return nullptr;
  return &services_state().slots[record->slot];
}

float gamepad_control_value(const PadSlot& slot, int control) {
  if (!slot.state || control < 0 || control >= 18) return 0.0f;
  const PadInputState& st = *slot.state;
  switch (control) {
    case 0: return stick(st.gamepad.thumb_lx);
    case 1: return stick(st.gamepad.thumb_ly);
    case 2: return stick(st.gamepad.thumb_rx);
    case 3: return stick(st.gamepad.thumb_ry);
    case 8: return float(st.gamepad.left_trigger) / 255.0f;
    case 9: return float(st.gamepad.right_trigger) / 255.0f;
    // The d-pad as two axes: right and down are positive.
    case 4: return dpad_axis(st.gamepad.buttons, kInput::X_INPUT_GAMEPAD_DPAD_LEFT, kInput::X_INPUT_GAMEPAD_DPAD_RIGHT);
    // Up is negative here, whereas on the sticks' vertical axes, controls 1 and 3, up is positive.
    case 5: return dpad_axis(st.gamepad.buttons, kInput::X_INPUT_GAMEPAD_DPAD_UP, kInput::X_INPUT_GAMEPAD_DPAD_DOWN);
    // The table is indexed by the control number itself, so control 12 tests A and 17 tests BACK.
    // The zeros at 0 to 5, 8 and 9 hold the places of the axes and triggers handled above;
    // removing them would shift every button.
    default: {
      // The buttons: stick presses, shoulders, A, B, X, Y, START, BACK.
      static constexpr uint16_t kBits[18] = {0, 0, 0, 0, 0, 0,
                                             kInput::X_INPUT_GAMEPAD_LEFT_THUMB, kInput::X_INPUT_GAMEPAD_RIGHT_THUMB,
                                             0, 0,
                                             kInput::X_INPUT_GAMEPAD_LEFT_SHOULDER,
                                             kInput::X_INPUT_GAMEPAD_RIGHT_SHOULDER, kInput::X_INPUT_GAMEPAD_A,
                                             kInput::X_INPUT_GAMEPAD_B, kInput::X_INPUT_GAMEPAD_X,
                                             kInput::X_INPUT_GAMEPAD_Y, kInput::X_INPUT_GAMEPAD_START,
                                             kInput::X_INPUT_GAMEPAD_BACK};
      return (st.gamepad.buttons & kBits[control]) ? 1.0f : 0.0f;
    }
  }
}

uint32_t platform_engagement_state() { return services_state().engagement; }

void platform_services_start() {
  PlatformServicesState& s = services_state();
  // Decided once, at this poll: 2 with at least one pad connected, else 1. Later polls do not
  // change it.
  s.engagement = pad_poll_all() > 0 ? 2 : 1;
  s.started = true;
}

void platform_services_step() {
  // Pumped before the lookup is checked, so a completion delivered here can be picked up in the
  // same step.
  kiln::xam::PumpAsync();
  title_server_lookup_complete(title_server_lookup());
}

void platform_services_stop() { services_state().started = false; }

void notifications_step() {}

void friends_list_refresh(int32_t user) {}

// No sign-in records are kept yet, so every user has the fallback name.
const char* user_display_name(int32_t user) {
  return get_message_text(user >= 1 && user <= 3 ? kUserNameMessageFirst + uint32_t(user) : kUserNameMessageFirst);
}

namespace {
uint32_t g_signin_levels[4] = {};
uint32_t g_signin_ui_requests = 0;
}  // namespace

// A user outside 0 to 3 reads as level 0, and signin_level_set ignores such a user.
uint32_t user_signin_level(int32_t user) { return user >= 0 && user < 4 ? g_signin_levels[user] : 0; }
void signin_level_set(int32_t user, uint32_t level) {
  if (user >= 0 && user < 4) g_signin_levels[user] = level;
}
// Only counts the request, whichever user it names; signin_ui_requests reads the total.
void signin_ui_show(int32_t user) { ++g_signin_ui_requests; }
uint32_t signin_ui_requests() { return g_signin_ui_requests; }
uint8_t system_ui_visible = 0;
uint8_t system_ui_showing() { return system_ui_visible; }
uint8_t user_lacks_multiplayer_privilege() { return 0; }
void network_settings_adjust(uint8_t* enable_byte) {}
void platform_session_cleanup() {}

const char* platform_text_get() { return kPlatformText; }

UserSlotSource& platform_user_slots() {
  static PlatformUserSlots slots;
  return slots;
}

}  // namespace vantor
