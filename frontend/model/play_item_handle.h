// The play item in force: the menu grid's selected item, and without a
// selection the item of the online session the player is in.
#pragma once

#include "core/bases/data_handle.h"

namespace vantor {

// Writes the handle of the play item's data into out (the null handle when
// there is none: the caller's resolve tells) and returns out.
DataHandle* selected_play_item_handle(DataHandle* out);

}  // namespace vantor
