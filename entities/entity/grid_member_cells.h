// The entity grid's member arrays seen whole, for the few walks over all of
// them; apart from grid_members.h, which the entity header brings everywhere.
#pragma once

#include <cstdint>

namespace vantor {

// Every array that has lost members since the last call drops its departed
// entries (the members keep their order and learn their new slots), so the
// walks that follow read no empty entries. No walk over the arrays may be
// under way.
void entity_grid_members_close_up();

// The cells whose arrays hold entries, cell c as bit c % 64 of word c / 64
// of kGridCells / 64 words: a cell left out holds no member. Needs the grid.
const uint64_t* entity_grid_member_cells();
// The same for the cells whose arrays hold a departed entry: an array left
// out has none, each of its entries a member.
const uint64_t* entity_grid_gone_cells();

}  // namespace vantor
