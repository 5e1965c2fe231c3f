/*
 * Plain event records that a window builds and passes by reference to its listeners, each carrying
 * the window it came from. The input events also have a handled flag, which starts false; a
 * listener sets it to keep the event from listeners of lower priority.
 */
#pragma once

#include <cstdint>
#include <string>

namespace kiln::ui {

class Window;

struct UIEvent {
  explicit UIEvent(Window* window = nullptr) : window(window) {}
  Window* window;
};

struct FileDropEvent : UIEvent {
  // Owns a copy of the path, so it does not depend on the buffer SDL supplied.
  FileDropEvent(Window* window, std::string path) : UIEvent(window), path(std::move(path)) {}
  std::string path;
};

// Key codes are SDL key codes.
struct KeyEvent : UIEvent {
  KeyEvent(Window* window, int32_t key_code, bool is_repeat = false, bool shift = false,
           bool ctrl = false, bool alt = false)
      : UIEvent(window), key_code(key_code), is_repeat(is_repeat), shift(shift), ctrl(ctrl),
        alt(alt) {}
  int32_t key_code;
  bool is_repeat;
  bool shift;
  bool ctrl;
  bool alt;
  bool handled = false;
};

struct TextEvent : UIEvent {
  TextEvent(Window* window, std::string text) : UIEvent(window), text(std::move(text)) {}
  std::string text;
  bool handled = false;
};

enum class MouseButton : uint8_t { kNone, kLeft, kMiddle, kRight, kX1, kX2 };

struct MouseEvent : UIEvent {
  // Motion and button events leave the wheel amounts at zero.
  MouseEvent(Window* window, MouseButton button, int32_t x, int32_t y, float wheel_x = 0.0f,
             float wheel_y = 0.0f)
      : UIEvent(window), button(button), x(x), y(y), wheel_x(wheel_x), wheel_y(wheel_y) {}
  MouseButton button;
  int32_t x;
  int32_t y;
  float wheel_x;
  float wheel_y;
  bool handled = false;
};

struct TouchEvent : UIEvent {
  // Positions arrive as SDL gives them, normalised to the window rather than in pixels.
  TouchEvent(Window* window, int64_t finger, float x, float y, bool down)
      : UIEvent(window), finger(finger), x(x), y(y), down(down) {}
  int64_t finger;
  float x;
  float y;
  bool down;
  bool handled = false;
};

}  // namespace kiln::ui
