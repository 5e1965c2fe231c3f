/*
 * Builds a hint from a picture and a label and passes matching presses to its handler. The layout
 * function both places the label and writes the bounds, so it runs after construction, after a
 * text change and whenever the bounds are refreshed.
 */
#include "ui/elements/ui_button_prompt.h"

#include "ui/constants.h"
#include "ui/text/ui_text.h"
#include "ui/widgets/ui_image_box.h"

namespace vantor {

namespace uc = ui_constants;

// Both children exist before the body runs, which the layout call at its end needs.
UiButtonPrompt::UiButtonPrompt(int32_t kind, int32_t variant)
    : background(new UiImageBox(kind, variant)), label(new UiText) {
  ui_text_set_valign(label, 1);
  ui_element_add_child(this, background);
  ui_element_add_child(this, label);
  ui_element_set_pointer_target(this, 1);
  ui_button_prompt_layout(this);
}

void ui_button_prompt_layout(UiButtonPrompt* prompt) {
  float icon[4], text[4];
  ui_element_get_bounds(icon, prompt->background);
  const float w = icon[2] - icon[0], h = icon[3] - icon[1];
  ui_element_set_position(prompt->label, w + uc::kPromptGap, h * uc::kHalfFactor, 0.0f);
  ui_element_get_bounds(text, prompt->label);
  prompt->bounds[0] = icon[0];
  prompt->bounds[1] = icon[1];
  // Picture bounds from 0 to 32 and a text 80 wide give a right edge of 112 plus the gap. Top and
  // bottom come from the picture alone, so a taller label does not enlarge them.
  prompt->bounds[2] = icon[2] + uc::kPromptGap + (text[2] - text[0]);
  prompt->bounds[3] = icon[3];
}

void UiButtonPrompt::update_bounds() { ui_button_prompt_layout(this); }

void ui_button_prompt_relayout(UiButtonPrompt* prompt) { ui_button_prompt_layout(prompt); }

bool UiButtonPrompt::handle_input(int32_t kind, const UiInputEvent* event) {
  // The null test must come before the mask is read. A mask of 0 matches no event; a mask of 3
  // accepts an event word of 2 and refuses 4.
  if (kind != 1 || event == nullptr || (event->reserved_word & input_mask) == 0) return false;
  return ui_element_notify_handler(this, kind, event) != 0;
}

void ui_button_prompt_set_text(UiButtonPrompt* prompt, const char* text) {
  ui_text_set_string(prompt->label, text);
  ui_button_prompt_layout(prompt);
}

void ui_button_prompt_set_mask(UiButtonPrompt* prompt, uint32_t mask) { prompt->input_mask = mask; }

UiButtonPrompt* ui_button_prompt_create(const char* text, int32_t kind, int32_t variant, uint32_t mask, float x,
                                        float y) {
  auto* prompt = new UiButtonPrompt(kind, variant);
  ui_text_set_string(prompt->label, text);
  // The constructor measured an empty label, so the layout is repeated for the new text.
  ui_button_prompt_layout(prompt);
  prompt->input_mask = mask;
  ui_element_set_position(prompt, x, y, 0.0f);
  // The prompt has no parent yet; the caller must place it in a tree.
  return prompt;
}

}  // namespace vantor
