/*
 * Builds the HUD's number counters and the pair that sets two of them in a row of fixed width. A
 * setter compares the new number with the one kept; only a difference rewrites the text, may start
 * the flash and arranges the counter's stack again. The update then fades the flash and writes the
 * resulting colour to the text. In a pair, a change to either counter's content has to be followed
 * by the layout, which measures both counters and gives the filler the rest, so the pair's number
 * and text setters end with it.
 */
#include "ui/hud/hud_counters.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/text/number_format.h"
#include "ui/constants.h"
#include "ui/hud/hud_constants.h"
#include "ui/widgets/ui_image.h"
#include "ui/toolkit/ui_palette.h"
#include "ui/widgets/ui_stack.h"
#include "ui/text/ui_text.h"

namespace vantor {

namespace hc = hud_constants;

namespace {

// The stack joins its owner while still empty. The calling constructor then adds the parts from
// left to right and arranges it.
UiStack* centred_stack(UiElement* owner) {
  auto* stack = new UiStack(1);
  ui_hstack_set_align(stack, 1);
  ui_element_add_child(owner, stack);
  return stack;
}

// True when the counter's stack was arranged anew.
bool show_number(UiHudCounter* counter, int64_t value, bool grouped) {
  // Stays false when the number is unchanged or the counter has no stack; a caller that relies on
  // the stack being arranged must then check it itself.
  bool arranged = false;
  if (value != counter->value) {
    if (counter->value != -1) counter->flash = 1.0f;
    counter->value = value;
    char buffer[32];
    if (grouped)
      format_number_grouped(buffer, sizeof(buffer), value);
    else
      std::snprintf(buffer, sizeof(buffer), hc::kCounterFormat, static_cast<long long>(value));
    ui_text_set_string(counter->number, buffer);
    // The base constructor leaves the stack null, so a counter without a layout of its own only
    // has its text changed.
    if (counter->stack != nullptr) {
      ui_hstack_arrange_measured_once(counter->stack);
      arranged = true;
    }
  }
  counter->text_mode = 0;
  return arranged;
}

}  // namespace

// Makes only the number text. The stack is still null here, and the derived constructors create it
// and place the number in it.
UiHudCounter::UiHudCounter(int32_t font) {
  number = new UiText;
  ui_text_set_colour(number, &ui_colour_palette[hc::kTextColour]);
  ui_text_set_colour3(number, &ui_colour_palette[hc::kTextColour3]);
  ui_text_set_font(number, font);
  ui_text_set_halign(number, 0);
  ui_text_set_string(number, hc::kCounterInitialText);
}

void UiHudCounter::update(float dt) {
  UiElement::update(dt);
  ui_hud_counter_update(this);
}

void UiHudCounter::update_bounds() { ui_element_bounds_from(this, stack); }

void ui_hud_counter_update(UiHudCounter* counter) {
  // The decay is per call and not per second, so this is meant to run once for each update. A
  // flash set to 1 is kFlashDecay after the first call and kFlashDecay squared after the second.
  counter->flash *= hc::kFlashDecay;
  const Vec4& rest = ui_colour_palette[hc::kTextColour];
  const float boost = 1.0f + counter->flash * hc::kFlashBoost;
  // The boost leaves out w, so the text brightens without a change of opacity.
  const Vec4 colour{rest.x * boost, rest.y * boost, rest.z * boost, rest.w};
  ui_text_set_colour_only(counter->number, &colour);
}

void ui_hud_counter_set_value(UiHudCounter* counter, int64_t value) { show_number(counter, value, false); }
void ui_hud_counter_set_value_grouped(UiHudCounter* counter, int64_t value) { show_number(counter, value, true); }

void ui_hud_counter_set_text(UiHudCounter* counter, const char* text) {
  ui_text_set_string(counter->number, text);
  counter->text_mode = 1;
  // Forgets the number the text replaced. Without this, going from 5 to a text and back to 5 would
  // find the number unchanged and leave the text standing.
  counter->value = -1;
  if (counter->stack != nullptr) ui_hstack_arrange(counter->stack);
}

UiHudPlainCounter::UiHudPlainCounter(int32_t font) : UiHudCounter(font) {
  stack = centred_stack(this);
  stack->add_child(number);
  ui_hstack_arrange(stack);
}

UiHudIconCounter::UiHudIconCounter(int32_t font, const char* image, uint8_t image_argument) : UiHudCounter(font) {
  stack = centred_stack(this);
  icon = new UiImage;
  ui_image_set_texture(icon, image, image_argument);
  ui_text_set_font(number, font);
  stack->add_child(icon);
  stack->add_child(ui_spacer_create(hc::kCounterSpacerWidth, 0.0f));
  stack->add_child(number);
  ui_hstack_arrange(stack);
}

UiHudLabelCounter::UiHudLabelCounter(int32_t font, const char* label_text) : UiHudCounter(font) {
  stack = centred_stack(this);
  label = new UiText;
  ui_text_set_string(label, label_text);
  // The label takes the same colours and font as the number, which the base constructor has
  // already set up.
  ui_text_set_colour(label, &ui_colour_palette[hc::kTextColour]);
  ui_text_set_colour3(label, &ui_colour_palette[hc::kTextColour3]);
  ui_text_set_font(label, font);
  stack->add_child(label);
  stack->add_child(ui_spacer_create(hc::kCounterSpacerWidth, 0.0f));
  stack->add_child(number);
  ui_hstack_arrange(stack);
}

// The create functions return an element with no parent yet; the caller adds it to one, as the
// pair's constructor does.
UiHudPlainCounter* ui_hud_plain_counter_create(int32_t font) { return new UiHudPlainCounter(font); }
UiHudIconCounter* ui_hud_icon_counter_create(int32_t font, const char* image, uint8_t image_argument) {
  return new UiHudIconCounter(font, image, image_argument);
}
UiHudLabelCounter* ui_hud_label_counter_create(int32_t font, const char* label_text) {
  return new UiHudLabelCounter(font, label_text);
}

// Arranges only the counter's own stack. For a counter inside a pair, the pair's layout has to
// follow, since the label's width may have changed.
void ui_hud_label_counter_set_label(UiHudLabelCounter* counter, const char* text) {
  ui_text_set_string(counter->label, text);
  ui_hstack_arrange(counter->stack);
}

void ui_hud_label_counter_set_colour2(UiHudLabelCounter* counter, const Vec4* colour) {
  ui_text_set_colour2(counter->label, colour);
  ui_text_set_colour2(counter->number, colour);
}

void ui_hud_plain_counter_set_colour2(UiHudPlainCounter* counter, const Vec4* colour) {
  ui_text_set_colour2(counter->number, colour);
}

// The pair.

UiHudCounterPair::UiHudCounterPair(int32_t font, float pair_width) : width(pair_width) {
  stack = centred_stack(this);
  first = ui_hud_plain_counter_create(font);
  // The filler starts without a width, because the counters can be measured only once they have
  // their contents.
  filler = ui_spacer_create(0.0f, 0.0f);
  second = ui_hud_label_counter_create(font, hc::kPairValueLabel);
  stack->add_child(first);
  stack->add_child(filler);
  stack->add_child(second);
  // Both counters still hold -1, so 0 counts as a change: it replaces the initial text and does
  // not flash.
  ui_hud_counter_set_value_grouped(first, 0);
  ui_hud_counter_set_value(second, 0);
  ui_hud_counter_pair_layout(this);
}

UiHudCounterPair* ui_hud_counter_pair_create(int32_t font, float width) { return new UiHudCounterPair(font, width); }

void UiHudCounterPair::update_bounds() { ui_element_bounds_from(this, stack); }

// Reaches only the second counter's label and number; the first counter is coloured through
// ui_hud_counter_pair_set_highlight.
void ui_hud_counter_pair_set_colour2(UiHudCounterPair* pair, const Vec4* colour) {
  ui_hud_label_counter_set_colour2(pair->second, colour);
}

namespace {

// What the layout would find with nothing changed since it last ran: every
// stack already arranged and the filler at its width. Moving elements to
// where they stand changes nothing but their kept matrices, which stay right.
// A counter's stack just arranged and not changed since need not be checked.
bool pair_laid_out(UiHudCounterPair* pair, bool first_arranged = false, bool second_arranged = false) {
  // Tested before anything is measured, since bounds taken from a stack that still needs arranging
  // could give a wrong filler width.
  if (!(second_arranged || ui_hstack_is_arranged(pair->second->stack)) ||
      !(first_arranged || ui_hstack_is_arranged(pair->first->stack)))
    return false;
  float a[4], b[4];
  ui_element_get_bounds(a, pair->first);
  ui_element_get_bounds(b, pair->second);
  // Keep this sum the same as in ui_hud_counter_pair_layout_plain. The result is compared byte for
  // byte, so even a rounding difference would count as a change and cause another layout.
  const float fill = pair->width - ((a[2] - a[0]) + (b[2] - b[0]));
  const float rect[4] = {0.0f, 0.0f, fill > 0.0f ? fill : 0.0f, 0.0f};
  if (std::memcmp(pair->filler->bounds, rect, sizeof(rect)) != 0) return false;
  return ui_hstack_is_arranged(pair->stack);
}

}  // namespace

void ui_hud_counter_pair_layout(UiHudCounterPair* pair) {
  if (pair_laid_out(pair)) return;
  ui_hud_counter_pair_layout_plain(pair);
}

void ui_hud_counter_pair_layout_plain(UiHudCounterPair* pair) {
  // The order matters: the counters' stacks are arranged before their bounds are read, and the
  // outer stack comes last because it needs the filler's new width.
  ui_hstack_arrange_measured_once(pair->second->stack);
  ui_hstack_arrange_measured_once(pair->first->stack);
  float a[4], b[4];
  ui_element_get_bounds(a, pair->first);
  ui_element_get_bounds(b, pair->second);
  // With a width of 300 and counters 80 and 120 wide, the filler gets 100. With counters 200 and
  // 150 wide the result is -50, the filler gets 0 and the row runs past its width.
  const float fill = pair->width - ((a[2] - a[0]) + (b[2] - b[0]));
  ui_spacer_set_size(pair->filler, fill > 0.0f ? fill : 0.0f, 0.0f);
  ui_hstack_arrange_measured_once(pair->stack);
}

void ui_hud_counter_pair_set_value(UiHudCounterPair* pair, int64_t value) {
  // The label is written only for the first number after a text; later numbers leave it and save
  // arranging the stack for it.
  if (pair->pair_text_mode) {
    pair->pair_text_mode = 0;
    ui_hud_label_counter_set_label(pair->second, hc::kPairValueLabel);
  }
  ui_hud_counter_set_value(pair->second, value);
  ui_hud_counter_pair_layout(pair);
}

void ui_hud_counter_pair_set_values(UiHudCounterPair* pair, int64_t first_value, int64_t second_value) {
  if (pair->pair_text_mode) {
    pair->pair_text_mode = 0;
    ui_hud_label_counter_set_label(pair->second, hc::kPairValuesLabel);
  }
  ui_hud_counter_set_value_grouped(pair->first, first_value);
  ui_hud_counter_set_value(pair->second, second_value);
  ui_hud_counter_pair_layout(pair);
}

void ui_hud_counter_pair_set_text(UiHudCounterPair* pair, const char* text) {
  // The label changes only on entering text mode, while the text itself is written on every call.
  if (!pair->pair_text_mode) {
    ui_hud_label_counter_set_label(pair->second, hc::kPairTextLabel);
    pair->pair_text_mode = 1;
  }
  ui_hud_counter_set_text(pair->second, text);
  ui_hud_counter_pair_layout(pair);
}

void ui_hud_counter_pair_set_number(UiHudCounterPair* pair, int64_t n) {
  ui_hud_counter_set_value_grouped(pair->first, n);
  ui_hud_counter_pair_layout(pair);
}

void ui_hud_counter_pair_set_number_and_value(UiHudCounterPair* pair, int64_t n, int64_t value) {
  // Calls show_number directly for its result, which spares pair_laid_out the check of a stack
  // arranged a moment ago.
  const bool first_arranged = show_number(pair->first, n, true);
  if (pair->pair_text_mode) {
    pair->pair_text_mode = 0;
    ui_hud_label_counter_set_label(pair->second, hc::kPairValueLabel);
  }
  // Comes after the label change, so that the result describes the second stack after the last
  // change to it.
  const bool second_arranged = show_number(pair->second, value, false);
  if (!pair_laid_out(pair, first_arranged, second_arranged)) ui_hud_counter_pair_layout_plain(pair);
}

void ui_hud_counter_pair_set_highlight(UiHudCounterPair* pair, const Vec4* colour) {
  ui_text_set_colour2(pair->first->number, colour);
}

}  // namespace vantor
