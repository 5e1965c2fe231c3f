// The main side of the render passes: what it gathers of the world's
// object lists into the pass parameters (push sources, the wave and push
// sources, the focus points, the skip flag) and the grid items it inserts,
// list by list, with objects outside the grid skipped and a full grid
// ending the fill.
#include "render/passes/main_field_pass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "../world_fixture.h"
#include "render/passes/constants.h"
#include "render/passes/mesh_node_pass.h"
#include "render/sim/item_grid.h"
#include "shapes/kinds/shaped_kind_default.h"

namespace vantor {
namespace {

namespace fc = field_pass_constants;

FieldObjectView object_at(float x, float y, int32_t type = 9, int32_t entity_type = 0) {
  FieldObjectView o;
  o.position = Vec4{x, y, 0.0f, 1.0f};
  o.position_copy = o.position;
  o.radius = 1.0f;
  o.type_number = type;
  o.entity_type = entity_type;
  o.colour[0] = 1.0f;
  o.colour2[1] = 1.0f;
  return o;
}

class MainFieldPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    render_play_source_set(&play);
    play_field_shape = &shape;
    const Vec4 low{-32.0f, -32.0f, -32.0f, 0.0f}, high{32.0f, 32.0f, 32.0f, 0.0f};
    item_grid_init(&mesh_item_grid, &low, &high);
    // The tests look at the items whole.
    mesh_item_grid.keep_items = true;
    mesh_pass_params_init(&params);
  }
  void TearDown() override {
    render_play_source_set(nullptr);
    play_field_shape = nullptr;
    item_grid_release(&mesh_item_grid);
    item_grid_construct(&mesh_item_grid);
    item_block_pool_clear(&item_block_pool);
  }
  std::vector<FieldObjectView>& list(FieldObjectList l) { return play.field_lists[size_t(l)]; }
  // The items of the cell at the point this frame.
  std::vector<GridItem> items_at(float x, float y) {
    const Vec4 p{x, y, 0.0f, 1.0f};
    ItemGridCell cell;
    item_grid_cell_get(&mesh_item_grid, &p, &cell);
    std::vector<GridItem> items;
    for (uint32_t k = 0; k < cell.count; ++k) items.push_back(cell.item(k));
    return items;
  }

  testing::FakePlaySource play;
  ShapedKindDefault shape{10.0f, 10.0f, 1.0f};
  MeshPassParams params;
};

TEST_F(MainFieldPassTest, TheParametersFromTheSourcesThePlayersThePlayEntriesAndTheOwnedObjects) {
  // 34 push-source entities: one held, one a variant, the rest ordinary.
  for (int i = 0; i < 34; ++i) {
    FieldObjectView o = object_at(float(i), 0.0f, 3);
    o.source_enable = 1;
    o.source_hold = i == 0 ? 1 : 0;
    o.source_variant = i == 1 ? 1 : 0;
    o.source_level = 3.0f;
    list(FieldObjectList::PushSources).push_back(o);
  }
  // Players: queued, not spawning, without bit 11, then the wave source.
  for (uint32_t flags : {0x11u, 0x0u, 0x10u, 0x10u}) {
    FieldObjectView o = object_at(float(flags), 5.0f, 1);
    o.object_flags = flags;
    o.status_bit11 = list(FieldObjectList::Players).size() == 2 ? 0 : 1;
    list(FieldObjectList::Players).push_back(o);
  }
  list(FieldObjectList::Players).back().position.x = 42.0f;
  // Six play entries, 1 and 3 without an object.
  play.count = 6;
  play.entries.resize(6);
  for (int i = 0; i < 6; ++i) {
    play.entries[size_t(i)].has_object = i != 1 && i != 3;
    play.entries[size_t(i)].object.position = Vec4{float(i), 0.0f, 0.0f, 1.0f};
  }
  list(FieldObjectList::Owned).push_back(object_at(7.0f, 8.0f));
  list(FieldObjectList::Owned).push_back(object_at(9.0f, 9.0f));
  play.suspended = 1;
  main_field_pass(&params);

  EXPECT_EQ(params.skip, 1u);  // everything is still filled
  ASSERT_EQ(params.source_count, 32);
  EXPECT_EQ(params.sources[0].position.x, 1.0f);  // the held one gave none
  EXPECT_EQ(params.sources[0].value_a, fc::kVariantValueA);
  EXPECT_EQ(params.sources[0].value_b, fc::kVariantValueB);
  EXPECT_EQ(params.sources[1].value_a, fc::kSourceValueA);
  EXPECT_EQ(params.sources[1].value_b, 4.0f * fc::kSourceValueBFactor);
  EXPECT_EQ(params.sources[31].position.x, 32.0f);
  EXPECT_EQ(params.wave_enable, 1u);
  EXPECT_EQ(params.wave_position.x, 42.0f);
  ASSERT_EQ(params.focus_count, 4);
  const float focus[4] = {0.0f, 2.0f, 4.0f, 5.0f};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(params.focus_points[i].x, focus[i]);
  EXPECT_EQ(params.push_enable, 1u);
  EXPECT_EQ(params.push_position.y, 8.0f);
  // The link colours: entry 0 the zero vector, then the field's by index.
  for (int k = 0; k < 5; ++k) {
    Vec4 want;
    shape_colour_get(&want, &shape, k - 1);
    EXPECT_EQ(params.link_colours[k].x, want.x) << k;
    EXPECT_EQ(params.link_colours[k].w, want.w) << k;
  }

  // Without a wave source or owned objects the enables fall and the
  // positions stay.
  list(FieldObjectList::Players).clear();
  list(FieldObjectList::Owned).clear();
  play.suspended = 0;
  main_field_pass(&params);
  EXPECT_EQ(params.skip, 0u);
  EXPECT_EQ(params.wave_enable, 0u);
  EXPECT_EQ(params.wave_position.x, 42.0f);
  EXPECT_EQ(params.push_enable, 0u);
}

TEST_F(MainFieldPassTest, EachListInsertsItsObjectsWithTheirRadiiAndKinds) {
  struct Case {
    const char* name;
    FieldObjectList list;
    FieldObjectView object;
    bool stored;
    float radius;
    uint32_t kind;
  };
  FieldObjectView player = object_at(-20.0f, -20.0f, 1);
  player.status_bit11 = 1;
  FieldObjectView small3 = object_at(-20.0f, 20.0f, 3);
  small3.radius = 0.5f;
  FieldObjectView large3 = object_at(-20.0f, 20.0f, 3);
  large3.radius = 6.0f;
  FieldObjectView flagged = object_at(20.0f, 20.0f);
  flagged.object_flags = fc::kFlagNoGridItem;
  FieldObjectView shot = object_at(20.0f, -20.0f, 12);
  shot.item_radius = 0.25f;
  const Case cases[] = {
      {"a player with bit 11", FieldObjectList::Players, player, true, fc::kItemRadius, 1},
      {"a tint object", FieldObjectList::TintObjects, object_at(-20.0f, -20.0f, 66), true, fc::kItemRadius, 66},
      {"players are not entities here", FieldObjectList::Entities, object_at(-20.0f, -20.0f, 1), false, 0, 0},
      {"nor tint objects", FieldObjectList::Entities, object_at(-20.0f, -20.0f, 66), false, 0, 0},
      {"a flagged entity", FieldObjectList::Entities, flagged, false, 0, 0},
      {"entity type 58", FieldObjectList::Entities, object_at(20.0f, 20.0f, 9, 58), false, 0, 0},
      {"entity type 67", FieldObjectList::Entities, object_at(20.0f, 20.0f, 9, 67), true, fc::kType67Radius, 9},
      {"a small type-3 entity", FieldObjectList::Entities, small3, true, fc::kType3LeastRadius, 3},
      {"a large one keeps its radius", FieldObjectList::Entities, large3, true, 6.0f, 3},
      {"any other entity", FieldObjectList::Entities, object_at(20.0f, 20.0f, 9, 2), true, fc::kItemRadius, 9},
      {"a radius object: plain", FieldObjectList::RadiusObjects, object_at(20.0f, -20.0f, 9), true, 1.0f, 0},
      {"a shot: at least the least radius", FieldObjectList::LargeObjects, shot, true, fc::kLargeLeastRadius, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& l : play.field_lists) l.clear();
    list(c.list).push_back(c.object);
    main_field_pass(&params);
    const std::vector<GridItem> items = items_at(c.object.position.x, c.object.position.y);
    ASSERT_EQ(items.size(), c.stored ? 1u : 0u);
    if (!c.stored) continue;
    EXPECT_EQ(items[0].radius_sq, c.radius * c.radius);
    EXPECT_EQ(items[0].kind, c.kind);
  }
}

TEST_F(MainFieldPassTest, AnObjectOutsideTheGridIsSkippedAndAFullGridEndsTheFill) {
  // An entity far outside the grid, then one inside: the second is still
  // stored, and so are the later lists' objects.
  list(FieldObjectList::Entities).push_back(object_at(500.0f, 0.0f));
  list(FieldObjectList::Entities).push_back(object_at(8.0f, 8.0f));
  list(FieldObjectList::RadiusObjects).push_back(object_at(-8.0f, 8.0f));
  main_field_pass(&params);
  EXPECT_EQ(items_at(8.0f, 8.0f).size(), 1u);
  EXPECT_EQ(items_at(-8.0f, 8.0f).size(), 1u);

  // A sphere over the whole grid 64 times fills it: the rest of the list
  // and every later list insert nothing.
  for (auto& l : play.field_lists) l.clear();
  FieldObjectView huge = object_at(0.0f, 0.0f, 3);
  huge.radius = 100.0f;
  for (int i = 0; i < 64; ++i) list(FieldObjectList::Entities).push_back(huge);
  list(FieldObjectList::Entities).push_back(object_at(8.0f, 8.0f));
  list(FieldObjectList::RadiusObjects).push_back(object_at(-8.0f, 8.0f));
  main_field_pass(&params);
  EXPECT_EQ(mesh_item_grid.item_count, 4096u);
  for (const GridItem& item : items_at(8.0f, 8.0f)) EXPECT_EQ(item.kind, 3u);
  for (const GridItem& item : items_at(-8.0f, 8.0f)) EXPECT_EQ(item.kind, 3u);

  // The next frame starts empty.
  for (auto& l : play.field_lists) l.clear();
  main_field_pass(&params);
  EXPECT_EQ(mesh_item_grid.item_count, 0u);
  EXPECT_TRUE(items_at(8.0f, 8.0f).empty());
}

TEST_F(MainFieldPassTest, ABlockThatCannotBeHadEndsTheFill) {
  // The first entity's first cell gets no block: the grid is not full, yet
  // nothing more goes in this frame, of the entities or the later lists.
  list(FieldObjectList::Entities).push_back(object_at(8.0f, 8.0f));
  list(FieldObjectList::Entities).push_back(object_at(-8.0f, -8.0f));
  list(FieldObjectList::RadiusObjects).push_back(object_at(-8.0f, 8.0f));
  item_block_alloc_fail_next(1);
  main_field_pass(&params);
  item_block_alloc_fail_next(0);
  EXPECT_EQ(mesh_item_grid.item_count, 0u);
  EXPECT_TRUE(items_at(-8.0f, -8.0f).empty());
  EXPECT_TRUE(items_at(-8.0f, 8.0f).empty());
}

// The entities' items as the plain routine stores them, one insertion
// each with the item's fields written out, the walk ending at a full grid.
void plain_entity_items(const std::vector<FieldObjectView>& entities) {
  item_grid_begin_frame(&mesh_item_grid);
  for (const FieldObjectView& o : entities) {
    if (o.type_number == fc::kTintType || o.type_number == fc::kPlayerType) continue;
    if (o.object_flags & fc::kFlagNoGridItem) continue;
    const float* colour = o.type_number == fc::kSourceType ? o.colour2 : o.colour;
    const Vec4 a{colour[0], colour[1], colour[2], 1.0f};
    const Vec4 b{0.5f * colour[0], 0.5f * colour[1], 0.5f * colour[2], 1.0f};
    float radius = fc::kItemRadius, strength = 1.0f;
    if (o.type_number == fc::kSourceType) {
      radius = o.radius > fc::kType3LeastRadius ? o.radius : fc::kType3LeastRadius;
    } else if (o.entity_type == fc::kStrongEntityType) {
      radius = fc::kType67Radius;
      strength = fc::kType67Strength;
    } else if (o.entity_type == fc::kSkippedEntityType) {
      continue;
    }
    if (item_grid_insert(&mesh_item_grid, uint32_t(o.type_number), &o.position_copy, radius, strength, &a, &b, 0.0f,
                         0.0f, 0) == kItemGridFull)
      return;
  }
}

// Every cell's items (while the grid keeps them) and lanes this frame, as
// bytes.
struct GridBytes {
  uint32_t item_count = 0;
  std::vector<uint32_t> counts;
  std::vector<std::vector<uint8_t>> items, lanes;
};
GridBytes grid_bytes(bool items_kept = true) {
  GridBytes out;
  out.item_count = mesh_item_grid.item_count;
  for (int32_t cell = 0; cell < mesh_item_grid.cell_headers.count; ++cell) {
    const uint32_t n = mesh_item_grid.cell_headers.data[cell] & 0xFFFFFF;
    out.counts.push_back(n);
    std::vector<uint8_t> items, lanes;
    for (uint32_t k = 0; k < n; ++k) {
      if (items_kept) {
        const GridItem& item = item_grid_cell_item(&mesh_item_grid, cell, k);
        const auto* bytes = reinterpret_cast<const uint8_t*>(&item);
        items.insert(items.end(), bytes, bytes + sizeof(GridItem));
      }
      const GridItemLanes& l = mesh_item_grid.cell_blocks.data[cell][k / 8];
      const uint32_t i = k % 8;
      const float f[6] = {l.x[i], l.y[i], l.z[i], l.w[i], l.strength[i], l.reach[i]};
      const uint32_t u[2] = {l.kind[i], l.item[i]};
      lanes.insert(lanes.end(), reinterpret_cast<const uint8_t*>(f), reinterpret_cast<const uint8_t*>(f) + sizeof(f));
      lanes.insert(lanes.end(), reinterpret_cast<const uint8_t*>(u), reinterpret_cast<const uint8_t*>(u) + sizeof(u));
    }
    out.items.push_back(items);
    out.lanes.push_back(lanes);
  }
  return out;
}

TEST_F(MainFieldPassTest, TheEntitiesFillTheGridAsThePlainInsertionsDo) {
  // Seeded crowds: every kind of entity the fill tells apart, inside, on
  // and past the grid's faces, some crowds large enough to fill it.
  const int32_t types[] = {9, 9, 9, 12, fc::kSourceType, fc::kPlayerType, fc::kTintType};
  const int32_t entity_types[] = {0, 0, 2, fc::kStrongEntityType, fc::kSkippedEntityType};
  int full = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> at(-40.0f, 40.0f), unit(0.0f, 1.0f), radius(-1.0f, 20.0f);
    for (auto& l : play.field_lists) l.clear();
    std::vector<FieldObjectView>& entities = list(FieldObjectList::Entities);
    const int n = int(rng() % (seed % 3 == 0 ? 3000u : 400u));
    for (int i = 0; i < n; ++i) {
      FieldObjectView o = object_at(at(rng), at(rng), types[rng() % 7], entity_types[rng() % 5]);
      o.position_copy = Vec4{at(rng), at(rng), at(rng), unit(rng)};
      // Centres on the cell borders.
      if (rng() % 8 == 0) o.position_copy.x = 16.0f * float(int32_t(rng() % 5) - 2);
      // Far off, endless or not a number on some axis.
      if (rng() % 32 == 0) {
        const float odd[] = {1e30f, -1e30f, INFINITY, -INFINITY, NAN, 3e9f};
        (&o.position_copy.x)[rng() % 3] = odd[rng() % 6];
      }
      if (rng() % 16 == 0) o.object_flags = fc::kFlagNoGridItem;
      o.radius = radius(rng);
      for (int c = 0; c < 3; ++c) {
        o.colour[c] = unit(rng);
        o.colour2[c] = unit(rng);
      }
      entities.push_back(o);
    }
    // The fill's plain form, then its wide one where the processor has it;
    // then the wide one as the play runs it, not keeping the items whole.
    GridBytes got[2];
    for (int wide = 0; wide < 2; ++wide) {
      main_field_pass_wide_fill(wide == 1);
      main_field_pass(&params);
      got[wide] = grid_bytes();
    }
    main_field_pass_wide_fill(true);
    mesh_item_grid.keep_items = false;
    main_field_pass(&params);
    const GridBytes unkept = grid_bytes(false);
    mesh_item_grid.keep_items = true;
    plain_entity_items(entities);
    const GridBytes want = grid_bytes();
    if (want.item_count == 4096u) ++full;
    for (const GridBytes& g : got) {
      ASSERT_EQ(g.item_count, want.item_count);
      for (size_t cell = 0; cell < want.counts.size(); ++cell) {
        ASSERT_EQ(g.counts[cell], want.counts[cell]) << cell;
        ASSERT_EQ(g.items[cell], want.items[cell]) << cell;
        ASSERT_EQ(g.lanes[cell], want.lanes[cell]) << cell;
      }
    }
    ASSERT_EQ(unkept.item_count, want.item_count);
    ASSERT_EQ(unkept.counts, want.counts);
    ASSERT_EQ(unkept.lanes, want.lanes);
  }
  // Some crowds filled the grid part way through the list.
  EXPECT_GT(full, 0);
}

}  // namespace
}  // namespace vantor
