// The information dialog's record for an online game kind: the kind's
// title, its four lines and pictures and its two buttons.
#pragma once

#include <cstdint>

#include "ui/dialogs/info_dialog.h"

namespace vantor {

// False (the record left empty) for a kind without a description.
bool info_dialog_record_for_kind(InfoDialogRecord* record, uint32_t kind);

}  // namespace vantor
