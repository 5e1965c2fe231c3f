/*
 * Builds a modal box with a centred text and an optional title above it, and closes it on a
 * confirm or back key. The constructor enters the box in the element registry, and
 * ui_text_box_create hands it to the modal stack. Closing takes it out of the registry and then
 * pops it, which deletes it, so the pointer from ui_text_box_create must not be used after that.
 */
#include "ui/text/text_box.h"

#include <algorithm>

#include "core/text/message_texts.h"
#include "ui/constants.h"
#include "ui/text/text_panel.h"
#include "ui/toolkit/ui_modal_stack.h"
#include "ui/text/ui_text.h"

namespace vantor {

namespace uc = ui_constants;

namespace {
UiText* centred_text(const char* string) {
  auto* t = new UiText;
  ui_text_set_string(t, string);
  ui_text_set_halign(t, 2);
  return t;
}
}  // namespace

UiTextBox::UiTextBox(const char* string, void* owner_) : UiElement(uc::kTextBoxName), owner(owner_) {
  text = centred_text(string != nullptr ? string : "");
  add_child(text);
  ui_element_set_pointer_target(this, 1);
  ui_element_set_position(this, uc::kTextBoxX, uc::kTextBoxY, 0.0f);
  // Registered last, when the text child and position are already in place.
  element_registry_add(this);
}

UiTextBox::~UiTextBox() { element_registry_remove(this); }

bool UiTextBox::handle_input(int32_t kind, const UiInputEvent* event) {
  if (kind != 1 || closed || event == nullptr) return false;
  if ((event->reserved_word & (kUiKeyConfirm | kUiKeyBack)) == 0) return false;
  // The box may be gone after this call, so no member is touched below it.
  ui_text_box_close(this);
  return true;
}

void UiTextBox::update_bounds() {
  float out[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  bool any = false;
  // Joins the children's rectangles, each moved by its position. A text of -100, 0, 100, 30 at the
  // origin and a title of -60, 0, 60, 20 at y -20 give -100, -20, 100, 30.
  for (UiText* t : {title, text}) {
    if (t == nullptr) continue;
    float b[4];
    ui_element_get_bounds(b, t);
    Vec4 p;
    ui_element_get_position(&p, t);
    const float r[4] = {b[0] + p.x, b[1] + p.y, b[2] + p.x, b[3] + p.y};
    // The first child seeds the result, so the zero start values don't stretch it.
    if (!any) std::copy(r, r + 4, out);
    out[0] = std::min(out[0], r[0]), out[1] = std::min(out[1], r[1]);
    out[2] = std::max(out[2], r[2]), out[3] = std::max(out[3], r[3]);
    any = true;
  }
  std::copy(out, out + 4, bounds);
}

bool UiTextBox::registry_blocking() { return closed == 0 && visible != 0; }

void UiTextBox::registry_hide() {
  ui_panel_state_mark(this);
  ui_element_set_visible(this, 0);
}

UiTextBox* ui_text_box_create(const char* string, void* owner) {
  auto* box = new UiTextBox(string, owner);
  ui_modal_push(box, uc::kPopupModalArgument);
  return box;
}

void ui_text_box_add_title(UiTextBox* box) {
  if (box->title != nullptr) return;
  box->title = centred_text(get_message_text(uc::kTextBoxTitleMessage));
  box->add_child(box->title);
  // The title stands above the text.
  float b[4];
  ui_element_get_bounds(b, box->title);
  ui_element_set_position(box->title, 0.0f, -(b[3] - b[1]), 0.0f);
}

void ui_text_box_set_scale(UiTextBox* box, float x, float y) {
  box->scale[0] = x;
  box->scale[1] = y;
  ui_element_set_scale_x(box, x);
  ui_element_set_scale_y(box, y);
}

void ui_text_box_close(UiTextBox* box) {
  if (box->closed) return;
  // Set before the pop, so a second close while the box is being taken down returns at once.
  box->closed = 1;
  element_registry_remove(box);
  ui_modal_pop(box);
}

void ui_panel_state_mark(UiElement* element) {
  // The state word is the element's order word.
  if (ui_element_get_depth_offset(element) == 0) ui_element_set_depth_offset(element, 1);
}

}  // namespace vantor
