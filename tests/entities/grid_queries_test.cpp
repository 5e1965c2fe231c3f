// The entity grid queries: requests, the cell walk of the search square, the
// neighbour tests, the pushes and the random nudges, and the walk that runs
// what was requested.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "entities/entity/constants.h"
#include "entities/entity/entity.h"
#include "entities/entity/grid_members.h"
#include "entities/entity/grid_queries.h"
#include "entities/entity/grid_square.h"
#include "entities/entity_worker.h"
#include "platform/maths/random.h"
#include "world_fixture.h"

namespace vantor {
namespace {

namespace ec = entity_constants;

TEST(EntityGridWalk, CellsRowByRowCountingUpModulo32) {
  using Cells = std::vector<std::pair<int, int>>;
  struct Case {
    const char* name;
    int32_t c0, c1, r0, r1;
    Cells first;  // the start of the visited list
    size_t count;
    std::pair<int, int> last;
  };
  const Case cases[] = {
      {"one cell", 0, 0, 0, 0, {{0, 0}}, 1, {0, 0}},
      {"two columns", 3, 4, 5, 5, {{5, 3}, {5, 4}}, 2, {5, 4}},
      {"wrapping both ways", 31, 0, 31, 0, {{31, 31}, {31, 0}, {0, 31}, {0, 0}}, 4, {0, 0}},
      {"end column before the start: the first row is passed over", 5, 4, 2, 3, {{3, 5}, {3, 6}}, 32, {3, 4}},
      {"end column before the start in one row: nothing", 5, 4, 2, 2, {}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cells visited;
    entity_grid_cells_walk(c.c0, c.c1, c.r0, c.r1, [&](int32_t row, int32_t column) { visited.emplace_back(row, column); });
    ASSERT_EQ(visited.size(), c.count);
    for (size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(visited[i], c.first[i]);
    if (c.count) {
      EXPECT_EQ(visited.back(), c.last);
    }
  }
}

// Seeded squares about points and their reaches, ordinary ones and ones at
// the cells' edges, near and past the ends of 32 bits, infinite or NaN:
// the lanes' square has each edge's cell as grid_truncate gives it.
TEST(EntityGridSquare, EachEdgeIsTheCellOfItsTruncation) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN(), kInf = std::numeric_limits<float>::infinity();
  const float odd[] = {0.0f, -0.0f, 0.5f, -0.5f, 31.999f, 32.0f, -32.0f, -32.001f, 1023.9f, 1024.0f, -1e9f,
                       1e9f, 2147483520.0f, 2147483648.0f, -2147483648.0f, -2147483904.0f, 3e38f, -3e38f,
                       kInf, -kInf, kNaN, -kNaN};
  const auto plain = [](float f) { return (grid_truncate(f) >> ec::kGridCellShift) & (ec::kGridSide - 1); };
  RandomMt19937 random;
  mt19937_seed(&random, 7);
  const auto pick = [&]() -> float {
    const uint32_t w = mt19937_next(&random);
    if (w % 4 == 0) return odd[(w >> 2) % std::size(odd)];
    if (w % 4 == 1) return random_float_scaled(&random, 4096.0f);
    if (w % 4 == 2) return random_float_scaled(&random, 3e9f);
    return 512.0f + random_float_scaled(&random, 64.0f);
  };
  for (int i = 0; i < 20000; ++i) {
    const Vec4 p{pick(), pick(), pick(), 1.0f};
    const float r = i % 3 ? std::fabs(pick()) : pick();
    const GridSquare s = grid_square(p, r);
    SCOPED_TRACE(testing::Message() << p.x << " " << p.y << " " << r);
    EXPECT_EQ(s.c0, plain(p.x - r));
    EXPECT_EQ(s.c1, plain(p.x + r));
    EXPECT_EQ(s.r0, plain(p.y - r));
    EXPECT_EQ(s.r1, plain(p.y + r));
  }
}

class GridQueryTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    play_prepare_grids();
  }
  void TearDown() override {
    entities.clear();
    WorldTest::TearDown();
  }
  Entity* make(float x, float y, int32_t type, float radius = 10.0f) {
    const Vec4 at{x, y, 0.0f, 1.0f};
    entities.push_back(std::make_unique<Entity>(&at, type, ""));
    entities.back()->radius = radius;
    return entities.back().get();
  }
  std::vector<std::unique_ptr<Entity>> entities;
};

TEST_F(GridQueryTest, RequestsShareTheirArgumentsAndRunOnce) {
  Entity* e = make(100.0f, 100.0f, 7);
  entity_grid_query_job(e, 10.0f, 1.0f);
  EXPECT_EQ(e->query_state, 1u);
  entity_grid_query_job_solid(e, 20.0f, 2.0f);
  EXPECT_EQ(e->solid_query_state, 1u);
  EXPECT_EQ(e->query_radius, 20.0f);  // the last request sets them for all three
  EXPECT_EQ(e->query_strength, 2.0f);
  entity_grid_query_job(e, 5.0f, 0.5f);
  EXPECT_EQ(e->query_state, 1u);
  EXPECT_EQ(e->query_radius, 5.0f);
  entity_grid_query_job_linked(e, 6.0f, 0.25f, nullptr);
  EXPECT_EQ(e->linked_query_state, 1u);

  // Alone it changes nothing but its states.
  entity_jobs_run_all();
  EXPECT_EQ(e->query_state, 0u);
  EXPECT_EQ(e->solid_query_state, 0u);
  EXPECT_EQ(e->linked_query_state, 0u);
  EXPECT_EQ(e->velocity.x, 0.0f);
  EXPECT_EQ(e->velocity.y, 0.0f);
}

enum class Kind { Same, Solid, Linked };

void request(Kind kind, Entity* e, float r, float k) {
  if (kind == Kind::Same) entity_grid_query_job(e, r, k);
  else if (kind == Kind::Solid) entity_grid_query_job_solid(e, r, k);
  else entity_grid_query_job_linked(e, r, k, nullptr);
}

TEST_F(GridQueryTest, NeighboursArePushedApartByShareStrengthAndOverlap) {
  const float c = ec::kPartnerShare;
  struct Case {
    const char* name;
    Kind kind;
    float dx, strength;
    int32_t other_type;
    uint32_t other_flags;
    bool linked;
    float s_dx, o_dx;  // the motion each ends with along x
  };
  const Case cases[] = {
      {"same type", Kind::Same, 15.0f, 1.0f, 7, 0, false, -c * 5.0f, c * 5.0f},
      {"strength scales", Kind::Same, 15.0f, 2.0f, 7, 0, false, -c * 10.0f, c * 10.0f},
      {"just touching", Kind::Same, 20.0f, 1.0f, 7, 0, false, 0.0f, 0.0f},
      {"another type", Kind::Same, 15.0f, 1.0f, 8, 0, false, 0.0f, 0.0f},
      {"another type, fixed, first query", Kind::Same, 15.0f, 1.0f, 8, kObjectParticipant, false, 0.0f, 0.0f},
      {"solid: a fixed object takes no push", Kind::Solid, 15.0f, 1.0f, 8, kObjectParticipant, false,
       -2.0f * c * 5.0f, 0.0f},
      {"solid: the same type, fixed", Kind::Solid, 15.0f, 1.0f, 7, kObjectParticipant, false, -2.0f * c * 5.0f, 0.0f},
      {"solid: the same type", Kind::Solid, 15.0f, 1.0f, 7, 0, false, -c * 5.0f, c * 5.0f},
      {"solid: another type, not fixed", Kind::Solid, 15.0f, 1.0f, 8, 0, false, 0.0f, 0.0f},
      {"linked: the linked target does not move", Kind::Linked, 15.0f, 1.0f, 8, 0, true, -2.0f * c * 5.0f, 0.0f},
      {"linked: the same type", Kind::Linked, 15.0f, 1.0f, 7, 0, false, -c * 5.0f, c * 5.0f},
      {"linked: no target is the first query", Kind::Linked, 15.0f, 1.0f, 8, 0, false, 0.0f, 0.0f},
      // Queued neighbours still count.
      {"queued neighbour", Kind::Same, 15.0f, 1.0f, 7, kObjectQueued, false, -c * 5.0f, c * 5.0f},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Entity* s = make(100.0f, 100.0f, 7);
    Entity* o = make(100.0f + t.dx, 100.0f, t.other_type);
    o->flags |= t.other_flags;
    if (t.linked) s->owner_link = o;
    request(t.kind, s, 32.0f, t.strength);
    entity_jobs_run_all();
    EXPECT_FLOAT_EQ(s->velocity.x, t.s_dx);
    EXPECT_FLOAT_EQ(o->velocity.x, t.o_dx);
    EXPECT_EQ(s->velocity.y, 0.0f);
    EXPECT_EQ(o->velocity.y, 0.0f);
    entities.clear();
  }
}

TEST_F(GridQueryTest, CoincidingCentresGetIndependentNudgesFromTheWorkersGenerator) {
  struct Case {
    const char* name;
    Kind kind;
    bool linked;
    bool other_nudged;
  };
  const Case cases[] = {
      {"same type", Kind::Same, false, true},
      {"linked target keeps still", Kind::Linked, true, false},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Entity* s = make(200.0f, 200.0f, 7);
    Entity* o = make(200.0f, 200.0f, 7);
    if (t.linked) s->owner_link = o;
    RandomMt19937 expected = entity_worker_random();
    const RandomMt19937 main_before = game_random();
    Vec4 a, b;
    random_vector(&a, &expected, 1.0f);
    random_vector(&b, &expected, 1.0f);
    request(t.kind, s, 8.0f, 1.0f);
    entity_jobs_run_all();
    EXPECT_EQ(s->velocity.x, a.x);
    EXPECT_EQ(s->velocity.z, a.z);
    EXPECT_EQ(o->velocity.x, t.other_nudged ? b.x : 0.0f);
    EXPECT_EQ(o->velocity.y, t.other_nudged ? b.y : 0.0f);
    EXPECT_NE(a.x, b.x);
    // The main thread's generator is not drawn from.
    EXPECT_EQ(std::memcmp(&main_before, &game_random(), sizeof main_before), 0);
    entities.clear();
  }
}

TEST_F(GridQueryTest, TheSearchSquareCoversItsCellsAndWrapsAt1024) {
  struct Case {
    const char* name;
    float s_x, o_x;
    float search;
    bool pushed;
  };
  const Case cases[] = {
      {"radius 0 sees only its own cell", 31.0f, 33.0f, 0.0f, false},
      {"a larger square sees the next cell", 31.0f, 33.0f, 5.0f, true},
      {"across 1024 the far side's cells are searched", 1020.0f, 1030.0f, 10.0f, true},
      {"the wrap's candidates are tested at their true distance", 1020.0f, 6.0f, 10.0f, false},
      {"negative coordinates wrap too", -2.0f, 3.0f, 4.0f, true},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Entity* s = make(t.s_x, 10.0f, 7);
    Entity* o = make(t.o_x, 10.0f, 7);
    entity_grid_query_job(s, t.search, 1.0f);
    entity_jobs_run_all();
    EXPECT_EQ(s->velocity.x != 0.0f, t.pushed);
    EXPECT_EQ(o->velocity.x != 0.0f, t.pushed);
    entities.clear();
  }
}

TEST_F(GridQueryTest, TheWalkSkipsQueuedAndFixedEntitiesButKeepsTheirRequests) {
  const uint32_t skip[] = {kObjectQueued, kObjectParticipant};
  for (uint32_t flag : skip) {
    SCOPED_TRACE(flag);
    Entity* s = make(300.0f, 300.0f, 7);
    Entity* o = make(310.0f, 300.0f, 7);
    entity_grid_query_job(s, 16.0f, 1.0f);
    entity_grid_query_job_solid(s, 16.0f, 1.0f);
    s->flags |= flag;
    entity_jobs_run_all();
    EXPECT_EQ(s->query_state, 1u);
    EXPECT_EQ(s->solid_query_state, 1u);
    EXPECT_EQ(o->velocity.x, 0.0f);
    s->flags &= ~flag;
    entity_jobs_run_all();
    EXPECT_EQ(s->query_state, 0u);
    EXPECT_EQ(s->solid_query_state, 0u);
    // Both ran: two pushes of C x 10 each.
    EXPECT_FLOAT_EQ(o->velocity.x, 2.0f * ec::kPartnerShare * 10.0f);
    entities.clear();
  }
}

TEST_F(GridQueryTest, TwoRequestersPushEachOtherTwice) {
  Entity* a = make(400.0f, 400.0f, 7);
  Entity* b = make(412.0f, 400.0f, 7);
  entity_grid_query_job(a, 16.0f, 1.0f);
  entity_grid_query_job(b, 16.0f, 1.0f);
  entity_jobs_run_all();
  EXPECT_FLOAT_EQ(a->velocity.x, -2.0f * ec::kPartnerShare * 8.0f);
  EXPECT_FLOAT_EQ(b->velocity.x, 2.0f * ec::kPartnerShare * 8.0f);
}


// A searcher that stands past the edge of the cell it is in, whose square
// misses that cell, and the next searcher of its type in that cell, within
// reach of it: the second's pushes reach the first's motion, so the first's
// own are added before them, as the list walk adds them.
TEST_F(GridQueryTest, AStraySearcherIsMovedInTheListWalksOrder) {
  const auto walked = [&](bool copy) {
    entities.clear();
    Entity* a = make(300.0f, 300.0f, 7);
    Entity* b = make(318.0f, 300.0f, 7);
    make(330.0f, 300.0f, 7);
    // Out of its cell's column, not moved to the next one.
    a->position.x = 322.0f;
    for (auto& e : entities) entity_grid_query_job(e.get(), 1.0f, 1.0f);
    mt19937_seed(&entity_worker_random(), 5);
    copy ? entity_jobs_run_all() : entity_jobs_walk();
    EXPECT_NE(b->velocity.x, 0.0f);
    std::vector<Vec4> out;
    for (auto& e : entities) out.push_back(e->velocity);
    return out;
  };
  const std::vector<Vec4> listed = walked(false), copied = walked(true);
  for (size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(std::memcmp(&listed[i], &copied[i], sizeof(Vec4)), 0) << i;
}

// A held query and the next one meet in one cell: the next one's run of
// every length, then a few of another type, then the start of the held
// one's run there (its searcher stands in the next cell). The next one's
// last step works out lanes past its run's end where the held one's pushes
// wait, so at every gap the two must be paired only when those lanes miss
// them: the copy's walk at each width moves as the list walk does. One
// query before them reaches only the held one's searcher's cell, so it is
// settled when the held one comes, and a pairing of the next one with it
// would be wrong.
TEST_F(GridQueryTest, AHeldQueryKeepsItsPushesFromTheNextOnesLastStep) {
  const SweepLanes widths[] = {SweepLanes::Widest, SweepLanes::Eight, SweepLanes::Four, SweepLanes::One};
  const int runs[] = {2, 8, 9, 16, 17, 25};
  RandomMt19937 random;
  mt19937_seed(&random, 41);
  const auto jitter = [&] { return random_float_scaled(&random, 1.0f); };
  for (const int run : runs) {
    for (int gap = 0; gap <= 16; ++gap) {
      SCOPED_TRACE(testing::Message() << run << " " << gap);
      entities.clear();
      Entity* first = make(556.0f + jitter(), 520.0f + jitter(), 9, 4.0f);
      // The held one's searcher next in the walk, of its type alone in its
      // cell but for the first.
      Entity* held = make(546.0f + jitter(), 520.0f + jitter(), 9, 4.0f);
      // The next one's searcher first in its run, so that its last step
      // holds a neighbour.
      Entity* next = make(520.0f + jitter(), 520.0f + jitter(), 7, 2.0f);
      for (int i = 1; i < run; ++i) make(520.0f + jitter(), 520.0f + jitter(), 7, 2.0f);
      for (int i = 0; i < gap; ++i) make(514.0f + jitter(), 540.0f + jitter(), 8, 2.0f);
      for (int i = 0; i < 3; ++i) make(542.0f + jitter(), 520.0f + jitter(), 9, 2.0f);
      const float k_held = mt19937_next(&random) % 2 ? 1.0f : 0.5f;
      const auto walked = [&](bool copy) {
        for (auto& e : entities) e->velocity = Vec4{};
        entity_grid_query_job(first, 2.0f, 1.0f);
        entity_grid_query_job(held, 4.0f, k_held);
        entity_grid_query_job(next, 4.0f, 1.0f);
        copy ? entity_jobs_run_all() : entity_jobs_walk();
        std::vector<Vec4> out;
        for (auto& e : entities) out.push_back(e->velocity);
        return out;
      };
      const std::vector<Vec4> listed = walked(false);
      EXPECT_NE(held->velocity.x, 0.0f);
      EXPECT_NE(next->velocity.x, 0.0f);
      for (SweepLanes lanes : widths) {
        SCOPED_TRACE(int(lanes));
        entity_grid_sweep_lanes_limit(lanes);
        const std::vector<Vec4> copied = walked(true);
        for (size_t i = 0; i < listed.size(); ++i)
          EXPECT_EQ(std::memcmp(&listed[i], &copied[i], sizeof(Vec4)), 0) << i;
      }
      entity_grid_sweep_lanes_limit(SweepLanes::Widest);
    }
  }
  entities.clear();
}

// A run of one type followed in its cell by records of another standing on
// a searcher, or with a NaN in their place: the last step of the searcher's
// sweep reads those past its run's end, which must neither push nor stop
// it, while a neighbour of its own type that coincides still nudges. At
// each width, for a strength of 1 and another, the copy's walk moves as the
// list walk does, bit for bit, with the same draws of the generator.
TEST_F(GridQueryTest, TheLanesPastARunsEndMoveNothing) {
  struct Case {
    uint32_t seed;
    int run;     // of the searchers' type
    int after;   // records of another type after it
    bool nan;    // those have a NaN in their place, else stand on a searcher
    bool twin;   // one of the run stands on another of it
    float k;
  };
  const Case cases[] = {
      {51, 1, 7, false, false, 1.0f}, {52, 2, 6, false, false, 1.0f}, {53, 7, 1, false, false, 0.5f},
      {54, 8, 7, false, true, 1.0f},  {55, 9, 7, true, false, 1.0f},  {56, 12, 4, false, true, 0.5f},
      {57, 15, 8, true, true, 1.0f},  {58, 16, 3, false, false, 1.0f}, {59, 17, 7, false, true, 1.0f},
      {60, 23, 5, true, false, 0.5f}, {61, 3, 2, false, true, 1.0f},  {62, 31, 7, false, false, 0.5f},
  };
  const SweepLanes widths[] = {SweepLanes::Widest, SweepLanes::Eight, SweepLanes::Four, SweepLanes::One};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    RandomMt19937 random;
    mt19937_seed(&random, c.seed);
    const auto jitter = [&] { return random_float_scaled(&random, 1.0f); };
    entities.clear();
    std::vector<Entity*> run;
    for (int i = 0; i < c.run; ++i) run.push_back(make(520.0f + jitter(), 520.0f + jitter(), 7, 2.0f));
    if (c.twin && c.run > 1) {
      run[1]->position = run[0]->position;
      run[1]->update_after_move();
    }
    for (int i = 0; i < c.after; ++i) {
      const Entity* on = run[mt19937_next(&random) % run.size()];
      Entity* e = make(on->position.x, on->position.y, 9, 2.0f);
      if (c.nan) e->position.w = std::numeric_limits<float>::quiet_NaN();
    }
    const auto walked = [&](bool copy) {
      for (auto& e : entities) e->velocity = Vec4{};
      for (Entity* e : run) entity_grid_query_job(e, 5.0f, c.k);
      mt19937_seed(&entity_worker_random(), c.seed + 1);
      copy ? entity_jobs_run_all() : entity_jobs_walk();
      std::vector<Vec4> out;
      for (auto& e : entities) out.push_back(e->velocity);
      return std::make_pair(out, entity_worker_random());
    };
    const auto listed = walked(false);
    if (c.run > 1) {
      EXPECT_NE(run[0]->velocity.x, 0.0f);
    }
    for (SweepLanes lanes : widths) {
      SCOPED_TRACE(int(lanes));
      entity_grid_sweep_lanes_limit(lanes);
      const auto copied = walked(true);
      for (size_t i = 0; i < listed.first.size(); ++i)
        EXPECT_EQ(std::memcmp(&listed.first[i], &copied.first[i], sizeof(Vec4)), 0) << i;
      EXPECT_EQ(std::memcmp(&listed.second, &copied.second, sizeof(RandomMt19937)), 0);
    }
    entity_grid_sweep_lanes_limit(SweepLanes::Widest);
  }
  entities.clear();
}

// Seeded crowds of mixed types, some coinciding, some fixed, every kind of
// query requested, some standing off the plane, some apart in their fourth
// coordinate alone, a few with a NaN or an infinity in their radius or
// position, some having moved between cells or gone before the walk, some
// out of the grid while they ask: the worker's walk over its copy of the
// cells, at each width of its scan, ends with the same motion, bit for
// bit, and the same draws of its generator, as each query walking the
// cells' lists. Some reach over many cells; in some every one asks for the
// same-type query alone, so that such queries follow one another.
TEST_F(GridQueryTest, TheWalkOverItsCopyMovesAsTheListWalkDoes) {
  // Bit for bit, but any NaN as any other: which NaN an operation passes on
  // follows the order of its operands, which the compiler may swap.
  const auto same = [](const Vec4& a, const Vec4& b) {
    const float fa[] = {a.x, a.y, a.z, a.w}, fb[] = {b.x, b.y, b.z, b.w};
    for (int i = 0; i < 4; ++i)
      if (!(std::isnan(fa[i]) && std::isnan(fb[i])) && std::memcmp(&fa[i], &fb[i], sizeof(float)) != 0) return false;
    return true;
  };
  struct Case {
    uint32_t seed;
    int count;
    float spread;  // half the side of the square they stand in
    uint32_t types;
    float depth;  // half the range of their heights
    int odd;      // every odd-th one has a NaN or an infinity (0: none)
    int churn = 0;  // this many moves or removals after the crowd is made
    int loose = 0;  // every loose-th one leaves the grid's cells (0: none)
    int32_t stride = 1;  // between type numbers (256: all share their low byte)
    float reach = 0.0f;  // added to each query's reach (wide: many cells)
    bool same_only = false;  // every one asks for the same-type query alone
    float lift = 0.0f;       // half the range of their fourth coordinate
  };
  const Case cases[] = {
      {1, 2, 4.0f, 1, 0.0f, 0},     {2, 60, 20.0f, 2, 0.0f, 0},    {3, 300, 60.0f, 5, 0.0f, 0},
      {4, 200, 600.0f, 3, 0.0f, 0}, {5, 120, 8.0f, 1, 0.0f, 0},    {6, 1000, 90.0f, 12, 0.0f, 0},
      {7, 800, 40.0f, 20, 6.0f, 0}, {8, 400, 520.0f, 4, 2.0f, 0},  {9, 500, 30.0f, 2, 0.0f, 0},
      {10, 700, 24.0f, 3, 0.0f, 0}, {11, 250, 16.0f, 2, 1.0f, 9},  {12, 90, 6.0f, 1, 0.0f, 4},
      {13, 37, 3.0f, 1, 0.0f, 0},   {14, 600, 70.0f, 6, 0.0f, 17}, {15, 500, 30.0f, 3, 0.0f, 0, 900},
      {16, 300, 12.0f, 2, 0.0f, 0, 400},
      {17, 400, 20.0f, 2, 0.0f, 0, 0, 5},
      {18, 300, 12.0f, 1, 0.0f, 7, 200, 3},
      {19, 400, 20.0f, 6, 0.0f, 0, 0, 0, 256},
      {20, 2000, 6.0f, 600, 0.0f, 0},
      {21, 1500, 300.0f, 2, 0.0f, 0, 0, 0, 1, 90.0f},
      {22, 900, 500.0f, 3, 4.0f, 7, 300, 0, 1, 160.0f},
      {23, 800, 30.0f, 2, 0.0f, 0, 0, 0, 1, 0.0f, true},
      {24, 600, 40.0f, 3, 1.0f, 11, 200, 7, 1, 0.0f, true},
      {25, 1200, 120.0f, 5, 0.0f, 0, 0, 0, 1, 40.0f, true},
      {26, 701, 30.0f, 3, 4.0f, 0, 0, 0, 1, 0.0f, true, 3.0f},
      {27, 400, 400.0f, 2, 0.0f, 13, 100, 0, 1, 0.0f, false, 2.0f},
  };
  const SweepLanes widths[] = {SweepLanes::Widest, SweepLanes::Eight, SweepLanes::Four, SweepLanes::One};
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN(), kInf = std::numeric_limits<float>::infinity();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    RandomMt19937 random;
    mt19937_seed(&random, c.seed);
    for (int i = 0; i < c.count; ++i) {
      // Every eighth one stands on the one before it.
      const bool on_last = i > 0 && mt19937_next(&random) % 8 == 0;
      const float x = on_last ? entities.back()->position.x : 512.0f + random_float_scaled(&random, c.spread);
      const float y = on_last ? entities.back()->position.y : 512.0f + random_float_scaled(&random, c.spread);
      const float z = on_last || c.depth == 0.0f ? 0.0f : random_float_scaled(&random, c.depth);
      Entity* e = make(x, y, int32_t(7 + mt19937_next(&random) % c.types * uint32_t(c.stride)), 1.0f + random_float_upto(&random, 6.0f));
      e->position.z = z;
      if (c.lift != 0.0f) e->position.w = 1.0f + random_float_scaled(&random, c.lift);
      if (mt19937_next(&random) % 10 == 0) e->flags |= kObjectParticipant;
      if (c.odd && i % c.odd == 1) {
        const uint32_t which = mt19937_next(&random) % 4;
        if (which == 0) e->radius = kNaN;
        if (which == 1) e->radius = kInf;
        if (which == 2) e->position.w = kNaN;
        if (which == 3) e->position.z = -kInf;
      }
    }
    for (int i = 0; i < c.churn; ++i) {
      const uint32_t pick = mt19937_next(&random);
      const size_t at = (pick >> 4) % entities.size();
      if (pick % 3 == 0) {
        entities.erase(entities.begin() + ptrdiff_t(at));
      } else {
        Entity* e = entities[at].get();
        e->position.x = 512.0f + random_float_scaled(&random, c.spread);
        e->position.y = 512.0f + random_float_scaled(&random, c.spread);
        e->update_after_move();
      }
    }
    for (size_t i = 0; c.loose && i < entities.size(); i += size_t(c.loose)) {
      Entity* e = entities[i].get();
      if (e->cell_index < 0) continue;
      entity_grid_cell_unlink(e->cell_index, &e->cell_link, &e->cell_slot);
      e->cell_index = -1;
    }
    const auto request_all = [&] {
      RandomMt19937 pick;
      mt19937_seed(&pick, c.seed + 100);
      for (auto& e : entities) {
        e->velocity = Vec4{};
        const uint32_t w = mt19937_next(&pick);
        const float r = 4.0f + float(w % 30) + c.reach;
        if (c.same_only) {
          entity_grid_query_job(e.get(), r, 0.5f * float(1 + w % 4));
          continue;
        }
        if (w & 0x100) entity_grid_query_job(e.get(), r, 1.0f);
        if (w & 0x200) entity_grid_query_job_solid(e.get(), r, 0.5f);
        if (w & 0x400) {
          e->owner_link = entities[mt19937_next(&pick) % entities.size()].get();
          entity_grid_query_job_linked(e.get(), r, 2.0f, e->owner_link);
        }
      }
      mt19937_seed(&entity_worker_random(), c.seed + 200);
    };
    request_all();
    entity_jobs_walk();
    std::vector<Vec4> walked;
    for (auto& e : entities) walked.push_back(e->velocity);
    const RandomMt19937 drawn = entity_worker_random();
    bool moved = false;
    for (const Vec4& v : walked) moved = moved || v.x != 0.0f;
    EXPECT_EQ(moved, c.count > 2 || c.spread < 8.0f);

    for (SweepLanes lanes : widths) {
      SCOPED_TRACE(int(lanes));
      entity_grid_sweep_lanes_limit(lanes);
      request_all();
      entity_jobs_run_all();
      for (size_t i = 0; i < entities.size(); ++i) EXPECT_TRUE(same(walked[i], entities[i]->velocity)) << i;
      EXPECT_EQ(std::memcmp(&drawn, &entity_worker_random(), sizeof drawn), 0);
    }
    entity_grid_sweep_lanes_limit(SweepLanes::Widest);
    entities.clear();
  }
}

// Seeded crowds walked round after round, some entering, leaving the grid's
// cells, moving between cells or dying between one walk and the next, the
// walk starting from motions already set: each round the worker's walk over
// its copy, run directly or as a posted job, ends with the same motion, bit
// for bit, and the same draws of its generator, as each query walking the
// cells' lists.
TEST_F(GridQueryTest, TheWalkOverEachRoundsCopyMovesAsTheListWalkDoes) {
  struct Case {
    uint32_t seed;
    int count;
    float spread;
    uint32_t types;
    int rounds;
    int changes;     // entities made, moved, unlinked or gone between rounds
    bool same_only;  // every one asks for the same-type query alone
  };
  const Case cases[] = {
      {31, 300, 20.0f, 1, 6, 40, true},   {32, 600, 40.0f, 3, 6, 120, true}, {33, 500, 24.0f, 2, 5, 200, false},
      {34, 900, 200.0f, 6, 4, 300, false}, {35, 200, 6.0f, 2, 8, 30, true},   {36, 1000, 60.0f, 12, 3, 500, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    RandomMt19937 random;
    mt19937_seed(&random, c.seed);
    const auto place = [&] {
      return Vec4{512.0f + random_float_scaled(&random, c.spread), 512.0f + random_float_scaled(&random, c.spread),
                  0.0f, 1.0f};
    };
    const auto add = [&] {
      const Vec4 at = place();
      const auto type = int32_t(7 + mt19937_next(&random) % c.types);
      Entity* e = make(at.x, at.y, type, 1.0f + random_float_upto(&random, 6.0f));
      if (mt19937_next(&random) % 12 == 0) e->flags |= kObjectParticipant;
    };
    for (int i = 0; i < c.count; ++i) add();
    for (int round = 0; round < c.rounds; ++round) {
      SCOPED_TRACE(round);
      // The motions each walk starts from, and the requests it runs.
      std::vector<Vec4> start;
      for (size_t i = 0; i < entities.size(); ++i) {
        const float f = float(mt19937_next(&random) % 7) - 3.0f;
        start.push_back(Vec4{f, -f, 0.5f * f, 0.0f});
      }
      const uint32_t pick_seed = mt19937_next(&random);
      const auto request_all = [&] {
        RandomMt19937 pick;
        mt19937_seed(&pick, pick_seed);
        for (size_t i = 0; i < entities.size(); ++i) {
          Entity* e = entities[i].get();
          e->velocity = start[i];
          // No link left over to one gone since.
          e->owner_link = nullptr;
          const uint32_t w = mt19937_next(&pick);
          const float r = 4.0f + float(w % 24);
          if (c.same_only || (w & 0x100)) entity_grid_query_job(e, r, 0.5f * float(1 + w % 4));
          if (c.same_only) continue;
          if (w & 0x200) entity_grid_query_job_solid(e, r, 0.5f);
          if (w & 0x400) {
            e->owner_link = entities[mt19937_next(&pick) % entities.size()].get();
            entity_grid_query_job_linked(e, r, 2.0f, e->owner_link);
          }
        }
        mt19937_seed(&entity_worker_random(), pick_seed + 1);
      };
      request_all();
      entity_jobs_walk();
      std::vector<Vec4> walked;
      for (auto& e : entities) walked.push_back(e->velocity);
      const RandomMt19937 drawn = entity_worker_random();
      request_all();
      // Every other round as a posted job, which walks the members as the
      // post found them.
      if (round % 2) {
        const uint8_t threaded = entity_worker_threaded;
        entity_worker_threaded = 0;
        entity_job_start();
        entity_job_finish();
        entity_worker_threaded = threaded;
      } else {
        entity_jobs_run_all();
      }
      for (size_t i = 0; i < entities.size(); ++i)
        EXPECT_EQ(std::memcmp(&walked[i], &entities[i]->velocity, sizeof(Vec4)), 0) << i;
      EXPECT_EQ(std::memcmp(&drawn, &entity_worker_random(), sizeof drawn), 0);
      for (int k = 0; k < c.changes; ++k) {
        const uint32_t w = mt19937_next(&random);
        const size_t at = (w >> 3) % entities.size();
        Entity* e = entities[at].get();
        switch (w % 4) {
          case 0:
            add();
            break;
          case 1:
            entities.erase(entities.begin() + ptrdiff_t(at));
            break;
          case 2: {
            const Vec4 to = place();
            e->position.x = to.x;
            e->position.y = to.y;
            e->update_after_move();
            break;
          }
          default:
            if (e->cell_index >= 0) {
              entity_grid_cell_unlink(e->cell_index, &e->cell_link, &e->cell_slot);
              e->cell_index = -1;
            }
            break;
        }
      }
    }
    entities.clear();
  }
}

}  // namespace
}  // namespace vantor
