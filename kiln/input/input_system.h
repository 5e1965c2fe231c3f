#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include "kiln/input/input_types.h"
#include "kiln/ui/window_listener.h"

struct _SDL_GameController;
union SDL_Event;

namespace kiln::ui {
class Window;
}

namespace kiln::input {

// Game controllers and the keyboard as the four controller slots. Devices
// and keys are read on the UI thread; GetState may be called from any thread.
class InputSystem {
 public:
  // Headless systems open no devices; only injected states are served.
  explicit InputSystem(bool headless);
  ~InputSystem();
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  bool headless() const { return headless_; }

  // The keyboard follows this window; null detaches.
  void AttachWindow(ui::Window* window);
  ui::Window* attached_window() const;

  // While the callback answers false (an overlay holds input) every slot
  // reads as a connected pad with nothing pressed.
  void SetActiveCallback(std::function<bool()> callback);

  // X_ERROR_SUCCESS with the slot's state, or X_ERROR_DEVICE_NOT_CONNECTED
  // with a zeroed state.
  uint32_t GetState(uint32_t user_index, X_INPUT_STATE* out_state);

  // The slot's two motors at these speeds (0 stops them) until set again:
  // the slot's game controller rumbles through SDL (a pad without motors,
  // the keyboard or an injected state only keeps the levels).
  void SetVibration(uint32_t user_index, uint16_t left_motor, uint16_t right_motor);
  // The last speeds handed for the slot, none before the first.
  std::optional<std::pair<uint16_t, uint16_t>> vibration(uint32_t user_index) const;

  // Tests: a slot reads this state (none disconnects it) ahead of devices.
  void InjectState(uint32_t user_index, std::optional<X_INPUT_GAMEPAD> state);
  void ClearInjectedStates();

  // The slot the keyboard drives, or none when it drives no slot.
  std::optional<uint32_t> keyboard_slot() const;
  // Enter is the keyboard's START; while this is on (the default) it also
  // presses A, so it confirms where START means nothing of its own. The
  // title turns it off where START has a meaning (play, its own pages).
  void SetEnterConfirms(bool on);
  bool enter_confirms() const;
  // Keyboard mapping, exposed for tests: the pad a set of pressed keys makes.
  static X_INPUT_GAMEPAD GamepadFromKeys(const std::set<int32_t>& pressed_keys, bool enter_confirms = false);

  // Fed with the UI thread's SDL events (event watch).
  void HandleSDLEvent(const SDL_Event& event);

 private:
  class KeyboardListener;
  struct Slot {
    _SDL_GameController* controller = nullptr;
    int32_t instance_id = -1;
    X_INPUT_GAMEPAD pad;
    std::optional<std::optional<X_INPUT_GAMEPAD>> injected;
    X_INPUT_GAMEPAD last_served;
    uint32_t packet_number = 0;
    std::optional<std::pair<uint16_t, uint16_t>> vibration;
  };

  void OnKey(int32_t key_code, bool down);
  std::optional<uint32_t> KeyboardSlotLocked() const;
  void OpenController(int device_index);
  void CloseController(int32_t instance_id);

  const bool headless_;
  bool sdl_started_ = false;
  std::unique_ptr<KeyboardListener> keyboard_listener_;
  mutable std::mutex mutex_;
  std::shared_ptr<const std::function<bool()>> active_callback_;  // null for none
  std::array<Slot, kMaxUsers> slots_;
  std::set<int32_t> pressed_keys_;
  bool enter_confirms_ = true;
  ui::Window* window_ = nullptr;
};

std::unique_ptr<InputSystem> CreateDefaultInputSystem(bool headless);

}  // namespace kiln::input
