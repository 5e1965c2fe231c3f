// Separated text pairs: a left text that ends a gap before a one-character
// separator centred on the origin, and a right text that starts a gap
// after it. UiDoubleText holds the three texts itself; UiDoubleTextB holds
// them in a container that scales them together and aligns them by their
// measured bounds.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"
#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiText;

class UiDoubleText : public UiElement {
 public:
  UiDoubleText();                 // ui_double_text_construct
  void update_bounds() override;  // the widths and N gaps at the origin

  UiText* separator_text = nullptr;
  UiText* left_text = nullptr;
  UiText* right_text = nullptr;
  float gap = 0.0f;
  char separator_char = ':';
};

class UiDoubleTextB : public UiElement {
 public:
  UiDoubleTextB();                // ui_double_text_b_construct
  void update_bounds() override;  // the texts' extent, scaled with the container

  UiElement* container = nullptr;
  UiText* separator_text = nullptr;
  UiText* left_text = nullptr;
  UiText* right_text = nullptr;
  float gap = 0.0f;
  char separator_char = ':';
};

void ui_double_text_delete(UiDoubleText* element, uint32_t flags);
void ui_double_text_build(UiDoubleText* element, int32_t font, float gap);
void ui_double_text_layout(UiDoubleText* element);
void ui_double_text_set_string(UiDoubleText* element, const char* left, const char* right);
void ui_double_text_set_left_string(UiDoubleText* element, const char* text);
void ui_double_text_set_right_string(UiDoubleText* element, const char* text);
void ui_double_text_set_separator(UiDoubleText* element, char c);
// First colour set, second reset to its default, on all three.
void ui_double_text_set_colour(UiDoubleText* element, const Vec4* colour);

void ui_double_text_b_delete(UiDoubleTextB* element, uint32_t flags);
void ui_double_text_b_build(UiDoubleTextB* element, int32_t font, float gap);
void ui_double_text_b_layout(UiDoubleTextB* element);
void ui_double_text_b_set_string(UiDoubleTextB* element, const char* left, const char* right);
void ui_double_text_b_set_left_string(UiDoubleTextB* element, const char* text);
void ui_double_text_b_set_right_string(UiDoubleTextB* element, const char* text);
void ui_double_text_b_set_separator(UiDoubleTextB* element, char c);
// The first colour alone on all three.
void ui_apply_to_three_parts(UiDoubleTextB* element, const Vec4* colour);
void ui_double_text_b_set_colour2(UiDoubleTextB* element, const Vec4* colour);
// The container's transform becomes diag(s, s, 1, 1) at the origin.
void ui_double_text_b_set_scale(UiDoubleTextB* element, float s);

}  // namespace vantor
