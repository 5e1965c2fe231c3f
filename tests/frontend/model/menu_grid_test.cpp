/*
 * Lays out grids from small catalogues and checks their cells, labels, selection and progress
 * lookups. A cell's key is row * column_count + column, and layouts are compared as maps from key
 * to element index and kind. Modes 1 and 2 place the levels along a path that ends in a ten-cell
 * tail, while modes 3 and 5 give each level a 2 x 2 block. Some tests then change the mode or the
 * progress directly, to query an existing layout without rebuilding it.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "data/records/progress_tables.h"
#include "../front_fixture.h"
#include "ui/toolkit/ui_element.h"

namespace vantor::testing {
namespace {

using Cells = std::map<int32_t, std::pair<int32_t, int32_t>>;  // key -> element index, kind

// Reduces a layout to what the comparisons need; labels and records are left out and checked
// separately.
Cells cells_of(const MenuObject& m) {
  Cells c;
  for (const auto& [key, item] : m.item_map) c[key] = {item.element_index, item.kind};
  return c;
}

class MenuGridTest : public FrontTest {};

TEST_F(MenuGridTest, PairedLayoutPutsEveryLevelInATwoByTwoBlock) {
  CatalogueGrid g;
  g.table = catalogue({{}, {}, {}});
  g.menu_grid_set_mode(3, 13);
  EXPECT_EQ(g.column_count, 6);
  EXPECT_EQ(g.row_count, 2);
  EXPECT_EQ(g.last_content_row, 1);
  Cells want;
  // Two columns per level replace the requested 13, so three levels make 6 columns and the second
  // row starts at key 6. Level 1 has keys 2 and 3 with kinds 3 and 4 above, and keys 8 and 9 with
  // kinds 1 and 2 below.
  for (int i = 0; i < 3; ++i) {
    want[2 * i] = {i, 3};
    want[2 * i + 1] = {i, 4};
    want[6 + 2 * i] = {i, 1};
    want[6 + 2 * i + 1] = {i, 2};
  }
  EXPECT_EQ(cells_of(g), want);
  EXPECT_NE(g.item_map[0].record, nullptr);
  EXPECT_EQ(g.mode_index, 2);
  for (const auto& [key, item] : g.item_map) EXPECT_TRUE(item.label.empty()) << key;
}

TEST_F(MenuGridTest, AnEmptyCatalogueLeavesTheSizeAndNoCells) {
  CatalogueGrid g;
  g.table = catalogue({});
  // A mark: with no levels to lay out, the row count is left alone while the column count takes
  // the requested size.
  g.row_count = 7;
  g.menu_grid_set_mode(3, 13);
  EXPECT_TRUE(g.item_map.empty());
  EXPECT_EQ(g.column_count, 13);
  EXPECT_EQ(g.row_count, 7);
  g.menu_grid_set_mode(1, 9);
  EXPECT_TRUE(g.item_map.empty());
}

TEST_F(MenuGridTest, GroupCountsBeyondTheEntriesLayOutOnlyTheEntries) {
  CatalogueGrid g;
  g.table = catalogue({{}, {}}, {3, 4});  // seven levels named, two listed
  // The smaller of the two counts holds: 3 + 4 named against 2 listed gives 2, and below 1 against
  // 2 gives 1.
  EXPECT_EQ(catalogue_level_count(g.table), 2);
  g.menu_grid_set_mode(3, 13);
  EXPECT_EQ(g.column_count, 4);
  EXPECT_EQ(g.item_map.size(), 8u);
  EXPECT_EQ(catalogue_level_count(catalogue({{}, {}}, {1})), 1);  // the groups' one level of the two listed
  EXPECT_EQ(catalogue_level_count(catalogue({{}, {}}, {0, 0})), 0);
}

TEST_F(MenuGridTest, OneSmallLevelSitsMidwayWithItsTail) {
  CatalogueGrid g;
  g.table = catalogue({{}});
  g.menu_grid_set_mode(1, 8);
  // In 8 columns the level sits in column 4 of row 0. The tail runs straight down that column from
  // key 12 to key 84, with element index 1, one past the last level, which gives the 11 rows.
  Cells want{{4, {0, 0}}};
  for (int k = 1; k <= 10; ++k) want[k * 8 + 4] = {1, 0};
  EXPECT_EQ(cells_of(g), want);
  EXPECT_EQ(g.row_count, 11);
  EXPECT_EQ(g.last_content_row, 3);
  EXPECT_EQ(g.item_map[4].label, "1");
  EXPECT_EQ(g.item_map[8 + 4].decoration, 1);
}

TEST_F(MenuGridTest, ThePathPlacesEveryLevelOnceAndTheSameWayEachTime) {
  struct Case {
    std::vector<Level> levels;
    int32_t mode, size;
  } cases[] = {
      {{{}, {0, 1}, {}, {1, 0}}, 1, 13},  // three small, one of them bonus, and a large one
      {{{}, {0, 1}, {}, {1, 0}}, 2, 13},
      {{{1, 0}, {}, {1, 0}, {}, {}, {1, 0}, {}, {}, {}, {}}, 1, 9},
      {{{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}}, 2, 9},
  };
  for (const Case& c : cases) {
    CatalogueGrid g;
    g.table = catalogue(c.levels);
    g.menu_grid_set_mode(c.mode, c.size);
    const Cells first = cells_of(g);
    // A multiset keeps duplicates, so a level placed twice shows as extra kinds. A small level has
    // one cell of kind 0, a large one four cells of kinds 1 to 4.
    std::map<int32_t, std::multiset<int32_t>> kinds;
    for (const auto& [key, v] : first) {
      kinds[v.first].insert(v.second);
      EXPECT_GE(key % g.column_count, 0);
    }
    const int32_t n = int32_t(c.levels.size());
    for (int32_t i = 0; i < n; ++i) {
      const std::multiset<int32_t> want =
          c.levels[size_t(i)].large ? std::multiset<int32_t>{1, 2, 3, 4} : std::multiset<int32_t>{0};
      EXPECT_EQ(kinds[i], want) << "level " << i << " mode " << c.mode;
    }
    EXPECT_EQ(kinds[n].size(), 10u);  // the tail
    // Leaving empties the grid and clears its mode. Without it, the same mode and size would count
    // as unchanged and the old cells would be compared with themselves.
    g.menu_grid_leave();
    g.menu_grid_set_mode(c.mode, c.size);
    EXPECT_EQ(cells_of(g), first) << "mode " << c.mode;
  }
}

TEST_F(MenuGridTest, LabelsNumberBonusLevelsInTheirOwnSeries) {
  CatalogueGrid g;
  g.table = catalogue({{}, {0, 1}, {}, {0, 1}, {}});
  g.menu_grid_set_mode(1, 13);
  std::map<int32_t, std::string> labels;
  // Tail cells are skipped, as their element index, 5 here, belongs to no level and would add a
  // sixth entry.
  for (const auto& [key, item] : g.item_map)
    if (!item.decoration) labels[item.element_index] = item.label;
  EXPECT_EQ(labels, (std::map<int32_t, std::string>{{0, "1"}, {1, "P1"}, {2, "2"}, {3, "P2"}, {4, "3"}}));
}

TEST_F(MenuGridTest, APathWithNoWayFromItsFirstLevelStopsThere) {
  CatalogueGrid g;
  g.table = catalogue({{}, {}});
  g.menu_grid_set_mode(1, 0);  // no columns: every step from level 0 is blocked
  EXPECT_TRUE(g.item_map.empty());
}

TEST_F(MenuGridTest, RecentringMovesTheColumnsToTheMiddleWithinTheirRows) {
  struct Case {
    // Columns 0-3 move to 4-7, 2-6 to 3-7 and the single column 9 to 5. The full row 0-9 has to
    // stay, since any shift would carry a cell into a neighbouring row's keys.
    int32_t lo, hi, want_lo;
  } cases[] = {{0, 3, 4}, {2, 6, 3}, {0, 9, 0}, {9, 9, 5}};
  for (const Case& c : cases) {
    CatalogueGrid g;
    g.column_count = 10;
    for (int32_t col = c.lo; col <= c.hi; ++col) {
      g.item_map[col].element_index = col;
      // The second row's items are numbered from 100, so each item still tells its old row and
      // column after its key has changed.
      g.item_map[10 + col].element_index = 100 + col;
    }
    menu_grid_recentre(&g);
    for (const auto& [key, item] : g.item_map) {
      const int32_t row = item.element_index >= 100 ? 1 : 0;
      EXPECT_EQ(key / 10, row) << "item " << item.element_index;
      EXPECT_EQ(key % 10, item.element_index % 100 - c.lo + c.want_lo) << "item " << item.element_index;
    }
  }
  CatalogueGrid empty;
  empty.column_count = 10;
  menu_grid_recentre(&empty);
  EXPECT_TRUE(empty.item_map.empty());
}

TEST_F(MenuGridTest, ModeSwitchesAndLeaveKeepTheirState) {
  CatalogueGrid g;
  g.table = catalogue({{}, {}});
  g.menu_grid_set_mode(3, 4);  // the paired layout makes the size 4 again: nothing to rebuild next time
  UiElement* element = g.grid_element;
  ASSERT_NE(element, nullptr);
  EXPECT_NE(element->handler, nullptr);
  // These marks tell a rebuild from a plain reset: catalogue_applied survives when mode and size
  // are unchanged, while the repeat state is cleared even then.
  g.catalogue_applied = 1;
  g.repeating = 1;
  g.repeat_timer = 2.0f;
  g.menu_grid_set_mode(3, 4);
  EXPECT_EQ(g.catalogue_applied, 1);  // unchanged
  EXPECT_EQ(g.repeating, 0);          // but the input state is reset
  EXPECT_EQ(g.repeat_timer, 0.0f);
  // A new mode rebuilds even at the same size, which clears catalogue_applied. Mode 5 has no mode
  // index but still lays out two levels as eight cells.
  g.menu_grid_set_mode(5, 4);
  EXPECT_EQ(g.mode_index, -1);
  EXPECT_EQ(g.item_map.size(), 8u);
  EXPECT_EQ(g.catalogue_applied, 0);

  // Leaving drops the focus, the element and the items, but the selection has to survive it.
  g.selected_column = 3;
  front_set_focus_flag(&g, 1);
  EXPECT_TRUE(element->flags & kUiPointerTarget);
  g.menu_grid_leave();
  EXPECT_EQ(g.mode, 0);
  EXPECT_EQ(g.focus_flag, 0);
  EXPECT_EQ(g.grid_element, nullptr);
  EXPECT_TRUE(g.item_map.empty());
  EXPECT_EQ(g.selected_column, 3);
  g.menu_grid_set_mode(3, 4);
  ASSERT_NE(g.grid_element, nullptr);
  EXPECT_NE(g.grid_element->handler, nullptr);

  PointerMenuObject p;
  p.dragging = 1;
  p.scroll_velocity = 3.0f;
  p.menu_grid_set_mode(0, 0);  // same mode and size
  EXPECT_EQ(p.dragging, 0);
  EXPECT_EQ(p.scroll_velocity, 0.0f);
}

TEST_F(MenuGridTest, CopyingAnItemWithAnOversizedLengthGivesZeroData) {
  MenuGridItem a, b;
  a.data[0] = 9;
  a.data_length = 200;
  a.label = "7";
  b.data[5] = 1;
  // The length 200 is copied as it stands, but none of the bytes are: the 9 does not arrive and
  // the old 1 in b is cleared.
  menu_grid_item_copy(&b, &a);
  EXPECT_EQ(b.data[0], 0);
  EXPECT_EQ(b.data[5], 0);
  EXPECT_EQ(b.data_length, 200u);
  EXPECT_EQ(b.label, "7");
}

TEST_F(MenuGridTest, AvailabilityAndTiersFollowTheActivePlayer) {
  CatalogueGrid g;
  g.table = catalogue({{}, {}, {}, {}, {}, {}, {}, {}});
  g.menu_grid_set_mode(3, 0);
  set_progress(2, 5, -1);
  // Tier flags of entry 1: the 2-point award; entry 2: all three.
  progress_entry_get(player(), 2, 1).set_flags(kTier2);
  progress_entry_get(player(), 2, 2).set_flags(kTier1 | kTier2 | kTier3);
  g.mode = 1;  // the same table, read by progress
  // Two columns belong to each level, so column 5 is entry 2 and column 12 is entry 6, beyond the
  // highest unlocked entry 5. The tier is that of the highest flag set: kTier2 alone gives 2.
  // Positions outside the 16 columns and 2 rows give 0 for both.
  struct Case {
    int32_t column, row;
    uint8_t unlocked;
    int32_t tier;
  } cases[] = {{0, 0, 1, 0}, {2, 1, 1, 2}, {5, 0, 1, 3}, {10, 0, 1, 0}, {12, 1, 0, 0}, {16, 0, 0, 0}, {-1, 0, 0, 0},
               {0, 2, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(grid_item_unlocked(&g, c.column, c.row), c.unlocked) << c.column << "," << c.row;
    EXPECT_EQ(grid_item_tier(&g, c.column, c.row), c.tier) << c.column << "," << c.row;
  }
  g.mode = 3;  // everything is open, tiers still count
  EXPECT_EQ(grid_item_unlocked(&g, 12, 1), 1);
  EXPECT_EQ(grid_item_tier(&g, 4, 0), 3);
  // A selection one past the last column is found by its key in the next row.
  g.selected_column = 16;
  g.selected_row = 0;
  // Key 0 * 16 + 16 is the cell at column 0 of row 1, hence kind 1, although the lookups above
  // treat (16, 0) as outside.
  ASSERT_NE(grid_selected_item(&g), nullptr);
  EXPECT_EQ(grid_selected_item(&g)->kind, 1);
  active_user_slot_set(-1);
  play_phase_block().active_user_slot = -1;
  g.mode = 1;
  EXPECT_EQ(grid_item_unlocked(&g, 0, 0), 0);  // nobody controls the front end
  EXPECT_EQ(grid_item_tier(&g, 4, 0), 0);
  play_phase_block().active_user_slot = 0;
}

TEST_F(MenuGridTest, SelectionFollowsLastChosenAndHighestUnlocked) {
  CatalogueGrid g;
  g.table = catalogue({{}, {}, {}, {}});
  g.menu_grid_set_mode(3, 0);
  // Level n is selected at column 2 * n of the top row. With no last choice (-1) the highest
  // unlocked level 2 gives column 4. The third case relies on the second having left the selection
  // at column 2, so their order matters.
  struct Case {
    int32_t highest, last;
    int32_t column, row;
  } cases[] = {{2, -1, 4, 0}, {2, 1, 2, 0}, {2, 9, 2, 0} /* unknown: stays */, {3, 0, 0, 0}};
  for (const Case& c : cases) {
    set_progress(2, c.highest, c.last);
    grid_select_last_chosen(&g);
    EXPECT_EQ(g.selected_column, c.column) << c.highest << " " << c.last;
    EXPECT_EQ(g.selected_row, c.row);
  }
  set_progress(2, 3, 0);
  grid_select_highest_unlocked(&g);
  EXPECT_EQ(g.selected_column, 6);
  g.mode = 0;
  // With a mode set, this progress would move the selection to level 1, column 2.
  set_progress(2, 1, 1);
  grid_select_highest_unlocked(&g);
  grid_select_last_chosen(&g);
  EXPECT_EQ(g.selected_column, 6);  // no mode: nothing moves
  g.column_count = 0;
  grid_select_element(&g, 1);  // no columns: no division, nothing moves
  EXPECT_EQ(g.selected_column, 6);
}

}  // namespace
}  // namespace vantor::testing
