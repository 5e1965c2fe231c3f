/*
 * Wraps an SDL window and turns SDL events into listener calls. DispatchSDLEvent finds the target
 * in a registry kept by the constructor and destructor, and HandleSDLEvent converts the event and
 * passes it on. Window listeners are all told, while input listeners run from high priority to low
 * until one marks the event handled. Callbacks may change the lists, so loops that call out walk a
 * snapshot and check that each entry is still registered. Painting goes to an attached presenter
 * that the window does not own.
 */
#include "kiln/ui/window.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

#include "kiln/ui/presenter.h"

namespace kiln::ui {
namespace {

std::atomic<bool> g_fail_create{false};
// Read when a window is created, so a change affects later windows only; SDL needs the OpenGL flag
// at creation.
std::atomic<bool> g_gl_windows{false};

// Live windows by SDL id; touched on the UI thread only.
std::vector<Window*>& Registry() {
  static std::vector<Window*> windows;
  return windows;
}

MouseButton ToMouseButton(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::kLeft;
    case SDL_BUTTON_MIDDLE: return MouseButton::kMiddle;
    case SDL_BUTTON_RIGHT: return MouseButton::kRight;
    case SDL_BUTTON_X1: return MouseButton::kX1;
    case SDL_BUTTON_X2: return MouseButton::kX2;
    default: return MouseButton::kNone;
  }
}

}  // namespace

void Window::SetCreateFailureForTesting(bool fail) { g_fail_create = fail; }
void Window::SetOpenGLWindowsRequested(bool requested) { g_gl_windows = requested; }
bool Window::open_gl_windows_requested() { return g_gl_windows; }

std::unique_ptr<Window> Window::Create(WindowedAppContext& app_context, std::string_view title,
                                       uint32_t width, uint32_t height) {
  if (g_fail_create) return nullptr;
  if (width == 0 || height == 0) return nullptr;
  // SDL counts these calls. Each window holds one reference to the video subsystem, released in
  // the destructor or below when creation fails.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  // Hidden until Open, so listeners and a presenter can be attached before anything appears.
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (g_gl_windows) flags |= SDL_WINDOW_OPENGL;
  std::string title_text(title);
  SDL_Window* sdl_window =
      SDL_CreateWindow(title_text.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       static_cast<int>(width), static_cast<int>(height), flags);
  if (!sdl_window) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::unique_ptr<Window>(new Window(app_context, std::move(title_text), sdl_window));
}

Window::Window(WindowedAppContext& app_context, std::string title, SDL_Window* sdl_window)
    : app_context_(&app_context),
      title_(std::move(title)),
      sdl_window_(sdl_window),
      sdl_window_id_(SDL_GetWindowID(sdl_window)) {
  Registry().push_back(this);
}

// The presenter is detached while the SDL window still exists, and the registry entry goes before
// the window does, so later lookups cannot find it. The video reference is released last.
Window::~Window() {
  if (presenter_) presenter_->AttachWindow(nullptr);
  std::erase(Registry(), this);
  SDL_DestroyWindow(sdl_window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::SetTitle(std::string_view title) {
  title_ = std::string(title);
  SDL_SetWindowTitle(sdl_window_, title_.c_str());
  return true;
}

// Relies on the numeric values of WindowState: 1 to 4 count as open. Renumbering the enum or
// adding a state means checking this range.
bool Window::IsOpen() const {
  auto s = static_cast<uint8_t>(state_);
  return s >= 1 && s <= 4;
}

// Does nothing when already open, and a closed window cannot be opened again. All listeners hear
// OnOpened before the first OnResize, which gives them a chance to pick up the initial size.
bool Window::Open() {
  if (IsOpen()) return true;
  if (state_ == WindowState::kClosed) return false;
  SDL_ShowWindow(sdl_window_);
  state_ = fullscreen_ ? WindowState::kFullscreen : WindowState::kOpen;
  UIEvent e(this);
  ForEachListener([&](WindowListener* l) { l->OnOpened(e); });
  ForEachListener([&](WindowListener* l) { l->OnResize(e); });
  return true;
}

void Window::RequestClose() {
  if (state_ == WindowState::kClosed) return;
  UIEvent e(this);
  bool allowed = true;
  // The call stands before allowed, so every remaining listener is asked even after one has
  // refused. One refusal is enough to keep the window open.
  ForEachListener([&](WindowListener* l) { allowed = l->OnCloseRequested(e) && allowed; });
  if (!allowed) return;
  // OnClosing runs while the window still counts as open and visible; OnClosed follows once it is
  // closed and hidden.
  ForEachListener([&](WindowListener* l) { l->OnClosing(e); });
  state_ = WindowState::kClosed;
  SDL_HideWindow(sdl_window_);
  ForEachListener([&](WindowListener* l) { l->OnClosed(e); });
}

bool Window::SetFullscreen(bool fullscreen) {
  if (fullscreen_ == fullscreen) return true;
  // Some drivers (dummy) cannot switch; the window still records the wish.
  SDL_SetWindowFullscreen(sdl_window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  fullscreen_ = fullscreen;
  // Before Open only the wish is stored, and Open then picks the matching state.
  if (IsOpen()) state_ = fullscreen ? WindowState::kFullscreen : WindowState::kOpen;
  UIEvent e(this);
  ForEachListener([&](WindowListener* l) { l->OnResize(e); });
  return true;
}

// Measured in pixels, which on a high-DPI display can exceed the size passed to Create. A failed
// query leaves 0.
uint32_t Window::GetActualPhysicalWidth() const {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(sdl_window_, &w, &h);
  return w > 0 ? static_cast<uint32_t>(w) : 0;
}

uint32_t Window::GetActualPhysicalHeight() const {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(sdl_window_, &w, &h);
  return h > 0 ? static_cast<uint32_t>(h) : 0;
}

uint32_t Window::GetCurrentDpi() const {
  int display = SDL_GetWindowDisplayIndex(sdl_window_);
  float ddpi = 0.0f;
  if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0) return 0;
  // Written as a negated comparison so that NaN is rejected too. 0 tells the caller the density is
  // unknown; otherwise it is rounded, 96.4 to 96.
  if (!(ddpi > 0.0f) || ddpi > 10000.0f) return 0;
  return static_cast<uint32_t>(std::lround(ddpi));
}

// The old presenter lets go before the new one attaches. If the new one refuses, the window is
// left with no presenter and Paint does nothing.
void Window::SetPresenter(Presenter* presenter) {
  if (presenter_ == presenter) return;
  if (presenter_) presenter_->AttachWindow(nullptr);
  presenter_ = presenter;
  if (presenter_ && !presenter_->AttachWindow(this)) presenter_ = nullptr;
}

void Window::Paint() {
  // A minimised window still counts as open, hence the separate test.
  if (presenter_ && IsOpen() && state_ != WindowState::kMinimized) presenter_->Present();
}

void Window::AddListener(WindowListener* listener) {
  if (listener && !HasListener(listener)) listeners_.push_back(listener);
}

void Window::RemoveListener(WindowListener* listener) { std::erase(listeners_, listener); }

void Window::AddInputListener(WindowInputListener* listener, size_t priority) {
  if (!listener) return;
  // Adding a listener again moves it to the new priority instead of registering it twice.
  RemoveInputListener(listener);
  // Stable: equal priorities keep their registration order.
  auto it = std::find_if(input_listeners_.begin(), input_listeners_.end(),
                         [&](const InputEntry& e) { return e.priority < priority; });
  input_listeners_.insert(it, InputEntry{listener, priority});
}

void Window::RemoveInputListener(WindowInputListener* listener) {
  std::erase_if(input_listeners_, [&](const InputEntry& e) { return e.listener == listener; });
}

bool Window::HasListener(WindowListener* listener) const {
  return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

bool Window::HasInputListener(WindowInputListener* listener) const {
  return std::any_of(input_listeners_.begin(), input_listeners_.end(),
                     [&](const InputEntry& e) { return e.listener == listener; });
}

// Listeners may add or remove listeners while being notified.
template <typename Fn>
void Window::ForEachListener(Fn&& fn) {
  auto snapshot = listeners_;
  for (WindowListener* l : snapshot) {
    // Compares pointers before calling, so a listener removed by an earlier callback is not
    // touched. One added meanwhile is first called for the next notification.
    if (HasListener(l)) fn(l);
  }
}

// Works like ForEachListener, but stops as soon as fn returns true, which the callers use to
// report a handled event.
template <typename Fn>
void Window::ForEachInputListener(Fn&& fn) {
  auto snapshot = input_listeners_;
  for (const InputEntry& e : snapshot) {
    if (HasInputListener(e.listener) && fn(e.listener)) break;
  }
}

void Window::DispatchKeyDown(KeyEvent& e) {
  ForEachInputListener([&](WindowInputListener* l) {
    l->OnKeyDown(e);
    return e.handled;
  });
}

void Window::HandleSDLEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT: {
      UIEvent e(this);
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          RequestClose();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          ForEachListener([&](WindowListener* l) { l->OnResize(e); });
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          // State changes apply only to an open window, so a late event cannot revive a closed
          // one.
          if (IsOpen()) state_ = WindowState::kMinimized;
          break;
        case SDL_WINDOWEVENT_MAXIMIZED:
          // A fullscreen window keeps its state, since SDL may report it as maximised.
          if (IsOpen() && !fullscreen_) state_ = WindowState::kMaximized;
          break;
        case SDL_WINDOWEVENT_RESTORED:
          // fullscreen_ remembers what to return to after minimising.
          if (IsOpen()) state_ = fullscreen_ ? WindowState::kFullscreen : WindowState::kOpen;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          ForEachListener([&](WindowListener* l) { l->OnGotFocus(e); });
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          ForEachListener([&](WindowListener* l) { l->OnLostFocus(e); });
          break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          ForEachListener([&](WindowListener* l) { l->OnMonitorUpdate(e); });
          // Sent on each display change without comparing densities, so listeners should query
          // GetCurrentDpi themselves.
          ForEachListener([&](WindowListener* l) { l->OnDpiChanged(e); });
          break;
        default:
          break;
      }
      break;
    }
    case SDL_DROPFILE: {
      if (event.drop.file) {
        FileDropEvent e(this, event.drop.file);
        ForEachListener([&](WindowListener* l) { l->OnFileDrop(e); });
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keysym& k = event.key.keysym;
      KeyEvent e(this, k.sym, event.key.repeat != 0, (k.mod & KMOD_SHIFT) != 0,
                 (k.mod & KMOD_CTRL) != 0, (k.mod & KMOD_ALT) != 0);
      if (event.type == SDL_KEYDOWN) {
        DispatchKeyDown(e);
      } else {
        ForEachInputListener([&](WindowInputListener* l) {
          l->OnKeyUp(e);
          return e.handled;
        });
      }
      break;
    }
    case SDL_TEXTINPUT: {
      // Carries the text of one SDL input event in UTF-8, which may be more than one character.
      TextEvent e(this, event.text.text);
      ForEachInputListener([&](WindowInputListener* l) {
        l->OnKeyChar(e);
        return e.handled;
      });
      break;
    }
    case SDL_MOUSEMOTION: {
      MouseEvent e(this, MouseButton::kNone, event.motion.x, event.motion.y);
      ForEachInputListener([&](WindowInputListener* l) {
        l->OnMouseMove(e);
        return e.handled;
      });
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      MouseEvent e(this, ToMouseButton(event.button.button), event.button.x, event.button.y);
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      ForEachInputListener([&](WindowInputListener* l) {
        if (down) {
          l->OnMouseDown(e);
        } else {
          l->OnMouseUp(e);
        }
        return e.handled;
      });
      break;
    }
    case SDL_MOUSEWHEEL: {
      // The position is passed as 0, 0 and does not say where the pointer is. The precise amounts
      // keep fractional scrolling.
      MouseEvent e(this, MouseButton::kNone, 0, 0, event.wheel.preciseX, event.wheel.preciseY);
      ForEachInputListener([&](WindowInputListener* l) {
        l->OnMouseWheel(e);
        return e.handled;
      });
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      TouchEvent e(this, event.tfinger.fingerId, event.tfinger.x, event.tfinger.y,
                   event.type == SDL_FINGERDOWN);
      ForEachInputListener([&](WindowInputListener* l) {
        l->OnTouchEvent(e);
        return e.handled;
      });
      break;
    }
    default:
      break;
  }
}

// Returns true when a window received the event, even if no listener handled it. Event types not
// listed here return false and reach no window.
bool Window::DispatchSDLEvent(const SDL_Event& event) {
  uint32_t id = 0;
  // Each event type keeps its window id in its own member of the SDL union, so the type must be
  // known before the id is read.
  switch (event.type) {
    case SDL_WINDOWEVENT: id = event.window.windowID; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: id = event.key.windowID; break;
    case SDL_TEXTINPUT: id = event.text.windowID; break;
    case SDL_MOUSEMOTION: id = event.motion.windowID; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: id = event.button.windowID; break;
    case SDL_MOUSEWHEEL: id = event.wheel.windowID; break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: id = event.tfinger.windowID; break;
    case SDL_DROPFILE: id = event.drop.windowID; break;
    default: return false;
  }
  // Keyboard events without a focused window go to the first window.
  auto& windows = Registry();
  for (Window* w : windows) {
    if (w->sdl_window_id_ == id) {
      w->HandleSDLEvent(event);
      // Returns at once, because a listener may have changed the registry during the call and the
      // loop's iterators may no longer be valid.
      return true;
    }
  }
  // SDL numbers windows from 1, so 0 means that no window was named. A nonzero id with no match is
  // not redirected.
  if (id == 0 && !windows.empty() &&
      (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT)) {
    windows.front()->HandleSDLEvent(event);
    return true;
  }
  return false;
}

void Window::PaintAll() {
  auto snapshot = Registry();
  for (Window* w : snapshot) {
    // Looks the address up again before use, since painting one window may destroy another.
    if (std::find(Registry().begin(), Registry().end(), w) != Registry().end()) w->Paint();
  }
}

void Window::RequestCloseAll() {
  auto snapshot = Registry();
  // Each window may still refuse through its listeners, so some can remain open afterwards.
  for (Window* w : snapshot) {
    if (std::find(Registry().begin(), Registry().end(), w) != Registry().end()) w->RequestClose();
  }
}

size_t Window::live_window_count() { return Registry().size(); }

// Compares addresses without reading through the pointer, so it can be asked about a window that
// is already gone. Null gives false.
bool Window::IsAlive(const Window* window) {
  auto& r = Registry();
  return window && std::find(r.begin(), r.end(), window) != r.end();
}

}  // namespace kiln::ui
