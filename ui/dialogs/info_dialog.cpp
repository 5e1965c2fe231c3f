/*
 * Turns a record into a message dialog: title, stacked lines with optional pictures, then buttons.
 * It returns the finished dialog without showing it.
 */
#include "ui/dialogs/info_dialog.h"

#include "ui/constants.h"
#include "ui/text/ui_text.h"
#include "ui/widgets/ui_image.h"
#include "ui/widgets/ui_stack.h"

namespace vantor {

namespace uc = ui_constants;

UiMessageDialog* ui_info_dialog_create(const InfoDialogRecord& record) {
  auto* dialog = new UiMessageDialog(0, 0, record.title.c_str());
  // The set lines one under another, each after its picture.
  UiVStack* lines = ui_vstack_construct();
  ui_vstack_set_spacing(lines, uc::kDialogContentGap);
  for (int i = 0; i < 4; ++i) {
    // An empty line drops its whole row, including any picture named for it.
    if (record.lines[i].empty()) continue;
    UiHStack* row = ui_hstack_construct();
    ui_hstack_set_align(row, 1);
    ui_hstack_set_spacing(row, uc::kDialogContentGap);
    if (!record.pictures[i].empty()) {
      auto* picture = new UiImage(uc::kDialogImageName);
      ui_image_set_texture(picture, record.pictures[i].c_str(), 0);
      row->add_child(picture);
    }
    row->add_child(ui_dialog_text_create(record.lines[i].c_str()));
    // Each row is arranged before it joins the column, and the column once after the last row.
    ui_hstack_arrange(row);
    lines->add_child(row);
  }
  ui_vstack_arrange(lines);
  ui_message_dialog_set_extra(dialog, lines);
  const char* accept = record.buttons[0].empty() ? nullptr : record.buttons[0].c_str();
  const char* cancel = record.buttons[1].empty() ? nullptr : record.buttons[1].c_str();
  // A lone text becomes the accept button whichever place it stands in: with only the second text
  // set, that text labels the accept button.
  if (accept != nullptr && cancel != nullptr)
    ui_message_dialog_add_accept_cancel_buttons(dialog, accept, cancel);
  else if (accept != nullptr || cancel != nullptr)
    ui_message_dialog_add_accept_button(dialog, accept != nullptr ? accept : cancel);
  ui_message_dialog_finish(dialog);
  return dialog;
}

}  // namespace vantor
