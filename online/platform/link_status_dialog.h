// The online layer's link-status dialog globals: the state word that the
// drawing hub's pass-10 handler reads (2 while the dialog shows) and the
// dialog itself, null while none is shown. The dialog is a page of the front
// end, which sets and clears both.
#pragma once

#include <cstdint>

namespace vantor {

class LinkStatusDialog;

struct LinkStatusDialogGlobals {
  int32_t state = 0;
  LinkStatusDialog* dialog = nullptr;
};
extern LinkStatusDialogGlobals link_status_dialog;

}  // namespace vantor
