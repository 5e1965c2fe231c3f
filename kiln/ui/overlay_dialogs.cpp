/*
 * Draws three ImGui overlays: frame statistics, the captured log and an editor for runtime flags.
 * Each OnDraw rebuilds its window from fresh data every frame, taken from a stats source, a log
 * line source or the flag list. What must outlive a frame, such as half-typed text and the last
 * error, sits in members. Edits made in the settings window go through ApplyEdit, whose result
 * becomes the error line drawn on the next frame.
 */
#include "kiln/ui/overlay_dialogs.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>

#include "kiln/cvar/cvar.h"
#include "kiln/ui/constants.h"

namespace kiln::ui {

DebugOverlayDialog::DebugOverlayDialog(ImGuiDrawer* drawer, FrameStatsSource source)
    : ImGuiDialog(drawer), source_(std::move(source)) {}

void DebugOverlayDialog::OnDraw(ImGuiIO& io) {
  if (source_) {
    last_ = source_();
  } else {
    last_.frames_per_second = io.Framerate;
    // Guards the division before ImGui has a rate: 0 gives 0 ms, while 60 frames per second gives
    // 1000 / 60, shown as 16.67 ms.
    last_.frame_time_ms = io.Framerate > 0.0f ? 1000.0 / io.Framerate : 0.0;
    last_.frame_count = imgui_drawer()->frame_count();
  }
  ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_Always);
  ImGui::SetNextWindowBgAlpha(0.6f);
  // NoInputs lets clicks pass through to whatever lies under the statistics.
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                           ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                           ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
  if (ImGui::Begin(kDebugOverlayWindowName, nullptr, flags)) {
    ImGui::Text("FPS: %.1f", last_.frames_per_second);
    ImGui::Text("Frame: %.2f ms", last_.frame_time_ms);
    ImGui::Text("Frames: %llu", static_cast<unsigned long long>(last_.frame_count));
  }
  // ImGui requires End after Begin even when Begin returned false, so it stays outside the if.
  ImGui::End();
}

ConsoleDialog::ConsoleDialog(ImGuiDrawer* drawer, std::shared_ptr<LogLineSource> source)
    : ImGuiDialog(drawer), source_(std::move(source)) {}

void ConsoleDialog::OnDraw(ImGuiIO& io) {
  std::vector<std::string> lines;
  // The copy is local to this frame, so the rows drawn below cannot change while other threads
  // log.
  if (source_) lines = source_->CopyLines();
  last_line_count_ = lines.size();
  ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Always);
  ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x, io.DisplaySize.y * 0.4f), ImGuiCond_Always);
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                           ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
  if (ImGui::Begin(kConsoleWindowName, nullptr, flags)) {
    ImGui::BeginChild("##lines");
    // Submits only the rows in view, which keeps a long log cheap to draw.
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(lines.size()));
    while (clipper.Step()) {
      for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
        const std::string& line = lines[static_cast<size_t>(i)];
        // Passing both ends draws the line as it is: a percent sign is not treated as a format.
        ImGui::TextUnformatted(line.data(), line.data() + line.size());
      }
    }
    // Follow new lines unless the user scrolled up.
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 1.0f) ImGui::SetScrollHereY(1.0f);
    ImGui::EndChild();
  }
  ImGui::End();
}

SettingsDialog::SettingsDialog(ImGuiDrawer* drawer, std::filesystem::path config_path)
    : ImGuiDialog(drawer), config_path_(std::move(config_path)) {}

// Returns an empty string on success, so assigning the result to last_error_ also clears an older
// message. The lifecycle is checked before SetFlag, so a start-up flag is refused without being
// touched.
std::string SettingsDialog::ApplyEdit(const std::string& name, const std::string& value) {
  auto entry = cvar::GetEntry(name);
  if (!entry) return "unknown setting " + name;
  if (entry->lifecycle != cvar::kLifecycleLive) return name + " applies only at start-up";
  cvar::SetResult r = cvar::SetFlag(name, value, cvar::Source::kRuntime);
  if (!r.applied) return r.error.empty() ? "could not set " + name : r.error;
  return {};
}

void SettingsDialog::OnDraw(ImGuiIO& io) {
  ImGui::SetNextWindowSize(ImVec2(520, 420), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f),
                          ImGuiCond_FirstUseEver, ImVec2(0.5f, 0.5f));
  if (ImGui::Begin(kSettingsWindowName, nullptr, ImGuiWindowFlags_NoSavedSettings)) {
    std::string path = config_path_.string();
    ImGui::TextDisabled("Config: %s", path.empty() ? "(none)" : path.c_str());
    if (!last_error_.empty()) ImGui::TextColored(ImVec4(1, 0.4f, 0.4f, 1), "%s", last_error_.c_str());
    // A local list, so an edit applied inside the loop does not disturb the iteration.
    std::vector<cvar::FlagEntry> flags = cvar::ListFlags();
    // Sorting by group first puts a group's flags side by side; the loop below starts a header
    // whenever the group changes and would otherwise repeat headers.
    std::stable_sort(flags.begin(), flags.end(), [](const auto& a, const auto& b) {
      return a.group != b.group ? a.group < b.group : a.name < b.name;
    });
    std::string group;
    bool open = false;
    for (const cvar::FlagEntry& f : flags) {
      // The front test covers a first flag with an empty group, which equals the initial value of
      // group and would get no header.
      if (f.group != group || (&f == &flags.front())) {
        group = f.group;
        open = ImGui::CollapsingHeader(group.empty() ? "General" : group.c_str(),
                                       ImGuiTreeNodeFlags_DefaultOpen);
      }
      if (!open) continue;
      ImGui::PushID(f.name.c_str());
      std::string value = f.getter ? f.getter() : std::string();
      bool live = f.lifecycle == cvar::kLifecycleLive;
      if (!live) ImGui::BeginDisabled();
      if (f.type == cvar::FlagType::kBool) {
        // Read again from the flag each frame, so a refused click falls back to the real value.
        bool checked = cvar::ParseBool(value);
        if (ImGui::Checkbox(f.name.c_str(), &checked)) {
          last_error_ = ApplyEdit(f.name, checked ? "true" : "false");
        }
      } else {
        // Keeps text already being typed; the flag's value is used only when no entry exists yet.
        auto it = edits_.try_emplace(f.name, value).first;
        char buffer[512];
        std::strncpy(buffer, it->second.c_str(), sizeof(buffer) - 1);
        // strncpy adds no terminator when the text fills the 511 characters it may copy.
        buffer[sizeof(buffer) - 1] = '\0';
        if (ImGui::InputText(f.name.c_str(), buffer, sizeof(buffer),
                             ImGuiInputTextFlags_EnterReturnsTrue)) {
          last_error_ = ApplyEdit(f.name, buffer);
          // Dropping the entry makes the next frame start from the flag's current value, whether
          // the edit was accepted or refused. The iterator must not be used after this.
          edits_.erase(f.name);
        } else {
          it->second = buffer;
          // Leaving the field without Enter discards the typed text.
          if (!ImGui::IsItemActive()) it->second = value;
        }
      }
      if (!live) ImGui::EndDisabled();
      // Refers to the widget submitted last, so no other item may be drawn in between. The flag
      // keeps tooltips working on disabled start-up settings.
      if (!f.help.empty() && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
        ImGui::SetTooltip("%s", f.help.c_str());
      }
      ImGui::PopID();
    }
  }
  ImGui::End();
}

}  // namespace kiln::ui
