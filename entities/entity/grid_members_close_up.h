// Closing up the entity grid's member arrays at a quiet moment, apart from
// grid_members.h, which the entity header brings everywhere.
#pragma once

namespace vantor {

// Every array that has lost members since the last call drops its departed
// entries (the members keep their order and learn their new slots), so the
// walks that follow read no empty entries. No walk over the arrays may be
// under way.
void entity_grid_members_close_up();

}  // namespace vantor
