// The front end's text panel: the current panel object and the per-user
// panel words it clears.
#pragma once

#include <cstdint>

namespace vantor {

using TextPanelRoutine = void (*)(int32_t user_index);

struct TextPanel {
  int32_t user_index = 0;
  int32_t value_a = 0;
  TextPanelRoutine routine = nullptr;
  int32_t value_b = 0;
  int32_t value_c = 0;
};

// Makes a new panel current; when the flag is set or the user index is 0,
// that user's panel word is cleared first.
void ui_text_panel_create(int32_t user_index, int32_t value_a, TextPanelRoutine routine,
                          uint8_t flag, int32_t value_b, int32_t value_c);
// Null before the first panel.
const TextPanel* ui_text_panel_current();
// The panel word of a user; 0 outside the per-user table.
uint32_t ui_text_panel_word(int32_t user_index);
void ui_text_panel_word_set(int32_t user_index, uint32_t word);

// The text panel step of every UI update: for now the palette refresh (the
// panels' input and tick arrive with the front end's input pump).
void ui_text_panel_update(float dt);

// The routine of the panel shown when play starts or resumes.
void play_resume_panel_routine(int32_t user_index);

}  // namespace vantor
