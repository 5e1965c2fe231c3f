// The entity grid's cells as arrays of their members beside their lists,
// for the main thread's walks over crowded cells: a list followed node by
// node waits on each node in turn, while an array's members are read side
// by side. Every member joins and leaves a cell through the calls below,
// which keep the array in the list's order; a member's slot says where it
// stands in its cell's array.
#pragma once

#include <cstdint>

namespace vantor {

class WorldObject;
struct ObjectListNode;

// The node joins the cell's list as its newest member.
void entity_grid_cell_append(int32_t cell, ObjectListNode* node, int32_t* slot);
// The node leaves the list of the cell it joined.
void entity_grid_cell_unlink(int32_t cell, ObjectListNode* node, int32_t* slot);
// The two above in one, the node leaving cell from for another, to.
void entity_grid_cell_move(int32_t from, int32_t to, ObjectListNode* node, int32_t* slot);

// The cell's members in list order; an entry whose owner is null has left.
// Valid until the cell's next change: a walk over it must not add, move or
// remove entities. Needs the grid.
struct GridMember {
  WorldObject* owner;
  int32_t* slot;
};
struct GridCellMembers {
  const GridMember* begin = nullptr;
  const GridMember* end = nullptr;
};
GridCellMembers entity_grid_cell_members(int32_t cell);

// The arrays made anew with the grid, and freed with it.
void entity_grid_members_reset();
void entity_grid_members_release();

}  // namespace vantor
