#include "kiln/xam/xam_input.h"

#include <mutex>

#include "kiln/input/input_system.h"

namespace kiln::xam {
namespace {

struct Binding {
  std::mutex mutex;
  input::InputSystem* system = nullptr;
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
  if (b.system == system) b.system = nullptr;
}

uint32_t XamInputGetState(uint32_t user_index, uint32_t flags, input::X_INPUT_STATE* state) {
  if (!state) return input::X_ERROR_INVALID_PARAMETER;
  Binding& b = GetBinding();
  // Held across the call so the system cannot be destroyed under it.
  std::lock_guard<std::mutex> lock(b.mutex);
  if (!b.system) {
    *state = input::X_INPUT_STATE{};
    return input::X_ERROR_DEVICE_NOT_CONNECTED;
  }
  return b.system->GetState(user_index, state);
}

}  // namespace kiln::xam
