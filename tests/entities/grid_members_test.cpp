// The grid cells' member arrays: after any run of entities made, moved and
// destroyed, each cell's array without its departed entries is its list.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "entities/entity/entity.h"
#include "entities/entity/grid_member_cells.h"
#include "entities/entity/grid_members.h"
#include "entities/exit_clear.h"
#include "platform/maths/random.h"
#include "world_fixture.h"

namespace vantor {
namespace {

class GridMembersTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    play_prepare_grids();
  }
  void TearDown() override {
    world_exit_clear();
    WorldTest::TearDown();
  }
};

std::vector<WorldObject*> list_walk(int32_t cell) {
  std::vector<WorldObject*> out;
  const ObjectListNode& head = entity_grid[cell].head;
  for (const ObjectListNode* node = head.next; node->owner; node = node->next) out.push_back(node->owner);
  return out;
}

// Whether the cell's array holds a departed entry, and whether its bit says so.
bool holds_gone(int32_t cell) {
  const GridCellMembers m = entity_grid_cell_members(cell);
  for (const GridMember* at = m.begin; at != m.end; ++at)
    if (!at->owner) return true;
  return false;
}
bool gone_bit(int32_t cell) { return (entity_grid_gone_cells()[cell / 64] >> (cell % 64) & 1) != 0; }

std::vector<WorldObject*> array_of(int32_t cell) {
  std::vector<WorldObject*> out;
  const GridCellMembers m = entity_grid_cell_members(cell);
  for (const GridMember* at = m.begin; at != m.end; ++at)
    if (at->owner) out.push_back(at->owner);
  return out;
}

TEST_F(GridMembersTest, EachCellsArrayIsItsListAfterAnyChanges) {
  // Crowds over a few cells or across the grid's wrap, some mostly growing
  // and some mostly shrinking, with many moves between the reads.
  struct Case {
    uint32_t seed;
    float span;
    int32_t steps;
    uint32_t make_in_8;
    uint32_t destroy_in_8;
  };
  const Case cases[] = {{1, 40.0f, 400, 3, 1},   {2, 100.0f, 600, 3, 1}, {3, 20.0f, 900, 2, 3},
                        {4, 1100.0f, 500, 3, 1}, {5, 70.0f, 1500, 3, 3}, {6, 10.0f, 1200, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    RandomMt19937 random;
    mt19937_seed(&random, c.seed);
    const auto place = [&] {
      return Vec4{random_float_scaled(&random, c.span), random_float_scaled(&random, c.span), 0.0f, 1.0f};
    };
    std::vector<Entity*> crowd;
    for (int32_t step = 0; step < c.steps; ++step) {
      const uint32_t pick = mt19937_next(&random);
      const uint32_t what = pick % 8;
      if (crowd.empty() || what < c.make_in_8) {
        const Vec4 at = place();
        crowd.push_back(new Entity(&at, 2, ""));
      } else if (what < c.make_in_8 + c.destroy_in_8) {
        const size_t i = (pick >> 8) % crowd.size();
        world_object_delete(crowd[i], 1);
        crowd.erase(crowd.begin() + ptrdiff_t(i));
      } else if (what < 7) {
        Entity* e = crowd[(pick >> 8) % crowd.size()];
        e->position = place();
        e->update_after_move();
        ASSERT_EQ(e->cell_index, entity_grid_cell_of(&e->position));
      } else if (pick >> 8 & 1) {
        const int32_t cell = crowd[(pick >> 8) % crowd.size()]->cell_index;
        EXPECT_EQ(array_of(cell), list_walk(cell));
        for (int32_t c = 0; c < 1024; ++c) ASSERT_EQ(gone_bit(c), holds_gone(c)) << c;
      } else {
        // Closed up, every array is its list exactly and every member's
        // slot names its own entry.
        entity_grid_members_close_up();
        const uint64_t* held = entity_grid_member_cells();
        for (int32_t cell = 0; cell < 1024; ++cell) {
          const GridCellMembers m = entity_grid_cell_members(cell);
          std::vector<WorldObject*> all;
          for (const GridMember* at = m.begin; at != m.end; ++at) all.push_back(at->owner);
          ASSERT_EQ(all, list_walk(cell)) << cell;
          ASSERT_EQ((held[cell / 64] >> (cell % 64) & 1) != 0, !all.empty()) << cell;
          ASSERT_FALSE(gone_bit(cell)) << cell;
        }
        for (Entity* e : crowd) {
          const GridCellMembers m = entity_grid_cell_members(e->cell_index);
          ASSERT_LT(e->cell_slot, m.end - m.begin);
          ASSERT_EQ(m.begin[e->cell_slot].owner, e);
          ASSERT_EQ(m.begin[e->cell_slot].slot, &e->cell_slot);
        }
      }
    }
    // A cell whose bit is clear holds no member.
    for (int32_t cell = 0; cell < 1024; ++cell) {
      EXPECT_EQ(array_of(cell), list_walk(cell));
      if (!(entity_grid_member_cells()[cell / 64] >> (cell % 64) & 1)) {
        EXPECT_TRUE(list_walk(cell).empty()) << cell;
      }
    }
    for (Entity* e : crowd) world_object_delete(e, 1);
    for (int32_t cell = 0; cell < 1024; ++cell) EXPECT_TRUE(array_of(cell).empty());
    for (int32_t word = 0; word < 16; ++word) EXPECT_EQ(entity_grid_member_cells()[word], 0u) << word;
    for (int32_t word = 0; word < 16; ++word) EXPECT_EQ(entity_grid_gone_cells()[word], 0u) << word;
  }
}

// The move as two calls: the member leaves its old cell's list and array,
// then joins the new cell's.
void plain_move(Entity* e) {
  const int32_t cell = entity_grid_cell_of(&e->position);
  if (cell == e->cell_index) return;
  entity_grid_cell_unlink(e->cell_index, &e->cell_link, &e->cell_slot);
  e->cell_index = -1;
  entity_grid_cell_append(cell, &e->cell_link, &e->cell_slot);
  e->cell_index = cell;
}

// All the grid holds: each cell's list, its array's entries (departed ones
// too) and slots, its two bits, and every member's cell and slot; members
// are named by the order they were made in.
std::vector<int64_t> grid_state(const std::vector<Entity*>& crowd, const std::map<const void*, int64_t>& names) {
  const auto name = [&](const void* p) -> int64_t {
    const auto it = names.find(p);
    return it == names.end() ? -2 : it->second;
  };
  std::vector<int64_t> out;
  for (int32_t cell = 0; cell < 1024; ++cell) {
    for (WorldObject* o : list_walk(cell)) out.push_back(name(o));
    out.push_back(-3);
    const GridCellMembers m = entity_grid_cell_members(cell);
    for (const GridMember* at = m.begin; at != m.end; ++at) {
      out.push_back(at->owner ? name(at->owner) : -1);
      out.push_back(name(at->slot));
    }
    out.push_back(entity_grid_member_cells()[cell / 64] >> (cell % 64) & 1);
    out.push_back(gone_bit(cell));
  }
  for (const Entity* e : crowd) {
    out.push_back(e->cell_index);
    out.push_back(e->cell_slot);
  }
  return out;
}

TEST_F(GridMembersTest, AMoveLeavesTheGridAsItsTwoCallsDo) {
  // Crowds packed into a cell or a few, where arrays close up as members
  // leave, and spread across the grid's wrap; some moves stay in their cell.
  struct Case {
    uint32_t seed;
    float span;
    int32_t steps;
    // The grid's close-up comes with one step in this many (0: never).
    uint32_t close_up_in;
  };
  const Case cases[] = {{11, 36.0f, 1500, 16}, {12, 60.0f, 1200, 16}, {13, 90.0f, 1500, 16},
                        {14, 1100.0f, 800, 16}, {15, 300.0f, 1000, 16}, {16, 36.0f, 2000, 0},
                        {17, 50.0f, 2000, 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    std::vector<std::vector<int64_t>> runs[2];
    for (int plain = 0; plain < 2; ++plain) {
      entity_grid_members_reset();
      RandomMt19937 random;
      mt19937_seed(&random, c.seed);
      const auto place = [&] {
        return Vec4{random_float_scaled(&random, c.span), random_float_scaled(&random, c.span), 0.0f, 1.0f};
      };
      std::vector<Entity*> crowd;
      std::map<const void*, int64_t> names;
      int64_t made = 0;
      for (int32_t step = 0; step < c.steps; ++step) {
        const uint32_t pick = mt19937_next(&random);
        const uint32_t what = pick % 16;
        if (c.close_up_in && (pick >> 4) % c.close_up_in == 0) {
          entity_grid_members_close_up();
        } else if (crowd.empty() || what < 4) {
          const Vec4 at = place();
          Entity* e = new Entity(&at, 2, "");
          names[e] = made;
          names[&e->cell_slot] = made++;
          crowd.push_back(e);
        } else if (what < 6) {
          const size_t i = (pick >> 8) % crowd.size();
          names.erase(crowd[i]);
          names.erase(&crowd[i]->cell_slot);
          world_object_delete(crowd[i], 1);
          crowd.erase(crowd.begin() + ptrdiff_t(i));
        } else {
          Entity* e = crowd[(pick >> 8) % crowd.size()];
          e->position = place();
          if (plain) plain_move(e);
          else e->update_after_move();
        }
        runs[plain].push_back(grid_state(crowd, names));
      }
      for (Entity* e : crowd) world_object_delete(e, 1);
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (size_t step = 0; step < runs[0].size(); ++step) ASSERT_TRUE(runs[0][step] == runs[1][step]) << step;
  }
}

}  // namespace
}  // namespace vantor
