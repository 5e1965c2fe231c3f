// The grid layouts: the seeded winding level path of modes 1 and 2, the
// paired 2 x 2 layouts of modes 3 and 4 and the re-centring of mode 2.
#include <algorithm>
#include <bit>
#include <cstdio>
#include <vector>

#include "frontend/constants.h"
#include "frontend/model/menu_object.h"
#include "game/data/data_lookup.h"

namespace vantor {
namespace fc = front_constants;

namespace {

// One level's place on the path and its search state. The absolute row is band * 4 + band_row;
// candidates holds one bit for each way to reach the next level, and random_start with tries
// chooses among them.
struct GridPlacement {
  int32_t x = 0;
  int32_t band = 0;
  int32_t band_row = 0;
  uint32_t candidates = 0;
  int32_t random_start = 0;
  int32_t tries = 0;
  uint8_t heading_right = 0;
};

struct PathLayout {
  MenuObject* m;
  const ParamsTable* table;
  int32_t n;
  std::vector<uint8_t> large;  // n + 1 flags: one past the last level is not large

  // Cells are keyed row * column_count + column, so a column out of range would name a cell of a
  // neighbouring row. Callers check columns first.
  bool occupied(int64_t c, int64_t r) const {
    return m->item_map.count(int32_t(r * m->column_count + c)) != 0;
  }
  bool free(int64_t c, int64_t r) const { return !occupied(c, r); }
  // 1 for a large level, else 0, so it doubles as the extra width and height in the sums below.
  // Indices out of range count as small.
  int32_t lg(int32_t i) const { return i >= 0 && i <= n ? large[size_t(i)] : 0; }
};

// Walks the eight candidate bits from 1 to 128 and wraps to 1.
int32_t layout_direction_next(int32_t code) { return code >= 128 ? 1 : code * 2; }

// True while an untried candidate is left: with three bits set, the first and second retry succeed
// and the third fails.
bool layout_step_retry(GridPlacement* p) {
  p->tries += 1;
  return p->tries < std::popcount(p->candidates & 0xFFu);
}

void make_item(MenuGridItem* item, const void* record, int32_t index) {
  *item = MenuGridItem{};
  item->record = record;
  item->element_index = index;
}

// Puts level i on the grid and works out which ways lead to level i + 1, given the sizes of both
// and the cells already filled. The result is the candidate mask; zero makes menu_grid_layout take
// the level back.
void menu_grid_place(PathLayout& L, GridPlacement* p, int32_t i) {
  MenuObject* m = L.m;
  p->tries = 0;
  const int32_t lc = L.lg(i), ln = L.lg(i + 1);
  const int32_t x = p->x;
  const int32_t y = p->band * 4 + p->band_row;
  const int32_t C = m->column_count;
  const int32_t key = y * C + x;

  MenuGridItem item;
  make_item(&item, catalogue_level_record(L.table, i), i);
  if (item.record != nullptr) {
    int32_t b = 0;
    // Ordinary and bonus levels are numbered apart. With two bonus levels before index 5, an
    // ordinary level there gets number 4 and a bonus level number 3.
    for (int32_t j = 0; j < i; ++j) b += catalogue_level_bonus(L.table, j);
    char text[16];
    if (!catalogue_level_bonus(L.table, i))
      std::snprintf(text, sizeof text, fc::kLabelFormat, i - b + 1);
    else
      std::snprintf(text, sizeof text, fc::kBonusLabelFormat, b + 1);
    item.label.assign(text, std::min<size_t>(std::char_traits<char>::length(text), size_t(fc::kLabelMaxChars)));
  }
  m->item_map.emplace(key, item);
  if (lc) {
    MenuGridItem& anchor = m->item_map[key];
    anchor.kind = 3;
    MenuGridItem quarter;
    // All four quarters carry the same record, index and label, so any cell of a large item
    // answers for it. The anchor is its cell of lowest column and row.
    menu_grid_item_copy(&quarter, &anchor);
    quarter.kind = 4;
    m->item_map.emplace(key + 1, quarter);
    quarter.kind = 1;
    m->item_map.emplace(key + C, quarter);
    quarter.kind = 2;
    m->item_map.emplace(key + C + 1, quarter);
  }

  uint32_t cand = 0;
  const int32_t s = lc ? 2 : 1;
  const int32_t br = p->band_row;
  if (!p->heading_right) {
    // Bit 8 goes left: the next level must fit before column 0 and within the band's first three
    // rows.
    if (x - 1 - ln >= 0 && br + lc + ln <= 2 && (!ln || L.free(x, y + 1))) {
      bool run_ok = true;
      // The step is refused when all four cells behind this level are filled, which limits
      // straight runs. With x = 2 and a small level, columns 3 to 6 are looked at.
      if (x < C - 4 - lc) {
        run_ok = false;
        for (int k = 0; k < 4; ++k) run_ok = run_ok || L.free(x + 1 + lc + k, y);
      }
      if (run_ok) cand |= 8;
    }
  } else {
    // Bit 2 is the mirror image to the right, with three cells behind instead of four.
    if (x + 1 + lc + ln < C && br + lc + ln <= 2 && (!ln || L.free(x + lc, y + 1))) {
      bool run_ok = true;
      if (x > 2) run_ok = L.free(x - 3, y) || L.free(x - 2, y) || L.free(x - 1, y);
      if (run_ok) cand |= 2;
    }
  }
  // The edge is the last column in the direction of travel. A step down may leave the band just
  // there, which is where the path turns round.
  const bool at_edge = p->heading_right ? (x + lc == C - 1) : (x == 0);
  // The cells behind the next level's rows must be free, so that it does not close up against an
  // older part of the path.
  auto side_free = [&](int32_t row, int32_t row2) {
    if (!p->heading_right && x < C - s) {
      if (!L.free(x + s, row)) return false;
      if (ln && !L.free(x + s, row2)) return false;
    }
    if (p->heading_right && x >= 1) {
      if (!L.free(x - 1 + lc, row)) return false;
      if (ln && !L.free(x - 1 + lc, row2)) return false;
    }
    return true;
  };
  // Bit 1 goes down. Away from the edge the next level must end within the band's first three
  // rows: from band_row 1, a small level after a small one gives 1 + 1 + 0 = 2 and is allowed.
  if (at_edge || br + s + ln <= 2) {
    const int32_t y2 = y + s;
    if (!(x == C - 1 && ln) && L.free(x, y2) && (!ln || L.free(x, y2 + 1)) && side_free(y2, y2 + 1)) cand |= 1;
  }
  // Bit 4 goes up, and must not leave the band at its top.
  if (br - ln - 1 >= 0) {
    if (!(x == C - 1 && ln) && L.free(x, y - 1) && (!ln || L.free(x, y - 2)) && side_free(y - 1, y - 2)) cand |= 4;
  }
  if (!p->heading_right) {
    // Bit 32 leaves a large level to the left from its lower row, again refused after four filled
    // cells.
    if (lc && !at_edge) {
      bool ok = x >= C - 5;
      for (int k = 0; k < 4 && !ok; ++k) ok = L.free(x + 2 + k, y + 1);
      if (ok) cand |= 32;
    }
    // Bit 128 sets a large next level to the left and one row higher, so that its lower row lines
    // up with this one.
    if (ln && x - 2 >= 0 && br >= 1 && L.free(x, y - 1)) {
      bool ok = x >= C - 5;
      for (int k = 0; k < 4 && !ok; ++k) ok = L.free(x + 2 + k, y - 1);
      if (ok) cand |= 128;
    }
  } else {
    // Bits 16 and 64 are the matching diagonal steps for a path heading right.
    if (lc && !at_edge) {
      const bool ok = x < 3 || L.free(x - 3, y + 1) || L.free(x - 2, y + 1) || L.free(x - 1, y + 1);
      if (ok) cand |= 16;
    }
    if (ln && x + 2 < C && br >= 1 && L.free(x, y - 1)) {
      const bool ok = x <= 2 || L.free(x - 3, y - 1) || L.free(x - 2, y - 1) || L.free(x - 1, y - 1);
      if (ok) cand |= 64;
    }
  }
  p->candidates = cand;
}

// True when a full block of 3 x 2 or 2 x 3 cells touches the neighbourhood of level i. A large
// level with both cells of one side filled is already such a block.
bool menu_grid_crowded(const PathLayout& L, const GridPlacement* p, int32_t i) {
  const int32_t x = p->x, y = p->band * 4 + p->band_row, C = L.m->column_count;
  bool w[5][5] = {};
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      const int64_t gc = x - 2 + c, gr = y - 2 + r;
      // Cells beyond the grid's sides or top count as empty, so the border does not make a level
      // crowded.
      w[r][c] = gc >= 0 && gc < C && gr >= 0 && L.occupied(gc, gr);
    }
  w[2][2] = true;
  if (L.lg(i)) w[2][3] = w[3][2] = w[3][3] = true;
  auto full = [&](int c0, int r0, int cw, int rh) {
    for (int r = r0; r < r0 + rh; ++r)
      for (int c = c0; c < c0 + cw; ++c)
        if (!w[r][c]) return false;
    return true;
  };
  for (int r0 = 0; r0 <= 3; ++r0)
    for (int c0 = 0; c0 <= 2; ++c0)
      if (full(c0, r0, 3, 2)) return true;
  for (int r0 = 0; r0 <= 2; ++r0)
    for (int c0 = 0; c0 <= 3; ++c0)
      if (full(c0, r0, 2, 3)) return true;
  return false;
}

// Undoes menu_grid_place, and so needs the same position and index: the erased keys are computed
// anew from them.
void menu_grid_unplace(PathLayout& L, const GridPlacement* p, int32_t i) {
  const int32_t C = L.m->column_count;
  const int32_t x = p->x, y = p->band * 4 + p->band_row;
  L.m->item_map.erase(y * C + x);
  if (L.lg(i)) {
    L.m->item_map.erase(y * C + x + 1);
    L.m->item_map.erase((y + 1) * C + x);
    L.m->item_map.erase((y + 1) * C + x + 1);
  }
}

void layout_step_position(const PathLayout& L, const GridPlacement* P, int32_t a, GridPlacement* Q) {
  const int32_t mcount = std::popcount(P->candidates & 0xFFu);
  // With no candidate bit set, the search for the first one below would not end.
  if (mcount <= 0) return;
  int32_t d = 1;
  while (!(P->candidates & uint32_t(d))) d = layout_direction_next(d);
  // Successive tries go through the candidates in a ring. For mask 13 (bits 1, 4 and 8) and
  // random_start 5, tries 0, 1 and 2 give 8, 1 and 4, each once.
  const int32_t k = (P->random_start + P->tries) % mcount;
  for (int32_t step = 0; step < k; ++step) {
    do d = layout_direction_next(d);
    while (!(P->candidates & uint32_t(d)));
  }
  const int32_t lc = L.lg(a), ln = L.lg(a + 1);
  int32_t x = P->x, br = P->band_row;
  const bool hr = P->heading_right != 0;
  switch (d) {
    case 1:
      br += lc ? 2 : 1;
      // A large level heading right is left from its right column, whereas positions name the left
      // one.
      if (hr && lc) x += 1;
      break;
    case 2: x += lc ? 2 : 1; break;
    case 4:
      br -= ln ? 2 : 1;
      if (hr && lc) x += 1;
      break;
    // Going left, the distance depends on the next level's width, because its position is its left
    // column.
    case 8: x -= ln ? 2 : 1; break;
    case 16: x += 2; br += 1; break;
    case 32: x -= 1; br += 1; break;
    case 64: x += 1; br -= 1; break;
    default: x -= 2; br -= 1; break;
  }
  int32_t band = P->band;
  uint8_t heading = P->heading_right;
  // Past the fourth row the path enters the next band and turns round: band 0, row 3 and one step
  // down gives band 1, row 0 with the heading flipped.
  if (br > 3) {
    band += 1;
    br -= 4;
    heading = heading ? 0 : 1;
  }
  Q->x = x;
  Q->band = band;
  Q->band_row = br;
  Q->heading_right = heading;
}

// Two rows of n pairs of cells, the record of i in all four of its cells
// (kinds 3 and 4 above 1 and 2); only the level path numbers its items.
template <typename RecordOf>
void grid_of_pairs(MenuObject* m, int32_t n, RecordOf record_of) {
  if (n <= 0) return;
  m->column_count = 2 * n;
  for (int32_t i = 0; i < n; ++i) {
    MenuGridItem item;
    make_item(&item, record_of(i), i);
    // For n = 3 there are 6 columns, and record 1 fills keys 2 and 3 in the upper row and 8 and 9
    // in the lower.
    const int32_t keys[4] = {2 * i, 2 * i + 1, m->column_count + 2 * i, m->column_count + 2 * i + 1};
    const int32_t kinds[4] = {3, 4, 1, 2};
    for (int q = 0; q < 4; ++q) {
      item.kind = kinds[q];
      m->item_map.emplace(keys[q], item);
    }
  }
  m->row_count = 2;
  m->last_content_row = 1;
}

}  // namespace

// A backtracking search: each level is placed, and if it has no way on or is crowded, earlier
// levels are taken back until one has another way to try. The fixed seed makes the same table,
// width and start column give the same path each time.
void menu_grid_layout(MenuObject* m, int32_t start_column) {
  m->item_map.clear();
  mt19937_seed(&m->random, fc::kLayoutSeed);
  PathLayout L{m, m->catalogue_table(), 0, {}};
  L.n = catalogue_level_count(L.table);
  const int32_t n = L.n;
  if (n <= 0) return;
  L.large.assign(size_t(n) + 1, 0);
  for (int32_t i = 0; i < n; ++i) L.large[size_t(i)] = catalogue_level_large(L.table, i);

  std::vector<GridPlacement> p(static_cast<size_t>(n));
  // All the random starts are drawn before the search, so backtracking does not disturb the
  // sequence. Each is 0 to 7.
  for (GridPlacement& g : p) g.random_start = int32_t(mt19937_next(&m->random) & 7u);
  p[0].x = start_column;
  p[0].band = 0;
  p[0].band_row = 0;
  p[0].candidates = 0;
  p[0].heading_right = 1;

  int32_t last = n - 1;
  int32_t i = 0;
  while (i < n) {
    menu_grid_place(L, &p[size_t(i)], i);
    if (p[size_t(i)].candidates == 0 || menu_grid_crowded(L, &p[size_t(i)], i)) {
      menu_grid_unplace(L, &p[size_t(i)], i);
      int32_t j = i - 1;
      // Level j has just had its current way fail. If none is left it is removed too, and the
      // search moves to the level before it.
      while (j >= 0 && !layout_step_retry(&p[size_t(j)])) {
        menu_grid_unplace(L, &p[size_t(j)], j);
        j -= 1;
      }
      if (j < 0) {
        // Nothing is left to retry: keep the levels that are still placed.
        last = -1;
        break;
      }
      // Level j stays placed and just its successor moves; menu_grid_place resets that successor's
      // tries for the new position.
      layout_step_position(L, &p[size_t(j)], j, &p[size_t(j) + 1]);
      i = j + 1;
    } else {
      if (i + 1 < n) layout_step_position(L, &p[size_t(i)], i, &p[size_t(i) + 1]);
      i += 1;
    }
  }
  if (last < 0) return;

  const GridPlacement& E = p[size_t(last)];
  const int32_t C = m->column_count;
  // The tail continues from the cell where the path would go down: the right column of a large
  // level when heading right, and its lower row.
  const int32_t x_end = (L.lg(last) && E.heading_right) ? E.x + 1 : E.x;
  const int32_t y_end = E.band * 4 + E.band_row + (L.lg(last) ? 1 : 0);
  for (int32_t k = 1; k <= fc::kTailCells; ++k) {
    MenuGridItem tail;
    // Tail cells have no record and carry index n, one past the last level, so a lookup by level
    // index does not find them.
    make_item(&tail, nullptr, n);
    tail.decoration = 1;
    m->item_map.emplace((y_end + k) * C + x_end, tail);
  }
  // Rounds to the end of a band: if the last tail row is 9, this gives 4 * 2 + 3 = 11.
  m->row_count = 4 * ((y_end + fc::kTailCells) / 4) + 3;
  m->last_content_row = 4 * E.band + 3;
}

void menu_grid_build_pairs(MenuObject* m) {
  m->item_map.clear();
  const ParamsTable* table = m->catalogue_table();
  grid_of_pairs(m, catalogue_level_count(table), [table](int32_t i) { return catalogue_level_record(table, i); });
}

// Sized by the global handle table and not by a parameter table, so it does not depend on
// mode_index.
void menu_grid_build_table(MenuObject* m) {
  m->item_map.clear();
  grid_of_pairs(m, int32_t(global_handle_table_count()), unlockable_entry_content);
}

// Shifts the finished path sideways as a whole. Rows stay as they are, so the row counts set by
// menu_grid_layout remain valid.
void menu_grid_recentre(MenuObject* m) {
  const int32_t C = m->column_count;
  if (C <= 0 || m->item_map.empty()) return;
  int32_t lo = C, hi = 0;
  for (const auto& [key, item] : m->item_map) {
    const int32_t col = key - (key / C) * C;
    lo = std::min(lo, col);
    hi = std::max(hi, col);
  }
  // With 10 columns and a path over columns 0 to 3, the shift is 5 - 1 - 0 = 4, which puts it in
  // columns 4 to 7.
  int32_t shift = C / 2 - (hi - lo) / 2 - lo;
  // Keep every item in its own row.
  shift = std::clamp(shift, -lo, C - 1 - hi);
  // Changing the column changes the key, so the items move into a second map; shifting in place
  // could run into keys not yet moved.
  MenuItemMap moved;
  for (auto& [key, item] : m->item_map) moved.emplace(key + shift, std::move(item));
  m->item_map.swap(moved);
}

}  // namespace vantor
