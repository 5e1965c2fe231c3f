// The dialog shown when the online link changes during an online game: the
// player leaves the game (back to the first game state, the services reset
// with the link's status kept) or carries on (the status cleared). One is
// shown at a time; the online layer's globals point at it while it lives.
#pragma once

#include <cstdint>

#include "ui/widgets/ui_list_row.h"

namespace vantor {

class LinkStatusDialog : public UiListRow {
 public:
  LinkStatusDialog();            // link_status_dialog_construct
  ~LinkStatusDialog() override;  // link_status_dialog_delete
  int32_t confirm() override;    // link_status_dialog_leave
  int32_t cancel() override;     // link_status_dialog_dismiss
};

// Made, prepared and pushed as a modal page, and entered in the globals
// (state 2); false when the stack refused it.
bool link_status_dialog_open();
// Pops the shown dialog with the action's sound (27 leave, 26 carry on).
void link_status_dialog_close(uint32_t sound);

}  // namespace vantor
