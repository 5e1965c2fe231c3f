/*
 * Merges game controllers, the keyboard and injected test states into four pads that a title
 * polls. SDL events reach HandleSDLEvent through the event watch and update the matching slot;
 * window key events reach OnKey through the listener and update the pressed-key set. GetState
 * picks one source per slot (injected state, then controller, then keyboard) and steps a packet
 * number when the pad differs from the one last served. One mutex guards the slots, the keys, the
 * window pointer and the callback pointer, and the host's callback runs with it released.
 */
#include "kiln/input/input_system.h"

#include <SDL.h>

#include <algorithm>

#include "kiln/ui/window.h"
#include "kiln/xam/xam_input.h"

namespace kiln::input {
namespace {

// SDL's longest rumble: the stand-in of a motor that runs until stopped.
constexpr uint32_t kRumbleHoldMilliseconds = 0xFFFFFFFFu;

// user_data is the pointer given to SDL_AddEventWatch; the destructor must pass the same pair to
// remove the watch. SDL ignores a watch's return value.
int EventWatch(void* user_data, SDL_Event* event) {
  static_cast<InputSystem*>(user_data)->HandleSDLEvent(*event);
  return 0;
}

// Buttons without a pad bit give 0, which leaves the mask unchanged on both press and release.
uint16_t ButtonBit(uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return X_INPUT_GAMEPAD_A;
    case SDL_CONTROLLER_BUTTON_B: return X_INPUT_GAMEPAD_B;
    case SDL_CONTROLLER_BUTTON_X: return X_INPUT_GAMEPAD_X;
    case SDL_CONTROLLER_BUTTON_Y: return X_INPUT_GAMEPAD_Y;
    case SDL_CONTROLLER_BUTTON_BACK: return X_INPUT_GAMEPAD_BACK;
    case SDL_CONTROLLER_BUTTON_GUIDE: return X_INPUT_GAMEPAD_GUIDE;
    case SDL_CONTROLLER_BUTTON_START: return X_INPUT_GAMEPAD_START;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return X_INPUT_GAMEPAD_LEFT_THUMB;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return X_INPUT_GAMEPAD_RIGHT_THUMB;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return X_INPUT_GAMEPAD_LEFT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return X_INPUT_GAMEPAD_RIGHT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return X_INPUT_GAMEPAD_DPAD_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return X_INPUT_GAMEPAD_DPAD_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return X_INPUT_GAMEPAD_DPAD_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return X_INPUT_GAMEPAD_DPAD_RIGHT;
    default: return 0;
  }
}

// SDL's vertical axes grow downwards; the pad's grow upwards.
int16_t FlipAxis(int16_t v) { return v == INT16_MIN ? INT16_MAX : static_cast<int16_t>(-v); }

// Scales 0..32767 to 0..255 by dropping seven bits: 32767 gives 255, 128 gives 1, 127 gives 0.
// Negative values are cut to 0 before the shift.
uint8_t TriggerValue(int16_t v) { return v <= 0 ? 0 : static_cast<uint8_t>(v >> 7); }

struct KeyButton {
  int32_t key;
  uint16_t bit;
};
constexpr KeyButton kKeyButtons[] = {
    {SDLK_SPACE, X_INPUT_GAMEPAD_A},      {SDLK_ESCAPE, X_INPUT_GAMEPAD_B},
    {SDLK_q, X_INPUT_GAMEPAD_X},          {SDLK_e, X_INPUT_GAMEPAD_Y},
    {SDLK_RETURN, X_INPUT_GAMEPAD_START}, {SDLK_TAB, X_INPUT_GAMEPAD_BACK},
    {SDLK_UP, X_INPUT_GAMEPAD_DPAD_UP},   {SDLK_DOWN, X_INPUT_GAMEPAD_DPAD_DOWN},
    {SDLK_LEFT, X_INPUT_GAMEPAD_DPAD_LEFT}, {SDLK_RIGHT, X_INPUT_GAMEPAD_DPAD_RIGHT},
    {SDLK_1, X_INPUT_GAMEPAD_LEFT_SHOULDER}, {SDLK_3, X_INPUT_GAMEPAD_RIGHT_SHOULDER},
};

// Opposite keys held together cancel to 0; one alone gives the full range end.
int16_t AxisFromKeys(const std::set<int32_t>& keys, int32_t negative, int32_t positive) {
  int v = (keys.count(positive) ? 1 : 0) - (keys.count(negative) ? 1 : 0);
  return v > 0 ? INT16_MAX : (v < 0 ? INT16_MIN : 0);
}

}  // namespace

// Holds a bare pointer to the system that owns it, so the destructor must take it off the window
// before it is freed.
class InputSystem::KeyboardListener final : public ui::WindowInputListener {
 public:
  explicit KeyboardListener(InputSystem* system) : system_(system) {}
  void OnKeyDown(ui::KeyEvent& e) override { system_->OnKey(e.key_code, true); }
  void OnKeyUp(ui::KeyEvent& e) override { system_->OnKey(e.key_code, false); }

 private:
  InputSystem* system_;
};

InputSystem::InputSystem(bool headless)
    : headless_(headless), keyboard_listener_(std::make_unique<KeyboardListener>(this)) {
  if (headless_) return;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    sdl_started_ = true;
    // The watch goes in before the scan so that a pad plugged in meanwhile is not missed;
    // OpenController drops one reported twice.
    SDL_AddEventWatch(&EventWatch, this);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_IsGameController(i)) OpenController(i);
    }
  }
}

InputSystem::~InputSystem() {
  // Waits for a guest read in progress, then no export reaches us again.
  xam::ClearInputSystem(this);
  AttachWindow(nullptr);
  if (!sdl_started_) return;
  // Stops events first, or one could open a controller or touch a slot during the closing loop.
  SDL_DelEventWatch(&EventWatch, this);
  for (Slot& s : slots_) {
    if (s.controller) SDL_GameControllerClose(s.controller);
  }
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void InputSystem::AttachWindow(ui::Window* window) {
  ui::Window* old = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    old = window_;
    window_ = window;
    // Keys held now would send their release to the old window, whose listener goes away, so
    // without this they would stay pressed.
    pressed_keys_.clear();
  }
  // The old window may already be gone.
  if (old && ui::Window::IsAlive(old)) old->RemoveInputListener(keyboard_listener_.get());
  // Above the host's own listener, below the overlays; it never consumes keys.
  if (window && !headless_) window->AddInputListener(keyboard_listener_.get(), 1);
}

ui::Window* InputSystem::attached_window() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return window_;
}

void InputSystem::SetActiveCallback(std::function<bool()> callback) {
  std::shared_ptr<const std::function<bool()>> held;
  // An empty function becomes a null pointer, which GetState reads as always active.
  if (callback) held = std::make_shared<const std::function<bool()>>(std::move(callback));
  std::lock_guard<std::mutex> lock(mutex_);
  // The old callback moves into held, declared before the lock, so this reference to it is dropped
  // after the mutex is released.
  active_callback_.swap(held);
}

// The caller must hold mutex_, which is not recursive. The keyboard takes the first slot without a
// controller: with pads in 0 and 1 it drives 2, and plugging in a third pad moves it to 3. With
// four pads it drives none.
std::optional<uint32_t> InputSystem::KeyboardSlotLocked() const {
  if (headless_ || !window_) return std::nullopt;
  for (uint32_t i = 0; i < kMaxUsers; ++i) {
    if (!slots_[i].controller) return i;
  }
  return std::nullopt;
}

std::optional<uint32_t> InputSystem::keyboard_slot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return KeyboardSlotLocked();
}

void InputSystem::SetEnterConfirms(bool on) {
  std::lock_guard<std::mutex> lock(mutex_);
  enter_confirms_ = on;
}

bool InputSystem::enter_confirms() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return enter_confirms_;
}

X_INPUT_GAMEPAD InputSystem::GamepadFromKeys(const std::set<int32_t>& keys, bool enter_confirms) {
  X_INPUT_GAMEPAD pad;
  for (const KeyButton& kb : kKeyButtons) {
    if (keys.count(kb.key)) pad.buttons |= kb.bit;
  }
  // Return is also in the table as START, so with this on it gives 0x0010 | 0x1000 = 0x1010.
  if (enter_confirms && keys.count(SDLK_RETURN)) pad.buttons |= X_INPUT_GAMEPAD_A;
  pad.thumb_lx = AxisFromKeys(keys, SDLK_a, SDLK_d);
  pad.thumb_ly = AxisFromKeys(keys, SDLK_s, SDLK_w);
  pad.thumb_rx = AxisFromKeys(keys, SDLK_j, SDLK_l);
  pad.thumb_ry = AxisFromKeys(keys, SDLK_k, SDLK_i);
  pad.left_trigger = keys.count(SDLK_z) ? 255 : 0;
  pad.right_trigger = keys.count(SDLK_c) ? 255 : 0;
  return pad;
}

uint32_t InputSystem::GetState(uint32_t user_index, X_INPUT_STATE* out_state) {
  if (!out_state) return X_ERROR_INVALID_PARAMETER;
  // Declared first, let go last: a callback replaced meanwhile ends outside
  // our lock.
  std::shared_ptr<const std::function<bool()>> active;
  std::unique_lock<std::mutex> lock(mutex_);
  bool is_active = true;
  if (active_callback_) {
    // Asked outside our lock: the callback belongs to the host. Shared, not
    // copied: a copy of the host's function is a heap block a call.
    active = active_callback_;
    lock.unlock();
    is_active = (*active)();
    lock.lock();
  }
  *out_state = X_INPUT_STATE{};
  // Tested after the zeroing, so a refused caller still gets a cleared record, and before slots_
  // is indexed.
  if (user_index >= kMaxUsers) return X_ERROR_DEVICE_NOT_CONNECTED;
  Slot& slot = slots_[user_index];
  // Comes ahead of the device checks, so an empty slot also reports success here.
  if (!is_active) {
    out_state->packet_number = slot.packet_number;
    return X_ERROR_SUCCESS;
  }
  X_INPUT_GAMEPAD pad;
  if (slot.injected) {
    // The outer optional says an injection exists; an empty inner one is a pad reported as
    // unplugged.
    if (!*slot.injected) return X_ERROR_DEVICE_NOT_CONNECTED;
    pad = **slot.injected;
  } else if (slot.controller) {
    pad = slot.pad;
  } else if (KeyboardSlotLocked() == user_index) {
    pad = GamepadFromKeys(pressed_keys_, enter_confirms_);
  } else {
    return X_ERROR_DEVICE_NOT_CONNECTED;
  }
  // The number steps only on a change between polls: pressing A takes it from 0 to 1, and more
  // polls with A held stay at 1. A press and release between two polls goes unseen.
  if (!(pad == slot.last_served)) {
    slot.last_served = pad;
    ++slot.packet_number;
  }
  out_state->packet_number = slot.packet_number;
  out_state->gamepad = pad;
  return X_ERROR_SUCCESS;
}

void InputSystem::SetVibration(uint32_t user_index, uint16_t left_motor, uint16_t right_motor) {
  if (user_index >= kMaxUsers) return;
  std::lock_guard<std::mutex> lock(mutex_);
  Slot& slot = slots_[user_index];
  slot.vibration = std::make_pair(left_motor, right_motor);
  // The output state holds until the title sets it again; SDL's rumble runs
  // for a time, so the longest one is asked for (0 0 stops it at once).
  if (slot.controller != nullptr)
    SDL_GameControllerRumble(slot.controller, left_motor, right_motor, kRumbleHoldMilliseconds);
}

std::optional<std::pair<uint16_t, uint16_t>> InputSystem::vibration(uint32_t user_index) const {
  if (user_index >= kMaxUsers) return std::nullopt;
  std::lock_guard<std::mutex> lock(mutex_);
  return slots_[user_index].vibration;
}

void InputSystem::InjectState(uint32_t user_index, std::optional<X_INPUT_GAMEPAD> state) {
  if (user_index >= kMaxUsers) return;
  std::lock_guard<std::mutex> lock(mutex_);
  // Assigning an empty state still fills the outer optional, which marks the slot unplugged;
  // ClearInjectedStates is what gives it back to the devices.
  slots_[user_index].injected = state;
}

void InputSystem::ClearInjectedStates() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (Slot& s : slots_) s.injected.reset();
}

void InputSystem::OnKey(int32_t key_code, bool down) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (down) {
    // Key repeats change nothing in a set, and neither does a release whose press came before the
    // keys were cleared.
    pressed_keys_.insert(key_code);
  } else {
    pressed_keys_.erase(key_code);
  }
}

void InputSystem::OpenController(int device_index) {
  SDL_GameController* controller = SDL_GameControllerOpen(device_index);
  if (!controller) return;
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  std::lock_guard<std::mutex> lock(mutex_);
  for (Slot& s : slots_) {
    if (s.controller && s.instance_id == id) {
      // SDL hands out an already open controller again with a higher reference count; closing once
      // drops just the extra one.
      SDL_GameControllerClose(controller);  // already ours
      return;
    }
  }
  for (Slot& s : slots_) {
    if (!s.controller) {
      s.controller = controller;
      s.instance_id = id;
      // Only the pad is reset; packet_number runs on, so swapping controllers in a slot does not
      // set it back.
      s.pad = X_INPUT_GAMEPAD{};
      return;
    }
  }
  SDL_GameControllerClose(controller);  // all four slots taken
}

void InputSystem::CloseController(int32_t instance_id) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (Slot& s : slots_) {
    if (s.controller && s.instance_id == instance_id) {
      SDL_GameControllerClose(s.controller);
      s.controller = nullptr;
      s.instance_id = -1;
      s.pad = X_INPUT_GAMEPAD{};
    }
  }
}

void InputSystem::HandleSDLEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For this event the field is a device index; in the others handled here it is the instance
      // id that stays with an opened controller.
      OpenController(event.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseController(event.cdevice.which);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      std::lock_guard<std::mutex> lock(mutex_);
      for (Slot& s : slots_) {
        if (!s.controller || s.instance_id != event.cbutton.which) continue;
        uint16_t bit = ButtonBit(event.cbutton.button);
        if (event.type == SDL_CONTROLLERBUTTONDOWN) {
          s.pad.buttons |= bit;
        } else {
          s.pad.buttons &= static_cast<uint16_t>(~bit);
        }
      }
      return;
    }
    case SDL_CONTROLLERAXISMOTION: {
      std::lock_guard<std::mutex> lock(mutex_);
      for (Slot& s : slots_) {
        if (!s.controller || s.instance_id != event.caxis.which) continue;
        int16_t v = event.caxis.value;
        switch (event.caxis.axis) {
          case SDL_CONTROLLER_AXIS_LEFTX: s.pad.thumb_lx = v; break;
          case SDL_CONTROLLER_AXIS_LEFTY: s.pad.thumb_ly = FlipAxis(v); break;
          case SDL_CONTROLLER_AXIS_RIGHTX: s.pad.thumb_rx = v; break;
          case SDL_CONTROLLER_AXIS_RIGHTY: s.pad.thumb_ry = FlipAxis(v); break;
          case SDL_CONTROLLER_AXIS_TRIGGERLEFT: s.pad.left_trigger = TriggerValue(v); break;
          case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: s.pad.right_trigger = TriggerValue(v); break;
          default: break;
        }
      }
      return;
    }
    default:
      return;
  }
}

// The caller owns the result. No window is attached yet, so the keyboard drives no slot until
// AttachWindow.
std::unique_ptr<InputSystem> CreateDefaultInputSystem(bool headless) {
  return std::make_unique<InputSystem>(headless);
}

}  // namespace kiln::input
