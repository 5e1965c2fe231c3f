#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "kiln/ui/imgui_drawer.h"
#include "kiln/ui/log_line_source.h"

namespace kiln::ui {

struct FrameStats {
  double frames_per_second = 0.0;
  double frame_time_ms = 0.0;
  uint64_t frame_count = 0;
};
using FrameStatsSource = std::function<FrameStats()>;

// Frame statistics in a corner. Without a source it shows the overlay's own
// frame rate.
class DebugOverlayDialog final : public ImGuiDialog {
 public:
  DebugOverlayDialog(ImGuiDrawer* drawer, FrameStatsSource source);
  void SetStatsSource(FrameStatsSource source) { source_ = std::move(source); }
  // What the last frame showed.
  const FrameStats& last_stats() const { return last_; }

 protected:
  void OnDraw(ImGuiIO& io) override;

 private:
  FrameStatsSource source_;
  FrameStats last_;
};

// The captured log lines, newest at the bottom.
class ConsoleDialog final : public ImGuiDialog {
 public:
  ConsoleDialog(ImGuiDrawer* drawer, std::shared_ptr<LogLineSource> source);
  size_t last_line_count() const { return last_line_count_; }

 protected:
  void OnDraw(ImGuiIO& io) override;

 private:
  std::shared_ptr<LogLineSource> source_;
  size_t last_line_count_ = 0;
};

// Lists the runtime flags by group and edits the live ones through their
// setters. Start-up flags are shown read-only.
class SettingsDialog final : public ImGuiDialog {
 public:
  SettingsDialog(ImGuiDrawer* drawer, std::filesystem::path config_path);
  const std::filesystem::path& config_path() const { return config_path_; }

  // Applies a text as the settings overlay does; the error text on refusal.
  static std::string ApplyEdit(const std::string& name, const std::string& value);

 protected:
  void OnDraw(ImGuiIO& io) override;

 private:
  std::filesystem::path config_path_;
  std::map<std::string, std::string> edits_;  // text fields being typed in
  std::string last_error_;
};

}  // namespace kiln::ui
