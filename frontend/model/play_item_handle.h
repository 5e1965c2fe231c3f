// The play item in force: the menu grid's selected item, and without a
// selection the item of the online session the player is in.
#pragma once

#include "core/bases/data_handle.h"
#include "data/records/player_record_profile.h"

namespace vantor {

// Writes the handle of the play item's data into out (the null handle when
// there is none: the caller's resolve tells) and returns out.
DataHandle* selected_play_item_handle(DataHandle* out);

// The profile entries the play item in force leaves out, as the context
// the entry states are judged in (no keys without a played item).
ProfileContext play_item_entry_context();

}  // namespace vantor
