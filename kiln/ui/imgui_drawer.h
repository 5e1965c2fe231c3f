#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "kiln/ui/presenter.h"
#include "kiln/ui/window_listener.h"

struct ImFontAtlas;
struct ImGuiContext;
struct ImGuiIO;
struct ImGuiStyle;
struct ImDrawData;

namespace kiln::ui {

class ImGuiDialog;
class ImmediateDrawer;
class ImmediateTexture;
class Window;

// The runtime's own look, handed to the style hook beside the toolkit's.
struct OverlayStyle {
  float font_size = 13.0f;
  float window_alpha = 0.9f;
  uint32_t accent_color = 0xFF3FA8F0;  // packed as the toolkit packs colours
};

// Draws the overlay dialogs with Dear ImGui on top of a window's frames.
// UI thread only, except WantsInputCapture.
class ImGuiDrawer final : public UIDrawer, public WindowInputListener {
 public:
  using FontsCallback = std::function<void(ImFontAtlas*)>;
  using StyleCallback = std::function<void(ImGuiStyle&, OverlayStyle&)>;

  ImGuiDrawer(Window* window, size_t z_order, FontsCallback fonts = {},
              StyleCallback style = {});
  ~ImGuiDrawer() override;
  ImGuiDrawer(const ImGuiDrawer&) = delete;
  ImGuiDrawer& operator=(const ImGuiDrawer&) = delete;

  Window* window() const { return window_; }
  // Null detaches.
  void SetPresenter(Presenter* presenter);
  void SetImmediateDrawer(ImmediateDrawer* drawer);
  Presenter* presenter() const { return presenter_; }
  ImmediateDrawer* immediate_drawer() const { return immediate_drawer_; }

  ImGuiIO& GetIO();
  // The toolkit's wish for keyboard or mouse input after the last frame;
  // safe from any thread.
  bool WantsInputCapture() const { return wants_capture_.load(std::memory_order_acquire); }

  void AddDialog(ImGuiDialog* dialog);
  void RemoveDialog(ImGuiDialog* dialog);
  size_t dialog_count() const { return dialogs_.size(); }
  uint64_t frame_count() const { return frame_count_; }

  void Draw(UIDrawContext& context) override;

  void OnKeyDown(KeyEvent& e) override;
  void OnKeyUp(KeyEvent& e) override;
  void OnKeyChar(TextEvent& e) override;
  void OnMouseDown(MouseEvent& e) override;
  void OnMouseMove(MouseEvent& e) override;
  void OnMouseUp(MouseEvent& e) override;
  void OnMouseWheel(MouseEvent& e) override;

 private:
  class ContextScope;
  void EnsureFontTexture();
  void RenderDrawData(UIDrawContext& context, ImDrawData* data);
  void UpdateKey(int32_t key_code, bool down, bool shift, bool ctrl, bool alt);

  Window* window_;
  size_t z_order_;
  ImGuiContext* context_ = nullptr;
  OverlayStyle overlay_style_;
  Presenter* presenter_ = nullptr;
  ImmediateDrawer* immediate_drawer_ = nullptr;
  std::unique_ptr<ImmediateTexture> font_texture_;
  std::vector<ImGuiDialog*> dialogs_;
  std::atomic<bool> wants_capture_{false};
  uint64_t frame_count_ = 0;
  std::chrono::steady_clock::time_point last_frame_{};
  bool drawing_ = false;
};

// A dialog drawn by the overlay drawer; registered while it exists.
class ImGuiDialog {
 public:
  explicit ImGuiDialog(ImGuiDrawer* drawer);
  virtual ~ImGuiDialog();
  ImGuiDialog(const ImGuiDialog&) = delete;
  ImGuiDialog& operator=(const ImGuiDialog&) = delete;

  ImGuiDrawer* imgui_drawer() const { return drawer_; }
  void Draw(ImGuiIO& io) { OnDraw(io); }

 protected:
  virtual void OnDraw(ImGuiIO& io) = 0;

 private:
  ImGuiDrawer* drawer_;
};

}  // namespace kiln::ui
