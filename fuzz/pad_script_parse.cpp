// Any bytes as the text of the pad-script flag. A text the reader takes is
// entries in frame order, each a wait with its text or a pad of slot 0-3;
// written back as a script it reads again as the same entries. A text it
// refuses says why.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "kiln/input/input_types.h"
#include "kiln/xam/pad_script.h"

namespace {

namespace ki = kiln::input;
using kiln::xam::PadScriptEntry;

// Longer inputs are skipped whole, not cut; one of exactly 8192 bytes still runs.
constexpr size_t kMaxBytes = 8192;

// The pad as the names that make it.
std::string names_of(const ki::X_INPUT_GAMEPAD& pad) {
  // A button bit the parser can set but this table lacks would vanish from the rewritten script
  // and fail the final comparison.
  static const std::pair<const char*, uint16_t> kButtons[] = {
      {"A", ki::X_INPUT_GAMEPAD_A},
      {"B", ki::X_INPUT_GAMEPAD_B},
      {"X", ki::X_INPUT_GAMEPAD_X},
      {"Y", ki::X_INPUT_GAMEPAD_Y},
      {"START", ki::X_INPUT_GAMEPAD_START},
      {"BACK", ki::X_INPUT_GAMEPAD_BACK},
      {"UP", ki::X_INPUT_GAMEPAD_DPAD_UP},
      {"DOWN", ki::X_INPUT_GAMEPAD_DPAD_DOWN},
      {"LEFT", ki::X_INPUT_GAMEPAD_DPAD_LEFT},
      {"RIGHT", ki::X_INPUT_GAMEPAD_DPAD_RIGHT},
      {"LB", ki::X_INPUT_GAMEPAD_LEFT_SHOULDER},
      {"RB", ki::X_INPUT_GAMEPAD_RIGHT_SHOULDER},
  };
  std::vector<std::string> names;
  for (const auto& [name, bit] : kButtons)
    if (pad.buttons & bit) names.push_back(name);
  // Only pressed or not survives here, so the round trip holds only while the parser gives each
  // trigger name one fixed value. The sticks below keep just their sign in the same way.
  if (pad.left_trigger) names.push_back("LT");
  if (pad.right_trigger) names.push_back("RT");
  // Each axis appears twice, negative name first; a centred axis adds neither.
  const std::pair<int16_t, const char*> sticks[][2] = {
      {{pad.thumb_lx, "LS_LEFT"}, {pad.thumb_lx, "LS_RIGHT"}},
      {{pad.thumb_ly, "LS_DOWN"}, {pad.thumb_ly, "LS_UP"}},
      {{pad.thumb_rx, "RS_LEFT"}, {pad.thumb_rx, "RS_RIGHT"}},
      {{pad.thumb_ry, "RS_DOWN"}, {pad.thumb_ry, "RS_UP"}},
  };
  for (const auto& axis : sticks) {
    if (axis[0].first < 0) names.push_back(axis[0].second);
    if (axis[1].first > 0) names.push_back(axis[1].second);
  }
  std::string out;
  // A with the left trigger gives "A+LT"; a pad with nothing held gives an empty string.
  for (const std::string& n : names) out += (out.empty() ? "" : "+") + n;
  return out;
}

// Slot 1 holding A at frame 120 becomes "120:1:A;", and a wait becomes "30:WAIT:text;". The last
// entry ends in a semicolon too, so the parser has to accept a trailing one.
std::string script_of(const std::vector<PadScriptEntry>& entries) {
  std::string out;
  for (const PadScriptEntry& e : entries) {
    out += std::to_string(e.frame) + ":";
    if (!e.wait_for.empty()) out += "WAIT:" + e.wait_for;
    else out += std::to_string(e.slot) + ":" + (e.pad ? names_of(*e.pad) : std::string("OFF"));
    out += ";";
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxBytes) return 0;
  // The explicit length keeps zero bytes inside the text.
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<std::vector<PadScriptEntry>> entries = kiln::xam::PadScriptParse(text, &error);
  if (!entries) {
    vantor::fuzz::check(!error.empty());
    return 0;
  }
  for (size_t i = 0; i < entries->size(); ++i) {
    const PadScriptEntry& e = (*entries)[i];
    // Entries may share a frame.
    if (i > 0) vantor::fuzz::check((*entries)[i - 1].frame <= e.frame);
    if (!e.wait_for.empty()) {
      // A semicolon inside the wait text would end the entry early when it is written back.
      vantor::fuzz::check(!e.pad && e.wait_for.find(';') == std::string::npos);
    } else {
      vantor::fuzz::check(e.slot <= 3);
    }
  }
  const std::optional<std::vector<PadScriptEntry>> again = kiln::xam::PadScriptParse(script_of(*entries), &error);
  // The sizes must match before the loop below indexes both lists together.
  vantor::fuzz::check(again.has_value() && again->size() == entries->size());
  for (size_t i = 0; i < entries->size(); ++i) {
    const PadScriptEntry& a = (*entries)[i];
    const PadScriptEntry& b = (*again)[i];
    // Both pads are dereferenced only after the presence test has matched and a.pad is set.
    vantor::fuzz::check(a.frame == b.frame && a.wait_for == b.wait_for && a.slot == b.slot &&
                        a.pad.has_value() == b.pad.has_value() && (!a.pad || *a.pad == *b.pad));
  }
  return 0;
}
