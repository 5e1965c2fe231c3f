// The hit wave: construction (list, frame, first radius, first pass, kind
// parameters), growth by the frame step up to the maximum and the one
// removal, the grid collection of modes 3 and 6 over wrapped and full-span
// cell ranges, the records of each mode, mode 1's rationing of the flags,
// waves made inside a delivery, the best-count statistic and the exit-time
// deletion of the waves still alive.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include "entities/participants/participant.h"
#include "hit_wave_fixture.h"

namespace vantor {
namespace {

namespace hc = hit_wave_constants;
using testing::HitEntry;
using testing::HitWaveTest;
using testing::Recorder;

void expect_record(const HitRecord& r, const WorldObject* source, const WorldObject* owner, uint32_t kind,
                   uint32_t flags) {
  EXPECT_EQ(r.source, source);
  EXPECT_EQ(r.owner, owner);
  EXPECT_EQ(r.kind, kind);
  EXPECT_EQ(r.flags, flags);
}

TEST_F(HitWaveTest, AWaveIsBuiltLinkedAndTunedByItsParameters) {
  const Vec4 at{10, 20, 0, 1};
  Recorder* source = recorder({40, 40, 0, 1}, 1.0f);
  source->direction = Vec4{0, 1, 0, 0};
  Recorder* owner = recorder({-40, 40, 0, 1}, 1.0f);
  HitWave* first = wave(at, owner, 6, source, 8.0f, 4.0f);
  HitWave* second = wave(at, nullptr, 3, nullptr, 8.0f, 4.0f);

  // Newest last in both lists.
  EXPECT_EQ(hit_wave_list.next, &first->wave_node);
  EXPECT_EQ(hit_wave_list.previous, &second->wave_node);
  EXPECT_EQ(first->wave_node.next, &second->wave_node);
  EXPECT_EQ(world_object_list().previous, &second->list_node);

  EXPECT_EQ(first->type_number, hc::kHitWaveType);
  EXPECT_STREQ(first->definition_name, hc::kDefinitionName);
  EXPECT_EQ(first->owner_link, owner);
  EXPECT_EQ(first->collection_mode, 6u);
  EXPECT_TRUE(first->flags & hc::kWaveFlag);
  EXPECT_TRUE(first->exemption & hc::kWaveExemption);
  EXPECT_EQ(first->hit_count, 0u);
  for (float t : first->tint) EXPECT_EQ(t, 1.0f);
  EXPECT_EQ(first->radius, 2.0f);  // growth x step
  EXPECT_EQ(first->position.x, 10.0f);
  EXPECT_EQ(first->position.w, 1.0f);

  // The source's frame: its direction, its side, the field's normal, its place.
  const float want[4][4] = {{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {40, 40, 0, 1}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(first->source_frame.m[r][c], want[r][c]) << r << ", " << c;
  // Neither source nor owner: the identity.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(second->source_frame.m[r][c], r == c ? 1.0f : 0.0f);
  // Owner alone: the owner's frame.
  HitWave* third = wave(at, owner, 7, nullptr, 8.0f, 4.0f);
  EXPECT_EQ(third->source_frame.m[3][0], -40.0f);

  // The block named by the definition name: scale, colours and radii.
  EXPECT_EQ(first->scale_x, 3.0f);
  EXPECT_EQ(first->scale_z, 3.0f);
  EXPECT_EQ(first->colour_b[2], 1.1f);
  EXPECT_EQ(first->colour_b[3], 1.0f);
  EXPECT_EQ(first->colour_d[3], 0.8f);
  EXPECT_EQ(first->WorldObject::radius, 6.0f);
  EXPECT_EQ(first->outer_radius, 9.0f);
  EXPECT_EQ(first->spawn_duration, 0.25f);
  EXPECT_EQ(first->radius, 2.0f);  // the wave's own radius is not the block's
  // Its world matrix, from its place on the field.
  EXPECT_EQ(first->local_matrix.m[3][0], 10.0f);
  EXPECT_EQ(first->local_matrix.m[3][1], 20.0f);
  EXPECT_EQ(first->local_matrix.m[2][2], 1.0f);

  world_object_delete(second, 1);
  EXPECT_EQ(first->wave_node.next, &third->wave_node);
  EXPECT_EQ(third->wave_node.previous, &first->wave_node);
}

TEST_F(HitWaveTest, AMode6WaveHitsEachObjectInReachOncePerStepAndLeavesOnceAtItsMaximum) {
  const Vec4 c{100, 100, 0, 1};
  struct Case {
    Vec4 at;
    float radius;
    uint32_t flags;
    int32_t type;
    int hits;  // of the passes at radii 2, 4 and 6
  } cases[] = {
      {{101, 100, 0, 1}, 0.5f, 0, 20, 3},     // in reach from the first pass
      {{103, 100, 0, 1}, 1.0f, 0, 20, 3},     // exactly radius + own radius at the first pass
      {{100, 104.5f, 0, 1}, 0.5f, 0, 20, 2},  // from the second pass
      {{106, 100, 0, 1}, 0.0f, 0, 20, 1},     // only at the maximum
      {{100, 100, 7, 1}, 0.5f, 0, 20, 0},     // z counts: too far off
      {{107, 100, 0, 1}, 0.5f, 0, 20, 0},     // never in reach
      {{100, 100, 0, 1}, 1.0f, 0x2, 58, 3},   // neither bit 0x2 nor type 58 is passed over by mode 6
      {{100, 100, 0, 1}, 1.0f, 0x1, 20, 0},   // queued
      {{100, 100, 0, 1}, 1.0f, 0x10, 20, 0},
      {{100, 100, 0, 1}, 1.0f, 0x40, 20, 0},
      {{100, 100, 0, 1}, 1.0f, 0x200, 20, 0},
      {{100, 100, 0, 1}, 1.0f, 0x8000, 20, 0},
  };
  std::vector<Recorder*> objects;
  for (const Case& k : cases) objects.push_back(recorder(k.at, k.radius, k.flags, k.type));
  Recorder* owner = recorder({-300, -300, 0, 1}, 0.0f);
  services.step = 0.5f;
  HitWave* w = wave(c, owner, 6, nullptr, 6.0f, 4.0f);
  std::vector<float> radii = {w->radius};
  for (int step = 0; step < 3; ++step) {
    w->update();
    radii.push_back(w->radius);
  }
  EXPECT_EQ(radii, (std::vector<float>{2, 4, 6, 6}));
  for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(objects[i]->hits_in(log), cases[i].hits) << "object " << i;
  for (const HitEntry& e : log) expect_record(e.record, w, owner, hc::kAreaCause, 0);
  // At its maximum the wave queues its removal once, without a further pass.
  ASSERT_EQ(services.queued, (std::vector<WorldObject*>{w}));
  const size_t hits = log.size();
  w->update();
  EXPECT_EQ(services.queued.size(), 1u);
  EXPECT_EQ(log.size(), hits);
  // Within one pass the objects come in collection order: their cell's list order.
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0].who, objects[0]);
  EXPECT_EQ(log[1].who, objects[1]);
  EXPECT_EQ(log[2].who, objects[6]);
  world_object_delete(w, 1);
  EXPECT_TRUE(object_list_empty(hit_wave_list));
}

TEST_F(HitWaveTest, Mode3PassesOverType58) {
  const Vec4 c{50, 50, 0, 1};
  Recorder* plain = recorder({50, 50, 0, 1}, 1.0f, 0, 20);
  Recorder* skipped = recorder({50, 51, 0, 1}, 1.0f, 0, 58);
  Recorder* flagged = recorder({51, 50, 0, 1}, 1.0f, 0x8000, 20);
  HitWave* w = wave(c, nullptr, 3, nullptr, 4.0f, 4.0f);
  EXPECT_EQ(hit_order(), (std::vector<Recorder*>{plain}));
  expect_record(log[0].record, w, nullptr, hc::kAreaCause, 0);
  EXPECT_EQ(skipped->hits_in(log) + flagged->hits_in(log), 0);
}

TEST_F(HitWaveTest, TheRadiusGrowsByTheStepUpToTheMaximum) {
  struct Case {
    float maximum, growth, step;
    std::vector<float> radii;  // after construction, then after each update until removal
  } cases[] = {
      {5, 4, 0.5f, {2, 4, 5}},             // the last step is cut to the maximum
      {5, 0, 0.5f, {0, 0, 0, 0}},          // no growth: never done
      {0, 4, 0.5f, {0}},                   // done at once
      {1, 4, 0.5f, {1}},                   // a first step above the maximum is cut
      {-1, 4, 0.5f, {-1}},
      {3, 1.0f / 3.0f, 3.0f, {1, 2, 3}},
  };
  for (const Case& k : cases) {
    services.step = k.step;
    services.queued.clear();
    HitWave* w = wave({0, 0, 0, 1}, nullptr, 6, nullptr, k.maximum, k.growth);
    std::vector<float> radii = {w->radius};
    for (size_t i = 1; i < k.radii.size(); ++i) {
      w->update();
      radii.push_back(w->radius);
    }
    EXPECT_EQ(radii, k.radii) << k.maximum << " " << k.growth;
    const bool done = !(k.maximum > k.radii.back());
    w->update();
    EXPECT_EQ(services.queued.size(), done ? 1u : 0u) << k.maximum << " " << k.growth;
    world_object_delete(w, 1);
  }
  // The fused step: radius + growth x step rounded once.
  services.step = 0.1f;
  services.queued.clear();
  HitWave* w = wave({0, 0, 0, 1}, nullptr, 7, nullptr, 100.0f, 0.3f);
  const float first = w->radius;
  w->update();
  EXPECT_EQ(w->radius, std::fma(0.3f, 0.1f, first));
}

TEST_F(HitWaveTest, AWaveWithoutACollectionGrowsAndVanishesWithoutAHit) {
  Recorder* at_centre = recorder({0, 0, 0, 1}, 5.0f);
  // Modes 7 and above have no routine.
  for (uint32_t mode : {7u, 8u, 0xFFFFFFFFu}) {
    services.queued.clear();
    HitWave* w = wave({0, 0, 0, 1}, nullptr, mode, nullptr, 3.0f, 4.0f);
    w->update();
    EXPECT_EQ(w->radius, 3.0f);
    w->update();
    EXPECT_EQ(services.queued, (std::vector<WorldObject*>{w})) << mode;
    world_object_delete(w, 1);
  }
  EXPECT_EQ(at_centre->hits_in(log), 0);
}

TEST_F(HitWaveTest, EachModeBuildsItsRecordTheModeFourSourceIsTheWave) {
  recorder({0.5f, 0, 0, 1}, 0.0f);  // in reach of every mode
  Recorder* owner = recorder({-500, -500, 0, 1}, 0.0f);
  struct Case {
    uint32_t mode, kind;
  } cases[] = {{0, hc::kCountingCause}, {1, hc::kAreaCause}, {2, hc::kAreaCause}, {4, hc::kAreaCause}};
  for (const Case& k : cases) {
    HitWave* w = wave({0, 0, 0, 1}, owner, k.mode, nullptr, 3.0f, 4.0f);
    log.clear();
    hit_wave_pass(w);
    ASSERT_EQ(log.size(), 1u) << k.mode;
    expect_record(log[0].record, w, owner, k.kind, 0);
    EXPECT_TRUE(hit_collect_buffer.empty());
    world_object_delete(w, 1);
  }
}

TEST_F(HitWaveTest, ModeOneRationsTheFullEffectsToTwoObjects) {
  HitWave* rationed = wave({0, 0, 0, 1}, nullptr, 1, nullptr, 3.0f, 4.0f);
  HitWave* plain = wave({0, 0, 0, 1}, nullptr, 6, nullptr, 3.0f, 4.0f);
  Recorder* other_source = recorder({900, 900, 0, 1}, 0.0f);
  other_source->type_number = hc::kHitWaveType;  // a type number alone does not make a wave
  struct Case {
    int count;
    std::vector<int> full;  // the indices that get flags 0
  } cases[] = {{1, {0}}, {2, {0}}, {3, {0, 2}}, {5, {0, 4}}, {7, {0, 4}}, {8, {0}}, {15, {0, 8}}, {16, {0}},
               {20, {0, 16}}, {40, {0, 16}}};
  std::vector<Recorder*> objects;
  for (int i = 0; i < 40; ++i) objects.push_back(recorder({float(600 + i), 600, 0, 1}, 0.0f));
  for (const Case& k : cases) {
    log.clear();
    for (int i = 0; i < k.count; ++i) hit_collect_add(objects[size_t(i)]);
    HitRecord record{rationed, nullptr, hc::kAreaCause, 0};
    hit_list_deliver(&record);
    ASSERT_EQ(log.size(), size_t(k.count));
    for (int i = 0; i < k.count; ++i) {
      const bool full = std::find(k.full.begin(), k.full.end(), i) != k.full.end();
      EXPECT_EQ(log[size_t(i)].record.flags, full ? 0u : hc::kRationedFlags) << k.count << " objects, entry " << i;
      EXPECT_EQ(log[size_t(i)].who, objects[size_t(i)]);
    }
  }
  // Other sources leave the flags as given.
  for (WorldObject* source : {static_cast<WorldObject*>(plain), static_cast<WorldObject*>(other_source),
                              static_cast<WorldObject*>(nullptr)}) {
    log.clear();
    for (int i = 0; i < 5; ++i) hit_collect_add(objects[size_t(i)]);
    HitRecord record{source, nullptr, hc::kAreaCause, 5};
    hit_list_deliver(&record);
    ASSERT_EQ(log.size(), 5u);
    for (const HitEntry& e : log) EXPECT_EQ(e.record.flags, 5u);
  }
}

TEST_F(HitWaveTest, AWaveMadeInsideADeliveryLeavesTheOuterDeliveriesWhole) {
  Recorder* owner = recorder({-800, -800, 0, 1}, 0.0f);
  Recorder* inner_owner = recorder({-700, -800, 0, 1}, 0.0f);
  // The outer wave at (200, 200) reaches a, maker and b; the inner one, made
  // by maker's handler at (260, 200), reaches b and far.
  Recorder* a = recorder({198, 200, 0, 1}, 1.0f);
  Recorder* maker = recorder({200, 200, 0, 1}, 1.0f);
  Recorder* b = recorder({230, 200, 0, 1}, 1.0f);
  Recorder* far = recorder({262, 200, 0, 1}, 1.0f);
  Recorder* late = recorder({900, 100, 0, 1}, 0.0f);
  HitWave* inner = nullptr;
  bool made = false;
  maker->on_hit = [&](Recorder*, const HitRecord*) {
    if (made) return;
    made = true;
    inner = wave({260, 200, 0, 1}, inner_owner, 6, nullptr, 40.0f, 80.0f);
    hit_collect_add(late);  // added to the buffer by a handler: this delivery's
  };
  services.step = 0.5f;
  HitWave* outer = wave({200, 200, 0, 1}, owner, 6, nullptr, 40.0f, 80.0f);
  ASSERT_NE(inner, nullptr);
  std::vector<std::pair<Recorder*, WorldObject*>> got;
  for (const HitEntry& e : log) {
    got.emplace_back(e.who, e.record.source);
    const WorldObject* want_owner = e.record.source == outer ? owner : inner_owner;
    expect_record(e.record, e.record.source, want_owner, hc::kAreaCause, 0);
  }
  const std::vector<std::pair<Recorder*, WorldObject*>> want = {
      {a, outer}, {maker, outer}, {b, inner}, {far, inner}, {b, outer}, {late, outer}};
  EXPECT_EQ(got, want);
  EXPECT_TRUE(hit_collect_buffer.empty());
}

// Objects scattered by a seeded generator; one pass of a mode-6 wave must
// hit exactly those in reach, each once, whichever cells the range covers.
TEST_F(HitWaveTest, WrappedAndFullSpanRangesVisitEveryCoveredCellOnce) {
  struct Layout {
    uint32_t seed;
    Vec4 centre;
    float radius;
    float spread;  // objects within +-spread of the centre
  } layouts[] = {
      {1, {0, 300, 0, 1}, 40.0f, 120.0f},      // columns 30, 31, 0, 1
      {2, {300, -1, 0, 1}, 40.0f, 120.0f},     // rows across 31 and 0
      {3, {-16, -16, 0, 1}, 30.0f, 90.0f},     // both at once
      {4, {0, 0, 0, 1}, 511.0f, 1100.0f},      // exactly 32 columns and rows
      {5, {16, 900, 0, 1}, 511.0f, 1100.0f},
      {6, {0, 0, 0, 1}, 700.0f, 1500.0f},      // more than the whole grid
      {7, {31.5f, 31.5f, 0, 1}, 0.5f, 40.0f},  // a single cell
  };
  for (const Layout& l : layouts) {
    log.clear();
    std::mt19937 gen(l.seed);
    std::uniform_real_distribution<float> offset(-l.spread, l.spread), own(0.0f, 8.0f);
    std::vector<Recorder*> objects;
    for (int i = 0; i < 400; ++i)
      objects.push_back(recorder({l.centre.x + offset(gen), l.centre.y + offset(gen), 0, 1}, own(gen)));
    // A row of objects on the centre's row, in every column.
    for (int column = 0; column < 32; ++column)
      objects.push_back(recorder({l.centre.x + float(column * 32 - 512), l.centre.y, 0, 1}, 1.0f));
    services.step = 1.0f;
    HitWave* w = wave(l.centre, nullptr, 6, nullptr, l.radius, l.radius);
    int in_reach = 0;
    for (Recorder* o : objects) {
      const float dx = o->position.x - l.centre.x, dy = o->position.y - l.centre.y;
      const float reach = l.radius + o->radius;
      const bool want = !(dx * dx + dy * dy > reach * reach);
      in_reach += want;
      EXPECT_EQ(o->hits_in(log), want ? 1 : 0) << "layout " << l.seed << " at " << o->position.x << ", "
                                                << o->position.y;
    }
    EXPECT_GT(in_reach, 0) << l.seed;
    EXPECT_EQ(log.size(), size_t(in_reach)) << l.seed;
    world_object_list_clear();
    (void)w;
  }
}

TEST_F(HitWaveTest, ANodeWithoutAnObjectEndsTheScanButTheDeliveryRuns) {
  Recorder* first = recorder({10, 10, 0, 1}, 1.0f);
  ObjectListNode empty;  // a node with no object, after the first
  object_list_append(&entity_grid[entity_grid_cell_of(&first->position)].head, &empty);
  Recorder* after = recorder({12, 10, 0, 1}, 1.0f);
  Recorder* added = recorder({700, 700, 0, 1}, 0.0f);
  hit_collect_add(added);
  wave({10, 10, 0, 1}, nullptr, 6, nullptr, 8.0f, 16.0f);
  EXPECT_EQ(hit_order(), (std::vector<Recorder*>{added, first}));
  EXPECT_EQ(after->hits_in(log), 0);
  object_list_unlink(&empty);
}

TEST_F(HitWaveTest, AModeZeroWaveOffersItsCountForItsParticipantAtTheEnd) {
  // The players stand out of the waves' reach.
  const Vec4 at{0, 0, 0, 1}, aside{500, 500, 0, 1};
  auto* first_player = new Participant(&aside, nullptr);
  auto* second_player = new Participant(&aside, nullptr);
  second_player->play_entry_index = 1;
  Recorder* not_a_player = recorder(aside, 0.0f);
  struct Case {
    WorldObject* owner;
    uint32_t mode;
    bool offered;
  } cases[] = {{first_player, 0, true},    {second_player, 0, false}, {nullptr, 0, false},
               {not_a_player, 0, false},   {first_player, 6, false}};
  for (const Case& k : cases) {
    services.best_a_offers.clear();
    HitWave* w = wave(at, k.owner, k.mode, nullptr, 2.0f, 4.0f);
    w->hit_count = 9;
    w->update();
    EXPECT_EQ(services.best_a_offers, k.offered ? std::vector<uint32_t>{9} : std::vector<uint32_t>{});
    world_object_delete(w, 1);
  }
}

TEST_F(HitWaveTest, TheListsTeardownDeletesEveryWaveStillAlive) {
  Recorder* kept = recorder({0, 0, 0, 1}, 0.0f);
  for (uint32_t mode : {6u, 7u, 1u}) wave({0, 0, 0, 1}, nullptr, mode, nullptr, 5.0f, 1.0f);
  hit_wave_list_teardown();
  EXPECT_TRUE(object_list_empty(hit_wave_list));
  // Only the recorder is left on the world list.
  EXPECT_EQ(world_object_list().next->owner, kept);
  EXPECT_EQ(world_object_list().next->next, &world_object_list());
  hit_wave_delete_all(&hit_wave_list);  // an empty list deletes nothing
  hit_wave_list_teardown();
  EXPECT_TRUE(object_list_empty(hit_wave_list));
}

// A run that ends with waves alive still ends cleanly (under the sanitizers a
// leak or a bad access fails the child's exit); the title's exit walk deletes
// them through the list's thunk.
[[noreturn]] void exit_with_waves_alive() {
  play_prepare_grids();
  for (int i = 0; i < 3; ++i) {
    const Vec4 at{float(i), 0, 0, 1};
    owned_object_init(::operator new(sizeof(HitWave)), &at, nullptr, 6, nullptr, 50.0f, 1.0f);
  }
  std::exit(object_list_empty(hit_wave_list) ? 1 : 0);
}

TEST(HitWaveExit, WavesAliveAtExitAreDeleted) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(exit_with_waves_alive(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vantor
