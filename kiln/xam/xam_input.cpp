/*
 * Serves controller state and vibration from three sources in a fixed order: a slot marked
 * unplugged, then a virtual pad, then the bound input system. One process-wide binding holds them
 * together with the last speeds set, and its mutex guards them all. That mutex is not recursive,
 * so a function here must release it before calling another that takes it.
 */
#include "kiln/xam/xam_input.h"

#include <mutex>

#include "kiln/input/input_system.h"
#include "kiln/xam/xam_achievements.h"

namespace kiln::xam {
namespace {

struct Binding {
  std::mutex mutex;
  input::InputSystem* system = nullptr;
  std::optional<input::X_INPUT_GAMEPAD> virtual_pads[input::kMaxUsers];
  bool virtual_unplugged[input::kMaxUsers] = {};
  uint32_t virtual_packets[input::kMaxUsers] = {};
  std::optional<X_INPUT_VIBRATION> vibration[input::kMaxUsers];
};

Binding& GetBinding() {
  static Binding binding;
  return binding;
}

}  // namespace

void SetInputSystem(input::InputSystem* system) {
  Binding& b = GetBinding();
  std::lock_guard<std::mutex> lock(b.mutex);
  b.system = system;
}

void ClearInputSystem(input::InputSystem* system) {
  Binding& b = GetBinding();
  std::lock_guard<std::mutex> lock(b.mutex);
  // The comparison keeps a newer binding in place when an older system unbinds itself late.
  if (b.system == system) b.system = nullptr;
}

uint32_t XamInputGetState(uint32_t user_index, uint32_t flags, input::X_INPUT_STATE* state) {
  if (!state) return input::X_ERROR_INVALID_PARAMETER;
  Binding& b = GetBinding();
  // Held across the call so the system cannot be destroyed under it.
  std::lock_guard<std::mutex> lock(b.mutex);
  if (user_index < input::kMaxUsers && b.virtual_unplugged[user_index]) {
    *state = input::X_INPUT_STATE{};
    return input::X_ERROR_DEVICE_NOT_CONNECTED;
  }
  uint32_t result = input::X_ERROR_SUCCESS;
  if (user_index < input::kMaxUsers && b.virtual_pads[user_index]) {
    // Counts reads, not changes: an unchanged virtual pad still gives a new number each time, and
    // the count runs on after the pad is cleared.
    state->packet_number = ++b.virtual_packets[user_index];
    state->gamepad = *b.virtual_pads[user_index];
  } else if (!b.system) {
    *state = input::X_INPUT_STATE{};
    return input::X_ERROR_DEVICE_NOT_CONNECTED;
  } else {
    result = b.system->GetState(user_index, state);
  }
  // An open system view has the pads.
  if (result == input::X_ERROR_SUCCESS) AchievementsViewTakesPad(user_index, &state->gamepad);
  return result;
}

void SetKeyboardEnterConfirms(bool on) {
  Binding& b = GetBinding();
  std::lock_guard<std::mutex> lock(b.mutex);
  if (b.system) b.system->SetEnterConfirms(on);
}

// Probes the slot through XamInputGetState, which locks for itself, so the lock is taken only
// afterwards. The probe is a full read and so advances a virtual pad's packet number.
uint32_t XamInputSetState(uint32_t user_index, const X_INPUT_VIBRATION* vibration) {
  if (!vibration) return input::X_ERROR_INVALID_PARAMETER;
  if (user_index >= input::kMaxUsers) return input::X_ERROR_DEVICE_NOT_CONNECTED;
  input::X_INPUT_STATE probe;
  if (XamInputGetState(user_index, 0, &probe) != input::X_ERROR_SUCCESS) return input::X_ERROR_DEVICE_NOT_CONNECTED;
  Binding& b = GetBinding();
  std::lock_guard<std::mutex> lock(b.mutex);
  b.vibration[user_index] = *vibration;
  // Reached for virtual pads too: a bound system gets the speeds even when a virtual pad answered
  // the probe.
  if (b.system) b.system->SetVibration(user_index, vibration->left_motor_speed, vibration->right_motor_speed);
  return input::X_ERROR_SUCCESS;
}

void SetVirtualPad(uint32_t user_index, std::optional<input::X_INPUT_GAMEPAD> pad) {
  if (user_index >= input::kMaxUsers) return;
  Binding& b = GetBinding();
  std::lock_guard<std::mutex> lock(b.mutex);
  b.virtual_pads[user_index] = pad;
  b.virtual_unplugged[user_index] = false;
}

void SetVirtualPadUnplugged(uint32_t user_index) {
  if (user_index >= input::kMaxUsers) return;
  Binding& b = GetBinding();
  std::lock_guard<std::mutex> lock(b.mutex);
  b.virtual_pads[user_index].reset();
  b.virtual_unplugged[user_index] = true;
}

// Drops the recorded speeds as well, which SetVirtualPad and SetVirtualPadUnplugged leave in
// place.
void ClearVirtualPads() {
  Binding& b = GetBinding();
  std::lock_guard<std::mutex> lock(b.mutex);
  for (uint32_t i = 0; i < input::kMaxUsers; ++i) {
    b.virtual_pads[i].reset();
    b.virtual_unplugged[i] = false;
    b.vibration[i].reset();
  }
}

std::optional<X_INPUT_VIBRATION> LastVibration(uint32_t user_index) {
  if (user_index >= input::kMaxUsers) return std::nullopt;
  Binding& b = GetBinding();
  std::lock_guard<std::mutex> lock(b.mutex);
  return b.vibration[user_index];
}

}  // namespace kiln::xam
