// The choice panel: the body of the front end's small choice dialogs, a
// framed caption over one row of labelled buttons, each with its own
// handler. It arranges itself again whenever a button is added or its size
// changes.
#pragma once

#include <cstdint>

#include "ui/widgets/ui_item.h"

namespace vantor {

class UiFramedLabel;
class UiStack;

class UiChoicePanel : public UiItem {
 public:
  UiChoicePanel();  // ui_choice_panel_construct
  ~UiChoicePanel() override;
  void set_size(float width, float height) override;  // the caption's, then the arrangement
  float top_offset() override;                        // the caption's
  float vertical_centre() override;                   // the caption's
  float content_height() override;                    // the caption's
  void layout() override;                             // ui_choice_panel_arrange

  UiFramedLabel* caption;  // in the column
  UiStack* column;         // child
  UiStack* row;            // in the column from the first button on
  int32_t button_count = 0;
};

// A labelled button B with the handler (owned by the button) at the end of
// the row, after a gap from the one before.
UiElement* ui_choice_panel_add_button(UiChoicePanel* panel, const char* text, UiEventHandler* handler);
void ui_choice_panel_arrange(UiChoicePanel* panel);

}  // namespace vantor
