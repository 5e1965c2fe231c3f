// The toolkit's dialog box: a modal row with a title, a body and a prompt
// bar of two choices. The least the front end's dialogs ask: confirm (A)
// runs accept, back (B) runs cancel, which closes the dialog.
#pragma once

#include <cstdint>

#include "ui/widgets/ui_list_row.h"

namespace vantor {

class UiDialogBox : public UiListRow {
 public:
  // mode is kept for the derived dialogs; title and id as the row's.
  UiDialogBox(int32_t mode, int32_t title_message, int32_t id, float width);
  bool handle_input(int32_t kind, const UiInputEvent* event) override;
  int32_t first_button_pressed() override { return accept() ? 1 : 0; }
  int32_t second_button_pressed() override { return cancel() ? 1 : 0; }
  virtual void set_body(const char* text) { row_set_text(text); }
  virtual void set_prompt(int32_t first, int32_t second);
  virtual bool accept() { return cancel(); }
  // The title, body and prompts one under the other, the box placed where
  // the dialogs stand.
  void layout() override { row_layout(); }
  // Closes the dialog with the back sound.
  virtual bool cancel();

  int32_t mode;
};

}  // namespace vantor
