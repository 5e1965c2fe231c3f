// The played item's data record and the local player's record, as play
// start, the field build and enter play reach them.
#pragma once

#include <cstdint>

#include "data/formats/data_arena.h"

namespace vantor {

class PlayerRecord;
struct PlayItemRecord;

// The played item behind the handle while it resolves and its block is a
// played item's; null otherwise.
const PlayItemRecord* play_item_resolve(const DataHandle& handle);
// The same for the item registered under the key.
const PlayItemRecord* play_item_find(int32_t data_id);
// The local player's record (the record set's slot of local_peer_index_get),
// or null without a set or a local slot.
PlayerRecord* local_player_record();

}  // namespace vantor
