// The game flow's two modal dialogs about the first user: the pause-choice
// dialog (the user signed out during play: continue, or restart from the
// start state) and the online-end dialog (the online link is gone: only the
// restart). Each is a list row pushed on the modal stack; at most one of
// each is open, held by its global. The title's start-up registers the
// openers on the platform's notifications.
#pragma once

#include <cstdint>

#include "ui/widgets/ui_list_row.h"

namespace vantor {

// What an opener reads of the listener it runs for.
struct FlowDialogListener {
  uint8_t enabled = 1;
};

class PauseChoiceDialog : public UiListRow {
 public:
  PauseChoiceDialog();
  ~PauseChoiceDialog() override;
  int32_t confirm() override;  // pause_choice_continue
  int32_t cancel() override;   // pause_choice_restart
};

// The online-end dialog of a play that suspends itself (variant word 1).
class OnlineEndDialogA : public UiListRow {
 public:
  OnlineEndDialogA();
  ~OnlineEndDialogA() override;
  int32_t confirm() override;  // online_end_restart
};

class OnlineEndDialogB : public UiListRowB {
 public:
  OnlineEndDialogB();
  ~OnlineEndDialogB() override;
  int32_t confirm() override;  // online_end_restart
};

extern PauseChoiceDialog* pause_choice_dialog;
extern UiListRow* online_end_dialog;

// For user 0 only, with a user record, while the listener is enabled and
// no dialog of the kind is open. The pause choice pauses play first; a
// dialog the stack refuses resumes it.
void pause_choice_dialog_open(const FlowDialogListener* listener, int32_t user);
void online_end_dialog_open(const FlowDialogListener* listener, int32_t user);
int32_t pause_choice_continue(PauseChoiceDialog* dialog);
int32_t pause_choice_restart(PauseChoiceDialog* dialog);
int32_t online_end_restart(UiListRow* dialog);

}  // namespace vantor
