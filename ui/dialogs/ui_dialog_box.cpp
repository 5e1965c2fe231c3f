/*
 * Tests the confirm and back bits of an input event's key word and sends them to accept and
 * cancel, which derived dialogs override to give the choices a meaning.
 */
#include "ui/dialogs/ui_dialog_box.h"

#include "core/text/message_texts.h"
#include "ui/text/text_panel.h"
#include "ui/toolkit/ui_modal_stack.h"

namespace vantor {

UiDialogBox::UiDialogBox(int32_t mode_, int32_t title_message, int32_t id_, float width_)
    : UiListRow(get_message_text(title_message), id_, width_), mode(mode_) {
  ui_element_set_pointer_target(this, 1);
}

void UiDialogBox::set_prompt(int32_t first, int32_t second) {
  // The buttons are built once; a row that already has some ignores later prompts.
  if (button_count == 0) ui_list_row_build(this, first, second);
}

bool UiDialogBox::handle_input(int32_t, const UiInputEvent* event) {
  const uint32_t key = event->reserved_word;
  // Confirm is tested first, so it wins when both bits are set.
  if ((key & kUiKeyConfirm) != 0) return accept();
  if ((key & kUiKeyBack) != 0) return cancel();
  // A modal dialog keeps every other input from the pages under it.
  return true;
}

bool UiDialogBox::cancel() {
  ui_modal_close_with_sound(this);
  return true;
}

}  // namespace vantor
