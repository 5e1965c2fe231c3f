#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kiln::ui {

class Presenter;
class Window;

struct UIDrawContext {
  Presenter& presenter;
  uint32_t render_target_width;
  uint32_t render_target_height;
};

// Something painted on top of the guest picture (the overlay drawer).
class UIDrawer {
 public:
  virtual ~UIDrawer() = default;
  virtual void Draw(UIDrawContext& context) = 0;
};

// Puts frames on a window: the guest output (when there is one) and the UI
// drawers above it, lowest z order first. UI thread only.
class Presenter {
 public:
  virtual ~Presenter();

  // Null detaches. Called by Window::SetPresenter.
  virtual bool AttachWindow(Window* window) = 0;
  Window* window() const { return window_; }

  void AddUIDrawer(UIDrawer* drawer, size_t z_order);
  void RemoveUIDrawer(UIDrawer* drawer);
  size_t ui_drawer_count() const { return ui_drawers_.size(); }

  // Draws and shows one frame; false when there is nothing to draw on.
  virtual bool Present() = 0;

  // The pixels of the last presented frame, RGBA8 top row first; false when
  // the presenter keeps none.
  virtual bool CaptureLastFrame(std::vector<uint8_t>& rgba, uint32_t& width, uint32_t& height) {
    return false;
  }

 protected:
  void DrawUIDrawers(uint32_t width, uint32_t height);

  Window* window_ = nullptr;

 private:
  struct Entry {
    UIDrawer* drawer;
    size_t z_order;
  };
  std::vector<Entry> ui_drawers_;
};

}  // namespace kiln::ui
