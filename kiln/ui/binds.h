#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kiln/ui/ui_event.h"

namespace kiln::ui {

// "F1".."F12" and "Backtick"; the SDL key code, or none for an unknown name.
std::optional<int32_t> KeyCodeFromName(std::string_view key_name);

// Binds a named key to an action. A second bind under the same name replaces
// the first. False when the key name is unknown or the action is empty.
bool RegisterBind(std::string name, std::string_view key_name, std::string description,
                  std::function<void()> action);
// Harmless when nothing is bound under the name.
void UnregisterBind(std::string_view name);

struct BindInfo {
  std::string name;
  std::string key_name;
  std::string description;
};
std::vector<BindInfo> ListBinds();

// Runs the actions bound to the event's key (key repeats are ignored) on the
// UI thread: at once when called there, else queued through the event
// window's context. True when at least one bind matched.
bool ProcessKeyEvent(KeyEvent& event);

}  // namespace kiln::ui
