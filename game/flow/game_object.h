// The start-up parameter block and the program-wide game object that begins
// with a copy of it.
#pragma once

#include <cstdint>

#include "game/flow/constants.h"

namespace vantor {

struct StartupBlock {
  uint32_t startup_word0 = 0;
  uint32_t display_mode = 0;
  uint32_t variant_word = 0;
  uint32_t option_word = 0;
  uint8_t flag_bytes[5] = {};
  float scale = 0.0f;
  uint8_t direct_start = 0;
  uint8_t startup_byte = 0;
  uint32_t output_width = 0;
  uint32_t output_height = 0;
  float view_rect[4] = {};
  float safe_rects[8] = {};
  uint32_t draw_mode = 0;
};

// The game object is the block's copy; the read-only float table that
// follows it is reached through game_object_float_at.
struct GameObject : StartupBlock {
  // Chooses the reduced front end (pointer-driven camera, its action table
  // and scene); 0 at start.
  uint8_t reduced_front_end = 0;
  // The lowest line the in-play HUD leaves to the play field.
  float layout_float = flow_constants::kLayoutFloat;
  // A running value game flow only ever raises; the scripts read it.
  uint32_t peak_counter = 0;
};

// The block game_main builds: 1920 x 1080 output and the mode words.
StartupBlock startup_block_default();

GameObject* game_object_get();
// The switch the game's draw step hands the render-pass hook (1: run the
// passes), kept in the game object's draw mode.
inline uint32_t render_passes_enabled() { return game_object_get()->draw_mode; }
uint32_t game_object_option_set(uint32_t v);
// Element i of the float table; 0.0 outside it.
float game_object_float_at(int i);
uint32_t lookup_word_a_get(int i);
uint32_t lookup_word_b_get(int i);
uint32_t lookup_word_c_get(int i);

}  // namespace vantor
