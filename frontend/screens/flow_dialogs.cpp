/*
 * Opens and answers two modal dialogs: the choice to continue or restart while play is paused, and
 * the notice shown when online play ends. Each opener checks the listener and user, does its side
 * effect (pausing play or closing the online services), then builds and pushes a dialog. The
 * dialog's confirm and cancel overrides forward to free functions that pop it and, for a restart,
 * request the first state. One global per dialog kind blocks a second opening, so it must go back
 * to null whenever its dialog ends.
 */
#include "frontend/screens/flow_dialogs.h"

#include "core/text/message_texts.h"
#include "frontend/constants.h"
#include "game/flow/game_object.h"
#include "game/flow/state_requests.h"
#include "game/play/play_phase.h"
#include "online/platform/user_records.h"
#include "online/services/online_services.h"
#include "sound/sound_layer.h"
#include "ui/toolkit/ui_modal_stack.h"

namespace vantor {

namespace fc = frontend_constants;

PauseChoiceDialog* pause_choice_dialog = nullptr;
UiListRow* online_end_dialog = nullptr;

namespace {

// Only user 0, with a user record and through an enabled listener, can open these dialogs.
bool opener_allowed(const FlowDialogListener* listener, int32_t user) {
  return listener && listener->enabled && user == 0 && get_user_record(user) != nullptr;
}

}  // namespace

PauseChoiceDialog::PauseChoiceDialog()
    : UiListRow(get_message_text(fc::kPauseChoiceTitle), fc::kFlowDialogRowId, fc::kFlowDialogWidth) {
  ui_list_row_set_label(this, get_message_text(fc::kPauseChoiceLabel));
  // The first choice arrives as confirm and the second as cancel, so here cancel means restart.
  ui_list_row_build(this, fc::kPauseChoiceContinue, fc::kPauseChoiceRestart);
}

PauseChoiceDialog::~PauseChoiceDialog() {
  if (pause_choice_dialog == this) pause_choice_dialog = nullptr;
}

int32_t PauseChoiceDialog::confirm() { return pause_choice_continue(this); }
int32_t PauseChoiceDialog::cancel() { return pause_choice_restart(this); }

OnlineEndDialogA::OnlineEndDialogA()
    : UiListRow(get_message_text(fc::kOnlineEndTitle), fc::kFlowDialogRowId, fc::kFlowDialogWidth) {
  ui_list_row_set_label(this, get_message_text(fc::kOnlineEndLabelA));
  // There is no second choice, and confirm is the only answer this class overrides.
  ui_list_row_build(this, fc::kOnlineEndRestart, 0);
}

// Every dialog clears its own global, so a dialog the stack released (a
// full stack, a page cleared at shutdown) leaves no stale pointer.
OnlineEndDialogA::~OnlineEndDialogA() {
  if (online_end_dialog == this) online_end_dialog = nullptr;
}

int32_t OnlineEndDialogA::confirm() { return online_end_restart(this); }

OnlineEndDialogB::OnlineEndDialogB() : UiListRowB(0, 1, 0, get_message_text(fc::kOnlineEndTitle), fc::kFlowDialogWidth) {
  ui_list_row_set_label(this, get_message_text(fc::kOnlineEndLabelB));
  ui_list_row_build(this, fc::kOnlineEndRestart, 0);
}

OnlineEndDialogB::~OnlineEndDialogB() {
  if (online_end_dialog == this) online_end_dialog = nullptr;
}

int32_t OnlineEndDialogB::confirm() { return online_end_restart(this); }

void pause_choice_dialog_open(const FlowDialogListener* listener, int32_t user) {
  if (!opener_allowed(listener, user) || pause_choice_dialog) return;
  play_phase_pause();
  auto* dialog = new PauseChoiceDialog;
  // Set before the push, so that if the stack destroys the dialog during that call, the destructor
  // finds its own pointer here and clears it.
  pause_choice_dialog = dialog;
  dialog->prepare();
  // A refused dialog is released: play must not stay paused with nothing
  // on screen to resume it.
  if (!ui_modal_push(dialog, 1)) {
    pause_choice_dialog = nullptr;
    play_phase_resume();
  }
}

void online_end_dialog_open(const FlowDialogListener* listener, int32_t user) {
  if (!opener_allowed(listener, user) || online_end_dialog) return;
  // The services are closed before the dialog exists and stay closed even if the push is refused.
  online_services_close(get_online_services(), 0);
  UiListRow* dialog = nullptr;
  // Both variants share one global and one restart handler, so just one of them can be open at a
  // time.
  if (game_object_get()->variant_word == 1) {
    dialog = new OnlineEndDialogA;
  } else {
    dialog = new OnlineEndDialogB;
  }
  online_end_dialog = dialog;
  dialog->prepare();
  if (!ui_modal_push(dialog, 1)) online_end_dialog = nullptr;
}

int32_t pause_choice_continue(PauseChoiceDialog* dialog) {
  ui_modal_close_with_sound(dialog);
  // Lets pause_choice_dialog_open pass its guard the next time.
  pause_choice_dialog = nullptr;
  return 1;
}

int32_t pause_choice_restart(PauseChoiceDialog* dialog) {
  sound_trigger(fc::kPauseChoiceRestartSound);
  ui_modal_pop(dialog);
  state_request_first(0);
  pause_choice_dialog = nullptr;
  return 1;
}

// Shared by both variants, which is why it takes the common base type. After the pop only the
// global is touched, not the dialog.
int32_t online_end_restart(UiListRow* dialog) {
  state_request_first(0);
  ui_modal_pop(dialog);
  online_end_dialog = nullptr;
  return 1;
}

}  // namespace vantor
