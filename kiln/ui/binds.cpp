/*
 * Keeps one process-wide table of key binds behind a mutex and runs their actions when a key event
 * arrives. Registration turns the key name into an SDL key code once, so an event is matched by
 * comparing integers. ProcessKeyEvent copies the matching actions while it holds the lock,
 * releases it, and then calls them or queues them for the UI thread.
 */
#include "kiln/ui/binds.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <mutex>

#include "kiln/ui/window.h"
#include "kiln/ui/windowed_app_context.h"

namespace kiln::ui {
namespace {

struct KeyName {
  std::string_view name;
  int32_t code;
};

constexpr std::array<KeyName, 13> kKeyNames{{
    {"F1", SDLK_F1}, {"F2", SDLK_F2}, {"F3", SDLK_F3}, {"F4", SDLK_F4},
    {"F5", SDLK_F5}, {"F6", SDLK_F6}, {"F7", SDLK_F7}, {"F8", SDLK_F8},
    {"F9", SDLK_F9}, {"F10", SDLK_F10}, {"F11", SDLK_F11}, {"F12", SDLK_F12},
    {"Backtick", SDLK_BACKQUOTE},
}};

struct Bind {
  std::string name;
  std::string key_name;
  int32_t key_code;
  std::string description;
  std::function<void()> action;
};

struct BindTable {
  std::mutex mutex;
  std::vector<Bind> binds;
};

// Built on the first call, so a bind can be registered during static initialisation, whatever the
// order.
BindTable& Table() {
  static BindTable table;
  return table;
}

}  // namespace

std::optional<int32_t> KeyCodeFromName(std::string_view key_name) {
  for (const KeyName& k : kKeyNames) {
    if (k.name == key_name) return k.code;
  }
  return std::nullopt;
}

bool RegisterBind(std::string name, std::string_view key_name, std::string description,
                  std::function<void()> action) {
  auto code = KeyCodeFromName(key_name);
  if (!code || !action) return false;
  BindTable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  // Replacing a bind moves it to the end of the table. The erase must come before the push, which
  // moves from name.
  std::erase_if(t.binds, [&](const Bind& b) { return b.name == name; });
  t.binds.push_back(
      Bind{std::move(name), std::string(key_name), *code, std::move(description), std::move(action)});
  return true;
}

void UnregisterBind(std::string_view name) {
  BindTable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  std::erase_if(t.binds, [&](const Bind& b) { return b.name == name; });
}

std::vector<BindInfo> ListBinds() {
  BindTable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  std::vector<BindInfo> out;
  for (const Bind& b : t.binds) out.push_back({b.name, b.key_name, b.description});
  return out;
}

bool ProcessKeyEvent(KeyEvent& event) {
  if (event.is_repeat) return false;
  // Holds copies, so an action that unregisters its own bind does not destroy the function being
  // run. Two binds on F1 both run, in table order.
  std::vector<std::function<void()>> actions;
  {
    BindTable& t = Table();
    std::lock_guard<std::mutex> lock(t.mutex);
    for (const Bind& b : t.binds) {
      if (b.key_code == event.key_code) actions.push_back(b.action);
    }
  }
  if (actions.empty()) return false;
  // Actions run outside the lock: they may bind or unbind.
  WindowedAppContext* context = event.window ? &event.window->app_context() : nullptr;
  if (context && !context->IsInUIThread()) {
    context->CallInUIThread([actions = std::move(actions)] {
      for (const auto& a : actions) a();
    });
  } else {
    for (const auto& a : actions) a();
  }
  // Set as soon as an action matched, even if it is only queued and has not run yet.
  event.handled = true;
  return true;
}

}  // namespace kiln::ui
