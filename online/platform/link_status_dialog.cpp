#include "online/platform/link_status_dialog.h"

namespace vantor {

LinkStatusDialog link_status_dialog;

}  // namespace vantor
