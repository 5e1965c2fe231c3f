/*
 * Plays a text script of controller states into virtual pads, frame by frame. PadScriptParse turns
 * the text into entries ordered by frame, PadScriptSet installs them and restarts at frame 0, and
 * PadScriptAdvanceFrame applies the entries that have come due. A wait entry stops the frame count
 * until a logged line holds its text: lines reach PadScriptNoteLine through a log sink, which
 * counts the waits met, and the advance compares that count with the waits it has passed.
 */
#include "kiln/xam/pad_script.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <sstream>
#include <utility>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include "kiln/cvar/cvar.h"
#include "kiln/logging/logging.h"
#include "kiln/xam/xam_input.h"

namespace kiln::xam {

namespace {

// Negated for left and down, so both ends of an axis have the same size; -32768 is not used.
constexpr int16_t kStickFull = 32767;
constexpr const char* kReportPrefix = "pad script: ";
constexpr uint8_t kTriggerFull = 255;

struct Script {
  std::mutex mutex;
  std::vector<PadScriptEntry> entries;
  // Entries before this index have been applied; the rest are still to come, in frame order.
  size_t next = 0;
  uint64_t frame = 0;
  // The entry index of the wait the script holds at, reported once.
  size_t holding = SIZE_MAX;
};
Script& script() {
  static Script s;
  return s;
}

// The waits' texts in order and how many the logged lines have met; kept
// apart from the script's lock, as the script logs while it holds that one.
struct Waits {
  std::mutex mutex;
  std::vector<std::string> texts;
  // Stored under the mutex but read without it by PadScriptAdvanceFrame, which then never takes
  // this mutex while holding the script's.
  std::atomic<size_t> met{0};
  std::shared_ptr<spdlog::sinks::sink> sink;
};
Waits& waits() {
  static Waits w;
  return w;
}

class WaitSink final : public spdlog::sinks::base_sink<std::mutex> {
 protected:
  // base_sink holds its own mutex around this call, so nothing reached from here may log: the line
  // could come back to this sink and lock up.
  void sink_it_(const spdlog::details::log_msg& msg) override {
    PadScriptNoteLine(std::string(msg.payload.data(), msg.payload.size()));
  }
  void flush_() override {}
};

// The waits of a new script; the sink is there only while one waits.
void waits_set(const std::vector<PadScriptEntry>& entries) {
  std::shared_ptr<spdlog::sinks::sink> old_sink, new_sink;
  {
    Waits& w = waits();
    std::lock_guard<std::mutex> lock(w.mutex);
    w.texts.clear();
    for (const PadScriptEntry& e : entries)
      if (!e.wait_for.empty()) w.texts.push_back(e.wait_for);
    w.met.store(0);
    old_sink = std::move(w.sink);
    if (!w.texts.empty()) w.sink = new_sink = std::make_shared<WaitSink>();
  }
  // The sinks are swapped once the mutex is released, as a line going through a WaitSink takes
  // that same mutex in PadScriptNoteLine.
  if (old_sink) RemoveSink(old_sink);
  if (new_sink) AddSink(new_sink);
}

// Adds one control to the pad; false for an unknown name, and case counts. Buttons accumulate, but
// a stick axis holds one value: LS_LEFT+LS_RIGHT ends at full right.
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
  // Nineteen digits always fit in 64 bits, so strtoull cannot overflow before the limit is
  // checked.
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
           "(BUTTONS joined with '+', empty for none pressed, OFF for the pad unplugged); FRAME:WAIT:TEXT "
           "holds the script until the title logs a line holding TEXT.";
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
    // Only the first two colons split an entry, so a wait's text may hold more: 120:WAIT:map:
    // loaded waits at frame 120 for "map: loaded". A ';' always ends the entry.
    const size_t b = a == std::string::npos ? a : item.find(':', a + 1);
    if (b == std::string::npos) {
      if (error) *error = "entry \"" + item + "\" is not FRAME:SLOT:BUTTONS";
      return std::nullopt;
    }
    PadScriptEntry entry;
    uint64_t slot = 0;
    const std::string buttons = item.substr(b + 1);
    if (item.substr(a + 1, b - a - 1) == "WAIT") {
      // An empty text is refused because an empty wait_for is what marks an entry as a pad entry.
      if (!parse_number(item.substr(0, a), UINT64_MAX / 2, &entry.frame) || buttons.empty()) {
        if (error) *error = "entry \"" + item + "\" is not FRAME:WAIT:TEXT";
        return std::nullopt;
      }
      entry.wait_for = buttons;
      entries.push_back(entry);
      continue;
    }
    if (!parse_number(item.substr(0, a), UINT64_MAX / 2, &entry.frame) ||
        !parse_number(item.substr(a + 1, b - a - 1), 3, &slot)) {
      if (error) *error = "entry \"" + item + "\" has a bad frame or a slot outside 0-3";
      return std::nullopt;
    }
    entry.slot = uint32_t(slot);
    // OFF leaves entry.pad unset, which the advance takes as unplugged. Empty buttons, as in
    // 30:0:, still set a pad, with no control applied.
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
  // Stable, so entries of one frame keep their written order: a press written after a wait on the
  // same frame is held back by it.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const PadScriptEntry& x, const PadScriptEntry& y) { return x.frame < y.frame; });
  return entries;
}

void PadScriptSet(std::vector<PadScriptEntry> entries) {
  // Must come before the move below, which empties entries. It also zeroes the met count before
  // the new script can run, so waits met by the old one do not count.
  waits_set(entries);
  Script& s = script();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.entries = std::move(entries);
  s.next = 0;
  s.frame = 0;
  s.holding = SIZE_MAX;
}

void PadScriptAdvanceFrame() {
  Script& s = script();
  std::string report;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    size_t waits_passed = 0;
    // The passed waits are recounted from next, so no second counter has to be reset with the
    // script.
    for (size_t i = 0; i < s.next; ++i) waits_passed += s.entries[i].wait_for.empty() ? 0 : 1;
    while (s.next < s.entries.size() && s.entries[s.next].frame <= s.frame) {
      const PadScriptEntry& e = s.entries[s.next];
      if (!e.wait_for.empty()) {
        // Wait number n, from 0, is open once more than n waits are met. Lines count as soon as
        // they are logged, so a wait met before its frame does not hold.
        if (waits().met.load() <= waits_passed) {
          if (s.holding != s.next)
            report = std::string(kReportPrefix) + "frame " + std::to_string(s.frame) + " waits for \"" + e.wait_for + "\"";
          s.holding = s.next;
          break;
        }
        ++waits_passed;
        s.holding = SIZE_MAX;
      } else if (e.pad) {
        SetVirtualPad(e.slot, e.pad);
      } else {
        SetVirtualPadUnplugged(e.slot);
      }
      ++s.next;
    }
    // Held calls do not count as frames. With 10:WAIT:ready;10:0:A;15:0: the press comes in the
    // call that finds the wait met, and the release five calls later, however long the wait was.
    if (s.holding == SIZE_MAX) ++s.frame;
  }
  // Logged after the script's mutex is released, as sinks run inside the call.
  if (!report.empty()) spdlog::info("{}", report);
}

void PadScriptNoteLine(const std::string& line) {
  // The script's own report names the text it waits for.
  if (line.rfind(kReportPrefix, 0) == 0) return;
  Waits& w = waits();
  std::lock_guard<std::mutex> lock(w.mutex);
  const size_t met = w.met.load();
  // Only the first unmet text is compared, and a line meets one wait at most. With waits "menu"
  // then "loaded", a "loaded" line logged before "menu" is not remembered.
  if (met < w.texts.size() && line.find(w.texts[met]) != std::string::npos) w.met.store(met + 1);
}

// The frame the next advance will handle, not the last one handled; it stands still during a wait.
uint64_t PadScriptFrame() {
  Script& s = script();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.frame;
}

// Stays true after the last entry is applied, since entries are kept until the next PadScriptSet.
bool PadScriptActive() {
  Script& s = script();
  std::lock_guard<std::mutex> lock(s.mutex);
  return !s.entries.empty();
}

}  // namespace kiln::xam
