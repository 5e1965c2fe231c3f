#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kiln/ui/window_listener.h"

struct SDL_Window;
union SDL_Event;

namespace kiln::ui {

class Presenter;
class WindowedAppContext;

// Values 1 to 4 mean the window is open.
enum class WindowState : uint8_t {
  kNotOpen = 0,
  kOpen = 1,
  kMinimized = 2,
  kMaximized = 3,
  kFullscreen = 4,
  kClosed = 5,
};

// A top-level SDL window. Created hidden; Open shows it. UI thread only.
class Window {
 public:
  static constexpr uint32_t kBaseDpi = 96;

  // None when the window system refuses (or the failure knob is set).
  static std::unique_ptr<Window> Create(WindowedAppContext& app_context, std::string_view title,
                                        uint32_t width, uint32_t height);
  static void SetCreateFailureForTesting(bool fail);
  // Windows created afterwards can carry an OpenGL context.
  static void SetOpenGLWindowsRequested(bool requested);
  static bool open_gl_windows_requested();

  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  WindowedAppContext& app_context() const { return *app_context_; }
  SDL_Window* sdl_window() const { return sdl_window_; }
  uint32_t sdl_window_id() const { return sdl_window_id_; }

  const std::string& title() const { return title_; }
  bool SetTitle(std::string_view title);

  bool Open();
  // Runs the close protocol: the query, then OnClosing and OnClosed.
  void RequestClose();

  bool SetFullscreen(bool fullscreen);
  bool IsFullscreen() const { return fullscreen_; }

  WindowState state() const { return state_; }
  bool IsOpen() const;

  uint32_t GetActualPhysicalWidth() const;
  uint32_t GetActualPhysicalHeight() const;
  uint32_t GetBaseDpi() const { return kBaseDpi; }
  // 0 when the display does not report one.
  uint32_t GetCurrentDpi() const;

  // Null detaches the current presenter.
  void SetPresenter(Presenter* presenter);
  Presenter* presenter() const { return presenter_; }
  // Draws one frame through the presenter when open.
  void Paint();

  void AddListener(WindowListener* listener);
  void RemoveListener(WindowListener* listener);
  // Higher priorities see input first.
  void AddInputListener(WindowInputListener* listener, size_t priority);
  void RemoveInputListener(WindowInputListener* listener);

  void DispatchKeyDown(KeyEvent& e);

  // Routes an SDL event to the window it belongs to. Returns true when a
  // window took it.
  static bool DispatchSDLEvent(const SDL_Event& event);
  static void PaintAll();
  // Runs the close protocol of every live window (a quit request from the
  // system, such as SIGTERM).
  static void RequestCloseAll();
  static size_t live_window_count();
  // False once the window has been destroyed.
  static bool IsAlive(const Window* window);

 private:
  Window(WindowedAppContext& app_context, std::string title, SDL_Window* sdl_window);
  void HandleSDLEvent(const SDL_Event& event);
  template <typename Fn>
  void ForEachListener(Fn&& fn);
  template <typename Fn>
  void ForEachInputListener(Fn&& fn);
  bool HasListener(WindowListener* listener) const;
  bool HasInputListener(WindowInputListener* listener) const;

  WindowedAppContext* app_context_;
  std::string title_;
  SDL_Window* sdl_window_;
  uint32_t sdl_window_id_;
  WindowState state_ = WindowState::kNotOpen;
  bool fullscreen_ = false;
  Presenter* presenter_ = nullptr;
  std::vector<WindowListener*> listeners_;
  struct InputEntry {
    WindowInputListener* listener;
    size_t priority;
  };
  std::vector<InputEntry> input_listeners_;
};

}  // namespace kiln::ui
