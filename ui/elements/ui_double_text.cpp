/*
 * Lays out two texts around a separator, in two forms. UiDoubleText holds the three texts directly
 * and places the outer two by the gap from the centre. UiDoubleTextB puts them in a container,
 * which lets one matrix scale them together, and measures the gap from the separator's edges. The
 * build function of either form must run before its setters, which use the texts without testing
 * them.
 */
#include "ui/elements/ui_double_text.h"

#include <algorithm>

#include "ui/constants.h"
#include "ui/text/ui_text.h"

namespace vantor {

namespace uc = ui_constants;

namespace {

// The gaps the pair's width counts: one on each side of the separator.
constexpr float kGapCount = 2.0f;

// A null string leaves the text unset. The result has no parent until the build function adds it.
UiText* make_text(int32_t font, const char* string, int32_t halign, int32_t valign) {
  auto* text = new UiText;
  if (string != nullptr) ui_text_set_string(text, string);
  ui_text_set_font(text, font);
  ui_text_set_halign(text, halign);
  ui_text_set_valign(text, valign);
  return text;
}

// A template because the two classes share field names but no base that holds them.
template <class Pair>
void set_separator(Pair* e, char c) {
  // An unchanged character skips the text update.
  if (c == e->separator_char) return;
  e->separator_char = c;
  const char text[2] = {c, '\0'};
  ui_text_set_string(e->separator_text, text);
}

}  // namespace

UiDoubleText::UiDoubleText() : UiElement(nullptr) {}
UiDoubleTextB::UiDoubleTextB() : UiElement(nullptr) {}

void ui_double_text_delete(UiDoubleText* element, uint32_t flags) { element->destroy(flags); }
void ui_double_text_b_delete(UiDoubleTextB* element, uint32_t flags) { element->destroy(flags); }

void ui_double_text_build(UiDoubleText* e, int32_t font, float gap) {
  // Stored before anything else because the layout at the end of the build reads it.
  e->gap = gap;
  e->separator_text = make_text(font, uc::kDoubleTextSeparator, 0, 0);
  e->add_child(e->separator_text);
  e->left_text = make_text(font, nullptr, 1, 1);
  e->add_child(e->left_text);
  e->right_text = make_text(font, nullptr, 0, 1);
  e->add_child(e->right_text);
  ui_double_text_layout(e);
}

void ui_double_text_layout(UiDoubleText* e) {
  ui_element_set_centre(e->separator_text, 0.0f, 0.0f);
  // A gap of 20 puts the outer texts at x = -20 and x = 20, whatever the separator's width.
  ui_element_set_position(e->left_text, -e->gap, 0.0f, 0.0f);
  ui_element_set_position(e->right_text, e->gap, 0.0f, 0.0f);
}

// Needs no new layout, since the positions depend on the gap and not on the strings.
void ui_double_text_set_string(UiDoubleText* e, const char* left, const char* right) {
  ui_text_set_string(e->left_text, left);
  ui_text_set_string(e->right_text, right);
}
void ui_double_text_set_left_string(UiDoubleText* e, const char* text) { ui_text_set_string(e->left_text, text); }
void ui_double_text_set_right_string(UiDoubleText* e, const char* text) { ui_text_set_string(e->right_text, text); }
void ui_double_text_set_separator(UiDoubleText* e, char c) { set_separator(e, c); }

void ui_double_text_set_colour(UiDoubleText* e, const Vec4* colour) {
  for (UiText* t : {e->left_text, e->right_text, e->separator_text}) ui_text_set_colour(t, colour);
}

void UiDoubleText::update_bounds() {
  // Before the build there is nothing to measure, so the bounds are cleared.
  if (left_text == nullptr) return ui_element_clear_bounds(this);
  const float wl = ui_element_bounds_width(left_text), hl = ui_element_bounds_height(left_text);
  const float wr = ui_element_bounds_width(right_text), hr = ui_element_bounds_height(right_text);
  const float ws = ui_element_bounds_width(separator_text);
  // Texts 50 and 60 wide, a separator of 8 and a gap of 20 give 50 + 8 + 60 + 40 = 158. The height
  // is that of the taller outer text; the separator's is not counted.
  ui_element_set_bounds_size(this, wl + ws + wr + kGapCount * gap, std::max(hl, hr));
}

void ui_double_text_b_build(UiDoubleTextB* e, int32_t font, float gap) {
  e->gap = gap;
  // The container carries the scale, which leaves the element's own matrix free for its place on
  // screen.
  e->container = new UiElement;
  e->add_child(e->container);
  e->separator_text = make_text(font, uc::kDoubleTextSeparator, 0, 0);
  e->container->add_child(e->separator_text);
  e->left_text = make_text(font, uc::kDoubleTextLeft, 1, 0);
  e->container->add_child(e->left_text);
  e->right_text = make_text(font, uc::kDoubleTextRight, 0, 0);
  e->container->add_child(e->right_text);
  ui_double_text_b_layout(e);
}

void ui_double_text_b_layout(UiDoubleTextB* e) {
  // The separator's width enters the offsets, so its string and font must be set before this runs.
  const float ws = ui_element_bounds_width(e->separator_text);
  ui_element_set_centre(e->separator_text, 0.0f, 0.0f);
  const float half = uc::kHalfFactor * ws;
  // With a gap of 10 and a half width of 4, the outer texts sit at x = -14 and x = 14.
  ui_element_set_position_vcentred(e->left_text, -(e->gap + half), 0.0f);
  ui_element_set_position_vcentred(e->right_text, e->gap + half, 0.0f);
}

void ui_double_text_b_set_string(UiDoubleTextB* e, const char* left, const char* right) {
  ui_text_set_string(e->left_text, left);
  ui_text_set_string(e->right_text, right);
}
void ui_double_text_b_set_left_string(UiDoubleTextB* e, const char* text) { ui_text_set_string(e->left_text, text); }
void ui_double_text_b_set_right_string(UiDoubleTextB* e, const char* text) {
  ui_text_set_string(e->right_text, text);
}
void ui_double_text_b_set_separator(UiDoubleTextB* e, char c) { set_separator(e, c); }

// Overloads the countdown's function of the same name; the element's type picks the one that runs.
// The second colour is set separately, by ui_double_text_b_set_colour2.
void ui_apply_to_three_parts(UiDoubleTextB* e, const Vec4* colour) {
  for (UiText* t : {e->separator_text, e->left_text, e->right_text}) ui_text_set_colour_only(t, colour);
}
void ui_double_text_b_set_colour2(UiDoubleTextB* e, const Vec4* colour) {
  for (UiText* t : {e->separator_text, e->left_text, e->right_text}) ui_text_set_colour2(t, colour);
}

void ui_double_text_b_set_scale(UiDoubleTextB* e, float s) {
  Mat44 m;
  // Starting from the identity replaces the old scale instead of multiplying it: 2 followed by 3
  // gives 3, not 6. Anything else held in the container's matrix is lost too.
  mat44_identity(&m);
  m.m[0][0] = s;
  m.m[1][1] = s;
  ui_element_set_matrix(e->container, &m);
}

void UiDoubleTextB::update_bounds() {
  if (container == nullptr) return ui_element_clear_bounds(this);
  float lb[4], rb[4];
  ui_element_get_bounds(lb, left_text);
  ui_element_get_bounds(rb, right_text);
  Vec4 lp, rp, cp;
  ui_element_get_position(&lp, left_text);
  ui_element_get_position(&rp, right_text);
  ui_element_get_position(&cp, container);
  // One factor serves both axes because ui_double_text_b_set_scale writes the same value to each.
  const float sx = ui_element_matrix_ptr(container)->m[0][0];
  // Left and top come from the left text, right and bottom from the right text, and the separator
  // is not measured. With the container at 0 and a scale of 2, a left text whose bounds start at
  // -50, placed at -14, gives 2 * (-64) = -128.
  bounds[0] = sx * (lb[0] + lp.x + cp.x);
  bounds[1] = sx * (lb[1] + lp.y + cp.y);
  bounds[2] = sx * (rb[2] + rp.x + cp.x);
  bounds[3] = sx * (rb[3] + rp.y + cp.y);
}

}  // namespace vantor
