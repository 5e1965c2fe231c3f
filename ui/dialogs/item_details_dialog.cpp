/*
 * Keeps a column of four text lines in one element, along with the state words the details screen
 * hands over. ui_message_box_layout and ui_dialog_step both go through ui_dialog_build first,
 * which does its work once, so either may be the first call. ui_dialog_select_item touches no
 * text, so it also works before the texts exist.
 */
#include "ui/dialogs/item_details_dialog.h"

#include <cmath>
#include <cstdio>

#include "ui/constants.h"
#include "ui/text/ui_text.h"

namespace vantor {

namespace uc = ui_constants;

UiDetailsDialog::UiDetailsDialog(const char* name) : UiElement(name) {}

// Child bounds are relative to the child, so its position is added before they are merged. Hidden
// children are skipped, so the box shrinks when the requirement line is hidden; with no visible
// child the bounds stay as cleared.
void UiDetailsDialog::update_bounds() {
  ui_element_clear_bounds(this);
  bool first = true;
  for (UiElement* child : children) {
    if (!ui_element_is_visible(child)) continue;
    float b[4];
    ui_element_get_bounds(b, child);
    Vec4 p;
    ui_element_get_position(&p, child);
    const float r[4] = {b[0] + p.x, b[1] + p.y, b[2] + p.x, b[3] + p.y};
    for (int i = 0; i < 4; ++i) {
      // The first visible child sets all four sides; without that the cleared bounds would take
      // part in the merge. After it, sides 0 and 1 only move down and sides 2 and 3 only move up.
      if (first || (i < 2 ? r[i] < bounds[i] : r[i] > bounds[i])) bounds[i] = r[i];
    }
    first = false;
  }
}

UiDetailsDialog* ui_dialog_build_frame(const char* name) { return new UiDetailsDialog(name); }

namespace {
UiText* line(UiDetailsDialog* dialog, float y) {
  auto* text = new UiText;
  ui_text_set_font(text, 3);
  ui_element_set_position(text, 0.0f, y, 0.0f);
  ui_element_add_child(dialog, text);
  return text;
}
}  // namespace

void ui_dialog_build(UiDetailsDialog* dialog, int32_t, int32_t, int32_t) {
  if (dialog->built) return;
  dialog->built = 1;
  dialog->title = line(dialog, 0.0f);
  dialog->kind_line = line(dialog, uc::kDetailsDialogLineHeight);
  dialog->award_line = line(dialog, 2.0f * uc::kDetailsDialogLineHeight);
  dialog->requirement = line(dialog, 3.0f * uc::kDetailsDialogLineHeight);
}

void ui_message_box_layout(UiDetailsDialog* dialog, const char* title, const char* kind_line, int32_t awards,
                           int32_t below, const char* requirement) {
  ui_dialog_build(dialog, 0, 1, 1);
  ui_text_set_string(dialog->title, title);
  ui_text_set_string(dialog->kind_line, kind_line);
  char award_text[32];
  std::snprintf(award_text, sizeof award_text, uc::kDetailsDialogAwardFormat, awards, 3);
  ui_text_set_string(dialog->award_line, award_text);
  ui_text_set_string(dialog->requirement, requirement);
  dialog->awards = awards;
  dialog->below = below;
  ui_element_set_visible(dialog->requirement, below != 0 ? 1 : 0);
}

void ui_dialog_select_item(UiDetailsDialog* dialog, uint8_t unlocked, const void* previous_descriptor) {
  dialog->unlocked = unlocked;
  dialog->previous_descriptor = previous_descriptor;
  // A new selection starts the period again from its beginning.
  dialog->phase = 0.0f;
}

void ui_dialog_step(UiDetailsDialog* dialog, uint8_t unlocked, int32_t below, int32_t tier, int32_t, float period) {
  ui_dialog_build(dialog, 0, 1, 1);
  dialog->unlocked = unlocked;
  dialog->below = below;
  dialog->tier = tier;
  ui_element_set_visible(dialog->requirement, below != 0 ? 1 : 0);
  // fmod carries the remainder over when the phase passes the period. A period of zero or less
  // leaves the phase alone, since fmod by zero would turn it into NaN.
  if (period > 0.0f) dialog->phase = std::fmod(dialog->phase + uc::kDetailsDialogStep, period);
}

}  // namespace vantor
