// The text box: a box of text, with an optional title, that holds play while
// it is open. It joins the registry of open text boxes when it is made and
// leaves it when it closes or is destroyed. It is shown as a modal page and
// closes on a confirm or back key.
#pragma once

#include <cstdint>

#include "core/objects/element_registry.h"
#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiText;

class UiTextBox : public UiElement, public RegisteredElement {
 public:
  UiTextBox(const char* text, void* owner);
  ~UiTextBox() override;

  bool handle_input(int32_t kind, const UiInputEvent* event) override;
  void update_bounds() override;
  // Open boxes that are shown hold play.
  bool registry_blocking() override;
  // ui_panel_state_mark, then hidden.
  void registry_hide() override;

  void* owner;
  UiText* text = nullptr;   // child
  UiText* title = nullptr;  // child, made by ui_text_box_add_title
  float scale[2] = {1.0f, 1.0f};
  uint8_t closed = 0;
};

// Makes a text box of the text and pushes it as a modal page; the stack owns it.
UiTextBox* ui_text_box_create(const char* text, void* owner);
void ui_text_box_add_title(UiTextBox* box);
// Stores the two scale factors and applies them to the box.
void ui_text_box_set_scale(UiTextBox* box, float x, float y);
// Leaves the registry and pops the box (it is deleted with its children).
void ui_text_box_close(UiTextBox* box);

// Sets the element's state word to 1 when it is 0.
void ui_panel_state_mark(UiElement* element);

}  // namespace vantor
