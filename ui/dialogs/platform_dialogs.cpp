/*
 * Each dialog sets its texts and buttons in its constructor, and the two that take handlers store
 * them there. A choice arrives as confirm or cancel, which pass the dialog itself to the stored
 * handler and return its answer, so the handler decides whether the dialog closes. The content
 * error dialog takes no handler and closes itself.
 */
#include "ui/dialogs/platform_dialogs.h"

#include "core/text/message_texts.h"
#include "ui/constants.h"
#include "ui/toolkit/ui_modal_stack.h"

namespace vantor {

namespace uc = ui_constants;

DeviceLostDialog::DeviceLostDialog(PlatformDialogHandler restart, PlatformDialogHandler resume,
                                   PlatformDialogHandler gone)
    : UiListRow(get_message_text(uc::kDeviceLostHeading), uc::kPlatformDialogRowId, uc::kPlatformDialogWidth),
      restart_(restart),
      resume_(resume),
      gone_(gone) {
  ui_list_row_set_label(this, get_message_text(uc::kDeviceLostLabel));
  ui_list_row_build(this, uc::kDeviceLostRestart, uc::kDeviceLostContinue);
}

DeviceLostDialog::~DeviceLostDialog() {
  // The base row still exists here, but the derived object is already going: the handler can use
  // the pointer to recognise the dialog, not to run its choices.
  if (gone_) gone_(static_cast<UiElement*>(this));
}

// The handler may close the dialog: nothing of it is used after the call.
int32_t DeviceLostDialog::confirm() {
  // The handler gets a void pointer made from a UiElement pointer, so it must cast back to
  // UiElement first. With no handler the answer is 1 and the dialog stays as it is.
  return restart_ ? restart_(static_cast<UiElement*>(this)) : 1;
}

int32_t DeviceLostDialog::cancel() {
  return resume_ ? resume_(static_cast<UiElement*>(this)) : 1;
}

ContentLostDialog::ContentLostDialog(PlatformDialogHandler confirm)
    : UiListRow(get_message_text(uc::kContentLostHeading), uc::kPlatformDialogRowId, uc::kPlatformDialogWidth),
      confirm_(confirm) {
  row_set_title(get_message_text(uc::kContentLostText));
  // Its one choice is a button of A: as a plain text nothing could close it.
  ui_list_row_build(this, uc::kPlatformDialogConfirm, 0);
}

int32_t ContentLostDialog::confirm() {
  return confirm_ ? confirm_(static_cast<UiElement*>(this)) : 1;
}

ContentErrorDialog::ContentErrorDialog(const char* message)
    : UiListRow(get_message_text(uc::kContentErrorHeading), uc::kPlatformDialogRowId, uc::kPlatformDialogWidth) {
  row_set_title(message);
  ui_list_row_build(this, uc::kPlatformDialogConfirm, 0);
}

ContentErrorDialog::~ContentErrorDialog() = default;

int32_t ContentErrorDialog::confirm() { return ui_modal_close_with_sound(this); }

}  // namespace vantor
