#include "kiln/xam/pad_script.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <utility>

#include "kiln/cvar/cvar.h"
#include <spdlog/spdlog.h>
#include "kiln/xam/xam_input.h"

namespace kiln::xam {

namespace {

constexpr int16_t kStickFull = 32767;
constexpr uint8_t kTriggerFull = 255;

struct Script {
  std::mutex mutex;
  std::vector<PadScriptEntry> entries;
  size_t next = 0;
  uint64_t frame = 0;
};
Script& script() {
  static Script s;
  return s;
}

bool apply_name(const std::string& name, input::X_INPUT_GAMEPAD& pad) {
  static const std::pair<const char*, uint16_t> kButtons[] = {
      {"A", input::X_INPUT_GAMEPAD_A},
      {"B", input::X_INPUT_GAMEPAD_B},
      {"X", input::X_INPUT_GAMEPAD_X},
      {"Y", input::X_INPUT_GAMEPAD_Y},
      {"START", input::X_INPUT_GAMEPAD_START},
      {"BACK", input::X_INPUT_GAMEPAD_BACK},
      {"UP", input::X_INPUT_GAMEPAD_DPAD_UP},
      {"DOWN", input::X_INPUT_GAMEPAD_DPAD_DOWN},
      {"LEFT", input::X_INPUT_GAMEPAD_DPAD_LEFT},
      {"RIGHT", input::X_INPUT_GAMEPAD_DPAD_RIGHT},
      {"LB", input::X_INPUT_GAMEPAD_LEFT_SHOULDER},
      {"RB", input::X_INPUT_GAMEPAD_RIGHT_SHOULDER},
  };
  for (const auto& [text, bit] : kButtons) {
    if (name != text) continue;
    pad.buttons |= bit;
    return true;
  }
  if (name == "LT") pad.left_trigger = kTriggerFull;
  else if (name == "RT") pad.right_trigger = kTriggerFull;
  else if (name == "LS_LEFT") pad.thumb_lx = -kStickFull;
  else if (name == "LS_RIGHT") pad.thumb_lx = kStickFull;
  else if (name == "LS_UP") pad.thumb_ly = kStickFull;
  else if (name == "LS_DOWN") pad.thumb_ly = -kStickFull;
  else if (name == "RS_LEFT") pad.thumb_rx = -kStickFull;
  else if (name == "RS_RIGHT") pad.thumb_rx = kStickFull;
  else if (name == "RS_UP") pad.thumb_ry = kStickFull;
  else if (name == "RS_DOWN") pad.thumb_ry = -kStickFull;
  else return false;
  return true;
}

bool parse_number(const std::string& text, uint64_t limit, uint64_t* out) {
  if (text.empty() || text.size() > 19 || !std::all_of(text.begin(), text.end(), ::isdigit)) return false;
  const uint64_t v = std::strtoull(text.c_str(), nullptr, 10);
  if (v > limit) return false;
  *out = v;
  return true;
}

cvar::FlagRegistrar g_pad_script_flag([] {
  cvar::FlagEntry e;
  e.name = "pad_script";
  e.type = cvar::FlagType::kString;
  e.group = "Input";
  e.help = "Scripted controllers for headless runs: FRAME:SLOT:BUTTONS entries separated by ';' "
           "(BUTTONS joined with '+', empty for none pressed, OFF for the pad unplugged).";
  e.validator = [](const std::string& v) {
    std::string error;
    return PadScriptParse(v, &error).has_value();
  };
  e.setter = [](const std::string& v) {
    std::string error;
    auto entries = PadScriptParse(v, &error);
    if (!entries) {
      spdlog::error("pad_script: {}", error);
      return false;
    }
    PadScriptSet(std::move(*entries));
    return true;
  };
  e.getter = [] { return std::string(); };
  e.on_applied = [] {};
  e.default_value = "";
  return e;
}());

}  // namespace

std::optional<std::vector<PadScriptEntry>> PadScriptParse(const std::string& text, std::string* error) {
  std::vector<PadScriptEntry> entries;
  std::stringstream all(text);
  std::string item;
  while (std::getline(all, item, ';')) {
    if (item.empty()) continue;
    const size_t a = item.find(':');
    const size_t b = a == std::string::npos ? a : item.find(':', a + 1);
    if (b == std::string::npos) {
      if (error) *error = "entry \"" + item + "\" is not FRAME:SLOT:BUTTONS";
      return std::nullopt;
    }
    PadScriptEntry entry;
    uint64_t slot = 0;
    if (!parse_number(item.substr(0, a), UINT64_MAX / 2, &entry.frame) ||
        !parse_number(item.substr(a + 1, b - a - 1), 3, &slot)) {
      if (error) *error = "entry \"" + item + "\" has a bad frame or a slot outside 0-3";
      return std::nullopt;
    }
    entry.slot = uint32_t(slot);
    const std::string buttons = item.substr(b + 1);
    if (buttons != "OFF") {
      input::X_INPUT_GAMEPAD pad;
      std::stringstream names(buttons);
      std::string name;
      while (std::getline(names, name, '+')) {
        if (!apply_name(name, pad)) {
          if (error) *error = "entry \"" + item + "\" names no control \"" + name + "\"";
          return std::nullopt;
        }
      }
      entry.pad = pad;
    }
    entries.push_back(entry);
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const PadScriptEntry& x, const PadScriptEntry& y) { return x.frame < y.frame; });
  return entries;
}

void PadScriptSet(std::vector<PadScriptEntry> entries) {
  Script& s = script();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.entries = std::move(entries);
  s.next = 0;
  s.frame = 0;
}

void PadScriptAdvanceFrame() {
  Script& s = script();
  std::lock_guard<std::mutex> lock(s.mutex);
  while (s.next < s.entries.size() && s.entries[s.next].frame <= s.frame) {
    const PadScriptEntry& e = s.entries[s.next++];
    if (e.pad)
      SetVirtualPad(e.slot, e.pad);
    else
      SetVirtualPadUnplugged(e.slot);
  }
  ++s.frame;
}

uint64_t PadScriptFrame() {
  Script& s = script();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.frame;
}

bool PadScriptActive() {
  Script& s = script();
  std::lock_guard<std::mutex> lock(s.mutex);
  return !s.entries.empty();
}

}  // namespace kiln::xam
