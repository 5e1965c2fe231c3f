// The HUD's number counters: a number text that flashes brighter whenever
// its number changes and fades back over the following updates, in three
// layouts (the number alone, an icon before it, a label before it), and the
// pair of a plain and a label counter.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"
#include "ui/toolkit/ui_element.h"

namespace vantor {

class UiImage;
class UiSpacer;
class UiStack;
class UiText;

class UiHudCounter : public UiElement {
 public:
  // ui_hud_counter_construct: no number yet, at rest; the number text in
  // palette colours 7 and 51 with the font, left-aligned.
  explicit UiHudCounter(int32_t font);
  // ui_hud_counter_update: the flash step.
  void update(float dt) override;
  // The stack's bounds.
  void update_bounds() override;

  int64_t value = -1;  // -1: no number yet (the first value does not flash)
  float flash = 0.0f;
  UiStack* stack = nullptr;
  UiText* number = nullptr;
  uint8_t text_mode = 0;
};

class UiHudPlainCounter : public UiHudCounter {
 public:
  explicit UiHudPlainCounter(int32_t font);
};

class UiHudIconCounter : public UiHudCounter {
 public:
  UiHudIconCounter(int32_t font, const char* image, uint8_t image_argument);
  UiImage* icon = nullptr;
};

class UiHudLabelCounter : public UiHudCounter {
 public:
  UiHudLabelCounter(int32_t font, const char* label_text);
  UiText* label = nullptr;
};

// A row of a fixed width: the first counter (a big grouped number) on the
// left, a filler, and the labelled second counter ending at the right edge
// whenever the two fit.
class UiHudCounterPair : public UiElement {
 public:
  UiHudCounterPair(int32_t font, float width);
  void update_bounds() override;  // the stack's bounds

  UiHudPlainCounter* first = nullptr;
  UiHudLabelCounter* second = nullptr;
  UiSpacer* filler = nullptr;
  UiStack* stack = nullptr;
  float width;
  uint8_t pair_text_mode = 0;
};

UiHudCounterPair* ui_hud_counter_pair_create(int32_t font, float width);

void ui_hud_counter_update(UiHudCounter* counter);
// The number shown; a change from a real number flashes.
void ui_hud_counter_set_value(UiHudCounter* counter, int64_t value);
// The same in digit groups.
void ui_hud_counter_set_value_grouped(UiHudCounter* counter, int64_t value);
// A free text instead of a number; the next number does not flash.
void ui_hud_counter_set_text(UiHudCounter* counter, const char* text);

UiHudPlainCounter* ui_hud_plain_counter_create(int32_t font);
UiHudIconCounter* ui_hud_icon_counter_create(int32_t font, const char* image, uint8_t image_argument);
UiHudLabelCounter* ui_hud_label_counter_create(int32_t font, const char* label_text);
void ui_hud_label_counter_set_label(UiHudLabelCounter* counter, const char* text);
void ui_hud_label_counter_set_colour2(UiHudLabelCounter* counter, const Vec4* colour);
void ui_hud_plain_counter_set_colour2(UiHudPlainCounter* counter, const Vec4* colour);

void ui_hud_counter_pair_set_colour2(UiHudCounterPair* pair, const Vec4* colour);
void ui_hud_counter_pair_set_value(UiHudCounterPair* pair, int64_t value);
void ui_hud_counter_pair_set_values(UiHudCounterPair* pair, int64_t first_value, int64_t second_value);
void ui_hud_counter_pair_set_text(UiHudCounterPair* pair, const char* text);
// The first counter shows n in digit groups.
void ui_hud_counter_pair_set_number(UiHudCounterPair* pair, int64_t n);
// The number, then the value, laid out once: the same as the two calls in
// that order, the layout of the number alone being redone by the value's.
void ui_hud_counter_pair_set_number_and_value(UiHudCounterPair* pair, int64_t n, int64_t value);
// The first counter's second colour.
void ui_hud_counter_pair_set_highlight(UiHudCounterPair* pair, const Vec4* colour);
// The filler takes what the two counters leave of the width (never below
// 0), then the stacks are arranged again.
// A pair found as the layout would leave it is not laid out again.
void ui_hud_counter_pair_layout(UiHudCounterPair* pair);
// The same, always laid out.
void ui_hud_counter_pair_layout_plain(UiHudCounterPair* pair);

}  // namespace vantor
