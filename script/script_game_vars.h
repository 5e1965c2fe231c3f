// The game-wide variables the play scripts share with the game flow through
// their bindings; one set for the whole program.
#pragma once

#include <cstdint>

namespace vantor {

struct ScriptGameVars {
  int32_t entry_count = 0;    // play entries in use
  uint8_t shared_screen = 0;  // several participants share one screen
  // Set when the round ends: the factory then makes nothing.
  uint8_t round_over = 0;
  // While set, an object of type 59 touches targets with no toucher.
  uint8_t null_toucher_flag = 0;
};

extern ScriptGameVars script_game_vars;

}  // namespace vantor
