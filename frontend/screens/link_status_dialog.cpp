/*
 * Shows one modal dialog with a leave and a stay choice and keeps the online layer's globals in
 * step with its lifetime. Opening enters the dialog there once the modal stack has taken it,
 * closing looks it up there, and the destructor takes it out again. The two answers are passed on
 * to the online layer's leave and dismiss routines.
 */
#include "frontend/screens/link_status_dialog.h"

#include <spdlog/spdlog.h>

#include "core/text/message_texts.h"
#include "frontend/constants.h"
#include "online/platform/link_status_dialog.h"
#include "online/services/online_services.h"
#include "ui/dialogs/message_dialogs.h"
#include "ui/toolkit/ui_modal_stack.h"

namespace vantor {

namespace fc = frontend_constants;

LinkStatusDialog::LinkStatusDialog()
    : UiListRow(get_message_text(fc::kLinkDialogHeadingMessage), fc::kLinkDialogRowId, fc::kLinkDialogWidth) {
  ui_list_row_set_label(this, get_message_text(fc::kLinkDialogLabelMessage));
  ui_list_row_build(this, fc::kLinkDialogLeaveMessage, fc::kLinkDialogStayMessage);
}

// A popped dialog goes at the stack's next flush: the globals are emptied
// only while they still name this one.
LinkStatusDialog::~LinkStatusDialog() {
  if (link_status_dialog.dialog == this) {
    link_status_dialog.dialog = nullptr;
    link_status_dialog.state = 0;
  }
}

int32_t LinkStatusDialog::confirm() { return int32_t(link_status_dialog_leave()); }
int32_t LinkStatusDialog::cancel() { return int32_t(link_status_dialog_dismiss()); }

bool link_status_dialog_open() {
  auto* dialog = new LinkStatusDialog;
  dialog->prepare();
  // A refused push returns before the globals are touched, so they name only a dialog the stack
  // accepted.
  if (ui_modal_push(dialog, fc::kLinkDialogModalArgument) == 0) return false;
  link_status_dialog.dialog = dialog;
  link_status_dialog.state = fc::kLinkDialogShowingState;
  spdlog::info("online: the link-status dialog is shown");
  return true;
}

void link_status_dialog_close(uint32_t sound) {
  UiElement* dialog = link_status_dialog.dialog;
  // Without a shown dialog the call does nothing, not even a sound.
  if (dialog == nullptr) return;
  // Every value other than the leave sound counts as carrying on.
  if (sound == fc::kLinkDialogLeaveSound)
    ui_modal_close_with_sound(dialog);
  else
    ui_modal_cancel_with_sound(dialog);
}

}  // namespace vantor
