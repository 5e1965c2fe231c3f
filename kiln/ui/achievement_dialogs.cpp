/*
 * Draws three ImGui windows about achievements: a corner toast that shows queued unlocks one at a
 * time, an overlay listing the unlocks it was notified of, and a full list taken from the xam view
 * state. Events may arrive on another thread than the one drawing, so the toast and the overlay
 * store them under a mutex and draw from a copy. The full list stores nothing and asks for its
 * view again on each draw.
 */
#include "kiln/ui/achievement_dialogs.h"

#include <imgui.h>

#include "kiln/ui/constants.h"
#include "kiln/xam/xam_achievements.h"

namespace kiln::ui {

AchievementToastDialog::AchievementToastDialog(ImGuiDrawer* drawer,
                                               ImmediateDrawer* immediate_drawer,
                                               Runtime* runtime)
    : AchievementNotificationDialog(drawer), immediate_drawer_(immediate_drawer),
      runtime_(runtime) {}

void AchievementToastDialog::OnAchievementEvent(const system::AchievementEvent& event) {
  // A full queue drops the newest event. The toast on screen counts towards the limit, since it
  // stays at the front until its time is up.
  std::lock_guard<std::mutex> lock(mutex_);
  // A burst of unlocks must not grow without bound.
  if (queue_.size() >= static_cast<size_t>(kMaxQueuedToasts)) return;
  queue_.push_back(event);
}

size_t AchievementToastDialog::queued_count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size();
}

void AchievementToastDialog::OnDraw(ImGuiIO& io) {
  system::AchievementEvent current;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (queue_.empty()) return;
    // Time adds up only on drawn frames with something queued, so a toast does not expire while
    // nothing is being drawn.
    shown_seconds_ += io.DeltaTime;
    if (shown_seconds_ >= kAchievementToastSeconds) {
      queue_.pop_front();
      // The next toast starts from zero, not from the overshoot, and its first frame is drawn in
      // this same call.
      shown_seconds_ = 0.0;
      if (queue_.empty()) return;
    }
    // Copied so the drawing below runs without the lock and does not hold up OnAchievementEvent.
    current = queue_.front();
  }
  // The pivot (1, 1) anchors the window's bottom right corner, so on a 1280 x 720 display that
  // corner sits at (1264, 704) whatever size the text gives the window.
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x - 16, io.DisplaySize.y - 16), ImGuiCond_Always,
                          ImVec2(1, 1));
  ImGui::SetNextWindowBgAlpha(0.8f);
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                           ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                           ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
  if (ImGui::Begin(kAchievementToastWindowName, nullptr, flags)) {
    ImGui::TextUnformatted("Achievement unlocked");
    ImGui::TextUnformatted(current.name.c_str());
    if (current.gamerscore != 0) ImGui::Text("%uG", current.gamerscore);
  }
  // ImGui needs an End for each Begin, even one that returned false, so this stays outside the if.
  ImGui::End();
}

AchievementsOverlayDialog::AchievementsOverlayDialog(ImGuiDrawer* drawer,
                                                     ImmediateDrawer* immediate_drawer,
                                                     Runtime* runtime,
                                                     system::AchievementManager* manager)
    : ImGuiDialog(drawer), immediate_drawer_(immediate_drawer), runtime_(runtime),
      manager_(manager) {
  if (manager_) {
    // The lambda captures this, so the id is kept for the destructor to unregister. It runs on
    // whichever thread calls NotifyUnlocked, hence the lock inside.
    callback_id_ = manager_->RegisterNotificationCallback(
        [this](const system::AchievementEvent& e) {
          std::lock_guard<std::mutex> lock(mutex_);
          unlocked_.push_back(e);
        });
  }
}

AchievementsOverlayDialog::~AchievementsOverlayDialog() {
  if (manager_ && callback_id_ != 0) manager_->UnregisterCallback(callback_id_);
}

std::vector<system::AchievementEvent> AchievementsOverlayDialog::unlocked() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return unlocked_;
}

void AchievementsOverlayDialog::OnDraw(ImGuiIO& io) {
  std::vector<system::AchievementEvent> list = unlocked();
  // Size and position are only starting values, so the user's own moves and resizes stand;
  // NoSavedSettings keeps them out of the ini file.
  ImGui::SetNextWindowSize(ImVec2(420, 320), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f),
                          ImGuiCond_FirstUseEver, ImVec2(0.5f, 0.5f));
  if (ImGui::Begin(kAchievementsWindowName, nullptr, ImGuiWindowFlags_NoSavedSettings)) {
    if (list.empty()) ImGui::TextUnformatted(kNoAchievementsText);
    for (const auto& a : list) {
      ImGui::Text("%s (%uG)", a.name.c_str(), a.gamerscore);
      if (!a.description.empty()) ImGui::TextDisabled("%s", a.description.c_str());
    }
  }
  ImGui::End();
}

void AchievementsViewDialog::OnDraw(ImGuiIO& io) {
  const std::optional<xam::AchievementsView> view = xam::AchievementsViewShown();
  if (!view) return;
  const ImVec2 size(io.DisplaySize.x * kAchievementsViewWidthShare, io.DisplaySize.y * kAchievementsViewHeightShare);
  // Set on every frame, unlike the overlay's, so the window follows a change of display size.
  ImGui::SetNextWindowSize(size, ImGuiCond_Always);
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always,
                          ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowBgAlpha(0.94f);
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings |
                                 ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoMove;
  if (ImGui::Begin(kAchievementsViewWindowName, nullptr, flags)) {
    ImGui::TextUnformatted(kAchievementsViewTitle);
    ImGui::SameLine();
    ImGui::TextDisabled(kAchievementsViewCountFormat, view->earned, uint32_t(view->rows.size()));
    ImGui::Separator();
    const float footer = ImGui::GetFrameHeightWithSpacing();
    // A negative height makes the child fill the remaining space less that many pixels, which
    // keeps one line free below the scrolling rows for the closing text.
    if (ImGui::BeginChild("##rows", ImVec2(0.0f, -footer))) {
      if (view->rows.empty()) ImGui::TextUnformatted(kNoAchievementsText);
      for (const xam::AchievementsViewRow& row : view->rows) {
        const xam::TitleAchievement& a = row.achievement;
        // What is still to earn is dimmed, not hidden.
        if (row.earned)
          ImGui::Text("%s  (%uG)", a.name.c_str(), a.gamerscore);
        else
          ImGui::TextDisabled("%s  (%uG)", a.name.c_str(), a.gamerscore);
        // The status column starts at three quarters of the window width, 750 for a width of 1000,
        // so it lines up from row to row.
        ImGui::SameLine(size.x * 0.75f);
        ImGui::TextUnformatted(row.earned ? kAchievementsViewEarned : kAchievementsViewNotEarned);
        ImGui::TextDisabled("    %s", a.description.c_str());
      }
    }
    // EndChild, like End, is due whatever BeginChild returned.
    ImGui::EndChild();
    ImGui::Separator();
    ImGui::TextUnformatted(kAchievementsViewClose);
  }
  ImGui::End();
}

}  // namespace kiln::ui
