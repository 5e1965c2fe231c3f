// The button prompt: a key picture with a text after it, both vertically
// centred, that answers the controller buttons of its input mask by handing
// the event to its handler object. Screens, the footer panel's hint groups
// and the dialogs use it for hints that pair a button with an action.
#pragma once

#include <cstdint>

#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiImageBox;
class UiText;

class UiButtonPrompt : public UiElement {
 public:
  // ui_button_prompt_construct: the picture of the icon kind and variant, an
  // empty label; the prompt takes input; mask 0.
  UiButtonPrompt(int32_t kind, int32_t variant);
  void update_bounds() override;  // ui_button_prompt_relayout
  // ui_button_prompt_handle_input: a press (kind 1) sharing a bit with the
  // mask goes to the handler; true when the handler took it.
  bool handle_input(int32_t kind, const UiInputEvent* event) override;

  UiImageBox* background;  // child
  UiText* label;           // child
  uint32_t input_mask = 0;
};

// The label right of the picture after the gap, on the picture's middle;
// the bounds span both.
void ui_button_prompt_layout(UiButtonPrompt* prompt);
void ui_button_prompt_relayout(UiButtonPrompt* prompt);
void ui_button_prompt_set_text(UiButtonPrompt* prompt, const char* text);
void ui_button_prompt_set_mask(UiButtonPrompt* prompt, uint32_t mask);
// A prompt with its text and mask, at (x, y).
UiButtonPrompt* ui_button_prompt_create(const char* text, int32_t kind, int32_t variant, uint32_t mask, float x,
                                        float y);

}  // namespace vantor
