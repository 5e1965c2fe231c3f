// The online layer's link-status dialog: the pass-10 handler of the drawing
// hub draws the menu's status only while its state word is 2.
#pragma once

#include <cstdint>

namespace vantor {

// pending: the dialog's other globals and what moves its state arrive with
// the online services' link handling.
struct LinkStatusDialog {
  int32_t state = 0;
};
extern LinkStatusDialog link_status_dialog;

}  // namespace vantor
