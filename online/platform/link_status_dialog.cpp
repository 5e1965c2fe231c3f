/*
 * Defines the one shared dialog record, starting with state 0 and a null dialog.
 */
#include "online/platform/link_status_dialog.h"

namespace vantor {

LinkStatusDialogGlobals link_status_dialog;

}  // namespace vantor
