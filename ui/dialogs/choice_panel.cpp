/*
 * Stacks a framed caption over a row of buttons and re-centres the whole whenever a button is
 * added or the size changes. The column is a child from the start, but the row stays outside the
 * element tree until the first button arrives. The button count picks between the two ways of
 * centring the column.
 */
#include "ui/dialogs/choice_panel.h"

#include <cmath>

#include "ui/constants.h"
#include "ui/toolkit/ui_manager.h"
#include "ui/widgets/framed_widgets.h"
#include "ui/widgets/ui_buttons.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {

namespace uc = ui_constants;

UiChoicePanel::UiChoicePanel() : UiItem(uc::kChoicePanelName) {
  column = ui_vstack_construct();
  ui_vstack_set_align(column, 2);
  ui_element_add_child(this, column);
  caption = ui_framed_label_plain_construct(uc::kChoiceCaptionText, uc::kTitledPanelTitleFont, uc::kChoicePanelName);
  caption->set_size(uc::kChoiceCaptionSize, uc::kChoiceCaptionSize);
  ui_element_set_centre(caption, 0.0f, 0.0f);
  column->add_child(caption);
  caption->layout();
  // Made before the first arrangement, which measures the row even while it is empty and
  // unattached.
  row = ui_hstack_construct();
  ui_hstack_set_align(row, 1);
  ui_choice_panel_arrange(this);
}

// A panel that never got a button still holds its row.
UiChoicePanel::~UiChoicePanel() {
  if (row->parent == nullptr) ui_element_release(row);
}

void UiChoicePanel::set_size(float w, float h) {
  caption->set_size(w, h);
  layout();
}

float UiChoicePanel::top_offset() { return caption->top_offset(); }
float UiChoicePanel::vertical_centre() { return caption->vertical_centre(); }
float UiChoicePanel::content_height() { return caption->content_height(); }
void UiChoicePanel::layout() { ui_choice_panel_arrange(this); }

UiElement* ui_choice_panel_add_button(UiChoicePanel* panel, const char* text, UiEventHandler* handler) {
  // The first button brings a vertical gap and the row into the column; later ones add a
  // horizontal gap first, so three buttons give the row five children.
  if (panel->button_count < 1) {
    panel->column->add_child(ui_spacer_create(0.0f, uc::kChoiceGap));
    panel->column->add_child(panel->row);
  } else {
    panel->row->add_child(ui_spacer_create(uc::kChoiceGap, 0.0f));
  }
  UiButtonB* button = ui_button_b_create(text);
  ui_element_set_centre(button, 0.0f, 0.0f);
  panel->row->add_child(button);
  ui_element_set_handler(button, handler);
  // Raised before the layout, so that the first button already gets the centring that allows for
  // the row.
  panel->button_count += 1;
  panel->layout();
  return button;
}

void ui_choice_panel_arrange(UiChoicePanel* panel) {
  float c[4], col[4], r[4];
  ui_element_get_bounds(c, panel->caption);
  ui_element_get_bounds(col, panel->column);
  ui_element_get_bounds(r, panel->row);
  const float cap_w = c[2] - c[0], cap_h = c[3] - c[1], row_h = r[3] - r[1];
  const float extra = panel->top_offset();
  if (panel->button_count < 1) {
    ui_element_set_centre(panel->column, cap_h, cap_h + extra);
  } else {
    float y = float(std::fma(double(cap_h), double(uc::kChoiceK2), -double(uc::kChoiceK1) * double(row_h)));
    y = y + extra;
    ui_element_set_centre(panel->column, uc::kChoiceK2 * cap_w, y);
  }
  panel->caption->layout();
  // The row goes before the column that holds it, so the column stacks a finished row.
  ui_hstack_arrange(panel->row);
  ui_vstack_arrange(panel->column);
}

}  // namespace vantor
