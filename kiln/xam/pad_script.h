// Scripted pads: the stand-in's controllers driven frame by frame from a
// text, for headless runs. An entry "FRAME:SLOT:BUTTONS" makes the slot read
// the buttons from that frame on; BUTTONS joins names with '+' (A, B, X, Y,
// START, BACK, UP, DOWN, LEFT, RIGHT, LB, RB, LT, RT, LS_LEFT, LS_RIGHT,
// LS_UP, LS_DOWN, RS_LEFT, RS_RIGHT, RS_UP, RS_DOWN), empty for a pad with
// nothing pressed, OFF for the pad unplugged (also where the keyboard or a
// controller would drive the slot; a later entry plugs it in again). A slot
// no entry has reached yet reads the devices. An entry "FRAME:WAIT:TEXT"
// holds the script at that frame until the title has logged a line holding
// TEXT: the waits are met in their order, each by a line logged after the
// one that met the wait before it (a line logged early still counts), and
// the frames after a wait count on from where it held. Entries are
// separated by ';'.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kiln/input/input_types.h"

namespace kiln::xam {

struct PadScriptEntry {
  uint64_t frame = 0;
  uint32_t slot = 0;
  std::optional<input::X_INPUT_GAMEPAD> pad;  // none: unplugged
  // A wait: the text of the log line the script holds for (no pad then).
  std::string wait_for;
};

// Null with a reason in *error when the text is not a script.
std::optional<std::vector<PadScriptEntry>> PadScriptParse(const std::string& text, std::string* error);
// Replaces the running script and restarts its frame count.
void PadScriptSet(std::vector<PadScriptEntry> entries);
// Once per frame: applies the entries of the frame reached (as virtual pads);
// a wait not yet met holds the frame count.
void PadScriptAdvanceFrame();
// A line the title logged, as the waits read it (the logging sink calls it).
void PadScriptNoteLine(const std::string& line);
uint64_t PadScriptFrame();
// Whether a script with entries is set (a run that replays one).
bool PadScriptActive();

}  // namespace kiln::xam
