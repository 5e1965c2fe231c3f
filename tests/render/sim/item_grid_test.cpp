// The item grid: a 4 x 4 x 4 grid of 16-unit cells over (-32, 32) on each
// axis; items stored in every cell their sphere's box touches, cells that
// grow by doubling, the frame's item limit, spheres outside the grid, the
// lookups at the faces, and blocks the pool cannot have.
#include "render/sim/item_grid.h"

#include <gtest/gtest.h>

#include "render/sim/item_grid_insert.h"

#include "platform/maths/cpu_lanes.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace vantor {
namespace {

class ItemGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const Vec4 low{-32.0f, -32.0f, -32.0f, 0.0f}, high{32.0f, 32.0f, 32.0f, 0.0f};
    item_grid_init(&grid, &low, &high);
    grid.keep_items = true;
    item_grid_begin_frame(&grid);
  }
  void TearDown() override {
    item_block_alloc_fail_next(0);
    item_block_pool_clear(&item_block_pool);
  }

  int32_t insert(const Vec4& p, float radius, uint32_t kind = 7) {
    const Vec4 a{1.0f, 0.0f, 0.0f, 1.0f}, b{0.0f, 1.0f, 0.0f, 1.0f};
    return item_grid_insert(&grid, kind, &p, radius, 2.0f, &a, &b, 3.0f, 4.0f, 5);
  }
  uint32_t count_at(const Vec4& p) {
    ItemGridCell cell;
    item_grid_cell_get(&grid, &p, &cell);
    return cell.count;
  }
  // Cells holding an item this frame.
  int cells_used() {
    int n = 0;
    for (int32_t i = 0; i < grid.cell_headers.count; ++i) n += (grid.cell_headers.data[i] & 0xFFFFFF) ? 1 : 0;
    return n;
  }

  ItemGrid grid;
};

TEST_F(ItemGridTest, TheGridIsWholeCellsCentredOnTheBox) {
  EXPECT_EQ(grid.cells_x, 4);
  EXPECT_EQ(grid.cells_y, 4);
  EXPECT_EQ(grid.cells_z, 4);
  EXPECT_EQ(grid.origin.x, -32.0f);
  EXPECT_EQ(grid.cell_headers.count, 64);
  // A box of 40 takes three cells, centred: one of 48 from -24.
  ItemGrid other;
  const Vec4 low{-20.0f, 0.0f, 0.0f, 0.0f}, high{20.0f, 16.0f, 16.0f, 0.0f};
  item_grid_init(&other, &low, &high);
  EXPECT_EQ(other.cells_x, 3);
  EXPECT_EQ(other.origin.x, -24.0f);
  EXPECT_EQ(other.cells_y, 1);
  EXPECT_EQ(other.origin.y, 0.0f);
}

TEST_F(ItemGridTest, ASphereIsStoredInEveryCellItsBoxTouches) {
  struct Case {
    const char* name;
    Vec4 centre;
    float radius;
    int32_t answer;
    int cells;
  } cases[] = {
      {"a point inside one cell", {8.0f, 8.0f, 8.0f, 1.0f}, 0.0f, kItemGridStored, 1},
      {"on a cell corner", {0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, kItemGridStored, 8},
      {"across one border", {15.0f, 8.0f, 8.0f, 1.0f}, 2.0f, kItemGridStored, 2},
      {"over the whole grid", {0.0f, 0.0f, 0.0f, 1.0f}, 100.0f, kItemGridStored, 64},
      {"partly past the high face", {33.0f, 8.0f, 8.0f, 1.0f}, 2.0f, kItemGridStored, 1},
      {"a negative radius: nothing, but no refusal", {16.0f, 8.0f, 8.0f, 1.0f}, -1.0f, kItemGridStored, 0},
      {"wholly past the high x face", {40.0f, 8.0f, 8.0f, 1.0f}, 2.0f, kItemGridOutside, 0},
      {"wholly below the low z face", {8.0f, 8.0f, -40.0f, 1.0f}, 2.0f, kItemGridOutside, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    item_grid_begin_frame(&grid);
    EXPECT_EQ(insert(c.centre, c.radius), c.answer);
    EXPECT_EQ(cells_used(), c.cells);
    EXPECT_EQ(grid.item_count, uint32_t(c.cells));
  }
  // What a cell holds of an item.
  item_grid_begin_frame(&grid);
  ASSERT_EQ(insert(Vec4{8.0f, 8.0f, 8.0f, 1.0f}, 3.0f, 66), kItemGridStored);
  ItemGridCell cell;
  const Vec4 q{1.0f, 1.0f, 1.0f, 1.0f};
  ASSERT_EQ(item_grid_cell_get(&grid, &q, &cell), cell.lanes);
  ASSERT_EQ(cell.count, 1u);
  const GridItem& item = cell.item(0);
  EXPECT_EQ(item.position.x, 8.0f);
  EXPECT_EQ(item.kind, 66u);
  EXPECT_EQ(item.strength, 2.0f);
  EXPECT_EQ(item.colour_a.x, 1.0f);
  EXPECT_EQ(item.colour_b.y, 1.0f);
  EXPECT_EQ(item.param_a, 3.0f);
  EXPECT_EQ(item.param_b, 4.0f);
  EXPECT_EQ(item.tag, 5u);
  EXPECT_EQ(item.radius_sq, 9.0f);
  // A plain item: kind 0, zero colours and parameters.
  item_grid_begin_frame(&grid);
  const Vec4 p{-8.0f, -8.0f, -8.0f, 1.0f};
  ASSERT_EQ(item_grid_insert_plain(&grid, &p, 0.0f, 1.5f), kItemGridStored);
  item_grid_cell_get(&grid, &p, &cell);
  ASSERT_EQ(cell.count, 1u);
  EXPECT_EQ(cell.item(0).kind, 0u);
  EXPECT_EQ(cell.item(0).colour_a.x, 0.0f);
  EXPECT_EQ(cell.item(0).param_a, 0.0f);
  EXPECT_EQ(cell.item(0).strength, 1.5f);
}

TEST_F(ItemGridTest, ACellDoublesWhenFullKeepingItsItemsInOrder) {
  const Vec4 p{8.0f, 8.0f, 8.0f, 1.0f};
  const uint32_t classes[] = {3, 3, 3, 3, 4, 4, 4, 4, 5};  // capacities 4, 8, 16
  for (int i = 0; i < 9; ++i) {
    const Vec4 at{8.0f + float(i) * 0.1f, 8.0f, 8.0f, 1.0f};
    ASSERT_EQ(insert(at, 0.0f, uint32_t(i)), kItemGridStored);
    const int32_t index = 2 + 4 * (2 + 4 * 2);
    EXPECT_EQ(grid.cell_headers.data[index] >> 24, classes[i]) << i;
  }
  ItemGridCell cell;
  item_grid_cell_get(&grid, &p, &cell);
  ASSERT_EQ(cell.count, 9u);
  for (uint32_t i = 0; i < 9; ++i) EXPECT_EQ(cell.item(i).kind, i);

  // A new frame empties every cell and hands the same blocks out again.
  item_grid_begin_frame(&grid);
  EXPECT_EQ(count_at(p), 0u);
  EXPECT_EQ(cells_used(), 0);
  const int32_t classes_before = item_block_pool.classes.count;
  const int32_t blocks_before = item_block_pool.classes.data[2]->blocks.count;
  for (int i = 0; i < 9; ++i) insert(p, 0.0f);
  EXPECT_EQ(item_block_pool.classes.count, classes_before);
  EXPECT_EQ(item_block_pool.classes.data[2]->blocks.count, blocks_before);

  // A second set-up frees every block of the pool.
  const Vec4 low{-32.0f, -32.0f, -32.0f, 0.0f}, high{32.0f, 32.0f, 32.0f, 0.0f};
  item_grid_init(&grid, &low, &high);
  EXPECT_EQ(item_block_pool.classes.count, 0);
  item_grid_begin_frame(&grid);
  EXPECT_EQ(insert(p, 0.0f), kItemGridStored);
  EXPECT_EQ(count_at(p), 1u);
}

TEST_F(ItemGridTest, TheFrameLimitStopsAnInsertionPartWay) {
  const Vec4 p{8.0f, 8.0f, 8.0f, 1.0f};
  for (int i = 0; i < 4095; ++i) ASSERT_EQ(insert(p, 0.0f), kItemGridStored);
  // Two cells: the first copy is the 4,096th item, then the grid is full.
  EXPECT_EQ(insert(Vec4{15.0f, 8.0f, 8.0f, 1.0f}, 2.0f), kItemGridFull);
  EXPECT_EQ(grid.item_count, 4096u);
  EXPECT_EQ(count_at(Vec4{20.0f, 8.0f, 8.0f, 1.0f}), 0u);
  EXPECT_EQ(insert(Vec4{-8.0f, 8.0f, 8.0f, 1.0f}, 0.0f), kItemGridFull);
  EXPECT_EQ(count_at(Vec4{-8.0f, 8.0f, 8.0f, 1.0f}), 0u);
}

TEST_F(ItemGridTest, ALookupAtTheFacesAndOutside) {
  insert(Vec4{-31.0f, -31.0f, -31.0f, 1.0f}, 0.0f);
  insert(Vec4{31.0f, 31.0f, 31.0f, 1.0f}, 0.0f);
  struct Case {
    const char* name;
    Vec4 point;
    bool inside;
    uint32_t count;
  } cases[] = {
      {"on the low face: cell 0", {-32.0f, -32.0f, -32.0f, 1.0f}, true, 1},
      {"just inside the high face", {31.99f, 31.99f, 31.99f, 1.0f}, true, 1},
      {"on the high face: outside", {32.0f, 0.0f, 0.0f, 1.0f}, false, 0},
      {"below the low face", {0.0f, -33.0f, 0.0f, 1.0f}, false, 0},
      {"an empty cell", {0.0f, 0.0f, 0.0f, 1.0f}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemGridCell cell;
    cell.count = 99;
    const GridItemLanes* lanes = item_grid_cell_get(&grid, &c.point, &cell);
    EXPECT_EQ(cell.count, c.count);
    if (!c.inside) {
      EXPECT_EQ(lanes, nullptr);
      EXPECT_EQ(cell.lanes, nullptr);
    }
  }
}

TEST_F(ItemGridTest, ABlockThatCannotBeHadEndsTheInsertionAsAFullGrid) {
  const Vec4 p{8.0f, 8.0f, 8.0f, 1.0f};
  item_block_alloc_fail_next(1);
  EXPECT_EQ(insert(p, 0.0f), kItemGridFull);
  EXPECT_EQ(count_at(p), 0u);
  EXPECT_EQ(grid.item_count, 0u);
  // The cell's next insertion has its block.
  EXPECT_EQ(insert(p, 0.0f), kItemGridStored);
  EXPECT_EQ(count_at(p), 1u);
  // A full cell that cannot grow keeps its items.
  for (int i = 0; i < 3; ++i) insert(p, 0.0f);
  item_block_alloc_fail_next(1);
  EXPECT_EQ(insert(p, 0.0f), kItemGridFull);
  EXPECT_EQ(count_at(p), 4u);
  // Part way through a sphere's cells: the copies before keep their place
  // and count, the item is listed once.
  const Vec4 low{-8.0f, -8.0f, 8.0f, 1.0f}, high{-8.0f, 8.0f, 8.0f, 1.0f};
  ASSERT_EQ(insert(low, 0.0f), kItemGridStored);
  const uint32_t held = grid.item_count;
  const int32_t listed = grid.items.count;
  item_block_alloc_fail_next(1);
  EXPECT_EQ(insert(Vec4{-8.0f, -1.0f, 8.0f, 1.0f}, 2.0f), kItemGridFull);
  EXPECT_EQ(count_at(low), 2u);
  EXPECT_EQ(count_at(high), 0u);
  EXPECT_EQ(grid.item_count, held + 1);
  EXPECT_EQ(grid.items.count, listed + 1);
}


// The grid as first written: the library floor, every cell emptied at a
// frame's start, the item written field by field into each cell.
struct PlainGrid {
  int32_t cells_x, cells_y, cells_z;
  float origin[3];
  uint32_t item_count = 0;
  std::vector<std::vector<GridItem>> cells;

  explicit PlainGrid(const ItemGrid& g)
      : cells_x(g.cells_x), cells_y(g.cells_y), cells_z(g.cells_z), origin{g.origin.x, g.origin.y, g.origin.z},
        cells(size_t(g.cells_x * g.cells_y * g.cells_z)) {}
  static int32_t floor_s32(float v) {
    const float f = std::floor(v);
    if (!(f > -2147483648.0f)) return INT32_MIN;
    if (f >= 2147483648.0f) return INT32_MAX;
    return int32_t(f);
  }
  void begin_frame() {
    item_count = 0;
    for (auto& c : cells) c.clear();
  }
  int32_t insert(uint32_t kind, const Vec4& p, float r, float s, const Vec4& a, const Vec4& b, float pa, float pb,
                 uint32_t tag) {
    if (item_count >= 4096) return kItemGridFull;
    const float centre[3] = {p.x, p.y, p.z};
    const int32_t n[3] = {cells_x, cells_y, cells_z};
    int32_t first[3], last[3];
    for (int axis = 0; axis < 3; ++axis) {
      const float low = float(double(centre[axis]) - double(r));
      const float high = float(double(centre[axis]) + double(r));
      const int32_t lo = floor_s32((low - origin[axis]) * (1.0f / 16.0f));
      const int32_t hi = floor_s32((high - origin[axis]) * (1.0f / 16.0f));
      if (lo >= n[axis] || hi < 0) return kItemGridOutside;
      first[axis] = lo > 0 ? lo : 0;
      last[axis] = hi < n[axis] - 1 ? hi : n[axis] - 1;
    }
    for (int32_t z = first[2]; z <= last[2]; ++z)
      for (int32_t y = first[1]; y <= last[1]; ++y)
        for (int32_t x = first[0]; x <= last[0]; ++x) {
          GridItem slot;
          slot.position = p;
          slot.param_a = pa;
          slot.param_b = pb;
          slot.colour_a = a;
          slot.colour_b = b;
          slot.strength = s;
          slot.kind = kind;
          slot.tag = tag;
          slot.radius_sq = r * r;
          cells[size_t(x + cells_x * y + cells_x * cells_y * z)].push_back(slot);
          item_count += 1;
          if (item_count >= 4096) return kItemGridFull;
        }
    return kItemGridStored;
  }
  int32_t cell_of(const Vec4& q) const {
    const float point[3] = {q.x, q.y, q.z};
    const int32_t n[3] = {cells_x, cells_y, cells_z};
    int32_t at[3];
    for (int axis = 0; axis < 3; ++axis) {
      at[axis] = floor_s32((point[axis] - origin[axis]) * (1.0f / 16.0f));
      if (at[axis] < 0 || at[axis] >= n[axis]) return -1;
    }
    return at[0] + cells_x * (at[1] + cells_y * at[2]);
  }
};

// A coordinate: mostly ordinary, sometimes on or just by a cell border,
// far outside, infinite or NaN.
float draw_coordinate(std::mt19937& rng, float span) {
  const uint32_t pick = rng() % 16;
  const float border = 16.0f * float(int32_t(rng() % 13) - 6);
  switch (pick) {
    case 0: return border;
    case 1: return std::nextafter(border, -1e9f);
    case 2: return std::nextafter(border, 1e9f);
    case 3: return (rng() & 1) ? 3e9f : -3e9f;
    case 4: return (rng() & 1) ? 2147483520.0f : -2147483648.0f;
    case 5: return (rng() & 1) ? std::numeric_limits<float>::infinity() : std::numeric_limits<float>::quiet_NaN();
    default: return std::uniform_real_distribution<float>(-span, span)(rng);
  }
}

// The near insertion whose box's corners are made in eight lanes, as the
// entities' fill takes it in: here once as this file is built, and once
// with eight-lane instructions where the processor has them.
int32_t near8_plain(ItemGrid* g, const item_grid_detail::NearCells& near, uint32_t kind, const Vec4* p, float r,
                    float s, const Vec4* a, const Vec4* b, float pa, float pb, uint32_t tag) {
  return item_grid_detail::insert_near8(g, near, kind, p, r, s, a, b, pa, pb, tag);
}
#if defined(__GNUC__) && defined(__x86_64__)
[[gnu::target("avx2,bmi,bmi2")]] int32_t near8_wide(ItemGrid* g, const item_grid_detail::NearCells& near,
                                                   uint32_t kind, const Vec4* p, float r, float s, const Vec4* a,
                                                   const Vec4* b, float pa, float pb, uint32_t tag) {
  return item_grid_detail::insert_near8(g, near, kind, p, r, s, a, b, pa, pb, tag);
}
bool wide_route() { return cpu_has_avx2() && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2"); }
#else
int32_t near8_wide(ItemGrid* g, const item_grid_detail::NearCells& near, uint32_t kind, const Vec4* p, float r,
                   float s, const Vec4* a, const Vec4* b, float pa, float pb, uint32_t tag) {
  return near8_plain(g, near, kind, p, r, s, a, b, pa, pb, tag);
}
bool wide_route() { return false; }
#endif

// The insertions the tests below compare: item_grid_insert, the near one,
// and the near one with eight lanes, built plain and wide.
constexpr int kRoutes = 4;
int32_t route_insert(int route, ItemGrid* g, const item_grid_detail::NearCells& near, uint32_t kind, const Vec4* p,
                     float r, float s, const Vec4* a, const Vec4* b, float pa, float pb, uint32_t tag) {
  switch (route) {
    case 0: return item_grid_insert(g, kind, p, r, s, a, b, pa, pb, tag);
    case 1: return item_grid_detail::insert_near(g, near, kind, p, r, s, a, b, pa, pb, tag);
    case 2: return near8_plain(g, near, kind, p, r, s, a, b, pa, pb, tag);
    default: return near8_wide(g, near, kind, p, r, s, a, b, pa, pb, tag);
  }
}

TEST(ItemGridFill, FramesMatchThePlainGridBitForBit) {
  struct Case {
    uint32_t seed;
    float box;        // the grid's half size
    float span;       // where the centres lie
    float max_radius;
    int items;        // per frame, at most
    float min_radius = -1.0f;
  } cases[] = {
      {1, 64.0f, 80.0f, 6.0f, 300},  {2, 64.0f, 70.0f, 40.0f, 600}, {3, 256.0f, 120.0f, 5.0f, 1500},
      {4, 256.0f, 300.0f, 60.0f, 900}, {5, 32.0f, 40.0f, 3.0f, 5000}, {6, 256.0f, 80.0f, 300.0f, 40},
      // Radii far below zero turn boxes inside out by several cells.
      {7, 64.0f, 70.0f, 6.0f, 300, -60.0f},
      // Around the widest box of two cells an axis, and as many up to the
      // frame's limit.
      {8, 64.0f, 80.0f, 9.0f, 1200, 0.0f}, {9, 32.0f, 30.0f, 9.0f, 6000, 0.0f},
  };
  int reach_seen[2] = {0, 0};
  // Every case through each route: item_grid_insert, then the insertions
  // for boxes of at most two cells an axis.
  const int case_count = int(sizeof cases / sizeof cases[0]);
  for (int run = 0; run < kRoutes * case_count; ++run) {
    const Case& c = cases[run % case_count];
    const int route = run / case_count;
    if (route == 3 && !wide_route()) continue;
    SCOPED_TRACE(c.seed + 100 * route);
    std::mt19937 rng(c.seed);
    ItemGrid grid;
    const Vec4 low{-c.box, -c.box, -c.box, 0.0f}, high{c.box, c.box, c.box, 0.0f};
    item_grid_init(&grid, &low, &high);
    grid.keep_items = true;
    const item_grid_detail::NearCells near = item_grid_detail::near_cells(&grid);
    const auto insert = [&](uint32_t kind, const Vec4* p, float r, float s, const Vec4* a, const Vec4* b, float pa,
                            float pb, uint32_t tag) {
      return route_insert(route, &grid, near, kind, p, r, s, a, b, pa, pb, tag);
    };
    PlainGrid plain(grid);
    for (int frame = 0; frame < 5; ++frame) {
      item_grid_begin_frame(&grid);
      plain.begin_frame();
      const int n = int(rng() % uint32_t(c.items + 1));
      for (int i = 0; i < n; ++i) {
        const Vec4 p{draw_coordinate(rng, c.span), draw_coordinate(rng, c.span), draw_coordinate(rng, c.span), 1.0f};
        const float r = std::uniform_real_distribution<float>(c.min_radius, c.max_radius)(rng);
        const Vec4 a{float(rng() % 7), 0.5f, 0.25f, 1.0f}, b{0.0f, float(rng() % 5), 1.0f, 0.5f};
        const uint32_t kind = rng() % 70, tag = rng() % 3;
        const float s = float(rng() % 9) * 0.25f, pa = float(rng() % 11), pb = float(rng() % 4);
        ASSERT_EQ(insert(kind, &p, r, s, &a, &b, pa, pb, tag),
                  plain.insert(kind, p, r, s, a, b, pa, pb, tag))
            << frame << " " << i;
      }
      ASSERT_EQ(grid.item_count, plain.item_count);
      for (int32_t cell = 0; cell < grid.cell_headers.count; ++cell) {
        const std::vector<GridItem>& want = plain.cells[size_t(cell)];
        ASSERT_EQ(grid.cell_headers.data[cell] & 0xFFFFFF, want.size()) << cell;
        for (size_t k = 0; k < want.size(); ++k) {
          ASSERT_EQ(std::memcmp(&item_grid_cell_item(&grid, cell, uint32_t(k)), &want[k], sizeof(GridItem)), 0) << cell;
          // The lanes the node pass reads hold the same item's fields.
          const GridItemLanes& lanes = grid.cell_blocks.data[cell][k / 8];
          const size_t i = k % 8;
          const float got[6] = {lanes.x[i], lanes.y[i], lanes.z[i], lanes.w[i], lanes.strength[i], lanes.reach[i]};
          const float expect[6] = {want[k].position.x, want[k].position.y, want[k].position.z,
                                   want[k].position.w, want[k].strength,   want[k].param_a};
          ASSERT_EQ(std::memcmp(got, expect, sizeof(got)), 0) << cell << " " << k;
          ASSERT_EQ(lanes.kind[i], want[k].kind) << cell << " " << k;
        }
      }
      for (int q = 0; q < 200; ++q) {
        const Vec4 p{draw_coordinate(rng, c.span), draw_coordinate(rng, c.span), draw_coordinate(rng, c.span), 1.0f};
        ItemGridCell cell;
        const int32_t at = plain.cell_of(p);
        item_grid_cell_get(&grid, &p, &cell);
        ASSERT_EQ(cell.count, at < 0 ? 0u : uint32_t(plain.cells[size_t(at)].size()));
        // The cell's reach flag: whether any of its items has a reach.
        bool reach = false;
        if (at >= 0)
          for (const GridItem& item : plain.cells[size_t(at)]) reach = reach || item.param_a > 0.0f;
        ASSERT_EQ(cell.reach, reach) << q;
        if (cell.count > 0) ++reach_seen[reach ? 1 : 0];
      }
    }
    item_block_pool_clear(&item_block_pool);
  }
  // Cells with and without a reach were both asked for.
  EXPECT_GT(reach_seen[0], 0);
  EXPECT_GT(reach_seen[1], 0);
}

// One seeded script of frames on a fresh grid, some blocks failing, through
// one of the routes: every answer, then the counts, headers, blocks' lanes
// and reach flags as bytes, and the items apart, when the grid keeps them.
struct FillBytes {
  std::vector<uint8_t> grid, items;
};
FillBytes scripted_fill(uint32_t seed, int route, bool keep) {
  std::mt19937 rng(seed);
  ItemGrid grid;
  const Vec4 low{-64.0f, -64.0f, -64.0f, 0.0f}, high{64.0f, 64.0f, 64.0f, 0.0f};
  item_grid_init(&grid, &low, &high);
  grid.keep_items = keep;
  const item_grid_detail::NearCells near = item_grid_detail::near_cells(&grid);
  FillBytes out;
  std::vector<uint8_t>& bytes = out.grid;
  const auto put = [&](const void* p, size_t n) {
    bytes.insert(bytes.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
  };
  for (int frame = 0; frame < 6; ++frame) {
    item_grid_begin_frame(&grid);
    // Some frames reach the limit.
    const int n = int(rng() % 3000);
    for (int i = 0; i < n; ++i) {
      const Vec4 p{draw_coordinate(rng, 70.0f), draw_coordinate(rng, 70.0f), draw_coordinate(rng, 70.0f), 1.0f};
      const float r = std::uniform_real_distribution<float>(-1.0f, 10.0f)(rng);
      const Vec4 a{float(rng() % 7), 0.5f, 0.25f, 1.0f}, b{0.0f, float(rng() % 5), 1.0f, 0.5f};
      const uint32_t kind = rng() % 70;
      const float s = float(rng() % 9) * 0.25f, pa = float(rng() % 3);
      if (rng() % 64 == 0) item_block_alloc_fail_next(1 + rng() % 2);
      const int32_t answer = route_insert(route, &grid, near, kind, &p, r, s, &a, &b, pa, 1.0f, 2);
      put(&answer, sizeof answer);
      item_block_alloc_fail_next(0);
    }
    put(&grid.item_count, sizeof grid.item_count);
    put(&grid.items.count, sizeof grid.items.count);
    if (keep) {
      const auto* items = reinterpret_cast<const uint8_t*>(grid.items.data);
      out.items.insert(out.items.end(), items, items + sizeof(GridItem) * size_t(grid.items.count));
    }
    for (int32_t cell = 0; cell < grid.cell_headers.count; ++cell) {
      const uint32_t h = grid.cell_headers.data[cell];
      put(&h, sizeof h);
      const uint32_t count = h & 0xFFFFFF;
      if (count == 0) continue;
      put(&grid.cell_reach.data[cell], 1);
      put(grid.cell_blocks.data[cell], sizeof(GridItemLanes) * ((count + 7) / 8));
    }
  }
  item_block_pool_clear(&item_block_pool);
  return out;
}

// Every route, keeping the items or not: a grid that does not keep them
// answers, counts and fills its cells' lanes byte for byte as one that does.
TEST(ItemGridFill, TheNearInsertionStoresAndAnswersAsTheOrdinaryOne) {
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    const FillBytes want = scripted_fill(seed, 0, true);
    ASSERT_FALSE(want.items.empty());
    for (int route = 0; route < kRoutes; ++route) {
      if (route == 3 && !wide_route()) continue;
      for (const bool keep : {true, false}) {
        if (route == 0 && keep) continue;
        const FillBytes got = scripted_fill(seed, route, keep);
        ASSERT_EQ(got.grid, want.grid) << route << " " << keep;
        if (keep) ASSERT_EQ(got.items, want.items) << route;
        else ASSERT_TRUE(got.items.empty());
      }
    }
  }
}

TEST(ItemGridFill, AFrameEmptiesEveryCellEvenPastTheTouchedRecord) {
  // More cells given items directly than a frame's items could touch.
  ItemGrid grid;
  const Vec4 low{-256.0f, -256.0f, -256.0f, 0.0f}, high{256.0f, 256.0f, 256.0f, 0.0f};
  item_grid_init(&grid, &low, &high);
  item_grid_begin_frame(&grid);
  for (int32_t cell = 0; cell < 6000; ++cell) ASSERT_NE(item_grid_cell_append(&grid, cell * 5).lanes, nullptr);
  item_grid_begin_frame(&grid);
  for (int32_t cell = 0; cell < grid.cell_headers.count; ++cell)
    ASSERT_EQ(grid.cell_headers.data[cell] & 0xFFFFFF, 0u) << cell;
  // Every cell takes a new block for its first item of the frame.
  const GridItemSlot a = item_grid_cell_append(&grid, 5);
  const GridItemSlot b = item_grid_cell_append(&grid, 10);
  ASSERT_NE(a.lanes, nullptr);
  ASSERT_NE(b.lanes, nullptr);
  EXPECT_NE(a.lanes, b.lanes);
  EXPECT_EQ(grid.cell_headers.data[5] & 0xFFFFFF, 1u);
  // Lanes written by the caller may hold any reach.
  ItemGridCell cell;
  const Vec4 in_cell_5{-256.0f + 5.0f * 16.0f + 1.0f, -255.0f, -255.0f, 1.0f};
  item_grid_cell_get(&grid, &in_cell_5, &cell);
  EXPECT_EQ(cell.count, 1u);
  EXPECT_TRUE(cell.reach);
  item_block_pool_clear(&item_block_pool);
}

}  // namespace
}  // namespace vantor
