#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "kiln/system/achievement_manager.h"
#include "kiln/ui/imgui_drawer.h"

namespace kiln {
class Runtime;
}

namespace kiln::ui {

class ImmediateDrawer;

// A dialog told of every achievement event; the events may come from any
// thread and are drawn on the UI thread.
class AchievementNotificationDialog : public ImGuiDialog {
 public:
  using ImGuiDialog::ImGuiDialog;
  virtual void OnAchievementEvent(const system::AchievementEvent& event) = 0;
};

// Shows each unlock for a few seconds in a corner, one after the other.
class AchievementToastDialog final : public AchievementNotificationDialog {
 public:
  AchievementToastDialog(ImGuiDrawer* drawer, ImmediateDrawer* immediate_drawer,
                         Runtime* runtime);
  void OnAchievementEvent(const system::AchievementEvent& event) override;
  size_t queued_count() const;

 protected:
  void OnDraw(ImGuiIO& io) override;

 private:
  ImmediateDrawer* immediate_drawer_;
  Runtime* runtime_;
  mutable std::mutex mutex_;
  std::deque<system::AchievementEvent> queue_;
  double shown_seconds_ = 0.0;
};

// The achievements unlocked while the overlay has been listening.
class AchievementsOverlayDialog final : public ImGuiDialog {
 public:
  AchievementsOverlayDialog(ImGuiDrawer* drawer, ImmediateDrawer* immediate_drawer,
                            Runtime* runtime, system::AchievementManager* manager);
  ~AchievementsOverlayDialog() override;
  std::vector<system::AchievementEvent> unlocked() const;

 protected:
  void OnDraw(ImGuiIO& io) override;

 private:
  ImmediateDrawer* immediate_drawer_;
  Runtime* runtime_;
  system::AchievementManager* manager_;
  uint64_t callback_id_ = 0;
  mutable std::mutex mutex_;
  std::vector<system::AchievementEvent> unlocked_;
};

// The system's achievements view the title opens (kiln/xam/
// xam_achievements.h), drawn over the title's frames while it is open:
// every achievement of the title, earned or not, with its points; the
// view's user closes it with B.
class AchievementsViewDialog final : public ImGuiDialog {
 public:
  using ImGuiDialog::ImGuiDialog;

 protected:
  void OnDraw(ImGuiIO& io) override;
};

}  // namespace kiln::ui
