#include "entities/entity/grid_members.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <vector>

#include "entities/entity/constants.h"
#include "entities/entity/entity.h"
#include "entities/entity/grid_member_cells.h"

namespace vantor {

namespace ec = entity_constants;

namespace {

struct CellArray {
  std::vector<GridMember> entries;
  uint32_t gone = 0;
  // Whether the cell is in g_holed.
  bool holed = false;
};

// Allocated with the grid.
CellArray* g_arrays = nullptr;
// A bit for each cell whose array holds entries, and for each whose array
// holds a departed entry.
uint64_t g_cells_held[ec::kGridCells / 64] = {};
uint64_t g_cells_gone[ec::kGridCells / 64] = {};
// The cells that have lost a member since the last close-up of them all:
// that close-up then visits only those.
std::vector<int32_t> g_holed;

// Past this many departed entries, and more of them than members, the
// array closes up.
constexpr uint32_t kLeastGone = 16;

void cell_bit_set(uint64_t* bits, int32_t cell, bool on) {
  const uint64_t bit = uint64_t(1) << (uint32_t(cell) & 63);
  uint64_t& word = bits[uint32_t(cell) >> 6];
  word = on ? word | bit : word & ~bit;
}

void close_up(CellArray& a, int32_t cell) {
  // The members before the first departed entry already stand where they
  // stay, their slots naming them: only the rest are moved and told.
  GridMember* const begin = a.entries.data();
  GridMember* const end = begin + a.entries.size();
  GridMember* from = begin;
  while (from != end && from->owner) ++from;
  GridMember* to = from;
  int32_t kept = int32_t(from - begin);
  for (; from != end; ++from) {
    if (!from->owner) continue;
    *from->slot = kept++;
    *to++ = *from;
  }
  a.entries.resize(size_t(kept));
  a.gone = 0;
  cell_bit_set(g_cells_gone, cell, false);
}

void array_append(int32_t cell, WorldObject* owner, int32_t* slot) {
  CellArray& a = g_arrays[cell];
  if (a.entries.empty()) g_cells_held[uint32_t(cell) >> 6] |= uint64_t(1) << (uint32_t(cell) & 63);
  *slot = int32_t(a.entries.size());
  a.entries.push_back(GridMember{owner, slot});
}

// What follows a member's departure from the array once its entry is
// marked and counted: the array listed as holed, emptied or closed up.
void array_left(CellArray& a, int32_t cell) {
  if (!a.holed) {
    a.holed = true;
    g_holed.push_back(cell);
  }
  if (a.gone == a.entries.size()) {
    a.entries.clear();
    a.gone = 0;
    cell_bit_set(g_cells_held, cell, false);
    cell_bit_set(g_cells_gone, cell, false);
  } else if (a.gone >= kLeastGone && a.gone * 2 > a.entries.size()) {
    close_up(a, cell);
  }
}

// Whether the member at `at` of the cell's array, whose slot is `slot`, was
// marked as departed and counted.
[[gnu::always_inline]] inline bool array_mark_gone(CellArray& a, int32_t cell, int32_t at, const int32_t* slot) {
  if (size_t(at) >= a.entries.size() || a.entries[size_t(at)].slot != slot) return false;
  a.entries[size_t(at)].owner = nullptr;
  a.gone += 1;
  cell_bit_set(g_cells_gone, cell, true);
  return true;
}

// The move's rarer half: the join when the new array is empty or full, and
// the old array's bit and work when it has just lost its first member since
// it was listed or closed up, or has more to do.
[[gnu::noinline]] void move_cold(int32_t from, int32_t to, ObjectListNode* node, int32_t* slot, bool left) {
  array_append(to, node->owner, slot);
  if (left) {
    cell_bit_set(g_cells_gone, from, true);
    array_left(g_arrays[from], from);
  }
}

}  // namespace

void entity_grid_cell_append(int32_t cell, ObjectListNode* node, int32_t* slot) {
  object_list_append(&entity_grid[cell].head, node);
  if (!g_arrays) return;
  array_append(cell, node->owner, slot);
}

void entity_grid_cell_unlink(int32_t cell, ObjectListNode* node, int32_t* slot) {
  object_list_unlink(node);
  const int32_t at = *slot;
  *slot = -1;
  // A node of an earlier grid is in no array.
  if (!g_arrays || at < 0) return;
  CellArray& a = g_arrays[cell];
  if (array_mark_gone(a, cell, at, slot)) array_left(a, cell);
}

void entity_grid_cell_move(int32_t from, int32_t to, ObjectListNode* node, int32_t* slot) {
  assert(from != to);
  // The node goes from one list straight into the other, without pointing
  // to itself between.
  ObjectListNode* next = node->next;
  ObjectListNode* previous = node->previous;
  next->previous = previous;
  previous->next = next;
  ObjectListNode* head = &entity_grid[to].head;
  ObjectListNode* last = head->previous;
  node->next = head;
  node->previous = last;
  last->next = node;
  head->previous = node;
  const int32_t at = *slot;
  *slot = -1;
  if (!g_arrays) return;
  // The two cells' arrays are apart, so the old one's rarer work may follow
  // the join; the common move then makes no call. A cell's bits stand for
  // departed entries and for entries: an array that already had a departed
  // one, or still has entries, has its bit set.
  bool left = false;
  if (at >= 0) {
    CellArray& a = g_arrays[from];
    if (size_t(at) < a.entries.size() && a.entries[size_t(at)].slot == slot) {
      a.entries[size_t(at)].owner = nullptr;
      const uint32_t gone = ++a.gone;
      left = gone == 1 || !a.holed || gone == a.entries.size() ||
             (gone >= kLeastGone && gone * 2 > a.entries.size());
    }
  }
  std::vector<GridMember>& e = g_arrays[to].entries;
  if (left || e.empty() || e.size() == e.capacity()) [[unlikely]] {
    move_cold(from, to, node, slot, left);
    return;
  }
  *slot = int32_t(e.size());
  e.push_back(GridMember{node->owner, slot});
}

GridCellMembers entity_grid_cell_members(int32_t cell) {
  const std::vector<GridMember>& e = g_arrays[cell].entries;
  return GridCellMembers{e.data(), e.data() + e.size()};
}

void entity_grid_members_close_up() {
  if (!g_arrays) return;
  for (const int32_t cell : g_holed) {
    CellArray& a = g_arrays[cell];
    a.holed = false;
    if (a.gone) close_up(a, cell);
  }
  g_holed.clear();
}

const uint64_t* entity_grid_member_cells() { return g_cells_held; }

const uint64_t* entity_grid_gone_cells() { return g_cells_gone; }

void entity_grid_members_reset() {
  delete[] g_arrays;
  g_arrays = new CellArray[ec::kGridCells];
  g_holed.clear();
  std::fill(std::begin(g_cells_held), std::end(g_cells_held), 0);
  std::fill(std::begin(g_cells_gone), std::end(g_cells_gone), 0);
}

void entity_grid_members_release() {
  delete[] g_arrays;
  g_arrays = nullptr;
  g_holed.clear();
  std::fill(std::begin(g_cells_held), std::end(g_cells_held), 0);
  std::fill(std::begin(g_cells_gone), std::end(g_cells_gone), 0);
}

}  // namespace vantor
